/*
 * Turns the list's rows into a report and sends it to the default printer or to the preview,
 * telling the operator through Mensagens how each attempt ended. Looking up the printer, preparing
 * the rows and the print call each run while an Ocupado holds servicos.atividade. The messages
 * from Envia and SemImpressoraPara come only after it is released. Prepara checks the rows before
 * building a RelatorioPorPagina, whose pages are laid out later one at a time. ImprimeRelatorio,
 * ImprimeDocumento and the preview's print action all end in Envia or SemImpressoraPara.
 */
#include "ImpressaoRelatorio.h"

#include "Relatorio.h"

using namespace Qt::Literals::StringLiterals;

namespace
{

// The report, each page laid out as it is reached; nothing, once the operator has been told,
// when a row would cancel it.
std::optional<RelatorioPorPagina> Prepara(const Cabecalho& cabecalho,
                                          const QList<Adiantamento>& linhas, Mensagens& mensagens)
{
    QList<LinhaRelatorio> texto = LinhasRelatorio(linhas);
    // Without this check, LinhaDetalhe would throw its Falha later, inside
    // RelatorioPorPagina::pagina, which has no handler for it.
    if (const std::optional<Falha> falha = VerificaLinhas(texto)) {
        mensagens.mostra(falha->descricao);
        return std::nullopt;
    }
    // The rows are moved into the document, which owns them from here on.
    return std::make_optional<RelatorioPorPagina>(cabecalho, std::move(texto));
}

// Tells the operator why there is no printer to print on.
void SemImpressoraPara(const ImpressoraAusente& ausente, Mensagens& mensagens)
{
    // Each cause returns after one message; only "none installed" uses the numbered failure's own
    // description, and the others name the printer or the installed ones, with '\r' breaking the
    // message into lines.
    switch (ausente.causa) {
    case SemImpressora::NenhumaInstalada:
        mensagens.mostra(Falha::numerada(Falha::SemImpressora).descricao);
        return;
    case SemImpressora::PadraoRemovida:
        mensagens.mostra(
            u"A impressora padrão \"%1\" não está mais instalada.\r"
            u"Escolha outra impressora como padrão e imprima de novo."_s.arg(ausente.padrao),
            Icone::Exclamacao);
        return;
    case SemImpressora::NenhumaPadrao:
        mensagens.mostra(u"Nenhuma impressora está definida como padrão.\r"
                         u"Defina uma destas como padrão e imprima de novo: %1."_s.arg(
                             ausente.instaladas.join(u", "_s)),
                         Icone::Exclamacao);
        return;
    case SemImpressora::ServicoParado:
        mensagens.mostra(u"O serviço de impressão não está funcionando: nenhuma impressora pode "
                         u"ser usada.\rO relatório não foi impresso."_s,
                         Icone::Exclamacao);
        return;
    case SemImpressora::ServicoMudo:
        mensagens.mostra(u"O serviço de impressão não responde.\r"
                         u"O relatório não foi impresso: tente de novo em alguns instantes."_s,
                         Icone::Exclamacao);
        return;
    }
}

// Sends the document to the printer and tells the operator what became of it.
void Envia(const QString& impressora, const DocumentoImpresso& documento, Servicos& servicos)
{
    // Declared outside the block so that the busy state ends before any message is shown.
    ResultadoImpressao resultado;
    {
        const Ocupado ocupado(servicos.atividade);
        resultado = servicos.impressao.imprime(impressora, documento);
    }
    Mensagens& mensagens = servicos.mensagens;
    // The branches test the result's alternatives in turn, and the last one is reached only when
    // it holds a TrabalhoAceito.
    if (const auto* falha = std::get_if<Falha>(&resultado)) {
        mensagens.mostra(falha->descricao);
    } else if (const auto* ausente = std::get_if<ImpressoraAusente>(&resultado)) {
        SemImpressoraPara(*ausente, mensagens);
    } else if (const auto* recusa = std::get_if<TrabalhoRecusado>(&resultado)) {
        // Never the usual box: nothing will come out of the printer.
        mensagens.mostra(u"A impressora \"%1\" não aceitou o relatório.\r%2"_s.arg(
                             recusa->impressora, recusa->motivo),
                         Icone::Parada);
    } else if (const auto* parado = std::get_if<TrabalhoInterrompido>(&resultado)) {
        // `cancelado` picks the wording; the printer's reason follows on its own line only when it
        // has one.
        QString texto = u"A impressora \"%1\" não imprimiu o relatório: %2"_s.arg(
            parado->impressora,
            parado->cancelado ? u"o trabalho foi cancelado."_s : u"o trabalho foi interrompido."_s);
        if (!parado->motivo.isEmpty())
            texto += u'\r' + parado->motivo;
        mensagens.mostra(texto, Icone::Parada);
    } else {
        const auto& aceito = std::get<TrabalhoAceito>(resultado);
        // The waiting message is always shown for an accepted job, and the pause warning only
        // after it.
        mensagens.mostra(u"Aguarde o final da impressão..."_s);
        if (aceito.pausada)
            mensagens.mostra(
                u"A impressora \"%1\" está em pausa: o relatório fica na fila e "
                u"será impresso quando ela voltar a funcionar."_s.arg(aceito.impressora),
                Icone::Exclamacao);
    }
}

} // namespace

void ImprimeRelatorio(const Cabecalho& cabecalho, const QList<Adiantamento>& linhas,
                      Servicos& servicos)
{
    ImpressoraPadrao impressora;
    std::optional<RelatorioPorPagina> documento;
    {
        // None of the rows is looked at without a printer.
        const Ocupado ocupado(servicos.atividade);
        impressora = servicos.impressao.impressoraPadrao();
        // The rows are looked at only when a printer name came back, so a missing printer is
        // reported without checking a row.
        if (std::holds_alternative<QString>(impressora))
            documento = Prepara(cabecalho, linhas, servicos.mensagens);
    }
    // An empty `documento` with a printer means Prepara has already shown its failure, so nothing
    // more is said.
    if (const auto* ausente = std::get_if<ImpressoraAusente>(&impressora))
        SemImpressoraPara(*ausente, servicos.mensagens);
    else if (documento)
        Envia(std::get<QString>(impressora), *documento, servicos);
}

// Takes pages already made, so there is no row check here, only the printer lookup.
void ImprimeDocumento(const DocumentoImpresso& documento, Servicos& servicos)
{
    ImpressoraPadrao impressora;
    {
        const Ocupado ocupado(servicos.atividade);
        impressora = servicos.impressao.impressoraPadrao();
    }
    if (const auto* ausente = std::get_if<ImpressoraAusente>(&impressora))
        SemImpressoraPara(*ausente, servicos.mensagens);
    else
        Envia(std::get<QString>(impressora), documento, servicos);
}

void VisualizaRelatorio(const Cabecalho& cabecalho, const QList<Adiantamento>& linhas,
                        Servicos& servicos)
{
    std::optional<RelatorioPorPagina> documento;
    {
        const Ocupado ocupado(servicos.atividade);
        documento = Prepara(cabecalho, linhas, servicos.mensagens);
    }
    // Prepara has already told the operator why.
    if (!documento)
        return;
    // The suggested file name is "Pravex" followed by the exercise and ".pdf". The print action
    // refers to the local `documento` and `servicos` by reference, so it must not be called once
    // VisualizaRelatorio has returned.
    servicos.visualizacao.visualiza(*documento, u"Pravex"_s + cabecalho.exercicio + u".pdf"_s,
                                    [&] { ImprimeDocumento(*documento, servicos); });
}

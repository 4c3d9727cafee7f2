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
    if (const std::optional<Falha> falha = VerificaLinhas(texto)) {
        mensagens.mostra(falha->descricao);
        return std::nullopt;
    }
    return std::make_optional<RelatorioPorPagina>(cabecalho, std::move(texto));
}

// Tells the operator there is no printer to print on.
void SemImpressora(Mensagens& mensagens)
{
    mensagens.mostra(Falha::numerada(Falha::SemImpressora).descricao);
}

// Sends the document to the printer and tells the operator what became of it.
void Envia(const QString& impressora, const DocumentoImpresso& documento, Servicos& servicos)
{
    ResultadoImpressao resultado;
    {
        const Ocupado ocupado(servicos.atividade);
        resultado = servicos.impressao.imprime(impressora, documento);
    }
    Mensagens& mensagens = servicos.mensagens;
    if (const auto* falha = std::get_if<Falha>(&resultado)) {
        mensagens.mostra(falha->descricao);
    } else if (const auto* recusa = std::get_if<TrabalhoRecusado>(&resultado)) {
        // Never the usual box: nothing will come out of the printer.
        mensagens.mostra(u"A impressora \"%1\" não aceitou o relatório.\r%2"_s.arg(
                             recusa->impressora, recusa->motivo),
                         Icone::Parada);
    } else {
        const auto& aceito = std::get<TrabalhoAceito>(resultado);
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
    std::optional<QString> impressora;
    std::optional<RelatorioPorPagina> documento;
    {
        // None of the rows is looked at without a printer.
        const Ocupado ocupado(servicos.atividade);
        impressora = servicos.impressao.impressoraPadrao();
        if (impressora)
            documento = Prepara(cabecalho, linhas, servicos.mensagens);
    }
    if (!impressora)
        SemImpressora(servicos.mensagens);
    else if (documento)
        Envia(*impressora, *documento, servicos);
}

void ImprimeDocumento(const DocumentoImpresso& documento, Servicos& servicos)
{
    std::optional<QString> impressora;
    {
        const Ocupado ocupado(servicos.atividade);
        impressora = servicos.impressao.impressoraPadrao();
    }
    if (impressora)
        Envia(*impressora, documento, servicos);
    else
        SemImpressora(servicos.mensagens);
}

void VisualizaRelatorio(const Cabecalho& cabecalho, const QList<Adiantamento>& linhas,
                        Servicos& servicos)
{
    std::optional<RelatorioPorPagina> documento;
    {
        const Ocupado ocupado(servicos.atividade);
        documento = Prepara(cabecalho, linhas, servicos.mensagens);
    }
    if (!documento)
        return;
    servicos.visualizacao.visualiza(*documento, u"Pravex"_s + cabecalho.exercicio + u".pdf"_s,
                                    [&] { ImprimeDocumento(*documento, servicos); });
}

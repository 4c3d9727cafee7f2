#include "ImpressaoRelatorio.h"

#include "Relatorio.h"

using namespace Qt::Literals::StringLiterals;

namespace
{

// The pages, once the operator has been told what went wrong in laying them out; nothing
// when the document is cancelled.
std::optional<QList<PaginaImpressa>> Monta(const Cabecalho& cabecalho,
                                           const QList<Adiantamento>& linhas, Mensagens& mensagens)
{
    const Relatorio relatorio = MontaRelatorio(cabecalho, LinhasRelatorio(linhas));
    if (relatorio.falha) {
        mensagens.mostra(relatorio.falha->descricao);
        return std::nullopt;
    }
    return relatorio.paginas;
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
    std::optional<QList<PaginaImpressa>> paginas;
    {
        // Hundreds of pages are laid out before the printer has them; none without a printer.
        const Ocupado ocupado(servicos.atividade);
        impressora = servicos.impressao.impressoraPadrao();
        if (impressora)
            paginas = Monta(cabecalho, linhas, servicos.mensagens);
    }
    if (!impressora)
        SemImpressora(servicos.mensagens);
    else if (paginas)
        Envia(*impressora, PaginasProntas(*paginas), servicos);
}

void VisualizaRelatorio(const Cabecalho& cabecalho, const QList<Adiantamento>& linhas,
                        Servicos& servicos)
{
    std::optional<QList<PaginaImpressa>> paginas;
    {
        const Ocupado ocupado(servicos.atividade);
        paginas = Monta(cabecalho, linhas, servicos.mensagens);
    }
    if (!paginas)
        return;
    const PaginasProntas documento(*paginas);
    servicos.visualizacao.visualiza(documento, u"Pravex"_s + cabecalho.exercicio + u".pdf"_s, [&] {
        const std::optional<QString> impressora = servicos.impressao.impressoraPadrao();
        if (impressora)
            Envia(*impressora, documento, servicos);
        else
            SemImpressora(servicos.mensagens);
    });
}

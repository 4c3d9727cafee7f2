/*
 * Checks ImprimeRelatorio and VisualizaRelatorio against the fake services of ServicosDeTeste: the
 * pages sent to the printer or to the preview, the message boxes shown, the printer queries and
 * the activity indicator. Expected pages come from MontaRelatorio over LinhasRelatorio, so these
 * tests check what is done with a layout rather than the layout itself. A case that needs a
 * printer outcome sets the fake's default printer and job result before the call.
 */
#include "Catalogo.h"
#include "ImpressaoRelatorio.h"
#include "ImprimeQt.h"
#include "Relatorio.h"
#include "ServicosDeTeste.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Header shared by every case; its year 2005 gives the preview the name Pravex2005.pdf.
const Cabecalho Cab{u"2005"_s, u"PREFEITURA MUNICIPAL DE TESTE"_s, u"FULANO DE TAL"_s,
                    u"BELTRANO"_s};

// One advance with fixed fields. valor is in centavos, so 123450 prints as 1.234,50 and
// 10'000'000'000 prints as 100.000.000,00.
Adiantamento adiantamento(const QString& processo, Centavos valor = 123450)
{
    Adiantamento a;
    a.processo = processo;
    a.notaEmpenho = u"345"_s;
    a.elemento = IndiceElemento(u"339030");
    a.cpf = u"12345678909"_s;
    a.nome = u"CICRANO DA SILVA"_s;
    a.valor = valor;
    a.periodoInicial = u"01/03"_s;
    a.periodoFinal = u"31/03"_s;
    return a;
}

// The plain box these flows show: no icon, OK only, titled Pravex.
CaixaMostrada caixa(const QString& texto)
{
    return {texto, Icone::Nenhum, Botoes::Ok, u"Pravex"_s};
}

// The Processo of each detail line of a document, page after page.
QStringList processos(const QList<PaginaImpressa>& paginas)
{
    QStringList p;
    for (const PaginaImpressa& pagina : paginas) {
        // Skips the seven header lines at the top and the rule and footer at the bottom, then
        // keeps the first 20 characters of the first item, which is the Processo column. A title
        // that wrapped onto an eighth header line would shift this.
        for (qsizetype i = 7; i < pagina.linhas.size() - 2; ++i)
            p.append(pagina.linhas[i].itens.value(0).texto.left(20).trimmed());
    }
    return p;
}

class ImpressaoDoRelatorio : public testing::Test
{
protected:
    // Shared fakes for cases that make a single call, or calls whose effects add up.
    ServicosDeTeste servicos{MensagensRoteiro::CaixaSoOk::RespondeSozinha};
};

} // namespace

// Rows print in the order given, C, A, B, without sorting. The case expects exactly one document,
// one wait box and no preview.
TEST_F(ImpressaoDoRelatorio, ImprimeNaOrdemDadaEAvisaAoFim)
{
    const QList<Adiantamento> linhas{adiantamento(u"C"_s), adiantamento(u"A"_s),
                                     adiantamento(u"B"_s)};
    ImprimeRelatorio(Cab, linhas, servicos.servicos());
    ASSERT_EQ(servicos.impressao.impressos().size(), 1);
    EXPECT_EQ(servicos.impressao.impressos()[0],
              MontaRelatorio(Cab, LinhasRelatorio(linhas)).paginas);
    EXPECT_EQ(processos(servicos.impressao.impressos()[0]), (QStringList{u"C"_s, u"A"_s, u"B"_s}));
    EXPECT_EQ(servicos.mensagens.caixas(),
              QList<CaixaMostrada>{caixa(u"Aguarde o final da impressão..."_s)});
    EXPECT_TRUE(servicos.visualizacao.visualizados().isEmpty());
}

// What the clerk is told of each end of a document: only a job the print system took is
// followed by the usual box, and each reason why none could print is told by its cause.
TEST_F(ImpressaoDoRelatorio, OQueOSistemaFezDoTrabalhoEhDitoAoOperador)
{
    const auto aguarde = caixa(u"Aguarde o final da impressão..."_s);
    const auto aviso = [](const QString& texto) {
        return CaixaMostrada{texto, Icone::Exclamacao, Botoes::Ok, u"Pravex"_s};
    };
    const auto parada = [](const QString& texto) {
        return CaixaMostrada{texto, Icone::Parada, Botoes::Ok, u"Pravex"_s};
    };
    const QString naoResponde = u"O serviço de impressão não responde.\rO relatório não foi "
                                u"impresso: tente de novo em alguns instantes."_s;
    // Each case gives the default printer (either a printer name or the reason none can be used),
    // the result the fake returns for a job, and the boxes expected, in order.
    const struct {
        const char* caso;
        ImpressoraPadrao padrao;
        ResultadoImpressao resultado;
        QList<CaixaMostrada> caixas;
    } casos[] = {
        {"sem impressora",
         ImpressoraAusente{},
         TrabalhoAceito{},
         {caixa(u"Nenhuma impressora instalada"_s)}},
        {"padrão removida",
         ImpressoraAusente{SemImpressora::PadraoRemovida, u"HP do 2º andar"_s, {}},
         TrabalhoAceito{},
         {aviso(u"A impressora padrão \"HP do 2º andar\" não está mais instalada.\rEscolha outra "
                u"impressora como padrão e imprima de novo."_s)}},
        {"nenhuma padrão",
         ImpressoraAusente{SemImpressora::NenhumaPadrao, {}, {u"HP"_s, u"PDF"_s}},
         TrabalhoAceito{},
         {aviso(u"Nenhuma impressora está definida como padrão.\rDefina uma destas como padrão e "
                u"imprima de novo: HP, PDF."_s)}},
        {"serviço parado",
         ImpressoraAusente{SemImpressora::ServicoParado, {}, {}},
         TrabalhoAceito{},
         {aviso(u"O serviço de impressão não está funcionando: nenhuma impressora pode ser "
                u"usada.\rO relatório não foi impresso."_s)}},
        {"serviço mudo",
         ImpressoraAusente{SemImpressora::ServicoMudo, {}, {}},
         TrabalhoAceito{},
         {aviso(naoResponde)}},
        {"serviço que emudece com o trabalho",
         u"HP"_s,
         ImpressoraAusente{SemImpressora::ServicoMudo, {}, {}},
         {aviso(naoResponde)}},
        {"impressora que falha",
         u"HP"_s,
         Falha::numerada(Falha::ErroImpressora),
         {caixa(u"Erro de impressora"_s)}},
        {"fila que recusa",
         u"HP"_s,
         TrabalhoRecusado{u"HP"_s, u"Sem toner até segunda-feira"_s},
         {parada(u"A impressora \"HP\" não aceitou o relatório.\rSem toner até segunda-feira"_s)}},
        {"trabalho interrompido",
         u"HP"_s,
         TrabalhoInterrompido{u"HP"_s, false, u"Não foi possível gravar a saída."_s},
         {parada(u"A impressora \"HP\" não imprimiu o relatório: o trabalho foi interrompido.\r"
                 u"Não foi possível gravar a saída."_s)}},
        {"trabalho cancelado",
         u"HP"_s,
         TrabalhoInterrompido{u"HP"_s, true, u"Cancelado por admin."_s},
         {parada(u"A impressora \"HP\" não imprimiu o relatório: o trabalho foi cancelado.\r"
                 u"Cancelado por admin."_s)}},
        {"impressora em pausa",
         u"HP"_s,
         TrabalhoAceito{u"HP"_s, true},
         {aguarde,
          aviso(u"A impressora \"HP\" está em pausa: o relatório fica na fila e será impresso "
                u"quando ela voltar a funcionar."_s)}},
        {"impresso", u"HP"_s, TrabalhoAceito{u"HP"_s, false}, {aguarde}},
    };
    for (const auto& c : casos) {
        // Fresh fakes for each case, so boxes and documents do not carry over between cases.
        ServicosDeTeste s{MensagensRoteiro::CaixaSoOk::RespondeSozinha};
        s.impressao.padrao = c.padrao;
        s.impressao.resultado = c.resultado;
        ImprimeRelatorio(Cab, {adiantamento(u"A"_s)}, s.servicos());
        EXPECT_EQ(s.mensagens.caixas(), c.caixas) << c.caso;
        // A document reaches the fake only when a default printer name exists. In the case of a
        // service that goes silent with the job, the job is sent but its result reports the
        // silence, so the only box is the no-response warning, with no wait box.
        EXPECT_EQ(s.impressao.impressos().size(), std::holds_alternative<QString>(c.padrao) ? 1 : 0)
            << c.caso;
        // The activity indicator must be off after every ending, whether it failed or not.
        EXPECT_FALSE(s.atividade.ligado()) << c.caso;
    }
}

TEST_F(ImpressaoDoRelatorio, ValorMaisLargoQueAColunaCancelaAntesDeImprimir)
{
    // 100.000.000,00 takes 14 of the column's 13 places.
    ImprimeRelatorio(Cab, {adiantamento(u"A"_s), adiantamento(u"B"_s, 10'000'000'000)},
                     servicos.servicos());
    EXPECT_TRUE(servicos.impressao.impressos().isEmpty());
    EXPECT_EQ(servicos.mensagens.caixas(),
              QList<CaixaMostrada>{caixa(u"Chamada de procedimento ou argumento inválido"_s)});

    // The preview fails in the same way and adds a second box.
    VisualizaRelatorio(Cab, {adiantamento(u"B"_s, 10'000'000'000)}, servicos.servicos());
    EXPECT_TRUE(servicos.visualizacao.visualizados().isEmpty());
    EXPECT_EQ(servicos.mensagens.caixas().size(), 2);
}

// A register of more than 255 pages prints and previews whole, with no box on the way.
TEST_F(ImpressaoDoRelatorio, MaisDe255PaginasSemAviso)
{
    // 257 × 84 + 1 = 21589 rows fill 257 pages of 84 rows each and put one row on a 258th page.
    const QList<Adiantamento> linhas(257 * 84 + 1, adiantamento(u"A"_s));
    ImprimeRelatorio(Cab, linhas, servicos.servicos());
    EXPECT_EQ(servicos.mensagens.textos(), QStringList{u"Aguarde o final da impressão..."_s});
    ASSERT_EQ(servicos.impressao.impressos().size(), 1);
    EXPECT_EQ(servicos.impressao.impressos()[0].size(), 258);
    VisualizaRelatorio(Cab, linhas, servicos.servicos());
    ASSERT_EQ(servicos.visualizacao.visualizados().size(), 1);
    EXPECT_EQ(servicos.visualizacao.visualizados()[0].size(), 258);
    // The only box is the wait box from printing; the preview adds none.
    EXPECT_EQ(servicos.mensagens.caixas().size(), 1);
}

// Without a printer F5 stops before laying out a page: a row that would cancel the layout
// shows nothing of it.
TEST_F(ImpressaoDoRelatorio, SemImpressoraNadaEhMontado)
{
    // The default ImpressoraAusente means no printer is installed. The printer is queried once,
    // and the bad row is never laid out, so no layout failure box appears.
    servicos.impressao.padrao = ImpressoraAusente{};
    ImprimeRelatorio(Cab, {adiantamento(u"A"_s), adiantamento(u"B"_s, 10'000'000'000)},
                     servicos.servicos());
    EXPECT_EQ(servicos.mensagens.caixas(),
              QList<CaixaMostrada>{caixa(u"Nenhuma impressora instalada"_s)});
    EXPECT_EQ(servicos.impressao.consultas(), 1);
    EXPECT_TRUE(servicos.impressao.impressos().isEmpty());
    EXPECT_FALSE(servicos.atividade.ligado());
}

TEST_F(ImpressaoDoRelatorio, VisualizacaoMostraAsMesmasPaginasSemAviso)
{
    // 85 rows make two pages. The preview gets the same pages as MontaRelatorio, under a name
    // built from the year.
    const QList<Adiantamento> linhas(85, adiantamento(u"A"_s));
    VisualizaRelatorio(Cab, linhas, servicos.servicos());
    ASSERT_EQ(servicos.visualizacao.visualizados().size(), 1);
    EXPECT_EQ(servicos.visualizacao.visualizados()[0],
              MontaRelatorio(Cab, LinhasRelatorio(linhas)).paginas);
    EXPECT_EQ(servicos.visualizacao.nomes(), QStringList{u"Pravex2005.pdf"_s});
    EXPECT_TRUE(servicos.impressao.impressos().isEmpty());
    EXPECT_TRUE(servicos.mensagens.caixas().isEmpty());
}

// The preview's print button prints as F5 does, with F5's messages, while the preview is up.
TEST_F(ImpressaoDoRelatorio, ImprimirDaVisualizacaoEhImprimirComF5)
{
    const QList<Adiantamento> linhas(85, adiantamento(u"A"_s));
    // Two print requests come from the preview's print button.
    servicos.visualizacao.imprimir = 2;
    // The first job refused, the second taken.
    servicos.impressao.resultado = TrabalhoRecusado{u"HP"_s, u"Sem papel."_s};
    // Runs for each document sent. Clearing the scripted result once the second document has
    // arrived lets that job be taken.
    servicos.impressao.aCadaDocumento = [&] {
        if (servicos.impressao.impressos().size() == 2)
            servicos.impressao.resultado.reset();
    };
    VisualizaRelatorio(Cab, linhas, servicos.servicos());
    ASSERT_EQ(servicos.impressao.impressos().size(), 2);
    // The first pages printed are the same pages the preview showed.
    EXPECT_EQ(servicos.impressao.impressos()[0], servicos.visualizacao.visualizados().value(0));
    EXPECT_EQ(servicos.mensagens.textos(),
              (QStringList{u"A impressora \"HP\" não aceitou o relatório.\rSem papel."_s,
                           u"Aguarde o final da impressão..."_s}));
}

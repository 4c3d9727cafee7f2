/*
 * Checks the report layout. MontaRelatorio turns a Cabecalho and formatted rows into pages of
 * printed lines; each line is a list of items at 1-based columns, with a point size and a weight.
 * LinhaDetalhe lays one row out as 120 characters. RelatorioPorPagina and VerificaLinhas build
 * pages one at a time and check rows up front, and both must agree with the whole report. Expected
 * lines are written with Colunas so that each case reads column by column.
 */
#include "Catalogo.h"
#include "ImprimeQt.h"
#include "Relatorio.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

// A printed line as the page shows it: each item from its column.
QString texto(const LinhaImpressa& linha)
{
    QString s;
    for (const ItemImpresso& item : linha.itens)
        s = s.leftJustified(item.coluna - 1) + item.texto;
    return s;
}

QStringList textos(const PaginaImpressa& pagina)
{
    QStringList s;
    for (const LinhaImpressa& l : pagina.linhas)
        s.append(texto(l));
    return s;
}

// Builds an expected line from texts at their columns, so that a case reads by column.
class Colunas
{
public:
    Colunas& em(int coluna, const QString& t)
    {
        // Flags a case whose items overlap; without this check the later text would shift right
        // without notice.
        EXPECT_LE(s_.size(), coluna - 1) << "column " << coluna << " already passed";
        s_ = s_.leftJustified(coluna - 1) + t;
        return *this;
    }
    QString texto() const { return s_; }
    // A full report line: the text padded with spaces to the report's width.
    QString linha() const { return s_.leftJustified(ColunasRelatorio); }

private:
    QString s_;
};

const Cabecalho Cab{u"2005"_s, u"PREFEITURA MUNICIPAL DE TESTE"_s, u"FULANO DE TAL"_s,
                    u"BELTRANO"_s};

const QString Titulo2005 = u"RELAÇÃO DOS ADIANTAMENTOS DO EXERCÍCIO DE 2005"_s;
// Three column-header lines, each exactly 120 characters long, as checked below.
const QString ColunaLinha5 = u"                     Nota de   Elemento                             "
                             u"                                                    "_s;
const QString ColunaLinha6 = u"Processo             Empenho   Econôm.  CPF Credor   Nome do Credor "
                             u"                                 Valor Período      "_s;
const QString ColunaLinha7 =
    u"==================== ========= ======== ============ ================"
    u"======================== ============ ============="_s;

// One row as LinhasRelatorio would produce it: every field already a string, and the value with a
// thousands dot and a decimal comma.
LinhaRelatorio linhaBase()
{
    return {u"0012/2005"_s,
            u"345"_s,
            u"339030  MATERIAL DE CONSUMO"_s,
            u"12345678909"_s,
            u"CICRANO DA SILVA"_s,
            u"1.234,50"_s,
            u"01/03"_s,
            u"31/03"_s};
}

QList<LinhaRelatorio> linhas(int quantas)
{
    return QList<LinhaRelatorio>(quantas, linhaBase());
}

TEST(CabecalhoDoRelatorio, ListaVaziaImprimeCabecalhoEORodapeFinal)
{
    // With no rows, the single page holds the header, the rule, and a footer with Elaborador at
    // column 1 and Responsável at column 67.
    const Relatorio r = MontaRelatorio(Cab, {});
    ASSERT_EQ(r.paginas.size(), 1);
    EXPECT_EQ(textos(r.paginas[0]),
              (QStringList{Colunas().em(37, Titulo2005).em(103, u"PAG.: 1"_s).texto(), u""_s,
                           u"ÓRGÃO/ENTIDADE: PREFEITURA MUNICIPAL DE TESTE"_s, u""_s, ColunaLinha5,
                           ColunaLinha6, ColunaLinha7, QString(120, u'='),
                           Colunas()
                               .em(1, u"Elaborador: FULANO DE TAL"_s)
                               .em(67, u"Responsável: BELTRANO"_s)
                               .texto()}));
    // Header bold, its first three lines at 8 points; the rule under the rows plain.
    QList<std::pair<double, bool>> fontes;
    for (const LinhaImpressa& l : r.paginas[0].linhas)
        fontes.append({l.pontos, l.negrito});
    EXPECT_EQ(fontes, (QList<std::pair<double, bool>>{{8.0, true},
                                                      {8.0, true},
                                                      {8.0, true},
                                                      {7.5, true},
                                                      {7.5, true},
                                                      {7.5, true},
                                                      {7.5, true},
                                                      {7.5, false},
                                                      {7.5, true}}));
    EXPECT_EQ(r.falha, std::nullopt);
}

TEST(CabecalhoDoRelatorio, LinhasDeColunasComoCitadasCom120Caracteres)
{
    const Relatorio r = MontaRelatorio(Cab, {});
    const QList<LinhaImpressa>& l = r.paginas[0].linhas;
    // Each column line is a single item starting at column 1, not one item per column.
    EXPECT_EQ(l[4].itens, (QList<ItemImpresso>{{1, ColunaLinha5}}));
    EXPECT_EQ(l[5].itens, (QList<ItemImpresso>{{1, ColunaLinha6}}));
    EXPECT_EQ(l[6].itens, (QList<ItemImpresso>{{1, ColunaLinha7}}));
    for (const QString& s : {ColunaLinha5, ColunaLinha6, ColunaLinha7})
        EXPECT_EQ(s.size(), 120);
}

struct CasoTitulo {
    const char* nome;
    QString exercicio;
    // The 1-based column where the title starts.
    int colunaTitulo;
    // Whether the page label moves to a line of its own below the title.
    bool rotuloNaLinhaSeguinte;
};

void PrintTo(const CasoTitulo& c, std::ostream* os)
{
    *os << c.nome;
}

class TituloDoRelatorio : public testing::TestWithParam<CasoTitulo>
{
};

TEST_P(TituloDoRelatorio, CentradoComMeiasParaOParERotuloDaPagina)
{
    const CasoTitulo& c = GetParam();
    Cabecalho cab = Cab;
    cab.exercicio = c.exercicio;
    const Relatorio r = MontaRelatorio(cab, {});
    const QList<LinhaImpressa>& l = r.paginas[0].linhas;
    const QString titulo = u"RELAÇÃO DOS ADIANTAMENTOS DO EXERCÍCIO DE "_s + c.exercicio;
    const ItemImpresso rotulo{103, u"PAG.: 1"_s};
    // When the label is pushed down, it keeps the title line's 8 points and bold, and every later
    // header line moves down by one.
    if (c.rotuloNaLinhaSeguinte) {
        EXPECT_EQ(l[0].itens, (QList<ItemImpresso>{{c.colunaTitulo, titulo}}));
        EXPECT_EQ(l[1].itens, QList<ItemImpresso>{rotulo});
        EXPECT_EQ(l[1].pontos, 8.0);
        EXPECT_TRUE(l[1].negrito);
        EXPECT_EQ(l.size(), 10); // the extra line, then the rest of the header as always
        EXPECT_EQ(texto(l[3]), u"ÓRGÃO/ENTIDADE: PREFEITURA MUNICIPAL DE TESTE"_s);
    } else {
        EXPECT_EQ(l[0].itens, (QList<ItemImpresso>{{c.colunaTitulo, titulo}, rotulo}));
        EXPECT_EQ(l.size(), 9);
    }
}

// The title is 42 characters plus the year. Forty-five nines make 87 characters, and (120 - 87) /
// 2 = 16.5 rounds to the even 16. The label starts at 103, so a title reaching column 103 pushes
// it to the next line. Eighty nines make 122 characters, more than the page's 120, so the title
// starts at column 1.
INSTANTIATE_TEST_SUITE_P(
    Tabela, TituloDoRelatorio,
    testing::Values(
        // (120 - 46) / 2.
        CasoTitulo{"Exercicio2005", u"2005"_s, 37, false},
        // 37.5 and 36.5 both go to the even neighbour.
        CasoTitulo{"MeioSobeParaPar", u"200"_s, 38, false},
        CasoTitulo{"MeioDesceParaPar", u"20051"_s, 36, false},
        // A title of 87 characters from column 16 ends at 102: the label still fits after it.
        CasoTitulo{"TituloTerminaNaColuna102", QString(45, u'9'), 16, false},
        // 88 characters from column 16 reach column 103.
        CasoTitulo{"TituloAlcancaAColuna103", QString(46, u'9'), 16, true},
        // Wider than the page: from the first column.
        CasoTitulo{"TituloMaisLargoQueAPagina", QString(80, u'9'), 1, true}),
    [](const testing::TestParamInfo<CasoTitulo>& info) { return info.param.nome; });

struct CasoPaginacao {
    const char* nome;
    // Number of rows fed to MontaRelatorio.
    int linhas;
    // Rows expected on each page.
    QList<int> detalhesPorPagina;
    // Column of Responsável on the last line of each page.
    QList<int> colunaResponsavel;
};

void PrintTo(const CasoPaginacao& c, std::ostream* os)
{
    *os << c.nome;
}

class Paginacao : public testing::TestWithParam<CasoPaginacao>
{
};

TEST_P(Paginacao, OitentaEQuatroLinhasPorPaginaERodapeDaQuebraEDoFim)
{
    const CasoPaginacao& c = GetParam();
    const Relatorio r = MontaRelatorio(Cab, linhas(c.linhas));
    QList<int> detalhes;
    QList<int> colunas;
    for (int p = 0; p < r.paginas.size(); ++p) {
        const QList<LinhaImpressa>& l = r.paginas[p].linhas;
        // Nine lines of each page are header, rule and footer, and the rest are rows. This holds
        // only when both the title and the footer take one line.
        detalhes.append(int(l.size()) - 9);
        colunas.append(l.last().itens.value(1).coluna);
        EXPECT_EQ(l[0].itens.value(1).texto, u"PAG.: "_s + QString::number(p + 1));
        EXPECT_EQ(texto(l[l.size() - 2]), QString(120, u'='));
    }
    EXPECT_EQ(detalhes, c.detalhesPorPagina);
    EXPECT_EQ(colunas, c.colunaResponsavel);
    EXPECT_EQ(r.falha, std::nullopt);
}

// Responsável stands at column 80 on a page ended by a break and at column 67 on the last page. A
// report that fills its last page exactly, at 84 or 168 rows, gets no extra empty page.
INSTANTIATE_TEST_SUITE_P(
    Tabela, Paginacao,
    testing::Values(CasoPaginacao{"Vazia", 0, {0}, {67}}, CasoPaginacao{"Uma", 1, {1}, {67}},
                    CasoPaginacao{"PaginaCheia", 84, {84}, {67}},
                    CasoPaginacao{"LinhaOitentaECinco", 85, {84, 1}, {80, 67}},
                    CasoPaginacao{"DuasCheias", 168, {84, 84}, {80, 67}},
                    CasoPaginacao{"TresPaginas", 169, {84, 84, 1}, {80, 80, 67}}),
    [](const testing::TestParamInfo<CasoPaginacao>& info) { return info.param.nome; });

TEST(Paginacao, ElaboradorLongoLevaOResponsavelParaALinhaSeguinte)
{
    Cabecalho cab = Cab;
    cab.elaborador = QString(60, u'E'); // "Elaborador: " and 60 letters end at column 72
    // On a page ended by a break, Elaborador ends at 72 and Responsável still fits at 80. On the
    // last page, column 67 would overlap it, so Responsável moves to a bold line of its own at
    // column 67, and that page's footer takes two lines.
    const Relatorio r = MontaRelatorio(cab, linhas(85));
    const QList<LinhaImpressa>& p1 = r.paginas[0].linhas;
    const QList<LinhaImpressa>& p2 = r.paginas[1].linhas;
    EXPECT_EQ(p1.last().itens, (QList<ItemImpresso>{{1, u"Elaborador: "_s + cab.elaborador},
                                                    {80, u"Responsável: BELTRANO"_s}}));
    EXPECT_EQ(p2[p2.size() - 2].itens,
              (QList<ItemImpresso>{{1, u"Elaborador: "_s + cab.elaborador}}));
    EXPECT_EQ(p2.last().itens, (QList<ItemImpresso>{{67, u"Responsável: BELTRANO"_s}}));
    EXPECT_TRUE(p2.last().negrito);
}

TEST(Paginacao, PaginasAlemDa255SeguemNumeradasSemFalha)
{
    // 255 full pages, a full page 256 and one row on page 257.
    const Relatorio r = MontaRelatorio(Cab, linhas(256 * 84 + 1));
    // Pages keep their numbered label past 255. Full pages hold 7 + 84 + 2 = 93 lines, and page
    // 257 holds 7 + 1 + 2 = 10.
    ASSERT_EQ(r.paginas.size(), 257);
    EXPECT_EQ(r.falha, std::nullopt);
    for (int p : {254, 255, 256}) {
        const QStringList l = textos(r.paginas[p]);
        EXPECT_EQ(
            l[0],
            Colunas().em(37, Titulo2005).em(103, u"PAG.: "_s + QString::number(p + 1)).texto());
        EXPECT_EQ(l[6], ColunaLinha7);
        EXPECT_EQ(l.size(), p == 256 ? 7 + 1 + 2 : 7 + 84 + 2);
    }
    EXPECT_EQ(r.paginas[256].linhas.last().itens.value(1).coluna, 67);
}

struct CasoDetalhe {
    const char* nome;
    LinhaRelatorio linha;
    QString esperada;
};

void PrintTo(const CasoDetalhe& c, std::ostream* os)
{
    *os << c.nome;
}

// Takes a plain function pointer, so only captureless lambdas fit; each one edits a copy of the
// base row.
LinhaRelatorio com(void (*muda)(LinhaRelatorio&))
{
    LinhaRelatorio l = linhaBase();
    muda(l);
    return l;
}

class LinhaDeDetalhe : public testing::TestWithParam<CasoDetalhe>
{
};

TEST_P(LinhaDeDetalhe, CamposSobrepostosA120Espacos)
{
    const QString linha = LinhaDetalhe(GetParam().linha);
    EXPECT_EQ(linha, GetParam().esperada);
    EXPECT_EQ(linha.size(), 120);
}

// Columns of a detail line: Processo at 1, cut to 20; the Nota de Empenho right-aligned in 9
// places from 22; the element code in 6 from 32; the CPF at 41; the name at 54, in up to 40; the
// value right-aligned in 13 from 94 to 106; and the period as "start a end" from 108 to 120.
QString detalhe(const QString& processo, const QString& ne, const QString& elemento,
                const QString& nome, const QString& valor)
{
    return Colunas()
        .em(1, processo)
        .em(22, ne)
        .em(32, elemento)
        .em(41, u"12345678909"_s)
        .em(54, nome)
        .em(94, valor)
        .em(108, u"01/03 a 31/03"_s)
        .linha();
}

// A leading zero of the element code prints as a space, and a row with no element leaves its six
// places blank. The full-width case fills the note, the name and the value to their widths with
// nothing cut.
INSTANTIATE_TEST_SUITE_P(
    Tabela, LinhaDeDetalhe,
    testing::Values(
        // The element's code in 32 to 37, the value ending at 106, the period 108 to 120.
        CasoDetalhe{"Base", linhaBase(),
                    detalhe(u"0012/2005"_s, u"      345"_s, u"339030"_s, u"CICRANO DA SILVA"_s,
                            u"     1.234,50"_s)},
        CasoDetalhe{"ProcessoCortadoEm20", com([](LinhaRelatorio& l) {
                        l.processo = u"PROCESSO-NUMERO-MUITO-LONGO-30"_s;
                    }),
                    detalhe(u"PROCESSO-NUMERO-MUIT"_s, u"      345"_s, u"339030"_s,
                            u"CICRANO DA SILVA"_s, u"     1.234,50"_s)},
        CasoDetalhe{"ElementoComZeroAEsquerda",
                    com([](LinhaRelatorio& l) { l.elemento = u"031901  ELEMENTO"_s; }),
                    detalhe(u"0012/2005"_s, u"      345"_s, u" 31901"_s, u"CICRANO DA SILVA"_s,
                            u"     1.234,50"_s)},
        CasoDetalhe{"SemElemento", com([](LinhaRelatorio& l) { l.elemento.clear(); }),
                    detalhe(u"0012/2005"_s, u"      345"_s, u"      "_s, u"CICRANO DA SILVA"_s,
                            u"     1.234,50"_s)},
        CasoDetalhe{"ColunasCheias", com([](LinhaRelatorio& l) {
                        l.notaEmpenho = u"123456789"_s;
                        l.nome = QString(40, u'N');
                        l.valor = u"99.999.999,99"_s;
                    }),
                    detalhe(u"0012/2005"_s, u"123456789"_s, u"339030"_s, QString(40, u'N'),
                            u"99.999.999,99"_s)}),
    [](const testing::TestParamInfo<CasoDetalhe>& info) { return info.param.nome; });

TEST(LinhaDeDetalhe, DoRegistroComoALista)
{
    Adiantamento a;
    a.processo = u"0012/2005"_s;
    a.notaEmpenho = u"345"_s;
    a.elemento = IndiceElemento(u"339030");
    a.cpf = u"12345678909"_s;
    a.nome = u"CICRANO DA SILVA"_s;
    a.valor = 123450;
    a.periodoInicial = u"01/03"_s;
    a.periodoFinal = u"31/03"_s;
    // The result is compared through LinhaDetalhe, so only what the printed line shows must agree
    // with the hand-written row.
    const QList<LinhaRelatorio> l = LinhasRelatorio({a});
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(LinhaDetalhe(l[0]), LinhaDetalhe(linhaBase()));
}

TEST(LinhaDeDetalhe, ValorMaisLargoQueASuaColunaCancelaODocumento)
{
    // The unary plus turns each lambda into a function pointer, so both share one type in the
    // list. A 14-character value passes its 13 places, and a 10-character note passes its 9.
    // Either one, even in the middle row of three, cancels the whole report with failure 5.
    for (auto muda : {+[](LinhaRelatorio& l) { l.valor = u"100.000.000,00"_s; },
                      +[](LinhaRelatorio& l) { l.notaEmpenho = u"1234567890"_s; }}) {
        QList<LinhaRelatorio> comFalha = linhas(3);
        muda(comFalha[1]);
        const Relatorio r = MontaRelatorio(Cab, comFalha);
        ASSERT_TRUE(r.falha.has_value());
        EXPECT_EQ(r.falha->numero, 5);
        EXPECT_EQ(r.falha->descricao, u"Chamada de procedimento ou argumento inválido"_s);
    }
}

} // namespace

// The report a page at a time is the whole report's very pages, whatever the number of rows,
// the footer that wraps or the page number's width; and the rows it refuses up front are those
// the whole report is cancelled by.
TEST(RelatorioPorPagina, AsMesmasPaginasDoRelatorioInteiro)
{
    Cabecalho longo = Cab;
    longo.elaborador = QString(60, u'E');
    // The counts cover an empty report, a single row, an exactly full page, the break onto a
    // second page, three pages, a footer that wraps, and more than a thousand pages.
    for (const auto& [cab, quantas] : {std::pair{Cab, 0},
                                       {Cab, 1},
                                       {Cab, 84},
                                       {Cab, 85},
                                       {Cab, 169},
                                       {longo, 170},
                                       {Cab, 1000 * 84 + 3}}) {
        QList<LinhaRelatorio> l = linhas(quantas);
        for (int i = 0; i < l.size(); ++i)
            l[i].processo = QString::number(i);
        const Relatorio inteiro = MontaRelatorio(cab, l);
        const RelatorioPorPagina porPagina(cab, l);
        ASSERT_EQ(porPagina.paginas(), inteiro.paginas.size()) << quantas;
        for (int p = 0; p < porPagina.paginas(); ++p)
            ASSERT_EQ(porPagina.pagina(p), inteiro.paginas[p]) << quantas << " page " << p;
        // None of these rows is refused, so VerificaLinhas must also find nothing wrong.
        EXPECT_EQ(VerificaLinhas(l), std::nullopt);
    }

    LinhaRelatorio notaLarga = linhaBase();
    notaLarga.notaEmpenho = u"1234567890"_s;
    LinhaRelatorio notaComZeros = linhaBase();
    notaComZeros.notaEmpenho = u"0123456789"_s;
    LinhaRelatorio valorLargo = linhaBase();
    valorLargo.valor = u"100.000.000,00"_s;
    for (const LinhaRelatorio& linha : {notaLarga, notaComZeros, valorLargo}) {
        const QList<LinhaRelatorio> l{linhaBase(), linha};
        // Whatever a row does to the whole report, failure or nullopt, VerificaLinhas must return
        // the same.
        EXPECT_EQ(VerificaLinhas(l), MontaRelatorio(Cab, l).falha)
            << linha.notaEmpenho.toStdString();
    }
    // A value that is too wide is refused even when it is the only row.
    EXPECT_EQ(VerificaLinhas({valorLargo}), Falha::numerada(Falha::ArgumentoInvalido));
}

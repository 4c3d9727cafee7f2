#include "DesenhoRelatorio.h"
#include "Ferramentas.h"
#include "GravaPdf.h"
#include "ImprimeQt.h"
#include "PastaTemporaria.h"
#include "Relatorio.h"
#include "ServicosDeTeste.h"
#include "Win1252.h"

#include <QFile>
#include <QRectF>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

const Cabecalho Cab{u"2005"_s, u"PREFEITURA MUNICIPAL DE TESTE"_s, u"FULANO DE TAL"_s,
                    u"BELTRANO"_s};

LinhaRelatorio linha(int n)
{
    return {u"PROC-"_s + QString::number(n).rightJustified(4, u'0'),
            QString::number(1000 + n),
            u"339030  MATERIAL DE CONSUMO"_s,
            u"12345678909"_s,
            u"CICRANO DA SILVA"_s,
            u"1.234,50"_s,
            u"01/03"_s,
            u"31/03"_s};
}

QList<LinhaRelatorio> linhas(int quantas)
{
    QList<LinhaRelatorio> l;
    for (int i = 1; i <= quantas; ++i)
        l.append(linha(i));
    return l;
}

// The pages of a PDF as text, one column 4.5 points (a character at 7.5 points) wide from the
// PDF printer's left margin of 10 points: the 120-column lines read back character for
// character.
QList<QStringList> textoDasPaginas(const QString& pdf)
{
    const QString texto = QString::fromUtf8(SaidaDaFerramenta(
        u"pdftotext"_s, {u"-layout"_s, u"-fixed"_s, u"4.5"_s, u"-x"_s, u"10"_s, u"-y"_s, u"0"_s,
                         u"-W"_s, u"585"_s, u"-H"_s, u"842"_s, Arquivo(pdf), u"-"_s}));
    QList<QStringList> paginas;
    for (const QString& pagina : texto.split(u'\f', Qt::SkipEmptyParts))
        paginas.append(pagina.split(u'\n'));
    return paginas;
}

int contaPaginas(const QString& pdf)
{
    const QString info = QString::fromUtf8(SaidaDaFerramenta(u"pdfinfo"_s, {Arquivo(pdf)}));
    return QRegularExpression(u"Pages:\\s+(\\d+)"_s).match(info).captured(1).toInt();
}

// Every word of the first page with its box, in points.
struct Palavra {
    QString texto;
    QRectF caixa;
};

QList<Palavra> palavras(const QString& pdf, int pagina = 1)
{
    const QString n = QString::number(pagina);
    const QString xml = QString::fromUtf8(SaidaDaFerramenta(
        u"pdftotext"_s, {u"-bbox"_s, u"-f"_s, n, u"-l"_s, n, Arquivo(pdf), u"-"_s}));
    const QRegularExpression palavra(
        u"<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">"
        u"([^<]*)</word>"_s);
    QList<Palavra> lista;
    for (const auto& m : palavra.globalMatch(xml)) {
        const QPointF a(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF b(m.captured(3).toDouble(), m.captured(4).toDouble());
        lista.append({m.captured(5), QRectF(a, b)});
    }
    return lista;
}

QRectF envolve(const QList<Palavra>& lista)
{
    QRectF tudo;
    for (const Palavra& p : lista)
        tudo = tudo.united(p.caixa);
    return tudo;
}

QString semEspacos(QString s)
{
    return s.remove(u' ');
}

QString aDireitaSemEspacos(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == u' ')
        --n;
    return s.left(n);
}

// Every page rendered in grey at `resolucao`, one after another.
QList<QByteArray> Renderiza(const QString& pdf, int paginas, int resolucao)
{
    QList<QByteArray> imagens;
    for (int p = 1; p <= paginas; ++p) {
        const QString n = QString::number(p);
        imagens.append(
            SaidaDaFerramenta(u"pdftoppm"_s, {u"-r"_s, QString::number(resolucao), u"-gray"_s,
                                              u"-f"_s, n, u"-l"_s, n, Arquivo(pdf)}));
    }
    return imagens;
}

// A file qpdf's check finds nothing wrong in, not even a warning.
void AceitoPeloQpdf(const QString& pdf)
{
    const QString saida =
        QString::fromUtf8(SaidaDaFerramenta(u"qpdf"_s, {u"--check"_s, Arquivo(pdf)}));
    EXPECT_TRUE(saida.contains(u"No syntax or stream encoding errors found"_s))
        << saida.toStdString();
}

// Written by the program's own writer: only the toolkit's names itself as the producer.
bool EscritoPeloPrograma(const QString& pdf)
{
    return !SaidaDaFerramenta(u"pdfinfo"_s, {Arquivo(pdf)}).contains("Producer:");
}

class DesenhoDoRelatorio : public testing::Test
{
protected:
    PastaTemporaria pasta;
    const QString pdf = pasta.arquivo(u"relatorio.pdf"_s);
};

} // namespace

TEST_F(DesenhoDoRelatorio, LinhasDe120ColunasLidasDeVoltaEmDuasPaginas)
{
    const QList<LinhaRelatorio> dados = linhas(85);
    ASSERT_EQ(GravaPdf(MontaRelatorio(Cab, dados).paginas, pdf), std::nullopt);
    EXPECT_EQ(contaPaginas(pdf), 2);

    const QList<QStringList> paginas = textoDasPaginas(pdf);
    ASSERT_EQ(paginas.size(), 2);
    const QStringList colunas = {
        u"                     Nota de   Elemento"_s,
        u"Processo             Empenho   Econôm.  CPF Credor   Nome do Credor              "
        u"                    Valor Período"_s,
        u"==================== ========= ======== ============ ============================"
        u"============ ============ ============="_s};
    const QString regua(120, u'=');
    for (int p = 0; p < 2; ++p) {
        const QStringList& l = paginas[p];
        ASSERT_GE(l.size(), 7 + 2) << "page " << p + 1;
        // The 8-point lines are wider than the 4.5-point columns: read for their words.
        EXPECT_EQ(semEspacos(l[0]),
                  u"RELAÇÃODOSADIANTAMENTOSDOEXERCÍCIODE2005PAG.:"_s + QString::number(p + 1));
        EXPECT_EQ(semEspacos(l[2]), u"ÓRGÃO/ENTIDADE:PREFEITURAMUNICIPALDETESTE"_s);
        EXPECT_EQ(l.mid(4, 3), colunas) << "page " << p + 1;
    }
    QStringList detalhes = paginas[0].mid(7, 84);
    detalhes.append(paginas[1][7]);
    QStringList esperados;
    for (const LinhaRelatorio& d : dados)
        esperados.append(aDireitaSemEspacos(LinhaDetalhe(d)));
    EXPECT_EQ(detalhes, esperados);
    EXPECT_EQ(paginas[0].mid(91, 2),
              (QStringList{regua, u"Elaborador: FULANO DE TAL"_s.leftJustified(79) +
                                      u"Responsável: BELTRANO"_s}));
    EXPECT_EQ(paginas[1].mid(8, 2),
              (QStringList{regua, u"Elaborador: FULANO DE TAL"_s.leftJustified(66) +
                                      u"Responsável: BELTRANO"_s}));
    // The face is the one laid out for, or its metric twin; never a wider fallback.
    const QString fontes = QString::fromUtf8(SaidaDaFerramenta(u"pdffonts"_s, {Arquivo(pdf)}));
    EXPECT_TRUE(
        QRegularExpression(u"(LiberationMono|CourierNew\\w*)-Bold\\s"_s).match(fontes).hasMatch())
        << fontes.toStdString();
}

TEST_F(DesenhoDoRelatorio, CentoEVinteColunasCabemNaLarguraDoA4)
{
    ASSERT_EQ(GravaPdf(MontaRelatorio(Cab, linhas(84)).paginas, pdf), std::nullopt);
    const QList<Palavra> lista = palavras(pdf);
    const QRectF tudo = envolve(lista);
    // From the paint rectangle's corner, 120 columns of 0.6 em at 7.5 points: 540 points.
    EXPECT_NEAR(tudo.left(), 10.0, 0.1);
    EXPECT_NEAR(tudo.right(), 10.0 + 540.0, 0.2);
    EXPECT_LE(tudo.bottom(), 842.0 - 10.0);
    EXPECT_EQ(lista.last().texto, u"BELTRANO"_s);
}

TEST_F(DesenhoDoRelatorio, MargensLargasReduzemAsPaginasSemCortarNada)
{
    Cabecalho cab = Cab;
    cab.responsavel = QString(39, u'R') + u'Z'; // at column 80, 133 columns wide
    // A printer whose margins leave less room than the report needs.
    QPageLayout pagina = PaginaRelatorio();
    pagina.setUnits(QPageLayout::Millimeter);
    pagina.setMargins(QMarginsF(25, 40, 25, 40));
    QFile arquivo(pdf);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    ASSERT_EQ(GravaPdf(arquivo, pagina, PaginasProntas(MontaRelatorio(cab, linhas(85)).paginas)),
              std::nullopt);
    arquivo.close();

    const double mm = 72.0 / 25.4;
    const QRectF area(25 * mm, 40 * mm, 595 - 50 * mm, 842 - 80 * mm);
    const QList<Palavra> lista = palavras(pdf);
    const QRectF tudo = envolve(lista);
    EXPECT_TRUE(area.adjusted(-0.5, -0.5, 0.5, 0.5).contains(tudo))
        << tudo.left() << "," << tudo.top() << " " << tudo.right() << "," << tudo.bottom();
    EXPECT_EQ(lista.last().texto, cab.responsavel);
    // One factor for every page: the last page is drawn as small as the first.
    const QRectF ultima = envolve(palavras(pdf, 2));
    EXPECT_NEAR(ultima.left(), tudo.left(), 0.1);
    EXPECT_NEAR(palavras(pdf, 2).first().caixa.height(), lista.first().caixa.height(), 0.01);
}

// What a document's pages look like, drawn by the toolkit's own PDF writer and by the program's,
// rendered page by page.
struct Aparencia {
    const char* nome;
    Cabecalho cabecalho;
    int linhas;
    bool margensLargas; // every page drawn smaller
    bool soOToolkit;    // a character the face lacks: only the toolkit's writer draws the pages
};

void PrintTo(const Aparencia& a, std::ostream* os)
{
    *os << a.nome;
}

class PaginasComoAsDoToolkit : public testing::TestWithParam<Aparencia>
{
protected:
    PastaTemporaria pasta;
};

// Every printable character of the code page but the no-break space, which reads back as a
// space, and the soft hyphen, which the toolkit draws as nothing.
QString TodoWindows1252()
{
    QString texto;
    for (int b = 0x21; b <= 0xFF; ++b) {
        if (b == 0x7F || b == 0xA0 || b == 0xAD)
            continue;
        const QString c = Win1252::decodifica(QByteArray(1, char(b)));
        if (Win1252::representavel(c))
            texto += c;
    }
    return texto;
}

const Aparencia Aparencias[] = {
    {"DuasPaginas", Cab, 85, false, false},
    {"MargensLargas",
     {u"2005"_s, u"PREFEITURA"_s, u"FULANO"_s, QString(39, u'R') + u'Z'},
     85,
     true,
     false},
    // Every character of the code page, and a letter beyond it that the face has.
    {"TodoCaractere",
     {u"2005"_s, TodoWindows1252().left(100), TodoWindows1252().mid(100), u" Ő"_s},
     3,
     false,
     false},
    {"CaractereQueAFaceNaoTem", {u"2005"_s, u"PREFEITURA"_s, u"FULANO"_s, u"中"_s}, 3, false, true},
    {"HifenOpcional",
     {u"2005"_s, u"PREFEITURA"_s, u"FULANO"_s, u"BEL\u00ADTRANO"_s},
     3,
     false,
     true},
};

TEST_P(PaginasComoAsDoToolkit, PixelAPixel)
{
    const Aparencia& a = GetParam();
    QPageLayout pagina = PaginaRelatorio();
    if (a.margensLargas) {
        pagina.setUnits(QPageLayout::Millimeter);
        pagina.setMargins(QMarginsF(25, 40, 25, 40));
    }
    QList<LinhaRelatorio> dados = linhas(a.linhas);
    dados[0].nome = TodoWindows1252().left(40);
    const RelatorioPorPagina documento(a.cabecalho, dados);
    const QString nosso = pasta.arquivo(u"nosso.pdf"_s);
    const QString toolkit = pasta.arquivo(u"toolkit.pdf"_s);
    using Gravacao =
        std::optional<Falha> (*)(QIODevice&, const QPageLayout&, const DocumentoImpresso&);
    const std::pair<QString, Gravacao> gravacoes[] = {{nosso, &GravaPdf}, {toolkit, &GravaPdfQt}};
    for (const auto& [arquivo, grava] : gravacoes) {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(grava(f, pagina, documento), std::nullopt);
    }
    ASSERT_EQ(contaPaginas(nosso), documento.paginas());
    for (const int resolucao : {100, 300}) {
        const QList<QByteArray> esperadas = Renderiza(toolkit, documento.paginas(), resolucao);
        const QList<QByteArray> vistas = Renderiza(nosso, documento.paginas(), resolucao);
        for (qsizetype p = 0; p < esperadas.size(); ++p)
            EXPECT_TRUE(vistas[p] == esperadas[p])
                << "page " << p + 1 << " at " << resolucao << " dpi differs";
    }
    // The text reads back as it was written.
    const QString texto = QString::fromUtf8(SaidaDaFerramenta(
        u"pdftotext"_s, {u"-f"_s, u"1"_s, u"-l"_s, u"1"_s, Arquivo(nosso), u"-"_s}));
    EXPECT_TRUE(texto.contains(a.cabecalho.elaborador)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(dados[0].nome)) << texto.toStdString();
    const QString info = QString::fromUtf8(SaidaDaFerramenta(u"pdfinfo"_s, {Arquivo(nosso)}));
    EXPECT_EQ(info.contains(u"Producer:"_s), a.soOToolkit) << info.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Documentos, PaginasComoAsDoToolkit, testing::ValuesIn(Aparencias),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(DesenhoDoRelatorio, RelatorioEscritoPeloProgramaPassaNaVerificacaoDoQpdf)
{
    ASSERT_EQ(GravaPdf(MontaRelatorio(Cab, linhas(85)).paginas, pdf), std::nullopt);
    EXPECT_TRUE(EscritoPeloPrograma(pdf));
    AceitoPeloQpdf(pdf);
}

// A document of one face only, regular or bold: the program's own writer embeds just that face,
// and the pages render as the toolkit draws them.
TEST_F(DesenhoDoRelatorio, DocumentoDeUmaFaceSoPeloEscritorDoPrograma)
{
    const QString toolkit = pasta.arquivo(u"toolkit.pdf"_s);
    for (const bool negrito : {false, true}) {
        SCOPED_TRACE(negrito ? "bold" : "regular");
        const LinhaImpressa linha{7.5, negrito, {{1, TodoWindows1252().left(120)}}};
        const PaginaImpressa pagina{
            {linha, LinhaImpressa{7.5, negrito, {}},
             LinhaImpressa{7.5, negrito, {{9, TodoWindows1252().mid(120)}}}}};
        const PaginasProntas documento({pagina, pagina});
        using Gravacao =
            std::optional<Falha> (*)(QIODevice&, const QPageLayout&, const DocumentoImpresso&);
        const std::pair<QString, Gravacao> gravacoes[] = {{pdf, &GravaPdf}, {toolkit, &GravaPdfQt}};
        for (const auto& [arquivo, grava] : gravacoes) {
            QFile f(arquivo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_EQ(grava(f, PaginaRelatorio(), documento), std::nullopt);
        }
        EXPECT_TRUE(EscritoPeloPrograma(pdf));
        AceitoPeloQpdf(pdf);
        const QStringList fontes =
            QString::fromUtf8(SaidaDaFerramenta(u"pdffonts"_s, {Arquivo(pdf)}))
                .split(u'\n', Qt::SkipEmptyParts)
                .mid(2);
        ASSERT_EQ(fontes.size(), 1) << fontes.join(u'\n').toStdString();
        EXPECT_EQ(fontes[0].section(u' ', 0, 0).endsWith(u"-Bold"_s), negrito)
            << fontes[0].toStdString();
        for (const int resolucao : {100, 300})
            EXPECT_TRUE(Renderiza(pdf, 2, resolucao) == Renderiza(toolkit, 2, resolucao))
                << resolucao << " dpi";
    }
}

TEST_F(DesenhoDoRelatorio, DestinoQueNaoSeAbreEErroDeImpressora)
{
    const std::optional<Falha> falha =
        GravaPdf(MontaRelatorio(Cab, linhas(1)).paginas, pasta.arquivo(u"nao-existe/r.pdf"_s));
    EXPECT_EQ(falha, (Falha{81, u"Erro de impressora"_s}));
    EXPECT_FALSE(QFile::exists(pasta.arquivo(u"nao-existe/r.pdf"_s)));
}

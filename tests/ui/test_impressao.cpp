/*
 * Tests the print preview as the user meets it. The fixture shows and activates a main window.
 * `visualiza` queues a zero-delay timer and then makes the blocking preview call, so the timer
 * fires inside the dialog's own loop. There it finds the modal dialog, runs the test's actions on
 * it, and rejects it if still open so the call returns. `PaginasContadas` logs every page index
 * asked of it, so the tests can see how many pages the preview really built. The saved PDF is read
 * back with the pdfinfo and pdftotext tools.
 */
#include "DesenhoRelatorio.h"
#include "Ferramentas.h"
#include "ImprimeQt.h"
#include "PastaTemporaria.h"
#include "ServicosDeTeste.h"
#include "VistaPaginas.h"
#include "VisualizacaoQt.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

// A document of numbered pages that counts the pages it was asked for.
class PaginasContadas final : public DocumentoImpresso
{
public:
    explicit PaginasContadas(int paginas) : paginas_(paginas) {}

    int paginas() const override { return paginas_; }
    PaginaImpressa pagina(int indice) const override
    {
        // Every request is logged, repeats included and in order, which is why the first test
        // dedupes before counting.
        feitas.append(indice);
        // A header carrying the 1-based page number, which the PDF test counts through pdftotext,
        // then a rule of 120 '=' characters.
        return {{LinhaImpressa{8.0, true, {{1, u"PÁGINA %1"_s.arg(indice + 1)}}},
                 LinhaImpressa{7.5, false, {{1, QString(120, u'=')}}}}};
    }
    QList<int> paginasMaiores() const override { return {0}; }

    // Mutable so the const `pagina()` can record into it.
    mutable QList<int> feitas;

private:
    int paginas_;
};

// Returns null for a null window. The callers dereference the result at once, so each name passed
// must match an objectName in the preview dialog.
template <typename T> T* Filho(QWidget* janela, const char* nome)
{
    return janela ? janela->findChild<T*>(QString::fromLatin1(nome)) : nullptr;
}

// The preview as a clerk sees it: opened from a main window, acted on while it is up.
class JanelaDeVisualizacao : public testing::Test
{
protected:
    void SetUp() override
    {
        principal.show();
        principal.activateWindow();
        // The main window must really be active, or the later check that the keyboard came back to
        // it would prove nothing.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&principal));
    }

    // Shows the document and runs `age` on the preview once it is up and drawn.
    void visualiza(
        const DocumentoImpresso& documento, const std::function<void(QDialog&)>& age,
        const std::function<void()>& imprime = [] {})
    {
        // Stays false if the timer never found a modal dialog, and the final check then fails.
        bool veio = false;
        QTimer::singleShot(0, [&] {
            auto* janela = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(janela, nullptr);
            veio = true;
            // Gives the dialog time to paint before the actions run.
            QTest::qWait(50); // drawn on the screen
            age(*janela);
            // Closes a dialog the actions left open, so the blocking `visualiza` call below can
            // return.
            if (janela->isVisible())
                janela->reject();
        });
        // Blocks in the dialog's loop until it closes. The third argument is what the Print button
        // calls.
        VisualizacaoQt(servicos.mensagens, servicos.dialogoArquivo)
            .visualiza(documento, u"Pravex2005.pdf"_s, imprime);
        EXPECT_TRUE(veio);
    }

    QWidget principal;
    ServicosDeTeste servicos;
    PastaTemporaria pasta;
};

} // namespace

TEST_F(JanelaDeVisualizacao, MostraAPrimeiraPaginaSemFazerAsOutras)
{
    // With 300 pages, building them all up front would show plainly in `feitas`.
    PaginasContadas documento(300);
    QString titulo;
    QString rotulo;
    visualiza(documento, [&](QDialog& janela) {
        titulo = janela.windowTitle();
        rotulo = Filho<QLabel>(&janela, "LabPagina")->text();
        EXPECT_FALSE(Filho<QPushButton>(&janela, "CmdAnterior")->isEnabled());
        // The last page, reached by the keyboard, is made when it comes into view.
        QTest::keyClick(Filho<VistaPaginas>(&janela, "Vista"), Qt::Key_End);
        QTest::qWait(50);
        EXPECT_EQ(Filho<QLabel>(&janela, "LabPagina")->text(), u"Página 300 de 300"_s);
        EXPECT_TRUE(documento.feitas.contains(299));
    });
    EXPECT_EQ(titulo, u"Pravex"_s);
    EXPECT_EQ(rotulo, u"Página 1 de 300"_s);
    ASSERT_FALSE(documento.feitas.isEmpty());
    EXPECT_EQ(documento.feitas.first(), 0);
    // Pages may be requested more than once. After sorting and `std::unique`, at most 10 distinct
    // ones of 300 may have been built, even with page 299 reached by End.
    QList<int> distintas = documento.feitas;
    std::sort(distintas.begin(), distintas.end());
    distintas.erase(std::unique(distintas.begin(), distintas.end()), distintas.end());
    EXPECT_LE(distintas.size(), 10) << "pages made: " << distintas.size();
    // The window that asked for the preview has the keyboard back.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &principal; }));
}

TEST_F(JanelaDeVisualizacao, ProximaEAnteriorAndamUmaPagina)
{
    PaginasContadas documento(3);
    QStringList rotulos;
    visualiza(documento, [&](QDialog& janela) {
        auto* rotulo = Filho<QLabel>(&janela, "LabPagina");
        auto* proxima = Filho<QPushButton>(&janela, "CmdProxima");
        // Two clicks from page 1 reach page 3 and disable Next; Previous then steps back to 2.
        proxima->click();
        QTest::qWait(20);
        rotulos << rotulo->text();
        proxima->click();
        QTest::qWait(20);
        rotulos << rotulo->text();
        EXPECT_FALSE(proxima->isEnabled());
        Filho<QPushButton>(&janela, "CmdAnterior")->click();
        QTest::qWait(20);
        rotulos << rotulo->text();
    });
    EXPECT_EQ(rotulos, (QStringList{u"Página 2 de 3"_s, u"Página 3 de 3"_s, u"Página 2 de 3"_s}));
}

TEST_F(JanelaDeVisualizacao, ImprimirPedeAImpressaoEFecharFecha)
{
    PaginasContadas documento(2);
    int impressoes = 0;
    bool fechou = false;
    visualiza(
        documento,
        [&](QDialog& janela) {
            // Printing calls the callback once and leaves the preview open; only Close shuts it.
            Filho<QPushButton>(&janela, "CmdImprimir")->click();
            EXPECT_TRUE(janela.isVisible());
            Filho<QPushButton>(&janela, "CmdFechar")->click();
            fechou = !janela.isVisible();
        },
        [&] { ++impressoes; });
    EXPECT_EQ(impressoes, 1);
    EXPECT_TRUE(fechou);
}

TEST_F(JanelaDeVisualizacao, SalvarPdfGravaTodasAsPaginasEmA4)
{
    PaginasContadas documento(3);
    const QString arquivo = pasta.arquivo(u"relatorio.pdf"_s);
    servicos.dialogoArquivo.responde(arquivo);
    visualiza(documento,
              [&](QDialog& janela) { Filho<QPushButton>(&janela, "CmdSalvarPdf")->click(); });
    // The program's one save dialog, offered the document's name.
    EXPECT_EQ(servicos.dialogoArquivo.mostrados(), QStringList{u"Salvar PDF: Pravex2005.pdf"_s});
    const QString info = QString::fromUtf8(SaidaDaFerramenta(u"pdfinfo"_s, {Arquivo(arquivo)}));
    // pdfinfo must report all three pages, and 595 x 842 points is A4 upright.
    EXPECT_TRUE(info.contains(QRegularExpression(u"Pages:\\s+3\\n"_s))) << info.toStdString();
    EXPECT_TRUE(info.contains(u"595 x 842 pts (A4)"_s)) << info.toStdString();
    const QString texto =
        QString::fromUtf8(SaidaDaFerramenta(u"pdftotext"_s, {Arquivo(arquivo), u"-"_s}));
    // One header per page, so three pages give three matches.
    EXPECT_EQ(texto.count(u"PÁGINA"_s), 3);
    // No message box was shown, so saving reported no error.
    EXPECT_TRUE(servicos.mensagens.caixas().isEmpty());
}

TEST(PaginaDoRelatorio, A4EmPeComAsMargensDeUmPdf)
{
    const QPageLayout pagina = PaginaRelatorio();
    EXPECT_EQ(pagina.pageSize().id(), QPageSize::A4);
    EXPECT_EQ(pagina.orientation(), QPageLayout::Portrait);
    // The margins, measured in pixels at `ResolucaoImpressao`, put the printable area's corner at
    // (167, 167).
    EXPECT_EQ(pagina.paintRectPixels(ResolucaoImpressao).topLeft(), QPoint(167, 167));
}

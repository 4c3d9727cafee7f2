// The help on Windows: the compiled help file in the system's HtmlHelp viewer.
#include "AjudaWindows.h"
#include "ImprimeQt.h"
#include "MensagensRoteiro.h"
#include "PastaTemporaria.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <windows.h>

#include <htmlhelp.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

// One call to the opener that AjudaWindows is given in place of MostraNoHtmlHelp: the owner window
// handle and the file it should show.
struct Pedido {
    quintptr dono;
    QString arquivo;
    friend bool operator==(const Pedido&, const Pedido&) = default;
};

// gtest finds this printer by argument lookup and shows a mismatched Pedido with it instead of raw
// bytes.
void PrintTo(const Pedido& p, std::ostream* os)
{
    *os << p.dono << ' ' << p.arquivo.toStdString();
}

TEST(AjudaWindows, ArquivoAusenteAvisaSemAbrirNada)
{
    PastaTemporaria pasta;
    MensagensRoteiro mensagens;
    QList<Pedido> pedidos;
    AjudaWindows ajuda(mensagens, [&](quintptr dono, const QString& arquivo) {
        pedidos.append({dono, arquivo});
        // Any nonzero return reads as an opened viewer; the case that returns 0 expects the
        // warning instead.
        return quintptr(1);
    });
    const QString ausente = pasta.arquivo(u"Sumiu.chm"_s);
    // The message shows the path with backslashes, as toNativeSeparators gives on Windows.
    mensagens.responde(Resposta::Ok, u"O arquivo de ajuda não foi encontrado:\r"_s +
                                         QDir::toNativeSeparators(ausente));
    ajuda.abre(ausente);
    EXPECT_TRUE(pedidos.isEmpty());
}

TEST(AjudaWindows, AbreOArquivoComAJanelaAtivaComoDona)
{
    PastaTemporaria pasta;
    const QString chm = pasta.escreve(u"Pravex.chm"_s, "ITSF");
    QWidget janela;
    janela.show();
    janela.activateWindow();
    // The window must really be active before abre, because the expected owner is its winId.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));

    MensagensRoteiro mensagens;
    QList<Pedido> pedidos;
    AjudaWindows ajuda(mensagens, [&](quintptr dono, const QString& arquivo) {
        pedidos.append({dono, arquivo});
        return quintptr(1);
    });
    ajuda.abre(chm);
    // The file is expected as QFileInfo's absolute path with forward slashes, unlike the
    // backslashed path in the messages.
    EXPECT_EQ(pedidos, (QList<Pedido>{{static_cast<quintptr>(janela.winId()),
                                       QFileInfo(chm).absoluteFilePath()}}));
    EXPECT_TRUE(mensagens.caixas().isEmpty());
}

// A viewer that does not open is told, in the words the other systems use.
TEST(AjudaWindows, VisualizadorQueNaoAbreAvisa)
{
    PastaTemporaria pasta;
    const QString chm = pasta.escreve(u"Pravex.chm"_s, "ITSF");
    MensagensRoteiro mensagens;
    QList<Pedido> pedidos;
    AjudaWindows ajuda(mensagens, [&](quintptr dono, const QString& arquivo) {
        pedidos.append({dono, arquivo});
        return quintptr(0);
    });
    mensagens.responde(Resposta::Ok,
                       u"Não foi possível abrir o arquivo de ajuda:\r"_s +
                           QDir::toNativeSeparators(QFileInfo(chm).absoluteFilePath()) +
                           u"\r\rNenhum visualizador de ajuda pôde ser iniciado."_s);
    ajuda.abre(chm);
    EXPECT_EQ(pedidos.size(), 1);
}

// The system's viewer itself, on the help file as built: its window carries the file's title.
TEST(AjudaWindows, OVisualizadorDoSistemaAbreOArquivoDoPrograma)
{
    // Calls the real opener with owner 0 on the built help file, whose path comes from the
    // PRAVEX_CHM macro.
    const HWND janela =
        reinterpret_cast<HWND>(AjudaWindows::MostraNoHtmlHelp(0, QString::fromUtf8(PRAVEX_CHM)));
    ASSERT_NE(janela, nullptr);
    wchar_t titulo[256] = {};
    ::GetWindowTextW(janela, titulo, 256);
    EXPECT_EQ(QString::fromWCharArray(titulo), u"Pravex - Ajuda"_s);
    ::HtmlHelpW(nullptr, nullptr, HH_CLOSE_ALL, 0);
}

} // namespace

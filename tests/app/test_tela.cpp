// The program started on a real X server with a window manager, at the screen size and the scale
// factor tela.sh chose: the main window and every dialog open inside the screen's free area, and
// every control of them shows whole (the main window idle and while an advance is typed).

#include "Caminhos.h"
#include "Dialogos.h"
#include "FrmImportacao.h"
#include "Inicio.h"
#include "PastaTemporaria.h"
#include "ServicosDeTeste.h"
#include "frmGrava.h"
#include "frmProblemas.h"
#include "frmRestaurarCopiaSeguranca.h"
#include "frmSair.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTreeView>
#include <QWindow>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

const QByteArray Registro2005 =
    "PREFEITURA MUNICIPAL DE SAO JOAO DO SUL,2005,MARIA APARECIDA SOUZA,JOSE CARLOS PEREIRA,,,,\r\n"
    "0012/2005,999999999,339030,88888888888,ANTONIO MARCOS DA SILVA,99999999.99,28/02,30/11\r\n"
    "0013/2005,1202,339039,52998224725,LUCIA HELENA FERREIRA,1200.00,10/01,31/01\r\n";

QString Descreve(const QRect& r)
{
    return u"%1,%2 %3x%4"_s.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Every control the window shows lies whole inside it, at no less than the size it needs, and no
// two buttons overlap.
void ConfereControles(QWidget& janela)
{
    QList<QRect> botoes;
    for (QWidget* w : janela.findChildren<QWidget*>()) {
        const bool controle = qobject_cast<QPushButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                              qobject_cast<QComboBox*>(w) || qobject_cast<QLabel*>(w) ||
                              qobject_cast<QTreeView*>(w);
        if (!controle || !w->isVisibleTo(&janela) || w->window() != &janela)
            continue;
        SCOPED_TRACE(w->objectName().isEmpty() ? w->metaObject()->className()
                                               : w->objectName().toStdString());
        const QRect lugar(w->mapTo(&janela, QPoint()), w->size());
        EXPECT_TRUE(janela.rect().contains(lugar)) << Descreve(lugar).toStdString();
        EXPECT_GE(w->width(), w->minimumSizeHint().width());
        EXPECT_GE(w->height(), w->minimumSizeHint().height());
        if (qobject_cast<QPushButton*>(w) != nullptr) {
            for (const QRect& outro : botoes)
                EXPECT_FALSE(outro.intersects(lugar)) << Descreve(lugar).toStdString();
            botoes.append(lugar);
        }
    }
    // The list shows rows.
    if (auto* lista = janela.findChild<QTreeView*>(u"LvwAdiantamentos"_s)) {
        EXPECT_GE(lista->viewport()->height(),
                  2 * lista->visualRect(lista->model()->index(0, 0)).height());
    }
}

// A window framed by the window manager lies inside the free area of its screen. At a scale above
// 1 a frame of an odd number of screen pixels rounds to one logical pixel more. The frame is asked
// of the native window each time: the widget keeps the one it first saw, which on a loaded machine
// is none, when the manager frames the window without moving it.
bool DentroDaAreaLivre(QWidget& janela)
{
    const QRect livre = janela.screen()->availableGeometry();
    const int arredonda = janela.devicePixelRatioF() > 1.0 ? 1 : 0;
    const QRect tolerada = livre.adjusted(-arredonda, -arredonda, arredonda, arredonda);
    const auto moldura = [&janela] {
        const QWindow* nativa = janela.windowHandle();
        return nativa != nullptr ? nativa->frameGeometry() : QRect();
    };
    // On a loaded machine the manager may pass the window through other sizes before the one it
    // keeps: what counts is where it settles.
    const bool dentro = QTest::qWaitFor([&] {
        return moldura() != janela.geometry() && tolerada.contains(moldura()) &&
               janela.width() >= janela.minimumSizeHint().width() &&
               janela.height() >= janela.minimumSizeHint().height();
    });
    EXPECT_TRUE(dentro) << Descreve(moldura()).toStdString() << " (window "
                        << Descreve(janela.geometry()).toStdString() << ") outside "
                        << Descreve(livre).toStdString() << " or smaller than it needs";
    return dentro;
}

// A dialog as the clerk meets it: inside the free area, every control whole.
void ConfereDialogo(QWidget& dialogo)
{
    SCOPED_TRACE(dialogo.objectName().toStdString());
    DentroDaAreaLivre(dialogo);
    ConfereControles(dialogo);
}

} // namespace

// The program started on exercise 2005's register, its window active on the screen.
class Tela : public testing::Test
{
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != u"xcb"_s)
            GTEST_SKIP() << "runs on the X server that tela.sh starts";
        DefinePastaPrograma(pasta.caminho());
        pasta.escreve(NomeArquivoExercicio(u"2005"_s), Registro2005);
        execucao = Inicia(servicos.servicos());
        ASSERT_NE(execucao, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(execucao->janela.get()));
    }
    void TearDown() override { DefinePastaPrograma(QString()); }

    FrmAdiantamentos& janela() { return *execucao->janela; }
    std::string area()
    {
        return u"free area %1, scale %2"_s.arg(Descreve(janela().screen()->availableGeometry()))
            .arg(janela().devicePixelRatioF())
            .toStdString();
    }
    void abreExercicio()
    {
        auto* exercicio = janela().findChild<QLineEdit*>(u"TxtExercicio"_s);
        exercicio->setFocus();
        QTest::keyClicks(exercicio, u"2005"_s);
        QTest::keyClick(exercicio, Qt::Key_Return);
        ASSERT_EQ(janela().lista().linhas(), 2);
    }

    const PastaTemporaria pasta;
    ServicosDeTeste servicos{MensagensRoteiro::CaixaSoOk::RespondeSozinha,
                             UnidadesRoteiro::Padrao(pasta.caminho())};
    std::unique_ptr<Execucao> execucao;
};

TEST_F(Tela, JanelaAbreDentroDaAreaLivreComTudoInteiro)
{
    FrmAdiantamentos& janela = this->janela();
    SCOPED_TRACE(area());
    DentroDaAreaLivre(janela);
    ASSERT_NO_FATAL_FAILURE(abreExercicio());
    {
        SCOPED_TRACE("idle");
        ConfereControles(janela);
    }
    // The whole screen as the clerk sees it, for the one who runs the cases.
    if (const QString foto = qEnvironmentVariable("TELA_FOTO"); !foto.isEmpty()) {
        janela.repaint();
        janela.screen()->grabWindow(0).save(foto);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    ASSERT_TRUE(janela.findChild<QPushButton*>(u"CmdOK"_s)->isVisible());
    {
        SCOPED_TRACE("typing an advance");
        ConfereControles(janela);
    }
}

TEST_F(Tela, DialogosAbremDentroDaAreaLivreComTudoInteiro)
{
    FrmAdiantamentos& janela = this->janela();
    SCOPED_TRACE(area());
    ASSERT_NO_FATAL_FAILURE(abreExercicio());
    const auto tecla = [&janela](Qt::Key k) {
        ASSERT_TRUE(Ativa(janela));
        QTest::keyClick(QApplication::focusWidget(), k);
    };

    // A refused file's problems, in their own dialog over the import's.
    pasta.escreve(u"erros.txt"_s,
                  "PREFEITURA MUNICIPAL DE SAO JOAO DO SUL;2005;MARIA;JOSE;;;;\r\n"
                  "0012/2005,999999999,339030,88888888888,ANTONIO,1,00,5/2,30/11\r\n");
    QuandoAbrir<FrmImportacao>([](FrmImportacao& d) {
        ConfereDialogo(d);
        clicaArquivo(d, u"erros.txt"_s);
        clica(d, "CmdImportar");
        QuandoAbrir<frmProblemas>([](frmProblemas& p) {
            ConfereDialogo(p);
            p.reject();
        });
        clica(d, "CmdProblemas");
        d.reject();
    });
    tecla(Qt::Key_F8);

    tecla(Qt::Key_F6);
    auto* grava = janela.findChild<frmGrava*>();
    ASSERT_NE(grava, nullptr);
    ConfereDialogo(*grava);
    grava->close();

    QuandoAbrir<frmRestaurarCopiaSeguranca>([](frmRestaurarCopiaSeguranca& r) {
        ConfereDialogo(r);
        QuandoAbrir<frmGrava>([](frmGrava& g) {
            ConfereDialogo(g);
            g.reject();
        });
        em<QPushButton>(r, "CmdRestaura")->animateClick();
    });
    tecla(Qt::Key_F7);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }));

    tecla(Qt::Key_Escape);
    auto* sair = janela.findChild<frmSair*>();
    ASSERT_NE(sair, nullptr);
    ConfereDialogo(*sair);
    sair->close();
}

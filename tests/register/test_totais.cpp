// The totals under the list, as the clerk reads them after each command and selection.

#include "Dialogos.h"
#include "FrmImportacao.h"
#include "JanelaTeste.h"
#include "frmGrava.h"
#include "frmRestaurarCopiaSeguranca.h"

#include <QAccessible>
#include <QDir>
#include <QHeaderView>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Header of the 2005 data file that every test here opens.
const QByteArray Cabecalho2005 =
    "PREFEITURA MUNICIPAL,2005,FULANO DE TAL,BELTRANO DA SILVA,,,,\r\n";
// Three advances whose values sum to 9.00 + 10.00 + 1234.56 = 1.253,56. Rows 0 and 2 share one
// CPF.
const QByteArray Tres = Cabecalho2005 +
                        "P1,10,339030,12345678909,CICRANO DA SILVA,9.00,01/03,31/03\r\n"
                        "P2,20,339039,52998224725,OUTRO CREDOR,10.00,01/02,28/02\r\n"
                        "P3,30,339030,12345678909,CICRANO DA SILVA,1234.56,05/01,06/01\r\n";

// `quantas` advances of `valor`, NE 1 on, long enough for the import's minimum.
QByteArray Registro(int quantas, const QByteArray& valor)
{
    // Advances numbered from NE 1, all with the same CPF, element and period. Only their count and
    // value change from test to test.
    QByteArray bytes = Cabecalho2005;
    for (int ne = 1; ne <= quantas; ++ne)
        bytes += "PROCESSO " + QByteArray::number(ne) + "," + QByteArray::number(ne) +
                 ",339030,12345678909,CICRANO DA SILVA," + valor + ",01/03,31/03\r\n";
    return bytes;
}

// Opens registers through the main window and reads the totals label after each step.
class Totais : public JanelaTeste
{
protected:
    // What the label shows, checked to be what a screen reader reads of it as well.
    QString totais() const
    {
        // The accessible name must be the fixed "Totais", and the description must be the label's
        // text, so every read here also checks what a screen reader hears.
        QLabel* rotulo = w<QLabel>("LabTotais");
        QAccessibleInterface* lido = QAccessible::queryAccessibleInterface(rotulo);
        EXPECT_EQ(lido->text(QAccessible::Name), u"Totais"_s);
        EXPECT_EQ(lido->text(QAccessible::Description), rotulo->text());
        return rotulo->text();
    }

    // Scrolls to the row before clicking it, since in a 5000-row register the row may lie outside
    // the viewport.
    void clicaLinha(int linha, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        const QModelIndex indice = lista()->model()->index(linha, 0);
        lista()->scrollTo(indice);
        QTest::mouseClick(lista()->viewport(), Qt::LeftButton, m,
                          lista()->visualRect(indice).center());
    }
    void abreTres()
    {
        pasta.escreve(NomeArquivoExercicio(u"2005"_s), Tres);
        iniciaExercicio(u"2005"_s);
        ASSERT_EQ(janela->lista().linhas(), 3);
    }
};

} // namespace

TEST_F(Totais, SeguemOInicioOsComandosEASelecao)
{
    EXPECT_EQ(totais(), u"Nenhum adiantamento"_s);
    EXPECT_EQ(w<QLabel>("LabTotais")->accessibleName(), u"Totais"_s);
    abreTres();
    EXPECT_EQ(totais(), u"3 adiantamentos, total 1.253,56"_s);

    // One row selected adds nothing; two or more add their count and sum.
    clicaLinha(2);
    // With a single row selected, the label shows only the register's totals.
    EXPECT_EQ(totais(), u"3 adiantamentos, total 1.253,56"_s);
    clicaLinha(0, Qt::ControlModifier);
    // Rows 2 and 0 are selected: 1234.56 + 9.00 = 1.243,56.
    EXPECT_EQ(totais(), u"3 adiantamentos, total 1.253,56; 2 selecionados, total 1.243,56"_s);
    QTest::keyClick(lista(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(totais(), u"3 adiantamentos, total 1.253,56; 3 selecionados, total 1.253,56"_s);
    // A Ctrl-click on row 1 drops it from the full selection, which leaves rows 0 and 2 again.
    clicaLinha(1, Qt::ControlModifier);
    EXPECT_EQ(totais(), u"3 adiantamentos, total 1.253,56; 2 selecionados, total 1.243,56"_s);
    // Sorting moves the rows, not the sums.
    QHeaderView* h = lista()->header();
    // A click at the middle of the Valor header sorts the list by value.
    const int x = h->sectionViewportPosition(Coluna::Valor) + h->sectionSize(Coluna::Valor) / 2;
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(x, h->height() / 2));
    EXPECT_EQ(totais(), u"3 adiantamentos, total 1.253,56; 2 selecionados, total 1.243,56"_s);

    // F3 on the row of 10,00 (now the second by value), made 1.000,00.
    clicaLinha(1);
    ASSERT_EQ(txt("TxtValor")->text(), u"10,00"_s);
    tecla(Qt::Key_F3);
    txt("TxtValor")->setFocus();
    txt("TxtValor")->selectAll();
    digita(u"1000,00"_s);
    tecla(Qt::Key_F2);
    // CmdOK hidden means the change was written and the entry closed.
    ASSERT_FALSE(cmd("CmdOK")->isVisible());
    // 9.00 + 1000.00 + 1234.56 = 2.243,56.
    EXPECT_EQ(totais(), u"3 adiantamentos, total 2.243,56"_s);

    // F2, a new advance of 0,44.
    tecla(Qt::Key_F2);
    // The empty name is filled from the row that already holds that CPF.
    incluiPorTeclado(
        {u"P4"_s, u"40"_s, u"339030"_s, u"12345678909"_s, {}, u"0,44"_s, u"0104"_s, u"3004"_s});
    ASSERT_EQ(janela->lista().linhas(), 4);
    // After an inclusion the entry stays open for the next advance. Escape leaves it before the
    // totals are read.
    tecla(Qt::Key_Escape);
    // 2.243,56 + 0,44 = 2.244,00.
    EXPECT_EQ(totais(), u"4 adiantamentos, total 2.244,00"_s);

    // F4 on the row of 1.234,56.
    const int linha = static_cast<int>(coluna(Coluna::Valor).indexOf(u"1.234,56"_s));
    clicaLinha(linha);
    servicos.mensagens.responde(Resposta::Ok, u"Confirma a exclusão."_s);
    tecla(Qt::Key_F4);
    // 2.244,00 − 1.234,56 = 1.009,44.
    EXPECT_EQ(totais(), u"3 adiantamentos, total 1.009,44"_s);

    // Down to one, then none.
    clicaLinha(0);
    // A Shift-click selects rows 0 through 1, so one F4 removes two advances.
    clicaLinha(1, Qt::ShiftModifier);
    servicos.mensagens.responde(Resposta::Ok, u"Confirma a exclusão."_s);
    tecla(Qt::Key_F4);
    ASSERT_EQ(janela->lista().linhas(), 1);
    // Which row survives depends on the sort order, so the expected total is read from that row's
    // shown value.
    EXPECT_EQ(totais(), u"1 adiantamento, total "_s + coluna(Coluna::Valor).first());
    clicaLinha(0);
    servicos.mensagens.responde(Resposta::Ok, u"Confirma a exclusão."_s);
    tecla(Qt::Key_F4);
    EXPECT_EQ(totais(), u"Nenhum adiantamento"_s);

    // A new exercise starts with none.
    abreTres();
    iniciaExercicio(u"2006"_s);
    EXPECT_EQ(totais(), u"Nenhum adiantamento"_s);
}

TEST_F(Totais, SeguemAImportacaoEARestauracao)
{
    abreTres();
    servicos.unidades = UnidadesRoteiro::Padrao(pasta.caminho());
    ASSERT_TRUE(QDir(pasta.caminho()).mkdir(u"outros"_s));
    pasta.escreve(u"outros/novo.txt"_s, Registro(2, "1500.25"));
    pasta.escreve(u"outros/PravexBkp2005.txt"_s, Registro(4, "0.10"));

    // The answer to the import question is set before F8 opens the dialog.
    servicos.mensagens.responde(Resposta::Sim,
                                u"Verificação concluida. Deseja Importar os dados agora ?"_s);
    // The action is queued to run once the dialog opens, since F8 opens it modally and `tecla`
    // returns only when it closes.
    QuandoAbrir<FrmImportacao>([](FrmImportacao& d) {
        abrePasta(d, u"outros"_s);
        clicaArquivo(d, u"novo.txt"_s);
        clica(d, "CmdImportar");
    });
    tecla(Qt::Key_F8);
    // Waits until every modal dialog has closed before reading the list.
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }));
    ASSERT_EQ(janela->lista().linhas(), 2);
    // The import replaces the three rows rather than adding to them: 2 × 1500.25 = 3.000,50.
    EXPECT_EQ(totais(), u"2 adiantamentos, total 3.000,50"_s);

    // Restoring opens a second, nested dialog to pick the backup file, so its action is queued
    // inside the first one's.
    QuandoAbrir<frmRestaurarCopiaSeguranca>([](frmRestaurarCopiaSeguranca& r) {
        QuandoAbrir<frmGrava>([](frmGrava& g) {
            abrePasta(g, u"outros"_s);
            clicaArquivo(g, u"PravexBkp2005.txt"_s);
            clica(g, "CmdImportar");
        });
        clica(r, "CmdRestaura");
    });
    // The main window must be active again so that F7 reaches it.
    janela->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    tecla(Qt::Key_F7);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }));
    ASSERT_EQ(janela->lista().linhas(), 4);
    // 4 × 0,10 = 0,40. The restore also replaces the list.
    EXPECT_EQ(totais(), u"4 adiantamentos, total 0,40"_s);
}

// Whole cents add up exactly where a sum in floating point drifts.
TEST_F(Totais, ExatosSobreCincoMilValoresGrandes)
{
    pasta.escreve(NomeArquivoExercicio(u"2005"_s), Registro(5000, "99999999.99"));
    iniciaExercicio(u"2005"_s);
    ASSERT_EQ(janela->lista().linhas(), 5000);
    EXPECT_EQ(totais(), u"5.000 adiantamentos, total 499.999.999.950,00"_s);
    clicaLinha(0);
    QTest::keyClick(lista(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(totais(), u"5.000 adiantamentos, total 499.999.999.950,00; 5.000 selecionados, "
                        u"total 499.999.999.950,00"_s);
}

/*
 * Exercises the commands of the advances window on an open 2005 year whose file holds three
 * advances: changing, deleting, sorting, list navigation, the CPF combo, a write on a full disk,
 * key filters, function keys and printing. JanelaComRegistro writes that file and opens the year
 * in SetUp, so each of its tests starts with three rows. Its helpers click a row or a column title
 * at its on-screen position and read the data file back for exact byte comparisons. The
 * JanelaCampos tests start from an empty year and type everything themselves.
 */
#include "DiscoPequeno.h"
#include "Ferramentas.h"
#include "JanelaTeste.h"

#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace
{

const QByteArray Cabecalho2005 =
    "PREFEITURA MUNICIPAL,2005,FULANO DE TAL,BELTRANO DA SILVA,,,,\r\n";
// Linha1 and Linha3 share a CPF and a creditor, while Linha2 has its own. Their values, 9.00,
// 10.00 and 1234.56, and their initial periods, 01/03, 01/02 and 05/01, give different orders
// depending on the column sorted.
const QByteArray Linha1 = "P1,10,339030,12345678909,CICRANO DA SILVA,9.00,01/03,31/03\r\n";
const QByteArray Linha2 = "P2,20,339039,52998224725,OUTRO CREDOR,10.00,01/02,28/02\r\n";
const QByteArray Linha3 = "P3,30,339030,12345678909,CICRANO DA SILVA,1234.56,05/01,06/01\r\n";

class JanelaComRegistro : public JanelaTeste
{
protected:
    // ASSERT stops the test at once if the year did not load all three rows.
    void SetUp() override
    {
        JanelaTeste::SetUp();
        pasta.escreve(NomeArquivoExercicio(u"2005"_s), Cabecalho2005 + Linha1 + Linha2 + Linha3);
        iniciaExercicio(u"2005"_s);
        ASSERT_EQ(janela->lista().linhas(), 3);
    }

    void clicaLinha(int linha, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        // The click lands at the centre of the row's first cell. A modifier such as Ctrl adds the
        // row to the selection instead of replacing it.
        const QRect r = lista()->visualRect(lista()->model()->index(linha, 0));
        QTest::mouseClick(lista()->viewport(), Qt::LeftButton, m, r.center());
    }
    void clicaTitulo(int coluna)
    {
        QHeaderView* h = lista()->header();
        // x is the middle of the section in header viewport coordinates, so the click hits that
        // column's title even after scrolling.
        const int x = h->sectionViewportPosition(coluna) + h->sectionSize(coluna) / 2;
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(x, h->height() / 2));
    }
    // The data file's current bytes, compared against exact lines including CRLF.
    QByteArray dados() const { return LeBytes(arquivo(u"2005"_s)); }
};

} // namespace

// Renaming the creditor of row 0 rewrites the name on every row with the same CPF, here P1 and P3,
// and leaves P2 untouched.
TEST_F(JanelaComRegistro, AlterarRenomeiaOCredorEmTodasAsLinhasDoCPF)
{
    clicaLinha(0);
    EXPECT_EQ(txt("TxtProcesso")->text(), u"P1"_s);
    tecla(Qt::Key_F3);
    EXPECT_EQ(Module1::Operacao, u"A"_s);
    EXPECT_EQ(nomeDoFoco(), u"TxtProcesso"_s);
    // The combo holds the two distinct CPFs, with the first one current because it is row 0's CPF.
    EXPECT_EQ(cbo("CboCPF")->count(), 2);
    EXPECT_EQ(cbo("CboCPF")->currentIndex(), 0);
    txt("TxtNomeResponsavel")->setText(u"CICRANO RENOMEADO"_s);
    tecla(Qt::Key_F2);
    // After the change is confirmed, the window leaves change mode, hides Confirm and returns the
    // keyboard to the list.
    EXPECT_EQ(dados(),
              Cabecalho2005 + "P1,10,339030,12345678909,CICRANO RENOMEADO,9.00,01/03,31/03\r\n" +
                  Linha2 + "P3,30,339030,12345678909,CICRANO RENOMEADO,1234.56,05/01,06/01\r\n");
    EXPECT_TRUE(Module1::Operacao.isEmpty());
    EXPECT_TRUE(cmd("CmdOK")->isHidden());
    EXPECT_FALSE(cmd("CmdIncluir")->isHidden());
    EXPECT_EQ(nomeDoFoco(), u"LvwAdiantamentos"_s);
}

// Row 1 has NE 20. "010" equals row 0's NE 10, so it is refused. Putting back the row's own 20 is
// accepted and the file keeps the same bytes.
TEST_F(JanelaComRegistro, AlterarPodeManterANeMasNaoTomarADeOutraLinha)
{
    clicaLinha(1);
    tecla(Qt::Key_F3);
    txt("TxtNumeroNotaEmpenho")->setText(u"010"_s);
    tecla(Qt::Key_F2);
    EXPECT_EQ(servicos.mensagens.caixas().last(),
              (CaixaMostrada{u"Número de NE já cadastrada."_s, Icone::Parada, Botoes::Ok,
                             u"Duplicidade"_s}));
    EXPECT_EQ(nomeDoFoco(), u"TxtNumeroNotaEmpenho"_s);
    txt("TxtNumeroNotaEmpenho")->setText(u"20"_s);
    tecla(Qt::Key_F2);
    EXPECT_EQ(dados(), Cabecalho2005 + Linha1 + Linha2 + Linha3);
    EXPECT_TRUE(Module1::Operacao.isEmpty());
}

TEST_F(JanelaComRegistro, ExcluirAsLinhasSelecionadas)
{
    clicaLinha(0);
    // Ctrl-click adds P3 to P1, so two rows are deleted together.
    clicaLinha(2, Qt::ControlModifier);
    // Arranges the answer OK to the confirmation box that F4 will show.
    servicos.mensagens.responde(Resposta::Ok, u"Confirma a exclusão."_s);
    tecla(Qt::Key_F4);
    EXPECT_EQ(servicos.mensagens.caixas().last(),
              (CaixaMostrada{u"Confirma a exclusão."_s, Icone::Pergunta, Botoes::OkCancelar,
                             u"Exclusão de Adiantamento"_s}));
    // Only P2 remains, and it becomes the selected row that fills the fields.
    EXPECT_EQ(dados(), Cabecalho2005 + Linha2);
    EXPECT_EQ(lista()->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(txt("TxtProcesso")->text(), u"P2"_s);
}

TEST_F(JanelaComRegistro, CancelarAExclusaoAindaRegravaESelecionaAPrimeira)
{
    clicaLinha(2);
    // The file is removed first, so the bytes checked below show the list being written back even
    // though the deletion was cancelled.
    QFile::remove(arquivo(u"2005"_s));
    servicos.mensagens.responde(Resposta::Cancelar);
    tecla(Qt::Key_F4);
    EXPECT_EQ(dados(), Cabecalho2005 + Linha1 + Linha2 + Linha3);
    // After the cancel, two rows are selected and the fields show P1.
    EXPECT_EQ(lista()->selectionModel()->selectedRows().size(), 2);
    EXPECT_EQ(txt("TxtProcesso")->text(), u"P1"_s);
}

// Deleting every row removes the file rather than leaving a header alone, disables the list
// commands and resets the entry fields.
TEST_F(JanelaComRegistro, ExcluirTudoApagaOArquivo)
{
    lista()->setFocus();
    lista()->selectAll();
    servicos.mensagens.responde(Resposta::Ok);
    tecla(Qt::Key_F4);
    EXPECT_FALSE(QFile::exists(arquivo(u"2005"_s)));
    EXPECT_EQ(janela->lista().linhas(), 0);
    for (const char* nome : {"CmdAlterar", "CmdExcluir", "CmdImprimir", "CmdGravarArquivo",
                             "CmdRestaurar", "CmdImportar"})
        EXPECT_FALSE(w(nome)->isEnabled()) << nome;
    EXPECT_EQ(txt("TxtValor")->text(), u"0,00"_s);
    EXPECT_EQ(cbo("CboElemEcon")->currentIndex(), 0);
}

TEST_F(JanelaComRegistro, TitulosOrdenamPelasChavesOcultas)
{
    // Column 5 sorts by numeric value, not by the shown text: 9, 10 and 1234,56 give P1, P2, P3,
    // and a second click reverses the order.
    clicaTitulo(5); // Valor
    EXPECT_EQ(coluna(Coluna::Processo), (QStringList{u"P1"_s, u"P2"_s, u"P3"_s}));
    clicaTitulo(5);
    EXPECT_EQ(coluna(Coluna::Processo), (QStringList{u"P3"_s, u"P2"_s, u"P1"_s}));
    // By month and then day, 05/01 comes before 01/02 and 01/03, so the order is P3, P2, P1.
    clicaTitulo(6); // Período Inicial: month then day
    EXPECT_EQ(coluna(Coluna::Processo), (QStringList{u"P3"_s, u"P2"_s, u"P1"_s}));
    // The first click on a new column sorts ascending even though the previous column was
    // descending.
    clicaTitulo(1); // NE, ascending whatever the previous order
    EXPECT_EQ(coluna(Coluna::Processo), (QStringList{u"P1"_s, u"P2"_s, u"P3"_s}));
    clicaTitulo(1);
    EXPECT_EQ(coluna(Coluna::Processo), (QStringList{u"P3"_s, u"P2"_s, u"P1"_s}));
}

// The keyboard's way to sort: the list's menu (the menu key, or Shift+F10) sorts by the column
// picked as a click on its title does, and marks the column the list is sorted by.
TEST_F(JanelaComRegistro, MenuDaListaOrdenaPeloTecladoComoOTitulo)
{
    // Opens the list's menu with the given key and modifier, reads its entries and the checked
    // one, moves down descidas times, and picks with Return. It returns the entry that was checked
    // when the menu opened.
    const auto peloMenu = [this](int tecla_, Qt::KeyboardModifiers modificador, int descidas) {
        QStringList entradas;
        QString marcada;
        // The zero-delay timer is queued before the key, so it runs inside the menu's own event
        // loop once the popup is open.
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            for (const QAction* a : menu->actions()) {
                entradas << a->text();
                if (a->isChecked())
                    marcada = a->text();
            }
            for (int i = 0; i < descidas; ++i)
                QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        QTest::keyClick(lista(), static_cast<Qt::Key>(tecla_), modificador);
        EXPECT_EQ(entradas,
                  (QStringList{u"Ordenar por Processo"_s, u"Ordenar por Nota de Empenho"_s,
                               u"Ordenar por Elemento Econômico"_s, u"Ordenar por CPF Credor"_s,
                               u"Ordenar por Nome Credor"_s, u"Ordenar por Valor"_s,
                               u"Ordenar por Período Inicial"_s, u"Ordenar por Período Final"_s}));
        return marcada;
    };
    lista()->setFocus();
    ASSERT_EQ(nomeDoFoco(), u"LvwAdiantamentos"_s);
    // No entry is highlighted as the menu opens: Down six times reaches Valor.
    EXPECT_EQ(peloMenu(Qt::Key_Menu, Qt::NoModifier, 6), QString());
    EXPECT_EQ(coluna(Coluna::Processo), (QStringList{u"P1"_s, u"P2"_s, u"P3"_s}));
    // Valor is now checked, and picking it again reverses the order to descending, as a second
    // title click does.
    EXPECT_EQ(peloMenu(Qt::Key_F10, Qt::ShiftModifier, 6), u"Ordenar por Valor"_s);
    EXPECT_EQ(coluna(Coluna::Processo), (QStringList{u"P3"_s, u"P2"_s, u"P1"_s}));
    EXPECT_EQ(lista()->header()->sortIndicatorSection(), Coluna::Valor);
    EXPECT_EQ(lista()->header()->sortIndicatorOrder(), Qt::DescendingOrder);
    // The focus returns to the list only after the menu closes, so the test waits for it.
    EXPECT_TRUE(QTest::qWaitFor([this] { return nomeDoFoco() == u"LvwAdiantamentos"_s; }))
        << nomeDoFoco().toStdString();
}

TEST_F(JanelaComRegistro, TeclasDaListaTrazemALinhaParaOsCampos)
{
    clicaLinha(0);
    lista()->setFocus();
    // Moving the current row with the keys refills the entry fields with that row.
    QTest::keyClick(lista(), Qt::Key_Down);
    EXPECT_EQ(txt("TxtProcesso")->text(), u"P2"_s);
    QTest::keyClick(lista(), Qt::Key_End);
    EXPECT_EQ(txt("TxtProcesso")->text(), u"P3"_s);
    // Up is pressed but never released, so the current row changes without a refill. Right's
    // release is ignored, and the fields still show P3.
    QTest::keyPress(lista(), Qt::Key_Up);
    QTest::keyRelease(lista(), Qt::Key_Right); // only the release refills, and Right does not
    EXPECT_EQ(txt("TxtProcesso")->text(), u"P3"_s);
}

TEST_F(JanelaComRegistro, IncluirAposOrdenarComecaPelosCamposVaziosEGuardaOCpf)
{
    // F2 on a selected row starts an inclusion with empty fields, but keeps the row's CPF for the
    // new advance.
    clicaLinha(1);
    tecla(Qt::Key_F2);
    EXPECT_TRUE(txt("TxtProcesso")->text().isEmpty());
    EXPECT_EQ(txt("TxtValor")->text(), u"0,00"_s);
    EXPECT_EQ(cbo("CboCPF")->currentText(), u"52998224725"_s);
    // The list's frame is disabled while an advance is being typed.
    EXPECT_FALSE(w("Frame2")->isEnabled());
    // Enter in the responsible's field starts the inclusion again, emptying the entry.
    txt("TxtProcesso")->setText(u"RASCUNHO"_s);
    txt("TxtResponsavel")->setFocus();
    enter();
    EXPECT_TRUE(txt("TxtProcesso")->text().isEmpty());
    EXPECT_EQ(nomeDoFoco(), u"TxtProcesso"_s);
    // Escape cancels the inclusion, enables the list again and returns the fields to the selected
    // row, P2.
    tecla(Qt::Key_Escape);
    EXPECT_TRUE(cmd("CmdOK")->isHidden());
    EXPECT_TRUE(w("Frame2")->isEnabled());
    EXPECT_EQ(txt("TxtProcesso")->text(), u"P2"_s);
}

// The CPF list holds the list's CPFs once each, in the order they first appear as the list is
// shown, after every sort and inclusion.
TEST_F(JanelaComRegistro, ListaDeCpfsNaOrdemEmQueAparecem)
{
    // The combo's items in order, read one by one.
    const auto itens = [this] {
        QStringList r;
        for (int i = 0; i < cbo("CboCPF")->count(); ++i)
            r << cbo("CboCPF")->itemText(i);
        return r;
    };
    // Fills a complete valid advance with the given NE and CPF and confirms it with F2, while an
    // inclusion is open.
    const auto inclui = [this](const QString& ne, const QString& cpf) {
        txt("TxtProcesso")->setText(u"P"_s + ne);
        txt("TxtNumeroNotaEmpenho")->setText(ne);
        cbo("CboElemEcon")->setCurrentIndex(39);
        cbo("CboCPF")->setEditText(cpf);
        txt("TxtNomeResponsavel")->setText(u"CREDOR "_s + ne + u" DA SILVA"_s);
        txt("TxtValor")->setText(u"1,00"_s);
        txt("TxtDataInicial")->setText(u"01/03"_s);
        txt("TxtDataFinal")->setText(u"31/03"_s);
        txt("TxtProcesso")->setFocus();
        tecla(Qt::Key_F2);
    };
    tecla(Qt::Key_F2);
    EXPECT_EQ(itens(), (QStringList{u"12345678909"_s, u"52998224725"_s}));
    tecla(Qt::Key_Escape);
    // Two clicks on the CPF title sort it descending. The next F2 rebuilds the combo, so the other
    // CPF now comes first.
    clicaTitulo(Coluna::CpfCredor);
    clicaTitulo(Coluna::CpfCredor);
    tecla(Qt::Key_F2);
    EXPECT_EQ(itens(), (QStringList{u"52998224725"_s, u"12345678909"_s}));
    // A new CPF goes to the end of the combo and becomes current.
    inclui(u"40"_s, u"11144477735"_s);
    EXPECT_EQ(itens(), (QStringList{u"52998224725"_s, u"12345678909"_s, u"11144477735"_s}));
    EXPECT_EQ(cbo("CboCPF")->currentText(), u"11144477735"_s);
    // A CPF already listed is not added twice but becomes current. The rows grow from 3 to 5.
    inclui(u"41"_s, u"52998224725"_s);
    EXPECT_EQ(itens(), (QStringList{u"52998224725"_s, u"12345678909"_s, u"11144477735"_s}));
    EXPECT_EQ(cbo("CboCPF")->currentText(), u"52998224725"_s);
    EXPECT_EQ(janela->lista().linhas(), 5);
}

TEST_F(JanelaComRegistro, CompletaOCpfPeloPrefixo)
{
    tecla(Qt::Key_F2);
    QComboBox* cpf = cbo("CboCPF");
    cpf->setFocus();
    cpf->setEditText(QString());
    // Only one listed CPF starts with 5, so typing 5 completes to it and leaves the completed 10
    // digits selected.
    digita(u"5"_s);
    EXPECT_EQ(cpf->currentText(), u"52998224725"_s);
    EXPECT_EQ(cpf->lineEdit()->selectedText(), u"2998224725"_s);
    cpf->setEditText(QString());
    // No listed CPF starts with 7, so the text stays as typed with nothing selected.
    digita(u"7"_s);
    EXPECT_EQ(cpf->currentText(), u"7"_s);
    EXPECT_FALSE(cpf->lineEdit()->hasSelectedText());
    // Leaving it with a CPF of the list fills the creditor's name and skips to the value.
    cpf->setEditText(u"123456789-09"_s);
    tecla(Qt::Key_Tab);
    EXPECT_EQ(txt("TxtNomeResponsavel")->text(), u"CICRANO DA SILVA"_s);
    EXPECT_EQ(nomeDoFoco(), u"TxtValor"_s);
}

// The window taken down while the CPF has the keyboard: the CPF reports no leaving to an entry
// area and a list already gone (the sanitizer build sees a read of them).
TEST_F(JanelaComRegistro, FechaComOTecladoNoCpf)
{
    tecla(Qt::Key_F2);
    QComboBox* cpf = cbo("CboCPF");
    cpf->setFocus();
    digita(u"5"_s);
    ASSERT_TRUE(cpf->hasFocus());
    // The count taken before the window is destroyed must not grow during its teardown.
    const qsizetype caixas = servicos.mensagens.caixas().size();
    janela.reset();
    EXPECT_EQ(servicos.mensagens.caixas().size(), caixas);
}

TEST_F(JanelaComRegistro, GravacaoQueFalhaGuardaALinhaEOArquivoAnterior)
{
    // When the small disk cannot be made, motivo gives the reason and the test is skipped.
    DiscoPequeno disco(64);
    if (!disco.motivo().isEmpty())
        GTEST_SKIP() << disco.motivo().toStdString();
    // The year's file is copied onto the small disk and the year is reopened from there.
    QFile::copy(arquivo(u"2005"_s), disco.arquivo(u"Pravex2005.txt"_s));
    // The program's folder, and the open exercise's data file with it, on the small disk.
    DefinePastaPrograma(disco.caminho());
    AbreExercicio(u"2005"_s);
    // The disk is filled before the inclusion, so writing the larger file must fail.
    disco.enche();
    tecla(Qt::Key_F2);
    // Enough advances that the new file cannot fit the full disk.
    txt("TxtProcesso")->setText(QString(30, u'X'));
    txt("TxtNumeroNotaEmpenho")->setText(u"40"_s);
    cbo("CboElemEcon")->setCurrentIndex(39);
    cbo("CboCPF")->setEditText(u"12345678909"_s);
    txt("TxtNomeResponsavel")->setText(u"CICRANO DA SILVA"_s);
    txt("TxtValor")->setText(u"1,00"_s);
    txt("TxtDataInicial")->setText(u"01/03"_s);
    txt("TxtDataFinal")->setText(u"31/03"_s);
    txt("TxtProcesso")->setFocus();
    tecla(Qt::Key_F2);
    // The failure is reported as this message. The old file keeps its bytes, the new row stays in
    // the list, and the window stays in inclusion mode.
    EXPECT_EQ(servicos.mensagens.textos().last(), u"61 - Disco cheio"_s);
    EXPECT_EQ(LeBytes(disco.arquivo(u"Pravex2005.txt"_s)),
              Cabecalho2005 + Linha1 + Linha2 + Linha3);
    EXPECT_EQ(janela->lista().linhas(), 4);
    EXPECT_EQ(Module1::Operacao, u"I"_s);

    // Room again, the clerk leaves: the advance the file lacks is written on the way out.
    QFile::remove(disco.arquivo(u".enchimento"_s));
    // The first Escape cancels the inclusion and the second leaves. The pending advance is written
    // on the way out: 5 CRLFs are the header plus four advances, and PendenteGravar is empty
    // afterwards.
    tecla(Qt::Key_Escape);
    tecla(Qt::Key_Escape);
    const QByteArray gravado = LeBytes(disco.arquivo(u"Pravex2005.txt"_s));
    EXPECT_TRUE(gravado.startsWith(Cabecalho2005 + Linha1 + Linha2 + Linha3));
    EXPECT_EQ(gravado.count("\r\n"), 5);
    EXPECT_TRUE(Module1::PendenteGravar.isEmpty());
}

using JanelaCampos = JanelaTeste;

TEST_F(JanelaCampos, FiltrosDasTeclasECores)
{
    iniciaExercicio(u"2005"_s);
    digitaCabecalho(u"PREFEITURA MUNICIPAL"_s, u"FULANO DE TAL"_s, u"BELTRANO DA SILVA"_s);
    QLineEdit* processo = txt("TxtProcesso");
    EXPECT_EQ(processo->palette().color(QPalette::Base), QColor(0, 255, 255));
    // The process field drops the percent sign, the comma and the double quote, and keeps é,
    // giving "xyé".
    digita(u"x%y,\"é"_s);
    EXPECT_EQ(processo->text(), u"xyé"_s);
    enter();
    // Leaving with Enter switches the field to the colour of a field without the keyboard.
    EXPECT_EQ(processo->palette().color(QPalette::Base), QColor(166, 202, 240));
    // NE takes only digits, at most nine: from "12a34567890" the letter is dropped and the tenth
    // digit 0 is refused, leaving 123456789.
    digita(u"12a34567890"_s);
    EXPECT_EQ(txt("TxtNumeroNotaEmpenho")->text(), u"123456789"_s);
    tecla(Qt::Key_Up);
    EXPECT_EQ(nomeDoFoco(), u"TxtProcesso"_s);
    // Left with the caret at 1 only moves the caret. The second Left, from position 0, goes back
    // to the previous field.
    processo->setCursorPosition(1);
    tecla(Qt::Key_Left);
    EXPECT_EQ(nomeDoFoco(), u"TxtProcesso"_s);
    tecla(Qt::Key_Left);
    EXPECT_EQ(nomeDoFoco(), u"TxtResponsavel"_s);
}

TEST_F(JanelaCampos, ValorUmaVirgulaPorVisitaEFormatoAoSair)
{
    iniciaExercicio(u"2005"_s);
    digitaCabecalho(u"PREFEITURA MUNICIPAL"_s, u"FULANO DE TAL"_s, u"BELTRANO DA SILVA"_s);
    QLineEdit* valor = txt("TxtValor");
    valor->setFocus();
    // Entering the value field selects its 0,00, so typing replaces it.
    EXPECT_EQ(valor->selectedText(), u"0,00"_s);
    digita(u"12,3"_s);
    tecla(Qt::Key_Backspace);
    tecla(Qt::Key_Backspace);
    // A comma was already typed during this visit, so the second comma is dropped, as is the
    // letter. From "12" after the backspaces this gives "125".
    digita(u",5a"_s);
    EXPECT_EQ(valor->text(), u"125"_s);
    enter();
    // Leaving formats the value with two decimals, and later with a thousands dot: 1234,5 becomes
    // 1.234,50.
    EXPECT_EQ(valor->text(), u"125,00"_s);
    valor->setFocus();
    digita(u"1234,5"_s);
    tecla(Qt::Key_Tab);
    EXPECT_EQ(valor->text(), u"1.234,50"_s);
}

TEST_F(JanelaCampos, BarraDosPeriodos)
{
    iniciaExercicio(u"2005"_s);
    digitaCabecalho(u"PREFEITURA MUNICIPAL"_s, u"FULANO DE TAL"_s, u"BELTRANO DA SILVA"_s);
    QLineEdit* inicial = txt("TxtDataInicial");
    inicial->setFocus();
    // After two digits the slash is inserted, so 2802 shows as 28/02.
    digita(u"2802"_s);
    EXPECT_EQ(inicial->text(), u"28/02"_s);
    tecla(Qt::Key_Backspace);
    // Three backspaces remove 2, 0 and the slash, leaving "28".
    tecla(Qt::Key_Backspace);
    tecla(Qt::Key_Backspace);
    EXPECT_EQ(inicial->text(), u"28"_s);
    digita(u"/03"_s); // the slash cannot be typed; the next key writes it
    EXPECT_EQ(inicial->text(), u"28/03"_s);
}

TEST_F(JanelaCampos, ColarPassaPelosMesmosFiltros)
{
    iniciaExercicio(u"2005"_s);
    digitaCabecalho(u"PREFEITURA MUNICIPAL"_s, u"FULANO DE TAL"_s, u"BELTRANO DA SILVA"_s);
    // Pasted text goes through the typing filter: the comma, the quote, the percent sign and
    // U+0100 are dropped, unlike é, which was kept when typed.
    QApplication::clipboard()->setText(u"A,B\"C%D\u0100E"_s);
    tecla(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(txt("TxtProcesso")->text(), u"ABCDE"_s);
    txt("TxtNumeroNotaEmpenho")->setFocus();
    // In the NE field only the digits of the pasted text remain.
    QApplication::clipboard()->setText(u"12-34"_s);
    tecla(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(txt("TxtNumeroNotaEmpenho")->text(), u"1234"_s);
    cbo("CboCPF")->setFocus();
    // In the CPF combo the comma is dropped as well.
    QApplication::clipboard()->setText(u"123,456"_s);
    tecla(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(cbo("CboCPF")->currentText(), u"123456"_s);
}

TEST_F(JanelaCampos, TeclasDeFuncaoSoComOBotaoDisponivel)
{
    // With no year open, CmdAlterar is disabled and F3 starts no change.
    tecla(Qt::Key_F3);
    EXPECT_TRUE(Module1::Operacao.isEmpty());
    // F1 opens the help file found in the program's folder.
    tecla(Qt::Key_F1);
    EXPECT_EQ(servicos.ajuda.abertos(), QStringList{pasta.arquivo(u"Pravex.chm"_s)});
    // F2 looks only at which button of its pair is shown.
    tecla(Qt::Key_F2);
    EXPECT_EQ(Module1::Operacao, u"I"_s);
    EXPECT_FALSE(cmd("CmdOK")->isHidden());
}

TEST_F(JanelaCampos, UmDiaDeTrabalhoPeloTeclado)
{
    iniciaExercicio(u"2005"_s);
    digitaCabecalho(u"PREFEITURA MUNICIPAL"_s, u"FULANO DE TAL"_s, u"BELTRANO DA SILVA"_s);
    // After NE 41, the field is prepared with 42. It is cleared before each next advance so the
    // typed NE is used.
    incluiPorTeclado({u"A-1"_s, u"41"_s, u"339030"_s, u"12345678909"_s, u"CICRANO DA SILVA"_s,
                      u"300"_s, u"0103"_s, u"3103"_s});
    EXPECT_EQ(txt("TxtNumeroNotaEmpenho")->text(), u"42"_s);
    txt("TxtNumeroNotaEmpenho")->clear();
    incluiPorTeclado({u"A-2"_s, u"42"_s, u"339039"_s, u"52998224725"_s, u"OUTRO CREDOR"_s,
                      u"20,5"_s, u"0102"_s, u"2802"_s});
    txt("TxtNumeroNotaEmpenho")->clear();
    // The name is left empty because the known CPF fills it when the CPF is left.
    incluiPorTeclado({u"A-3"_s, u"43"_s, u"339030"_s, u"12345678909"_s, QString(), u"1000"_s,
                      u"1504"_s, u"3004"_s});
    tecla(Qt::Key_Escape);
    ASSERT_EQ(janela->lista().linhas(), 3);

    // Change the second, delete the first, sort by value.
    lista()->setFocus();
    // Home then Down selects the second row for the change. The value field is then entered with
    // its text selected, so typing 25 replaces 20,50 with 25,00.
    QTest::keyClick(lista(), Qt::Key_Home);
    QTest::keyClick(lista(), Qt::Key_Down);
    tecla(Qt::Key_F3);
    txt("TxtValor")->setFocus();
    digita(u"25"_s);
    tecla(Qt::Key_F2);
    lista()->setFocus();
    // Home selects the first row, A-1, for deletion, which is confirmed with OK.
    QTest::keyClick(lista(), Qt::Key_Home);
    servicos.mensagens.responde(Resposta::Ok);
    tecla(Qt::Key_F4);
    // LvwAdiantamentos_ColumnClick numbers columns from 1, so 6 is the value column that
    // clicaTitulo calls 5.
    janela->LvwAdiantamentos_ColumnClick(6);

    // Opening another year and then returning reloads 2005 from its file. The empty 2006 was never
    // written.
    iniciaExercicio(u"2006"_s);
    EXPECT_EQ(janela->lista().linhas(), 0);
    iniciaExercicio(u"2005"_s);
    EXPECT_EQ(coluna(Coluna::Processo), (QStringList{u"A-2"_s, u"A-3"_s}));
    EXPECT_EQ(LeBytes(arquivo(u"2005"_s)),
              QByteArray("PREFEITURA MUNICIPAL,2005,FULANO DE TAL,BELTRANO DA SILVA,,,,\r\n"
                         "A-2,42,339039,52998224725,OUTRO CREDOR,25.00,01/02,28/02\r\n"
                         "A-3,43,339030,12345678909,CICRANO DA SILVA,1000.00,15/04,30/04\r\n"));
    EXPECT_FALSE(QFile::exists(arquivo(u"2006"_s)));
}

TEST_F(JanelaComRegistro, F5ImprimeAListaNaOrdemMostradaEShiftF5AVisualiza)
{
    // By value, from the largest: the list's order, not the data file's.
    janela->LvwAdiantamentos_ColumnClick(6);
    janela->LvwAdiantamentos_ColumnClick(6);
    ASSERT_EQ(coluna(Coluna::Processo), (QStringList{u"P3"_s, u"P2"_s, u"P1"_s}));
    // Hundreds of pages take a while to lay out and draw: the hourglass shows meanwhile; the
    // preview is used with the arrow.
    QList<bool> ocupado;
    // Records whether the hourglass is on as each document is produced, first for the print and
    // then for the preview.
    servicos.impressao.aCadaDocumento = [&] { ocupado << servicos.atividade.ligado(); };
    servicos.visualizacao.aCadaDocumento = servicos.impressao.aCadaDocumento;
    lista()->setFocus();
    tecla(Qt::Key_F5);
    ASSERT_EQ(servicos.impressao.impressos().size(), 1);
    const QList<LinhaImpressa>& l = servicos.impressao.impressos()[0].value(0).linhas;
    // The page has 7 heading lines, one line per row, and 2 closing lines.
    ASSERT_EQ(l.size(), 7 + 3 + 2);
    EXPECT_EQ(l[2].itens.value(0).texto, u"ÓRGÃO/ENTIDADE: PREFEITURA MUNICIPAL"_s);
    QStringList detalhes;
    // Detail lines start at index 7 and are compared trimmed, so only their inner spacing matters.
    for (int i = 7; i < 10; ++i)
        detalhes.append(l[i].itens.value(0).texto.trimmed());
    EXPECT_EQ(detalhes,
              (QStringList{u"P3                          30 339030   12345678909  CICRANO DA SILVA"
                           u"                             1.234,56 05/01 a 06/01"_s,
                           u"P2                          20 339039   52998224725  OUTRO CREDOR"
                           u"                                    10,00 01/02 a 28/02"_s,
                           u"P1                          10 339030   12345678909  CICRANO DA SILVA"
                           u"                                 9,00 01/03 a 31/03"_s}));
    // The responsible's text starts at column 67, to the right of the elaborator's text.
    EXPECT_EQ(l.last().itens.value(1), (ItemImpresso{67, u"Responsável: BELTRANO DA SILVA"_s}));
    EXPECT_EQ(servicos.mensagens.textos().last(), u"Aguarde o final da impressão..."_s);
    EXPECT_TRUE(servicos.visualizacao.visualizados().isEmpty());

    const qsizetype caixas = servicos.mensagens.caixas().size();
    // Shift+F5 makes the same document and previews it, without a waiting box.
    tecla(Qt::Key_F5, Qt::ShiftModifier);
    ASSERT_EQ(servicos.visualizacao.visualizados().size(), 1);
    EXPECT_EQ(servicos.visualizacao.visualizados()[0], servicos.impressao.impressos()[0]);
    EXPECT_EQ(servicos.mensagens.caixas().size(), caixas);
    EXPECT_EQ(ocupado, (QList<bool>{true, false}));
    EXPECT_FALSE(servicos.atividade.ligado());

    // While an advance is typed neither key prints.
    tecla(Qt::Key_F2);
    ASSERT_EQ(Module1::Operacao, u"I"_s);
    tecla(Qt::Key_F5);
    tecla(Qt::Key_F5, Qt::ShiftModifier);
    EXPECT_EQ(servicos.impressao.impressos().size(), 1);
    EXPECT_EQ(servicos.visualizacao.visualizados().size(), 1);
}

TEST_F(JanelaComRegistro, F5DesenhaOsRegistrosNumPdfLegivel)
{
    // A PDF file is set here, so the printout's text can be read back from the drawn file.
    servicos.impressao.arquivoPdf = pasta.arquivo(u"relatorio.pdf"_s);
    lista()->setFocus();
    tecla(Qt::Key_F5);
    // The PDF is converted to text with a fixed layout and page size, so each printed line becomes
    // one text line with its spacing kept.
    const QStringList linhas =
        QString::fromUtf8(SaidaDaFerramenta(u"pdftotext"_s,
                                            {u"-layout"_s, u"-fixed"_s, u"4.5"_s, u"-x"_s, u"10"_s,
                                             u"-y"_s, u"0"_s, u"-W"_s, u"585"_s, u"-H"_s, u"842"_s,
                                             Arquivo(servicos.impressao.arquivoPdf), u"-"_s}))
            .split(u'\n');
    ASSERT_GE(linhas.size(), 12);
    // The fixture's rows are unsorted, so the details come out in file order: P1, P2, P3.
    EXPECT_EQ(linhas.mid(7, 3),
              (QStringList{u"P1                          10 339030   12345678909  CICRANO DA SILVA"
                           u"                                 9,00 01/03 a 31/03"_s,
                           u"P2                          20 339039   52998224725  OUTRO CREDOR"
                           u"                                    10,00 01/02 a 28/02"_s,
                           u"P3                          30 339030   12345678909  CICRANO DA SILVA"
                           u"                             1.234,56 05/01 a 06/01"_s}));
    // The elaborator is padded to 66 characters, so the responsible starts at character 67,
    // matching the column checked in the printing test.
    EXPECT_EQ(linhas[11], u"Elaborador: FULANO DE TAL"_s.leftJustified(66) +
                              u"Responsável: BELTRANO DA SILVA"_s);
    EXPECT_EQ(servicos.mensagens.textos().last(), u"Aguarde o final da impressão..."_s);
}

/*
 * Drives the program's advances window through the JanelaTeste fixture and checks what a clerk
 * would see. The tests cover the start state and hint boxes, opening an exercise year from its
 * data file, keyboard entry of an advance, and each rejection the confirmation can give. Every
 * TEST_F shares the fixture's temporary folder, its recorded message and activity services, and a
 * fresh window. Entry controls stay disabled until iniciaExercicio has opened a year, so every
 * typing test calls it first. The last test builds its own services with real message boxes, to
 * show that closing the hint box itself does not bring the hint back.
 */
#include "Dialogos.h"
#include "Fifo.h"
#include "FrmImportacao.h"
#include "JanelaTeste.h"
#include "frmRestaurarCopiaSeguranca.h"

#include "CaixaAberta.h"
#include "MensagensQt.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QMessageBox>
#include <QProgressBar>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Tests count how many times this exact text was recorded to learn how often the hint box was
// shown.
const QString Dica =
    u"Para lançamento de um novo Exercício ou dar continuidade em algum, informe o Exercício no "
    u"campo correspondente, em seguida clique o botão Iniciar ou simplesmente tecle ENTER."_s;

// First line of a data file: the organ, the year, the elaborator and the responsible, then four
// empty fields, ending in CRLF. The advance lines follow it.
const QByteArray Cabecalho2005 =
    "PREFEITURA MUNICIPAL,2005,FULANO DE TAL,BELTRANO DA SILVA,,,,\r\n";

// One advance as the clerk types it: the value uses a decimal comma and the periods are four
// digits with no slash. The file stores the same advance as 1234.56 and 01/03, 31/03, as the later
// byte comparisons show.
const JanelaTeste::Digitado Primeiro{
    u"0012/2005"_s,        u"345"_s,     u"339030"_s, u"12345678909"_s,
    u"CICRANO DA SILVA"_s, u"1234,56"_s, u"0103"_s,   u"3103"_s};

} // namespace

using JanelaAbertura = JanelaTeste;

// Before any year is opened, only the year field, the start commands and help are usable. The
// start hint is the only box shown.
TEST_F(JanelaAbertura, EstadoInicialTituloEDica)
{
    EXPECT_EQ(janela->windowTitle(), u"ORVAL  -  Quelmar-Pravex   (v 1.3.3)"_s);
    EXPECT_EQ(servicos.mensagens.caixas(),
              (QList<CaixaMostrada>{{Dica, Icone::Informacao, Botoes::Ok, u"Pravex"_s}}));
    EXPECT_EQ(nomeDoFoco(), u"TxtExercicio"_s);
    // The header fields and the list commands stay disabled until a year is started.
    for (const char* nome :
         {"TxtOrgao", "TxtElaborador", "TxtResponsavel", "CmdIncluir", "CmdAlterar", "CmdExcluir",
          "CmdImprimir", "CmdGravarArquivo", "Frame3"})
        EXPECT_FALSE(w(nome)->isEnabled()) << nome;
    for (const char* nome : {"CmdCarrega", "CmdRestaurar", "CmdImportar", "CmdSair", "cmdAjuda"})
        EXPECT_TRUE(w(nome)->isEnabled()) << nome;
    EXPECT_TRUE(cmd("CmdOK")->isHidden());
    EXPECT_TRUE(cmd("CmdVoltar")->isHidden());
    EXPECT_TRUE(w("Pnlaguarde")->isHidden());
    // legendas and nomes are parallel arrays: entry i of one is the caption of the button named by
    // entry i of the other. The loop below runs over legendas.size(), so both must keep the same
    // twelve entries.
    const QStringList legendas = {
        u"I&niciar"_s,        u"F2 - &Incluir"_s,
        u"F3 - &Alterar"_s,   u"F4 - E&xcluir"_s,
        u"F5 - &Imprimir"_s,  u"F6 - Gravar arquivo para entrega ao ORVAL"_s,
        u"F7 - &Restaurar"_s, u"F8 - Importar arquivo"_s,
        u"Esc - &Sair"_s,     u"F2 - &Confirmar"_s,
        u"Esc - &Voltar"_s,   u"F1 - &Ajuda"_s};
    const char* nomes[] = {"CmdCarrega",   "CmdIncluir",  "CmdAlterar",
                           "CmdExcluir",   "CmdImprimir", "CmdGravarArquivo",
                           "CmdRestaurar", "CmdImportar", "CmdSair",
                           "CmdOK",        "CmdVoltar",   "cmdAjuda"};
    // Each caption keeps the & that marks its mnemonic letter.
    for (int i = 0; i < legendas.size(); ++i)
        EXPECT_EQ(cmd(nomes[i])->text(), legendas[i]);
    EXPECT_EQ(cbo("CboElemEcon")->count(), 85);
    // The field holding the keyboard gets this base colour. The next line's colour is for a field
    // without it, as FiltrosDasTeclasECores shows when Enter leaves a field.
    EXPECT_EQ(txt("TxtExercicio")->palette().color(QPalette::Base), QColor(0, 255, 255));
    EXPECT_EQ(txt("TxtOrgao")->palette().color(QPalette::Base), QColor(166, 202, 240));
}

// While no exercise is open, the hint comes with every activation of the window: when a dialog
// of the program closes over it, and when it gets the keyboard back from another window.
TEST_F(JanelaAbertura, DicaVoltaACadaAtivacaoSemExercicio)
{
    // Only hint texts are counted, so other boxes do not change the tally.
    const auto dicas = [this] { return servicos.mensagens.textos().count(Dica); };
    ASSERT_EQ(dicas(), 1);
    // The handler is armed before F8 so that the modal import dialog is cancelled as soon as it
    // opens. Without it, the key press would not return.
    QuandoAbrir<FrmImportacao>([](FrmImportacao& d) { clica(d, "CmdCancelar"); });
    tecla(Qt::Key_F8);
    // The hint comes only after the dialog closes and the window is active again, so the test
    // waits for it instead of reading at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return dicas() == 2; }));
    QuandoAbrir<frmRestaurarCopiaSeguranca>(
        [](frmRestaurarCopiaSeguranca& r) { clica(r, "CmdCancelar"); });
    tecla(Qt::Key_F7);
    EXPECT_TRUE(QTest::qWaitFor([&] { return dicas() == 3; }));
    // A second top-level window takes the activation away. Giving it back to the main window
    // counts as a new activation, which brings the fourth hint.
    QWidget outra;
    outra.show();
    ASSERT_TRUE(Ativa(outra));
    ASSERT_TRUE(Ativa(*janela));
    EXPECT_TRUE(QTest::qWaitFor([&] { return dicas() == 4; }));
    // Besides the count, nothing other than the hint was shown during these four activations.
    EXPECT_EQ(servicos.mensagens.textos(), QStringList(4, Dica));

    // An exercise started: no more hints.
    iniciaExercicio(u"2005"_s);
    // The same dialog round trip is made with a year open, to show that the hint is tied to having
    // no open exercise.
    QuandoAbrir<FrmImportacao>([](FrmImportacao& d) { clica(d, "CmdCancelar"); });
    tecla(Qt::Key_F8);
    // The test waits for the window to be active again and then drains pending events. A late hint
    // would be recorded before the count is checked.
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == janela.get(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(dicas(), 4);
}

TEST_F(JanelaAbertura, ExercicioAntesDe2003)
{
    // Both a year before 2003 and an empty field are refused with the same stop box. Each refusal
    // also beeps once, giving the 2 checked after the loop.
    for (const QString& ano : {u"2002"_s, QString()}) {
        txt("TxtExercicio")->setText(ano);
        txt("TxtExercicio")->setFocus();
        enter();
        EXPECT_EQ(servicos.mensagens.caixas().last(),
                  (CaixaMostrada{u"Informe um Exercício a partir de 2003"_s, Icone::Parada,
                                 Botoes::Ok, u"Pravex"_s}));
        EXPECT_EQ(nomeDoFoco(), u"TxtExercicio"_s);
        EXPECT_FALSE(cmd("CmdIncluir")->isEnabled());
    }
    EXPECT_EQ(servicos.mensagens.bipes(), 2);
}

// A year with no data file opens with empty entries. ArquivoExercicio already holds the file's
// path, but nothing is written until an advance is confirmed.
TEST_F(JanelaAbertura, ExercicioNovoNaoGravaNada)
{
    iniciaExercicio(u"2005"_s);
    EXPECT_EQ(nomeDoFoco(), u"TxtOrgao"_s);
    EXPECT_EQ(txt("TxtValor")->text(), u"0,00"_s);
    for (const char* nome : {"TxtOrgao", "TxtElaborador", "TxtResponsavel", "CmdIncluir",
                             "CmdRestaurar", "CmdImportar"})
        EXPECT_TRUE(w(nome)->isEnabled()) << nome;
    for (const char* nome : {"CmdAlterar", "CmdExcluir", "CmdImprimir", "CmdGravarArquivo"})
        EXPECT_FALSE(w(nome)->isEnabled()) << nome;
    EXPECT_EQ(Module1::ArquivoExercicio, arquivo(u"2005"_s));
    EXPECT_FALSE(QFile::exists(arquivo(u"2005"_s)));
}

TEST_F(JanelaAbertura, ExercicioComArquivoMostraOsAvisosEAsLinhas)
{
    // The file holds a header and one advance, so opening the year goes through verification and
    // then loading.
    pasta.escreve(NomeArquivoExercicio(u"2005"_s),
                  Cabecalho2005 +
                      "0012/2005,345,339030,12345678909,CICRANO DA SILVA,1234.56,01/03,31/03\r\n");
    // What the screen shows each time it is let through: the panel, the bar, the pointer.
    QStringList passagens;
    // Called at each pass the program lets the screen update. It records the wait panel's text (or
    // - when the panel is hidden), the bar's range and value, and the pointer state.
    servicos.atividade.aCadaPassagem = [&] {
        const auto* barra = w<QProgressBar>("ProgressBar1");
        passagens << u"%1 %2..%3:%4 %5"_s
                         .arg(w("Pnlaguarde")->isVisible() ? w<QLabel>("LabAviso")->text() : u"-"_s)
                         .arg(barra->minimum())
                         .arg(barra->maximum())
                         .arg(barra->value())
                         .arg(servicos.atividade.ligado() ? u"ampulheta"_s : u"seta"_s);
    };
    // Opening the year runs both passes, and each pass appears in passagens.
    iniciaExercicio(u"2005"_s);
    // Cleared so that no later pass calls a lambda that captures this test's locals.
    servicos.atividade.aCadaPassagem = nullptr;
    // The file has two lines: each pass counts them and sets the bar from 1 to 3.
    EXPECT_EQ(passagens.size(), 4);
    // The bar is still as the window made it when the first panel shows.
    EXPECT_EQ(passagens.value(0), u"Validando arquivo, aguarde... 0..100:-1 ampulheta"_s);
    // The trace reads as follows. Before the bar is set it shows 0..100 at -1. Verification sets
    // it to 1..3 at 1. Loading starts with the bar left at 3 and puts it back to 1.
    EXPECT_EQ(passagens.value(1), u"Validando arquivo, aguarde... 1..3:1 ampulheta"_s);
    EXPECT_EQ(passagens.value(2), u"Carregando, aguarde... 1..3:3 ampulheta"_s);
    EXPECT_EQ(passagens.value(3), u"Carregando, aguarde... 1..3:1 ampulheta"_s);
    EXPECT_TRUE(w("Pnlaguarde")->isHidden());
    EXPECT_FALSE(servicos.atividade.ligado());
    // The header fields are filled from the file's first line.
    EXPECT_EQ(txt("TxtOrgao")->text(), u"PREFEITURA MUNICIPAL"_s);
    EXPECT_EQ(txt("TxtResponsavel")->text(), u"BELTRANO DA SILVA"_s);
    EXPECT_EQ(coluna(Coluna::Processo), QStringList{u"0012/2005"_s});
    // The entry fields show the selected row.
    EXPECT_EQ(txt("TxtValor")->text(), u"1.234,56"_s);
    // The element combo shows the code, two spaces and its description.
    EXPECT_EQ(cbo("CboElemEcon")->currentText(), u"339030  MATERIAL DE CONSUMO"_s);
    EXPECT_EQ(cbo("CboCPF")->currentText(), u"12345678909"_s);
    EXPECT_TRUE(cmd("CmdAlterar")->isEnabled());
}

// The file is read from disk once: what the loading puts in the list is what the verification
// passed, even when the file changes on disk in between.
TEST_F(JanelaAbertura, CarregaOsBytesQueAVerificacaoAprovou)
{
    // These are the bytes the verification pass sees and approves.
    const QByteArray verificado =
        Cabecalho2005 + "0012/2005,345,339030,12345678909,CICRANO DA SILVA,1234.56,01/03,31/03\r\n";
    pasta.escreve(NomeArquivoExercicio(u"2005"_s), verificado);
    // When the loading panel appears, the file on disk is replaced by a line that could not pass
    // verification. The list must still show the approved line.
    servicos.atividade.aCadaPassagem = [&] {
        if (w<QLabel>("LabAviso")->text() == u"Carregando, aguarde..."_s)
            pasta.escreve(NomeArquivoExercicio(u"2005"_s),
                          Cabecalho2005 + "SEM VERIFICAR,1,999999,1,X,1.00,99/99,99/99\r\n");
    };
    iniciaExercicio(u"2005"_s);
    servicos.atividade.aCadaPassagem = nullptr;
    EXPECT_EQ(coluna(Coluna::Processo), QStringList{u"0012/2005"_s});
    EXPECT_EQ(coluna(Coluna::Valor), QStringList{u"1.234,56"_s});
    EXPECT_TRUE(cmd("CmdIncluir")->isEnabled());
}

TEST_F(JanelaAbertura, ArquivoRecusadoPeloVerificadorMantemAJanela)
{
    pasta.escreve(NomeArquivoExercicio(u"2005"_s),
                  Cabecalho2005 +
                      " 0012/2005,345,339030,12345678909,CICRANO DA SILVA,1.00,01/03,31/03\r\n");
    iniciaExercicio(u"2005"_s);
    EXPECT_EQ(servicos.mensagens.caixas().last(),
              (CaixaMostrada{u"Informações fora do layout esperado, ou não é o arquivo correto. "
                             u"Linha 2. Verifique"_s,
                             Icone::Parada, Botoes::Ok, u"Pravex"_s}));
    EXPECT_TRUE(w("Pnlaguarde")->isHidden());
    EXPECT_FALSE(servicos.atividade.ligado());
    EXPECT_FALSE(cmd("CmdIncluir")->isEnabled());
    EXPECT_EQ(janela->lista().linhas(), 0);
    // The cleared path means no year is considered open after the refusal.
    EXPECT_TRUE(Module1::ArquivoExercicio.isEmpty());
    // No exercise was open: the field is emptied for the next year.
    EXPECT_EQ(txt("TxtExercicio")->text(), QString());
    EXPECT_EQ(nomeDoFoco(), u"TxtExercicio"_s);
}

// A pipe or a folder with the data file's name: the verifier's message at once, never a program
// that waits forever for a writer.
TEST_F(JanelaAbertura, ArquivoQueNaoEhArquivoComumEhRecusadoNaHora)
{
    // The first pass uses a named pipe with the data file's name, and the second a folder with
    // that name. The pipe pass is skipped when SemFifo returns a non-empty reason.
    for (const bool fifo : {true, false}) {
        if (fifo && !SemFifo().isEmpty())
            continue;
        const QString caminho = arquivo(u"2005"_s);
        if (fifo)
            ASSERT_TRUE(CriaFifo(caminho));
        else
            ASSERT_TRUE(QDir(pasta.caminho()).mkdir(NomeArquivoExercicio(u"2005"_s)));
        iniciaExercicio(u"2005"_s);
        EXPECT_EQ(servicos.mensagens.caixas().last(),
                  (CaixaMostrada{u"Erro de acesso ao caminho/arquivo"_s, Icone::Nenhum, Botoes::Ok,
                                 u"Pravex"_s}));
        EXPECT_FALSE(cmd("CmdIncluir")->isEnabled());
        EXPECT_TRUE(Module1::ArquivoExercicio.isEmpty());
        // Both removals run on each pass. Only the one matching what was created has an effect,
        // which frees the name for the next pass.
        QFile::remove(caminho);
        QDir(pasta.caminho()).rmdir(NomeArquivoExercicio(u"2005"_s));
    }
}

using JanelaDigitacao = JanelaTeste;

// Typing the header switches the window into inclusion mode, shown by Operacao being "I". One
// advance typed and confirmed writes the file with the header first.
TEST_F(JanelaDigitacao, UmAdiantamentoPeloTecladoGravaOArquivo)
{
    iniciaExercicio(u"2005"_s);
    digitaCabecalho(u"PREFEITURA MUNICIPAL"_s, u"FULANO DE TAL"_s, u"BELTRANO DA SILVA"_s);
    EXPECT_EQ(Module1::Operacao, u"I"_s);
    EXPECT_EQ(nomeDoFoco(), u"TxtProcesso"_s);
    incluiPorTeclado(Primeiro);

    EXPECT_EQ(LeBytes(arquivo(u"2005"_s)),
              Cabecalho2005 +
                  "0012/2005,345,339030,12345678909,CICRANO DA SILVA,1234.56,01/03,31/03\r\n");
    // The NE field is prepared with the typed 345 plus one, so consecutive advances can be entered
    // without retyping it.
    EXPECT_EQ(txt("TxtNumeroNotaEmpenho")->text(), u"346"_s);
    EXPECT_EQ(cbo("CboElemEcon")->currentText(), u"339030  MATERIAL DE CONSUMO"_s);
    EXPECT_EQ(cbo("CboCPF")->currentText(), u"12345678909"_s);
    // The element and CPF are kept for the next advance, while the value goes back to 0,00.
    EXPECT_EQ(txt("TxtValor")->text(), u"0,00"_s);
    EXPECT_EQ(nomeDoFoco(), u"TxtProcesso"_s);
    EXPECT_FALSE(cmd("CmdOK")->isHidden());
    EXPECT_TRUE(servicos.mensagens.textos().endsWith(Dica)); // only the start hint was shown

    // The known CPF brings its creditor's name and skips to the value.
    digita(u"P2"_s);
    enter();
    enter();
    enter();
    // With the old CPF selected, typing 1 replaces it, and the combo completes it to the only
    // listed CPF starting with 1. The completed rest stays selected, which is the 10-character
    // text checked below.
    cbo("CboCPF")->lineEdit()->selectAll();
    digita(u"1"_s);
    EXPECT_EQ(cbo("CboCPF")->currentText(), u"12345678909"_s);
    EXPECT_EQ(cbo("CboCPF")->lineEdit()->selectedText(), u"2345678909"_s);
    // Leaving a CPF the list knows fills the creditor's name and jumps past that field.
    enter();
    EXPECT_EQ(nomeDoFoco(), u"TxtValor"_s);
    EXPECT_EQ(txt("TxtNomeResponsavel")->text(), u"CICRANO DA SILVA"_s);
}

// What a screen reader says as the clerk leaves the CPF of a known creditor: the field the
// keyboard lands in. The name it skips never holds the keyboard, not even for an instant (a
// screen reader announces every control the keyboard passes through), whichever key leaves.
TEST_F(JanelaDigitacao, CampoPuladoAposOCPFNuncaTemOTeclado)
{
    iniciaExercicio(u"2005"_s);
    digitaCabecalho(u"PREFEITURA MUNICIPAL"_s, u"FULANO DE TAL"_s, u"BELTRANO DA SILVA"_s);
    incluiPorTeclado(Primeiro);

    QStringList passou;
    // Records, in order of first appearance, every widget that loses or gains the keyboard. A
    // skipped field that held the focus even briefly would show up here.
    const auto conexao = QObject::connect(
        qApp, &QApplication::focusChanged, qApp, [&passou](QWidget* de, QWidget* para) {
            for (const QWidget* w : {de, para})
                if (w != nullptr && !passou.contains(w->objectName()))
                    passou << w->objectName();
        });
    // Refills an advance up to the CPF, then leaves it with the given key. passou is cleared just
    // before that key, so only the exit is recorded.
    const auto saiDoCpf = [&](const QString& processo, const QString& cpf, Qt::Key tecla_) {
        txt("TxtProcesso")->setFocus();
        digita(processo);
        enter();
        enter();
        enter();
        cbo("CboCPF")->lineEdit()->selectAll();
        digita(cpf);
        passou.clear();
        tecla(tecla_);
    };
    // Return and Tab must both give the same two-step path.
    for (const Qt::Key sai : {Qt::Key_Return, Qt::Key_Tab}) {
        SCOPED_TRACE(sai);
        saiDoCpf(u"P2"_s, u"12345678909"_s, sai);
        EXPECT_EQ(nomeDoFoco(), u"TxtValor"_s);
        EXPECT_EQ(txt("TxtNomeResponsavel")->text(), u"CICRANO DA SILVA"_s);
        EXPECT_EQ(passou, (QStringList{u"CboCPF"_s, u"TxtValor"_s}));
    }
    // A CPF the list does not know moves on to the name, as any field does.
    saiDoCpf(u"P3"_s, u"52998224725"_s, Qt::Key_Return);
    EXPECT_EQ(nomeDoFoco(), u"TxtNomeResponsavel"_s);
    EXPECT_EQ(passou, (QStringList{u"CboCPF"_s, u"TxtNomeResponsavel"_s}));
    // The connection captures the local passou by reference, so it must be removed before the test
    // returns.
    QObject::disconnect(conexao);
}

// incluiPorTeclado ends with F2. With the final period empty, that F2 is refused and the focus is
// sent to the final date.
TEST_F(JanelaDigitacao, EnterNoFimLevaAoConfirmarQueOutroEnterPressiona)
{
    iniciaExercicio(u"2005"_s);
    digitaCabecalho(u"PREFEITURA MUNICIPAL"_s, u"FULANO DE TAL"_s, u"BELTRANO DA SILVA"_s);
    Digitado d = Primeiro;
    d.final_.clear();
    incluiPorTeclado(d); // F2 with the final period empty
    EXPECT_EQ(servicos.mensagens.caixas().last(),
              (CaixaMostrada{u"Favor informar a Data final."_s, Icone::Informacao, Botoes::Ok,
                             u"Aviso"_s}));
    EXPECT_EQ(nomeDoFoco(), u"TxtDataFinal"_s);
    digita(u"3103"_s);
    enter();
    // Enter in the last field moves to the Confirm button. A second Enter presses it, adding the
    // row.
    EXPECT_EQ(nomeDoFoco(), u"CmdOK"_s);
    enter();
    EXPECT_EQ(janela->lista().linhas(), 1);
}

// "0345" is refused as the same NE as the stored 345: leading zeros do not make a new number.
TEST_F(JanelaDigitacao, NeRepetidaEDuplicidade)
{
    iniciaExercicio(u"2005"_s);
    digitaCabecalho(u"PREFEITURA MUNICIPAL"_s, u"FULANO DE TAL"_s, u"BELTRANO DA SILVA"_s);
    incluiPorTeclado(Primeiro);
    Digitado d = Primeiro;
    d.ne = u"0345"_s;
    // The field is cleared first because it holds the prepared 346 after the first inclusion.
    txt("TxtNumeroNotaEmpenho")->clear();
    incluiPorTeclado(d);
    EXPECT_EQ(servicos.mensagens.caixas().last(),
              (CaixaMostrada{u"Número de NE já cadastrada."_s, Icone::Parada, Botoes::Ok,
                             u"Duplicidade"_s}));
    EXPECT_EQ(nomeDoFoco(), u"TxtNumeroNotaEmpenho"_s);
    EXPECT_EQ(janela->lista().linhas(), 1);
}

// A field taking the focus selects its whole text with the caret at the start: typing replaces
// the text, and Left arrow goes back at once to the previous field, where the arrows do that.
TEST_F(JanelaDigitacao, FocoSelecionaTudoComOCursorNoInicio)
{
    // Each case gives a field, the field from which Tab reaches it, a text to preload, and whether
    // Left at the caret's start returns to that field.
    iniciaExercicio(u"2005"_s);
    digitaCabecalho(u"PREFEITURA MUNICIPAL"_s, u"FULANO DE TAL"_s, u"BELTRANO DA SILVA"_s);
    ASSERT_EQ(nomeDoFoco(), u"TxtProcesso"_s);
    const struct {
        const char* campo;
        const char* anterior; // reached by Tab from here
        QString texto;
        bool esquerdaVolta;
    } casos[] = {
        {"TxtElaborador", "TxtOrgao", u"FULANO DE TAL"_s, true},
        {"TxtResponsavel", "TxtElaborador", u"BELTRANO DA SILVA"_s, true},
        {"TxtProcesso", "TxtResponsavel", u"0012/2005"_s, true},
        {"TxtNumeroNotaEmpenho", "TxtProcesso", u"345"_s, true},
        {"TxtNomeResponsavel", "CboCPF", u"CICRANO DA SILVA"_s, true},
        {"TxtValor", "TxtNomeResponsavel", u"1.234,56"_s, false},
        {"TxtDataInicial", "TxtValor", u"01/03"_s, false},
        {"TxtDataFinal", "TxtDataInicial", u"31/03"_s, false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.campo);
        QLineEdit* campo = txt(caso.campo);
        campo->setText(caso.texto);
        // The focus is put on the previous field directly. The Tab that follows is what brings the
        // keyboard into the field under test.
        w(caso.anterior)->setFocus(Qt::MouseFocusReason);
        tecla(Qt::Key_Tab);
        ASSERT_EQ(foco(), campo);
        EXPECT_EQ(campo->selectionStart(), 0);
        EXPECT_EQ(campo->selectedText(), caso.texto);
        EXPECT_EQ(campo->cursorPosition(), 0);
        // The caret is at position 0, so Left either goes back a field or, in the value and the
        // periods, stays put and only drops the selection.
        tecla(Qt::Key_Left);
        if (caso.esquerdaVolta) {
            EXPECT_EQ(nomeDoFoco(), QString::fromLatin1(caso.anterior));
        } else {
            // Left only moves the caret in the value and the periods.
            EXPECT_EQ(foco(), campo);
            EXPECT_EQ(campo->cursorPosition(), 0);
            EXPECT_FALSE(campo->hasSelectedText());
        }
        // The field is reached again by Tab so its text is fully selected. One typed 7 must then
        // replace it whole.
        w(caso.anterior)->setFocus(Qt::MouseFocusReason);
        tecla(Qt::Key_Tab);
        digita(u"7"_s);
        EXPECT_EQ(campo->text(), u"7"_s);
    }
}

// Each check of the confirmation once, through the window: the message and where the focus goes.
struct CasoJanela {
    const char* nome;
    // Name of the control that receives the bad value.
    const char* campo;
    // The bad value, written into campo after every other field has been filled with a valid one.
    const char16_t* valor;
    const char16_t* mensagem;
    // Name of the control expected to hold the keyboard after the refusal.
    const char* foco;
};

// Makes test output show a case by its name.
void PrintTo(const CasoJanela& c, std::ostream* os)
{
    *os << c.nome;
}

class JanelaVerificacoes : public JanelaTeste, public testing::WithParamInterface<CasoJanela>
{
};

// All fields start valid, then the case spoils one. F2 must show exactly one box with the case's
// text and move the focus to its control. No row may be added and no file written.
TEST_P(JanelaVerificacoes, MensagemEFoco)
{
    iniciaExercicio(u"2005"_s);
    digitaCabecalho(u"PREFEITURA MUNICIPAL"_s, u"FULANO DE TAL"_s, u"BELTRANO DA SILVA"_s);
    txt("TxtProcesso")->setText(u"P1"_s);
    txt("TxtNumeroNotaEmpenho")->setText(u"1"_s);
    // A valid element choice. The Elemento case sets index 0 instead to mean that none is chosen.
    cbo("CboElemEcon")->setCurrentIndex(39);
    // A CPF given with its dots and dash passes the checks here.
    cbo("CboCPF")->setEditText(u"123.456.789-09"_s);
    txt("TxtNomeResponsavel")->setText(u"CICRANO DA SILVA"_s);
    txt("TxtValor")->setText(u"10,00"_s);
    txt("TxtDataInicial")->setText(u"01/03"_s);
    txt("TxtDataFinal")->setText(u"31/03"_s);
    const QString nome = QString::fromLatin1(GetParam().campo);
    // The element is spoiled by index, the CPF through its edit text, and every other control is
    // found by name as a line edit.
    if (nome == u"CboElemEcon")
        cbo("CboElemEcon")->setCurrentIndex(0);
    else if (nome == u"CboCPF")
        cbo("CboCPF")->setEditText(QString::fromUtf16(GetParam().valor));
    else
        janela->findChild<QLineEdit*>(nome)->setText(QString::fromUtf16(GetParam().valor));
    txt("TxtProcesso")->setFocus();
    // Counting before F2 shows that exactly one box comes from it.
    const int antes = static_cast<int>(servicos.mensagens.caixas().size());
    tecla(Qt::Key_F2);
    ASSERT_EQ(servicos.mensagens.caixas().size(), antes + 1);
    EXPECT_EQ(servicos.mensagens.caixas().last().texto, QString::fromUtf16(GetParam().mensagem));
    EXPECT_EQ(nomeDoFoco(), QString::fromLatin1(GetParam().foco));
    EXPECT_EQ(janela->lista().linhas(), 0);
    EXPECT_FALSE(QFile::exists(arquivo(u"2005"_s)));
}

// Worked cases follow. "000" counts as no NE. 31/04 is a day April lacks. 29/02 fails as a final
// date in 2005. With a valid initial 01/03, a final of 28/02 is refused, and the focus goes to the
// initial date. The test names come from nome.
INSTANTIATE_TEST_SUITE_P(
    Dezenove, JanelaVerificacoes,
    testing::Values(
        CasoJanela{"OrgaoVazio", "TxtOrgao", u"", u"Informe o nome do(a) UGE/Órgão/Entidade",
                   "TxtOrgao"},
        CasoJanela{"OrgaoCurto", "TxtOrgao", u"PREFEITURA",
                   u"Nome da(o) UGE/Órgão/Entidade com menos de 15 caracteres.", "TxtOrgao"},
        CasoJanela{"ResponsavelVazio", "TxtResponsavel", u"", u"Informe o nome do Responsável",
                   "TxtResponsavel"},
        CasoJanela{"ResponsavelCurto", "TxtResponsavel", u"BELTRAN",
                   u"Nome do Responsável com menos de 10 caracteres.", "TxtResponsavel"},
        CasoJanela{"Processo", "TxtProcesso", u"", u"Informe o Processo", "TxtProcesso"},
        CasoJanela{"Ne", "TxtNumeroNotaEmpenho", u"000", u"Informe o número da NE",
                   "TxtNumeroNotaEmpenho"},
        CasoJanela{"Elemento", "CboElemEcon", u"", u"Informe o Elemento Econômico", "CboElemEcon"},
        CasoJanela{"CpfVazio", "CboCPF", u"", u"Informe um CPF.", "CboCPF"},
        CasoJanela{"CpfInvalido", "CboCPF", u"12345678900", u"CPF inválido, verifique.", "CboCPF"},
        CasoJanela{"NomeVazio", "TxtNomeResponsavel", u"", u"Informe o nome do Responsável",
                   "TxtNomeResponsavel"},
        CasoJanela{"NomeCurto", "TxtNomeResponsavel", u"CICRANO",
                   u"Nome do Credor com menos de 10 caracteres.", "TxtNomeResponsavel"},
        CasoJanela{"ValorGrande", "TxtValor", u"100000000", u"Valor não permitido.", "TxtValor"},
        CasoJanela{"ValorZero", "TxtValor", u"0,00", u"Favor informar um valor.", "TxtValor"},
        CasoJanela{"InicialVazio", "TxtDataInicial", u"", u"Favor informar a Data inicial.",
                   "TxtDataInicial"},
        CasoJanela{"InicialIncorreto", "TxtDataInicial", u"31/04",
                   u"O período inicial está incorreto.", "TxtDataInicial"},
        CasoJanela{"FinalVazio", "TxtDataFinal", u"", u"Favor informar a Data final.",
                   "TxtDataFinal"},
        CasoJanela{"FinalIncorreto", "TxtDataFinal", u"29/02", u"A Data final está incorreta.",
                   "TxtDataFinal"},
        CasoJanela{"InicioDepoisDoFim", "TxtDataFinal", u"28/02",
                   u"Data inicio não pode ser maior que a data final.", "TxtDataInicial"}),
    [](const testing::TestParamInfo<CasoJanela>& info) { return info.param.nome; });

namespace
{

// The program's real message boxes, each closed with OK as soon as it is up; the texts counted.
class CaixasReais final : public Mensagens
{
public:
    // Records the text, then arms a handler that clicks OK on the next message box. The arming
    // comes before the real box is shown because that box is modal and would not return otherwise.
    Resposta mostra(const QString& texto, Icone icone, Botoes botoes,
                    const QString& titulo) override
    {
        textos.append(texto);
        QuandoCaixaAbrir([](QMessageBox& caixa) { caixa.button(QMessageBox::Ok)->click(); });
        return real_.mostra(texto, icone, botoes, titulo);
    }
    // No sound during the test.
    void bipe() override {}

    // The texts shown, read by the test to count hints.
    QStringList textos;

private:
    MensagensQt real_;
};

} // namespace

// The hint is a modal box: closing it gives the keyboard back to the window, which is no new
// activation. One hint at the start, one more when a dialog closes, never a hint after a hint.
TEST(DicaNaCaixaReal, FecharADicaNaoATrazDeNovo)
{
    // This test uses no fixture, so it creates its own folder and points the program at it.
    const PastaTemporaria pasta;
    DefinePastaPrograma(pasta.caminho());
    ServicosDeTeste roteiro;
    CaixasReais caixas;
    // Only the message service is the real-box one; every other service comes from the scripted
    // set.
    Servicos servicos{caixas,
                      roteiro.atividade,
                      roteiro.unidades,
                      roteiro.ajuda,
                      roteiro.encerramento,
                      roteiro.impressao,
                      roteiro.visualizacao,
                      roteiro.dialogoArquivo};
    FrmAdiantamentos janela(servicos);
    janela.show();
    // Activating the window brings the start hint.
    janela.activateWindow();
    // Back at the window, with every event of the return handled.
    const auto devolta = [&janela](qsizetype dicas, const QStringList& textos) {
        // Waits until the expected number of texts is reached, no modal box is up and the window
        // is active again. The pending events are then drained, so an extra hint triggered by the
        // return would already be counted.
        const bool voltou = QTest::qWaitFor([&] {
            return textos.size() == dicas && QApplication::activeModalWidget() == nullptr &&
                   QApplication::activeWindow() == &janela;
        });
        QCoreApplication::processEvents();
        return voltou;
    };
    EXPECT_TRUE(devolta(1, caixas.textos));
    EXPECT_EQ(caixas.textos, QStringList{Dica});

    QuandoAbrir<FrmImportacao>([](FrmImportacao& d) { clica(d, "CmdCancelar"); });
    // With no fixture helper here, the key goes to whatever widget has the keyboard.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
    EXPECT_TRUE(devolta(2, caixas.textos));
    EXPECT_EQ(caixas.textos, QStringList(2, Dica));
    // Resets the program folder so the temporary folder, removed at scope end, is not left in use
    // for later tests.
    DefinePastaPrograma(QString());
}

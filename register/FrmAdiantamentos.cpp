/*
 * Main window of the register: the constructor lays out the widgets (montaJanela), then ties
 * fields and buttons to handlers (ligaCampos), then runs the load steps. modelo_ holds the open
 * exercise's advances and is shared by the list, the totals label and the entry area, so each
 * handler changes it once and the views follow. Module1::Operacao ("I" or "A") is set by the
 * include and change commands and decides what CmdOK_Click does. bloqueado_, set through
 * bloqueiaComandos while a verification runs, makes the start, exit, submission and function-key
 * paths return at once. Function keys reach the handlers through window shortcuts, teclaDeFuncao
 * and the acoes table.
 */
#include "FrmAdiantamentos.h"

#include "AtivacaoJanela.h"
#include "BarraProgresso.h"
#include "Caminhos.h"
#include "Catalogo.h"
#include "ComportamentoCampo.h"
#include "EnvioJanela.h"
#include "Exclusao.h"
#include "Falha.h"
#include "FluxoBotoes.h"
#include "Foco.h"
#include "Formatos.h"
#include "FrmImportacao.h"
#include "ImpressaoRelatorio.h"
#include "LeitorBytes.h"
#include "LimiteRegistro.h"
#include "Medidas.h"
#include "Module1.h"
#include "MostraTexto.h"
#include "NomesControles.h"
#include "ParadasJanela.h"
#include "Registro.h"
#include "RegrasEntrada.h"
#include "SelecionaTexto.h"
#include "Servicos.h"
#include "TeclasFuncao.h"
#include "TotaisLista.h"
#include "Verificacao.h"
#include "frmGrava.h"
#include "frmRestaurarCopiaSeguranca.h"
#include "frmSair.h"
#include "ui_FrmAdiantamentos.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QShortcut>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

// montaJanela must run before ligaCampos: every ui_ widget exists only after setupUi, and
// ligaCampos connects to them.
FrmAdiantamentos::FrmAdiantamentos(Servicos& servicos, QWidget* pai)
    : QMainWindow(pai), servicos_(servicos), ui_(std::make_unique<Ui::FrmAdiantamentos>())
{
    montaJanela();
    ligaCampos();

    // Form_Load
    setWindowTitle(titulo());
    // The year field is given the keyboard in montaJanela, so it starts in the focus colour.
    PintaCampo(*ui_->TxtExercicio, CorFoco);
    // Nothing is pending a write when the window opens; CmdCarrega_Click and CmdSair_Click check
    // and clear this same list.
    Module1::PendenteGravar.clear();
    modelo_.limpa();
    ui_->CboElemEcon->addItems(ItensCatalogo());

    // changeEvent calls ativada on this object each time the window becomes active, and it decides
    // when Form_Activate runs.
    ativacao_ = new AtivacaoJanela(*this, [this] { Form_Activate(); });

    // The function keys reach the window before its controls, wherever the focus is.
    for (const QKeyCombination k : TeclasDeFuncao) {
        // Each key in TeclasDeFuncao gets its own shortcut. The key is captured by value, so each
        // connection passes its own key to teclaDeFuncao.
        auto* atalho = new QShortcut(QKeySequence(k), this);
        // WindowShortcut fires while any widget of this window has the keyboard, not only the one
        // that has focus.
        atalho->setContext(Qt::WindowShortcut);
        connect(atalho, &QShortcut::activated, this, [this, k] { teclaDeFuncao(k); });
    }
    AjustaATela(*this);
}

FrmAdiantamentos::~FrmAdiantamentos() = default;

QString FrmAdiantamentos::titulo()
{
    // Each arg fills the lowest %n still open, so the three parts appear in the order major,
    // minor, patch.
    return u"ORVAL  -  Quelmar-Pravex   (v %1.%2.%3)"_s.arg(PRAVEX_VERSION_MAJOR)
        .arg(PRAVEX_VERSION_MINOR)
        .arg(PRAVEX_VERSION_PATCH);
}

void FrmAdiantamentos::montaJanela()
{
    // Creates every widget that ui_ points to; every later step in this method depends on it.
    ui_->setupUi(this);
    // The row of buttons wraps where the window is narrow, on a small screen or at a large scale.
    FluxoBotoes::emLugarDe(*ui_->principal, *ui_->botoes);
    NomeiaPelosRotulos(*this);

    // The widths that depend on the font: a field is never narrower than the widest text it holds.
    LarguraMinima(*ui_->TxtExercicio, ComDigitoLargo(fontMetrics(), u"0000"_s));
    // Setting the maximum to the minimum fixes the year field at four wide digits.
    ui_->TxtExercicio->setMaximumWidth(ui_->TxtExercicio->minimumWidth());

    // The list view shows modelo_. A click or a key that moves the row runs
    // LvwAdiantamentos_Click, which fills the entry area from the selected row.
    lista_.emplace(*ui_->LvwAdiantamentos, modelo_, [this] { LvwAdiantamentos_Click(); });
    // The totals label reads the same model, so it follows every change to it.
    new TotaisLista(*ui_->LabTotais, *ui_->LvwAdiantamentos, modelo_);
    entrada_.emplace(*ui_, modelo_);
    aguarde_.emplace(*ui_->Pnlaguarde, *ui_->LabAviso, *ui_->Frame2);
    // The waiting panel stays hidden until aguarde shows it.
    ui_->Pnlaguarde->hide();

    comandos_.emplace(*ui_);

    OrdenaParadas(*this);
    ui_->TxtExercicio->setFocus();
}

void FrmAdiantamentos::ligaCampos()
{
    using Conjunto = ConjuntoCaracteres;
    // The year field takes digits only, and Enter in it starts the exercise as the start button
    // does.
    new ComportamentoCampo(*ui_->TxtExercicio, {.conjunto = Conjunto::Digitos,
                                                .apara = false,
                                                .aoTeclarEnter = [this] { CmdCarrega_Click(); }});
    new ComportamentoCampo(*ui_->TxtOrgao, {});
    new ComportamentoCampo(*ui_->TxtElaborador, {.apara = false});
    // Enter in the responsible field runs the include command.
    new ComportamentoCampo(*ui_->TxtResponsavel,
                           {.apara = false, .aoTeclarEnter = [this] { CmdIncluir_Click(); }});

    connect(ui_->CmdCarrega, &QPushButton::clicked, this, &FrmAdiantamentos::CmdCarrega_Click);
    // Visualizar uses the print button too, so it is left out here: a click on the button prints,
    // and the preview is reached only by its key.
    for (const AcaoBotao& a : acoes()) {
        if (a.comando != Comando::Visualizar)
            connect(a.botao, &QPushButton::clicked, this, a.acao);
    }
    // Header sections count from 0, and the sort handler takes title numbers that count from 1.
    connect(ui_->LvwAdiantamentos->header(), &QHeaderView::sectionClicked, this,
            [this](int secao) { LvwAdiantamentos_ColumnClick(secao + 1); });
}

// ---- FormRegistro

Cabecalho FrmAdiantamentos::cabecalho() const
{
    // Fields in the order exercise, organ, preparer, responsible: the same order defineCabecalho
    // reads them back.
    return {ui_->TxtExercicio->text(), ui_->TxtOrgao->text(), ui_->TxtElaborador->text(),
            ui_->TxtResponsavel->text()};
}

void FrmAdiantamentos::defineCabecalho(const Cabecalho& c)
{
    // The year is never written from this field (the open exercise's is): it keeps its four
    // digits. The other texts are written back, whole.
    ui_->TxtExercicio->setText(c.exercicio);
    MostraTexto(*ui_->TxtOrgao, c.orgao);
    MostraTexto(*ui_->TxtElaborador, c.elaborador);
    MostraTexto(*ui_->TxtResponsavel, c.responsavel);
}

void FrmAdiantamentos::focaCabecalho(CampoCabecalho campo)
{
    ControleDe(*this, campo)->setFocus();
}

void FrmAdiantamentos::progresso(int minimo, int maximo, int valor)
{
    ui_->ProgressBar1->setRange(minimo, maximo);
    ui_->ProgressBar1->setValue(valor);
    barraDesenhada_.invalidate(); // a new pass shows its first step at once
}

void FrmAdiantamentos::habilitaRegistro()
{
    comandos_->exercicioCarregado();
}

void FrmAdiantamentos::limpaExercicio()
{
    limpaCabecalho();
    limpaEntrada();
    comandos_->semExercicio();
}

void FrmAdiantamentos::limpaCabecalho()
{
    // The year field is left out, so the year typed for the exercise stays.
    for (QLineEdit* campo : {ui_->TxtOrgao, ui_->TxtElaborador, ui_->TxtResponsavel})
        MostraTexto(*campo, QString());
}

QString FrmAdiantamentos::nomeCredor() const
{
    return ui_->TxtNomeResponsavel->text();
}

// ---- waiting panel

void FrmAdiantamentos::aguarde(const QString& aviso)
{
    // Events are processed so the panel is painted before the long work that follows it.
    aguarde_->mostra(aviso);
    servicos_.atividade.processaEventos();
}

void FrmAdiantamentos::fimAguarde()
{
    ui_->Pnlaguarde->hide();
}

void FrmAdiantamentos::resizeEvent(QResizeEvent* evento)
{
    QMainWindow::resizeEvent(evento);
    // Keeps the waiting panel centred on the resized window.
    aguarde_->centra();
}

// ---- activation, keys, help

void FrmAdiantamentos::changeEvent(QEvent* evento)
{
    QMainWindow::changeEvent(evento);
    // Only when this window is the one becoming active; losing activation does nothing here.
    if (evento->type() == QEvent::ActivationChange && isActiveWindow())
        ativacao_->ativada();
}

void FrmAdiantamentos::Form_Activate()
{
    // While the include button is disabled, the message explains how to start an exercise.
    if (!ui_->CmdIncluir->isEnabled())
        servicos_.mensagens.mostra(
            u"Para lançamento de um novo Exercício ou dar continuidade em algum, informe o "
            u"Exercício no campo correspondente, em seguida clique o botão Iniciar ou "
            u"simplesmente tecle ENTER."_s,
            Icone::Informacao, Botoes::Ok, u"Pravex"_s);
}

// The commands of the window's buttons and keys.
std::vector<FrmAdiantamentos::AcaoBotao> FrmAdiantamentos::acoes() const
{
    // Each command is tied to a button and a handler. teclaDeFuncao looks entries up by command,
    // so two commands can share one button.
    return {
        {Comando::Ajuda, ui_->cmdAjuda, &FrmAdiantamentos::cmdAjuda_Click},
        {Comando::Incluir, ui_->CmdIncluir, &FrmAdiantamentos::CmdIncluir_Click},
        {Comando::Confirmar, ui_->CmdOK, &FrmAdiantamentos::CmdOK_Click},
        {Comando::Alterar, ui_->CmdAlterar, &FrmAdiantamentos::CmdAlterar_Click},
        {Comando::Voltar, ui_->CmdVoltar, &FrmAdiantamentos::CmdVoltar_Click},
        {Comando::Excluir, ui_->CmdExcluir, &FrmAdiantamentos::CmdExcluir_Click},
        {Comando::Imprimir, ui_->CmdImprimir, &FrmAdiantamentos::CmdImprimir_Click},
        {Comando::Visualizar, ui_->CmdImprimir, &FrmAdiantamentos::visualizaRelatorio},
        {Comando::GravarArquivo, ui_->CmdGravarArquivo, &FrmAdiantamentos::CmdGravarArquivo_Click},
        {Comando::Restaurar, ui_->CmdRestaurar, &FrmAdiantamentos::CmdRestaurar_Click},
        {Comando::Importar, ui_->CmdImportar, &FrmAdiantamentos::CmdImportar_Click},
        {Comando::Sair, ui_->CmdSair, &FrmAdiantamentos::CmdSair_Click},
    };
}

void FrmAdiantamentos::teclaDeFuncao(QKeyCombination tecla)
{
    // During a verification no function key runs a command.
    if (bloqueado_)
        return;
    const std::vector<AcaoBotao> lista = acoes();
    // Finds the table entry for a command, so that the visibility test, the enabled test and the
    // call all use the same button and handler.
    const auto de = [&lista](Comando c) {
        return *std::find_if(lista.begin(), lista.end(),
                             [c](const AcaoBotao& a) { return a.comando == c; });
    };
    // ComandoDaTecla picks the key's command using two tests on that command's button: whether it
    // is shown and whether it is enabled.
    const std::optional<Comando> comando = ComandoDaTecla(
        tecla, [&](Comando c) { return !de(c).botao->isHidden(); },
        [&](Comando c) { return de(c).botao->isEnabled(); });
    if (comando)
        (this->*de(*comando).acao)();
}

void FrmAdiantamentos::cmdAjuda_Click()
{
    // The help file is looked for in the program's folder.
    servicos_.ajuda.abre(JuntaCaminho(PastaPrograma(), QString::fromLatin1(NomeArquivoAjuda)));
}

// ---- list

void FrmAdiantamentos::LvwAdiantamentos_Click()
{
    // An empty list clears the CPF choices and the entry, and turns off the commands that need
    // rows.
    if (modelo_.linhas() == 0) {
        ui_->CboCPF->clear();
        limpaEntrada();
        comandos_->deLinhas(false);
        return;
    }
    const int linha = linhaSelecionada();
    // No selected row leaves the entry area as it was.
    if (linha < 0)
        return;
    entrada_->mostra(modelo_.linha(linha));
    comandos_->deLinhasERegistro(true);
}

// ---- exercise start

bool FrmAdiantamentos::VerificaArquivo(ArquivoLido& arquivo)
{
    return ::VerificaArquivo(arquivo, ui_->TxtExercicio->text(), *this, servicos_.mensagens,
                             servicos_.atividade);
}

void FrmAdiantamentos::avancaProgresso(int valor)
{
    AvancaBarra(*ui_->ProgressBar1, valor, barraDesenhada_);
}

void FrmAdiantamentos::CmdCarrega_Click()
{
    if (bloqueado_)
        return;
    // The year must be at least 2003: "2002" is refused, and the field goes back to the open
    // exercise's year.
    if (LeNumeroInicial(ui_->TxtExercicio->text()) < 2003) {
        servicos_.mensagens.bipe();
        servicos_.mensagens.mostra(u"Informe um Exercício a partir de 2003"_s, Icone::Parada);
        voltaAoExercicioAberto();
        return;
    }
    const QString caminho = CaminhoArquivoExercicio(ui_->TxtExercicio->text());
    // An existing file for the year is verified and then loaded. A missing one starts a new, empty
    // exercise.
    if (QFileInfo::exists(caminho)) {
        // Ocupado lives until the end of this branch, so it covers both the verification and the
        // load.
        const Ocupado ocupado(servicos_.atividade);
        // Read from disk once: the loading reads the very bytes the verification passed.
        ArquivoLido arquivo(caminho);
        aguarde(u"Validando arquivo, aguarde..."_s);
        if (!VerificaArquivo(arquivo)) {
            fimAguarde();
            voltaAoExercicioAberto();
            return;
        }
        aguarde(u"Carregando, aguarde..."_s);
        // A file that cannot be read leaves the open exercise as it was, as a refused one does.
        if (CarregaArquivo(arquivo, *this, servicos_.mensagens, servicos_.atividade,
                           AoFalhar::MantemJanela) == 0) {
            fimAguarde();
            servicos_.mensagens.mostra(u"Provavelmente as informações estão fora do layout "
                                       u"esperado, ou não é o arquivo correto. Verifique"_s,
                                       Icone::Parada);
            voltaAoExercicioAberto();
            return;
        }
        // The year is recorded as open only after a successful load. The entry area is then filled
        // from the selected row.
        AbreExercicio(ui_->TxtExercicio->text());
        LvwAdiantamentos_Click();
    } else {
        AbreExercicio(ui_->TxtExercicio->text());
        // A new exercise: header texts, rows and entry are emptied, and the keyboard goes to the
        // organ field, the first one to fill.
        limpaCabecalho();
        modelo_.limpa();
        limpaEntrada();
        comandos_->exercicioNovo();
        ui_->TxtOrgao->setFocus();
    }
    // The register now matches the file just read, or is new, so nothing is pending a write.
    Module1::PendenteGravar.clear();
    fimAguarde();
}

void FrmAdiantamentos::voltaAoExercicioAberto()
{
    // ExercicioAberto is the year of the exercise already open. Writing it back undoes the refused
    // year.
    ui_->TxtExercicio->setText(ExercicioAberto());
    ui_->TxtExercicio->setFocus();
    SelecionaTexto(*ui_->TxtExercicio);
}

// ---- entry commands

QString FrmAdiantamentos::abreEdicao()
{
    // The header frame is disabled and the entry frame enabled while an advance is edited.
    ui_->Frame2->setEnabled(false);
    ui_->Frame3->setEnabled(true);
    comandos_->emEdicao(true);
    ui_->LvwAdiantamentos->setSelectionMode(QAbstractItemView::SingleSelection);
    // The CPF is read before preencheCPFs refills the combo, which can replace its text; the
    // callers write it back.
    const QString cpf = ui_->CboCPF->currentText();
    entrada_->preencheCPFs();
    return cpf;
}

bool FrmAdiantamentos::registroCheio()
{
    // Below the limit, the register takes another advance and no message is shown.
    if (CabeOutroAdiantamento(modelo_.linhas()))
        return false;
    servicos_.mensagens.mostra(RegistroNoMaximo(), Icone::Parada);
    return true;
}

void FrmAdiantamentos::CmdIncluir_Click()
{
    if (registroCheio())
        return;
    entrada_->limpaAdiantamento();
    const QString cpf = abreEdicao();
    // Puts back the CPF the combo showed before the refill.
    ui_->CboCPF->setEditText(cpf);
    ui_->TxtProcesso->setFocus();
    Module1::Operacao = u"I"_s;
}

void FrmAdiantamentos::CmdAlterar_Click()
{
    const QString cpf = abreEdicao();
    // An exact, case-sensitive match makes the combo's current item the one whose text was shown.
    const int igual = ui_->CboCPF->findText(cpf, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (igual >= 0)
        ui_->CboCPF->setCurrentIndex(igual);
    ui_->TxtProcesso->setFocus();
    Module1::Operacao = u"A"_s;
}

void FrmAdiantamentos::CmdVoltar_Click()
{
    // Undoes abreEdicao: the frames go back, no operation is open, and the list takes several rows
    // again.
    ui_->Frame1->setEnabled(true);
    ui_->Frame2->setEnabled(true);
    ui_->Frame3->setEnabled(false);
    Module1::Operacao.clear();
    comandos_->emEdicao(false);
    ui_->LvwAdiantamentos->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ui_->LvwAdiantamentos->setFocus();
    // Refills the entry from the selected row, dropping what was typed and not confirmed.
    LvwAdiantamentos_Click();
}

void FrmAdiantamentos::foca(Campo campo)
{
    ControleDe(*this, campo)->setFocus(Qt::OtherFocusReason);
}

void FrmAdiantamentos::CmdOK_Click()
{
    // The register may have filled up with the advances confirmed since the entry opened.
    if (Module1::Operacao == u"I"_s && registroCheio())
        return;
    try {
        // digitado can throw Falha; the catch at the end shows its text.
        CamposEntrada campos = entrada_->digitado(CabecalhoAberto(*this));
        const std::optional<Recusa> recusa = ValidaAdiantamento(campos);
        // A valid CPF and the value's display form replace what was typed, as the checks saw them.
        if (campos.cpf != ui_->CboCPF->currentText())
            ui_->CboCPF->setEditText(campos.cpf);
        if (campos.valor != ui_->TxtValor->text())
            ui_->TxtValor->setText(campos.valor);
        const auto recusar = [this](const Recusa& r) {
            servicos_.mensagens.mostra(r.texto, r.icone, Botoes::Ok, r.titulo);
            foca(r.foco);
        };
        if (recusa) {
            recusar(*recusa);
            return;
        }
        const Adiantamento registro = MontaAdiantamento(campos);

        // "I" appends a row, "A" replaces the selected one. With any other value a valid entry
        // does nothing.
        if (Module1::Operacao == u"I"_s) {
            if (const std::optional<Recusa> duplicada =
                    ChecaDuplicidade(modelo_, campos.notaEmpenho)) {
                recusar(*duplicada);
                return;
            }
            // The new row becomes the only one selected, and its name is given to every row with
            // the same CPF key.
            const int linha = modelo_.acrescenta(registro);
            lista_->selecionaSomente(linha);
            modelo_.renomeiaCredor(ChaveCPF(registro.cpf), registro.nome);
            entrada_->limpaAdiantamento();
            // The entry is cleared for the next advance, with the note number that follows the one
            // just included.
            ui_->TxtNumeroNotaEmpenho->setText(ProximaNotaEmpenho(registro.notaEmpenho));
            comandos_->deLinhasERegistro(true);
            const QString cpf = ui_->CboCPF->currentText();
            entrada_->preencheCPFs();
            ui_->CboCPF->setEditText(cpf);
            // The keyboard goes back to the process field only when the file was written.
            if (GravaArquivo(*this, servicos_.mensagens))
                ui_->TxtProcesso->setFocus();
        } else if (Module1::Operacao == u"A"_s) {
            const int selecionada = linhaSelecionada();
            // A change needs a selected row to replace.
            if (selecionada < 0)
                return;
            if (const std::optional<Recusa> duplicada =
                    ChecaDuplicidade(modelo_, campos.notaEmpenho, selecionada)) {
                recusar(*duplicada);
                return;
            }
            // Selects the row index that substitui returns for the replaced advance.
            lista_->selecionaSomente(modelo_.substitui(selecionada, registro));
            modelo_.renomeiaCredor(ChaveCPF(registro.cpf), registro.nome);
            // A change that could not be written stays in the edit, so it can be confirmed again.
            if (GravaArquivo(*this, servicos_.mensagens))
                CmdVoltar_Click();
        }
    } catch (const Falha& falha) {
        servicos_.mensagens.mostra(falha.texto());
    }
}

void FrmAdiantamentos::CmdExcluir_Click()
{
    // The question comes first. GuardaExclusao then runs whichever answer was given, and its
    // result chooses what follows.
    const Resposta resposta =
        servicos_.mensagens.mostra(u"Confirma a exclusão."_s, Icone::Pergunta, Botoes::OkCancelar,
                                   u"Exclusão de Adiantamento"_s);
    // Thousands of rows may go and the register is written again.
    const Ocupado ocupado(servicos_.atividade);
    if (resposta == Resposta::Ok) {
        // Only rows selected across every column are removed.
        modelo_.removeLinhas(lista_->linhasInteiras());
        // Every selected row is gone, so none is selected, whichever way the list was redrawn.
        ui_->LvwAdiantamentos->selectionModel()->clearSelection();
    }
    const DepoisDaExclusao depois = GuardaExclusao(*this, servicos_.mensagens);
    // The list is now empty: the entry is cleared, the element combo goes back to its first item,
    // and the row commands are turned off.
    if (depois == DepoisDaExclusao::Vazio) {
        entrada_->limpaAdiantamento();
        ui_->CboElemEcon->setCurrentIndex(0);
        comandos_->deLinhasERegistro(false);
        return;
    }
    // The register was not written, so the window stays as it is.
    if (depois == DepoisDaExclusao::NaoGravado)
        return;
    comandos_->deLinhasERegistro(true);
    // The first row joins the selection and becomes the one the list reports as selected.
    ui_->LvwAdiantamentos->selectionModel()->setCurrentIndex(
        lista_->indice(0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    LvwAdiantamentos_Click();
}

// ---- printed report (F5)

void FrmAdiantamentos::CmdImprimir_Click()
{
    // Printing and preview take the same header and rows.
    ImprimeRelatorio(CabecalhoAberto(*this), modelo_.todas(), servicos_);
}

void FrmAdiantamentos::visualizaRelatorio()
{
    VisualizaRelatorio(CabecalhoAberto(*this), modelo_.todas(), servicos_);
}

// ---- submission file for the audit court (F6)

void FrmAdiantamentos::CmdGravarArquivo_Click()
{
    if (bloqueado_)
        return;
    // PreparaEnvio returns the field it refused, if any, and that field takes the keyboard.
    if (const std::optional<Campo> recusado = PreparaEnvio(*this, *this, *this, servicos_))
        foca(*recusado);
}

// ---- restore from backup (F7)

void FrmAdiantamentos::CmdRestaurar_Click()
{
    frmRestaurarCopiaSeguranca dialogo(*this, *this, servicos_);
    // Encerrado means the program is ending, so the window is not refreshed.
    if (dialogo.exec() == frmGrava::Encerrado)
        return;
    // After the dialog, the keyboard comes back to this window and the entry shows the selected
    // row again.
    DevolveTeclado(*this);
    LvwAdiantamentos_Click();
}

// ---- import (F8)

void FrmAdiantamentos::CmdImportar_Click()
{
    FrmImportacao dialogo(*this, servicos_, this);
    dialogo.exec();
    DevolveTeclado(*this);
    LvwAdiantamentos_Click();
}

// ---- exit (Esc)

void FrmAdiantamentos::CmdSair_Click()
{
    // A verification or a submission run lets events through with the register half replaced:
    // nothing may be written or ended from inside it.
    if (bloqueado_)
        return;
    // Nothing is registered when the year and organ are blank, there are no rows and the change
    // command is off.
    const bool semRegistro =
        (ui_->TxtExercicio->text() + ui_->TxtOrgao->text()).trimmed().isEmpty() &&
        modelo_.linhas() == 0 && !ui_->CmdAlterar->isEnabled();
    // With no exercise started, or nothing registered, the program ends without asking.
    if (!ui_->CmdIncluir->isEnabled() || semRegistro) {
        servicos_.encerramento.encerra();
        return;
    }
    if (!Module1::PendenteGravar.isEmpty()) {
        // Pending changes are written first; a failed write cancels the exit.
        if (!GravaArquivo(*this, servicos_.mensagens))
            return;
        Module1::PendenteGravar.clear();
    }
    // A register with no rows is ended without the exit dialog.
    if (modelo_.linhas() == 0) {
        servicos_.encerramento.encerra();
        return;
    }
    // QPointer becomes null once the dialog is destroyed. While it lives, the same dialog is shown
    // again instead of a second one.
    if (frmSair_.isNull())
        frmSair_ = new frmSair(*this, *this, servicos_);
    frmSair_->show();
    frmSair_->raise();
    frmSair_->activateWindow();
}

void FrmAdiantamentos::closeEvent(QCloseEvent* evento)
{
    // The close request runs the exit command. The window closes only if that command, or its
    // dialog, set PodeDescarregar.
    CmdSair_Click();
    // The program ends only where the exit command or its dialog end it.
    if (Module1::PodeDescarregar)
        evento->accept();
    else
        evento->ignore();
}

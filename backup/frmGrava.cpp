/*
 * Runs the write/restore dialog in the mode Module1::ModoGrava holds when it loads, so a caller
 * must set the mode first: "R" lists the backups of a folder and restores one, and other modes
 * copy a file into the folder through CopiaDe. Mostra and MostraModal both go through Novo, which
 * replaces any dialog already open, runs Form_Load and fits the dialog on screen. Form_Load throws
 * Falha when the start drive is unusable, while a Falha during the command ends the program and
 * finishes the dialog with Encerrado.
 */
#include "frmGrava.h"

#include "CabeNaTela.h"
#include "Falha.h"
#include "Foco.h"
#include "FormRegistro.h"
#include "Gravacao.h"
#include "ListasArquivos.h"
#include "Module1.h"
#include "NomesControles.h"
#include "Registro.h"
#include "Servicos.h"
#include "ui_frmGrava.h"

#include <QStyle>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Looks only among direct children, where the constructor parents every frmGrava; null when none
// is open.
frmGrava* Aberto(QWidget& principal)
{
    return principal.findChild<frmGrava*>(QString(), Qt::FindDirectChildrenOnly);
}

// A new dialog, prepared for the mode, in place of the one already open.
frmGrava* Novo(QWidget& principal, FormRegistro& form, Servicos& servicos)
{
    // Deleting null does nothing; a dialog left open by Mostra is destroyed so that only one reads
    // the shared mode.
    delete Aberto(principal);
    auto* dialogo = new frmGrava(principal, form, servicos);
    // Form_Load may throw before the dialog is ever closed, so WA_DeleteOnClose would not free it:
    // it is deleted here and the Falha goes on to the caller.
    try {
        dialogo->Form_Load();
    } catch (...) {
        delete dialogo;
        throw;
    }
    CabeNaTela(*dialogo);
    return dialogo;
}

} // namespace

void frmGrava::Mostra(QWidget& principal, FormRegistro& form, Servicos& servicos)
{
    frmGrava* dialogo = Novo(principal, form, servicos);
    connect(dialogo, &QDialog::finished, &principal, [&principal] { DevolveTeclado(principal); });
    dialogo->show();
}

int frmGrava::MostraModal(QWidget& principal, FormRegistro& form, Servicos& servicos)
{
    // Blocks until the dialog ends with Accepted, Rejected, or Encerrado when a failure ended the
    // program.
    const int resultado = Novo(principal, form, servicos)->exec();
    // To the dialog that opened this one, when it is still open.
    DevolveTeclado(principal);
    return resultado;
}

frmGrava::frmGrava(QWidget& principal, FormRegistro& form, Servicos& servicos)
    : QDialog(&principal), form_(form), servicos_(servicos), ui_(std::make_unique<Ui::frmGrava>())
{
    ui_->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    drvDrive = PoeListaUnidades(servicos_.unidades, *ui_->caixaUnidades, *ui_->dirDiretorio);
    NomeiaPelosRotulos(*this);
    // The file list shows only in a restore, of the backups there.
    ui_->File1->definePadrao(u"*.txt"_s);
    ui_->File1->hide();

    connect(ui_->dirDiretorio, &ListaPastas::mudou, this, &frmGrava::dirDiretorio_Change);
    connect(ui_->File1, &QListWidget::itemSelectionChanged, this, &frmGrava::File1_Click);
    connect(ui_->CmdImportar, &QPushButton::clicked, this, &frmGrava::CmdImportar_Click);
    connect(ui_->CmdCancelar, &QPushButton::clicked, this, &frmGrava::CmdCancelar_Click);
}

frmGrava::~frmGrava() = default;

void frmGrava::Form_Load()
{
    modo_ = Module1::ModoGrava;
    // A missing c: drive, or one its check refuses, aborts the load with a Falha.
    drvDrive->defineUnidade(u'c');
    const Unidade* unidade = drvDrive->unidade();
    if (unidade == nullptr)
        throw Falha::numerada(Falha::DispositivoIndisponivel);
    if (const std::optional<Falha> falha = servicos_.unidades.verifica(*unidade))
        throw *falha;
    ui_->dirDiretorio->defineCaminho(unidade->raiz);
    // Changes of the drive from here on are the operator's.
    connect(drvDrive, &ListaUnidades::mudou, this, &frmGrava::drvDrive_Change);

    // A write needs no chosen file, so its button is enabled at once.
    if (modo_ != u"R"_s) {
        ui_->CmdImportar->setText(u"Gravar"_s);
        ui_->CmdImportar->setEnabled(true);
        return;
    }
    ui_->File1->show();
    // A version's whole name shows, the versions of one second told apart by their counter.
    ui_->File1->setMinimumWidth(
        ui_->File1->fontMetrics().horizontalAdvance(u"PravexBkp2005-20261210-173000_10.txt"_s) +
        4 * ui_->File1->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
        fontMetrics().averageCharWidth());
    ui_->File1->defineOrdem(OrdemDasCopias);
    ui_->File1->defineCaminho(ui_->dirDiretorio->caminho());
    ui_->File1->definePadrao(u"pravexbkp*.txt"_s);
    ui_->CmdImportar->setText(u"Restaurar"_s);
    // Stays disabled until File1_Click sees a backup chosen.
    ui_->CmdImportar->setEnabled(false);
}

void frmGrava::drvDrive_Change()
{
    // Only an accepted drive moves the folder list to its root; otherwise the folder stays where
    // it was.
    if (const Unidade* unidade = UnidadeAceita(*drvDrive, servicos_.unidades, servicos_.mensagens))
        ui_->dirDiretorio->defineCaminho(unidade->raiz);
}

void frmGrava::dirDiretorio_Change()
{
    ui_->File1->defineCaminho(ui_->dirDiretorio->caminho());
}

void frmGrava::File1_Click()
{
    // A restore needs a chosen file; refilling the list for another folder drops the choice.
    if (modo_ == u"R"_s)
        ui_->CmdImportar->setEnabled(ui_->File1->quantidade() > 0 &&
                                     !ui_->File1->selecionado().isEmpty());
}

void frmGrava::CmdImportar_Click()
{
    try {
        // Writing needs no file in the folder; a restore needs the one chosen.
        if (modo_ == u"R"_s && ui_->File1->selecionado().isEmpty()) {
            servicos_.mensagens.mostra(u"Nenhum arquivo selecionado"_s);
            return;
        }
        const QString pasta = ui_->dirDiretorio->caminho();
        // The drive is found from the folder, by the longest drive root holding it: with root /
        // for c and /mnt/a for a, the folder /mnt/a/x is on a and refused.
        if (const std::optional<QString> recusa =
                RecusaUnidade(LetraDaPasta(servicos_.unidades.lista(), pasta))) {
            servicos_.mensagens.mostra(*recusa);
            return;
        }
        // A copy to a slow medium, or a whole register loaded.
        const Ocupado ocupado(servicos_.atividade);
        const QString exercicio = ExercicioAberto();
        if (const std::optional<CopiaDoModo> copia =
                CopiaDe(modo_, exercicio, Module1::ArquivoExercicio, pasta)) {
            // Thrown so that a failed copy ends the program through the catch, as any Falha from
            // the restore does.
            if (const std::optional<Falha> falha = Copia(*copia))
                throw *falha;
            servicos_.mensagens.mostra(copia->aviso, Icone::Informacao, Botoes::Ok, copia->titulo);
        } else if (modo_ == u"R"_s) {
            // A restore that failed has shown its message and left no exercise open; the dialog
            // stays open for another choice.
            if (!RestauraCopia(ui_->File1->caminhoSelecionado(), exercicio, form_,
                               servicos_.mensagens, servicos_.atividade))
                return;
        }
        accept();
    } catch (const Falha& falha) {
        encerraComFalha(falha);
    }
}

void frmGrava::CmdCancelar_Click()
{
    reject();
}

void frmGrava::encerraComFalha(const Falha& falha)
{
    servicos_.mensagens.mostra(TextoFalhaGravacao(modo_, falha));
    servicos_.mensagens.mostra(u"O sistema será finalizado."_s);
    servicos_.encerramento.encerra();
    // Encerrado tells a modal caller that the program is already ending, so it does nothing more.
    done(Encerrado);
}

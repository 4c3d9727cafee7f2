/*
 * Runs the import dialog: the drive list sets the folder list, the folder fills the file list and
 * enables the import button, and importing hands the file to VerificaImportacao with ImportarDados
 * as the step it calls to load the data. For the length of one verification the file is held in
 * arquivoEmVerificacao_, so the conversion reads the bytes that were checked. ImportarDados
 * converts the file whole and only then replaces the header and rows of the main register. When a
 * file is refused with line problems, its problems, path and bytes are kept for "Problemas...",
 * which may return a corrected copy that is verified in turn. While a run lets events through,
 * bloqueiaComandos disables the controls and reject ignores Esc.
 */
#include "FrmImportacao.h"

#include "BarraProgresso.h"
#include "CabeNaTela.h"
#include "ConversaoImportacao.h"
#include "FormRegistro.h"
#include "LeitorBytes.h"
#include "ListasArquivos.h"
#include "ModeloAdiantamentos.h"
#include "Module1.h"
#include "NomesControles.h"
#include "Registro.h"
#include "Servicos.h"
#include "Verificacao.h"
#include "frmProblemas.h"
#include "ui_FrmImportacao.h"

#include <QFileInfo>
#include <QSignalBlocker>

using namespace Qt::Literals::StringLiterals;

namespace
{

// The drive the dialog opens at, and returns to when another cannot be used.
constexpr char16_t UnidadeInicial = u'c';

} // namespace

FrmImportacao::FrmImportacao(FormRegistro& registro, Servicos& servicos, QWidget* pai)
    : QDialog(pai), registro_(registro), servicos_(servicos),
      ui_(std::make_unique<Ui::FrmImportacao>())
{
    ui_->setupUi(this);
    // The drive list is made here from the service's drives, so drvDrive must be set before the
    // connections below use it.
    drvDrive = PoeListaUnidades(servicos_.unidades, *ui_->caixaUnidades, *ui_->dirDiretorio);
    NomeiaPelosRotulos(*this);
    ui_->File1->definePadrao(u"*.txt;*.csv"_s);
    // The frame keeps its height while the label and the bar come and go.
    ui_->fraImportacao->setMinimumHeight(ui_->fraImportacao->sizeHint().height());
    ui_->LabStatus->hide();
    ui_->ProgressBar1->hide();
    const int largura = fontMetrics().averageCharWidth();
    // With an average character width of 7 pixels, the dialog is at least 560 by 364 pixels, or
    // its size hint where that is larger.
    resize(qMax(sizeHint().width(), 80 * largura), qMax(sizeHint().height(), 26 * largura * 2));
    CabeNaTela(*this);

    connect(drvDrive, &ListaUnidades::mudou, this, &FrmImportacao::drvDrive_Change);
    connect(ui_->dirDiretorio, &ListaPastas::mudou, this, &FrmImportacao::dirDiretorio_Change);
    connect(ui_->CmdImportar, &QPushButton::clicked, this, &FrmImportacao::CmdImportar_Click);
    connect(ui_->CmdCancelar, &QPushButton::clicked, this, &FrmImportacao::CmdCancelar_Click);
    connect(ui_->CmdProblemas, &QPushButton::clicked, this, &FrmImportacao::CmdProblemas_Click);
    // The list belongs to the file refused: picking another leaves it behind.
    connect(ui_->File1, &QListWidget::currentRowChanged, this, [this] {
        if (ui_->File1->caminhoSelecionado() != arquivoRecusado_)
            esqueceProblemas();
    });
    // Double click or Enter on a file imports it, as the button does.
    connect(ui_->File1, &QListWidget::itemActivated, this, [this] {
        if (ui_->CmdImportar->isEnabled())
            CmdImportar_Click();
    });

    // Form_Load: the start drive at its folder; the file list and the button follow the folder.
    {
        // The signal is held back so that the folder is set once, by the explicit call below,
        // whether or not defineUnidade would have announced a change.
        const QSignalBlocker semAviso(drvDrive);
        drvDrive->defineUnidade(UnidadeInicial);
    }
    drvDrive_Change();
}

FrmImportacao::~FrmImportacao() = default;

// ---- drives, folders, files

void FrmImportacao::drvDrive_Change()
{
    // When UnidadeAceita gives no drive, the folder list is left as it was.
    if (const Unidade* unidade = UnidadeAceita(*drvDrive, servicos_.unidades, servicos_.mensagens))
        ui_->dirDiretorio->defineCaminho(unidade->raiz);
}

void FrmImportacao::dirDiretorio_Change()
{
    // Problems kept so far belong to a file of the previous folder.
    esqueceProblemas();
    ui_->File1->defineCaminho(ui_->dirDiretorio->caminho());
    if (ui_->File1->quantidade() > 0) {
        // The first file is selected so that the button imports at once; an empty folder leaves
        // nothing to import and disables it.
        ui_->File1->setCurrentRow(0);
        ui_->CmdImportar->setEnabled(true);
    } else {
        ui_->CmdImportar->setEnabled(false);
    }
}

QString FrmImportacao::arquivoSelecionado() const
{
    return ui_->File1->caminhoSelecionado();
}

// ---- commands

void FrmImportacao::CmdCancelar_Click()
{
    reject();
}

void FrmImportacao::reject()
{
    // CmdCancelar_Click also comes through here, so Cancel is ignored during a run as well.
    if (bloqueado_)
        return;
    QDialog::reject();
}

void FrmImportacao::CmdImportar_Click()
{
    // The button, double click and Enter all arrive here; when blocked or when no file is
    // selected, nothing happens.
    if (bloqueado_ || ui_->File1->selecionado().isEmpty())
        return;
    verificaEImporta(arquivoSelecionado());
}

void FrmImportacao::verificaEImporta(const QString& caminho)
{
    esqueceProblemas();
    // The file is read once and held until the verification ends; ImportarDados converts this same
    // object, and the reset below makes a later call read the selection afresh.
    arquivoEmVerificacao_ = std::make_unique<ArquivoLido>(caminho);
    ImportacaoVerificada verificada;
    {
        const Ocupado ocupado(servicos_.atividade);
        verificada = VerificaImportacao(*arquivoEmVerificacao_, *this, servicos_.mensagens,
                                        servicos_.atividade, [this] { return ImportarDados(); });
    }
    // Problems are kept only when the file was not imported and lines were listed; otherwise the
    // button stays disabled by esqueceProblemas above.
    if (!verificada.importado && !verificada.problemas.isEmpty()) {
        problemas_ = std::move(verificada.problemas);
        arquivoRecusado_ = caminho;
        // The verified bytes are kept as a copy, so the problems dialog works on what was checked
        // even if the file on disk changes.
        originalRecusado_ = arquivoEmVerificacao_->original();
        ui_->CmdProblemas->setEnabled(true);
    }
    arquivoEmVerificacao_.reset();
}

void FrmImportacao::esqueceProblemas()
{
    problemas_.clear();
    arquivoRecusado_.clear();
    originalRecusado_.clear();
    ui_->CmdProblemas->setEnabled(false);
}

void FrmImportacao::CmdProblemas_Click()
{
    if (bloqueado_ || problemas_.isEmpty())
        return;
    QString copia;
    {
        frmProblemas dialogo(arquivoRecusado_, originalRecusado_, problemas_, servicos_, this);
        dialogo.exec();
        copia = dialogo.copiaCorrigida();
    }
    if (!copia.isEmpty())
        verificaCopiaCorrigida(copia);
}

void FrmImportacao::verificaCopiaCorrigida(const QString& copia)
{
    const QFileInfo arquivo(copia);
    // When the copy lies in the listed folder, the list is reloaded and the copy selected with its
    // signals held, so the row change does not run the handler that forgets problems.
    if (QFileInfo(ui_->File1->caminho()) == QFileInfo(arquivo.absolutePath())) {
        const QSignalBlocker semAviso(ui_->File1);
        ui_->File1->defineCaminho(ui_->File1->caminho());
        for (int i = 0; i < ui_->File1->quantidade(); ++i)
            if (ui_->File1->nome(i) == arquivo.fileName())
                ui_->File1->setCurrentRow(i);
        ui_->CmdImportar->setEnabled(ui_->File1->quantidade() > 0);
    }
    // The copy is verified wherever it lies; if it is refused again, its remaining problems open
    // at once.
    verificaEImporta(copia);
    if (!problemas_.isEmpty())
        CmdProblemas_Click();
}

bool FrmImportacao::ImportarDados()
{
    mostraStatus(u"Importando..."_s);
    // The bar starts at 1 because the conversion reports 2 after the header record.
    ui_->ProgressBar1->setMinimum(1);
    ui_->ProgressBar1->setValue(1);
    ui_->ProgressBar1->show();
    barraDesenhada_.invalidate();
    // Events are let through so that the label and the bar are on screen before the conversion
    // runs.
    servicos_.atividade.processaEventos();

    ArquivoLido selecionado(arquivoSelecionado());
    // Called from a verification, the conversion uses the verified bytes; otherwise the selected
    // file is read now.
    ArquivoLido& arquivo = arquivoEmVerificacao_ ? *arquivoEmVerificacao_ : selecionado;
    const ResultadoImportacao resultado =
        ConverteImportacao(arquivo, [this](int valor) { avancaProgresso(valor); });
    // A refused record leaves the register untouched: the message gives its number, and the dialog
    // stays open because false is returned.
    if (const auto* recusado = std::get_if<RegistroRecusado>(&resultado)) {
        servicos_.mensagens.mostra(MensagemRegistroRecusado(recusado->registro), Icone::Parada);
        return false;
    }

    DadosImportados dados = std::get<DadosImportados>(resultado);
    // An empty file has no header, so the header fields keep what they hold, while the rows are
    // still replaced by the empty list.
    if (dados.cabecalho) {
        registro_.defineCabecalho(*dados.cabecalho);
        // The register now belongs to the header's exercise: it is written to that exercise's
        // data file, and deleting its last row removes that file.
        AbreExercicio(dados.cabecalho->exercicio);
    }
    registro_.lista().defineLinhas(std::move(dados.adiantamentos));
    // PendenteGravar is set to "I" only when the import brought rows.
    Module1::PendenteGravar.clear();
    if (registro_.lista().linhas() > 0) {
        registro_.habilitaRegistro();
        registro_.selecionaLinha(0);
        Module1::PendenteGravar = u"I"_s;
    }

    servicos_.mensagens.bipe();
    mostraStatus(u"Importado !"_s);
    servicos_.atividade.processaEventos();
    servicos_.mensagens.mostra(u"Importação efetuada com sucesso!"_s, Icone::Exclamacao);
    // The dialog is closed before true is returned to the verification.
    accept();
    return true;
}

// ---- PainelVerificacao

void FrmImportacao::mostraProgresso(int minimo, int maximo, int valor)
{
    ui_->ProgressBar1->setRange(minimo, maximo);
    ui_->ProgressBar1->setValue(valor);
    ui_->ProgressBar1->show();
    barraDesenhada_.invalidate();
}

void FrmImportacao::avancaProgresso(int valor)
{
    // Each value given to the bar costs it a style computation: a line at a time, that was most
    // of an import's time.
    AvancaBarra(*ui_->ProgressBar1, valor, barraDesenhada_);
}

void FrmImportacao::bloqueiaComandos(bool bloqueados)
{
    // A repeated call with the same state is ignored, so the focus saved is the one from before
    // the first block.
    if (bloqueados == bloqueado_)
        return;
    bloqueado_ = bloqueados;
    if (bloqueados)
        focoAntesDoBloqueio_ = focusWidget();
    for (QWidget* w : std::initializer_list<QWidget*>{ui_->Frame1, ui_->Frame2, ui_->fraArquivo,
                                                      ui_->CmdCancelar})
        w->setEnabled(!bloqueados);
    // Unblocking enables the import button only when a file is selected.
    ui_->CmdImportar->setEnabled(!bloqueados && !ui_->File1->selecionado().isEmpty());
    // QPointer is null once the widget is destroyed; focus returns only to a widget that is still
    // enabled.
    if (!bloqueados && focoAntesDoBloqueio_ && focoAntesDoBloqueio_->isEnabled())
        focoAntesDoBloqueio_->setFocus();
}

void FrmImportacao::mostraStatus(const QString& texto)
{
    ui_->LabStatus->setText(texto);
    ui_->LabStatus->show();
}

void FrmImportacao::ocultaStatus(bool esvaziaTexto)
{
    ui_->LabStatus->hide();
    // Both the label and the bar are hidden; the label keeps its text unless esvaziaTexto asks for
    // it to be cleared.
    ui_->ProgressBar1->hide();
    if (esvaziaTexto)
        ui_->LabStatus->clear();
}

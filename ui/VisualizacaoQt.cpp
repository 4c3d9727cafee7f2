/*
 * Runs the print preview. VisualizacaoQt shows a modal JanelaVisualizacao over the active window,
 * sized and centred by Posiciona, and calls DevolveTeclado on that window afterwards. The window
 * builds its form and wires the buttons to its VistaPaginas and to its own handlers. It keeps the
 * page label and the previous/next buttons in step with paginaMudou. Printing is left to the
 * callback it receives. Saving asks for a file name, writes through GravaArquivoPdf and reports
 * any failure through Mensagens.
 */
#include "VisualizacaoQt.h"

#include "DesenhoRelatorio.h"
#include "Foco.h"
#include "GravaPdf.h"
#include "Substituto.h"
#include "ui_JanelaVisualizacao.h"

#include <QApplication>
#include <QBuffer>
#include <QPointer>
#include <QScreen>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Big enough to read a page of 120 columns without zooming first, over the middle of the window
// it was asked from.
void Posiciona(QDialog& janela, const QWidget* principal)
{
    const QScreen* tela = janela.screen();
    if (!tela)
        return;
    const QRect livre = tela->availableGeometry();
    // The window gets 80% of the free width and 90% of the free height.
    janela.resize(livre.width() * 4 / 5, livre.height() * 9 / 10);
    QRect lugar(QPoint(), janela.size());
    lugar.moveCenter(principal ? principal->frameGeometry().center() : livre.center());
    // The window is pushed back inside the screen. Example: free area 1920 wide, window 1536 wide,
    // centred at x 300, gives left -468, which is bounded to 0.
    lugar.moveTopLeft(QPoint(qBound(livre.left(), lugar.left(), livre.right() - lugar.width()),
                             qBound(livre.top(), lugar.top(), livre.bottom() - lugar.height())));
    janela.move(lugar.topLeft());
}

// Writes the document as a PDF file that takes the place of any file of that name only once it
// is whole on the disk. The pages are made in memory first: every write to the disk is counted.
std::optional<Falha> GravaArquivoPdf(const QString& arquivo, const DocumentoImpresso& documento)
{
    // The whole PDF is made before anything is opened on the disk, so a failure of GravaPdf writes
    // nothing.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    if (const std::optional<Falha> falha = GravaPdf(pdf, PaginaRelatorio(), documento))
        return falha;
    ArquivoSubstituto destino(arquivo);
    if (const std::optional<Falha> falha = destino.abre())
        return falha;
    // A short write discards the new file and returns its write failure. Otherwise confirma gives
    // the result.
    if (destino.write(pdf.data()) != pdf.size()) {
        destino.descarta();
        return destino.falhaDeEscrita();
    }
    return destino.confirma();
}

} // namespace

JanelaVisualizacao::JanelaVisualizacao(const DocumentoImpresso& documento,
                                       const QPageLayout& pagina, QString nomeArquivo,
                                       std::function<void()> imprime, Mensagens& mensagens,
                                       DialogoArquivo& dialogo, QWidget* pai)
    : QDialog(pai), ui_(std::make_unique<Ui::JanelaVisualizacao>()), documento_(documento),
      nomeArquivo_(std::move(nomeArquivo)), imprime_(std::move(imprime)), mensagens_(mensagens),
      dialogo_(dialogo)
{
    // setupUi creates the widgets that the connections below refer to.
    ui_->setupUi(this);
    VistaPaginas& vista = *ui_->Vista;
    connect(ui_->CmdImprimir, &QPushButton::clicked, this, &JanelaVisualizacao::CmdImprimir_Click);
    connect(ui_->CmdSalvarPdf, &QPushButton::clicked, this,
            &JanelaVisualizacao::CmdSalvarPdf_Click);
    // vaiParaPagina bounds the index, so going back from page 0 stays on page 0.
    connect(ui_->CmdAnterior, &QPushButton::clicked, this,
            [this] { ui_->Vista->vaiParaPagina(ui_->Vista->paginaAtual() - 1); });
    connect(ui_->CmdProxima, &QPushButton::clicked, this,
            [this] { ui_->Vista->vaiParaPagina(ui_->Vista->paginaAtual() + 1); });
    // Each step is 1.25. Reducing divides by the same factor, within the bounds that amplia keeps.
    connect(ui_->CmdReduzir, &QPushButton::clicked, this, [this] { ui_->Vista->amplia(1 / 1.25); });
    connect(ui_->CmdAmpliar, &QPushButton::clicked, this, [this] { ui_->Vista->amplia(1.25); });
    connect(ui_->CmdLargura, &QPushButton::clicked, &vista, &VistaPaginas::ajustaLargura);
    connect(ui_->CmdPaginaInteira, &QPushButton::clicked, &vista, &VistaPaginas::ajustaPagina);
    connect(ui_->CmdFechar, &QPushButton::clicked, this, &QDialog::reject);
    // Connected before mostra so that the page mostra emits reaches the label. The call to
    // mostraPagina(0) sets the label even when nothing is emitted, as with a document that has no
    // pages.
    connect(&vista, &VistaPaginas::paginaMudou, this, &JanelaVisualizacao::mostraPagina);
    vista.mostra(documento_, pagina);
    mostraPagina(0);
    // Focus goes to the view so that Home, End and the arrows scroll the pages.
    vista.setFocus();
}

JanelaVisualizacao::~JanelaVisualizacao() = default;

void JanelaVisualizacao::mostraPagina(int indice)
{
    const int total = ui_->Vista->paginas();
    // The index counts from 0 and is shown from 1, as in "Página 1 de 3".
    ui_->LabPagina->setText(u"Página %1 de %2"_s.arg(indice + 1).arg(total));
    ui_->CmdAnterior->setEnabled(indice > 0);
    // Each button is disabled at its own end of the document.
    ui_->CmdProxima->setEnabled(indice + 1 < total);
}

void JanelaVisualizacao::CmdImprimir_Click()
{
    imprime_();
    // Called once the callback returns, whatever it did.
    DevolveTeclado(*this);
}

void JanelaVisualizacao::CmdSalvarPdf_Click()
{
    const QString arquivo =
        dialogo_.nomeParaGravar(u"Salvar PDF"_s, nomeArquivo_, u"Arquivos PDF (*.pdf)"_s);
    // Called before the cancel check, so it also runs when no name is chosen.
    DevolveTeclado(*this);
    // An empty name means the dialog was cancelled.
    if (arquivo.isEmpty())
        return;
    if (const std::optional<Falha> falha = GravaArquivoPdf(arquivo, documento_))
        mensagens_.mostra(falha->texto());
}

void VisualizacaoQt::visualiza(const DocumentoImpresso& documento, const QString& nomeArquivo,
                               const std::function<void()>& imprime)
{
    // QPointer becomes null if that window is destroyed during the modal loop, so DevolveTeclado
    // is never called on a deleted widget.
    const QPointer<QWidget> principal = QApplication::activeWindow();
    JanelaVisualizacao janela(documento, PaginaRelatorio(), nomeArquivo, imprime, mensagens_,
                              dialogo_, principal);
    Posiciona(janela, principal);
    // exec blocks until the window closes, and the window lives on this stack frame until then.
    janela.exec();
    if (!principal.isNull())
        DevolveTeclado(*principal);
}

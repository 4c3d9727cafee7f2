/*
 * Prints or previews pages through Qt's own print system. imprime sends them straight to the
 * default printer, and visualiza opens a preview dialog on that printer, or on PDF output when
 * there is none. Both set the printer up with PreparaImpressora and draw PaginasProntas(paginas)
 * with DesenhaPaginas. The preview draws again each time its dialog asks, with the busy state on
 * while it draws. When the dialog closes, the keyboard goes back to the window it was opened from.
 */
#include "ImpressaoQt.h"

#include "DesenhoRelatorio.h"
#include "Foco.h"

#include <QApplication>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>

using namespace Qt::Literals::StringLiterals;

std::optional<Falha> ImpressaoQt::imprime(const QList<PaginaImpressa>& paginas)
{
    const QPrinterInfo padrao = QPrinterInfo::defaultPrinter();
    // With no default printer nothing is drawn, and the numbered failure is returned.
    if (padrao.isNull())
        return Falha::numerada(Falha::SemImpressora);
    QPrinter impressora(padrao, QPrinter::HighResolution);
    PreparaImpressora(impressora);
    return DesenhaPaginas(impressora, PaginasProntas(paginas));
}

std::optional<Falha> ImpressaoQt::visualiza(const QList<PaginaImpressa>& paginas)
{
    QPrinter impressora(QPrinter::HighResolution);
    const QPrinterInfo padrao = QPrinterInfo::defaultPrinter();
    // PDF output lets the preview open even on a machine with no printer at all.
    if (padrao.isNull())
        impressora.setOutputFormat(QPrinter::PdfFormat);
    else
        impressora.setPrinterName(padrao.printerName());
    PreparaImpressora(impressora);

    // A QPointer becomes null if the window is destroyed while the dialog runs, which the check
    // after exec relies on.
    const QPointer<QWidget> principal = QApplication::activeWindow();
    QPrintPreviewDialog janela(&impressora, principal);
    janela.setWindowTitle(u"Pravex"_s);
    // Big enough to read a page of 120 columns without zooming first, over the middle of the
    // window it was asked from.
    if (const QScreen* tela = janela.screen()) {
        const QRect livre = tela->availableGeometry();
        // For example, a 1920×1080 free area gives a 1536×972 dialog.
        janela.resize(livre.width() * 4 / 5, livre.height() * 9 / 10);
        QRect lugar(QPoint(), janela.size());
        lugar.moveCenter(principal ? principal->frameGeometry().center() : livre.center());
        // The clamp pulls a dialog centred near a screen edge back inside the free area.
        lugar.moveTopLeft(
            QPoint(qBound(livre.left(), lugar.left(), livre.right() - lugar.width()),
                   qBound(livre.top(), lugar.top(), livre.bottom() - lugar.height())));
        janela.move(lugar.topLeft());
    }
    // Called for the preview and again when the user prints from it; the failure kept is the
    // last drawing's.
    std::optional<Falha> falha;
    QObject::connect(&janela, &QPrintPreviewDialog::paintRequested, &janela,
                     [&](QPrinter* destino) {
                         // The busy state is set and cleared around each drawing, because the
                         // dialog asks more than once.
                         atividade_.ocupado(true);
                         falha = DesenhaPaginas(*destino, PaginasProntas(paginas));
                         atividade_.ocupado(false);
                     });
    janela.exec();
    if (!principal.isNull())
        DevolveTeclado(*principal);
    return falha;
}

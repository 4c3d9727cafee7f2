/*
 * Writes a report document to a device as a PDF, first through SuperficiePdf and, when that
 * surface cannot finish the file, again through QPdfWriter and a QPainter. Both paths draw the
 * same pages with DesenhaDocumento at ResolucaoImpressao.
 */
#include "GravaPdf.h"

#include "DesenhoRelatorio.h"
#include "SuperficiePdf.h"

#include <QPainter>
#include <QPdfWriter>

using namespace Qt::Literals::StringLiterals;

std::optional<Falha> GravaPdf(QIODevice& destino, const QPageLayout& pagina,
                              const DocumentoImpresso& documento)
{
    SuperficiePdf pdf(pagina, ResolucaoImpressao, u"Pravex"_s);
    if (DesenhaDocumento(pdf, documento))
        return Falha::numerada(Falha::ErroImpressora);
    const std::optional<QByteArray> arquivo = pdf.termina();
    // termina gives nothing when a face it drew in cannot be embedded, so the whole document is
    // drawn again by the toolkit; nothing has been written to `destino` yet.
    if (!arquivo)
        return GravaPdfQt(destino, pagina, documento);
    if (destino.write(*arquivo) != arquivo->size())
        return Falha::numerada(Falha::ErroImpressora);
    return std::nullopt;
}

std::optional<Falha> GravaPdfQt(QIODevice& destino, const QPageLayout& pagina,
                                const DocumentoImpresso& documento)
{
    QPdfWriter pdf(&destino);
    pdf.setResolution(ResolucaoImpressao);
    pdf.setPageLayout(pagina);
    pdf.setTitle(u"Pravex"_s);
    QPainter pintor;
    if (!pintor.begin(&pdf))
        return Falha::numerada(Falha::ErroImpressora);
    MedidasFontes medidas(pdf);
    SuperficiePintor superficie(pintor, medidas, pagina.paintRectPixels(ResolucaoImpressao).size(),
                                ResolucaoImpressao, &pdf);
    const std::optional<Falha> falha = DesenhaDocumento(superficie, documento);
    // The painter is ended even after a drawing failure, before that failure is returned.
    if (!pintor.end() || falha)
        return Falha::numerada(Falha::ErroImpressora);
    return std::nullopt;
}

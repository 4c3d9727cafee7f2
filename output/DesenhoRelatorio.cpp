/*
 * Draws a laid-out report on any SuperficieImpressao, shrinking the whole document by one factor
 * so its widest line and tallest page fit the surface's area. EscalaDocumento measures only the
 * pages paginasMaiores names; DesenhaDocumento then brackets each page between comecaPagina and
 * terminaPagina around DesenhaPagina. MedidasFontes caches metrics and SuperficiePintor caches
 * pixel-sized fonts, both keyed by size and weight. SuperficiePintor saves the painter in
 * comecaPagina and restores it in terminaPagina, so each page's scale starts from an unscaled
 * painter.
 */
#include "DesenhoRelatorio.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

using namespace Qt::Literals::StringLiterals;

QFont FonteRelatorio(double pontos, bool negrito)
{
    QFont fonte(u"Courier New"_s);
    // Named after the face, not left to a generic lookup: an unrelated mono face is wider.
    fonte.setFamilies({u"Courier New"_s, u"Liberation Mono"_s});
    fonte.setStyleHint(QFont::TypeWriter);
    fonte.setFixedPitch(true);
    fonte.setKerning(false);
    fonte.setPointSizeF(pontos);
    fonte.setBold(negrito);
    return fonte;
}

// On a miss the face is measured once on dispositivo_ (width of '0' as the column, ascent, line
// spacing); later calls with the same key return the stored entry.
const MedidaFonte& MedidasFontes::mede(double pontos, bool negrito)
{
    const QPair<double, bool> chave(pontos, negrito);
    auto achada = medidas_.constFind(chave);
    if (achada == medidas_.cend()) {
        const QFontMetricsF m(FonteRelatorio(pontos, negrito), &dispositivo_);
        achada = medidas_.insert(chave, {m.horizontalAdvance(u'0'), m.ascent(), m.lineSpacing()});
    }
    return *achada;
}

double EscalaDocumento(SuperficieImpressao& superficie, const DocumentoImpresso& documento)
{
    QSizeF ocupado;
    for (const int indice : documento.paginasMaiores()) {
        const PaginaImpressa pagina = documento.pagina(indice);
        double altura = 0;
        for (const LinhaImpressa& linha : pagina.linhas) {
            const MedidaFonte& m = superficie.mede(linha.pontos, linha.negrito);
            for (const ItemImpresso& item : linha.itens) {
                // Columns count from 1, so an item at column 1 with 10 characters ends 10 columns
                // in: with m.coluna at 7.2 that is 72 units.
                const double fim = (item.coluna - 1 + item.texto.size()) * m.coluna;
                ocupado.setWidth(qMax(ocupado.width(), fim));
            }
            altura += m.altura;
        }
        ocupado.setHeight(qMax(ocupado.height(), altura));
    }
    const QSizeF area = superficie.area();
    // Each overflowing side gives its own ratio and the smaller wins; content that fits is never
    // enlarged. An area of 500 by 800 against 1000 by 1000 gives 0.5, not 0.8.
    double escala = 1.0;
    if (ocupado.width() > area.width())
        escala = area.width() / ocupado.width();
    if (ocupado.height() > area.height())
        escala = qMin(escala, area.height() / ocupado.height());
    return escala;
}

void DesenhaPagina(SuperficieImpressao& superficie, const PaginaImpressa& pagina)
{
    double topo = 0;
    for (const LinhaImpressa& linha : pagina.linhas) {
        const MedidaFonte& m = superficie.mede(linha.pontos, linha.negrito);
        // The baseline sits one ascent below the line's top, so text hangs from topo; column 1
        // starts at x zero.
        for (const ItemImpresso& item : linha.itens)
            superficie.escreve(linha.pontos, linha.negrito,
                               QPointF((item.coluna - 1) * m.coluna, topo + m.ascendente),
                               item.texto);
        topo += m.altura;
    }
}

std::optional<Falha> DesenhaDocumento(SuperficieImpressao& superficie,
                                      const DocumentoImpresso& documento)
{
    const double escala = EscalaDocumento(superficie, documento);
    for (int p = 0; p < documento.paginas(); ++p) {
        if (!superficie.comecaPagina(escala))
            return Falha::numerada(Falha::ErroImpressora);
        DesenhaPagina(superficie, documento.pagina(p));
        if (!superficie.terminaPagina())
            return Falha::numerada(Falha::ErroImpressora);
    }
    return std::nullopt;
}

QPageLayout PaginaRelatorio(const QString& impressora)
{
    // A PDF file's page is the toolkit's PDF writer's: made without a printer, since a printer
    // made without one looks for the default printer, and the print server may not answer.
    const QPrinterInfo info =
        impressora.isEmpty() ? QPrinterInfo() : QPrinterInfo::printerInfo(impressora);
    // An empty name and a name the system does not know both give a null QPrinterInfo, so both
    // fall back to A4 portrait with 10-point margins.
    if (info.isNull())
        return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                           QMarginsF(10, 10, 10, 10), QPageLayout::Point);
    QPrinter pagina(info, QPrinter::HighResolution);
    pagina.setPageSize(QPageSize(QPageSize::A4));
    pagina.setPageOrientation(QPageLayout::Portrait);
    return pagina.pageLayout();
}

SuperficiePintor::SuperficiePintor(QPainter& pintor, MedidasFontes& medidas, QSizeF area,
                                   int resolucao, QPagedPaintDevice* paginado)
    : pintor_(pintor), medidas_(medidas), area_(area), resolucao_(resolucao), paginado_(paginado)
{
}

const MedidaFonte& SuperficiePintor::mede(double pontos, bool negrito)
{
    return medidas_.mede(pontos, negrito);
}

bool SuperficiePintor::comecaPagina(double escala)
{
    // Only later pages ask for a new page, since the device starts on one; with no paginated
    // device every page draws over the same surface.
    if (!primeira_ && paginado_ && !paginado_->newPage())
        return false;
    primeira_ = false;
    pintor_.save();
    pintor_.scale(escala, escala);
    return true;
}

void SuperficiePintor::escreve(double pontos, bool negrito, QPointF linhaBase, const QString& texto)
{
    const QPair<double, bool> chave(pontos, negrito);
    auto fonte = fontes_.constFind(chave);
    if (fonte == fontes_.cend()) {
        QFont f = FonteRelatorio(pontos, negrito);
        // Sized in the target's pixels, not points: at 1200 dpi a 10-point face is round(10 * 1200
        // / 72) = 167 pixels.
        f.setPixelSize(qRound(pontos * resolucao_ / 72.0));
        fonte = fontes_.insert(chave, f);
    }
    pintor_.setFont(*fonte);
    pintor_.drawText(linhaBase, texto);
}

bool SuperficiePintor::terminaPagina()
{
    pintor_.restore();
    return true;
}

/*
 * Shows the pages of a DocumentoImpresso in a column inside a scroll area and paints only the
 * pages that meet the area being repainted. Every position comes from the zoom, in screen pixels
 * per printer pixel: tamanhoPagina scales the sheet and passo adds the margin. retangulo and
 * atualizaBarras place the pages and size the scroll bars from those two. Pages are measured
 * against a PDF writer at the print resolution that writes into a memory buffer, and recently made
 * pages are kept in a short list. Each scroll works out the top page again and emits paginaMudou
 * when it changes.
 */
#include "VistaPaginas.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <cmath>

namespace
{

// Room around and between the pages, in screen pixels.
constexpr int Margem = 16;
// The last pages made that are kept: more than a screen shows at once.
constexpr qsizetype PaginasGuardadas = 8;

} // namespace

// The members are built in declaration order. The buffer exists before the writer takes it, and
// the writer exists before the measures take it.
VistaPaginas::VistaPaginas(QWidget* pai)
    : QAbstractScrollArea(pai), medidor_(&rascunho_), medidas_(medidor_)
{
    medidor_.setResolution(ResolucaoImpressao);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
}

VistaPaginas::~VistaPaginas() = default;

void VistaPaginas::mostra(const DocumentoImpresso& documento, const QPageLayout& pagina)
{
    documento_ = &documento;
    layout_ = pagina;
    // A new document drops the cached pages and the document scale. Setting atual_ to -1 makes the
    // next scrollContentsBy emit paginaMudou even if the top page is still 0.
    feitas_.clear();
    escala_ = 0;
    atual_ = -1;
    // paginaAtual is 0 here. The current fit mode recomputes the zoom for the new sheet, and a
    // free zoom keeps its value.
    ajusta(ajuste_);
    verticalScrollBar()->setValue(0);
    // Called directly because setValue(0) triggers no scroll when the bar is already at 0.
    scrollContentsBy(0, 0);
}

int VistaPaginas::paginas() const
{
    return documento_ ? documento_->paginas() : 0;
}

int VistaPaginas::paginaAtual() const
{
    // Maps -1, before anything is shown, to page 0.
    return qMax(atual_, 0);
}

void VistaPaginas::vaiParaPagina(int indice)
{
    if (paginas() == 0)
        return;
    indice = qBound(0, indice, paginas() - 1);
    // With passo 1116, page 3 goes to 3348, which leaves its top Margem below the top of the view.
    verticalScrollBar()->setValue(static_cast<int>(std::lround(indice * passo())));
}

void VistaPaginas::ajustaLargura()
{
    ajusta(Ajuste::Largura);
}

void VistaPaginas::ajustaPagina()
{
    ajusta(Ajuste::Pagina);
}

void VistaPaginas::amplia(double fator)
{
    const int pagina = paginaAtual();
    // The zoom stays between 1% and 100%. The page is noted first because scroll values are in
    // zoomed pixels and must be redone.
    zoom_ = qBound(0.01, zoom_ * fator, 1.0);
    ajuste_ = Ajuste::Livre;
    atualizaBarras();
    vaiParaPagina(pagina);
    viewport()->update();
}

void VistaPaginas::ajusta(Ajuste ajuste)
{
    ajuste_ = ajuste;
    const QSizeF folha = layout_.fullRectPixels(ResolucaoImpressao).size();
    // A layout with no size, as before mostra, changes only the mode.
    if (folha.isEmpty())
        return;
    const int pagina = paginaAtual();
    // Example: a viewport 800 wide leaves 768 free, and a sheet 4960 wide gives a zoom of about
    // 0.155.
    const QSizeF livre = viewport()->size() - QSizeF(2 * Margem, 2 * Margem);
    if (ajuste == Ajuste::Largura)
        zoom_ = livre.width() / folha.width();
    else if (ajuste == Ajuste::Pagina)
        zoom_ = qMin(livre.width() / folha.width(), livre.height() / folha.height());
    // A viewport smaller than its margins would give a zero or negative zoom.
    zoom_ = qMax(zoom_, 0.01);
    atualizaBarras();
    vaiParaPagina(pagina);
    viewport()->update();
}

QSizeF VistaPaginas::tamanhoPagina() const
{
    return QSizeF(layout_.fullRectPixels(ResolucaoImpressao).size()) * zoom_;
}

double VistaPaginas::passo() const
{
    return tamanhoPagina().height() + Margem;
}

QRectF VistaPaginas::retangulo(int indice) const
{
    const QSizeF tamanho = tamanhoPagina();
    const double largura = tamanho.width() + 2 * Margem;
    // Narrower pages are centred. Wider ones start at 0 and move with the horizontal bar.
    const double x =
        qMax(0.0, (viewport()->width() - largura) / 2) + Margem - horizontalScrollBar()->value();
    const double y = Margem + indice * passo() - verticalScrollBar()->value();
    return QRectF(QPointF(x, y), tamanho);
}

void VistaPaginas::atualizaBarras()
{
    const QSizeF tamanho = tamanhoPagina();
    const int largura = static_cast<int>(std::ceil(tamanho.width())) + 2 * Margem;
    horizontalScrollBar()->setRange(0, qMax(0, largura - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    // Far enough for the last page to come to the top, as every other page does.
    const int ultima = static_cast<int>(std::ceil((paginas() - 1) * passo()));
    // The range is the larger of the two values. With passo 500, 3 pages and a view 900 tall,
    // ultima is 1000 and altura is 1516 - 900 = 616, so the range is 1000.
    const int altura = static_cast<int>(std::ceil(paginas() * passo())) + Margem;
    verticalScrollBar()->setRange(0, qMax(qMax(0, ultima), altura - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    // A wheel or arrow step moves a twentieth of the view, and at least one pixel.
    verticalScrollBar()->setSingleStep(qMax(1, viewport()->height() / 20));
}

const PaginaImpressa& VistaPaginas::pagina(int indice)
{
    // Search through at most PaginasGuardadas entries. The returned reference holds only until the
    // next call, which may remove or move entries.
    for (const auto& [numero, feita] : std::as_const(feitas_)) {
        if (numero == indice)
            return feita;
    }
    // The oldest page made is dropped first, since a hit does not move its entry.
    if (feitas_.size() == PaginasGuardadas)
        feitas_.removeFirst();
    feitas_.append({indice, documento_->pagina(indice)});
    return feitas_.last().second;
}

void VistaPaginas::paintEvent(QPaintEvent* evento)
{
    if (paginas() == 0)
        return;
    QPainter pintor(viewport());
    pintor.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // Page p starts at Margem + p * passo - value in the view, so this is the first page that may
    // show.
    const int primeira =
        qMax(0, static_cast<int>((verticalScrollBar()->value() - Margem) / passo()));
    // The drawing starts at the printable area's corner, zoomed. After the scale below, painting
    // is done in printer pixels.
    const QPointF margem = QPointF(layout_.paintRectPixels(ResolucaoImpressao).topLeft()) * zoom_;
    const QSizeF area = layout_.paintRectPixels(ResolucaoImpressao).size();
    for (int p = primeira; p < paginas(); ++p) {
        const QRectF folha = retangulo(p);
        // Pages go downward in order, so the first page below the area to repaint ends the loop.
        if (folha.top() > evento->rect().bottom())
            break;
        if (!folha.intersects(evento->rect()))
            continue;
        // The shadow is drawn first, 2 pixels down and right of the sheet.
        pintor.fillRect(folha.translated(2, 2), palette().shadow());
        pintor.fillRect(folha, Qt::white);
        pintor.save();
        pintor.setClipRect(folha);
        pintor.translate(folha.topLeft() + margem);
        pintor.scale(zoom_, zoom_);
        pintor.setPen(Qt::black);
        SuperficiePintor superficie(pintor, medidas_, area, ResolucaoImpressao);
        // The factor the whole document is drawn at, found as the printer finds it.
        if (escala_ == 0)
            escala_ = EscalaDocumento(superficie, *documento_);
        superficie.comecaPagina(escala_);
        DesenhaPagina(superficie, pagina(p));
        superficie.terminaPagina();
        pintor.restore();
    }
}

void VistaPaginas::resizeEvent(QResizeEvent* evento)
{
    QAbstractScrollArea::resizeEvent(evento);
    // A free zoom keeps its value and only resizes the bars. A fitted zoom is computed again for
    // the new size.
    if (ajuste_ == Ajuste::Livre)
        atualizaBarras();
    else
        ajusta(ajuste_);
}

void VistaPaginas::keyPressEvent(QKeyEvent* evento)
{
    // Home and End go to the first and last page. Other keys scroll as the base class does.
    if (evento->key() == Qt::Key_Home) {
        vaiParaPagina(0);
        return;
    }
    if (evento->key() == Qt::Key_End) {
        vaiParaPagina(paginas() - 1);
        return;
    }
    QAbstractScrollArea::keyPressEvent(evento);
}

void VistaPaginas::scrollContentsBy(int dx, int dy)
{
    // The deltas are ignored because the pages are placed from the bar values and the whole
    // viewport is repainted.
    Q_UNUSED(dx);
    Q_UNUSED(dy);
    viewport()->update();
    if (paginas() == 0)
        return;
    // The page that takes most of the top of the view.
    const int pagina = qBound(
        0, static_cast<int>(std::lround(verticalScrollBar()->value() / passo())), paginas() - 1);
    // With passo 1116, a value of 1600 gives 1.43, which is page 1, and 1700 gives page 2. The
    // signal is sent only when the page changes.
    if (pagina != atual_) {
        atual_ = pagina;
        Q_EMIT paginaMudou(atual_);
    }
}

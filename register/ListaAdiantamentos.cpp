/*
 * Shows the advances model in a tree view, through ColunasVisiveis, and keeps the selection,
 * sorting, column widths and context menu in step with it. A click, or the release of a key that
 * moves the row, runs the aoMudarDeLinha callback, and a model reset selects the first row.
 * Sorting goes to the model by the title's key, with the header's arrow updated to match.
 * linhasInteiras and linhaSelecionada read the view's selection model in terms of the model's
 * rows.
 */
#include "ListaAdiantamentos.h"

#include "ColunasVisiveis.h"
#include "Foco.h"
#include "Medidas.h"
#include "ModeloAdiantamentos.h"
#include "RegrasEntrada.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QStyle>
#include <QTreeView>

using namespace Qt::Literals::StringLiterals;

namespace
{

// The rows whose every column is selected, ascending, read in one pass over the selection's
// ranges: asking the selection row by row walks all its ranges for each row.
std::vector<int> LinhasInteiras(const QItemSelectionModel& selecao, int linhas, int colunas)
{
    // A 64-bit mask holds one bit per column. Example: with 7 columns, todas is 127, bits 0 to 6.
    Q_ASSERT(colunas > 0 && colunas < 64);
    const quint64 todas = (quint64{1} << colunas) - 1;
    std::vector<quint64> cobertas(static_cast<size_t>(linhas), 0);
    for (const QItemSelectionRange& faixa : selecao.selection()) {
        if (!faixa.isValid() || faixa.parent().isValid())
            continue;
        // Bits left to right of the range. Example: left 2 and right 4 give 31 & ~3 = 28, bits 2,
        // 3 and 4.
        const quint64 mascara =
            ((quint64{1} << (faixa.right() + 1)) - 1) & ~((quint64{1} << faixa.left()) - 1);
        // Rows past the model's end are ignored. A row covered by several ranges collects the bits
        // of each.
        for (int l = faixa.top(); l <= faixa.bottom() && l < linhas; ++l)
            cobertas[static_cast<size_t>(l)] |= mascara;
    }
    std::vector<int> inteiras;
    for (int l = 0; l < linhas; ++l) {
        // A row counts only when the ranges together cover every column.
        if ((cobertas[static_cast<size_t>(l)] & todas) == todas)
            inteiras.push_back(l);
    }
    return inteiras;
}

} // namespace

// ColunasVisiveis sits between the model and the view, so view indexes count its columns, not the
// model's.
ListaAdiantamentos::ListaAdiantamentos(QTreeView& vista, ModeloAdiantamentos& modelo,
                                       std::function<void()> aoMudarDeLinha)
    : vista_(vista), modelo_(modelo), colunas_(new ColunasVisiveis(modelo, this)),
      aoMudarDeLinha_(std::move(aoMudarDeLinha))
{
    vista_.setModel(colunas_);
    vista_.header()->setSectionsClickable(true);
    vista_.header()->setSectionsMovable(false);
    dimensionaColunas();
    vista_.installEventFilter(this);
    vista_.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&vista_, &QWidget::customContextMenuRequested, this, &ListaAdiantamentos::mostraMenu);
    // A click on a row runs the row-change callback.
    connect(&vista_, &QTreeView::clicked, this, [this] { aoMudarDeLinha_(); });
    // After a reset, the first row is selected if there is one, so there is always a row to show.
    connect(&modelo_, &QAbstractItemModel::modelReset, this, [this] {
        if (modelo_.linhas() > 0)
            selecionaSomente(0);
    });
}

bool ListaAdiantamentos::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto != &vista_)
        return false;
    // On the release the view has already moved its current row on the key press, so the callback
    // sees the new row.
    if (evento->type() == QEvent::KeyRelease) {
        switch (static_cast<QKeyEvent*>(evento)->key()) {
        case Qt::Key_Down:
        case Qt::Key_PageDown:
        case Qt::Key_PageUp:
        case Qt::Key_End:
        case Qt::Key_Home:
        case Qt::Key_Up:
            aoMudarDeLinha_();
            break;
        default:
            break;
        }
    } else if (evento->type() == QEvent::KeyPress) {
        const auto& tecla = *static_cast<QKeyEvent*>(evento);
        const int k = tecla.key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter)
            MoveFoco(vista_);
        // The menu key, or Shift+F10 where the system does not make it one: at the current row.
        if (k == Qt::Key_Menu || (k == Qt::Key_F10 && tecla.modifiers() == Qt::ShiftModifier)) {
            const QRect atual = vista_.visualRect(vista_.currentIndex());
            // Without a current row, the menu opens at the viewport's top-left corner.
            mostraMenu(atual.isValid() ? atual.center() : QPoint());
            return true;
        }
    }
    return false;
}

void ListaAdiantamentos::mostraMenu(const QPoint& onde)
{
    // A disabled list, as during editing, offers no menu.
    if (!vista_.isEnabled())
        return;
    QMenu menu(&vista_);
    menu.setObjectName(u"MenuLista"_s);
    const QHeaderView* titulos = vista_.header();
    // One checkable sort action per visible column, checked only on the column the header shows as
    // sorted.
    for (int c = 0; c < colunas_->columnCount(); ++c) {
        QAction* ordena =
            menu.addAction(u"Ordenar por "_s + colunas_->headerData(c, Qt::Horizontal).toString());
        ordena->setCheckable(true);
        ordena->setChecked(titulos->isSortIndicatorShown() && titulos->sortIndicatorSection() == c);
        // Takes the column number plus one, as a header click does.
        connect(ordena, &QAction::triggered, this, [this, c] { ordenaPeloTitulo(c + 1); });
    }
    menu.exec(vista_.viewport()->mapToGlobal(onde));
    // As after every dialog: the window the menu was over takes the keyboard back.
    DevolveTeclado(vista_);
}

std::vector<int> ListaAdiantamentos::linhasInteiras() const
{
    // Uses the view's column count, so "whole row" means every visible column.
    return LinhasInteiras(*vista_.selectionModel(), modelo_.linhas(), colunas_->columnCount());
}

void ListaAdiantamentos::dimensionaColunas()
{
    QHeaderView* titulos = vista_.header();
    const QFontMetrics medida = vista_.fontMetrics();
    // The text margins the list draws an item with, and some air.
    const int margem =
        2 * (vista_.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &vista_) + 1) +
        medida.averageCharWidth();
    // The widest text each column can hold; for the element a usual one, whose code is what
    // counts (the entry field shows the whole name).
    QString amostras[Coluna::Total];
    amostras[Coluna::NotaEmpenho] = ComDigitoLargo(medida, u"000000000"_s);
    amostras[Coluna::ElementoEconomico] = u"339030  MATERIAL DE CONSUMO"_s;
    amostras[Coluna::CpfCredor] = ComDigitoLargo(medida, u"00000000000"_s);
    amostras[Coluna::Valor] = ComDigitoLargo(medida, u"00.000.000,00"_s);
    amostras[Coluna::PeriodoInicial] = ComDigitoLargo(medida, u"00/00"_s);
    amostras[Coluna::PeriodoFinal] = amostras[Coluna::PeriodoInicial];
    // The standard widths were measured for a small 8-point font: scaled to this font.
    const double escala = medida.averageCharWidth() / 6.0;
    for (int c = 0; c < colunas_->columnCount(); ++c) {
        const int twips = ModeloAdiantamentos::Colunas[c].larguraTwips;
        // The width is the largest of the scaled standard width, the title's size hint and the
        // sample text plus margin.
        int largura = qMax(static_cast<int>(ModeloAdiantamentos::pixelsDeTwips(twips) * escala),
                           titulos->sectionSizeHint(c));
        if (!amostras[c].isEmpty())
            largura = qMax(largura, medida.horizontalAdvance(amostras[c]) + margem);
        vista_.setColumnWidth(c, largura);
    }
    // The name takes what the others leave, and never less than its title.
    titulos->setMinimumSectionSize(titulos->sectionSizeHint(Coluna::NomeCredor));
    titulos->setStretchLastSection(false);
    titulos->setSectionResizeMode(Coluna::NomeCredor, QHeaderView::Stretch);
}

// The current row wins if it is selected; otherwise the lowest selected row.
int ListaAdiantamentos::linhaSelecionada() const
{
    const QItemSelectionModel* selecao = vista_.selectionModel();
    const QModelIndex atual = selecao->currentIndex();
    if (atual.isValid() && selecao->isRowSelected(atual.row()))
        return atual.row();
    const QModelIndexList linhas = selecao->selectedRows();
    int menor = -1;
    for (const QModelIndex& i : linhas)
        menor = menor < 0 ? i.row() : qMin(menor, i.row());
    return menor;
}

QModelIndex ListaAdiantamentos::indice(int linha) const
{
    return colunas_->index(linha, 0);
}

void ListaAdiantamentos::selecionaSomente(int linha)
{
    const QModelIndex primeira = indice(linha);
    // The row becomes current and the only selection, whole across its columns.
    vista_.selectionModel()->setCurrentIndex(primeira, QItemSelectionModel::ClearAndSelect |
                                                           QItemSelectionModel::Rows);
    vista_.scrollTo(primeira);
}

void ListaAdiantamentos::ordenaPeloTitulo(int titulo)
{
    const int chave = ChaveDoTitulo(titulo);
    Qt::SortOrder ordem = Qt::AscendingOrder;
    // The same key clicked again reverses the order; a new key starts ascending.
    if (modelo_.ordenado() && chave == modelo_.chaveOrdenacao())
        ordem = modelo_.ordem() == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    modelo_.ordena(chave, ordem);
    QHeaderView* titulos = vista_.header();
    titulos->setSortIndicatorShown(true);
    // Header sections count from 0, and titulo counts from 1.
    titulos->setSortIndicator(titulo - 1, ordem);
    // The sorted column's title keeps its words whole beside the arrow.
    if (titulos->sectionResizeMode(titulo - 1) != QHeaderView::Stretch &&
        titulos->sectionSize(titulo - 1) < titulos->sectionSizeHint(titulo - 1))
        titulos->resizeSection(titulo - 1, titulos->sectionSizeHint(titulo - 1));
}

#include "TotaisLista.h"

#include "ModeloAdiantamentos.h"
#include "TextoLido.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QTreeView>

#include <algorithm>
#include <vector>

TotaisLista::TotaisLista(QLabel& rotulo, QTreeView& vista, const ModeloAdiantamentos& modelo)
    : QObject(&rotulo), rotulo_(rotulo), vista_(vista), modelo_(modelo)
{
    // The view's own model and selection: both see a change at the same moment.
    const QAbstractItemModel* mostrado = vista_.model();
    connect(mostrado, &QAbstractItemModel::rowsInserted, this, &TotaisLista::atualiza);
    connect(mostrado, &QAbstractItemModel::rowsRemoved, this, &TotaisLista::atualiza);
    connect(mostrado, &QAbstractItemModel::modelReset, this, &TotaisLista::atualiza);
    connect(mostrado, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& deCima, const QModelIndex& deBaixo) {
                // A creditor renamed over many rows changes no value.
                if (deCima.column() <= Coluna::Valor && deBaixo.column() >= Coluna::Valor)
                    atualiza();
            });
    connect(vista_.selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TotaisLista::atualiza);
    atualiza();
}

Soma TotaisLista::selecionados() const
{
    const QItemSelectionModel* selecao = vista_.selectionModel();
    const int ultimaColuna = vista_.model()->columnCount() - 1;
    const int linhas = modelo_.linhas();
    Soma soma;
    // The list selects whole rows, each range spanning every column and no two overlapping. A
    // part of a row counts only when the rest of it is selected too.
    std::vector<int> partes;
    for (const QItemSelectionRange& faixa : selecao->selection()) {
        if (!faixa.isValid() || faixa.parent().isValid())
            continue;
        const int fim = std::min(faixa.bottom(), linhas - 1);
        if (faixa.left() == 0 && faixa.right() == ultimaColuna) {
            for (int l = faixa.top(); l <= fim; ++l) {
                ++soma.quantidade;
                soma.total += modelo_.linha(l).valor;
            }
        } else {
            for (int l = faixa.top(); l <= fim; ++l)
                partes.push_back(l);
        }
    }
    std::sort(partes.begin(), partes.end());
    partes.erase(std::unique(partes.begin(), partes.end()), partes.end());
    for (const int l : partes) {
        if (selecao->isRowSelected(l)) {
            ++soma.quantidade;
            soma.total += modelo_.linha(l).valor;
        }
    }
    return soma;
}

void TotaisLista::atualiza()
{
    MostraTextoLido(rotulo_, TextoTotais({modelo_.linhas(), modelo_.total()}, selecionados()));
}

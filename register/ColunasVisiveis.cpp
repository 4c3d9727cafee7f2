#include "ColunasVisiveis.h"

#include "ModeloAdiantamentos.h"

namespace
{

// The standard set shows its first columns and hides the sort keys after them.
int ColunasMostradas()
{
    int mostradas = 0;
    while (mostradas < Coluna::Total && ModeloAdiantamentos::Colunas[mostradas].larguraTwips != 0)
        ++mostradas;
    return mostradas;
}

} // namespace

ColunasVisiveis::ColunasVisiveis(QAbstractItemModel& modelo, QObject* pai)
    : QIdentityProxyModel(pai), colunas_(ColunasMostradas())
{
    setSourceModel(&modelo);
    // A change that reaches the hidden keys reaches the view only over the columns it has.
    disconnect(&modelo, &QAbstractItemModel::dataChanged, this, nullptr);
    connect(&modelo, &QAbstractItemModel::dataChanged, this, &ColunasVisiveis::repassaMudanca);
}

int ColunasVisiveis::columnCount(const QModelIndex& pai) const
{
    return qMin(QIdentityProxyModel::columnCount(pai), colunas_);
}

QModelIndex ColunasVisiveis::index(int linha, int coluna, const QModelIndex& pai) const
{
    if (coluna >= colunas_)
        return {};
    return QIdentityProxyModel::index(linha, coluna, pai);
}

void ColunasVisiveis::repassaMudanca(const QModelIndex& deCima, const QModelIndex& deBaixo,
                                     const QList<int>& papeis)
{
    if (deCima.column() >= colunas_)
        return;
    const int ultima = qMin(deBaixo.column(), colunas_ - 1);
    Q_EMIT dataChanged(index(deCima.row(), deCima.column()), index(deBaixo.row(), ultima), papeis);
}

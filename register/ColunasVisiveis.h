#pragma once

#include <QIdentityProxyModel>

// What the list of advances shows of the register's model: the columns of its standard set a
// clerk sees. The hidden sort keys stay in the model for sorting, out of the view and so out of
// what a screen reader is told; the rows are the model's own, one for one.
class ColunasVisiveis : public QIdentityProxyModel
{
    Q_OBJECT

public:
    explicit ColunasVisiveis(QAbstractItemModel& modelo, QObject* pai = nullptr);

    int columnCount(const QModelIndex& pai = {}) const override;
    QModelIndex index(int linha, int coluna, const QModelIndex& pai = {}) const override;

private:
    void repassaMudanca(const QModelIndex& deCima, const QModelIndex& deBaixo,
                        const QList<int>& papeis);

    int colunas_;
};

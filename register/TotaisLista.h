#pragma once

#include "Totais.h"

#include <QObject>

class ModeloAdiantamentos;
class QLabel;
class QTreeView;

// The label under the list that shows the register's totals and those of the selected rows. The
// register's sum is the model's running total; the selection's is added up over the selected
// rows alone, each time the selection or a value changes.
class TotaisLista : public QObject
{
    Q_OBJECT

public:
    TotaisLista(QLabel& rotulo, QTreeView& vista, const ModeloAdiantamentos& modelo);

    Soma selecionados() const;

private:
    void atualiza();

    QLabel& rotulo_;
    QTreeView& vista_;
    const ModeloAdiantamentos& modelo_;
};

#pragma once

#include "Servicos.h"

#include <QStringList>

// A drive list as the drive list shows it, each with the folder it opens at.
inline QStringList Rotulos(const QList<Unidade>& unidades)
{
    QStringList rotulos;
    for (const Unidade& unidade : unidades)
        rotulos.append(unidade.rotulo() + u' ' + unidade.raiz);
    return rotulos;
}

/*
 * Switches to Fusion when Qt can create it; otherwise the current style stays.
 */
#include "Estilo.h"

#include <QApplication>
#include <QStyleFactory>

using namespace Qt::Literals::StringLiterals;

void UsaEstiloDoPrograma()
{
    if (QStyle* fusion = QStyleFactory::create(u"Fusion"_s))
        QApplication::setStyle(fusion);
}

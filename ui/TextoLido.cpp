#include "TextoLido.h"

#include <QLabel>

void MostraTextoLido(QLabel& rotulo, const QString& texto)
{
    if (rotulo.text() == texto && rotulo.accessibleDescription() == texto)
        return;
    rotulo.setText(texto);
    // Setting the description raises the accessible event that announces it.
    rotulo.setAccessibleDescription(texto);
}

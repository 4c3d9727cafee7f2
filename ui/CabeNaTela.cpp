/*
 * Shrinks an oversized dialog to its screen's free area less the frame, but not below its minimum
 * size hint.
 */
#include "CabeNaTela.h"

#include <QScreen>
#include <QWidget>

void CabeNaTela(QWidget& dialogo)
{
    const QWidget* dono = dialogo.parentWidget() ? dialogo.parentWidget()->window() : &dialogo;
    const QScreen* tela = dono->screen();
    if (tela == nullptr)
        return;
    // A dialog never resized would show at its size hint.
    const QSize atual = dialogo.testAttribute(Qt::WA_Resized) ? dialogo.size() : dialogo.sizeHint();
    const QSize cabe =
        (tela->availableGeometry().size() - MolduraEstimada).expandedTo(dialogo.minimumSizeHint());
    if (atual.width() > cabe.width() || atual.height() > cabe.height())
        dialogo.resize(atual.boundedTo(cabe));
}

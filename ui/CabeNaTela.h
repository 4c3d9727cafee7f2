#pragma once

#include <QSize>

class QWidget;

// The room a window manager's frame takes around a window: the title bar and the borders. It is
// not known before the window shows, so a window sized beforehand leaves this much.
inline const QSize MolduraEstimada(16, 40);

// Keeps a dialog about to be shown inside the free area of its screen (its owner's screen): no
// larger than that area, less the frame, and never smaller than what its controls need. Placing
// it there is then the toolkit's usual centring, which keeps a window that fits on the screen.
void CabeNaTela(QWidget& dialogo);

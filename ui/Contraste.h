#pragma once

#include <QColor>

// The contrast ratio of two colours as the accessibility guidelines measure it (WCAG 2): from
// 1 (the same) to 21 (black on white); text reads well from 4.5 on.
double Contraste(const QColor& a, const QColor& b);

// A colour between `texto` and `fundo`, as close to the background as still reads at `minimo`
// on it: the text of what cannot be used now, faded but readable on any desktop's colours.
QColor Esmaecido(const QColor& texto, const QColor& fundo, double minimo);

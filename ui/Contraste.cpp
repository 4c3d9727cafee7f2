/*
 * Measures contrast by WCAG relative luminance and fades text by blending it from the background
 * in fixed steps.
 */
#include "Contraste.h"

#include <cmath>

namespace
{

double Luminancia(const QColor& cor)
{
    const auto canal = [](int valor) {
        const double s = valor / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * canal(cor.red()) + 0.7152 * canal(cor.green()) + 0.0722 * canal(cor.blue());
}

} // namespace

double Contraste(const QColor& a, const QColor& b)
{
    const double la = Luminancia(a);
    const double lb = Luminancia(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor Esmaecido(const QColor& texto, const QColor& fundo, double minimo)
{
    // Tries 21 blends in 5% steps from background (t=0) to text (t=1); the first reaching `minimo`
    // is the faintest readable one.
    for (int passo = 0; passo <= 20; ++passo) {
        const double t = passo / 20.0;
        const auto mistura = [t](int de, int para) {
            return int(std::lround(de + (para - de) * t));
        };
        const QColor cor(mistura(fundo.red(), texto.red()), mistura(fundo.green(), texto.green()),
                         mistura(fundo.blue(), texto.blue()));
        if (Contraste(cor, fundo) >= minimo)
            return cor;
    }
    // Reached only when the text itself is below `minimo` on the background.
    return texto;
}

#include "MostraTexto.h"

#include <QLineEdit>
#include <QVariant>

#include <algorithm>

namespace
{

// The limit the form gave the field, kept on the field the first time a text is put there.
constexpr char LimiteDigitacao[] = "pravexLimiteDigitacao";

int limiteDe(QLineEdit& campo)
{
    QVariant limite = campo.property(LimiteDigitacao);
    if (!limite.isValid()) {
        limite = campo.maxLength();
        campo.setProperty(LimiteDigitacao, limite);
    }
    return limite.toInt();
}

} // namespace

void MostraTexto(QLineEdit& campo, const QString& texto)
{
    const int maximo = std::max(limiteDe(campo), static_cast<int>(texto.size()));
    // The field never holds more than its maximum: raised before a longer text goes in, lowered
    // only once a shorter one is there, so that no text is cut on the way.
    if (maximo > campo.maxLength()) {
        campo.setMaxLength(maximo);
        campo.setText(texto);
    } else {
        campo.setText(texto);
        campo.setMaxLength(maximo);
    }
}

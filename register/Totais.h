#pragma once

#include "Formatos.h"

#include <QString>

// How many advances and what they add up to, in whole cents.
struct Soma {
    qint64 quantidade = 0;
    Centavos total = 0;

    friend bool operator==(const Soma&, const Soma&) = default;
};

// The register's totals under the list: "Nenhum adiantamento", "1 adiantamento, total 1.234,56",
// "32.000 adiantamentos, total 12.345.678,90"; with two or more rows selected, followed by
// "; 3 selecionados, total 3.703,68".
QString TextoTotais(const Soma& registro, const Soma& selecionados);

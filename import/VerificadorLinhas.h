#pragma once

#include "VarianteVerificacao.h"

#include <QByteArrayView>
#include <QSet>
#include <QString>

#include <array>
#include <optional>

// Whether a Valor field passes every check of its own: numeric, not zero, in the writer's
// layout.
bool ValorAceito(QStringView campo);

// The checks of one verification run, line by line: line 1 is the header, every further line
// an advance. It keeps nothing of the file but the NE numbers of the lines passed so far.
class VerificadorLinhas
{
public:
    // `exercicio` is the year the periods belong to, unless the variant takes it from the header.
    // `linhas`, when known, sizes the set of NE numbers once.
    VerificadorLinhas(const VarianteVerificacao& variante, QString exercicio, qsizetype linhas = 0);

    // The message of the first check line `linha` fails, or nothing when it passes. Raises
    // failure 6 when one of its seven commas lies beyond the 255th character.
    std::optional<RecusaLinha> verifica(QByteArrayView bytes, int linha);

    // The line last checked, decoded.
    const QString& texto() const { return texto_; }
    // The year the periods are checked in, when known.
    std::optional<int> ano() const { return ano_; }

    using Campos = std::array<QStringView, 8>;
    // The fields of the line last checked, into `texto`; empty views when it did not hold
    // exactly seven commas.
    const Campos& campos() const { return campos_; }

    // A leap year: where the year is not known, a period is faulty only when no year has it.
    static constexpr int AnoQualquer = 2000;

private:
    std::optional<RecusaLinha> cabecalho(const QString& texto, const Campos& campos, bool legivel,
                                         int linha);
    std::optional<RecusaLinha> adiantamento(const QString& texto, const Campos& campos,
                                            bool legivel, int linha);
    RecusaLinha foraDoLayout(int linha, CausaRecusa causa, int campo = -1) const;

    const VarianteVerificacao& variante_;
    QString texto_; // the line being checked, its memory kept for the next
    Campos campos_;
    // The year of the periods; nothing when the exercise names none, and every period fails.
    std::optional<int> ano_;
    // The NE numbers, whose "########0" texts the windows' hidden Combo1 held. Nothing else
    // reads that list, so a set serves here.
    QSet<int> notasEmpenho_;
};

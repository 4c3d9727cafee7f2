#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>

#include <optional>

class QFont;

// A face as the toolkit's PDF writer embeds it: its TrueType program, holding the glyphs of
// some characters, and the glyph each character has there.
struct FonteEmbutida {
    QByteArray programa;
    QHash<char16_t, quint16> glifos;
};

// The face the toolkit's PDF writer embeds when it draws `caracteres` in `fonte`. The writer
// draws them once, on a page of its own, and the program is taken from that page: a report
// written with it renders exactly as the toolkit would have drawn it. Nothing when the page
// does not hold one TrueType program with a glyph for every character.
std::optional<FonteEmbutida> FonteDoEscritorPdf(const QFont& fonte,
                                                const QList<char16_t>& caracteres);

#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>

#include <optional>

class QRawFont;

// A face's TrueType program cut down to what some characters need, to be embedded in a PDF
// file, and the glyph each character has there.
struct FonteEmbutida {
    QByteArray programa;
    QHash<char16_t, quint16> glifos;
};

// The face's own tables (its metrics and widths), and the outlines of the glyphs `caracteres`
// need as the face draws them; every glyph keeps its number, those not needed left empty.
// Nothing when the face has no TrueType outlines or lacks a glyph for one of the characters.
std::optional<FonteEmbutida> SubconjuntoTrueType(const QRawFont& fonte,
                                                 const QList<char16_t>& caracteres);

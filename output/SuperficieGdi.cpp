/*
 * Draws the report's text on a Windows device context, in its pixels. Each size and weight gets a
 * font made on first use, kept with its measures and reused after that. Page start and end are
 * left to the caller's callbacks, and each page sets a world transform for its scale. The
 * context's own font is recorded at the first selection, so the destructor can select it back
 * before deleting the fonts it made.
 */
#include "SuperficieGdi.h"

#include <windows.h>

#include <cmath>
#include <vector>

// GM_ADVANCED is needed for SetWorldTransform in comecaPagina. Text is anchored at its baseline on
// a transparent background, and the current position is not moved.
SuperficieGdi::SuperficieGdi(HDC dc, std::function<bool()> comeca, std::function<bool()> termina)
    : dc_(dc), comeca_(std::move(comeca)), termina_(std::move(termina))
{
    ::SetGraphicsMode(dc_, GM_ADVANCED);
    ::SetBkMode(dc_, TRANSPARENT);
    ::SetTextAlign(dc_, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
}

SuperficieGdi::~SuperficieGdi()
{
    // A font still selected into a context is not freed by DeleteObject.
    if (fonteDoContexto_)
        ::SelectObject(dc_, fonteDoContexto_);
    // Deleted only once the context's own font is selected back.
    for (const Face& f : std::as_const(faces_))
        ::DeleteObject(f.fonte);
}

QSizeF SuperficieGdi::area() const
{
    return QSizeF(::GetDeviceCaps(dc_, HORZRES), ::GetDeviceCaps(dc_, VERTRES));
}

const MedidaFonte& SuperficieGdi::mede(double pontos, bool negrito)
{
    return face(pontos, negrito).medida;
}

bool SuperficieGdi::comecaPagina(double escala)
{
    // A refused page leaves the transform untouched.
    if (!comeca_())
        return false;
    // The origin of a printer's context is the corner of its paint area.
    const XFORM escalada{static_cast<FLOAT>(escala), 0, 0, static_cast<FLOAT>(escala), 0, 0};
    ::SetWorldTransform(dc_, &escalada);
    return true;
}

void SuperficieGdi::escreve(double pontos, bool negrito, QPointF linhaBase, const QString& texto)
{
    const Face& f = face(pontos, negrito);
    seleciona(f.fonte);
    // Every character one column on, whatever the face's own advance.
    const std::vector<INT> colunas(static_cast<size_t>(texto.size()),
                                   static_cast<INT>(std::lround(f.medida.coluna)));
    // On Windows this keeps one wide character per QChar, so the string and the advance array have
    // the same length. For a column of 12.4 pixels, each character advances 12.
    const std::wstring t = texto.toStdWString();
    ::ExtTextOutW(dc_, static_cast<int>(std::lround(linhaBase.x())),
                  static_cast<int>(std::lround(linhaBase.y())), 0, nullptr, t.c_str(),
                  static_cast<UINT>(t.size()), colunas.data());
}

bool SuperficieGdi::terminaPagina()
{
    return termina_();
}

void SuperficieGdi::seleciona(HFONT fonte)
{
    // SelectObject returns the font it replaced; only the first one replaced is the context's own.
    HGDIOBJ antes = ::SelectObject(dc_, fonte);
    if (!fonteDoContexto_)
        fonteDoContexto_ = antes;
}

const SuperficieGdi::Face& SuperficieGdi::face(double pontos, bool negrito)
{
    const QPair<double, bool> chave(pontos, negrito);
    auto achada = faces_.constFind(chave);
    if (achada == faces_.cend()) {
        Face f;
        // A negative height asks for the character height itself. For example, 7.5 points at 600
        // dots per inch gives 62.5, rounded to 63, so the height is -63.
        const int altura =
            -static_cast<int>(std::lround(pontos * ::GetDeviceCaps(dc_, LOGPIXELSY) / 72.0));
        const std::wstring nome = FonteRelatorio(pontos, negrito).family().toStdWString();
        f.fonte = ::CreateFontW(altura, 0, 0, 0, negrito ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                                ANSI_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY,
                                FIXED_PITCH | FF_MODERN, nome.c_str());
        // Metrics are read from the selected font, which stays selected afterwards.
        seleciona(f.fonte);
        TEXTMETRICW m{};
        ::GetTextMetricsW(dc_, &m);
        SIZE zero{};
        ::GetTextExtentPoint32W(dc_, L"0", 1, &zero);
        // The advance of "0" becomes the column width that escreve spaces every character by;
        // ascent and height plus external leading follow.
        f.medida = {static_cast<double>(zero.cx), static_cast<double>(m.tmAscent),
                    static_cast<double>(m.tmHeight + m.tmExternalLeading)};
        achada = faces_.insert(chave, f);
    }
    return *achada;
}

/*
 * Checks bytes as UTF-8 one block at a time and converts them to Windows-1252. LeituraUtf8 keeps
 * the state of a sequence cut between blocks, counts lines by carriage returns, and records the
 * first invalid line, the first character with no Windows-1252 byte, and one message per refused
 * line. From these it decides among three forms: plain Windows-1252, UTF-8 to convert, or refused.
 * ParaWin1252 and ParaWin1252PorLinha first scan without output, then convert in a second pass
 * with a fresh reader. DispositivoUtf8 does the same conversion while reading from another device.
 */
#include "TextoUtf8.h"

#include "Win1252.h"

#include <bit>
#include <cstring>

using namespace Qt::Literals::StringLiterals;

namespace
{

constexpr char32_t MarcaDeOrdem = 0xFEFF;
constexpr qint64 TamanhoBloco = 64 * 1024;

constexpr quint64 Uns = 0x0101010101010101ULL;
constexpr quint64 Altos = 0x8080808080808080ULL;

// How many of the eight bytes of `x` (none above 0x7F) are carriage returns.
int RetornosEm(quint64 x)
{
    // No byte of x or of CR is above 0x7F, so no byte of y is either. For a byte of y equal to 0:
    // 0 + 0x7F = 0x7F, OR 0 gives 0x7F, and the complement sets the high bit. For 0x01: 0x01 +
    // 0x7F = 0x80, whose complement clears the high bit.
    const quint64 y = x ^ (Uns * '\r');
    // A byte of `y` is zero exactly where `x` holds CR; without bytes above 0x7F no borrow
    // crosses from one byte into the next.
    const quint64 zeros = ~(((y & ~Altos) + ~Altos) | y) & Altos;
    return std::popcount(zeros);
}

// One character as text; the toolkit's own conversion would drop a byte-order mark.
QString Caractere(char32_t c)
{
    if (!QChar::requiresSurrogates(c))
        return QString(QChar(static_cast<char16_t>(c)));
    const QChar par[] = {QChar(QChar::highSurrogate(c)), QChar(QChar::lowSurrogate(c))};
    return QString(par, 2);
}

QString MensagemNaoUtf8(int linha)
{
    return u"O arquivo começa como texto UTF-8, mas a linha "_s + QString::number(linha) +
           u" não é texto UTF-8. Verifique"_s;
}

QString MensagemSemByte(int linha, char32_t c)
{
    // The code point is written as at least four uppercase hex digits: 0x3A9 gives "03A9" and
    // 0x1F600 gives "1F600".
    return u"O arquivo está em UTF-8 e a linha "_s + QString::number(linha) +
           u" tem o caractere \""_s + Caractere(c) + u"\" (U+"_s +
           u"%1"_s.arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')).toUpper() +
           u"), que o programa não pode gravar. Verifique"_s;
}

} // namespace

void LeituraUtf8::anota(const QString& mensagem)
{
    // Only the first message of each line is kept, so a line with several faults appears once.
    if (porLinha_.isEmpty() || porLinha_.last().linha != linha_)
        porLinha_.append(TextoRecusado{linha_, mensagem});
}

void LeituraUtf8::invalida(QByteArray* saida)
{
    // Only the first invalid line is kept; '?' holds the place of each invalid sequence in the
    // output.
    if (!invalido_)
        linhaInvalida_ = linha_;
    invalido_ = true;
    anota(MensagemNaoUtf8(linha_));
    if (saida)
        saida->append('?');
}

void LeituraUtf8::caractere(char32_t c, QByteArray* saida)
{
    multibyte_ = true;
    // A byte-order mark is dropped only when its sequence starts at the file's first byte;
    // anywhere else it goes through the byte lookup like any other character.
    if (c == MarcaDeOrdem && inicio_ == 0) {
        marca_ = true;
        return;
    }
    // Windows-1252 has no byte for a code point above 0xFFFF.
    const int byte = c <= 0xFFFF ? Win1252::byteDe(static_cast<char16_t>(c)) : -1;
    if (byte < 0) {
        const QString mensagem = MensagemSemByte(linha_, c);
        if (!semByte_)
            semByte_ = TextoRecusado{linha_, mensagem};
        anota(mensagem);
        if (saida)
            saida->append('?');
        return;
    }
    if (saida)
        saida->append(static_cast<char>(byte));
}

void LeituraUtf8::le(QByteArrayView bloco, QByteArray* saida)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bloco.data());
    const auto* const fim = p + bloco.size();
    // A file without the mark is no UTF-8 at its first invalid byte; one with the mark is read
    // on, each invalid sequence given up at the byte that breaks it.
    while (p < fim && !naoEhUtf8()) {
        // The eight-byte path runs only between sequences, never while continuation bytes are
        // still due.
        if (faltam_ == 0) {
            // Runs of ASCII, most of any register, eight bytes at a time.
            while (fim - p >= 8) {
                quint64 x;
                std::memcpy(&x, p, 8);
                if (x & Altos)
                    break;
                linha_ += RetornosEm(x);
                if (saida)
                    saida->append(reinterpret_cast<const char*>(p), 8);
                p += 8;
                lidos_ += 8;
            }
            if (p == fim)
                break;
            const unsigned char b = *p++;
            // inicio_ is the offset of the sequence's lead byte, which caractere uses to tell a
            // mark at the very start.
            inicio_ = lidos_++;
            if (b < 0x80) {
                if (b == '\r')
                    ++linha_;
                if (saida)
                    saida->append(static_cast<char>(b));
            } else if (b >= 0xC2 && b <= 0xDF) {
                // For E2 82 AC: E2 gives 0x02 with two bytes due; 82 makes (0x02 << 6) | 0x02 =
                // 0x82; AC makes (0x82 << 6) | 0x2C = 0x20AC, which is at least 0x800 and so
                // valid.
                faltam_ = 1, codigo_ = b & 0x1F, minimo_ = 0x80;
            } else if (b >= 0xE0 && b <= 0xEF) {
                faltam_ = 2, codigo_ = b & 0x0F, minimo_ = 0x800;
            } else if (b >= 0xF0 && b <= 0xF4) {
                faltam_ = 3, codigo_ = b & 0x07, minimo_ = 0x10000;
            } else {
                // Bytes 0x80 to 0xBF cannot start a sequence. C0 and C1 could only start overlong
                // forms, and F5 to FF only code points past 0x10FFFF.
                invalida(saida);
            }
            continue;
        }
        const unsigned char b = *p;
        if ((b & 0xC0) != 0x80) {
            // The sequence is broken; the byte that broke it starts anew.
            faltam_ = 0;
            invalida(saida);
            continue;
        }
        ++p;
        ++lidos_;
        codigo_ = (codigo_ << 6) | (b & 0x3F);
        if (--faltam_ > 0)
            continue;
        // Overlong forms, surrogates and code points past Unicode are no UTF-8.
        if (codigo_ < minimo_ || codigo_ > 0x10FFFF || (codigo_ >= 0xD800 && codigo_ <= 0xDFFF))
            invalida(saida);
        else
            caractere(codigo_, saida);
    }
}

LeituraUtf8::Forma LeituraUtf8::forma() const
{
    // A sequence the file ends inside is no UTF-8.
    const bool valido = !invalido_ && faltam_ == 0;
    // Without a mark, text that is invalid or has only ASCII is taken as Windows-1252. With a
    // mark, an invalid byte or a character with no byte refuses the file.
    if (!marca_ && (!valido || !multibyte_))
        return Forma::Win1252;
    return valido && !semByte_ ? Forma::Utf8 : Forma::Recusado;
}

std::optional<TextoRecusado> LeituraUtf8::recusa() const
{
    if (forma() != Forma::Recusado)
        return std::nullopt;
    if (invalido_ || faltam_ > 0) {
        // An invalid sequence is reported at its first line; otherwise a sequence the file ends
        // inside is reported at the last line.
        const int linha = invalido_ ? linhaInvalida_ : linha_;
        return TextoRecusado{linha, MensagemNaoUtf8(linha)};
    }
    return semByte_;
}

QList<TextoRecusado> LeituraUtf8::linhasRecusadas() const
{
    if (forma() != Forma::Recusado)
        return {};
    QList<TextoRecusado> linhas = porLinha_;
    // A sequence the file ends inside.
    if (faltam_ > 0 && (linhas.isEmpty() || linhas.last().linha != linha_))
        linhas.append(TextoRecusado{linha_, MensagemNaoUtf8(linha_)});
    return linhas;
}

std::optional<TextoRecusado> ParaWin1252(QByteArray& bytes)
{
    LeituraUtf8 exame;
    exame.le(bytes);
    switch (exame.forma()) {
    case LeituraUtf8::Forma::Win1252:
        return std::nullopt;
    case LeituraUtf8::Forma::Recusado:
        return exame.recusa();
    case LeituraUtf8::Forma::Utf8:
        break;
    }
    // The first pass only judged the bytes; a fresh reader now writes them, with each byte kept as
    // it maps into Windows-1252.
    QByteArray convertidos;
    convertidos.reserve(bytes.size());
    LeituraUtf8().le(bytes, &convertidos);
    bytes = std::move(convertidos);
    return std::nullopt;
}

QList<TextoRecusado> ParaWin1252PorLinha(QByteArray& bytes, std::optional<TextoRecusado>* recusa)
{
    LeituraUtf8 exame;
    exame.le(bytes);
    if (recusa)
        *recusa = exame.recusa();
    if (exame.forma() == LeituraUtf8::Forma::Win1252)
        return {};
    QByteArray convertidos;
    convertidos.reserve(bytes.size());
    // Unlike ParaWin1252, a refused file is converted too, with '?' where each refused character
    // was.
    LeituraUtf8().le(bytes, &convertidos);
    bytes = std::move(convertidos);
    return exame.linhasRecusadas();
}

qint64 DispositivoUtf8::readData(char* dados, qint64 maximo)
{
    // Blocks of 64 KiB are converted until at least maximo bytes wait undelivered or the source
    // ends. The delivered prefix is dropped before each read, so the buffer does not grow with the
    // file.
    while (convertidos_.size() - entregues_ < maximo) {
        if (entregues_ > 0) {
            convertidos_.remove(0, entregues_);
            entregues_ = 0;
        }
        QByteArray bloco(TamanhoBloco, Qt::Uninitialized);
        const qint64 lidos = origem_.read(bloco.data(), TamanhoBloco);
        if (lidos < 0)
            return -1;
        if (lidos == 0) {
            const LeituraUtf8::Forma forma = leitura_.forma();
            // At the end of the source, only UTF-8 is accepted, or also a refused text when
            // porLinha_ is set, since it was converted with '?' in place.
            if (forma != LeituraUtf8::Forma::Utf8 &&
                !(porLinha_ && forma == LeituraUtf8::Forma::Recusado))
                return -1;
            break;
        }
        leitura_.le(QByteArrayView(bloco).first(lidos), &convertidos_);
        if (leitura_.naoEhUtf8())
            return -1;
    }
    const qint64 n = std::min<qint64>(maximo, convertidos_.size() - entregues_);
    std::memcpy(dados, convertidos_.constData() + entregues_, static_cast<size_t>(n));
    entregues_ += n;
    return n;
}

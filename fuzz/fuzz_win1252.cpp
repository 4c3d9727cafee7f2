// The code page of every file: arbitrary bytes decode and encode back unchanged, the strict
// decoder refuses exactly NUL and the five undefined bytes, and both agree byte for byte with
// the platform's own Windows-1252 converter. Arbitrary text encodes only when every character
// has a byte, and then decodes back to itself.
//
// Files made elsewhere: the same bytes as a file, read whole and in two blocks split anywhere,
// are UTF-8 exactly when the platform's decoder finds UTF-8 there (with a multi-byte character
// or the byte-order mark), and then become that text in the code page; any other file is read
// byte for byte; and no file where an accented letter of the code page stands before an ASCII
// byte or at the end, as in every real register, is ever read as UTF-8.

#include "TextoUtf8.h"
#include "Win1252.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{

[[noreturn]] void falhou(const char* oque)
{
    std::fprintf(stderr, "%s\n", oque);
    std::abort();
}

bool indefinido(unsigned char b)
{
    return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
}

// No byte the code page leaves undefined; `semNulo` also refuses NUL.
bool limpo(const QByteArray& bytes, bool semNulo = true)
{
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        if (indefinido(u) || (semNulo && u == 0))
            return false;
    }
    return true;
}

void confereUtf8(const QByteArray& bytes, size_t corte)
{
    QByteArray lido = bytes;
    const std::optional<TextoRecusado> recusa = ParaWin1252(lido);

    LeituraUtf8 exame, conversao;
    QByteArray convertido;
    const QByteArrayView todos(bytes);
    for (const QByteArrayView bloco : {todos.first(static_cast<qsizetype>(corte)),
                                       todos.sliced(static_cast<qsizetype>(corte))}) {
        exame.le(bloco);
        conversao.le(bloco, &convertido);
    }
    if (exame.recusa() != recusa)
        falhou("read in two blocks, the file is refused otherwise than whole");
    const LeituraUtf8::Forma forma = exame.forma();
    if (forma != LeituraUtf8::Forma::Recusado && recusa)
        falhou("a refusal without a refused form");

    const bool marca = bytes.startsWith("\xEF\xBB\xBF");
    bool ascii = true;
    for (const char b : bytes)
        ascii = ascii && static_cast<unsigned char>(b) < 0x80;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder drops a byte-order mark at the start, as the program does.
    const QString texto = utf8.decode(bytes);
    const bool valido = !utf8.hasError();

    if (!marca && (ascii || !valido)) {
        if (forma != LeituraUtf8::Forma::Win1252 || lido != bytes)
            falhou("a file that is no UTF-8 is not read byte for byte");
        return;
    }
    if (forma == LeituraUtf8::Forma::Win1252)
        falhou("UTF-8 read as the code page");
    if (!valido || !Win1252::representavel(texto)) {
        if (forma != LeituraUtf8::Forma::Recusado || !recusa)
            falhou("UTF-8 that does not convert is not refused");
        return;
    }
    if (forma != LeituraUtf8::Forma::Utf8 || lido != Win1252::codifica(texto) || convertido != lido)
        falhou("UTF-8 not converted to the code page");
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b >= 0xC0 && (i + 1 == bytes.size() || static_cast<unsigned char>(bytes[i + 1]) < 0x80))
            falhou("an accented letter before ASCII read as UTF-8");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    const QByteArray bytes(reinterpret_cast<const char*>(dados), static_cast<qsizetype>(tamanho));

    const QString texto = Win1252::decodifica(bytes);
    if (texto.size() != bytes.size())
        falhou("one character per byte");
    QStringDecoder decodificador("windows-1252");
    const QString daPlataforma = decodificador.decode(bytes);
    if (decodificador.isValid() && texto != daPlataforma)
        falhou("decoding differs from the platform's converter");

    const std::optional<QString> estrito = Win1252::decodificaEstrito(bytes);
    if (estrito.has_value() != limpo(bytes))
        falhou("the strict decoder refuses other bytes than NUL and the undefined ones");
    if (estrito) {
        if (*estrito != texto)
            falhou("the strict decoder gives other text");
        if (Win1252::codifica(*estrito) != bytes)
            falhou("clean bytes do not encode back to themselves");
    }
    if (Win1252::representavel(texto) != limpo(bytes, false))
        falhou("representable disagrees with the undefined bytes");

    // The same bytes read as UTF-16 text.
    QString qualquer(static_cast<qsizetype>(tamanho / 2), Qt::Uninitialized);
    std::memcpy(qualquer.data(), dados, static_cast<size_t>(qualquer.size()) * 2);
    const std::optional<QByteArray> codificado = Win1252::codifica(qualquer);
    if (codificado.has_value() != Win1252::representavel(qualquer))
        falhou("encoding and representable disagree");
    QStringEncoder codificador("windows-1252");
    const QByteArray daPlataformaBytes = codificador.encode(qualquer);
    if (codificado) {
        if (codificado->size() != qualquer.size() || Win1252::decodifica(*codificado) != qualquer)
            falhou("encoded text does not decode back to itself");
        if (codificador.isValid() && !codificador.hasError() && daPlataformaBytes != *codificado)
            falhou("encoding differs from the platform's converter");
    }
    confereUtf8(bytes, tamanho > 0 ? dados[0] % (tamanho + 1) : 0);
    return 0;
}

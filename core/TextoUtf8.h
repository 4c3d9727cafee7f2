#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QList>
#include <QString>

#include <optional>

// Text files made elsewhere: most editors and spreadsheets save UTF-8 today. A file that is
// valid UTF-8 holding at least one multi-byte sequence, or that starts with the UTF-8 byte-order
// mark, is read as UTF-8 and converted to Windows-1252, the code page of every reader; the mark
// is never text. Any other file is Windows-1252 already and is read byte for byte.
//
// A real Windows-1252 register is never taken for UTF-8. There every byte from 0x80 up is a
// character of its own: an accented letter (0xC0 to 0xFF) is followed by another letter, a blank
// or a separator, all below 0x80, and UTF-8 allows no such pair; the symbols from 0x80 to 0xBF
// (ª, º, ´) would have to stand, every one of them, right after such a letter.

// Why a file read as UTF-8 cannot be read; the message names its line, counted as the readers
// count lines (at carriage returns).
struct TextoRecusado {
    int linha = 0;
    QString mensagem;

    friend bool operator==(const TextoRecusado&, const TextoRecusado&) = default;
};

// A file's bytes taken a block at a time: tells whether the file is UTF-8 and, given somewhere
// to put them, converts its blocks.
class LeituraUtf8
{
public:
    enum class Forma { Win1252, Utf8, Recusado };

    // Takes the next block of the file; with `saida`, appends its characters as Windows-1252
    // bytes (what is appended means something only when the file turns out to be UTF-8).
    void le(QByteArrayView bloco, QByteArray* saida = nullptr);
    // Whether no further block can make the file UTF-8: what came was not UTF-8 and the file did
    // not start with the mark.
    bool naoEhUtf8() const { return invalido_ && !marca_; }

    // After the last block.
    Forma forma() const;
    std::optional<TextoRecusado> recusa() const;
    // Every line that cannot be read, with its refusal, in line order, when the file is
    // refused. A file with the mark is read past a line that is no UTF-8, and every character
    // the code page lacks or that is no UTF-8 is given as a "?" to `saida`, so that a
    // verification can tell each such line and check the others.
    QList<TextoRecusado> linhasRecusadas() const;

private:
    void caractere(char32_t c, QByteArray* saida);
    void invalida(QByteArray* saida);
    void anota(const QString& mensagem);

    qint64 lidos_ = 0; // bytes taken so far
    int linha_ = 1;    // the line being read
    int faltam_ = 0;   // continuation bytes the sequence still needs
    char32_t codigo_ = 0;
    char32_t minimo_ = 0; // the least code point the sequence may give (no overlong forms)
    qint64 inicio_ = 0;   // where the sequence began
    bool multibyte_ = false;
    bool marca_ = false;
    bool invalido_ = false;
    int linhaInvalida_ = 0;
    std::optional<TextoRecusado> semByte_; // the first character the code page lacks
    QList<TextoRecusado> porLinha_;        // the first refusal of each line
};

// Brings a whole file's bytes to the code page of the readers: converted in place when the file
// is UTF-8; its refusal when it is UTF-8 that cannot be converted. Bytes of any other file are
// left as they are.
std::optional<TextoRecusado> ParaWin1252(QByteArray& bytes);

// The same for a verification, which goes on past a line that cannot be read: a UTF-8 file is
// converted even when some of its lines cannot be, and those lines are returned with their
// refusals (`LeituraUtf8::linhasRecusadas`). Also `recusa`, the whole file's refusal.
QList<TextoRecusado> ParaWin1252PorLinha(QByteArray& bytes,
                                         std::optional<TextoRecusado>* recusa = nullptr);

// A UTF-8 file read as Windows-1252, block by block, for a file too large to convert at once.
// A read fails when the file no longer converts (it changed since it was examined).
class DispositivoUtf8 : public QIODevice
{
public:
    // `porLinha`: converts a refused file too, as `ParaWin1252PorLinha` does.
    explicit DispositivoUtf8(QIODevice& origem, bool porLinha = false)
        : origem_(origem), porLinha_(porLinha)
    {
    }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* dados, qint64 maximo) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QIODevice& origem_;
    const bool porLinha_;
    LeituraUtf8 leitura_;
    QByteArray convertidos_;
    qsizetype entregues_ = 0; // of `convertidos_`
};

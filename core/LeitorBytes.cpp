/*
 * Streams a device's bytes through a 64 KiB buffer and splits them into lines that end at CR.
 * Files of up to 64 MiB are held in memory once for repeated passes, with their text converted to
 * Windows-1252. A larger file is examined once for its text form and then read again from disk on
 * each pass, through a converting device when it is UTF-8. `enche` refills the buffer that
 * `linha`, `ContaLinhasArquivo` and `PercorreLinhas` consume. `abre` and `abreParaVerificar` both
 * go through `abreComo`.
 */
#include "LeitorBytes.h"

#include "Falha.h"
#include "Sistema.h"

#include <QFile>
#include <QFileInfo>

namespace
{
constexpr qint64 TamanhoBloco = 64 * 1024;
}

bool LeitorBytes::enche()
{
    buffer_.resize(TamanhoBloco);
    // A short read is normal: resizing to `lidos` makes the buffer end where the data does, so
    // `pos_ == size` marks it used up, and zero bytes means the device's end.
    const qint64 lidos = dispositivo_.read(buffer_.data(), TamanhoBloco);
    if (lidos < 0)
        throw Falha::numerada(Falha::ErroDispositivo);
    buffer_.resize(lidos);
    pos_ = 0;
    return lidos > 0;
}

VirgulasDaLinha ProcuraVirgulas(QByteArrayView linha)
{
    VirgulasDaLinha v;
    const char* const inicio = linha.data();
    const char* const fim = inicio + linha.size();
    // The eighth comma stops the search: `total` becomes 8, meaning more than seven, and only
    // seven positions are stored. For "a,b,c" the positions are 1 and 3 and the total is 2.
    for (const char* p = inicio; p < fim && v.total < 8; ++p) {
        p = static_cast<const char*>(std::memchr(p, ',', static_cast<size_t>(fim - p)));
        if (p == nullptr)
            break;
        if (v.total < 7)
            v.posicoes[v.total] = p - inicio;
        ++v.total;
    }
    return v;
}

bool LeitorBytes::linha(QByteArray& saida)
{
    saida.resize(0); // keeps the capacity for the next line
    if (fim())
        return false;
    for (;;) {
        // Reaching the device's end with bytes gathered still hands over that last unterminated
        // line; `fim` above already returned false for a call with nothing left.
        if (pos_ == buffer_.size() && !enche())
            return true;
        const qsizetype inicio = pos_;
        const qsizetype cr = buffer_.indexOf('\r', pos_);
        // With no CR in what remains, the rest joins the line and the loop refills, so one line
        // may span many buffers.
        if (cr < 0) {
            saida.append(buffer_.constData() + inicio, buffer_.size() - inicio);
            pos_ = buffer_.size();
            continue;
        }
        saida.append(buffer_.constData() + inicio, cr - inicio);
        pos_ = cr + 1;
        // `espia` may refill the buffer, which sets `pos_` to 0, so an LF that opens the next
        // block still joins this CR as one line end.
        if (espia() == '\n')
            ++pos_;
        return true;
    }
}

namespace
{

QFile& AbreParaLer(QFile& arquivo)
{
    if (const std::optional<Falha> falha = Sistema::AbreParaLeitura(arquivo))
        throw *falha;
    return arquivo;
}

// The largest file a command holds in memory for its passes: many times a register at its
// largest (32,766 advances of a few hundred bytes).
constexpr qint64 MaximoEmMemoria = 64 * 1024 * 1024;

} // namespace

ArquivoLido::ArquivoLido(QString caminho) : caminho_(std::move(caminho)) {}

ArquivoLido::~ArquivoLido() = default;

void ArquivoLido::recusa(const TextoRecusado& recusa)
{
    recusa_ = recusa;
    throw Falha{Falha::TipoIncompativel, recusa.mensagem, Falha::Causa::TextoRecusado};
}

QIODevice& ArquivoLido::abre()
{
    // A text refused once is refused again at once, before memory or disk is touched.
    if (recusa_)
        recusa(*recusa_);
    QIODevice& dispositivo = abreComo(false);
    if (recusaDoTexto_)
        recusa(*recusaDoTexto_);
    return dispositivo;
}

QIODevice& ArquivoLido::abreParaVerificar()
{
    return abreComo(true);
}

QIODevice& ArquivoLido::abreComo(bool porLinha)
{
    // Once the file is held, each later pass rereads the same memory from its start, and
    // `porLinha` no longer matters.
    if (lido_) {
        memoria_.seek(0);
        return memoria_;
    }
    convertido_.reset();
    arquivo_.close();
    arquivo_.setFileName(caminho_);
    AbreParaLer(arquivo_);
    if (arquivo_.size() > MaximoEmMemoria)
        return abreGrande(porLinha);
    bytes_ = arquivo_.readAll();
    // `readAll` returns whatever it got even when the read fails, so the device's error decides.
    const bool falhou = arquivo_.error() != QFileDevice::NoError;
    arquivo_.close();
    if (falhou)
        throw Falha::numerada(Falha::ErroDispositivo);
    // Qt's implicit sharing keeps one copy until the conversion writes to `bytes_`.
    original_ = bytes_;
    linhasRecusadas_ = ParaWin1252PorLinha(bytes_, &recusaDoTexto_);
    lido_ = true;
    memoria_.setBuffer(&bytes_);
    memoria_.open(QIODevice::ReadOnly);
    return memoria_;
}

QIODevice& ArquivoLido::abreGrande(bool porLinha)
{
    if (!formaGrande_) {
        // A pass of its own finds out what the text is, stopping as soon as it is plainly no
        // UTF-8, which for a Windows-1252 file is at its first accented letter.
        LeituraUtf8 exame;
        // Blocks of 1 MiB, 64 MiB divided by 64.
        QByteArray bloco(MaximoEmMemoria / 64, Qt::Uninitialized);
        for (;;) {
            const qint64 lidos = arquivo_.read(bloco.data(), bloco.size());
            if (lidos < 0)
                throw Falha::numerada(Falha::ErroDispositivo);
            if (lidos == 0)
                break;
            exame.le(QByteArrayView(bloco).first(lidos));
            if (exame.naoEhUtf8())
                break;
        }
        formaGrande_ = exame.forma();
        recusaDoTexto_ = exame.recusa();
        linhasRecusadas_ = exame.linhasRecusadas();
        if (!arquivo_.seek(0))
            throw Falha::numerada(Falha::ErroDispositivo);
    }
    // Windows-1252 text needs no conversion, so the rewound file itself is the pass's device.
    if (*formaGrande_ == LeituraUtf8::Forma::Win1252)
        return arquivo_;
    convertido_ = std::make_unique<DispositivoUtf8>(arquivo_, porLinha);
    convertido_->open(QIODevice::ReadOnly);
    return *convertido_;
}

qint64 ContaLinhasArquivo(QIODevice& dispositivo)
{
    LeitorBytes leitor(dispositivo);
    qint64 linhas = 0;
    bool pendente = false;   // bytes after the last line end: one more line
    bool depoisDeCr = false; // a line feed that follows belongs to that line end
    for (QByteArrayView bloco = leitor.disponiveis(); !bloco.isEmpty();
         bloco = leitor.disponiveis()) {
        qsizetype i = 0;
        // A CR that ended the previous block and an LF that opens this one make one line end. For
        // "a\r" then "\nb", the count is 1, the LF is skipped, and "b" is pending, giving 2.
        if (depoisDeCr && bloco.front() == '\n')
            i = 1;
        depoisDeCr = false;
        while (i < bloco.size()) {
            const qsizetype cr = bloco.indexOf('\r', i);
            if (cr < 0) {
                pendente = true;
                break;
            }
            ++linhas;
            pendente = false;
            i = cr + 1;
            if (i == bloco.size())
                depoisDeCr = true;
            else if (bloco[i] == '\n')
                ++i;
        }
        leitor.avanca(bloco.size());
    }
    // Bytes after the last CR are one more line, as `linha` returns them.
    return pendente ? linhas + 1 : linhas;
}

qint64 ContaLinhasArquivo(const QString& caminho)
{
    QFile arquivo(caminho);
    return ContaLinhasArquivo(AbreParaLer(arquivo));
}

void PercorreLinhas(QIODevice& dispositivo,
                    const std::function<bool(const QByteArray& linha)>& cadaLinha)
{
    LeitorBytes leitor(dispositivo);
    QByteArray linha;
    while (leitor.linha(linha)) {
        if (!cadaLinha(linha))
            return;
    }
}

void PercorreLinhas(const QString& caminho,
                    const std::function<bool(const QByteArray& linha)>& cadaLinha)
{
    QFile arquivo(caminho);
    PercorreLinhas(AbreParaLer(arquivo), cadaLinha);
}

#include "CopiaSegura.h"

#include "Sistema.h"
#include "Substituto.h"

#include <QCryptographicHash>
#include <QFile>

namespace
{

constexpr qint64 TamanhoBloco = 64 * 1024;

} // namespace

std::optional<Falha> CopiaSegura(const QString& origem, const QString& destino)
{
    QFile entrada(origem);
    if (const std::optional<Falha> falha = Sistema::AbreParaLeitura(entrada))
        return falha;

    ArquivoSubstituto saida(destino);
    if (const std::optional<Falha> falha = saida.abre())
        return falha;
    // What was read is what the copy must read back as, from the medium itself.
    QCryptographicHash soma(QCryptographicHash::Sha256);
    QByteArray bloco(TamanhoBloco, Qt::Uninitialized);
    for (;;) {
        const qint64 lidos = entrada.read(bloco.data(), TamanhoBloco);
        if (lidos < 0)
            return Falha::numerada(Falha::ErroDispositivo);
        if (lidos == 0)
            break;
        soma.addData(QByteArrayView(bloco.constData(), lidos));
        // Leaving on a failure discards the temporary file.
        if (saida.write(bloco.constData(), lidos) != lidos)
            return saida.falhaDeEscrita();
    }
    // Synced, read back from the medium against what was read, and only then under its name.
    if (std::optional<Falha> falha = saida.confere(soma.result()))
        return falha;
    return saida.confirma();
}

std::optional<Falha> GravaSeguro(const QString& destino, const QByteArray& bytes)
{
    ArquivoSubstituto saida(destino);
    if (const std::optional<Falha> falha = saida.abre())
        return falha;
    if (saida.write(bytes) != bytes.size())
        return saida.falhaDeEscrita();
    if (std::optional<Falha> falha = saida.confereCom(bytes))
        return falha;
    return saida.confirma();
}

#include "CopiaSegura.h"

#include "Sistema.h"
#include "Substituto.h"

#include <QCryptographicHash>
#include <QFile>

namespace
{

constexpr qint64 TamanhoBloco = 64 * 1024;

// The end of every safe write: synced, read back from the medium against what should be there,
// and only then under its name.
std::optional<Falha> Conclui(ArquivoSubstituto& saida, const QByteArray& sha256)
{
    if (std::optional<Falha> falha = saida.sincroniza())
        return falha;
    if (std::optional<Falha> falha = saida.confere(sha256))
        return falha;
    return saida.confirma();
}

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
    return Conclui(saida, soma.result());
}

std::optional<Falha> GravaSeguro(const QString& destino, const QByteArray& bytes)
{
    ArquivoSubstituto saida(destino);
    if (const std::optional<Falha> falha = saida.abre())
        return falha;
    if (saida.write(bytes) != bytes.size())
        return saida.falhaDeEscrita();
    return Conclui(saida, QCryptographicHash::hash(bytes, QCryptographicHash::Sha256));
}

/*
 * Sets up a real failing destination for each TipoFalha. The constructor prepares the folder,
 * `anterior` puts earlier files in place, and `arma` then sets off the failure, so that these
 * earlier files are written while writing still works. `conteudo` lists what the folder holds
 * afterwards. A non-empty `motivo_` means this failure cannot be set off on this machine.
 */
#include "FalhaReal.h"

#include <QDir>

using namespace Qt::Literals::StringLiterals;

namespace
{
// Far below the files the tests write, far above the previous files they put in place.
constexpr qint64 LimiteBytes = 4096;
} // namespace

const char* NomeTipoFalha(TipoFalha tipo)
{
    switch (tipo) {
    case TipoFalha::DiscoCheio:
        return "DiscoCheio";
    case TipoFalha::LimiteTamanho:
        return "LimiteTamanho";
    case TipoFalha::SomenteLeitura:
        return "SomenteLeitura";
    case TipoFalha::PastaAusente:
        return "PastaAusente";
    case TipoFalha::CaminhoEhArquivo:
        return "CaminhoEhArquivo";
    }
    // Reached only for a value outside the enum.
    return "?";
}

FalhaReal::FalhaReal(TipoFalha tipo) : tipo_(tipo)
{
    switch (tipo) {
    case TipoFalha::DiscoCheio:
    case TipoFalha::SomenteLeitura:
        disco_ = std::make_unique<DiscoPequeno>(64);
        motivo_ = disco_->motivo();
        pasta_ = disco_->caminho();
        break;
    case TipoFalha::LimiteTamanho:
        temporaria_ = std::make_unique<PastaTemporaria>();
        pasta_ = temporaria_->caminho();
        motivo_ = LimiteArquivo::indisponivel();
        break;
    case TipoFalha::PastaAusente:
        temporaria_ = std::make_unique<PastaTemporaria>();
        // A folder path that does not exist inside the temporary folder.
        pasta_ = temporaria_->arquivo(u"nao-existe"_s);
        break;
    case TipoFalha::CaminhoEhArquivo:
        temporaria_ = std::make_unique<PastaTemporaria>();
        // The path of an ordinary file, handed on as if it were a folder.
        pasta_ = temporaria_->escreve(u"arquivo-comum"_s, "x");
        break;
    }
}

FalhaReal::~FalhaReal() = default;

bool FalhaReal::aceitaAnterior() const
{
    // These two have no folder where earlier files could be put.
    return tipo_ != TipoFalha::PastaAusente && tipo_ != TipoFalha::CaminhoEhArquivo;
}

void FalhaReal::anterior(const QString& nome, const QByteArray& bytes)
{
    QFile arquivo(QDir(pasta_).filePath(nome));
    if (arquivo.open(QIODevice::WriteOnly))
        arquivo.write(bytes);
}

void FalhaReal::arma()
{
    switch (tipo_) {
    case TipoFalha::DiscoCheio:
        disco_->enche();
        break;
    case TipoFalha::SomenteLeitura:
        if (!disco_->somenteLeitura())
            motivo_ = u"cannot remount the small disk read-only"_s;
        break;
    case TipoFalha::LimiteTamanho:
        // The size limit is set only here, after the earlier files are written, so they are not
        // held to it.
        limite_ = std::make_unique<LimiteArquivo>(LimiteBytes);
        motivo_ = limite_->motivo();
        break;
    case TipoFalha::PastaAusente:
    case TipoFalha::CaminhoEhArquivo:
        break;
    }
}

QStringList FalhaReal::conteudo() const
{
    // With no real folder to read, the temporary folder around the path is listed instead.
    const QString onde = aceitaAnterior() ? pasta_ : temporaria_->caminho();
    QStringList nomes =
        QDir(onde).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // Leaves out the filler file that `enche` writes to fill the disk.
    nomes.removeAll(u".enchimento"_s);
    return nomes;
}

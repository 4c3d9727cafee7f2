// The single-instance lock of a POSIX system: a lock file that records its owner's pid and host,
// taken over at once when that owner is dead.
#include "InstanciaUnica.h"

#include "Caminhos.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

using namespace Qt::Literals::StringLiterals;

struct InstanciaUnica::Trava {
    explicit Trava(const QString& caminho) : arquivo(caminho)
    {
        // A live owner keeps its lock forever; only a dead owner's lock is stale.
        arquivo.setStaleLockTime(0);
        arquivo.tryLock(0);
    }
    QLockFile arquivo;
};

InstanciaUnica::InstanciaUnica(const QString& pastaPrograma)
    : trava_(std::make_unique<Trava>(caminhoTrava(pastaPrograma)))
{
    if (trava_->arquivo.error() == QLockFile::NoError) {
        primeira_ = true;
        return;
    }
    if (trava_->arquivo.error() == QLockFile::LockFailedError)
        return;
    // A folder that cannot hold the lock (read-only) holds no data this instance could write
    // over another's: the user's own lock then tells only their second start.
    QString pasta = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (pasta.isEmpty())
        pasta = QDir::tempPath();
    trava_ = std::make_unique<Trava>(QDir(pasta).filePath(u"pravex.lock"_s));
    primeira_ = trava_->arquivo.error() == QLockFile::NoError;
}

InstanciaUnica::~InstanciaUnica() = default;

QString InstanciaUnica::caminhoTrava(const QString& pastaPrograma)
{
    return JuntaCaminho(pastaPrograma, u".pravex.lock"_s);
}

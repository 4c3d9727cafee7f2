// The single-instance locks of a POSIX system, both taken with flock: the machine's on the
// program folder itself, taken without a byte written or a byte of free space, on a read-only
// medium too; the lock file's where it can be opened, since a network file system carries that
// lock, not the folder's, to the other machines.
#include "InstanciaUnica.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace
{

Tranca TravaDescritor(int descritor)
{
    if (descritor < 0)
        return Tranca::Impossivel;
    if (::flock(descritor, LOCK_EX | LOCK_NB) == 0)
        return Tranca::Tomada;
    return errno == EWOULDBLOCK ? Tranca::Ocupada : Tranca::Impossivel;
}

// The lock file, never written: opened for writing where it can be (a network file system locks
// only such a file), for reading on a medium that takes no writing. Made empty when missing
// where the folder can take it; it stays, so that later starts find it there and need no room.
// Where it cannot be made (a full disk, a read-only medium) the folder's lock stands alone.
int AbreArquivoDaTrava(const QString& caminho)
{
    const QByteArray nome = QFile::encodeName(caminho);
    constexpr int Sempre = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    const int descritor = ::open(nome.constData(), O_RDWR | O_CREAT | Sempre, 0666);
    if (descritor >= 0 || (errno != EROFS && errno != EACCES))
        return descritor;
    return ::open(nome.constData(), O_RDONLY | Sempre);
}

class TravasPosix final : public TravasSistema
{
public:
    explicit TravasPosix(const QString& pastaPrograma) : pastaPrograma_(pastaPrograma) {}
    ~TravasPosix() override
    {
        for (const int descritor : {pasta_, arquivo_})
            if (descritor >= 0)
                ::close(descritor);
    }
    TravasPosix(const TravasPosix&) = delete;
    TravasPosix& operator=(const TravasPosix&) = delete;

    Tranca tomaDaMaquina() override
    {
        pasta_ = ::open(QFile::encodeName(pastaPrograma_).constData(),
                        O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        return TravaDescritor(pasta_);
    }

    Tranca tomaDoArquivo(const QString& caminho) override
    {
        arquivo_ = AbreArquivoDaTrava(caminho);
        return TravaDescritor(arquivo_);
    }

private:
    QString pastaPrograma_;
    int pasta_ = -1;
    int arquivo_ = -1;
};

} // namespace

std::unique_ptr<TravasSistema> TravasDoSistema(const QString& pastaPrograma)
{
    return std::make_unique<TravasPosix>(pastaPrograma);
}

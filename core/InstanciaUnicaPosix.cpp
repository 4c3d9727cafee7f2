// The single-instance lock of a POSIX system: the program folder itself, locked with flock. It is
// taken without a byte written or a byte of free space, on a read-only medium too, and the system
// lets it go when its holder ends, however it ends, so no lock outlives an instance. The lock
// file beside the data is locked the same way where it can be opened: a network file system
// carries that lock, not the folder's, to the other machines.
#include "InstanciaUnica.h"

#include "Caminhos.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

enum class Resultado { Tomada, Ocupada, Impossivel };

Resultado Tranca(int descritor)
{
    if (descritor < 0)
        return Resultado::Impossivel;
    if (::flock(descritor, LOCK_EX | LOCK_NB) == 0)
        return Resultado::Tomada;
    return errno == EWOULDBLOCK ? Resultado::Ocupada : Resultado::Impossivel;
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

} // namespace

struct InstanciaUnica::Trava {
    int pasta = -1;
    int arquivo = -1;

    ~Trava()
    {
        for (const int descritor : {pasta, arquivo})
            if (descritor >= 0)
                ::close(descritor);
    }
};

InstanciaUnica::InstanciaUnica(const QString& pastaPrograma) : trava_(std::make_unique<Trava>())
{
    trava_->pasta =
        ::open(QFile::encodeName(pastaPrograma).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A start that finds the folder held goes no further: its try at the file, however brief,
    // could make the holder's own try at the file fail, and then neither would run.
    if (Tranca(trava_->pasta) == Resultado::Ocupada)
        return;
    trava_->arquivo = AbreArquivoDaTrava(caminhoTrava(pastaPrograma));
    // A medium where nothing at all can be locked starts unguarded: refusing there would refuse
    // every start.
    primeira_ = Tranca(trava_->arquivo) != Resultado::Ocupada;
}

InstanciaUnica::~InstanciaUnica() = default;

QString InstanciaUnica::caminhoTrava(const QString& pastaPrograma)
{
    return JuntaCaminho(pastaPrograma, u".pravex.lock"_s);
}

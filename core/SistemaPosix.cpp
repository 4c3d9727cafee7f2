// The files of a POSIX system: descriptors, errno, fdatasync, rename and hard links.
#include "Sistema.h"

#include "Insistencia.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace
{

QByteArray Nome(const QString& caminho)
{
    return QFile::encodeName(caminho);
}

int FechaSemInterrupcao(int fd)
{
    // A close interrupted by a signal has released the descriptor on Linux: not retried.
    return ::close(fd);
}

// What another program's momentary hold causes here: a file on a share that a program on the
// server holds (the share says "busy"), or a file whose lease another program (a file server)
// is giving up for us.
bool Retido(int erro)
{
    return erro == EBUSY || erro == EAGAIN || erro == EWOULDBLOCK;
}

// Makes a call that returns -1 and sets errno on failure until no hold stands in its way; its
// last result, and errno as that call left it.
int Insiste(const std::function<int()>& chamada)
{
    int resultado = -1;
    const int erro = Sistema::InsisteSeRetido(
        [&] {
            resultado = chamada();
            return resultado < 0 ? errno : 0;
        },
        Retido);
    errno = erro;
    return resultado;
}

} // namespace

Falha Falha::doSistema(int codigo)
{
    switch (codigo) {
    case ENOENT:
        return numerada(ArquivoNaoEncontrado);
    case ENOTDIR:
        return numerada(CaminhoNaoEncontrado);
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return numerada(DiscoCheio);
    case EACCES:
    case EPERM:
    case EROFS:
        return numerada(PermissaoNegada);
    case EIO:
        return numerada(ErroDispositivo);
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
        return numerada(DispositivoIndisponivel);
    case EMFILE:
    case ENFILE:
        return numerada(ArquivosDemais);
    case ENAMETOOLONG:
    case EINVAL:
        return numerada(NomeArquivoInvalido);
    case EBUSY:
    case ETXTBSY:
    case EWOULDBLOCK:
        return numerada(ArquivoJaAberto);
    default:
        return numerada(ErroAcessoCaminho);
    }
}

namespace Sistema
{

Estado EstadoDe(const QString& caminho)
{
    const QByteArray nome = Nome(caminho);
    struct stat info {
    };
    if (::stat(nome.constData(), &info) != 0)
        return {};
    Estado estado{true, S_ISREG(info.st_mode), std::nullopt};
    if (::access(nome.constData(), W_OK) != 0)
        estado.semEscrita = Falha::doSistema(errno);
    return estado;
}

ArquivoNovo::~ArquivoNovo()
{
    if (aberto())
        FechaSemInterrupcao(static_cast<int>(std::exchange(descritor_, Fechado)));
}

std::optional<Falha> ArquivoNovo::cria(const QString& caminho, const QString& modelo,
                                       bool& nomeTomado)
{
    nomeTomado = false;
    const int fd = ::open(Nome(caminho).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        nomeTomado = errno == EEXIST;
        return Falha::doSistema(errno);
    }
    descritor_ = fd;
    struct stat anterior {
    };
    if (!modelo.isEmpty() && ::stat(Nome(modelo).constData(), &anterior) == 0)
        ::fchmod(fd, anterior.st_mode & 07777);
    return std::nullopt;
}

qint64 ArquivoNovo::escreve(const char* dados, qint64 tamanho, std::optional<Falha>& falha)
{
    const int fd = static_cast<int>(descritor_);
    qint64 escritos = 0;
    while (escritos < tamanho) {
        const ssize_t n = ::write(fd, dados + escritos, static_cast<size_t>(tamanho - escritos));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write that takes nothing is a medium that filled up.
            falha = Falha::doSistema(n < 0 ? errno : ENOSPC);
            break;
        }
        escritos += n;
    }
    return escritos;
}

std::optional<Falha> ArquivoNovo::sincroniza()
{
    while (::fdatasync(static_cast<int>(descritor_)) != 0) {
        if (errno != EINTR)
            return Falha::doSistema(errno);
    }
    return std::nullopt;
}

std::optional<Falha> ArquivoNovo::fecha()
{
    if (FechaSemInterrupcao(static_cast<int>(std::exchange(descritor_, Fechado))) != 0)
        return Falha::doSistema(errno);
    return std::nullopt;
}

std::optional<Falha> LeDoMeio(const QString& caminho,
                              const std::function<void(QByteArrayView)>& cadaBloco)
{
    const QByteArray nome = Nome(caminho);
    const int fd = Insiste([&nome] { return ::open(nome.constData(), O_RDONLY | O_CLOEXEC); });
    if (fd < 0)
        return Falha::doSistema(errno);
    // The file's pages are clean once synced: dropped, the reads below come from the medium.
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    std::optional<Falha> falha;
    char bloco[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, bloco, sizeof bloco);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            falha = Falha::numerada(Falha::ErroDispositivo);
            break;
        }
        if (n == 0)
            break;
        cadaBloco(QByteArrayView(bloco, n));
    }
    FechaSemInterrupcao(fd);
    return falha;
}

std::optional<Falha> Substitui(const QString& novo, const QString& destino)
{
    const QByteArray de = Nome(novo);
    const QByteArray para = Nome(destino);
    if (Insiste([&] { return ::rename(de.constData(), para.constData()); }) != 0)
        return Falha::doSistema(errno);
    return std::nullopt;
}

std::optional<Falha> Remove(const QString& caminho)
{
    const QByteArray nome = Nome(caminho);
    if (Insiste([&nome] { return ::unlink(nome.constData()); }) != 0)
        return Falha::doSistema(errno);
    return std::nullopt;
}

std::optional<Falha> SincronizaPasta(const QString& pasta)
{
    const int fd = ::open(Nome(pasta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return Falha::doSistema(errno);
    int resultado = 0;
    while ((resultado = ::fsync(fd)) != 0 && errno == EINTR) {
    }
    const int erro = errno;
    FechaSemInterrupcao(fd);
    // A file system that cannot sync a folder keeps its entries by other means.
    if (resultado != 0 && erro != EINVAL && erro != ENOTSUP)
        return Falha::doSistema(erro);
    return std::nullopt;
}

std::optional<Falha> CriaPasta(const QString& pasta)
{
    if (::mkdir(Nome(pasta).constData(), 0777) != 0 && errno != EEXIST)
        return Falha::doSistema(errno);
    return std::nullopt;
}

bool DefineModificacao(const QString& caminho, const QDateTime& quando)
{
    const qint64 ms = quando.toMSecsSinceEpoch();
    const timespec tempos[2] = {
        {0, UTIME_OMIT}, {static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000}};
    return ::utimensat(AT_FDCWD, Nome(caminho).constData(), tempos, 0) == 0;
}

Ligacao Liga(const QString& existente, const QString& novo)
{
    const QByteArray de = Nome(existente);
    const QByteArray para = Nome(novo);
    if (Insiste([&] {
            return ::linkat(AT_FDCWD, de.constData(), AT_FDCWD, para.constData(),
                            AT_SYMLINK_FOLLOW);
        }) == 0)
        return Ligacao::Feita;
    return errno == EEXIST ? Ligacao::NomeTomado : Ligacao::Impossivel;
}

std::optional<Falha> AbreParaLeitura(QFile& arquivo)
{
    // Opened without waiting, then checked: opening a pipe for reading would wait for a writer
    // forever, and a folder would read as nothing.
    // A lease another program holds is given up for us meanwhile: the open is made again.
    const QByteArray nome = Nome(arquivo.fileName());
    const int fd =
        Insiste([&nome] { return ::open(nome.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); });
    if (fd < 0)
        return Falha::doSistema(errno);
    struct stat tipo {
    };
    if (::fstat(fd, &tipo) != 0 || !S_ISREG(tipo.st_mode)) {
        FechaSemInterrupcao(fd);
        return Falha::numerada(Falha::ErroAcessoCaminho);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!arquivo.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        FechaSemInterrupcao(fd);
        return Falha::numerada(Falha::ErroAcessoCaminho);
    }
    return std::nullopt;
}

bool MesmoArquivo(const QString& a, const QString& b)
{
    struct stat sa {
    };
    struct stat sb {
    };
    if (::stat(Nome(a).constData(), &sa) != 0 || ::stat(Nome(b).constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

} // namespace Sistema

/*
 * Mounts a tmpfs of the requested size over the folder `ponto_`, inside a mount namespace private
 * to the process, so that a test can fill it or make it read-only. Any step that fails leaves its
 * reason in `motivo_` and stops there. The destructor detaches the mount only if it was made.
 */
#include "DiscoPequeno.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Once per process: a mount namespace of its own, so that mounts vanish with the test.
QString namespaceProprio()
{
    // The static makes this run once per process. When an unprivileged process cannot unshare the
    // mount namespace alone, it tries again with a user namespace.
    static const QString motivo = [] {
        if (::unshare(CLONE_NEWNS) != 0 && ::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return u"no mount namespace here: "_s + QString::fromLocal8Bit(std::strerror(errno));
        // Private propagation keeps the test's mounts from reaching the rest of the system.
        if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return u"cannot make mounts private: "_s + QString::fromLocal8Bit(std::strerror(errno));
        return QString();
    }();
    return motivo;
}

} // namespace

DiscoPequeno::DiscoPequeno(int kibibytes)
{
    motivo_ = namespaceProprio();
    if (!motivo_.isEmpty())
        return;
    const QByteArray opcoes = "size=" + QByteArray::number(kibibytes) + "k";
    const QByteArray alvo = QFile::encodeName(ponto_.path());
    if (::mount("tmpfs", alvo.constData(), "tmpfs", 0, opcoes.constData()) != 0) {
        motivo_ = u"cannot mount a tmpfs: "_s + QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    montado_ = true;
}

DiscoPequeno::~DiscoPequeno()
{
    if (montado_)
        ::umount2(QFile::encodeName(ponto_.path()).constData(), MNT_DETACH);
}

void DiscoPequeno::enche() const
{
    QFile enchimento(arquivo(u".enchimento"_s));
    if (!enchimento.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    const QByteArray bloco(4096, 'x');
    // Unbuffered writes of 4 KiB each, until one is short because the disk is full.
    while (enchimento.write(bloco) == bloco.size()) {
    }
    // The last partial block: byte by byte until nothing fits.
    while (enchimento.write("x", 1) == 1) {
    }
}

bool DiscoPequeno::somenteLeitura()
{
    const QByteArray alvo = QFile::encodeName(ponto_.path());
    return ::mount(nullptr, alvo.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

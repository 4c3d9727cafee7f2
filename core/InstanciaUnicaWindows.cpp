// The single-instance locks of Windows: the machine's is a mutex named after the program
// folder, which needs no disk at all and guards every login of this machine; the lock file's is
// a byte-range lock, which a network share carries to the other machines. The lock file is
// opened as it stands, never written, and stays: once there, taking the lock needs no free
// space, and a read-only medium takes it too. The system lets both go when their holder ends in
// any way, so no lock outlives an instance, whatever pid comes next.
#include "InstanciaUnica.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include <windows.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

class TravasWindows final : public TravasSistema
{
public:
    explicit TravasWindows(const QString& pastaPrograma) : pastaPrograma_(pastaPrograma) {}
    ~TravasWindows() override
    {
        if (arquivo_ != INVALID_HANDLE_VALUE)
            ::CloseHandle(arquivo_);
        if (mutex_ != nullptr)
            ::CloseHandle(mutex_);
    }
    TravasWindows(const TravasWindows&) = delete;
    TravasWindows& operator=(const TravasWindows&) = delete;

    // The mutex of a program folder, for a second start on this machine, whoever runs it.
    Tranca tomaDaMaquina() override
    {
        const QByteArray pasta =
            QDir::toNativeSeparators(QFileInfo(pastaPrograma_).absoluteFilePath())
                .toLower()
                .toUtf8();
        const QString nome =
            u"Global\\Pravex-"_s +
            QString::fromLatin1(
                QCryptographicHash::hash(pasta, QCryptographicHash::Sha256).toHex());
        mutex_ = ::CreateMutexW(nullptr, FALSE, reinterpret_cast<const wchar_t*>(nome.utf16()));
        const DWORD erro = ::GetLastError();
        if (mutex_ != nullptr && erro == ERROR_ALREADY_EXISTS) {
            // Another instance's: let go at once, so that it lives no longer than its holder.
            ::CloseHandle(mutex_);
            mutex_ = nullptr;
            return Tranca::Ocupada;
        }
        if (mutex_ != nullptr)
            return Tranca::Tomada;
        // Another login's mutex is there and not open to this one.
        return erro == ERROR_ACCESS_DENIED ? Tranca::Ocupada : Tranca::Impossivel;
    }

    // The lock file, shared for reading and writing so that no other program that opens it (a
    // backup, an antivirus) refuses a start. It is opened with the right to write, though never
    // written: a lock taken on a handle that may only read is a shared lock to another login or
    // another machine, which keeps nobody out. A medium or a file that takes no writing is
    // opened for reading, and the lock is then what it allows; no second clerk can write there
    // either.
    Tranca tomaDoArquivo(const QString& caminho) override
    {
        const std::wstring nome =
            QDir::toNativeSeparators(QFileInfo(caminho).absoluteFilePath()).toStdWString();
        const auto abre = [&nome](DWORD acesso) {
            return ::CreateFileW(nome.c_str(), acesso, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN, nullptr);
        };
        arquivo_ = abre(GENERIC_READ | GENERIC_WRITE);
        if (arquivo_ == INVALID_HANDLE_VALUE &&
            (::GetLastError() == ERROR_ACCESS_DENIED || ::GetLastError() == ERROR_WRITE_PROTECT))
            arquivo_ = abre(GENERIC_READ);
        if (arquivo_ == INVALID_HANDLE_VALUE)
            // An instance of an earlier release holds it open with no sharing at all.
            return ::GetLastError() == ERROR_SHARING_VIOLATION ? Tranca::Ocupada
                                                               : Tranca::Impossivel;
        OVERLAPPED inicio{};
        if (::LockFileEx(arquivo_, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                         &inicio))
            return Tranca::Tomada;
        return ::GetLastError() == ERROR_LOCK_VIOLATION ? Tranca::Ocupada : Tranca::Impossivel;
    }

private:
    QString pastaPrograma_;
    HANDLE arquivo_ = INVALID_HANDLE_VALUE;
    HANDLE mutex_ = nullptr;
};

} // namespace

std::unique_ptr<TravasSistema> TravasDoSistema(const QString& pastaPrograma)
{
    return std::make_unique<TravasWindows>(pastaPrograma);
}

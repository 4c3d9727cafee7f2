// The single-instance lock of Windows: a mutex named after the program folder, which needs no
// disk at all and guards every login of this machine, and a byte-range lock on the lock file in
// the folder, which a network share carries to the other machines. The lock file is opened as
// it stands, never written, and stays: once there, taking the lock needs no free space, and a
// read-only medium takes it too. The system lets both go when their holder ends in any way, so
// no lock outlives an instance, whatever pid comes next.
#include "InstanciaUnica.h"

#include "Caminhos.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include <windows.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

enum class Resultado { Tomada, Ocupada, Impossivel };

// The mutex of a program folder, for a second start on this machine, whoever runs it.
Resultado TomaMutex(const QString& pastaPrograma, HANDLE& mutex)
{
    const QByteArray pasta =
        QDir::toNativeSeparators(QFileInfo(pastaPrograma).absoluteFilePath()).toLower().toUtf8();
    const QString nome =
        u"Global\\Pravex-"_s +
        QString::fromLatin1(QCryptographicHash::hash(pasta, QCryptographicHash::Sha256).toHex());
    mutex = ::CreateMutexW(nullptr, FALSE, reinterpret_cast<const wchar_t*>(nome.utf16()));
    const DWORD erro = ::GetLastError();
    if (mutex != nullptr && erro == ERROR_ALREADY_EXISTS) {
        // Another instance's: let go at once, so that it lives no longer than its holder.
        ::CloseHandle(mutex);
        mutex = nullptr;
        return Resultado::Ocupada;
    }
    if (mutex != nullptr)
        return Resultado::Tomada;
    // Another login's mutex is there and not open to this one.
    return erro == ERROR_ACCESS_DENIED ? Resultado::Ocupada : Resultado::Impossivel;
}

// The lock file, shared for reading and writing so that no other program that opens it (a
// backup, an antivirus) refuses a start; made empty when missing. It is opened with the right
// to write, though never written: a lock taken on a handle that may only read is a shared lock
// to another login or another machine, which keeps nobody out. A medium or a file that takes no
// writing is opened for reading, and the lock is then what it allows; no second clerk can
// write there either.
Resultado TravaArquivo(const QString& caminho, HANDLE& arquivo)
{
    const std::wstring nome =
        QDir::toNativeSeparators(QFileInfo(caminho).absoluteFilePath()).toStdWString();
    const auto abre = [&nome](DWORD acesso) {
        return ::CreateFileW(nome.c_str(), acesso, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                             OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN, nullptr);
    };
    arquivo = abre(GENERIC_READ | GENERIC_WRITE);
    if (arquivo == INVALID_HANDLE_VALUE &&
        (::GetLastError() == ERROR_ACCESS_DENIED || ::GetLastError() == ERROR_WRITE_PROTECT))
        arquivo = abre(GENERIC_READ);
    if (arquivo == INVALID_HANDLE_VALUE)
        // An instance of an earlier release holds it open with no sharing at all.
        return ::GetLastError() == ERROR_SHARING_VIOLATION ? Resultado::Ocupada
                                                           : Resultado::Impossivel;
    OVERLAPPED inicio{};
    if (::LockFileEx(arquivo, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                     &inicio))
        return Resultado::Tomada;
    return ::GetLastError() == ERROR_LOCK_VIOLATION ? Resultado::Ocupada : Resultado::Impossivel;
}

} // namespace

struct InstanciaUnica::Trava {
    HANDLE arquivo = INVALID_HANDLE_VALUE;
    HANDLE mutex = nullptr;

    ~Trava()
    {
        if (arquivo != INVALID_HANDLE_VALUE)
            ::CloseHandle(arquivo);
        if (mutex != nullptr)
            ::CloseHandle(mutex);
    }
};

InstanciaUnica::InstanciaUnica(const QString& pastaPrograma) : trava_(std::make_unique<Trava>())
{
    // A start that finds the mutex held goes no further: its try at the file, however brief,
    // could make the holder's own try at the file fail, and then neither would run.
    if (TomaMutex(pastaPrograma, trava_->mutex) == Resultado::Ocupada)
        return;
    // Where nothing at all can be locked the program starts unguarded: refusing there would
    // refuse every start.
    primeira_ = TravaArquivo(caminhoTrava(pastaPrograma), trava_->arquivo) != Resultado::Ocupada;
}

InstanciaUnica::~InstanciaUnica() = default;

QString InstanciaUnica::caminhoTrava(const QString& pastaPrograma)
{
    return JuntaCaminho(pastaPrograma, u".pravex.lock"_s);
}

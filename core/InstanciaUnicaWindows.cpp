// The single-instance lock of Windows: the lock file held open with no sharing, so that a
// second start cannot open it, and deleted when it closes. The system closes it when its owner
// ends in any way, so a killed instance leaves no lock behind, whatever pid comes next.
#include "InstanciaUnica.h"

#include "Caminhos.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include <windows.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Where the folder cannot hold the lock file (read-only), a mutex named after the folder tells
// a second start on this machine, whoever runs it.
HANDLE MutexDaPasta(const QString& pastaPrograma)
{
    const QByteArray pasta =
        QDir::toNativeSeparators(QFileInfo(pastaPrograma).absoluteFilePath()).toLower().toUtf8();
    const QString nome =
        u"Global\\Pravex-"_s +
        QString::fromLatin1(QCryptographicHash::hash(pasta, QCryptographicHash::Sha256).toHex());
    return ::CreateMutexW(nullptr, FALSE, reinterpret_cast<const wchar_t*>(nome.utf16()));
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
    const std::wstring caminho =
        QDir::toNativeSeparators(QFileInfo(caminhoTrava(pastaPrograma)).absoluteFilePath())
            .toStdWString();
    trava_->arquivo =
        ::CreateFileW(caminho.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                      FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (trava_->arquivo != INVALID_HANDLE_VALUE) {
        primeira_ = true;
        return;
    }
    // Open elsewhere: another instance holds it.
    if (::GetLastError() == ERROR_SHARING_VIOLATION)
        return;
    trava_->mutex = MutexDaPasta(pastaPrograma);
    primeira_ = trava_->mutex != nullptr && ::GetLastError() != ERROR_ALREADY_EXISTS;
}

InstanciaUnica::~InstanciaUnica() = default;

QString InstanciaUnica::caminhoTrava(const QString& pastaPrograma)
{
    return JuntaCaminho(pastaPrograma, u".pravex.lock"_s);
}

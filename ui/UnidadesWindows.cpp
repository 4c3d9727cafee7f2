#include "UnidadesWindows.h"

#include "Caminhos.h"

#include <QDir>

#include <windows.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

std::wstring Raiz(QChar letra)
{
    return QString(letra.toUpper() + u":\\"_s).toStdWString();
}

// A drive with no disk in it must fail the call, not ask the operator to insert one.
class SemCaixaDoSistema
{
public:
    SemCaixaDoSistema() { ::SetThreadErrorMode(SEM_FAILCRITICALERRORS, &anterior_); }
    ~SemCaixaDoSistema() { ::SetThreadErrorMode(anterior_, nullptr); }
    SemCaixaDoSistema(const SemCaixaDoSistema&) = delete;
    SemCaixaDoSistema& operator=(const SemCaixaDoSistema&) = delete;

private:
    DWORD anterior_ = 0;
};

QString Rotulo(QChar letra)
{
    wchar_t nome[MAX_PATH + 1] = {};
    if (!::GetVolumeInformationW(Raiz(letra).c_str(), nome, MAX_PATH + 1, nullptr, nullptr, nullptr,
                                 nullptr, 0))
        return {};
    return QString::fromWCharArray(nome);
}

} // namespace

QList<Unidade> MontaUnidades(const QString& pastaInicial, const QList<DriveWindows>& drives)
{
    const QString inicial = QDir::fromNativeSeparators(pastaInicial);
    QList<Unidade> unidades;
    for (const DriveWindows& drive : drives) {
        if (drive.tipo == DRIVE_UNKNOWN || drive.tipo == DRIVE_NO_ROOT_DIR)
            continue;
        const QString raiz = drive.letra.toUpper() + u":/"_s;
        const bool temAInicial = inicial.startsWith(raiz, Qt::CaseInsensitive);
        unidades.append({drive.letra.toLower(), drive.rotulo, temAInicial ? inicial : raiz});
    }
    return unidades;
}

QList<DriveWindows> DrivesDoSistema()
{
    const SemCaixaDoSistema semCaixa;
    QList<DriveWindows> drives;
    const DWORD letras = ::GetLogicalDrives();
    for (int i = 0; i < 26; ++i) {
        if (!(letras & (1u << i)))
            continue;
        const QChar letra(u'a' + i);
        const unsigned tipo = ::GetDriveTypeW(Raiz(letra).c_str());
        const bool disquete = letra == u'a' || letra == u'b';
        drives.append({letra, tipo, disquete ? QString() : Rotulo(letra)});
    }
    return drives;
}

UnidadesWindows::UnidadesWindows(QString pastaInicial, Fonte fonte)
    : pastaInicial_(pastaInicial.isEmpty() ? QDir::homePath() : std::move(pastaInicial)),
      fonte_(std::move(fonte))
{
}

QList<Unidade> UnidadesWindows::lista()
{
    return MontaUnidades(pastaInicial_, fonte_());
}

std::optional<Falha> UnidadesWindows::verifica(const Unidade& unidade)
{
    // Reading the root's first entry is what the folder list does next; it is where a drive
    // without its disk or a dead network share fails.
    const SemCaixaDoSistema semCaixa;
    const std::wstring padrao =
        QDir::toNativeSeparators(JuntaCaminho(unidade.raiz, u"*"_s)).toStdWString();
    WIN32_FIND_DATAW achado{};
    const HANDLE busca = ::FindFirstFileW(padrao.c_str(), &achado);
    if (busca == INVALID_HANDLE_VALUE) {
        const DWORD erro = ::GetLastError();
        // An empty root is readable.
        if (erro == ERROR_FILE_NOT_FOUND || erro == ERROR_NO_MORE_FILES)
            return std::nullopt;
        // A root that is gone means the device is gone, not a missing file.
        if (erro == ERROR_PATH_NOT_FOUND)
            return Falha::numerada(Falha::DispositivoIndisponivel);
        return Falha::doSistema(static_cast<int>(erro));
    }
    ::FindClose(busca);
    return std::nullopt;
}

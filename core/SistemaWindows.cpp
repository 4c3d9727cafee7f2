// The files of Windows: handles, GetLastError, FlushFileBuffers, MoveFileExW and hard links.
// Every path goes through the wide calls, so any character a folder's name holds is kept.
#include "Sistema.h"

#include "Insistencia.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <fcntl.h>
#include <initializer_list>
#include <io.h>
#include <utility>
#include <windows.h>

namespace
{

std::wstring Nome(const QString& caminho)
{
    return QDir::toNativeSeparators(QFileInfo(caminho).absoluteFilePath()).toStdWString();
}

HANDLE Handle(qintptr descritor)
{
    return reinterpret_cast<HANDLE>(descritor);
}

Falha UltimaFalha()
{
    return Falha::doSistema(static_cast<int>(::GetLastError()));
}

// A handle that closes itself.
class Aberto
{
public:
    explicit Aberto(HANDLE handle) : handle_(handle) {}
    Aberto(const Aberto&) = delete;
    Aberto& operator=(const Aberto&) = delete;
    ~Aberto()
    {
        if (valido())
            ::CloseHandle(handle_);
    }
    bool valido() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle_; }
    HANDLE solta() { return std::exchange(handle_, INVALID_HANDLE_VALUE); }

private:
    HANDLE handle_;
};

// Every other program may go on reading, writing and renaming a file the program has open, as
// they may on Linux: a virus scanner or a backup tool holding it must not make a save fail.
constexpr DWORD Compartilha = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// What another program's momentary hold causes: it opened a file without sharing it with us, or
// locked a part of it. Access denied is one too, where the files the call names are there and
// none is read-only or a folder: what a file's own state refuses, waiting does not mend.
bool Retido(DWORD erro, std::initializer_list<const std::wstring*> arquivos)
{
    if (erro == ERROR_SHARING_VIOLATION || erro == ERROR_LOCK_VIOLATION)
        return true;
    if (erro != ERROR_ACCESS_DENIED)
        return false;
    bool algum = false;
    for (const std::wstring* arquivo : arquivos) {
        const DWORD atributos = ::GetFileAttributesW(arquivo->c_str());
        if (atributos == INVALID_FILE_ATTRIBUTES)
            continue;
        if (atributos & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY))
            return false;
        algum = true;
    }
    return algum;
}

// Makes a call that returns false and leaves its error on failure until no hold on `arquivos`
// stands in its way; the last call's error, or 0 when it succeeded.
DWORD Insiste(std::initializer_list<const std::wstring*> arquivos,
              const std::function<bool()>& chamada)
{
    return static_cast<DWORD>(Sistema::InsisteSeRetido(
        [&] { return chamada() ? 0 : static_cast<int>(::GetLastError()); },
        [&](int erro) { return Retido(static_cast<DWORD>(erro), arquivos); }));
}

// Opens a file as CreateFileW does, again while another program holds it.
HANDLE AbreInsistindo(const std::wstring& nome, DWORD acesso, DWORD opcoes)
{
    HANDLE handle = INVALID_HANDLE_VALUE;
    const DWORD erro = Insiste({&nome}, [&] {
        handle = ::CreateFileW(nome.c_str(), acesso, Compartilha, nullptr, OPEN_EXISTING, opcoes,
                               nullptr);
        return handle != INVALID_HANDLE_VALUE;
    });
    ::SetLastError(erro);
    return handle;
}

} // namespace

Falha Falha::doSistema(int codigo)
{
    switch (static_cast<DWORD>(codigo)) {
    case ERROR_FILE_NOT_FOUND:
        return numerada(ArquivoNaoEncontrado);
    case ERROR_PATH_NOT_FOUND:
    case ERROR_DIRECTORY:
        return numerada(CaminhoNaoEncontrado);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_FILE_TOO_LARGE:
        return numerada(DiscoCheio);
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_PRIVILEGE_NOT_HELD:
        return numerada(PermissaoNegada);
    case ERROR_CRC:
    case ERROR_SEEK:
    case ERROR_SECTOR_NOT_FOUND:
    case ERROR_WRITE_FAULT:
    case ERROR_READ_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_IO_DEVICE:
        return numerada(ErroDispositivo);
    case ERROR_NOT_READY:
    case ERROR_DEV_NOT_EXIST:
    case ERROR_BAD_NETPATH:
    case ERROR_NETNAME_DELETED:
    case ERROR_UNEXP_NET_ERR:
    case ERROR_BAD_UNIT:
    case ERROR_NO_MEDIA_IN_DRIVE:
    case ERROR_DEVICE_NOT_CONNECTED:
        return numerada(DispositivoIndisponivel);
    case ERROR_TOO_MANY_OPEN_FILES:
        return numerada(ArquivosDemais);
    case ERROR_INVALID_NAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_PARAMETER:
        return numerada(NomeArquivoInvalido);
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return numerada(ArquivoJaAberto);
    default:
        return numerada(ErroAcessoCaminho);
    }
}

namespace Sistema
{

Estado EstadoDe(const QString& caminho)
{
    const DWORD atributos = ::GetFileAttributesW(Nome(caminho).c_str());
    if (atributos == INVALID_FILE_ATTRIBUTES)
        return {};
    Estado estado{true, (atributos & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0,
                  std::nullopt};
    if (atributos & FILE_ATTRIBUTE_READONLY)
        estado.semEscrita = Falha::numerada(Falha::PermissaoNegada);
    return estado;
}

ArquivoNovo::~ArquivoNovo()
{
    if (aberto())
        ::CloseHandle(Handle(std::exchange(descritor_, Fechado)));
}

std::optional<Falha> ArquivoNovo::cria(const QString& caminho, const QString&, bool& nomeTomado)
{
    // The new file takes the folder's inherited permissions, as the one it replaces had.
    nomeTomado = false;
    const HANDLE handle = ::CreateFileW(Nome(caminho).c_str(), GENERIC_WRITE, Compartilha, nullptr,
                                        CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD erro = ::GetLastError();
        nomeTomado = erro == ERROR_FILE_EXISTS || erro == ERROR_ALREADY_EXISTS;
        return Falha::doSistema(static_cast<int>(erro));
    }
    descritor_ = reinterpret_cast<qintptr>(handle);
    return std::nullopt;
}

qint64 ArquivoNovo::escreve(const char* dados, qint64 tamanho, std::optional<Falha>& falha)
{
    qint64 escritos = 0;
    while (escritos < tamanho) {
        const DWORD parte = static_cast<DWORD>(std::min<qint64>(tamanho - escritos, 1 << 30));
        DWORD n = 0;
        if (!::WriteFile(Handle(descritor_), dados + escritos, parte, &n, nullptr)) {
            falha = UltimaFalha();
            break;
        }
        if (n == 0) {
            // A write that takes nothing is a medium that filled up.
            falha = Falha::numerada(Falha::DiscoCheio);
            break;
        }
        escritos += n;
    }
    return escritos;
}

std::optional<Falha> ArquivoNovo::sincroniza()
{
    if (!::FlushFileBuffers(Handle(descritor_)))
        return UltimaFalha();
    return std::nullopt;
}

std::optional<Falha> ArquivoNovo::fecha()
{
    if (!::CloseHandle(Handle(std::exchange(descritor_, Fechado))))
        return UltimaFalha();
    return std::nullopt;
}

std::optional<Falha> LeDoMeio(const QString& caminho,
                              const std::function<void(QByteArrayView)>& cadaBloco)
{
    // Unbuffered, the reads bypass the system's cache and come from the medium. They must be
    // whole sectors into memory aligned on a sector: a page-aligned block of 64 KiB is both
    // for any disk; the last read returns what is left of the file.
    constexpr DWORD TamanhoBloco = 64 * 1024;
    Aberto arquivo(AbreInsistindo(Nome(caminho), GENERIC_READ,
                                  FILE_FLAG_NO_BUFFERING | FILE_FLAG_SEQUENTIAL_SCAN));
    if (!arquivo.valido())
        return UltimaFalha();
    void* const memoria =
        ::VirtualAlloc(nullptr, TamanhoBloco, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (memoria == nullptr)
        return UltimaFalha();
    std::optional<Falha> falha;
    for (;;) {
        DWORD n = 0;
        if (!::ReadFile(arquivo.get(), memoria, TamanhoBloco, &n, nullptr)) {
            falha = Falha::numerada(Falha::ErroDispositivo);
            break;
        }
        if (n == 0)
            break;
        cadaBloco(QByteArrayView(static_cast<const char*>(memoria), n));
    }
    ::VirtualFree(memoria, 0, MEM_RELEASE);
    return falha;
}

std::optional<Falha> Substitui(const QString& novo, const QString& destino)
{
    // Write-through: the call returns once the new name is on the medium.
    const std::wstring de = Nome(novo);
    const std::wstring para = Nome(destino);
    if (const DWORD erro = Insiste({&de, &para}, [&] {
            return ::MoveFileExW(de.c_str(), para.c_str(),
                                 MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
        }))
        return Falha::doSistema(static_cast<int>(erro));
    return std::nullopt;
}

std::optional<Falha> Remove(const QString& caminho)
{
    const std::wstring nome = Nome(caminho);
    if (const DWORD erro = Insiste({&nome}, [&nome] { return ::DeleteFileW(nome.c_str()); }))
        return Falha::doSistema(static_cast<int>(erro));
    return std::nullopt;
}

std::optional<Falha> SincronizaPasta(const QString&)
{
    // A folder's entries cannot be flushed on their own here; the file system journals them,
    // and the rename that counts was made write-through.
    return std::nullopt;
}

std::optional<Falha> CriaPasta(const QString& pasta)
{
    if (!::CreateDirectoryW(Nome(pasta).c_str(), nullptr) &&
        ::GetLastError() != ERROR_ALREADY_EXISTS)
        return UltimaFalha();
    return std::nullopt;
}

bool DefineModificacao(const QString& caminho, const QDateTime& quando)
{
    // Only the attributes are opened: nothing else of the file is touched.
    Aberto handle(::CreateFileW(Nome(caminho).c_str(), FILE_WRITE_ATTRIBUTES, Compartilha, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle.valido())
        return false;
    // 100-nanosecond steps since 1601.
    constexpr qint64 De1601Ate1970 = 11644473600000;
    const quint64 passos = static_cast<quint64>(quando.toMSecsSinceEpoch() + De1601Ate1970) * 10000;
    FILETIME modificacao{static_cast<DWORD>(passos), static_cast<DWORD>(passos >> 32)};
    return ::SetFileTime(handle.get(), nullptr, nullptr, &modificacao) != 0;
}

Ligacao Liga(const QString& existente, const QString& novo)
{
    const std::wstring de = Nome(existente);
    const std::wstring para = Nome(novo);
    const DWORD erro = Insiste(
        {&de}, [&] { return ::CreateHardLinkW(para.c_str(), de.c_str(), nullptr) != FALSE; });
    if (erro == 0)
        return Ligacao::Feita;
    return erro == ERROR_ALREADY_EXISTS || erro == ERROR_FILE_EXISTS ? Ligacao::NomeTomado
                                                                     : Ligacao::Impossivel;
}

std::optional<Falha> AbreParaLeitura(QFile& arquivo)
{
    // A folder cannot be opened as a file at all; a device or a pipe can, and would read as
    // nothing or wait forever: both refused as what is not a regular file.
    const std::wstring nome = Nome(arquivo.fileName());
    const DWORD atributos = ::GetFileAttributesW(nome.c_str());
    if (atributos == INVALID_FILE_ATTRIBUTES)
        return UltimaFalha();
    if (atributos & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE))
        return Falha::numerada(Falha::ErroAcessoCaminho);
    Aberto handle(AbreInsistindo(nome, GENERIC_READ, FILE_ATTRIBUTE_NORMAL));
    if (!handle.valido())
        return UltimaFalha();
    if (::GetFileType(handle.get()) != FILE_TYPE_DISK)
        return Falha::numerada(Falha::ErroAcessoCaminho);
    // Binary: the C runtime would otherwise turn every CR LF into LF.
    const int fd =
        ::_open_osfhandle(reinterpret_cast<intptr_t>(handle.get()), _O_RDONLY | _O_BINARY);
    if (fd < 0)
        return Falha::numerada(Falha::ArquivosDemais);
    handle.solta();
    if (!arquivo.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::_close(fd);
        return Falha::numerada(Falha::ErroAcessoCaminho);
    }
    return std::nullopt;
}

bool MesmoArquivo(const QString& a, const QString& b)
{
    const auto identidade = [](const QString& caminho, BY_HANDLE_FILE_INFORMATION& info) {
        // Attributes only, and folders too (backup semantics), whoever has the file open.
        Aberto handle(::CreateFileW(Nome(caminho).c_str(), FILE_READ_ATTRIBUTES, Compartilha,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
        return handle.valido() && ::GetFileInformationByHandle(handle.get(), &info);
    };
    BY_HANDLE_FILE_INFORMATION ia{};
    BY_HANDLE_FILE_INFORMATION ib{};
    if (!identidade(a, ia) || !identidade(b, ib))
        return false;
    return ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber &&
           ia.nFileIndexHigh == ib.nFileIndexHigh && ia.nFileIndexLow == ib.nFileIndexLow;
}

} // namespace Sistema

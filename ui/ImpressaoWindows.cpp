/*
 * Prints through the Windows spooler on a worker thread and reads the default printer the same
 * way. Every spooler call goes through the replaceable Spooler, whose system version wraps the
 * Win32 printing calls. imprime copies the pages on the caller's thread, then ImprimeNoSpooler
 * opens an A4 device context, starts a job, draws each page between StartPage and EndPage, and
 * ends the job. It then follows the job through FaseDoTrabalho. A failed step becomes a refusal
 * carrying the system's text for the last error. A worker that overruns the time limit is reported
 * as a silent service.
 */
#include "ImpressaoWindows.h"

#include "Acompanhamento.h"
#include "ComLimite.h"
#include "SuperficieGdi.h"

#include <QList>

#include <windows.h>

#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace
{

// The wide form of a text, which the W variants of the Win32 calls take.
std::wstring Largo(const QString& texto)
{
    return texto.toStdWString();
}

// A printer opened for reading its state, closed with it.
class Impressora
{
public:
    // OpenPrinterW takes a non-const name, hence the local copy. A failed open leaves a null
    // handle, which the destructor skips.
    explicit Impressora(const QString& nome)
    {
        std::wstring n = Largo(nome);
        if (!::OpenPrinterW(n.data(), &handle_, nullptr))
            handle_ = nullptr;
    }
    ~Impressora()
    {
        if (handle_)
            ::ClosePrinter(handle_);
    }
    Impressora(const Impressora&) = delete;
    Impressora& operator=(const Impressora&) = delete;

    HANDLE handle() const { return handle_; }

private:
    HANDLE handle_ = nullptr;
};

// What the spooler not running gives: its remote calls fail.
bool SpoolerParado(DWORD erro)
{
    // Four RPC failures are read as the spooler not running. Any other code means the spooler
    // answered.
    return erro == RPC_S_SERVER_UNAVAILABLE || erro == RPC_S_SERVER_TOO_BUSY ||
           erro == RPC_S_CALL_FAILED || erro == RPC_S_UNKNOWN_IF;
}

// The printers the spooler knows; nothing when it would not tell (its error left).
std::optional<QStringList> Instaladas()
{
    // The first call only asks for the buffer size. Level 4 returns little more than the names.
    constexpr DWORD Quais = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
    DWORD tamanho = 0;
    DWORD quantas = 0;
    if (!::EnumPrintersW(Quais, nullptr, 4, nullptr, 0, &tamanho, &quantas) &&
        ::GetLastError() != ERROR_INSUFFICIENT_BUFFER)
        return std::nullopt;
    // At least one byte, so that data() points into a real buffer even when the size is 0.
    std::vector<BYTE> dados(std::max<DWORD>(tamanho, 1));
    if (!::EnumPrintersW(Quais, nullptr, 4, dados.data(), tamanho, &tamanho, &quantas))
        return tamanho == 0 ? std::make_optional(QStringList()) : std::nullopt;
    QStringList nomes;
    const auto* info = reinterpret_cast<const PRINTER_INFO_4W*>(dados.data());
    for (DWORD i = 0; i < quantas; ++i)
        nomes << QString::fromWCharArray(info[i].pPrinterName);
    return nomes;
}

// What the spooler says of a job it took.
FaseTrabalho FaseDoTrabalho(ImpressaoWindows::Spooler& spooler, const QString& impressora,
                            int trabalho)
{
    // The flags are tested in order: printed or complete wins over deleting, and deleting wins
    // over error. A job flagged both deleting and in error is therefore reported as cancelled.
    const std::optional<ImpressaoWindows::Spooler::EstadoTrabalho> estado =
        spooler.estado(impressora, trabalho);
    // Gone from the queue, or printed: nothing more to tell.
    if (!estado || (estado->status & (JOB_STATUS_PRINTED | JOB_STATUS_COMPLETE)))
        return {FaseTrabalho::Feito, {}};
    if (estado->status & (JOB_STATUS_DELETING | JOB_STATUS_DELETED))
        return {FaseTrabalho::Cancelado, estado->texto};
    if (estado->status & JOB_STATUS_ERROR)
        return {FaseTrabalho::Interrompido, estado->texto};
    return {FaseTrabalho::Andando, {}};
}

// The document through the spooler, every call of it on this one thread.
ResultadoImpressao ImprimeNoSpooler(ImpressaoWindows::Spooler& spooler, const QString& impressora,
                                    const DocumentoImpresso& documento, Andamento& andamento)
{
    // The error code is read when recusa is called. It must run right after the call that failed,
    // before another system call replaces that code.
    const auto recusa = [&] {
        return TrabalhoRecusado{impressora, ImpressaoWindows::Motivo(spooler.ultimoErro())};
    };
    const ImpressaoWindows::Contexto dc = spooler.abre(impressora);
    // The worker reports progress after each spooler step, so the window can tell the spooler is
    // still answering.
    andamento.avanca();
    if (!dc)
        return recusa();
    ResultadoImpressao resultado;
    const int trabalho = spooler.comecaDocumento(dc, u"Pravex"_s);
    andamento.avanca();
    // StartDoc gives the job's number, and 0 or less means the job was refused.
    if (trabalho <= 0) {
        resultado = recusa();
    } else {
        // Each page tells the window the spooler moved on, and none starts once it gave up.
        SuperficieGdi superficie(
            dc, [&] { return !andamento.abandonada() && spooler.comecaPagina(dc) > 0; },
            [&] {
                const bool feita = spooler.terminaPagina(dc) > 0;
                andamento.avanca();
                return feita;
            });
        // A true result from DesenhaDocumento is taken as a failed page. The error is read first,
        // and only then is the job abandoned so that the spooler drops what it got.
        if (DesenhaDocumento(superficie, documento)) {
            resultado = recusa();
            spooler.abandonaDocumento(dc);
        } else if (spooler.terminaDocumento(dc) <= 0) {
            resultado = recusa();
        } else if (std::optional<TrabalhoInterrompido> parado =
                       AcompanhaTrabalho(impressora, andamento, [&] {
                           return FaseDoTrabalho(spooler, impressora, trabalho);
                       })) {
            resultado = *parado;
        } else {
            // The job was taken. Whether the queue is paused goes with it, since a paused queue
            // holds the job without printing.
            resultado = TrabalhoAceito{impressora, spooler.pausada(impressora)};
        }
    }
    // Reached on every path that opened a context; the early return above has none to close.
    spooler.fecha(dc);
    return resultado;
}

} // namespace

// The first call only asks for the name's length. Only ERROR_INSUFFICIENT_BUFFER with a size above
// 0 means a default is set. Any other outcome falls through to the enumeration of installed
// printers.
ImpressoraPadrao ImpressaoWindows::Spooler::padrao()
{
    DWORD tamanho = 0;
    DWORD erro = ERROR_FILE_NOT_FOUND;
    if (!::GetDefaultPrinterW(nullptr, &tamanho))
        erro = ::GetLastError();
    if (erro == ERROR_INSUFFICIENT_BUFFER && tamanho > 0) {
        std::vector<wchar_t> nome(tamanho);
        if (::GetDefaultPrinterW(nome.data(), &tamanho)) {
            const QString padrao = QString::fromWCharArray(nome.data());
            // The default is kept by name: the printer itself may have been removed since.
            const Impressora impressora(padrao);
            // Only an invalid name counts as a removed printer. Any other failure to open still
            // hands back the name.
            if (!impressora.handle() && ::GetLastError() == ERROR_INVALID_PRINTER_NAME)
                return ImpressoraAusente{SemImpressora::PadraoRemovida, padrao, {}};
            return padrao;
        }
        erro = ::GetLastError();
    }
    if (SpoolerParado(erro))
        return ImpressoraAusente::por(SemImpressora::ServicoParado);
    const std::optional<QStringList> instaladas = Instaladas();
    // Instaladas leaves its own error, which is checked again for a stopped spooler.
    if (!instaladas && SpoolerParado(::GetLastError()))
        return ImpressoraAusente::por(SemImpressora::ServicoParado);
    if (!instaladas || instaladas->isEmpty())
        return ImpressoraAusente::por(SemImpressora::NenhumaInstalada);
    // Printers are installed but none is the default, so their names are given for the operator to
    // choose from.
    return ImpressoraAusente{SemImpressora::NenhumaPadrao, {}, *instaladas};
}

// Any failure to open or read the printer counts as not paused.
bool ImpressaoWindows::Spooler::pausada(const QString& impressora)
{
    const Impressora i(impressora);
    if (!i.handle())
        return false;
    DWORD tamanho = 0;
    ::GetPrinterW(i.handle(), 2, nullptr, 0, &tamanho);
    if (tamanho == 0)
        return false;
    std::vector<BYTE> dados(tamanho);
    if (!::GetPrinterW(i.handle(), 2, dados.data(), tamanho, &tamanho))
        return false;
    const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(dados.data());
    return (info->Status & PRINTER_STATUS_PAUSED) != 0;
}

// DocumentPropertiesW is called three times: for the size of the device mode, for the driver's
// current settings, and to merge the A4 settings into them. A failure at any step gives no
// context.
ImpressaoWindows::Contexto ImpressaoWindows::Spooler::abre(const QString& impressora)
{
    const Impressora i(impressora);
    if (!i.handle())
        return nullptr;
    std::wstring nome = Largo(impressora);
    // With no flags the call returns the size of the whole device mode, including the driver's
    // private part, which is larger than DEVMODEW.
    const LONG tamanho =
        ::DocumentPropertiesW(nullptr, i.handle(), nome.data(), nullptr, nullptr, 0);
    if (tamanho <= 0)
        return nullptr;
    std::vector<BYTE> dados(static_cast<size_t>(tamanho));
    auto* modo = reinterpret_cast<DEVMODEW*>(dados.data());
    if (::DocumentPropertiesW(nullptr, i.handle(), nome.data(), modo, nullptr, DM_OUT_BUFFER) !=
        IDOK)
        return nullptr;
    PoeEmA4(*modo);
    // The driver merges the paper into the rest of its settings.
    if (::DocumentPropertiesW(nullptr, i.handle(), nome.data(), modo, modo,
                              DM_IN_BUFFER | DM_OUT_BUFFER) != IDOK)
        return nullptr;
    // The context is made with the merged mode, so the document comes out A4 whatever the
    // printer's own defaults are.
    return ::CreateDCW(L"WINSPOOL", nome.c_str(), nullptr, modo);
}

int ImpressaoWindows::Spooler::comecaDocumento(Contexto dc, const QString& nome)
{
    const std::wstring n = Largo(nome);
    DOCINFOW documento{};
    documento.cbSize = sizeof documento;
    documento.lpszDocName = n.c_str();
    return ::StartDocW(dc, &documento);
}

int ImpressaoWindows::Spooler::comecaPagina(Contexto dc)
{
    return ::StartPage(dc);
}

int ImpressaoWindows::Spooler::terminaPagina(Contexto dc)
{
    return ::EndPage(dc);
}

int ImpressaoWindows::Spooler::terminaDocumento(Contexto dc)
{
    return ::EndDoc(dc);
}

void ImpressaoWindows::Spooler::abandonaDocumento(Contexto dc)
{
    ::AbortDoc(dc);
}

void ImpressaoWindows::Spooler::fecha(Contexto dc)
{
    ::DeleteDC(dc);
}

std::optional<ImpressaoWindows::Spooler::EstadoTrabalho>
ImpressaoWindows::Spooler::estado(const QString& impressora, int trabalho)
{
    const Impressora i(impressora);
    if (!i.handle())
        return std::nullopt;
    // The job number came from StartDoc as a positive int, so the conversion keeps its value.
    const DWORD numero = static_cast<DWORD>(trabalho);
    DWORD tamanho = 0;
    ::GetJobW(i.handle(), numero, 1, nullptr, 0, &tamanho);
    if (tamanho == 0)
        return std::nullopt;
    std::vector<BYTE> dados(tamanho);
    if (!::GetJobW(i.handle(), numero, 1, dados.data(), tamanho, &tamanho))
        return std::nullopt;
    const auto* info = reinterpret_cast<const JOB_INFO_1W*>(dados.data());
    // A null status text gives an empty one.
    return EstadoTrabalho{info->Status,
                          info->pStatus ? QString::fromWCharArray(info->pStatus) : QString()};
}

unsigned long ImpressaoWindows::Spooler::ultimoErro()
{
    return ::GetLastError();
}

ImpressaoWindows::ImpressaoWindows(Atividade& atividade, Spooler& spooler,
                                   std::chrono::milliseconds limite)
    : atividade_(atividade), spooler_(spooler), limite_(limite)
{
}

ImpressaoWindows::Spooler& ImpressaoWindows::SpoolerDoSistema()
{
    // A single system spooler, built on the first call and kept for the program's life.
    static Spooler sistema;
    return sistema;
}

void ImpressaoWindows::PoeEmA4(_devicemodeW& modo)
{
    modo.dmPaperSize = DMPAPER_A4;
    modo.dmOrientation = DMORIENT_PORTRAIT;
    // One copy, so a driver default of several copies does not multiply the pages.
    modo.dmCopies = 1;
    modo.dmFields |= DM_PAPERSIZE | DM_ORIENTATION | DM_COPIES;
    // A paper size given by its length and width would win over the paper's number.
    modo.dmFields &= ~static_cast<DWORD>(DM_PAPERLENGTH | DM_PAPERWIDTH | DM_FORMNAME);
}

QString ImpressaoWindows::Motivo(unsigned long codigo)
{
    wchar_t* texto = nullptr;
    // The system allocates the text, and LocalFree releases it. Trimming drops the line break that
    // system messages end with.
    const DWORD n = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, codigo, 0, reinterpret_cast<LPWSTR>(&texto), 0, nullptr);
    QString motivo =
        n > 0 ? QString::fromWCharArray(texto, static_cast<qsizetype>(n)).trimmed() : QString();
    ::LocalFree(texto);
    if (motivo.isEmpty())
        motivo = u"Erro %1 do sistema."_s.arg(codigo);
    return motivo;
}

ImpressoraPadrao ImpressaoWindows::impressoraPadrao()
{
    Spooler& spooler = spooler_;
    // An empty result means the worker did not answer within limite_, which is reported as a
    // silent service.
    return ExecutaComLimite<ImpressoraPadrao>(atividade_, limite_,
                                              [&spooler](Andamento&) { return spooler.padrao(); })
        .value_or(ImpressoraAusente::por(SemImpressora::ServicoMudo));
}

ResultadoImpressao ImpressaoWindows::imprime(const QString& impressora,
                                             const DocumentoImpresso& documento)
{
    // The pages are made here, on the window's thread: the worker holds nothing of the caller's.
    QList<PaginaImpressa> paginas;
    // The pages are copied out whole, so the worker reads nothing of the caller's document.
    paginas.reserve(documento.paginas());
    for (int p = 0; p < documento.paginas(); ++p)
        paginas.append(documento.pagina(p));
    Spooler& spooler = spooler_;
    return ExecutaComLimite<ResultadoImpressao>(
               atividade_, limite_,
               [&spooler, impressora,
                prontas = PaginasProntas(std::move(paginas))](Andamento& andamento) {
                   return ImprimeNoSpooler(spooler, impressora, prontas, andamento);
               })
        .value_or(ImpressoraAusente::por(SemImpressora::ServicoMudo));
}

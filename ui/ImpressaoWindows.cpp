#include "ImpressaoWindows.h"

#include "DesenhoRelatorio.h"

#include <QHash>
#include <QList>

#include <windows.h>

#include <cmath>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace
{

std::wstring Largo(const QString& texto)
{
    return texto.toStdWString();
}

// A printer opened for reading its state, closed with it.
class Impressora
{
public:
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

// The report's faces made for the device context, in its pixels: the same placing of lines and
// columns as on every other surface, the text put down by the system's own calls.
class SuperficieGdi final : public SuperficieImpressao
{
public:
    SuperficieGdi(ImpressaoWindows::Spooler& spooler, HDC dc) : spooler_(spooler), dc_(dc)
    {
        ::SetGraphicsMode(dc_, GM_ADVANCED);
        ::SetBkMode(dc_, TRANSPARENT);
        ::SetTextAlign(dc_, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
    }
    ~SuperficieGdi() override
    {
        for (const Face& f : std::as_const(faces_))
            ::DeleteObject(f.fonte);
    }
    SuperficieGdi(const SuperficieGdi&) = delete;
    SuperficieGdi& operator=(const SuperficieGdi&) = delete;

    QSizeF area() const override
    {
        return QSizeF(::GetDeviceCaps(dc_, HORZRES), ::GetDeviceCaps(dc_, VERTRES));
    }
    const MedidaFonte& mede(double pontos, bool negrito) override
    {
        return face(pontos, negrito).medida;
    }
    bool comecaPagina(double escala) override
    {
        if (spooler_.comecaPagina(dc_) <= 0)
            return false;
        // The origin of a printer's context is the corner of its paint area.
        const XFORM escalada{static_cast<FLOAT>(escala), 0, 0, static_cast<FLOAT>(escala), 0, 0};
        ::SetWorldTransform(dc_, &escalada);
        return true;
    }
    void escreve(double pontos, bool negrito, QPointF linhaBase, const QString& texto) override
    {
        const Face& f = face(pontos, negrito);
        ::SelectObject(dc_, f.fonte);
        // Every character one column on, whatever the face's own advance.
        const std::vector<INT> colunas(static_cast<size_t>(texto.size()),
                                       static_cast<INT>(std::lround(f.medida.coluna)));
        const std::wstring t = Largo(texto);
        ::ExtTextOutW(dc_, static_cast<int>(std::lround(linhaBase.x())),
                      static_cast<int>(std::lround(linhaBase.y())), 0, nullptr, t.c_str(),
                      static_cast<UINT>(t.size()), colunas.data());
    }
    bool terminaPagina() override { return spooler_.terminaPagina(dc_) > 0; }

private:
    struct Face {
        HFONT fonte = nullptr;
        MedidaFonte medida;
    };

    const Face& face(double pontos, bool negrito)
    {
        const QPair<double, bool> chave(pontos, negrito);
        auto achada = faces_.constFind(chave);
        if (achada == faces_.cend()) {
            Face f;
            const int altura =
                -static_cast<int>(std::lround(pontos * ::GetDeviceCaps(dc_, LOGPIXELSY) / 72.0));
            const QString nome = FonteRelatorio(pontos, negrito).family();
            f.fonte = ::CreateFontW(altura, 0, 0, 0, negrito ? FW_BOLD : FW_NORMAL, FALSE, FALSE,
                                    FALSE, ANSI_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS,
                                    PROOF_QUALITY, FIXED_PITCH | FF_MODERN, Largo(nome).c_str());
            ::SelectObject(dc_, f.fonte);
            TEXTMETRICW m{};
            ::GetTextMetricsW(dc_, &m);
            SIZE zero{};
            ::GetTextExtentPoint32W(dc_, L"0", 1, &zero);
            f.medida = {static_cast<double>(zero.cx), static_cast<double>(m.tmAscent),
                        static_cast<double>(m.tmHeight + m.tmExternalLeading)};
            achada = faces_.insert(chave, f);
        }
        return *achada;
    }

    ImpressaoWindows::Spooler& spooler_;
    HDC dc_;
    QHash<QPair<double, bool>, Face> faces_;
};

} // namespace

std::optional<QString> ImpressaoWindows::Spooler::padrao()
{
    DWORD tamanho = 0;
    ::GetDefaultPrinterW(nullptr, &tamanho);
    if (tamanho == 0)
        return std::nullopt;
    std::vector<wchar_t> nome(tamanho);
    if (!::GetDefaultPrinterW(nome.data(), &tamanho))
        return std::nullopt;
    return QString::fromWCharArray(nome.data());
}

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

ImpressaoWindows::Contexto ImpressaoWindows::Spooler::abre(const QString& impressora)
{
    const Impressora i(impressora);
    if (!i.handle())
        return nullptr;
    std::wstring nome = Largo(impressora);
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

unsigned long ImpressaoWindows::Spooler::ultimoErro()
{
    return ::GetLastError();
}

ImpressaoWindows::ImpressaoWindows(Spooler& spooler) : spooler_(spooler) {}

ImpressaoWindows::Spooler& ImpressaoWindows::SpoolerDoSistema()
{
    static Spooler sistema;
    return sistema;
}

void ImpressaoWindows::PoeEmA4(_devicemodeW& modo)
{
    modo.dmPaperSize = DMPAPER_A4;
    modo.dmOrientation = DMORIENT_PORTRAIT;
    modo.dmCopies = 1;
    modo.dmFields |= DM_PAPERSIZE | DM_ORIENTATION | DM_COPIES;
    // A paper size given by its length and width would win over the paper's number.
    modo.dmFields &= ~static_cast<DWORD>(DM_PAPERLENGTH | DM_PAPERWIDTH | DM_FORMNAME);
}

QString ImpressaoWindows::Motivo(unsigned long codigo)
{
    wchar_t* texto = nullptr;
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

std::optional<QString> ImpressaoWindows::impressoraPadrao()
{
    return spooler_.padrao();
}

ResultadoImpressao ImpressaoWindows::imprime(const QString& impressora,
                                             const DocumentoImpresso& documento)
{
    const auto recusa = [&] { return TrabalhoRecusado{impressora, Motivo(spooler_.ultimoErro())}; };
    const Contexto dc = spooler_.abre(impressora);
    if (!dc)
        return recusa();
    ResultadoImpressao resultado;
    if (spooler_.comecaDocumento(dc, u"Pravex"_s) <= 0) {
        resultado = recusa();
    } else {
        SuperficieGdi superficie(spooler_, dc);
        if (DesenhaDocumento(superficie, documento)) {
            resultado = recusa();
            spooler_.abandonaDocumento(dc);
        } else if (spooler_.terminaDocumento(dc) <= 0) {
            resultado = recusa();
        } else {
            resultado = TrabalhoAceito{impressora, spooler_.pausada(impressora)};
        }
    }
    spooler_.fecha(dc);
    return resultado;
}

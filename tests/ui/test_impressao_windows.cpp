// Printing on Windows: the spooler's steps, what a failing step makes of the job, what became of
// a job it took, and a spooler that does not answer. Wine has no printers, so a spooler of the
// test's own stands where it fails; the pages are drawn on a memory device context, as the real
// spooler's printer context would take them.
#include "AtividadeQt.h"
#include "ImpressaoWindows.h"
#include "ImprimeQt.h"
#include "Pulsacao.h"
#include "ServicosDeTeste.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <vector>

#include <windows.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

QList<PaginaImpressa> Paginas(int quantas)
{
    const PaginaImpressa pagina{{LinhaImpressa{8.0, true, {{1, u"RELAÇÃO"_s}, {103, u"PAG.: 1"_s}}},
                                 LinhaImpressa{7.5, false, {{1, QString(120, u'=')}}}}};
    return QList<PaginaImpressa>(quantas, pagina);
}

// The spooler's steps as the test wants them to go; each step is recorded.
class SpoolerRoteiro final : public ImpressaoWindows::Spooler
{
public:
    ~SpoolerRoteiro() override
    {
        if (dc_)
            ::DeleteDC(dc_);
    }

    ImpressoraPadrao padrao() override { return u"HP LaserJet"_s; }
    bool pausada(const QString&) override { return pausada_; }
    ImpressaoWindows::Contexto abre(const QString& impressora) override
    {
        passos << u"abre "_s + impressora;
        if (falha == u"abre"_s)
            return nullptr;
        dc_ = ::CreateCompatibleDC(nullptr);
        return dc_;
    }
    int comecaDocumento(ImpressaoWindows::Contexto, const QString& nome) override
    {
        return passo(u"documento "_s + nome, u"documento"_s);
    }
    int comecaPagina(ImpressaoWindows::Contexto) override
    {
        return passo(u"página"_s, u"página"_s);
    }
    int terminaPagina(ImpressaoWindows::Contexto) override { return passo(u"fim da página"_s, {}); }
    int terminaDocumento(ImpressaoWindows::Contexto) override
    {
        return passo(u"fim do documento"_s, u"fim do documento"_s);
    }
    void abandonaDocumento(ImpressaoWindows::Contexto) override { passos << u"abandona"_s; }
    void fecha(ImpressaoWindows::Contexto dc) override
    {
        passos << u"fecha"_s;
        ::DeleteDC(dc);
        dc_ = nullptr;
    }
    std::optional<EstadoTrabalho> estado(const QString&, int trabalho) override
    {
        passos << u"estado %1"_s.arg(trabalho);
        return estados.isEmpty() ? std::nullopt : std::make_optional(estados.takeFirst());
    }
    unsigned long ultimoErro() override { return ERROR_NOT_ENOUGH_MEMORY; }

    QString falha;
    bool pausada_ = false;
    QStringList passos;
    // What the spooler says of the job each time it is asked; gone from the queue after these.
    QList<EstadoTrabalho> estados;

private:
    int passo(const QString& nome, const QString& quemFalha)
    {
        passos << nome;
        return !quemFalha.isEmpty() && falha == quemFalha ? 0 : 1;
    }

    HDC dc_ = nullptr;
};

// Blocks the call named until the end of the run: the worker left waiting in it still holds it
// then.
class SpoolerPreso final : public ImpressaoWindows::Spooler
{
public:
    ImpressoraPadrao padrao() override
    {
        espera(u"padrão"_s);
        return u"HP"_s;
    }
    ImpressaoWindows::Contexto abre(const QString&) override
    {
        espera(u"abre"_s);
        return ::CreateCompatibleDC(nullptr);
    }
    int comecaDocumento(ImpressaoWindows::Contexto, const QString&) override
    {
        espera(u"documento"_s);
        return 1;
    }
    int comecaPagina(ImpressaoWindows::Contexto) override { return 1; }
    int terminaPagina(ImpressaoWindows::Contexto) override { return 1; }
    int terminaDocumento(ImpressaoWindows::Contexto) override { return 1; }
    void abandonaDocumento(ImpressaoWindows::Contexto) override {}
    void fecha(ImpressaoWindows::Contexto dc) override { ::DeleteDC(dc); }
    std::optional<EstadoTrabalho> estado(const QString&, int) override { return {}; }

    void prende(const QString& chamada)
    {
        const std::lock_guard guarda(trava_);
        presa_ = chamada;
    }

private:
    void espera(const QString& chamada)
    {
        std::unique_lock guarda(trava_);
        if (chamada == presa_)
            nunca_.wait(guarda, [] { return false; });
    }
    QString presa_;
    std::mutex trava_;
    std::condition_variable nunca_;
};

} // namespace

TEST(ImpressaoWindows, CadaPassoDoSpoolerQueFalhaRecusaOTrabalhoComOMotivoDoSistema)
{
    AtividadeRoteiro atividade;
    const QString motivo = ImpressaoWindows::Motivo(ERROR_NOT_ENOUGH_MEMORY);
    ASSERT_FALSE(motivo.isEmpty());
    const struct {
        const char* falha;
        QStringList passos;
    } casos[] = {
        {"abre", {u"abre HP LaserJet"_s}},
        {"documento", {u"abre HP LaserJet"_s, u"documento Pravex"_s, u"fecha"_s}},
        {"página",
         {u"abre HP LaserJet"_s, u"documento Pravex"_s, u"página"_s, u"abandona"_s, u"fecha"_s}},
        {"fim do documento",
         {u"abre HP LaserJet"_s, u"documento Pravex"_s, u"página"_s, u"fim da página"_s,
          u"página"_s, u"fim da página"_s, u"fim do documento"_s, u"fecha"_s}},
    };
    for (const auto& c : casos) {
        SpoolerRoteiro spooler;
        spooler.falha = QString::fromUtf8(c.falha);
        ImpressaoWindows impressao(atividade, spooler);
        const ResultadoImpressao r =
            impressao.imprime(u"HP LaserJet"_s, PaginasProntas(Paginas(2)));
        EXPECT_EQ(r, ResultadoImpressao(TrabalhoRecusado{u"HP LaserJet"_s, motivo})) << c.falha;
        EXPECT_EQ(spooler.passos, c.passos) << c.falha;
    }
}

TEST(ImpressaoWindows, TrabalhoAceitoDizSeAImpressoraEstaEmPausa)
{
    AtividadeRoteiro atividade;
    for (const bool pausada : {false, true}) {
        SpoolerRoteiro spooler;
        spooler.pausada_ = pausada;
        ImpressaoWindows impressao(atividade, spooler);
        EXPECT_EQ(impressao.impressoraPadrao(), ImpressoraPadrao(u"HP LaserJet"_s));
        EXPECT_EQ(impressao.imprime(u"HP LaserJet"_s, PaginasProntas(Paginas(3))),
                  ResultadoImpressao(TrabalhoAceito{u"HP LaserJet"_s, pausada}));
        EXPECT_EQ(spooler.passos.count(u"página"_s), 3);
        EXPECT_EQ(spooler.passos.last(), u"fecha"_s);
    }
}

// A job the spooler took is followed for a moment: one it stops or deletes then is told.
TEST(ImpressaoWindows, TrabalhoParadoLogoDepoisEhDito)
{
    AtividadeRoteiro atividade;
    using Estado = ImpressaoWindows::Spooler::EstadoTrabalho;
    const struct {
        const char* caso;
        QList<Estado> estados;
        ResultadoImpressao resultado;
    } casos[] = {
        {"saiu da fila", {}, TrabalhoAceito{u"HP"_s, false}},
        {"impresso",
         {{JOB_STATUS_SPOOLING, {}}, {JOB_STATUS_PRINTED, {}}},
         TrabalhoAceito{u"HP"_s, false}},
        {"impresso e apagado",
         {{JOB_STATUS_PRINTED | JOB_STATUS_DELETING, {}}},
         TrabalhoAceito{u"HP"_s, false}},
        {"com erro",
         {{JOB_STATUS_PRINTING, {}}, {JOB_STATUS_ERROR, u"Sem papel"_s}},
         TrabalhoInterrompido{u"HP"_s, false, u"Sem papel"_s}},
        {"cancelado", {{JOB_STATUS_DELETING, {}}}, TrabalhoInterrompido{u"HP"_s, true, {}}},
    };
    for (const auto& c : casos) {
        SpoolerRoteiro spooler;
        spooler.estados = c.estados;
        ImpressaoWindows impressao(atividade, spooler);
        EXPECT_EQ(impressao.imprime(u"HP"_s, PaginasProntas(Paginas(1))), c.resultado) << c.caso;
        EXPECT_EQ(spooler.passos.last(), u"fecha"_s) << c.caso;
    }
}

// A spooler that takes a call and never answers: the clerk is told within the bound, the window
// answering all the while, whichever call it hangs in.
TEST(ImpressaoWindows, SpoolerQueNaoRespondeNaoParaAJanela)
{
    static SpoolerPreso spooler;
    AtividadeQt atividadeReal;
    const auto mudo = ResultadoImpressao(ImpressoraAusente{SemImpressora::ServicoMudo, {}, {}});
    for (const QString& presa : {u"padrão"_s, u"abre"_s, u"documento"_s}) {
        spooler.prende(presa);
        ImpressaoWindows impressao(atividadeReal, spooler, std::chrono::milliseconds(500));
        const Pulsacao pulsacao;
        QElapsedTimer relogio;
        relogio.start();
        if (presa == u"padrão"_s)
            EXPECT_EQ(impressao.impressoraPadrao(),
                      ImpressoraPadrao(ImpressoraAusente{SemImpressora::ServicoMudo, {}, {}}));
        else
            EXPECT_EQ(impressao.imprime(u"HP"_s, PaginasProntas(Paginas(1))), mudo)
                << presa.toStdString();
        EXPECT_LT(relogio.elapsed(), 1500) << presa.toStdString();
        EXPECT_LT(pulsacao.maiorParada(), 200) << presa.toStdString();
    }
}

TEST(ImpressaoWindows, ModoDoDispositivoPedeA4EmPe)
{
    DEVMODEW modo{};
    modo.dmPaperSize = DMPAPER_LETTER;
    modo.dmOrientation = DMORIENT_LANDSCAPE;
    modo.dmFields = DM_PAPERLENGTH | DM_PAPERWIDTH | DM_FORMNAME | DM_COLOR;
    ImpressaoWindows::PoeEmA4(modo);
    EXPECT_EQ(modo.dmPaperSize, 9);
    EXPECT_EQ(modo.dmOrientation, DMORIENT_PORTRAIT);
    EXPECT_EQ(modo.dmCopies, 1);
    EXPECT_EQ(modo.dmFields,
              static_cast<DWORD>(DM_PAPERSIZE | DM_ORIENTATION | DM_COPIES | DM_COLOR));
}

// The system's own spooler, as Wine has it: no printer at all, and a printer that does not exist
// is refused with the system's reason. The clerk's default printer, kept by name in the clerk's
// settings, that is no longer installed is told by its name.
TEST(ImpressaoWindows, SpoolerDoSistemaSemImpressoras)
{
    AtividadeRoteiro atividade;
    ImpressaoWindows impressao(atividade);
    EXPECT_EQ(impressao.impressoraPadrao(), ImpressoraPadrao(ImpressoraAusente{}));
    const ResultadoImpressao r =
        impressao.imprime(u"Impressora que não existe"_s, PaginasProntas(Paginas(1)));
    const auto* recusa = std::get_if<TrabalhoRecusado>(&r);
    ASSERT_NE(recusa, nullptr);
    EXPECT_EQ(recusa->impressora, u"Impressora que não existe"_s);
    EXPECT_FALSE(recusa->motivo.isEmpty());

    constexpr auto Chave = L"Software\\Microsoft\\Windows NT\\CurrentVersion\\Windows";
    HKEY chave = nullptr;
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, Chave, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                &chave, nullptr),
              ERROR_SUCCESS);
    std::vector<wchar_t> anterior(1024);
    DWORD tamanho = static_cast<DWORD>(anterior.size() * sizeof(wchar_t));
    const bool havia =
        ::RegQueryValueExW(chave, L"Device", nullptr, nullptr,
                           reinterpret_cast<BYTE*>(anterior.data()), &tamanho) == ERROR_SUCCESS;
    const std::wstring sumida = L"HP do segundo andar,winspool,Ne00:";
    ::RegSetValueExW(chave, L"Device", 0, REG_SZ, reinterpret_cast<const BYTE*>(sumida.c_str()),
                     static_cast<DWORD>((sumida.size() + 1) * sizeof(wchar_t)));
    const ImpressoraPadrao padrao = ImpressaoWindows(atividade).impressoraPadrao();
    if (havia)
        ::RegSetValueExW(chave, L"Device", 0, REG_SZ,
                         reinterpret_cast<const BYTE*>(anterior.data()), tamanho);
    else
        ::RegDeleteValueW(chave, L"Device");
    ::RegCloseKey(chave);
    EXPECT_EQ(padrao, ImpressoraPadrao(ImpressoraAusente{
                          SemImpressora::PadraoRemovida, u"HP do segundo andar"_s, {}}));
}

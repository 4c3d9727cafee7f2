// Printing on Windows: the spooler's steps and what a failing step makes of the job. Wine has no
// printers, so a spooler of the test's own stands where it fails; the pages are drawn on a
// memory device context, as the real spooler's printer context would take them.
#include "ImpressaoWindows.h"
#include "ImprimeQt.h"

#include <gtest/gtest.h>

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

    std::optional<QString> padrao() override { return u"HP LaserJet"_s; }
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
    unsigned long ultimoErro() override { return ERROR_NOT_ENOUGH_MEMORY; }

    QString falha;
    bool pausada_ = false;
    QStringList passos;

private:
    int passo(const QString& nome, const QString& quemFalha)
    {
        passos << nome;
        return !quemFalha.isEmpty() && falha == quemFalha ? 0 : 1;
    }

    HDC dc_ = nullptr;
};

} // namespace

TEST(ImpressaoWindows, CadaPassoDoSpoolerQueFalhaRecusaOTrabalhoComOMotivoDoSistema)
{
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
        ImpressaoWindows impressao(spooler);
        const ResultadoImpressao r =
            impressao.imprime(u"HP LaserJet"_s, PaginasProntas(Paginas(2)));
        EXPECT_EQ(r, ResultadoImpressao(TrabalhoRecusado{u"HP LaserJet"_s, motivo})) << c.falha;
        EXPECT_EQ(spooler.passos, c.passos) << c.falha;
    }
}

TEST(ImpressaoWindows, TrabalhoAceitoDizSeAImpressoraEstaEmPausa)
{
    for (const bool pausada : {false, true}) {
        SpoolerRoteiro spooler;
        spooler.pausada_ = pausada;
        ImpressaoWindows impressao(spooler);
        EXPECT_EQ(impressao.impressoraPadrao(), u"HP LaserJet"_s);
        EXPECT_EQ(impressao.imprime(u"HP LaserJet"_s, PaginasProntas(Paginas(3))),
                  ResultadoImpressao(TrabalhoAceito{u"HP LaserJet"_s, pausada}));
        EXPECT_EQ(spooler.passos.count(u"página"_s), 3);
        EXPECT_EQ(spooler.passos.last(), u"fecha"_s);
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
// is refused with the system's reason.
TEST(ImpressaoWindows, SpoolerDoSistemaSemImpressoras)
{
    ImpressaoWindows impressao;
    EXPECT_EQ(impressao.impressoraPadrao(), std::nullopt);
    const ResultadoImpressao r =
        impressao.imprime(u"Impressora que não existe"_s, PaginasProntas(Paginas(1)));
    const auto* recusa = std::get_if<TrabalhoRecusado>(&r);
    ASSERT_NE(recusa, nullptr);
    EXPECT_EQ(recusa->impressora, u"Impressora que não existe"_s);
    EXPECT_FALSE(recusa->motivo.isEmpty());
}

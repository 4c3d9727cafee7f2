// The printer's page on Windows: lines and columns land where the layout puts them, the page's
// scale moves them all, and the device context gets its own font back. The page is drawn on a
// bitmap in memory, as a printer's context would take it, and its pixels are read.
#include "SuperficieGdi.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace
{

constexpr int Largura = 1200;
constexpr int Altura = 400;

// A white bitmap of its own, selected into a memory device context.
class Folha
{
public:
    Folha()
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = Largura;
        info.bmiHeader.biHeight = -Altura; // from the top down
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        dc_ = ::CreateCompatibleDC(nullptr);
        void* bits = nullptr;
        bitmap_ = ::CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        pixels_ = static_cast<const quint32*>(bits);
        anterior_ = ::SelectObject(dc_, bitmap_);
        ::PatBlt(dc_, 0, 0, Largura, Altura, WHITENESS);
    }
    ~Folha()
    {
        ::SelectObject(dc_, anterior_);
        ::DeleteObject(bitmap_);
        ::DeleteDC(dc_);
    }
    Folha(const Folha&) = delete;
    Folha& operator=(const Folha&) = delete;

    HDC dc() const { return dc_; }

    // A pixel the text darkened.
    bool tinta(int x, int y) const
    {
        ::GdiFlush();
        const quint32 p = pixels_[y * Largura + x];
        return (p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF) < 3 * 128;
    }

private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ anterior_ = nullptr;
    const quint32* pixels_ = nullptr;
};

struct Caixa {
    int esquerda = Largura, topo = Altura, direita = -1, base = -1; // inclusive

    bool vazia() const { return direita < 0; }
    void poe(int x, int y)
    {
        esquerda = qMin(esquerda, x);
        topo = qMin(topo, y);
        direita = qMax(direita, x);
        base = qMax(base, y);
    }
};

// The inked box of a band of the page, and the runs of inked columns in it, left to right.
struct Tinta {
    Caixa caixa;
    QList<std::pair<int, int>> corridas;
};

Tinta TintaEntre(const Folha& folha, int de, int ate)
{
    Tinta t;
    int inicio = -1;
    for (int x = 0; x < Largura; ++x) {
        bool coluna = false;
        for (int y = qMax(0, de); y < qMin(Altura, ate); ++y) {
            if (folha.tinta(x, y)) {
                coluna = true;
                t.caixa.poe(x, y);
            }
        }
        if (coluna && inicio < 0)
            inicio = x;
        if (!coluna && inicio >= 0) {
            t.corridas.append({inicio, x - 1});
            inicio = -1;
        }
    }
    return t;
}

struct Escala {
    const char* nome;
    double fator;
};

class SuperficieGdiNaFolha : public testing::TestWithParam<Escala>
{
};

} // namespace

// Three lines of two sizes and both weights: each letter sits on its line's baseline, in its own
// column, and nothing is drawn between the lines; at half scale everything moves to half.
TEST_P(SuperficieGdiNaFolha, CadaLetraNaSuaColunaSobreALinhaDeBase)
{
    const double escala = GetParam().fator;
    Folha folha;
    int paginas = 0;
    SuperficieGdi superficie(
        folha.dc(), [&] { return ++paginas == 1; }, [] { return true; });
    const PaginaImpressa pagina{{
        LinhaImpressa{20, true, {{1, u"IIII"_s}, {40, u"I"_s}}},
        LinhaImpressa{20, false, {}},
        LinhaImpressa{30, false, {{11, u"I I"_s}}},
    }};
    ASSERT_TRUE(superficie.comecaPagina(escala));
    DesenhaPagina(superficie, pagina);
    ASSERT_TRUE(superficie.terminaPagina());
    // A second page is refused where the printer refuses it.
    EXPECT_FALSE(superficie.comecaPagina(escala));

    const MedidaFonte negrito = superficie.mede(20, true);
    const MedidaFonte regular = superficie.mede(20, false);
    const MedidaFonte grande = superficie.mede(30, false);
    struct Esperada {
        double topo;
        MedidaFonte medida;
        QList<int> colunas; // of each letter, from 1
    };
    const Esperada linhas[] = {
        {0, negrito, {1, 2, 3, 4, 40}},
        {negrito.altura + regular.altura, grande, {11, 13}},
    };
    const double fundo = negrito.altura + regular.altura + grande.altura;
    double acima = 0;
    for (const Esperada& l : linhas) {
        SCOPED_TRACE(l.topo);
        const int de = static_cast<int>(std::floor(l.topo * escala));
        const int ate = static_cast<int>(std::ceil((l.topo + l.medida.altura) * escala));
        // Nothing between this line and the one above.
        EXPECT_TRUE(
            TintaEntre(folha, static_cast<int>(std::ceil(acima * escala)), de).caixa.vazia());
        acima = l.topo + l.medida.altura;

        const Tinta t = TintaEntre(folha, de, ate);
        // A capital stands on the baseline.
        const double linhaBase = (l.topo + l.medida.ascendente) * escala;
        EXPECT_NEAR(t.caixa.base + 1, linhaBase, 1.5);
        EXPECT_LT(t.caixa.topo, linhaBase - l.medida.ascendente * escala / 2);
        ASSERT_EQ(t.corridas.size(), l.colunas.size());
        for (qsizetype i = 0; i < l.colunas.size(); ++i) {
            const double esquerda = (l.colunas[i] - 1) * l.medida.coluna * escala;
            const double direita = l.colunas[i] * l.medida.coluna * escala;
            EXPECT_GE(t.corridas[i].first, std::floor(esquerda)) << "letter " << i;
            EXPECT_LE(t.corridas[i].second, std::ceil(direita)) << "letter " << i;
        }
    }
    EXPECT_TRUE(
        TintaEntre(folha, static_cast<int>(std::ceil(fundo * escala)), Altura).caixa.vazia());
}

INSTANTIATE_TEST_SUITE_P(Escalas, SuperficieGdiNaFolha,
                         testing::Values(Escala{"Inteira", 1.0}, Escala{"Metade", 0.5}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST(SuperficieGdi, DevolveAFonteDoContextoEApagaAsSuas)
{
    Folha folha;
    const HGDIOBJ doContexto = ::GetCurrentObject(folha.dc(), OBJ_FONT);
    HGDIOBJ ultima = nullptr;
    {
        SuperficieGdi superficie(
            folha.dc(), [] { return true; }, [] { return true; });
        ASSERT_TRUE(superficie.comecaPagina(1.0));
        superficie.escreve(8, false, QPointF(0, 20), u"A"_s);
        superficie.escreve(8, true, QPointF(0, 40), u"B"_s);
        ultima = ::GetCurrentObject(folha.dc(), OBJ_FONT);
        ASSERT_NE(ultima, doContexto);
        ASSERT_TRUE(superficie.terminaPagina());
    }
    EXPECT_EQ(::GetCurrentObject(folha.dc(), OBJ_FONT), doContexto);
    // Deleted for good: a font deleted while selected lives on until the context lets it go.
    EXPECT_EQ(::GetObjectType(ultima), 0u);
}

// A file another program holds for a moment: the call that fails for it is made again until the
// hold ends, within a bound of a few seconds, the event loop kept going meanwhile; a failure that
// waiting cannot mend is told at once.
#include "ArquivoRetido.h"
#include "ImprimeQt.h"
#include "Insistencia.h"
#include "PastaTemporaria.h"
#include "Sistema.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace
{

constexpr int Retido = 32;
constexpr int OutraCausa = 112;

TEST(Insistencia, InsisteSoEnquantoORetidoPassa)
{
    struct Caso {
        const char* nome;
        std::vector<int> respostas; // the system's answer to each call, 0 for success
        int chamadas;
        int resultado;
    };
    const Caso casos[] = {
        {"de primeira", {0}, 1, 0},
        {"causa que a espera não muda", {OutraCausa, 0}, 1, OutraCausa},
        {"retido três vezes", {Retido, Retido, Retido, 0}, 4, 0},
        {"retido, depois outra causa", {Retido, OutraCausa, 0}, 2, OutraCausa},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        int chamadas = 0;
        const int resultado = Sistema::InsisteSeRetido(
            [&] { return c.respostas.at(static_cast<size_t>(chamadas++)); },
            [](int erro) { return erro == Retido; });
        EXPECT_EQ(chamadas, c.chamadas);
        EXPECT_EQ(resultado, c.resultado);
    }
}

// Held for good: the last failure after the bound, and the event loop ran all along.
TEST(Insistencia, AlemDoLimiteFicaAFalhaEOsEventosCorreramOTempoTodo)
{
    int argc = 1;
    char nome[] = "test_core";
    char* argv[] = {nome, nullptr};
    const QCoreApplication aplicacao(argc, argv);
    QElapsedTimer relogio;
    qint64 maiorIntervalo = 0;
    qint64 ultimo = 0;
    QTimer batida;
    QObject::connect(&batida, &QTimer::timeout, [&] {
        maiorIntervalo = std::max(maiorIntervalo, relogio.elapsed() - ultimo);
        ultimo = relogio.elapsed();
    });
    batida.start(20);
    relogio.start();

    int chamadas = 0;
    const int resultado = Sistema::InsisteSeRetido([&] { return ++chamadas, Retido; },
                                                   [](int erro) { return erro == Retido; });
    const qint64 levou = relogio.elapsed();
    EXPECT_EQ(resultado, Retido);
    EXPECT_GE(levou, (Sistema::LimiteInsistencia - 600ms).count());
    EXPECT_LE(levou, (Sistema::LimiteInsistencia + 1000ms).count());
    // A growing delay: a few tries, not one every few milliseconds.
    EXPECT_GT(chamadas, 5);
    EXPECT_LT(chamadas, 30);
    EXPECT_LT(maiorIntervalo, 200) << "the event loop stood still for " << maiorIntervalo << " ms";
}

// Another program holds the file for a moment: the read waits for it and reads it whole.
TEST(Insistencia, LeituraEsperaOutroProgramaSoltarOArquivo)
{
    PastaTemporaria pasta;
    const QString caminho = pasta.escreve(u"Pravex2005.txt"_s, "registro\r\n");
    QElapsedTimer relogio;
    relogio.start();
    const ArquivoRetido outro(caminho, 700ms);
    ASSERT_TRUE(outro.retendo());
    QFile arquivo(caminho);
    ASSERT_EQ(Sistema::AbreParaLeitura(arquivo), std::nullopt);
    EXPECT_EQ(arquivo.readAll(), "registro\r\n");
    EXPECT_GE(relogio.elapsed(), 500) << "the file was read while held";
}

TEST(Insistencia, LeituraRetidaAlemDoLimiteFalhaENadaMuda)
{
    PastaTemporaria pasta;
    const QString caminho = pasta.escreve(u"Pravex2005.txt"_s, "registro\r\n");
    {
        const ArquivoRetido outro(caminho, Sistema::LimiteInsistencia + 3s);
        ASSERT_TRUE(outro.retendo());
        QFile arquivo(caminho);
        EXPECT_EQ(Sistema::AbreParaLeitura(arquivo), Falha::numerada(Falha::ArquivoJaAberto));
        EXPECT_FALSE(arquivo.isOpen());
    }
    EXPECT_EQ(LeBytes(caminho), "registro\r\n");
}

} // namespace

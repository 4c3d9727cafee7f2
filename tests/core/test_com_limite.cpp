// A call on a worker that the window waits for only so long without news of it: its result when
// it ends in time, however long it takes while it moves on; nothing once it stalls past the
// bound, and the worker is told it was given up on.
#include "ComLimite.h"
#include "ServicosDeTeste.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <future>

using namespace std::chrono_literals;

namespace
{

TEST(ComLimite, ResultadoDeQuemTerminaATempoEAJanelaPassaEnquantoEspera)
{
    AtividadeRoteiro atividade;
    const std::optional<int> r = ExecutaComLimite<int>(atividade, 1s, [](Andamento&) {
        std::this_thread::sleep_for(100ms);
        return 42;
    });
    EXPECT_EQ(r, 42);
    EXPECT_GE(atividade.passagens(), 5);
}

TEST(ComLimite, QuemAvancaEsperaSeAlemDoLimite)
{
    AtividadeRoteiro atividade;
    QElapsedTimer relogio;
    relogio.start();
    const std::optional<int> r = ExecutaComLimite<int>(atividade, 200ms, [](Andamento& andamento) {
        for (int i = 0; i < 12; ++i) {
            std::this_thread::sleep_for(50ms);
            andamento.avanca();
        }
        return 7;
    });
    EXPECT_EQ(r, 7);
    EXPECT_GE(relogio.elapsed(), 550);
}

TEST(ComLimite, QuemParaAlemDoLimiteEhDeixadoESabeDisso)
{
    AtividadeRoteiro atividade;
    std::promise<void> solta;
    std::promise<bool> soube;
    QElapsedTimer relogio;
    relogio.start();
    const std::optional<int> r = ExecutaComLimite<int>(
        atividade, 200ms, [espera = solta.get_future().share(), &soube](Andamento& andamento) {
            espera.wait();
            soube.set_value(andamento.abandonada());
            return 1;
        });
    EXPECT_EQ(r, std::nullopt);
    EXPECT_GE(relogio.elapsed(), 190);
    EXPECT_LT(relogio.elapsed(), 1000);
    solta.set_value();
    EXPECT_TRUE(soube.get_future().get());
}

} // namespace

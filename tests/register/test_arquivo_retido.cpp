// The register held for a moment by another program (a virus scanner, an indexer, a backup or
// sync client, a file server): the window waits for it, answering all the while, and the clerk
// sees nothing; held past the bound, the clerk is told why and nothing typed is lost.
#include "ArquivoRetido.h"
#include "ArquivoRetidoNaJanela.h"
#include "Insistencia.h"
#include "Pulsacao.h"

#include <QElapsedTimer>

#include <iostream>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

TEST_F(ArquivoRetidoNaJanela, ExercicioAbreQuandoOOutroProgramaSolta)
{
    const ArquivoRetido outro(arquivo(u"2005"_s), 700ms);
    ASSERT_TRUE(outro.retendo());
    const Pulsacao pulsacao;
    iniciaExercicio(u"2005"_s);
    EXPECT_EQ(coluna(Coluna::Processo), QStringList{u"0012/2005"_s});
    EXPECT_EQ(caixas(), QList<CaixaMostrada>{});
    EXPECT_LT(pulsacao.maiorParada(), 300);
    std::cout << "held 700 ms: the window stood still at most " << pulsacao.maiorParada()
              << " ms\n";
}

TEST_F(ArquivoRetidoNaJanela, ExercicioRetidoAlemDoLimiteDizPorQueEAbreDepois)
{
    {
        const ArquivoRetido outro(arquivo(u"2005"_s), Sistema::LimiteInsistencia + 2s);
        ASSERT_TRUE(outro.retendo());
        const Pulsacao pulsacao;
        QElapsedTimer relogio;
        relogio.start();
        iniciaExercicio(u"2005"_s);
        EXPECT_LT(pulsacao.maiorParada(), 300);
        std::cout << "held past the bound: told after " << relogio.elapsed()
                  << " ms, the window stood still at most " << pulsacao.maiorParada() << " ms\n";
        EXPECT_EQ(caixas(), (QList<CaixaMostrada>{{u"O arquivo já está aberto"_s, Icone::Nenhum,
                                                   Botoes::Ok, u"Pravex"_s}}));
        EXPECT_EQ(janela->lista().linhas(), 0);
    }
    iniciaExercicio(u"2005"_s);
    EXPECT_EQ(coluna(Coluna::Processo), QStringList{u"0012/2005"_s});
    EXPECT_EQ(LeBytes(arquivo(u"2005"_s)), Topo + Linha1);
}

TEST_F(ArquivoRetidoNaJanela, F2GravaQuandoOOutroProgramaSolta)
{
    iniciaExercicio(u"2005"_s);
    tecla(Qt::Key_F2);
    const ArquivoRetido outro(arquivo(u"2005"_s), 700ms);
    ASSERT_TRUE(outro.retendo());
    const Pulsacao pulsacao;
    incluiPorTeclado(Segundo);
    EXPECT_EQ(caixas(), QList<CaixaMostrada>{});
    EXPECT_EQ(LeBytes(arquivo(u"2005"_s)), Topo + Linha1 + Linha2);
    EXPECT_LT(pulsacao.maiorParada(), 300);
    std::cout << "F2 held 700 ms: the window stood still at most " << pulsacao.maiorParada()
              << " ms\n";
}

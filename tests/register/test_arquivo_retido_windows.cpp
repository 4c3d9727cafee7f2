// On Windows a file another program holds without sharing cannot be replaced: F2 past the
// bound tells the clerk why, keeps the file as it was and the advance in the list, and the
// advance reaches the file with the next write.
#include "ArquivoRetido.h"
#include "ArquivoRetidoNaJanela.h"
#include "Insistencia.h"
#include "Pulsacao.h"

#include <QElapsedTimer>

#include <iostream>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

TEST_F(ArquivoRetidoNaJanela, F2AlemDoLimiteDizPorQueENadaSePerde)
{
    iniciaExercicio(u"2005"_s);
    tecla(Qt::Key_F2);
    {
        const ArquivoRetido outro(arquivo(u"2005"_s), Sistema::LimiteInsistencia + 3s);
        ASSERT_TRUE(outro.retendo());
        const Pulsacao pulsacao;
        QElapsedTimer relogio;
        relogio.start();
        incluiPorTeclado(Segundo);
        EXPECT_LT(pulsacao.maiorParada(), 300);
        std::cout << "F2 held past the bound: told after " << relogio.elapsed()
                  << " ms, the window stood still at most " << pulsacao.maiorParada() << " ms\n";
        ASSERT_EQ(caixas().size(), 1);
        const QString texto = caixas()[0].texto;
        EXPECT_TRUE(texto == u"70 - Permissão negada"_s ||
                    texto == u"55 - O arquivo já está aberto"_s)
            << texto.toStdString();
        EXPECT_EQ(janela->lista().linhas(), 2);
    }
    EXPECT_EQ(LeBytes(arquivo(u"2005"_s)), Topo + Linha1);
    // The clerk leaves: the advance the file lacks is written first.
    tecla(Qt::Key_Escape);
    tecla(Qt::Key_Escape);
    EXPECT_EQ(LeBytes(arquivo(u"2005"_s)), Topo + Linha1 + Linha2);
}

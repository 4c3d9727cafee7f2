// On Windows a file another program holds without sharing cannot be replaced: F2 past the
// bound tells the clerk why, keeps the file as it was and the advance in the list, and the
// advance reaches the file with the next write.
#include "ArquivoRetido.h"
#include "Insistencia.h"
#include "JanelaTeste.h"
#include "Pulsacao.h"

#include <QElapsedTimer>

#include <iostream>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace
{

const QByteArray Topo = "PREFEITURA MUNICIPAL,2005,FULANO DE TAL,BELTRANO DA SILVA,,,,\r\n";
const QByteArray Linha1 =
    "0012/2005,345,339030,12345678909,CICRANO DA SILVA,1234.56,01/03,31/03\r\n";
const QByteArray Linha2 = "0013/2005,346,339030,12345678909,CICRANO DA SILVA,10.00,01/04,30/04\r\n";
const JanelaTeste::Digitado Segundo{
    u"0013/2005"_s,        u"346"_s,   u"339030"_s, u"12345678909"_s,
    u"CICRANO DA SILVA"_s, u"10,00"_s, u"0104"_s,   u"3004"_s};

using RegistroRetidoNoWindows = JanelaTeste;

} // namespace

TEST_F(RegistroRetidoNoWindows, F2AlemDoLimiteDizPorQueENadaSePerde)
{
    pasta.escreve(NomeArquivoExercicio(u"2005"_s), Topo + Linha1);
    iniciaExercicio(u"2005"_s);
    tecla(Qt::Key_F2);
    const qsizetype vistas = servicos.mensagens.caixas().size();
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
        const QList<CaixaMostrada> caixas = servicos.mensagens.caixas().mid(vistas);
        ASSERT_EQ(caixas.size(), 1);
        EXPECT_TRUE(caixas[0].texto == u"70 - Permissão negada"_s ||
                    caixas[0].texto == u"55 - O arquivo já está aberto"_s)
            << caixas[0].texto.toStdString();
        EXPECT_EQ(LeBytes(arquivo(u"2005"_s)), Topo + Linha1);
        EXPECT_EQ(janela->lista().linhas(), 2);
    }
    // The clerk leaves: the advance the file lacks is written first.
    tecla(Qt::Key_Escape);
    tecla(Qt::Key_Escape);
    EXPECT_EQ(LeBytes(arquivo(u"2005"_s)), Topo + Linha1 + Linha2);
}

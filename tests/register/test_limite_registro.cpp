// The register's bound through the main window: a register at it opens, prints and makes its
// submission file; an inclusion past it is refused. (A data file past it: test_exercicio_aberto.)

#include "JanelaTeste.h"
#include "LimiteRegistro.h"
#include "frmGrava.h"

using namespace Qt::Literals::StringLiterals;

namespace
{

const QByteArray CabecalhoLimite =
    "PREFEITURA MUNICIPAL,2005,FULANO DE TAL,BELTRANO DA SILVA,,,,\r\n";

// A data file of `adiantamentos` advances, NE 1 on.
QByteArray DadosCom(int adiantamentos)
{
    QByteArray bytes = CabecalhoLimite;
    bytes.reserve(adiantamentos * 64);
    for (int ne = 1; ne <= adiantamentos; ++ne)
        bytes += "P" + QByteArray::number(ne) + "," + QByteArray::number(ne) +
                 ",339030,12345678909,CICRANO DA SILVA,1.00,01/03,31/03\r\n";
    return bytes;
}

const QString RegistroCheio = u"O registro já tem 32.766 adiantamentos, o máximo de um exercício: "
                              u"nenhum outro pode ser incluído."_s;

class LimiteDoRegistro : public JanelaTeste
{
protected:
    void abreCom(int adiantamentos)
    {
        servicos.unidades = UnidadesRoteiro::Padrao(pasta.caminho());
        dados = DadosCom(adiantamentos);
        pasta.escreve(NomeArquivoExercicio(u"2005"_s), dados);
        antes = servicos.mensagens.caixas().size();
        iniciaExercicio(u"2005"_s);
    }
    QStringList caixasNovas() const { return servicos.mensagens.textos().mid(antes); }
    QByteArray disco() const { return LeBytes(arquivo(u"2005"_s)); }

    QByteArray dados;
    qsizetype antes = 0;
};

} // namespace

TEST_F(LimiteDoRegistro, RegistroNoLimiteAbreImprimeEnviaMasNaoIncluiMais)
{
    abreCom(MaximoAdiantamentos);
    ASSERT_EQ(janela->lista().linhas(), MaximoAdiantamentos);
    EXPECT_EQ(caixasNovas(), QStringList());

    tecla(Qt::Key_F2);
    EXPECT_EQ(caixasNovas(), QStringList{RegistroCheio});
    EXPECT_EQ(servicos.mensagens.caixas().last().icone, Icone::Parada);
    EXPECT_TRUE(Module1::Operacao.isEmpty());
    EXPECT_TRUE(cmd("CmdOK")->isHidden());
    // Enter in the responsible's field starts an inclusion too.
    txt("TxtResponsavel")->setFocus();
    enter();
    EXPECT_EQ(caixasNovas(), (QStringList{RegistroCheio, RegistroCheio}));
    EXPECT_TRUE(Module1::Operacao.isEmpty());
    EXPECT_EQ(disco(), dados);

    antes = servicos.mensagens.caixas().size();
    lista()->setFocus();
    tecla(Qt::Key_F5);
    ASSERT_EQ(servicos.impressao.impressos().size(), 1);
    // 84 advances a page, every page printed, past page 255 without a word.
    EXPECT_EQ(servicos.impressao.impressos()[0].size(), (MaximoAdiantamentos + 83) / 84);
    EXPECT_EQ(caixasNovas(), QStringList{u"Aguarde o final da impressão..."_s});

    antes = servicos.mensagens.caixas().size();
    tecla(Qt::Key_F6);
    EXPECT_EQ(caixasNovas(), QStringList());
    const QByteArray envio = LeBytes(pasta.arquivo(u"pravexenvio2005.txt"_s));
    EXPECT_EQ(envio.count('\n'), MaximoAdiantamentos + 2);
    EXPECT_TRUE(envio.startsWith(CabecalhoLimite.chopped(2) + ","));
    auto* grava = janela->findChild<frmGrava*>();
    ASSERT_NE(grava, nullptr);
    grava->close();
}

// The inclusion that fills the register is written; the entry stays open, and the next
// confirmation is refused with nothing written.
TEST_F(LimiteDoRegistro, InclusaoQueEncheORegistroEAProximaRecusada)
{
    abreCom(MaximoAdiantamentos - 1);
    antes = servicos.mensagens.caixas().size();
    tecla(Qt::Key_F2);
    incluiPorTeclado({u"ULTIMO"_s, u"40000"_s, u"339030"_s, u"52998224725"_s, u"OUTRO CREDOR"_s,
                      u"5"_s, u"0104"_s, u"3004"_s});
    ASSERT_EQ(janela->lista().linhas(), MaximoAdiantamentos);
    const QByteArray cheio =
        dados + "ULTIMO,40000,339030,52998224725,OUTRO CREDOR,5.00,01/04,30/04\r\n";
    EXPECT_EQ(disco(), cheio);
    EXPECT_EQ(caixasNovas(), QStringList());
    EXPECT_EQ(Module1::Operacao, u"I"_s);

    incluiPorTeclado({u"DEMAIS"_s, u"40001"_s, u"339030"_s, u"52998224725"_s, QString(), u"5"_s,
                      u"0104"_s, u"3004"_s});
    EXPECT_EQ(caixasNovas(), QStringList{RegistroCheio});
    EXPECT_EQ(janela->lista().linhas(), MaximoAdiantamentos);
    EXPECT_EQ(disco(), cheio);
}

// Texts longer than the fields' typing limits, as a data file made elsewhere may hold them: the
// window shows them whole and every write carries them back as they were read, whichever
// command wrote. The limits still hold for what is typed.

#include "JanelaTeste.h"
#include "Win1252.h"

using namespace Qt::Literals::StringLiterals;

namespace
{

const QString Orgao =
    u"PREFEITURA MUNICIPAL DE SÃO JOSÉ DO RIO PRETO - SECRETARIA DE ADMINISTRAÇÃO"_s;
const QString Elaborador = u"MARIA APARECIDA DOS SANTOS OLIVEIRA DE SOUZA SILVA"_s;
const QString Responsavel = u"JOSÉ CARLOS DA CONCEIÇÃO PEREIRA DE ALMEIDA JÚNIOR"_s;
const QString Processo = u"PROCESSO ADMINISTRATIVO 0012/2005-SEC-ADM-1"_s;
const QString Nome = u"FRANCISCO DE ASSIS NASCIMENTO RODRIGUES DE ALBUQUERQUE FILHO"_s;

QByteArray Bytes(const QString& texto)
{
    return Win1252::codifica(texto).value();
}

const QByteArray CabecalhoLongo =
    Bytes(Orgao + u",2005,"_s + Elaborador + u',' + Responsavel + u",,,,\r\n"_s);
const QByteArray Longa =
    Bytes(Processo + u",10,339030,12345678909,"_s + Nome + u",9.00,01/03,31/03\r\n"_s);
const QByteArray Curta = "P2,20,339039,52998224725,OUTRO CREDOR,10.00,01/02,28/02\r\n";
const QByteArray Outra =
    Bytes(u"P3,30,339030,12345678909,"_s + Nome + u",1234.56,05/01,06/01\r\n"_s);

class TextosLongos : public JanelaTeste
{
protected:
    void SetUp() override
    {
        JanelaTeste::SetUp();
        ASSERT_EQ(Orgao.size(), 75);
        ASSERT_EQ(Elaborador.size(), 50);
        ASSERT_EQ(Responsavel.size(), 50);
        ASSERT_EQ(Processo.size(), 43);
        ASSERT_EQ(Nome.size(), 60);
        pasta.escreve(NomeArquivoExercicio(u"2005"_s), CabecalhoLongo + Longa + Curta + Outra);
        iniciaExercicio(u"2005"_s);
        ASSERT_EQ(janela->lista().linhas(), 3);
    }
    void clicaLinha(int linha)
    {
        const QRect r = lista()->visualRect(lista()->model()->index(linha, 0));
        QTest::mouseClick(lista()->viewport(), Qt::LeftButton, {}, r.center());
    }
    QByteArray dados() const { return LeBytes(arquivo(u"2005"_s)); }
};

} // namespace

TEST_F(TextosLongos, OCabecalhoSaiInteiroNaGravacaoDeOutroComando)
{
    EXPECT_EQ(txt("TxtOrgao")->text(), Orgao);
    EXPECT_EQ(txt("TxtElaborador")->text(), Elaborador);
    EXPECT_EQ(txt("TxtResponsavel")->text(), Responsavel);
    // The header's fields visited and left, as a clerk tabs through them.
    txt("TxtOrgao")->setFocus();
    enter();
    enter();
    clicaLinha(1);
    servicos.mensagens.responde(Resposta::Ok, u"Confirma a exclusão."_s);
    tecla(Qt::Key_F4);
    ASSERT_EQ(janela->lista().linhas(), 2);
    EXPECT_EQ(dados(), CabecalhoLongo + Longa + Outra);
    EXPECT_EQ(CabecalhoLongo.size(), 188);
}

// F3 on the long row, only the value typed over: the row's other texts go back as they were.
TEST_F(TextosLongos, AlterarSoOValorGuardaProcessoENomeInteiros)
{
    clicaLinha(0);
    EXPECT_EQ(txt("TxtProcesso")->text(), Processo);
    EXPECT_EQ(txt("TxtNomeResponsavel")->text(), Nome);
    tecla(Qt::Key_F3);
    txt("TxtValor")->setFocus();
    digita(u"25"_s);
    tecla(Qt::Key_F2);
    EXPECT_EQ(dados(), CabecalhoLongo + QByteArray(Longa).replace("9.00", "25.00") + Curta + Outra);
    EXPECT_EQ(coluna(Coluna::Processo).first(), Processo);
}

// A new advance for the long-named creditor takes the whole name from the list, and the name
// carried to every row of the CPF is that very name. Emptied for the next advance, the fields
// take the typing limits again.
TEST_F(TextosLongos, IncluirPeloCpfTrazONomeInteiro)
{
    tecla(Qt::Key_F2);
    incluiPorTeclado(
        {u"P4"_s, u"40"_s, u"339030"_s, u"12345678909"_s, QString(), u"5"_s, u"0104"_s, u"3004"_s});
    ASSERT_EQ(janela->lista().linhas(), 4);
    EXPECT_EQ(dados(),
              CabecalhoLongo + Longa + Curta + Outra +
                  Bytes(u"P4,40,339030,12345678909,"_s + Nome + u",5.00,01/04,30/04\r\n"_s));

    ASSERT_EQ(nomeDoFoco(), u"TxtProcesso"_s);
    digita(QString(45, u'X'));
    EXPECT_EQ(txt("TxtProcesso")->text(), QString(30, u'X'));
    txt("TxtNomeResponsavel")->setFocus();
    digita(QString(45, u'Y'));
    EXPECT_EQ(txt("TxtNomeResponsavel")->text(), QString(40, u'Y'));
}

// In a field that shows a longer text, a typo is mended in place; typing never makes the text
// longer than it came.
TEST_F(TextosLongos, DigitarNoTextoLongoNaoOAumenta)
{
    QLineEdit* orgao = txt("TxtOrgao");
    orgao->setFocus();
    tecla(Qt::Key_End);
    digita(u"X"_s);
    EXPECT_EQ(orgao->text(), Orgao);
    tecla(Qt::Key_Backspace);
    digita(u"Z"_s);
    EXPECT_EQ(orgao->text(), Orgao.chopped(1) + u'Z');
    // A new exercise brings the form's limit back.
    iniciaExercicio(u"2006"_s);
    ASSERT_EQ(nomeDoFoco(), u"TxtOrgao"_s);
    digita(QString(70, u'O'));
    EXPECT_EQ(orgao->text(), QString(60, u'O'));
}

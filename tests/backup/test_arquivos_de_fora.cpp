// Files made elsewhere, through the main window: a data file or a backup saved as UTF-8 comes in
// as the letters it holds and goes back to disk, and into the submission file, in the program's
// code page; a backup's long texts are kept whole; a backup past the register's bound is
// refused with the message that names it.

#include "ApoioGravacao.h"
#include "ArquivoEnvio.h"
#include "LimiteRegistro.h"
#include "frmRestaurarCopiaSeguranca.h"
#include "frmSair.h"

#include <QBuffer>
#include <QDir>

using namespace Qt::Literals::StringLiterals;

namespace
{

// The same register in UTF-8, with the byte-order mark an editor puts first, and as the
// program writes it. "Á" is C3 81 in UTF-8; 81 is no letter of the code page.
const QByteArray EmUtf8 =
    "\xEF\xBB\xBFPREFEITURA DE S\xC3\x83O JOS\xC3\x89,2006,FULANO,BELTRANO DA SILVA,,,,\r\n"
    "P1,10,339030,12345678909,JO\xC3\x83O \xC3\x81VILA,9.00,01/03,31/03\r\n"
    "P2,20,339039,52998224725,OUTRO CREDOR,10.00,01/02,28/02\r\n";
const QByteArray EmWin1252 = "PREFEITURA DE S\xC3O JOS\xC9,2006,FULANO,BELTRANO DA SILVA,,,,\r\n"
                             "P1,10,339030,12345678909,JO\xC3O \xC1VILA,9.00,01/03,31/03\r\n"
                             "P2,20,339039,52998224725,OUTRO CREDOR,10.00,01/02,28/02\r\n";

class ArquivosDeFora : public JanelaGravacao
{
protected:
    void SetUp() override
    {
        JanelaGravacao::SetUp();
        ASSERT_TRUE(QDir(pasta.caminho()).mkdir(u"copias"_s));
    }

    // F7, Restaurar, the backup of the folder "copias".
    void restaura(const QString& nome)
    {
        QuandoAbrir<frmRestaurarCopiaSeguranca>([nome](frmRestaurarCopiaSeguranca& r) {
            QuandoAbrir<frmGrava>([nome](frmGrava& g) {
                abrePasta(g, u"copias"_s);
                clicaArquivo(g, nome);
                clica(g, "CmdImportar");
                if (g.isVisible())
                    clica(g, "CmdCancelar");
            });
            em<QPushButton>(r, "CmdRestaura")->animateClick();
        });
        ASSERT_TRUE(Ativa(*janela));
        tecla(Qt::Key_F7);
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }));
        ASSERT_TRUE(Ativa(*janela));
    }
    void clicaLinha(int linha)
    {
        const QRect r = lista()->visualRect(lista()->model()->index(linha, 0));
        QTest::mouseClick(lista()->viewport(), Qt::LeftButton, {}, r.center());
    }
    QStringList textosDesde(qsizetype desde) const
    {
        QStringList t;
        for (const CaixaMostrada& c : caixasDesde(desde))
            t << c.texto;
        return t;
    }
};

} // namespace

TEST_F(ArquivosDeFora, DadosEmUtf8AbremEVoltamAoDiscoNoCodigoDoPrograma)
{
    pasta.escreve(NomeArquivoExercicio(u"2006"_s), EmUtf8);
    const qsizetype antes = caixas();
    iniciaExercicio(u"2006"_s);
    EXPECT_EQ(textosDesde(antes), QStringList());
    EXPECT_EQ(txt("TxtOrgao")->text(), u"PREFEITURA DE SÃO JOSÉ"_s);
    EXPECT_EQ(coluna(Coluna::NomeCredor), (QStringList{u"JOÃO ÁVILA"_s, u"OUTRO CREDOR"_s}));

    // F6 reads the data file on disk, still UTF-8: the submission file is the code page's.
    tecla(Qt::Key_F6);
    QBuffer dados, esperado;
    dados.setData(EmWin1252);
    dados.open(QIODevice::ReadOnly);
    esperado.open(QIODevice::WriteOnly);
    AndamentoEnvio andamento;
    CodificaArquivoEnvio(dados, esperado, andamento);
    EXPECT_EQ(LeBytes(pasta.arquivo(u"pravexenvio2006.txt"_s)), esperado.data());
    ASSERT_NE(grava(), nullptr);
    clica(*grava(), "CmdCancelar");
    ASSERT_TRUE(gravaFechado());

    // The next write, any write, is the code page's too.
    ASSERT_TRUE(Ativa(*janela));
    clicaLinha(1);
    tecla(Qt::Key_F3);
    tecla(Qt::Key_F2);
    EXPECT_EQ(LeBytes(arquivo(u"2006"_s)), EmWin1252);
}

TEST_F(ArquivosDeFora, CopiaEmUtf8Restaurada)
{
    pasta.escreve(u"copias/PravexBkp2006.txt"_s, EmUtf8);
    const qsizetype antes = caixas();
    restaura(u"PravexBkp2006.txt"_s);
    EXPECT_EQ(textosDesde(antes), QStringList{u"Cópia de Segurança restaurada com sucesso."_s});
    EXPECT_EQ(janela->cabecalho().orgao, u"PREFEITURA DE SÃO JOSÉ"_s);
    EXPECT_EQ(coluna(Coluna::NomeCredor).first(), u"JOÃO ÁVILA"_s);
    tecla(Qt::Key_Escape);
    ASSERT_NE(janela->findChild<frmSair*>(), nullptr);
    EXPECT_EQ(LeBytes(arquivo(u"2006"_s)), EmWin1252);
}

// A backup, which no verification reads, may hold texts longer than the fields take and an NE of
// more than nine digits: F3 that types only a value writes every other text back as it was.
TEST_F(ArquivosDeFora, CopiaComTextosLongosRestauradaGuardaOsTextos)
{
    const QByteArray orgao =
        "CAMARA MUNICIPAL DE VEREADORES DO MUNICIPIO DE SANTA RITA DO PASSA QUATRO";
    const QByteArray linha =
        "PROCESSO ADMINISTRATIVO 0012/2006-SEC-ADM-1,12345678901,339030,12345678909,"
        "FRANCISCO DE ASSIS NASCIMENTO RODRIGUES DE ALBUQUERQUE FILHO,9.00,01/03,31/03\r\n";
    const QByteArray cabecalho = orgao + ",2006,FULANO,BELTRANO DA SILVA,,,,\r\n";
    pasta.escreve(u"copias/PravexBkp2006.txt"_s, cabecalho + linha);
    restaura(u"PravexBkp2006.txt"_s);
    ASSERT_EQ(janela->lista().linhas(), 1);
    clicaLinha(0);
    EXPECT_EQ(txt("TxtNumeroNotaEmpenho")->text(), u"12345678901"_s);
    tecla(Qt::Key_F3);
    txt("TxtValor")->setFocus();
    digita(u"25"_s);
    tecla(Qt::Key_F2);
    EXPECT_EQ(LeBytes(arquivo(u"2006"_s)), cabecalho + QByteArray(linha).replace("9.00", "25.00"));
}

TEST_F(ArquivosDeFora, CopiaAlemDoLimiteRecusada)
{
    QByteArray copia = Cabecalho2005;
    for (int ne = 1; ne <= MaximoAdiantamentos + 1; ++ne)
        copia += "P," + QByteArray::number(ne) + ",339030,12345678909,CICRANO,1.00,01/03,31/03\r\n";
    pasta.escreve(u"copias/PravexBkp2005.txt"_s, copia);
    const qsizetype antes = caixas();
    restaura(u"PravexBkp2005.txt"_s);
    EXPECT_EQ(textosDesde(antes),
              (QStringList{u"O arquivo tem mais de 32.766 adiantamentos, o máximo de um exercício. "
                           u"Verifique"_s,
                           u"Problema na restauração. Provavelmente as informações estão fora do "
                           u"layout esperado, ou não é o arquivo correto. Verifique"_s}));
    EXPECT_EQ(LeBytes(arquivo(u"2005"_s)), Dados2005);
}

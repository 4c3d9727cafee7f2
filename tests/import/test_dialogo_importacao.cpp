#include "ConversaoImportacao.h"
#include "Dialogos.h"
#include "DiscoPequeno.h"
#include "FrmImportacao.h"
#include "JanelaTeste.h"
#include "LimiteRegistro.h"
#include "ListasArquivos.h"
#include "frmProblemas.h"
#include "frmSair.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace
{

const QString Pergunta = u"Verificação concluida. Deseja Importar os dados agora ?"_s;
const QString Sucesso = u"Importação efetuada com sucesso!"_s;
const QString UnidadeRecusada =
    u"Diretório/Unidade não disponível, favor selecionar outro Diretório/Unidade."_s;
const QString ErroDeUnidade = u"Ocorreu um erro na unidade de disco !\r\rÉ possível que a "
                              u"unidade esteja defeituosa.\rVerifique e tente novamente."_s;

const QByteArray Cabecalho2005 = "PREFEITURA MUNICIPAL,2005,FULANO DE TAL,BELTRANO DA SILVA,,,,";

// An advance line as the program writes it, long enough for the import's minimum.
QByteArray Linha(int ne, const QByteArray& processo = "P", const QByteArray& valor = "100.00")
{
    return processo + QByteArray::number(ne) + "/2005," + QByteArray::number(ne) +
           ",339030,12345678909,CREDOR NUMERO " + QByteArray::number(ne) + "," + valor +
           ",01/03,31/03";
}

QByteArray Arquivo(const QByteArray& cabecalho, const QList<QByteArray>& linhas)
{
    QByteArray bytes = cabecalho + "\r\n";
    for (const QByteArray& l : linhas)
        bytes += l + "\r\n";
    return bytes;
}

QByteArray Registro(const QByteArray& cabecalho, int primeiraNe, int quantas,
                    const QByteArray& processo = "P")
{
    QList<QByteArray> linhas;
    for (int ne = primeiraNe; ne < primeiraNe + quantas; ++ne)
        linhas << Linha(ne, processo);
    return Arquivo(cabecalho, linhas);
}

CaixaMostrada Caixa(const QString& texto, Icone icone = Icone::Nenhum, Botoes botoes = Botoes::Ok,
                    const QString& titulo = u"Pravex"_s)
{
    return {texto, icone, botoes, titulo};
}

} // namespace

// The main window with the exercise 2005 open from a data file of 50 advances, the usual drives
// (a:, c: at the program folder, d:, e: failing) and a folder "importar" of import files.
class DialogoImportacao : public JanelaTeste
{
protected:
    void SetUp() override
    {
        JanelaTeste::SetUp();
        servicos.unidades = UnidadesRoteiro::Padrao(pasta.caminho());
        ASSERT_TRUE(QDir(pasta.caminho()).mkdir(u"importar"_s));
        pasta.escreve(NomeArquivoExercicio(u"2005"_s), Dados2005);
        iniciaExercicio(u"2005"_s);
        ASSERT_EQ(janela->lista().linhas(), 50);
        antes = servicos.mensagens.caixas().size();
    }

    // The dialog over the main window, opened on the folder of import files.
    std::unique_ptr<FrmImportacao> abre()
    {
        auto d = std::make_unique<FrmImportacao>(*janela, servicos.servicos(), janela.get());
        d->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(d.get()));
        abrePasta(*d, u"importar"_s);
        return d;
    }

    static QStringList arquivosListados(const QWidget& d)
    {
        auto* lista = em<QListWidget>(d, "File1");
        QStringList r;
        for (int i = 0; i < lista->count(); ++i)
            r << lista->item(i)->text();
        return r;
    }
    QString importar(const QString& nome) const { return u"importar/"_s + nome; }

    QList<CaixaMostrada> caixasNovas() const { return servicos.mensagens.caixas().mid(antes); }

    // "&Importar" on the file picked, Yes to the question: the question and the success box.
    void importaComSucesso(FrmImportacao& d)
    {
        servicos.mensagens.responde(Resposta::Sim, Pergunta);
        clica(d, "CmdImportar");
        EXPECT_EQ(caixasNovas(),
                  (QList<CaixaMostrada>{Caixa(Pergunta, Icone::Pergunta, Botoes::SimNao),
                                        Caixa(Sucesso, Icone::Exclamacao)}));
    }

    // What an import must leave untouched when it does not happen.
    struct Estado {
        Cabecalho cabecalho;
        QList<Adiantamento> linhas;
        QString pendente;
        QString arquivoExercicio;
        QList<bool> comandos;
        friend bool operator==(const Estado&, const Estado&) = default;
    };
    Estado estado() const
    {
        QList<bool> comandos;
        for (const char* c : {"CmdIncluir", "CmdAlterar", "CmdExcluir", "CmdImprimir",
                              "CmdGravarArquivo", "CmdRestaurar", "CmdImportar"})
            comandos << cmd(c)->isEnabled();
        return {janela->cabecalho(), janela->lista().todas(), Module1::PendenteGravar,
                Module1::ArquivoExercicio, comandos};
    }

    const QByteArray Dados2005 = Registro(Cabecalho2005, 1, 50, "OLD");
    qsizetype antes = 0;
};

TEST_F(DialogoImportacao, AbreNaUnidadeInicialComAsListasEOsTitulos)
{
    pasta.escreve(importar(u"b.CSV"_s), "x");
    pasta.escreve(importar(u"a.txt"_s), "x");
    pasta.escreve(importar(u"c.xls"_s), "x");
    FrmImportacao d(*janela, servicos.servicos(), janela.get());
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(d.windowTitle(), u"Importar arquivo"_s);
    EXPECT_TRUE(d.isModal());
    EXPECT_EQ(em<QGroupBox>(d, "Frame1")->title(), u"Selecione o &Diretório "_s);
    EXPECT_EQ(em<QGroupBox>(d, "Frame2")->title(), u"Selecione a &Pasta "_s);
    EXPECT_EQ(em<QGroupBox>(d, "fraArquivo")->title(), u"&Arquivo para importação"_s);
    EXPECT_EQ(em<QPushButton>(d, "CmdImportar")->text(), u"&Importar..."_s);
    EXPECT_EQ(em<QPushButton>(d, "CmdCancelar")->text(), u"&Voltar"_s);
    EXPECT_TRUE(em(d, "LabStatus")->isHidden());
    EXPECT_TRUE(em(d, "ProgressBar1")->isHidden());

    EXPECT_EQ(em<ListaUnidades>(d, "drvDrive")->drive(), u"c: [Sistema]"_s);
    EXPECT_EQ(em<ListaPastas>(d, "dirDiretorio")->caminho(), pasta.caminho());
    // The program folder holds the data file, a TXT: it is listed and selected.
    EXPECT_EQ(arquivosListados(d), QStringList{NomeArquivoExercicio(u"2005"_s)});
    EXPECT_TRUE(em(d, "CmdImportar")->isEnabled());

    abrePasta(d, u"importar"_s);
    EXPECT_EQ(arquivosListados(d), (QStringList{u"a.txt"_s, u"b.CSV"_s}));
    EXPECT_EQ(d.arquivoSelecionado(), pasta.arquivo(importar(u"a.txt"_s)));

    // Tab follows the fields; the frames' access keys take the focus to their list.
    ASSERT_TRUE(Ativa(d));
    const QList<QByteArray> ordem = {"drvDrive",    "dirDiretorio", "File1",
                                     "CmdImportar", "CmdCancelar",  "drvDrive"};
    em(d, "drvDrive")->setFocus();
    for (const QByteArray& nome : ordem) {
        EXPECT_EQ(QApplication::focusWidget()->objectName().toLatin1(), nome);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    const struct {
        char tecla;
        const char* lista;
    } chaves[] = {{'p', "dirDiretorio"}, {'a', "File1"}, {'d', "drvDrive"}};
    for (const auto& c : chaves) {
        QTest::keyClick(QApplication::focusWidget(), c.tecla, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget()->objectName().toLatin1(), c.lista);
    }
    EXPECT_TRUE(caixasNovas().isEmpty());
}

TEST_F(DialogoImportacao, ArquivoDeMilLinhasSubstituiORegistroEChegaAoDisco)
{
    const QByteArray dados = Registro(Cabecalho2005, 101, 999, "NEW");
    pasta.escreve(importar(u"novo.csv"_s), dados);
    const auto d = abre();
    clicaArquivo(*d, u"novo.csv"_s);
    auto* barra = em<QProgressBar>(*d, "ProgressBar1");
    QSignalSpy progresso(barra, &QProgressBar::valueChanged);
    servicos.mensagens.responde(Resposta::Sim, Pergunta);
    const int bipes = servicos.mensagens.bipes();
    // The hourglass every time the screen is let through, from the counting to the import.
    QList<bool> ocupado;
    servicos.atividade.aCadaPassagem = [&] { ocupado << servicos.atividade.ligado(); };
    clica(*d, "CmdImportar");
    servicos.atividade.aCadaPassagem = nullptr;
    EXPECT_GT(ocupado.size(), 3);
    EXPECT_FALSE(ocupado.contains(false));
    EXPECT_FALSE(servicos.atividade.ligado());

    EXPECT_EQ(caixasNovas(), (QList<CaixaMostrada>{Caixa(Pergunta, Icone::Pergunta, Botoes::SimNao),
                                                   Caixa(Sucesso, Icone::Exclamacao)}));
    EXPECT_EQ(servicos.mensagens.bipes(), bipes + 1);
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_FALSE(d->isVisible());
    ASSERT_EQ(janela->lista().linhas(), 999);
    EXPECT_EQ(coluna(Coluna::Processo).first(), u"NEW101/2005"_s);
    EXPECT_EQ(coluna(Coluna::Processo).last(), u"NEW1099/2005"_s);
    EXPECT_EQ(janela->linhaSelecionada(), 0);
    EXPECT_EQ(Module1::PendenteGravar, u"I"_s);
    // The bar went through both passes, the lines and then the records, from the first value
    // to the last and forward only.
    QList<int> valores;
    for (const QList<QVariant>& v : progresso)
        valores << v.first().toInt();
    const qsizetype segunda = valores.lastIndexOf(1);
    ASSERT_GT(segunda, 0);
    for (const QList<int>& passagem : {valores.mid(0, segunda), valores.mid(segunda)}) {
        EXPECT_EQ(passagem.first(), 1);
        EXPECT_EQ(passagem.last(), 1001);
        EXPECT_TRUE(std::is_sorted(passagem.begin(), passagem.end()));
    }
    EXPECT_EQ(barra->maximum(), 1001);
    // The import writes nothing; leaving the program writes the register it brought.
    EXPECT_EQ(LeBytes(arquivo(u"2005"_s)), Dados2005);
    janela->CmdSair_Click();
    EXPECT_EQ(LeBytes(arquivo(u"2005"_s)), dados);
}

// A CPF written with points and a hyphen, a name in quotes and periods followed by blanks pass
// the verification; they load as the register keeps them, and the data file written from them
// is one the next start of the exercise accepts.
TEST_F(DialogoImportacao, CamposEscritosDeOutroJeitoChegamComoORegistroGuarda)
{
    pasta.escreve(
        importar(u"outro.txt"_s),
        Arquivo(Cabecalho2005,
                {"P1/2005,1,339030,123.456.789-09,\"CREDOR ENTRE ASPAS\",10.00,01/03 ,31/03  ",
                 "P2/2005,2,339030, 529 982 247 25 ,CREDOR DE CPF COM BRANCOS,20.00,01/04,30/04"}));
    const auto d = abre();
    clicaArquivo(*d, u"outro.txt"_s);
    importaComSucesso(*d);
    EXPECT_EQ(coluna(Coluna::CpfCredor), (QStringList{u"12345678909"_s, u"52998224725"_s}));
    EXPECT_EQ(coluna(Coluna::NomeCredor),
              (QStringList{u"CREDOR ENTRE ASPAS"_s, u"CREDOR DE CPF COM BRANCOS"_s}));
    EXPECT_EQ(coluna(Coluna::PeriodoInicial), (QStringList{u"01/03"_s, u"01/04"_s}));
    EXPECT_EQ(coluna(Coluna::ChavePf), (QStringList{u"0331"_s, u"0430"_s}));

    janela->CmdSair_Click();
    const QByteArray gravado =
        Arquivo(Cabecalho2005,
                {"P1/2005,1,339030,12345678909,CREDOR ENTRE ASPAS,10.00,01/03,31/03",
                 "P2/2005,2,339030,52998224725,CREDOR DE CPF COM BRANCOS,20.00,01/04,30/04"});
    EXPECT_EQ(LeBytes(arquivo(u"2005"_s)), gravado);
    // Back from the exit dialog, the exercise started again from that file.
    delete janela->findChild<frmSair*>();
    ASSERT_TRUE(Ativa(*janela));
    antes = servicos.mensagens.caixas().size();
    iniciaExercicio(u"2005"_s);
    EXPECT_EQ(caixasNovas(), QList<CaixaMostrada>());
    EXPECT_EQ(janela->lista().linhas(), 2);
}

// A double quote that does not enclose its whole field would cut the field: the file is refused
// at that line with the layout message, and nothing changes.
TEST_F(DialogoImportacao, AspaQueCortariaOCampoRecusaALinha)
{
    const char* const nomes[] = {"\"CIC\"RANO DA SILVA", "CIC\"RANO DA SILVA",
                                 "\"CICRANO DA SILVA"};
    for (const char* nome : nomes) {
        SCOPED_TRACE(nome);
        pasta.escreve(importar(u"aspas.txt"_s),
                      Arquivo(Cabecalho2005,
                              {Linha(1), QByteArray(Linha(2)).replace("CREDOR NUMERO 2", nome)}));
        const Estado antesDaImportacao = estado();
        antes = servicos.mensagens.caixas().size();
        const auto d = abre();
        clicaArquivo(*d, u"aspas.txt"_s);
        clica(*d, "CmdImportar");
        EXPECT_EQ(caixasNovas(), (QList<CaixaMostrada>{
                                     Caixa(u"Informação fora do layout esperado. Linha 3, ou não "
                                           u"é o arquivo correto. Verifique"_s,
                                           Icone::Parada)}));
        EXPECT_EQ(estado(), antesDaImportacao);
        EXPECT_TRUE(d->isVisible());
    }
}

// A file of as many advances as a register holds imports whole. One line more is refused by the
// verification, before any line is checked, with the message that names the bound; nothing
// changes.
TEST_F(DialogoImportacao, ArquivoNoLimiteImportaEUmaLinhaAMaisERecusada)
{
    QList<QByteArray> linhas;
    for (int ne = 1; ne <= MaximoAdiantamentos + 1; ++ne)
        linhas << Linha(ne);
    pasta.escreve(importar(u"demais.txt"_s), Arquivo(Cabecalho2005, linhas));
    linhas.removeLast();
    pasta.escreve(importar(u"limite.txt"_s), Arquivo(Cabecalho2005, linhas));
    Module1::PendenteGravar = u"R"_s; // a restore not yet written stays pending
    const Estado antesDaImportacao = estado();
    const auto d = abre();
    clicaArquivo(*d, u"demais.txt"_s);
    clica(*d, "CmdImportar");
    EXPECT_EQ(caixasNovas(),
              QList<CaixaMostrada>{Caixa(u"O arquivo tem mais de 32.766 adiantamentos, o máximo "
                                         u"de um exercício. Linha: 32768. Verifique"_s,
                                         Icone::Parada)});
    EXPECT_EQ(estado(), antesDaImportacao);
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(em(*d, "LabStatus")->isHidden());
    EXPECT_TRUE(em(*d, "ProgressBar1")->isHidden());
    EXPECT_TRUE(em(*d, "CmdImportar")->isEnabled());

    antes = servicos.mensagens.caixas().size();
    clicaArquivo(*d, u"limite.txt"_s);
    importaComSucesso(*d);
    EXPECT_EQ(janela->lista().linhas(), MaximoAdiantamentos);
    EXPECT_EQ(coluna(Coluna::Processo).last(), u"P32766/2005"_s);
    EXPECT_EQ(Module1::PendenteGravar, u"I"_s);
}

// A file saved as UTF-8, as editors and spreadsheets save them: its letters come in as they are
// ("Á" is C3 81, and 81 no letter of the code page). One with a character the code page lacks is
// refused at its line, and nothing changes.
TEST_F(DialogoImportacao, ArquivoEmUtf8)
{
    const QByteArray cabecalho = "\xEF\xBB\xBFPREFEITURA DE S\xC3\x83O JOS\xC3\x89,2005,FULANO,"
                                 "BELTRANO DA SILVA,,,,";
    pasta.escreve(importar(u"utf8.txt"_s),
                  Arquivo(cabecalho, {QByteArray(Linha(1)).replace("CREDOR NUMERO 1",
                                                                   "JO\xC3\x83O \xC3\x81VILA")}));
    pasta.escreve(
        importar(u"simbolo.txt"_s),
        Arquivo(cabecalho, {Linha(1), QByteArray(Linha(2)).replace("CREDOR", "\xE2\x84\xA6")}));
    const Estado antesDaImportacao = estado();
    const auto d = abre();
    clicaArquivo(*d, u"simbolo.txt"_s);
    clica(*d, "CmdImportar");
    EXPECT_EQ(caixasNovas(),
              QList<CaixaMostrada>{Caixa(u"O arquivo está em UTF-8 e a linha 3 tem o caractere "
                                         u"\"Ω\" (U+2126), que o programa não pode gravar. "
                                         u"Verifique"_s,
                                         Icone::Parada)});
    EXPECT_EQ(estado(), antesDaImportacao);

    antes = servicos.mensagens.caixas().size();
    clicaArquivo(*d, u"utf8.txt"_s);
    importaComSucesso(*d);
    EXPECT_EQ(janela->cabecalho().orgao, u"PREFEITURA DE SÃO JOSÉ"_s);
    EXPECT_EQ(coluna(Coluna::NomeCredor), QStringList{u"JOÃO ÁVILA"_s});
}

TEST_F(DialogoImportacao, NaoAPerguntaEVerificacaoQueFalhaDeixamODialogoAberto)
{
    pasta.escreve(importar(u"a.txt"_s), Registro(Cabecalho2005, 101, 3));
    // Shorter than the import's 53 characters, though every field is valid.
    pasta.escreve(importar(u"b.txt"_s),
                  Arquivo(Cabecalho2005, {"P,7,339030,12345678909,ANA,1.00,01/03,31/03"}));
    const Estado antesDaImportacao = estado();
    const auto d = abre();
    servicos.mensagens.responde(Resposta::Nao, Pergunta);
    clica(*d, "CmdImportar");
    clicaArquivo(*d, u"b.txt"_s);
    clica(*d, "CmdImportar");

    EXPECT_EQ(caixasNovas(),
              (QList<CaixaMostrada>{Caixa(Pergunta, Icone::Pergunta, Botoes::SimNao),
                                    Caixa(u"Informação fora do layout esperado. Linha 2, ou não é "
                                          u"o arquivo correto. Verifique"_s,
                                          Icone::Parada)}));
    EXPECT_EQ(estado(), antesDaImportacao);
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(em(*d, "ProgressBar1")->isHidden());
}

TEST_F(DialogoImportacao, SoCabecalhoEArquivoVazio)
{
    const Cabecalho original = janela->cabecalho();
    pasta.escreve(importar(u"vazio.txt"_s), {});
    pasta.escreve(importar(u"cabecalho.txt"_s),
                  "CAMARA MUNICIPAL,2005,OUTRO ELABORADOR,OUTRO RESPONSAVEL,,,,\r\n");
    {
        const auto d = abre();
        clicaArquivo(*d, u"vazio.txt"_s);
        servicos.mensagens.responde(Resposta::Sim, Pergunta);
        clica(*d, "CmdImportar");
        EXPECT_EQ(d->result(), QDialog::Accepted);
        // The list is emptied; the header fields keep what they held; nothing is pending.
        EXPECT_EQ(janela->lista().linhas(), 0);
        EXPECT_EQ(janela->cabecalho(), original);
        EXPECT_EQ(Module1::PendenteGravar, QString());
    }
    pasta.escreve(NomeArquivoExercicio(u"2005"_s), Dados2005);
    janela->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    iniciaExercicio(u"2005"_s);
    ASSERT_EQ(janela->lista().linhas(), 50);
    {
        const auto d = abre();
        clicaArquivo(*d, u"cabecalho.txt"_s);
        servicos.mensagens.responde(Resposta::Sim, Pergunta);
        clica(*d, "CmdImportar");
        EXPECT_EQ(d->result(), QDialog::Accepted);
        EXPECT_EQ(janela->lista().linhas(), 0);
        EXPECT_EQ(janela->cabecalho(), (Cabecalho{u"2005"_s, u"CAMARA MUNICIPAL"_s,
                                                  u"OUTRO ELABORADOR"_s, u"OUTRO RESPONSAVEL"_s}));
        EXPECT_EQ(Module1::PendenteGravar, QString());
    }
    QStringList sucessos;
    for (const CaixaMostrada& c : caixasNovas())
        if (c.texto == Sucesso)
            sucessos << c.texto;
    EXPECT_EQ(sucessos.size(), 2);
}

TEST_F(DialogoImportacao, ArquivoDeOutroAnoMudaOExercicioAberto)
{
    const QByteArray cabecalho2006 = "PREFEITURA MUNICIPAL,2006,FULANO DE TAL,BELTRANO,,,,";
    // Quotes around the texts and leading zeros of the NE are dropped.
    const QByteArray dados =
        Arquivo(cabecalho2006, {"\"0001/2006\",000123,339030,12345678909,\"ANA DA SILVA\","
                                "1234.56,28/02,01/03"});
    pasta.escreve(importar(u"2006.csv"_s), dados);
    const auto d = abre();
    servicos.mensagens.responde(Resposta::Sim, Pergunta);
    clica(*d, "CmdImportar");
    ASSERT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(txt("TxtExercicio")->text(), u"2006"_s);
    EXPECT_EQ(janela->lista().linhas(), 1);
    EXPECT_EQ(janela->lista().texto(0, Coluna::Processo), u"0001/2006"_s);
    EXPECT_EQ(janela->lista().texto(0, Coluna::NotaEmpenho), u"123"_s);
    EXPECT_EQ(janela->lista().texto(0, Coluna::NomeCredor), u"ANA DA SILVA"_s);
    EXPECT_EQ(janela->lista().texto(0, Coluna::Valor), u"1.234,56"_s);
    EXPECT_EQ(Module1::ArquivoExercicio, arquivo(u"2006"_s));

    // Deleting the imported row removes the 2006 data file, never the 2005 one.
    janela->LvwAdiantamentos_Click();
    servicos.mensagens.responde(Resposta::Ok);
    janela->CmdExcluir_Click();
    EXPECT_EQ(janela->lista().linhas(), 0);
    EXPECT_EQ(LeBytes(arquivo(u"2005"_s)), Dados2005);
}

TEST_F(DialogoImportacao, RegrasDasUnidadesEDasPastas)
{
    ASSERT_TRUE(QDir(pasta.caminho()).mkdir(u"importar/vazia"_s));
    pasta.escreve(importar(u"a.txt"_s), "x");
    servicos.unidades.adiciona({u'f', u"Rede"_s, pasta.arquivo(u"importar"_s)},
                               Falha::numerada(Falha::PermissaoNegada));
    const auto d = abre();
    auto* unidades = em<ListaUnidades>(*d, "drvDrive");
    auto* pastas = em<ListaPastas>(*d, "dirDiretorio");
    const QString importacao = pasta.arquivo(u"importar"_s);

    const struct {
        QChar letra;
        QList<CaixaMostrada> caixas;
        QString unidade;
    } casos[] = {
        {u'a', {Caixa(UnidadeRecusada)}, u"c: [Sistema]"_s},
        {u'd', {Caixa(UnidadeRecusada)}, u"c: [Sistema]"_s},
        {u'e',
         {Caixa(ErroDeUnidade, Icone::Exclamacao, Botoes::Ok, u"QMZ - ERRO"_s)},
         u"c: [Sistema]"_s},
        // Any other failure: no message, and the drive list stays where it was put.
        {u'f', {}, u"f: [Rede]"_s},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.letra.toLatin1());
        unidades->defineUnidade(u'c');
        abrePasta(*d, u"importar"_s);
        antes = servicos.mensagens.caixas().size();
        unidades->defineUnidade(c.letra);
        EXPECT_EQ(caixasNovas(), c.caixas);
        EXPECT_EQ(unidades->drive(), c.unidade);
        // Back at c: its folder; after the unreadable f: the folder list did not move.
        EXPECT_EQ(pastas->caminho(), c.letra == u'f' ? importacao : pasta.caminho());
    }

    unidades->defineUnidade(u'c');
    abrePasta(*d, u"importar"_s);
    abrePasta(*d, u"vazia"_s);
    EXPECT_TRUE(arquivosListados(*d).isEmpty());
    EXPECT_FALSE(em(*d, "CmdImportar")->isEnabled());
    // Up one folder by keyboard: the file list follows and its first file is selected.
    pastas->setFocus();
    pastas->setCurrentRow(pastas->count() - 2);
    QTest::keyClick(pastas, Qt::Key_Return);
    EXPECT_EQ(pastas->caminho(), importacao);
    EXPECT_EQ(arquivosListados(*d), QStringList{u"a.txt"_s});
    EXPECT_EQ(d->arquivoSelecionado(), pasta.arquivo(importar(u"a.txt"_s)));
    EXPECT_TRUE(em(*d, "CmdImportar")->isEnabled());
}

TEST_F(DialogoImportacao, ComandosBloqueadosEnquantoAVerificacaoCedeEventos)
{
    pasta.escreve(importar(u"a.txt"_s), Registro(Cabecalho2005, 101, 5));
    const auto d = abre();
    int passagens = 0;
    servicos.atividade.aCadaPassagem = [&] {
        if (++passagens != 2)
            return;
        // Mid-run: neither Voltar, Esc nor a second Importar may act.
        EXPECT_FALSE(em(*d, "CmdCancelar")->isEnabled());
        EXPECT_FALSE(em(*d, "CmdImportar")->isEnabled());
        QTest::keyClick(d.get(), Qt::Key_Escape);
        d->CmdCancelar_Click();
        d->CmdImportar_Click();
        EXPECT_TRUE(d->isVisible());
    };
    servicos.mensagens.responde(Resposta::Nao, Pergunta);
    clica(*d, "CmdImportar");
    servicos.atividade.aCadaPassagem = nullptr;
    EXPECT_EQ(caixasNovas(),
              QList<CaixaMostrada>{Caixa(Pergunta, Icone::Pergunta, Botoes::SimNao)});
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(em(*d, "CmdCancelar")->isEnabled());
    EXPECT_TRUE(em(*d, "CmdImportar")->isEnabled());
    EXPECT_EQ(janela->lista().linhas(), 50);
}

// Runs `acao` on the import dialog as soon as it is up, from inside its own event loop.
static void NoDialogo(std::function<void(FrmImportacao&)> acao)
{
    auto* espera = new QTimer(qApp);
    auto restantes = std::make_shared<int>(1000);
    QObject::connect(espera, &QTimer::timeout, espera, [espera, restantes, acao = std::move(acao)] {
        auto* d = qobject_cast<FrmImportacao*>(QApplication::activeModalWidget());
        if (d == nullptr && --*restantes > 0)
            return;
        espera->stop();
        espera->deleteLater();
        if (d == nullptr) {
            ADD_FAILURE() << "no import dialog opened";
            return;
        }
        acao(*d);
        // A dialog the action failed to close would hold the test forever.
        QPointer<FrmImportacao> aberto(d);
        QTimer::singleShot(3000, qApp, [aberto] {
            if (aberto && aberto->isVisible()) {
                ADD_FAILURE() << "the import dialog stayed open";
                aberto->done(QDialog::Rejected);
            }
        });
    });
    espera->start(5);
}

TEST_F(DialogoImportacao, F8AbreODialogoModalNoCentroDaJanela)
{
    pasta.escreve(importar(u"a.txt"_s), Registro(Cabecalho2005, 101, 2, "F8-"));
    // The entry fields show the first row, then another row is chosen.
    janela->selecionaLinha(3);
    janela->LvwAdiantamentos_Click();
    ASSERT_EQ(txt("TxtProcesso")->text(), u"OLD4/2005"_s);

    // The test screen is narrower than the main window: centring then keeps the dialog on it.
    // The window opened maximized on so small a screen; it is made wider than the screen here.
    janela->setWindowState(Qt::WindowNoState);
    janela->setGeometry(0, 30, 1280, 540);

    // Voltar by its access key: nothing imported.
    NoDialogo([this](FrmImportacao& d) {
        EXPECT_TRUE(d.isModal());
        const QRect tela = d.screen()->availableGeometry();
        const QPoint centro = janela->frameGeometry().center();
        const QRect f = d.frameGeometry();
        EXPECT_NEAR(f.y(),
                    qBound(tela.top(), centro.y() - f.height() / 2, tela.bottom() - f.height()), 2);
        EXPECT_NEAR(f.x(),
                    qBound(tela.left(), centro.x() - f.width() / 2, tela.right() - f.width()), 5);
        ASSERT_TRUE(Ativa(d));
        QTest::keyClick(QApplication::focusWidget(), 'v', Qt::AltModifier);
    });
    tecla(Qt::Key_F8);
    EXPECT_EQ(janela->findChild<FrmImportacao*>(), nullptr);
    EXPECT_EQ(janela->lista().linhas(), 50);

    // Importar by its access key, Yes: the list's click shows the imported first row.
    servicos.mensagens.responde(Resposta::Sim, Pergunta);
    janela->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    NoDialogo([this](FrmImportacao& d) {
        abrePasta(d, u"importar"_s);
        ASSERT_TRUE(Ativa(d));
        QTest::keyClick(QApplication::focusWidget(), 'i', Qt::AltModifier);
    });
    tecla(Qt::Key_F8);
    EXPECT_EQ(janela->findChild<FrmImportacao*>(), nullptr);
    EXPECT_EQ(coluna(Coluna::Processo), (QStringList{u"F8-101/2005"_s, u"F8-102/2005"_s}));
    EXPECT_EQ(txt("TxtProcesso")->text(), u"F8-101/2005"_s);
    EXPECT_EQ(txt("TxtNumeroNotaEmpenho")->text(), u"101"_s);
}

namespace
{

// The rows of a list as shown, each "column|column|...".
QStringList Linhas(const QTreeView& lista)
{
    QStringList r;
    const QAbstractItemModel& m = *lista.model();
    for (int l = 0; l < m.rowCount(); ++l) {
        QStringList colunas;
        for (int c = 0; c < m.columnCount(); ++c)
            colunas << m.index(l, c).data().toString();
        r << colunas.join(u'|');
    }
    return r;
}

const QString SugestaoValor =
    u"Escreva o Valor como 1234.56, com ponto antes dos centavos e sem ponto de milhar."_s;
const QString SugestaoPeriodo =
    u"Escreva o período como 01/03, com dois dígitos no dia e no mês."_s;
const QString SugestaoSeparador = u"Separe os campos com vírgulas, não com ponto e vírgula."_s;

} // namespace

// A file of 2,600 lines with faults of several kinds on six of them: the message of the first,
// nothing loaded, and the list of all six, saved and printed.
TEST_F(DialogoImportacao, ArquivoComProblemasListaTodasAsLinhasDeUmaVez)
{
    QList<QByteArray> linhas;
    for (int n = 2; n <= 2600; ++n)
        linhas << Linha(n);
    const auto troca = [&linhas](int n, const QByteArray& linha) { linhas[n - 2] = linha; };
    troca(3, Linha(3).replace(',', ';'));
    troca(7, Linha(7, "P", "1234,56"));
    troca(8, Linha(2, "DUPLA"));
    troca(1000, Linha(1000).replace(",01/03,", ",1/03,"));
    troca(1500, QByteArray(300, 'X') + Linha(1500));
    troca(2500, Linha(2500).replace("12345678909", "12345678900"));
    pasta.escreve(importar(u"erros.txt"_s), Arquivo(Cabecalho2005, linhas));
    pasta.escreve(importar(u"limpo.txt"_s), Registro(Cabecalho2005, 1, 3));
    const Estado antesDaImportacao = estado();
    const auto d = abre();
    auto* problemas = em<QPushButton>(*d, "CmdProblemas");
    EXPECT_EQ(problemas->text(), u"Pro&blemas..."_s);
    EXPECT_FALSE(problemas->isEnabled());

    clicaArquivo(*d, u"erros.txt"_s);
    const int bipes = servicos.mensagens.bipes();
    clica(*d, "CmdImportar");
    const QString primeira =
        u"Informação fora do layout esperado. Linha 3, ou não é o arquivo correto. Verifique"_s;
    EXPECT_EQ(caixasNovas(), (QList<CaixaMostrada>{Caixa(primeira, Icone::Parada)}));
    EXPECT_EQ(servicos.mensagens.bipes(), bipes + 1);
    EXPECT_EQ(Module1::TotalLinhas, 3);
    EXPECT_EQ(estado(), antesDaImportacao);
    ASSERT_TRUE(problemas->isEnabled());

    const QString salvo = pasta.arquivo(u"problemas.csv"_s);
    servicos.dialogoArquivo.responde(salvo);
    bool veio = false;
    QuandoAbrir<frmProblemas>([&](frmProblemas& p) {
        veio = true;
        EXPECT_EQ(p.windowTitle(), u"Problemas do arquivo"_s);
        EXPECT_EQ(em<QLabel>(p, "LabArquivo")->text(), u"erros.txt"_s);
        EXPECT_EQ(em<QLabel>(p, "LabQuantidade")->text(), u"6 linhas com problemas"_s);
        auto* lista = em<QTreeView>(p, "LvwProblemas");
        EXPECT_EQ(lista->accessibleName(), u"Problemas do arquivo"_s);
        EXPECT_EQ(p.focusWidget(), lista);
        const QAbstractItemModel& m = *lista->model();
        EXPECT_EQ((QStringList{m.headerData(0, Qt::Horizontal).toString(),
                               m.headerData(1, Qt::Horizontal).toString(),
                               m.headerData(2, Qt::Horizontal).toString()}),
                  (QStringList{u"Linha"_s, u"Problema"_s, u"Sugestão"_s}));
        const QStringList esperadas = {
            u"3|"_s + primeira + u"|"_s + SugestaoSeparador,
            u"7|Informação fora do layout esperado. Linha 7, ou não é o arquivo correto. "
            u"Verifique|"_s +
                SugestaoValor,
            u"8|Empenho de número 2 em duplicidade. Linha: 8. Verifique|"_s,
            u"1000|Período inicial está incorreto.1000. Verifique|"_s + SugestaoPeriodo,
            u"1500|Erro inesperado na Verificação: 6. Uma informação prevista não foi "
            u"consistida pelo programa ou o arquivo está sem quebra de linhas, verifique a "
            u"linha 1500. Verifique|"_s,
            u"2500|CPF inválido. Linha 2500. Verifique|"_s,
        };
        EXPECT_EQ(Linhas(*lista), esperadas);

        // Sorted by the problem's text, then by the line again, descending, from the keyboard's
        // menu as well as by the titles.
        QHeaderView* titulos = lista->header();
        QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {},
                          QPoint(titulos->sectionViewportPosition(1) + 5, titulos->height() / 2));
        EXPECT_EQ(Linhas(*lista).first().section(u'|', 0, 0), u"2500"_s);
        titulos->setSortIndicator(0, Qt::DescendingOrder);
        EXPECT_EQ(Linhas(*lista).first().section(u'|', 0, 0), u"2500"_s);
        EXPECT_EQ(Linhas(*lista).last().section(u'|', 0, 0), u"3"_s);
        titulos->setSortIndicator(0, Qt::AscendingOrder);
        EXPECT_EQ(Linhas(*lista), esperadas);

        clica(p, "CmdSalvarProblemas");
        clica(p, "CmdImprimirProblemas");
        ASSERT_TRUE(Ativa(p));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    clica(*d, "CmdProblemas");
    ASSERT_TRUE(veio);
    EXPECT_EQ(janela->findChild<frmProblemas*>(), nullptr);

    // Windows-1252, CR LF, every field quoted, the titles first.
    const QString esperado =
        u"\"Linha\";\"Problema\";\"Sugestão\"\r\n"
        u"\"3\";\"Informação fora do layout esperado. Linha 3, ou não é o arquivo correto. "
        u"Verifique\";\"Separe os campos com vírgulas, não com ponto e vírgula.\"\r\n"
        u"\"7\";\"Informação fora do layout esperado. Linha 7, ou não é o arquivo correto. "
        u"Verifique\";\"Escreva o Valor como 1234.56, com ponto antes dos centavos e sem ponto "
        u"de milhar.\"\r\n"
        u"\"8\";\"Empenho de número 2 em duplicidade. Linha: 8. Verifique\";\"\"\r\n"
        u"\"1000\";\"Período inicial está incorreto.1000. Verifique\";\"Escreva o período como "
        u"01/03, com dois dígitos no dia e no mês.\"\r\n"
        u"\"1500\";\"Erro inesperado na Verificação: 6. Uma informação prevista não foi "
        u"consistida pelo programa ou o arquivo está sem quebra de linhas, verifique a linha "
        u"1500. Verifique\";\"\"\r\n"
        u"\"2500\";\"CPF inválido. Linha 2500. Verifique\";\"\"\r\n"_s;
    EXPECT_EQ(LeBytes(salvo), esperado.toLatin1());
    EXPECT_EQ(servicos.dialogoArquivo.mostrados(),
              (QStringList{u"Salvar problemas: erros-problemas.csv"_s}));
    ASSERT_EQ(servicos.impressao.impressos().size(), 1);
    QStringList impresso;
    for (const LinhaImpressa& l : servicos.impressao.impressos().first().first().linhas)
        for (const ItemImpresso& i : l.itens)
            impresso << i.texto;
    EXPECT_TRUE(impresso.contains(u"Problemas do arquivo erros.txt"_s));
    EXPECT_TRUE(impresso.contains(u"6 linhas com problemas"_s));
    EXPECT_TRUE(impresso.contains(u"CPF inválido. Linha 2500. Verifique"_s));
    EXPECT_TRUE(impresso.contains(SugestaoPeriodo));

    // Another file picked leaves the list behind; a clean file keeps the button disabled.
    clicaArquivo(*d, u"limpo.txt"_s);
    EXPECT_FALSE(problemas->isEnabled());
    servicos.mensagens.responde(Resposta::Nao, Pergunta);
    clica(*d, "CmdImportar");
    EXPECT_FALSE(problemas->isEnabled());
    clicaArquivo(*d, u"erros.txt"_s);
    clica(*d, "CmdImportar");
    EXPECT_TRUE(problemas->isEnabled());
    servicos.mensagens.responde(Resposta::Nao, Pergunta);
    clicaArquivo(*d, u"limpo.txt"_s);
    clica(*d, "CmdImportar");
    EXPECT_FALSE(problemas->isEnabled());
    EXPECT_EQ(estado(), antesDaImportacao);
}

// A header without its name still gives its year to the lines after it (29/02 of 2004 passes);
// one faulty line is counted in the singular.
TEST_F(DialogoImportacao, CabecalhoSemNomeDaSeuAnoEUmaLinhaNoSingular)
{
    const QByteArray periodoCurto = Linha(3).replace("31/03", "1/4");
    pasta.escreve(importar(u"a.txt"_s),
                  Arquivo("\t,2004,FULANO DE TAL,BELTRANO DA SILVA,,,,",
                          {Linha(2).replace("01/03", "29/02"), periodoCurto}));
    pasta.escreve(importar(u"b.txt"_s), Arquivo(Cabecalho2005, {Linha(2), periodoCurto}));
    const auto d = abre();
    const QString periodo = u"3|Período final está incorreto.3. Verifique|Escreva o período "
                            u"como 01/04, com dois dígitos no dia e no mês."_s;
    for (const auto& [arquivo, quantidade, linhas] :
         {std::tuple{u"a.txt"_s, u"2 linhas com problemas"_s,
                     QStringList{u"1|Nome da UGE;Órgão/Entidade não informado. Linha: 1. "
                                 u"Verifique|"_s,
                                 periodo}},
          std::tuple{u"b.txt"_s, u"1 linha com problemas"_s, QStringList{periodo}}}) {
        SCOPED_TRACE(arquivo.toStdString());
        clicaArquivo(*d, arquivo);
        clica(*d, "CmdImportar");
        bool veio = false;
        QuandoAbrir<frmProblemas>([&](frmProblemas& p) {
            veio = true;
            EXPECT_EQ(em<QLabel>(p, "LabQuantidade")->text(), quantidade);
            EXPECT_EQ(Linhas(*em<QTreeView>(p, "LvwProblemas")), linhas);
            clica(p, "CmdVoltar");
        });
        clica(*d, "CmdProblemas");
        EXPECT_TRUE(veio);
    }
}

namespace
{

// The problems dialog that opens while `acao` runs, handed to `noDialogo`; false when none did.
bool ComProblemas(const std::function<void()>& acao,
                  const std::function<void(frmProblemas&)>& noDialogo)
{
    bool veio = false;
    QuandoAbrir<frmProblemas>([&](frmProblemas& p) {
        veio = true;
        noDialogo(p);
        if (p.isVisible())
            p.reject();
    });
    acao();
    return veio;
}

} // namespace

// A UTF-8 file whose lines hold a character the code page lacks: each such line is its own
// problem and the others are checked past it; the first message is still the first faulty
// line's, and the list is saved with each lacking character written as its code.
TEST_F(DialogoImportacao, CaractereForaDoCodigoEhProblemaDaSuaLinhaSo)
{
    QList<QByteArray> linhas;
    for (int n = 2; n <= 70; ++n)
        linhas << Linha(n);
    linhas[3 - 2] = Linha(3).replace(",3,339030", ",0,339030");
    linhas[10 - 2] = Linha(10).replace("12345678909", "12345678900");
    linhas[50 - 2] = Linha(50, "P\xE2\x86\x92");
    linhas[60 - 2] = Linha(60).replace("01/03", "5/03");
    linhas[65 - 2] = Linha(65).replace("CREDOR", "\xC5\x81UCJA");
    pasta.escreve(importar(u"utf8.txt"_s),
                  Arquivo("PREFEITURA S\xC3\x83O JOS\xC3\x89,2005,FULANO,BELTRANO,,,,", linhas));
    const auto d = abre();
    clicaArquivo(*d, u"utf8.txt"_s);
    clica(*d, "CmdImportar");
    const QString primeira = u"Número da NE não informado. Linha: 3. Verifique"_s;
    EXPECT_EQ(caixasNovas(), (QList<CaixaMostrada>{Caixa(primeira, Icone::Parada)}));
    EXPECT_EQ(Module1::TotalLinhas, 3);

    const QString salvo = pasta.arquivo(u"utf8.csv"_s);
    servicos.dialogoArquivo.responde(salvo);
    const auto semByte = [](int linha, const QString& c, const QString& codigo) {
        return u"O arquivo está em UTF-8 e a linha "_s + QString::number(linha) +
               u" tem o caractere \""_s + c + u"\" (U+"_s + codigo +
               u"), que o programa não pode gravar. Verifique"_s;
    };
    EXPECT_TRUE(ComProblemas(
        [&] { clica(*d, "CmdProblemas"); },
        [&](frmProblemas& p) {
            EXPECT_EQ(em<QLabel>(p, "LabQuantidade")->text(), u"5 linhas com problemas"_s);
            EXPECT_EQ(em<QLabel>(p, "LabQuantidade")->accessibleDescription(),
                      u"5 linhas com problemas"_s);
            EXPECT_EQ(Linhas(*em<QTreeView>(p, "LvwProblemas")),
                      (QStringList{u"3|"_s + primeira + u"|"_s,
                                   u"10|CPF inválido. Linha 10. Verifique|"_s,
                                   u"50|"_s + semByte(50, u"→"_s, u"2192"_s) + u"|"_s,
                                   u"60|Período inicial está incorreto.60. Verifique|Escreva o "
                                   u"período como 05/03, com dois dígitos no dia e no mês."_s,
                                   u"65|"_s + semByte(65, u"Ł"_s, u"0141"_s) + u"|"_s}));
            clica(p, "CmdSalvarProblemas");
        }));
    const QByteArray csv = LeBytes(salvo);
    EXPECT_TRUE(csv.contains("\"50\";\"O arquivo est\xE1 em UTF-8 e a linha 50 tem o caractere "
                             "\"\"U+2192\"\" (U+2192), que o programa n\xE3o pode gravar. "
                             "Verifique\";\"\"\r\n"));
    EXPECT_TRUE(csv.contains("\"65\";\"O arquivo est\xE1 em UTF-8 e a linha 65 tem o caractere "
                             "\"\"U+0141\"\" (U+0141)"));
    EXPECT_EQ(caixasNovas().size(), 1);
}

// A faulty header is the header's problem only: the advances are judged in the year it names
// when it can be read, and otherwise in any year, so that no sound line is listed and no real
// fault or suggestion is lost.
TEST_F(DialogoImportacao, CabecalhoComProblemaNaoMascaraAsOutrasLinhas)
{
    const QList<QByteArray> adiantamentos = {
        Linha(2), Linha(3).replace("12345678909", "12345678900"),
        Linha(4).replace("01/03", "29/02"), Linha(5).replace("01/03", "1/03"), Linha(6)};
    const QString cpf = u"3|CPF inválido. Linha 3. Verifique|"_s;
    const QString bissexto = u"4|Período inicial está incorreto.4. Verifique|"_s;
    const QString periodo = u"5|Período inicial está incorreto.5. Verifique|Escreva o período "
                            u"como 01/03, com dois dígitos no dia e no mês."_s;
    const QString exercicio = u"1|Exercício inválido. Linha: 1. Verifique|"_s;
    const QString erro6 =
        u"1|Erro inesperado na Verificação: 6. Uma informação prevista não foi consistida pelo "
        u"programa ou o arquivo está sem quebra de linhas, verifique a linha 1. Verifique|"_s;
    const struct {
        const char* nome;
        QByteArray cabecalho;
        QStringList problemas;
    } casos[] = {
        {"ExercicioDeTresDigitos",
         "PREFEITURA MUNICIPAL,205,FULANO,BELTRANO,,,,",
         {exercicio, cpf, periodo}},
        {"ExercicioAntesDe2003",
         "PREFEITURA MUNICIPAL,2002,FULANO,BELTRANO,,,,",
         {exercicio, cpf, periodo}},
        // The year overflows the whole number it is kept in: the run's unexpected failure.
        {"ExercicioDeCincoDigitos",
         "PREFEITURA MUNICIPAL,40000,FULANO,BELTRANO,,,,",
         {erro6, cpf, periodo}},
        // Its year reads once the semicolons are commas: 2005 has no 29/02.
        {"PontoEVirgula",
         "PREFEITURA MUNICIPAL;2005;FULANO;BELTRANO;;;;",
         {u"1|Informação fora do layout esperado. Linha 1, ou não é o arquivo correto. "
          u"Verifique|Separe os campos com vírgulas, não com ponto e vírgula."_s,
          cpf, bissexto, periodo}},
        {"VirgulaAlemDoCaractere255",
         QByteArray(300, 'P') + ",2004,FULANO,BELTRANO,,,,",
         {erro6, cpf, periodo}},
    };
    for (const auto& c : casos)
        pasta.escreve(importar(QString::fromLatin1(c.nome) + u".txt"_s),
                      Arquivo(c.cabecalho, adiantamentos));
    const auto d = abre();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        clicaArquivo(*d, QString::fromLatin1(c.nome) + u".txt"_s);
        clica(*d, "CmdImportar");
        EXPECT_TRUE(ComProblemas([&] { clica(*d, "CmdProblemas"); },
                                 [&](frmProblemas& p) {
                                     EXPECT_EQ(Linhas(*em<QTreeView>(p, "LvwProblemas")),
                                               c.problemas);
                                 }));
    }
}

// Enter presses the focused button; each access key names one control; the messages take the
// room the dialog gains; the numbers in them sort by their value.
TEST_F(DialogoImportacao, ProblemasComoUmaJanelaDoDesktop)
{
    QList<QByteArray> linhas;
    for (int n = 2; n <= 1010; ++n)
        linhas << Linha(n);
    linhas[1010 - 2].replace("12345678909", "12345678900");
    linhas[103 - 2].replace("12345678909", "12345678900");
    pasta.escreve(importar(u"cpf.txt"_s), Arquivo(Cabecalho2005, linhas));
    const auto d = abre();
    const auto letras = [](const QWidget& janela) {
        QStringList r;
        for (const QAbstractButton* b : janela.findChildren<QAbstractButton*>())
            r << b->text();
        for (const QGroupBox* g : janela.findChildren<QGroupBox*>())
            r << g->title();
        QStringList teclas;
        for (const QString& t : r)
            if (const qsizetype e = t.indexOf(u'&'); e >= 0 && e + 1 < t.size())
                teclas << t.mid(e + 1, 1).toLower();
        return teclas;
    };
    const QStringList doImportar = letras(*d);
    EXPECT_EQ(QSet<QString>(doImportar.begin(), doImportar.end()).size(), doImportar.size())
        << doImportar.join(u' ').toStdString();

    clicaArquivo(*d, u"cpf.txt"_s);
    clica(*d, "CmdImportar");
    servicos.dialogoArquivo.responde(QString());
    EXPECT_TRUE(ComProblemas([&] { clica(*d, "CmdProblemas"); },
                             [&](frmProblemas& p) {
                                 const QStringList teclas = letras(p);
                                 EXPECT_EQ(QSet<QString>(teclas.begin(), teclas.end()).size(),
                                           teclas.size());
                                 ASSERT_TRUE(Ativa(p));
                                 auto* lista = em<QTreeView>(p, "LvwProblemas");
                                 const int antes = lista->columnWidth(1);
                                 p.resize(p.width() + 300, p.height());
                                 QApplication::processEvents();
                                 EXPECT_GE(lista->columnWidth(1), antes + 250);

                                 QHeaderView* titulos = lista->header();
                                 titulos->setSortIndicator(1, Qt::AscendingOrder);
                                 EXPECT_EQ(Linhas(*lista).first().section(u'|', 0, 0), u"103"_s);
                                 titulos->setSortIndicator(1, Qt::DescendingOrder);
                                 EXPECT_EQ(Linhas(*lista).first().section(u'|', 0, 0), u"1010"_s);

                                 // Enter on a button presses it: the save dialog is asked for.
                                 em<QPushButton>(p, "CmdSalvarProblemas")->setFocus();
                                 QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                             }));
    EXPECT_EQ(servicos.dialogoArquivo.mostrados(),
              (QStringList{u"Salvar problemas: cpf-problemas.csv"_s}));
}

namespace
{

const QString SubstituiCopia =
    u"Já existe o arquivo corrigido \"erros-corrigido.txt\". Deseja substituí-lo ?"_s;

// Lines 2 to 20 of advances with the faults `troca` puts on some of them.
QByteArray ComDefeitos(const std::function<void(QList<QByteArray>&)>& troca)
{
    QList<QByteArray> linhas;
    for (int n = 2; n <= 20; ++n)
        linhas << Linha(n);
    troca(linhas);
    return Arquivo(Cabecalho2005, linhas);
}

// Faults whose corrections are all certain: semicolons, a decimal comma with a thousands point,
// a period without its zero; and the same lines corrected.
const QByteArray SoCertos = ComDefeitos([](QList<QByteArray>& l) {
    l[3 - 2].replace(',', ';');
    l[7 - 2] = Linha(7, "P", "1.234,56");
    l[10 - 2].replace("01/03", "1/03");
});
const QByteArray SoCertosCorrigidos =
    ComDefeitos([](QList<QByteArray>& l) { l[7 - 2] = Linha(7, "P", "1234.56"); });

} // namespace

// Corrigir writes beside the file a copy with exactly the certain corrections, leaves the file
// as it was, and verifies the copy, which then imports with the usual question.
TEST_F(DialogoImportacao, CorrigirFazSoOCertoEACopiaImporta)
{
    pasta.escreve(importar(u"erros.txt"_s), SoCertos);
    const auto d = abre();
    clicaArquivo(*d, u"erros.txt"_s);
    clica(*d, "CmdImportar");
    ASSERT_EQ(caixasNovas().size(), 1);
    servicos.mensagens.responde(Resposta::Sim, Pergunta);
    EXPECT_TRUE(ComProblemas([&] { clica(*d, "CmdProblemas"); },
                             [&](frmProblemas& p) {
                                 auto* corrigir = em<QPushButton>(p, "CmdCorrigir");
                                 EXPECT_EQ(corrigir->text(), u"&Corrigir..."_s);
                                 EXPECT_TRUE(corrigir->isEnabled());
                                 clica(p, "CmdCorrigir");
                             }));
    EXPECT_EQ(LeBytes(pasta.arquivo(importar(u"erros.txt"_s))), SoCertos);
    EXPECT_EQ(LeBytes(pasta.arquivo(importar(u"erros-corrigido.txt"_s))), SoCertosCorrigidos);
    EXPECT_EQ(caixasNovas().mid(1),
              (QList<CaixaMostrada>{Caixa(Pergunta, Icone::Pergunta, Botoes::SimNao),
                                    Caixa(Sucesso, Icone::Exclamacao)}));
    EXPECT_EQ(janela->lista().linhas(), 19);
    EXPECT_EQ(coluna(Coluna::Valor).at(7 - 2), u"1.234,56"_s);
    EXPECT_EQ(Module1::PendenteGravar, u"I"_s);
}

// A file with faults of both kinds: the copy fixes the certain ones, and the list then shows
// what remains, for the copy.
TEST_F(DialogoImportacao, CorrigirComOutrosProblemasListaOQueResta)
{
    pasta.escreve(importar(u"erros.txt"_s), ComDefeitos([](QList<QByteArray>& l) {
                      l[4 - 2].replace("01/03", "1/03");
                      l[5 - 2].replace("12345678909", "12345678900");
                  }));
    const Estado antesDaImportacao = estado();
    const auto d = abre();
    clicaArquivo(*d, u"erros.txt"_s);
    clica(*d, "CmdImportar");
    bool resto = false;
    EXPECT_TRUE(ComProblemas(
        [&] { clica(*d, "CmdProblemas"); },
        [&](frmProblemas& p) {
            EXPECT_EQ(em<QLabel>(p, "LabQuantidade")->text(), u"2 linhas com problemas"_s);
            QuandoAbrir<frmProblemas>([&](frmProblemas& q) {
                resto = true;
                EXPECT_EQ(em<QLabel>(q, "LabArquivo")->text(), u"erros-corrigido.txt"_s);
                EXPECT_EQ(Linhas(*em<QTreeView>(q, "LvwProblemas")),
                          (QStringList{u"5|CPF inválido. Linha 5. Verifique|"_s}));
                EXPECT_FALSE(em<QPushButton>(q, "CmdCorrigir")->isEnabled());
                q.reject();
            });
            clica(p, "CmdCorrigir");
        }));
    EXPECT_TRUE(resto);
    const CaixaMostrada cpf = Caixa(u"CPF inválido. Linha 5. Verifique"_s, Icone::Parada);
    EXPECT_EQ(caixasNovas(),
              (QList<CaixaMostrada>{
                  Caixa(u"Período inicial está incorreto.4. Verifique"_s, Icone::Parada), cpf}));
    EXPECT_EQ(em<QListWidget>(*d, "File1")->currentItem()->text(), u"erros-corrigido.txt"_s);
    EXPECT_TRUE(em<QPushButton>(*d, "CmdProblemas")->isEnabled());
    EXPECT_EQ(estado(), antesDaImportacao);
}

// An existing copy is replaced only when the clerk says so.
TEST_F(DialogoImportacao, CorrigirPerguntaAntesDeSubstituirACopia)
{
    pasta.escreve(importar(u"erros.txt"_s), SoCertos);
    pasta.escreve(importar(u"erros-corrigido.txt"_s), "ANTIGA\r\n");
    const auto d = abre();
    clicaArquivo(*d, u"erros.txt"_s);
    clica(*d, "CmdImportar");
    servicos.mensagens.responde(Resposta::Nao, SubstituiCopia);
    EXPECT_TRUE(ComProblemas([&] { clica(*d, "CmdProblemas"); },
                             [&](frmProblemas& p) {
                                 clica(p, "CmdCorrigir");
                                 EXPECT_TRUE(p.isVisible());
                             }));
    EXPECT_EQ(LeBytes(pasta.arquivo(importar(u"erros-corrigido.txt"_s))), "ANTIGA\r\n");

    servicos.mensagens.responde(Resposta::Sim, SubstituiCopia);
    servicos.mensagens.responde(Resposta::Nao, Pergunta);
    EXPECT_TRUE(ComProblemas([&] { clica(*d, "CmdProblemas"); },
                             [&](frmProblemas& p) { clica(p, "CmdCorrigir"); }));
    EXPECT_EQ(LeBytes(pasta.arquivo(importar(u"erros-corrigido.txt"_s))), SoCertosCorrigidos);
    EXPECT_EQ(caixasNovas().size(), 4);
}

// Where the file's folder cannot be written, the clerk picks where the copy goes.
TEST_F(DialogoImportacao, CorrigirNumaPastaSomenteLeituraPedeOutraPasta)
{
    DiscoPequeno disco(256);
    if (!disco.motivo().isEmpty())
        GTEST_SKIP() << disco.motivo().toStdString();
    QFile arquivo(disco.arquivo(u"erros.txt"_s));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    ASSERT_EQ(arquivo.write(SoCertos), SoCertos.size());
    arquivo.close();
    if (!disco.somenteLeitura())
        GTEST_SKIP() << "cannot remount the small disk read-only";
    const auto d = abre();
    em<ListaPastas>(*d, "dirDiretorio")->defineCaminho(disco.caminho());
    clicaArquivo(*d, u"erros.txt"_s);
    clica(*d, "CmdImportar");
    const QString escolhido = pasta.arquivo(u"erros-corrigido.txt"_s);
    servicos.dialogoArquivo.responde(escolhido);
    servicos.mensagens.responde(Resposta::Nao, Pergunta);
    EXPECT_TRUE(ComProblemas([&] { clica(*d, "CmdProblemas"); },
                             [&](frmProblemas& p) { clica(p, "CmdCorrigir"); }));
    EXPECT_EQ(servicos.dialogoArquivo.mostrados(),
              (QStringList{u"Salvar arquivo corrigido: erros-corrigido.txt"_s}));
    EXPECT_EQ(LeBytes(escolhido), SoCertosCorrigidos);
    EXPECT_EQ(QDir(disco.caminho()).entryList(QDir::Files), (QStringList{u"erros.txt"_s}));
    EXPECT_EQ(caixasNovas().last(), Caixa(Pergunta, Icone::Pergunta, Botoes::SimNao));
}

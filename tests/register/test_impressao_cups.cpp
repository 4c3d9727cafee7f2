// F5 through the real window on a real print server, the suite's own (servidor_cups.sh, started
// before these tests and stopped after them): what reaches the paper, and what the clerk is told;
// and what a server that is not there, or is there and never answers, makes of F5 and Shift+F5.

#include "AtividadeQt.h"
#include "Ferramentas.h"
#include "ImpressaoPosix.h"
#include "JanelaTeste.h"
#include "Pulsacao.h"
#include "RegistroDeDuasPaginas.h"
#include "VisualizacaoQt.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <iostream>

#include <cups/cups.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

const QString Servidor = QStringLiteral(PRAVEX_SERVIDOR_CUPS);
const QString Script = QStringLiteral(PRAVEX_SCRIPT_CUPS);
const QString Fila = u"PDF"_s;

// The newest job of the queue and its state; nothing when the queue has had none.
struct Trabalho {
    int id = 0;
    ipp_jstate_t estado = IPP_JSTATE_PENDING;
};

std::optional<Trabalho> UltimoTrabalho()
{
    cups_job_t* trabalhos = nullptr;
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &trabalhos, Fila.toUtf8().constData(), 0,
                               CUPS_WHICHJOBS_ALL);
    std::optional<Trabalho> ultimo;
    for (int i = 0; i < n; ++i) {
        if (!ultimo || trabalhos[i].id > ultimo->id)
            ultimo = Trabalho{trabalhos[i].id, trabalhos[i].state};
    }
    cupsFreeJobs(n, trabalhos);
    return ultimo;
}

bool Concluido(int id)
{
    const std::optional<Trabalho> t = UltimoTrabalho();
    return t && t->id == id && t->estado == IPP_JSTATE_COMPLETED;
}

// Where the PDF printer puts a job: ~/PDF of the user who printed, under the job's number. A
// server started again numbers its jobs from 1 again: only a file written since `desde` is the
// job's.
QString SaidaDoTrabalho(int id, const QDateTime& desde)
{
    const QDir pdf(QString::fromLocal8Bit(getpwuid(getuid())->pw_dir) + u"/PDF"_s);
    for (const QFileInfo& f : pdf.entryInfoList({u"*-job_%1.pdf"_s.arg(id)}, QDir::Files)) {
        if (f.lastModified() >= desde)
            return f.filePath();
    }
    return {};
}

// What the program handed the server, as the server keeps it.
QString Entregue(int id)
{
    return u"%1/spool/d%2-001"_s.arg(Servidor).arg(id, 5, 10, QChar(u'0'));
}

QString Informacao(const QString& pdf)
{
    return QString::fromUtf8(SaidaDaFerramenta(u"pdfinfo"_s, {pdf}));
}

// The first page drawn in grey, as bytes to compare.
QByteArray PrimeiraPagina(const QString& pdf)
{
    return SaidaDaFerramenta(u"pdftoppm"_s,
                             {u"-r"_s, u"36"_s, u"-gray"_s, u"-f"_s, u"1"_s, u"-l"_s, u"1"_s, pdf});
}

// A print server at a socket of its own that is not the suite's: one that listens and never
// reads a request (it takes connections and stays silent), or one that has died and left its
// socket behind (nothing listens there).
class ServidorFalso
{
public:
    enum Modo { Mudo, Parado };

    explicit ServidorFalso(Modo modo) : caminho_(pasta_.filePath(u"cups.sock"_s))
    {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un endereco{};
        endereco.sun_family = AF_UNIX;
        const QByteArray nome = QFile::encodeName(caminho_);
        std::copy_n(nome.constData(), nome.size(), endereco.sun_path);
        EXPECT_EQ(::bind(fd_, reinterpret_cast<const sockaddr*>(&endereco), sizeof endereco), 0);
        if (modo == Mudo)
            EXPECT_EQ(::listen(fd_, 64), 0);
        else
            ::close(std::exchange(fd_, -1));
        // The program's calls go to it; the test's own still reach the suite's server.
        qputenv("CUPS_SERVER", nome);
    }
    ~ServidorFalso()
    {
        qputenv("CUPS_SERVER", QString(Servidor + u"/cups.sock"_s).toLocal8Bit());
        if (fd_ >= 0)
            ::close(fd_);
    }
    ServidorFalso(const ServidorFalso&) = delete;
    ServidorFalso& operator=(const ServidorFalso&) = delete;

private:
    QTemporaryDir pasta_;
    QString caminho_;
    int fd_ = -1;
};

class ImpressaoNaFila : public JanelaTeste
{
protected:
    static void SetUpTestSuite()
    {
        qputenv("CUPS_SERVER", QString(Servidor + u"/cups.sock"_s).toLocal8Bit());
        // The server's reasons in its own words, whatever the machine's language.
        qputenv("LC_ALL", "C");
        // A home of their own: no default printer of the machine's user changes what they see.
        casa_ = new QTemporaryDir;
        qputenv("HOME", QFile::encodeName(casa_->path()));
        qunsetenv("LPDEST");
        qunsetenv("PRINTER");
    }
    static void TearDownTestSuite() { delete std::exchange(casa_, nullptr); }

    Servicos& servicosDaJanela() override { return reais_; }

    void SetUp() override
    {
        JanelaTeste::SetUp();
        ASSERT_EQ(cups_.impressoraPadrao(), ImpressoraPadrao(Fila))
            << "no print server on " << Servidor.toStdString();
        pasta.escreve(NomeArquivoExercicio(u"2005"_s), RegistroDeDuasPaginas());
        iniciaExercicio(u"2005"_s);
        ASSERT_EQ(janela->lista().linhas(), 90);
        vistas_ = servicos.mensagens.caixas().size();
        inicio_ = QDateTime::currentDateTime().addSecs(-1);
        antes_ = UltimoTrabalho().value_or(Trabalho{}).id;
    }

    void TearDown() override
    {
        JanelaTeste::TearDown();
        for (const int id : std::as_const(trabalhos_))
            QFile::remove(SaidaDoTrabalho(id, inicio_));
        limpaCasa();
        comando(Script, {u"fila"_s, Servidor});
    }

    static void limpaCasa()
    {
        QDir(casa_->path()).removeRecursively();
        QDir().mkpath(casa_->path());
    }

    static void comando(const QString& programa, const QStringList& argumentos)
    {
        SaidaDaFerramenta(programa, argumentos);
    }

    // F5; the job it made, if any.
    int imprime()
    {
        lista()->setFocus();
        tecla(Qt::Key_F5);
        const int id = UltimoTrabalho().value_or(Trabalho{}).id;
        if (id <= antes_)
            return 0;
        antes_ = id;
        trabalhos_.append(id);
        return id;
    }

    // The PDF the printer made of a job once it has printed it.
    QString impresso(int id)
    {
        EXPECT_TRUE(QTest::qWaitFor([id] { return Concluido(id); }, 60000)) << "job " << id;
        QString pdf;
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return !(pdf = SaidaDoTrabalho(id, inicio_)).isEmpty(); }, 10000))
            << "job " << id;
        return pdf;
    }

    // The boxes F5 showed.
    QList<CaixaMostrada> caixas() const { return servicos.mensagens.caixas().mid(vistas_); }

    static CaixaMostrada caixa(const QString& texto, Icone icone = Icone::Nenhum)
    {
        return {texto, icone, Botoes::Ok, u"Pravex"_s};
    }

    static QTemporaryDir* casa_;
    // The window is let through while the print server is waited for, as in the program.
    AtividadeQt atividade_;
    ImpressaoPosix cups_{atividade_};
    VisualizacaoQt visualizacao_{servicos.mensagens, servicos.dialogoArquivo};
    Servicos reais_{servicos.mensagens, servicos.atividade,     servicos.unidades,
                    servicos.ajuda,     servicos.encerramento,  cups_,
                    visualizacao_,      servicos.dialogoArquivo};
    qsizetype vistas_ = 0;
    QDateTime inicio_;
    int antes_ = 0;
    QList<int> trabalhos_;
};

QTemporaryDir* ImpressaoNaFila::casa_ = nullptr;

} // namespace

TEST_F(ImpressaoNaFila, FilaEmA4ImprimeAsDuasPaginasEmA4)
{
    const int id = imprime();
    ASSERT_NE(id, 0);
    EXPECT_EQ(caixas(), QList<CaixaMostrada>{caixa(u"Aguarde o final da impressão..."_s)});
    const QString saida = impresso(id);
    const QString info = Informacao(saida);
    EXPECT_TRUE(info.contains(u"595 x 842 pts (A4)"_s)) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(u"Pages:\\s+2\\n"_s))) << info.toStdString();
    // The printer's own PDF has its text as pictures: what the program sent is read instead.
    const QString texto = QString::fromUtf8(
        SaidaDaFerramenta(u"pdftotext"_s, {u"-l"_s, u"1"_s, Entregue(id), u"-"_s}));
    EXPECT_TRUE(texto.contains(u"RELAÇÃO DOS ADIANTAMENTOS DO EXERCÍCIO DE 2005"_s));
    EXPECT_TRUE(texto.contains(u"ÓRGÃO/ENTIDADE: PREFEITURA MUNICIPAL DE SÃO JOSÉ"_s));
}

// A queue whose own paper is Letter still prints A4: the very pages an A4 queue prints, the title
// and the Órgão lines on them, nothing enlarged or cut.
TEST_F(ImpressaoNaFila, FilaEmCartaImprimeOMesmoA4DeUmaFilaEmA4)
{
    const int emA4 = imprime();
    ASSERT_NE(emA4, 0);
    const QByteArray paginaA4 = PrimeiraPagina(impresso(emA4));

    comando(u"lpadmin"_s, {u"-p"_s, Fila, u"-o"_s, u"PageSize-default=Letter"_s});
    const int emCarta = imprime();
    ASSERT_NE(emCarta, 0);
    const QString saida = impresso(emCarta);
    EXPECT_TRUE(Informacao(saida).contains(u"595 x 842 pts (A4)"_s))
        << Informacao(saida).toStdString();
    EXPECT_TRUE(PrimeiraPagina(saida) == paginaA4) << "the first pages differ";
    EXPECT_EQ(caixas(), QList<CaixaMostrada>(2, caixa(u"Aguarde o final da impressão..."_s)));
}

// A queue set to print two pages a sheet prints the report one page a sheet, as laid out.
TEST_F(ImpressaoNaFila, FilaDeDuasPaginasPorFolhaImprimeUmaPorFolha)
{
    comando(u"lpadmin"_s, {u"-p"_s, Fila, u"-o"_s, u"number-up-default=2"_s});
    const int id = imprime();
    ASSERT_NE(id, 0);
    const QString info = Informacao(impresso(id));
    EXPECT_TRUE(info.contains(QRegularExpression(u"Pages:\\s+2\\n"_s))) << info.toStdString();
    EXPECT_TRUE(info.contains(u"595 x 842 pts (A4)"_s)) << info.toStdString();
}

TEST_F(ImpressaoNaFila, FilaQueRecusaEhDitaSemOAguarde)
{
    comando(u"cupsreject"_s, {Fila});
    EXPECT_EQ(imprime(), 0);
    EXPECT_EQ(caixas(),
              QList<CaixaMostrada>{caixa(u"A impressora \"PDF\" não aceitou o relatório.\r"
                                         u"Destination \"PDF\" is not accepting jobs."_s,
                                         Icone::Parada)});
}

// A paused printer takes the job and prints it once it resumes.
TEST_F(ImpressaoNaFila, ImpressoraEmPausaGuardaOTrabalhoAteVoltar)
{
    comando(u"cupsdisable"_s, {Fila});
    const int id = imprime();
    ASSERT_NE(id, 0);
    EXPECT_EQ(caixas(),
              (QList<CaixaMostrada>{
                  caixa(u"Aguarde o final da impressão..."_s),
                  caixa(u"A impressora \"PDF\" está em pausa: o relatório fica na fila e será "
                        u"impresso quando ela voltar a funcionar."_s,
                        Icone::Exclamacao)}));
    QTest::qWait(1000);
    EXPECT_FALSE(Concluido(id));
    EXPECT_TRUE(SaidaDoTrabalho(id, inicio_).isEmpty());

    comando(u"cupsenable"_s, {Fila});
    EXPECT_TRUE(Informacao(impresso(id)).contains(u"595 x 842 pts (A4)"_s));
}

TEST_F(ImpressaoNaFila, SemImpressoraNadaSeImprime)
{
    comando(u"lpadmin"_s, {u"-x"_s, Fila});
    EXPECT_EQ(imprime(), 0);
    EXPECT_EQ(caixas(), QList<CaixaMostrada>{caixa(u"Nenhuma impressora instalada"_s)});
}

// A queue that takes the job and then fails to write it out: told, never as printed.
TEST_F(ImpressaoNaFila, TrabalhoQueAFilaAbortaEhDito)
{
    comando(u"lpadmin"_s, {u"-p"_s, u"FALHA"_s, u"-E"_s, u"-v"_s, u"falha:/"_s, u"-o"_s,
                           u"printer-error-policy=abort-job"_s});
    comando(u"lpadmin"_s, {u"-d"_s, u"FALHA"_s});
    lista()->setFocus();
    tecla(Qt::Key_F5);
    EXPECT_EQ(caixas(), QList<CaixaMostrada>{caixa(
                            u"A impressora \"FALHA\" não imprimiu o relatório: o trabalho foi "
                            u"interrompido.\rThe printer's output could not be written."_s,
                            Icone::Parada)});
}

// Nothing prints, and one box says why, at once: the queue's own reason for taking no jobs, the
// default removed while other printers remain (named), the clerk's own default gone (named), a
// print server that is not running.
TEST_F(ImpressaoNaFila, QuandoNadaSeImprimeUmaCaixaDizPorQue)
{
    std::optional<ServidorFalso> parado;
    const struct {
        const char* caso;
        std::function<void()> prepara;
        CaixaMostrada caixa;
    } casos[] = {
        {"fila que recusa com motivo",
         [] {
             comando(u"cupsreject"_s, {u"-r"_s, u"Sem toner até segunda-feira"_s, Fila});
         },
         caixa(u"A impressora \"PDF\" não aceitou o relatório.\rSem toner até segunda-feira"_s,
               Icone::Parada)},
        {"padrão removida com outras instaladas",
         [] {
             comando(u"lpadmin"_s, {u"-p"_s, u"OUTRA"_s, u"-E"_s, u"-v"_s, u"cups-pdf:/"_s, u"-m"_s,
                                    u"lsb/usr/cups-pdf/CUPS-PDF_opt.ppd"_s});
             comando(u"lpadmin"_s, {u"-x"_s, Fila});
         },
         caixa(u"Nenhuma impressora está definida como padrão.\rDefina uma destas como padrão e "
               u"imprima de novo: OUTRA."_s,
               Icone::Exclamacao)},
        {"padrão do escrivão que sumiu",
         [] {
             QDir(casa_->path()).mkpath(u".cups"_s);
             QFile opcoes(casa_->path() + u"/.cups/lpoptions"_s);
             ASSERT_TRUE(opcoes.open(QIODevice::WriteOnly));
             opcoes.write("Default SEGUNDO_ANDAR\n");
         },
         caixa(u"A impressora padrão \"SEGUNDO_ANDAR\" não está mais instalada.\rEscolha outra "
               u"impressora como padrão e imprima de novo."_s,
               Icone::Exclamacao)},
        {"servidor parado", [&] { parado.emplace(ServidorFalso::Parado); },
         caixa(u"O serviço de impressão não está funcionando: nenhuma impressora pode ser "
               u"usada.\rO relatório não foi impresso."_s,
               Icone::Exclamacao)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        c.prepara();
        const qsizetype antes = servicos.mensagens.caixas().size();
        QElapsedTimer relogio;
        relogio.start();
        EXPECT_EQ(imprime(), 0);
        EXPECT_LT(relogio.elapsed(), 2000);
        EXPECT_EQ(servicos.mensagens.caixas().mid(antes), QList<CaixaMostrada>{c.caixa});
        parado.reset();
        limpaCasa();
        comando(Script, {u"fila"_s, Servidor});
    }
}

// A server that takes connections and never answers: F5 says so within the bound, the window
// answering throughout; the preview and its PDF never ask it anything.
TEST_F(ImpressaoNaFila, ServidorQueNaoRespondeNaoParaAJanela)
{
    const ServidorFalso mudo(ServidorFalso::Mudo);
    {
        const Pulsacao pulsacao;
        QElapsedTimer relogio;
        relogio.start();
        EXPECT_EQ(imprime(), 0);
        const qint64 levou = relogio.elapsed();
        EXPECT_LE(levou, ImpressaoPosix::Limite.count() + 500);
        EXPECT_LT(pulsacao.maiorParada(), 300);
        std::cout << "F5 told after " << levou << " ms; the window stood still at most "
                  << pulsacao.maiorParada() << " ms\n";
    }
    EXPECT_EQ(caixas(), QList<CaixaMostrada>{caixa(
                            u"O serviço de impressão não responde.\rO relatório não foi impresso: "
                            u"tente de novo em alguns instantes."_s,
                            Icone::Exclamacao)});

    const QString pdf = pasta.arquivo(u"relatorio.pdf"_s);
    servicos.dialogoArquivo.responde(pdf);
    QElapsedTimer relogio;
    qint64 abriu = -1;
    relogio.start();
    QTimer::singleShot(0, [&] {
        auto* janela = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(janela, nullptr);
        abriu = relogio.elapsed();
        janela->findChild<QPushButton*>(u"CmdSalvarPdf"_s)->click();
        janela->reject();
    });
    lista()->setFocus();
    tecla(Qt::Key_F5, Qt::ShiftModifier);
    EXPECT_GE(abriu, 0);
    EXPECT_LT(abriu, 1500);
    std::cout << "the preview opened after " << abriu << " ms\n";
    EXPECT_TRUE(Informacao(pdf).contains(QRegularExpression(u"Pages:\\s+2\\n"_s)));
    EXPECT_EQ(caixas().size(), 1);
}

#include "ImpressaoPosix.h"

#include "Acompanhamento.h"
#include "ComLimite.h"
#include "DesenhoRelatorio.h"
#include "GravaPdf.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <cups/cups.h>

#include <memory>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace
{

// The longest libcups waits on the server for one answer: below the window's bound, so that a
// server that takes connections and never answers is told by the worker itself.
constexpr double EsperaResposta = 5.0;

// A connection to the print server whose every wait has the bound above, closed with it.
class Conexao
{
public:
    Conexao()
    {
        http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 5000,
                             nullptr);
        if (http_)
            httpSetTimeout(http_, EsperaResposta, &Conexao::desiste, this);
    }
    ~Conexao()
    {
        if (http_)
            httpClose(http_);
    }
    Conexao(const Conexao&) = delete;
    Conexao& operator=(const Conexao&) = delete;

    http_t* http() const { return http_; }
    // No server listens where the client looks for one.
    bool parado() const { return http_ == nullptr; }
    // The server took a request and gave no answer in time.
    bool mudo() const { return mudo_; }

private:
    static int desiste(http_t*, void* dados)
    {
        static_cast<Conexao*>(dados)->mudo_ = true;
        return 0;
    }

    http_t* http_ = nullptr;
    bool mudo_ = false;
};

using Resposta = std::unique_ptr<ipp_t, decltype([](ipp_t* r) { ippDelete(r); })>;
using Destino = std::unique_ptr<cups_dest_t, decltype([](cups_dest_t* d) { cupsFreeDests(1, d); })>;

QString Texto(ipp_t* resposta, const char* atributo)
{
    ipp_attribute_t* a = ippFindAttribute(resposta, atributo, IPP_TAG_ZERO);
    const char* texto = a ? ippGetString(a, 0, nullptr) : nullptr;
    return texto ? QString::fromUtf8(texto) : QString();
}

// Asks the server for some attributes of a printer or of a job.
Resposta Pergunta(const Conexao& conexao, ipp_op_t operacao, const QByteArray& impressora,
                  int trabalho, std::initializer_list<const char*> atributos)
{
    ipp_t* pedido = ippNewRequest(operacao);
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", impressora.constData());
    ippAddString(pedido, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    if (trabalho > 0)
        ippAddInteger(pedido, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", trabalho);
    ippAddString(pedido, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    const std::vector<const char*> nomes(atributos);
    ippAddStrings(pedido, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  static_cast<int>(nomes.size()), nullptr, nomes.data());
    return Resposta(cupsDoRequest(conexao.http(), pedido, "/"));
}

// The printers the server has.
QStringList Instaladas(const Conexao& conexao)
{
    ipp_t* pedido = ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
    ippAddString(pedido, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "printer-name");
    const Resposta resposta(cupsDoRequest(conexao.http(), pedido, "/"));
    QStringList nomes;
    for (ipp_attribute_t* a = ippFindAttribute(resposta.get(), "printer-name", IPP_TAG_NAME); a;
         a = ippFindNextAttribute(resposta.get(), "printer-name", IPP_TAG_NAME))
        nomes << QString::fromUtf8(ippGetString(a, 0, nullptr));
    return nomes;
}

// The default the clerk or the machine named, where libcups looks for it before asking the
// server: the environment, then the clerk's lpoptions, then the machine's.
QString PadraoNomeado()
{
    const QString lpdest = qEnvironmentVariable("LPDEST");
    if (!lpdest.isEmpty())
        return lpdest.section(u'/', 0, 0);
    const QString printer = qEnvironmentVariable("PRINTER");
    if (!printer.isEmpty() && printer != u"lp"_s)
        return printer.section(u'/', 0, 0);
    const QString raiz = qEnvironmentVariable("CUPS_SERVERROOT", u"/etc/cups"_s);
    for (const QString& opcoes :
         {QDir::homePath() + u"/.cups/lpoptions"_s, raiz + u"/lpoptions"_s}) {
        QFile arquivo(opcoes);
        if (!arquivo.open(QIODevice::ReadOnly))
            continue;
        while (!arquivo.atEnd()) {
            const QList<QByteArray> palavras = arquivo.readLine().simplified().split(' ');
            if (palavras.size() >= 2 && palavras[0].compare("Default", Qt::CaseInsensitive) == 0)
                return QString::fromUtf8(palavras[1]).section(u'/', 0, 0);
        }
    }
    return {};
}

ImpressoraPadrao ConsultaPadrao()
{
    Conexao conexao;
    if (conexao.parado())
        return ImpressoraAusente::por(SemImpressora::ServicoParado);
    if (const Destino destino{cupsGetNamedDest(conexao.http(), nullptr, nullptr)})
        return QString::fromUtf8(destino->name);
    if (conexao.mudo())
        return ImpressoraAusente::por(SemImpressora::ServicoMudo);
    const QStringList instaladas = Instaladas(conexao);
    if (conexao.mudo())
        return ImpressoraAusente::por(SemImpressora::ServicoMudo);
    const QString nomeada = PadraoNomeado();
    if (!nomeada.isEmpty() && !instaladas.contains(nomeada))
        return ImpressoraAusente{SemImpressora::PadraoRemovida, nomeada, {}};
    if (instaladas.isEmpty())
        return ImpressoraAusente::por(SemImpressora::NenhumaInstalada);
    return ImpressoraAusente{SemImpressora::NenhumaPadrao, {}, instaladas};
}

// Why the printer refused a job: the reason its administrator gave the queue, when the queue
// takes no jobs and one was given; the server's own words otherwise.
QString MotivoDaRecusa(const Conexao& conexao, const QByteArray& impressora)
{
    const QString doServidor = QString::fromUtf8(cupsLastErrorString());
    const Resposta estado = Pergunta(conexao, IPP_OP_GET_PRINTER_ATTRIBUTES, impressora, 0,
                                     {"printer-is-accepting-jobs", "printer-state-message"});
    ipp_attribute_t* aceita =
        ippFindAttribute(estado.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    const QString motivo = Texto(estado.get(), "printer-state-message");
    // What the server puts there when the queue was stopped with no reason.
    if (aceita && !ippGetBoolean(aceita, 0) && !motivo.isEmpty() && motivo != u"Rejecting Jobs"_s)
        return motivo;
    return doServidor;
}

// Whether the server holds the printer's jobs until someone resumes it.
bool Pausada(const Conexao& conexao, const QByteArray& impressora)
{
    const Resposta estado =
        Pergunta(conexao, IPP_OP_GET_PRINTER_ATTRIBUTES, impressora, 0, {"printer-state"});
    ipp_attribute_t* a = ippFindAttribute(estado.get(), "printer-state", IPP_TAG_ENUM);
    return a && ippGetInteger(a, 0) == IPP_PSTATE_STOPPED;
}

// What the server says of a job it took. A server that stopped answering has nothing more to
// tell.
FaseTrabalho FaseDoTrabalho(const Conexao& conexao, const QByteArray& impressora, int trabalho)
{
    if (conexao.mudo())
        return {FaseTrabalho::Feito, {}};
    const Resposta estado =
        Pergunta(conexao, IPP_OP_GET_JOB_ATTRIBUTES, impressora, trabalho,
                 {"job-state", "job-printer-state-message", "job-state-message"});
    ipp_attribute_t* a = ippFindAttribute(estado.get(), "job-state", IPP_TAG_ENUM);
    const int fase = a ? ippGetInteger(a, 0) : 0;
    if (fase == IPP_JSTATE_COMPLETED)
        return {FaseTrabalho::Feito, {}};
    // A job stopped waits for someone to restart it: nothing prints meanwhile either.
    if (fase != IPP_JSTATE_ABORTED && fase != IPP_JSTATE_CANCELED && fase != IPP_JSTATE_STOPPED)
        return {FaseTrabalho::Andando, {}};
    QString motivo = Texto(estado.get(), "job-printer-state-message");
    if (motivo.isEmpty())
        motivo = Texto(estado.get(), "job-state-message");
    return {fase == IPP_JSTATE_CANCELED ? FaseTrabalho::Cancelado : FaseTrabalho::Interrompido,
            motivo};
}

// Hands a PDF file to the printer as one job and follows it for a moment.
ResultadoImpressao EnviaPdf(const QString& impressora, const QByteArray& pdf, Andamento& andamento)
{
    Conexao conexao;
    if (conexao.parado())
        return ImpressoraAusente::por(SemImpressora::ServicoParado);
    http_t* http = conexao.http();
    const QByteArray nome = impressora.toUtf8();
    cups_option_t* opcoes = nullptr;
    int n = 0;
    // `media` alone loses against a queue's own PageSize default in the filters.
    n = cupsAddOption("media", "A4", n, &opcoes);
    n = cupsAddOption("PageSize", "A4", n, &opcoes);
    n = cupsAddOption("orientation-requested", "3", n, &opcoes); // portrait
    // A queue set to put several pages on a sheet would shrink the report.
    n = cupsAddOption("number-up", "1", n, &opcoes);
    const int trabalho = cupsCreateJob(http, nome.constData(), "Pravex", n, opcoes);
    cupsFreeOptions(n, opcoes);
    if (trabalho == 0) {
        if (conexao.mudo())
            return ImpressoraAusente::por(SemImpressora::ServicoMudo);
        return TrabalhoRecusado{impressora, MotivoDaRecusa(conexao, nome)};
    }
    bool entregue = cupsStartDocument(http, nome.constData(), trabalho, "Pravex", CUPS_FORMAT_PDF,
                                      1) == HTTP_STATUS_CONTINUE;
    for (qsizetype feito = 0; entregue && feito < pdf.size();) {
        const qsizetype parte = qMin<qsizetype>(pdf.size() - feito, 64 * 1024);
        entregue = cupsWriteRequestData(http, pdf.constData() + feito,
                                        static_cast<size_t>(parte)) == HTTP_STATUS_CONTINUE;
        feito += parte;
        andamento.avanca();
    }
    // The document ends in any case: the server answers only then, with its reason.
    const ipp_status_t estado = cupsFinishDocument(http, nome.constData());
    if (!entregue || estado > IPP_STATUS_OK_CONFLICTING || andamento.abandonada()) {
        const bool mudo = conexao.mudo();
        const QString motivo = mudo ? QString() : MotivoDaRecusa(conexao, nome);
        cupsCancelJob2(http, nome.constData(), trabalho, 1);
        if (mudo)
            return ImpressoraAusente::por(SemImpressora::ServicoMudo);
        return TrabalhoRecusado{impressora, motivo};
    }
    if (std::optional<TrabalhoInterrompido> parado = AcompanhaTrabalho(
            impressora, andamento, [&] { return FaseDoTrabalho(conexao, nome, trabalho); }))
        return *parado;
    return TrabalhoAceito{impressora, Pausada(conexao, nome)};
}

} // namespace

ImpressaoPosix::ImpressaoPosix(Atividade& atividade, std::chrono::milliseconds limite)
    : atividade_(atividade), limite_(limite)
{
}

ImpressoraPadrao ImpressaoPosix::impressoraPadrao()
{
    return ExecutaComLimite<ImpressoraPadrao>(atividade_, limite_,
                                              [](Andamento&) { return ConsultaPadrao(); })
        .value_or(ImpressoraAusente::por(SemImpressora::ServicoMudo));
}

ResultadoImpressao ImpressaoPosix::imprime(const QString& impressora,
                                           const DocumentoImpresso& documento)
{
    // The printer's margins come from the server too.
    const std::optional<QPageLayout> pagina = ExecutaComLimite<QPageLayout>(
        atividade_, limite_, [impressora](Andamento&) { return PaginaRelatorio(impressora); });
    if (!pagina)
        return ImpressoraAusente::por(SemImpressora::ServicoMudo);
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    if (const std::optional<Falha> falha = GravaPdf(pdf, *pagina, documento))
        return *falha;
    return ExecutaComLimite<ResultadoImpressao>(
               atividade_, limite_,
               [impressora, dados = pdf.data()](Andamento& andamento) {
                   return EnviaPdf(impressora, dados, andamento);
               })
        .value_or(ImpressoraAusente::por(SemImpressora::ServicoMudo));
}

#include "ImpressaoCups.h"

#include "DesenhoRelatorio.h"

#include <QBuffer>

#include <cups/cups.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace
{

// A destination the server described, freed with it.
using Destino = std::unique_ptr<cups_dest_t, decltype([](cups_dest_t* d) { cupsFreeDests(1, d); })>;

Destino Descreve(const char* nome)
{
    return Destino(cupsGetNamedDest(CUPS_HTTP_DEFAULT, nome, nullptr));
}

// Whether the server holds the printer's jobs until someone resumes it.
bool Pausada(const QByteArray& nome)
{
    const Destino destino = Descreve(nome.constData());
    if (!destino)
        return false;
    const char* estado = cupsGetOption("printer-state", destino->num_options, destino->options);
    return estado && QByteArrayView(estado) == "5"; // IPP_PSTATE_STOPPED
}

TrabalhoRecusado Recusa(const QString& impressora)
{
    return {impressora, QString::fromUtf8(cupsLastErrorString())};
}

// Hands a PDF file to the printer as one job.
ResultadoImpressao EnviaPdf(const QString& impressora, const QByteArray& pdf)
{
    const QByteArray nome = impressora.toUtf8();
    cups_option_t* opcoes = nullptr;
    int n = 0;
    // `media` alone loses against a queue's own PageSize default in the filters.
    n = cupsAddOption("media", "A4", n, &opcoes);
    n = cupsAddOption("PageSize", "A4", n, &opcoes);
    n = cupsAddOption("orientation-requested", "3", n, &opcoes); // portrait
    const int trabalho = cupsCreateJob(CUPS_HTTP_DEFAULT, nome.constData(), "Pravex", n, opcoes);
    cupsFreeOptions(n, opcoes);
    if (trabalho == 0)
        return Recusa(impressora);
    bool entregue = cupsStartDocument(CUPS_HTTP_DEFAULT, nome.constData(), trabalho, "Pravex",
                                      CUPS_FORMAT_PDF, 1) == HTTP_STATUS_CONTINUE;
    for (qsizetype feito = 0; entregue && feito < pdf.size();) {
        const qsizetype parte = qMin<qsizetype>(pdf.size() - feito, 64 * 1024);
        entregue = cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.constData() + feito,
                                        static_cast<size_t>(parte)) == HTTP_STATUS_CONTINUE;
        feito += parte;
    }
    // The document ends in any case: the server answers only then, with its reason.
    const ipp_status_t estado = cupsFinishDocument(CUPS_HTTP_DEFAULT, nome.constData());
    if (!entregue || estado > IPP_STATUS_OK_CONFLICTING) {
        const TrabalhoRecusado recusa = Recusa(impressora);
        cupsCancelJob2(CUPS_HTTP_DEFAULT, nome.constData(), trabalho, 1);
        return recusa;
    }
    return TrabalhoAceito{impressora, Pausada(nome)};
}

} // namespace

std::optional<QString> ImpressaoCups::impressoraPadrao()
{
    const Destino destino = Descreve(nullptr);
    if (!destino)
        return std::nullopt;
    return QString::fromUtf8(destino->name);
}

ResultadoImpressao ImpressaoCups::imprime(const QString& impressora,
                                          const DocumentoImpresso& documento)
{
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    if (const std::optional<Falha> falha = GravaPdf(pdf, PaginaRelatorio(impressora), documento))
        return *falha;
    return EnviaPdf(impressora, pdf.data());
}

#pragma once

#include "Servicos.h"

// Prints through the print server (CUPS): the pages go as one PDF job whose options carry the
// paper both ways the server's filters read it (`media` and `PageSize`), so that a queue whose
// own default is another paper still prints A4. The job's id and every answer of the server are
// checked: a job it refuses is reported with its reason, never as printed.
class ImpressaoCups final : public Impressao
{
public:
    std::optional<QString> impressoraPadrao() override;
    ResultadoImpressao imprime(const QString& impressora,
                               const DocumentoImpresso& documento) override;
};

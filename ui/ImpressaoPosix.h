#pragma once

#include "Servicos.h"

#include <chrono>

// Prints through the print server (CUPS): the pages go as one PDF job whose options carry the
// paper both ways the server's filters read it (`media` and `PageSize`) and one page a sheet, so
// that a queue whose own defaults are another paper or several pages a sheet still prints A4 as
// laid out. Every answer of the server is checked: a job it refuses is reported with the queue's
// reason, one it takes is followed for a moment, and one that stops then is told, never as
// printed. The server is asked on a worker and waited for at most `limite`; a server that does
// not listen, or listens and does not answer, is told as such.
class ImpressaoPosix final : public Impressao
{
public:
    static constexpr std::chrono::milliseconds Limite{10000};

    explicit ImpressaoPosix(Atividade& atividade, std::chrono::milliseconds limite = Limite);

    ImpressoraPadrao impressoraPadrao() override;
    ResultadoImpressao imprime(const QString& impressora,
                               const DocumentoImpresso& documento) override;

private:
    Atividade& atividade_;
    std::chrono::milliseconds limite_;
};

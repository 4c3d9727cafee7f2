#pragma once

#include "ComLimite.h"
#include "Servicos.h"

#include <functional>
#include <optional>

// What the print system says of a job it took, as the program follows it.
struct FaseTrabalho {
    enum Fase { Andando, Feito, Cancelado, Interrompido };
    Fase fase = Andando;
    QString motivo;
};

// Follows a job the print system took for a few seconds, asking `pergunta` now and then, so
// that a job that stops at once is told rather than taken for printed: what stopped it, if
// something did. Done, gone, still going when the time is over, or given up by the window:
// nothing to tell. Each system's print service only says what its job's state means.
std::optional<TrabalhoInterrompido>
AcompanhaTrabalho(const QString& impressora, Andamento& andamento,
                  const std::function<FaseTrabalho()>& pergunta);

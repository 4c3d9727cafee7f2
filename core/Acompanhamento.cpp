#include "Acompanhamento.h"

#include <QDeadlineTimer>
#include <QThread>

using namespace std::chrono_literals;

namespace
{

// How long the print system is given to print a job it took, before the clerk is told.
constexpr auto Acompanhamento = 3s;
constexpr unsigned long Intervalo = 200; // ms between two questions

} // namespace

std::optional<TrabalhoInterrompido> AcompanhaTrabalho(const QString& impressora,
                                                      Andamento& andamento,
                                                      const std::function<FaseTrabalho()>& pergunta)
{
    const QDeadlineTimer prazo(Acompanhamento);
    while (!prazo.hasExpired() && !andamento.abandonada()) {
        const FaseTrabalho fase = pergunta();
        andamento.avanca();
        switch (fase.fase) {
        case FaseTrabalho::Feito:
            return std::nullopt;
        case FaseTrabalho::Cancelado:
        case FaseTrabalho::Interrompido:
            return TrabalhoInterrompido{impressora, fase.fase == FaseTrabalho::Cancelado,
                                        fase.motivo};
        case FaseTrabalho::Andando:
            break;
        }
        QThread::msleep(Intervalo);
    }
    return std::nullopt;
}

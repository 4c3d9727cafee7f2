#include "Insistencia.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>

namespace
{

using std::chrono::milliseconds;

constexpr milliseconds PrimeiraEspera{10};
constexpr milliseconds MaiorEspera{500};
// How often the window gets its repaints while a call waits.
constexpr milliseconds Fatia{10};

// Waits, letting through all but the clerk's own input: a key or a click taken here would run
// another command in the middle of the write that waits.
void Aguarda(milliseconds quanto)
{
    const QDeadlineTimer prazo(quanto);
    while (!prazo.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(static_cast<unsigned long>(
            std::clamp<qint64>(prazo.remainingTime(), 0, Fatia.count())));
    }
}

} // namespace

namespace Sistema
{

int InsisteSeRetido(const std::function<int()>& chamada, const std::function<bool(int)>& retido)
{
    QElapsedTimer desde;
    milliseconds espera = PrimeiraEspera;
    for (;;) {
        const int erro = chamada();
        if (erro == 0 || !retido(erro))
            return erro;
        if (!desde.isValid())
            desde.start();
        if (milliseconds(desde.elapsed()) + espera > LimiteInsistencia)
            return erro;
        Aguarda(espera);
        espera = std::min(espera * 2, MaiorEspera);
    }
}

} // namespace Sistema

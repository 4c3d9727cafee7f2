#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>

// The longest the event loop of the window's thread stood still while this lived: a window that
// answers lets a timer of 10 ms through every few milliseconds, whatever it waits for.
class Pulsacao
{
public:
    Pulsacao()
    {
        QObject::connect(&batida_, &QTimer::timeout,
                         [this] { maior_ = std::max(maior_, relogio_.restart()); });
        relogio_.start();
        batida_.start(10);
    }
    qint64 maiorParada() const { return std::max(maior_, relogio_.elapsed()); }

private:
    QTimer batida_;
    QElapsedTimer relogio_;
    qint64 maior_ = 0;
};

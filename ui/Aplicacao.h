#pragma once

#include <QApplication>

// The program's application object. After each event it clears the upper halves of the wide
// vector registers: the toolkit's drawing code (filling, lines, smoothed shapes), built for the
// widest units, returns with them in use, and on many x86 processors every later instruction of
// the older vector set then waits on them, so loading, checking, importing and laying out a
// register ran up to twice as slow once the window had painted.
class Aplicacao : public QApplication
{
    Q_OBJECT

public:
    Aplicacao(int& argc, char** argv);

    bool notify(QObject* destino, QEvent* evento) override;
};

// Clears that state now; nothing where the processor has no such units.
void LimpaEstadoVetorial();

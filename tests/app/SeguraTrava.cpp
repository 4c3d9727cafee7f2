// Takes the single-instance lock of the folder given, says whether it got it, and holds it
// until killed: an instance that dies without a word.
#include "InstanciaUnica.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication aplicacao(argc, argv);
    if (argc < 2)
        return 2;
    const InstanciaUnica instancia(QString::fromLocal8Bit(argv[1]));
    std::puts(instancia.primeira() ? "primeira" : "recusada");
    std::fflush(stdout);
    return aplicacao.exec();
}

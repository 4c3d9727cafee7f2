/*
 * Clears the vector state once at startup, then again after every event the application delivers.
 */
#include "Aplicacao.h"

Aplicacao::Aplicacao(int& argc, char** argv) : QApplication(argc, argv)
{
    LimpaEstadoVetorial();
}

bool Aplicacao::notify(QObject* destino, QEvent* evento)
{
    const bool tratado = QApplication::notify(destino, evento);
    LimpaEstadoVetorial();
    return tratado;
}

void LimpaEstadoVetorial()
{
#if defined(__x86_64__) || defined(__i386__)
    // The processor check runs once and is cached.
    static const bool temAvx = __builtin_cpu_supports("avx");
    if (temAvx)
        asm volatile("vzeroupper");
#endif
}

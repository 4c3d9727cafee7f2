// The program's start as the clerk meets it: the process starts, the toolkit comes up, the
// program's style and language are set, the instance lock is taken, what a dead instance left is
// removed and the main window is shown; the process ends as soon as the window is on the
// screen. Prints the processor time of the whole process up to then, every thread and the
// loading of the libraries included.
//
//   pravex_partida PASTA

#include "Aplicacao.h"
#include "Caminhos.h"
#include "Estilo.h"
#include "Inicio.h"
#include "ServicosMudos.h"

#include <QApplication>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc != 2) {
        std::fprintf(stderr, "uso: pravex_partida PASTA\n");
        return 2;
    }
    Aplicacao aplicacao(argc, argv);
    aplicacao.setApplicationName(QStringLiteral("Pravex"));
    UsaEstiloDoPrograma();
    PreparaIdioma(aplicacao);
    DefinePastaPrograma(QString::fromLocal8Bit(argv[1]));
    ServicosMudos mudos;
    Servicos servicos = mudos.servicos();
    const std::unique_ptr<Execucao> execucao = Inicia(servicos);
    if (!execucao) {
        std::fprintf(stderr, "o programa não iniciou\n");
        return 1;
    }
    // On the screen and taking the keyboard, as the clerk starts typing.
    QTimer vista;
    QObject::connect(&vista, &QTimer::timeout, &aplicacao, [&] {
        if (QApplication::activeWindow() == execucao->janela.get())
            QCoreApplication::exit(); // not quit(): the window refuses to close but by its exit
    });
    vista.start(0);
    aplicacao.exec();
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    const long long ns = (uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) * 1'000'000'000LL +
                         (uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) * 1'000LL;
    std::printf("processador_ns %lld\n", ns);
    return 0;
}

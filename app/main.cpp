/*
 * Starts the program: names it, builds one window icon from six square bitmap sizes, applies the
 * program's style and language, then starts through Inicia with Qt-backed services; when Inicia
 * yields nothing, main returns 0 without running the event loop.
 */
#include "Aplicacao.h"
#include "Estilo.h"
#include "Inicio.h"
#include "ServicosQt.h"

#include <QIcon>

using namespace Qt::Literals::StringLiterals;

int main(int argc, char* argv[])
{
    Aplicacao aplicacao(argc, argv);
    aplicacao.setApplicationName(u"Pravex"_s);
    // The desktop matches the window to its menu entry by this name.
    aplicacao.setDesktopFileName(u"pravex"_s);
    QIcon icone;
    for (const int tamanho : {16, 32, 48, 64, 128, 256})
        icone.addFile(u":/icones/pravex-%1.png"_s.arg(tamanho), QSize(tamanho, tamanho));
    aplicacao.setWindowIcon(icone);
    UsaEstiloDoPrograma();
    PreparaIdioma(aplicacao);
    ServicosQt servicos;
    const auto execucao = Inicia(servicos.servicos());
    if (!execucao)
        return 0;
    return aplicacao.exec();
}

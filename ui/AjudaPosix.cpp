/*
 * Starts the help viewer command as a detached process with its standard streams sent to the null
 * device; only if it cannot start is the file handed, as a file URL, to the injected opener.
 */
#include "AjudaPosix.h"

#include <QDesktopServices>
#include <QProcess>

AjudaPosix::AjudaPosix(Mensagens& mensagens, QString visualizador, AbreUrl abreUrl)
    : AjudaComAviso(mensagens), visualizador_(std::move(visualizador)), abreUrl_(std::move(abreUrl))
{
}

bool AjudaPosix::AbreUrlNoDesktop(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

bool AjudaPosix::abreVisualizador(const QString& caminho)
{
    QProcess visualizador;
    visualizador.setProgram(visualizador_);
    visualizador.setArguments({caminho});
    // The viewer lives on its own: it neither reads our input nor writes into our output.
    visualizador.setStandardInputFile(QProcess::nullDevice());
    visualizador.setStandardOutputFile(QProcess::nullDevice());
    visualizador.setStandardErrorFile(QProcess::nullDevice());
    if (visualizador.startDetached())
        return true;
    // An empty opener gives no fallback, so the result is false.
    return abreUrl_ && abreUrl_(QUrl::fromLocalFile(caminho));
}

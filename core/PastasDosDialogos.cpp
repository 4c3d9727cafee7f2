/*
 * Remembers the folder of each dialog kind's last picked file and starts later dialogs there, else
 * in the program's folder.
 */
#include "PastasDosDialogos.h"

#include "Caminhos.h"

#include <QFileInfo>

QString PastasDosDialogos::inicio(const QString& tipo, const QString& nome) const
{
    return JuntaCaminho(pastas_.value(tipo, PastaPrograma()), nome);
}

void PastasDosDialogos::escolhido(const QString& tipo, const QString& caminho)
{
    // An empty path, a dialog given up, leaves the folder remembered before unchanged.
    if (!caminho.isEmpty())
        pastas_.insert(tipo, QFileInfo(caminho).absolutePath());
}

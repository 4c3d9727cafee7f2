/*
 * Opens the save dialog where pastas_ says for this filter and name, then reports the choice, even
 * an empty one, back to pastas_.
 */
#include "DialogoArquivoQt.h"

#include <QApplication>
#include <QFileDialog>

QString DialogoArquivoQt::nomeParaGravar(const QString& titulo, const QString& sugerido,
                                         const QString& filtro)
{
    const QString escolhido = QFileDialog::getSaveFileName(
        QApplication::activeWindow(), titulo, pastas_.inicio(filtro, sugerido), filtro);
    pastas_.escolhido(filtro, escolhido);
    return escolhido;
}

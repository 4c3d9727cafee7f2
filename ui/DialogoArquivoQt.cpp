#include "DialogoArquivoQt.h"

#include <QApplication>
#include <QFileDialog>

QString DialogoArquivoQt::nomeParaGravar(const QString& titulo, const QString& sugerido,
                                         const QString& filtro)
{
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), titulo, sugerido, filtro);
}

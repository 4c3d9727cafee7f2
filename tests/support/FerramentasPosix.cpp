/*
 * Runs the tool directly as a child process and passes paths through unchanged, since the test and
 * the tool share one file system here.
 */
#include "Ferramentas.h"

#include <QProcess>

#include <gtest/gtest.h>

QByteArray SaidaDaFerramenta(const QString& programa, const QStringList& argumentos)
{
    QProcess processo;
    processo.start(programa, argumentos);
    EXPECT_TRUE(processo.waitForFinished(30000)) << programa.toStdString();
    EXPECT_EQ(processo.exitCode(), 0) << programa.toStdString();
    return processo.readAllStandardOutput();
}

QString Arquivo(const QString& caminho)
{
    return caminho;
}

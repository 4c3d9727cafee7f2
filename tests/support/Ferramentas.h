#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Runs one of this machine's tools (pdftotext, pdfinfo) on files a test wrote, and returns what
// it printed; the tool's failure fails the test. Arguments given as `Arquivo(caminho)` name a
// file as the tool sees it: the Windows build's tests run under Wine, where the tools are Linux
// programs started through Wine's own launcher and the test's paths are Windows paths.
QByteArray SaidaDaFerramenta(const QString& programa, const QStringList& argumentos);
QString Arquivo(const QString& caminho);

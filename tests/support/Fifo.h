#pragma once

#include <QString>

// Makes a named pipe at `caminho`, something at a file's name that is neither a file nor a
// folder. Windows has no pipes in folders: false there, and the case that needs one skips.
bool CriaFifo(const QString& caminho);
// Why such a case skips on this system; empty where pipes can be made.
QString SemFifo();

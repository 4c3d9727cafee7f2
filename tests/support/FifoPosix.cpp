/*
 * Makes the pipe with mkfifo, owner read/write only; never gives a skip reason.
 */
#include "Fifo.h"

#include <QFile>

#include <sys/stat.h>

bool CriaFifo(const QString& caminho)
{
    return ::mkfifo(QFile::encodeName(caminho).constData(), 0600) == 0;
}

QString SemFifo()
{
    return {};
}

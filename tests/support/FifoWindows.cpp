/*
 * Never makes a pipe, and always gives the reason the case skips.
 */
#include "Fifo.h"

using namespace Qt::Literals::StringLiterals;

bool CriaFifo(const QString&)
{
    return false;
}

QString SemFifo()
{
    return u"Windows keeps no named pipe in a folder"_s;
}

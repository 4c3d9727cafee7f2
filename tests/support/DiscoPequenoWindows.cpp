// Windows gives a test no file system of its own to fill or to make read-only: the cases that
// need one skip, and say why.
#include "DiscoPequeno.h"

using namespace Qt::Literals::StringLiterals;

DiscoPequeno::DiscoPequeno(int)
{
    motivo_ = u"no small file system can be mounted for a test on Windows"_s;
}

DiscoPequeno::~DiscoPequeno() = default;

void DiscoPequeno::enche() const {}

bool DiscoPequeno::somenteLeitura()
{
    return false;
}

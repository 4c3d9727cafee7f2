// Windows has no limit on the size of the files one process writes: the cases that need one
// skip, and say why.
#include "LimiteArquivo.h"

using namespace Qt::Literals::StringLiterals;

struct LimiteArquivo::Anterior {
};

QString LimiteArquivo::indisponivel()
{
    return u"Windows has no per-process file size limit"_s;
}

LimiteArquivo::LimiteArquivo(qint64)
{
    motivo_ = indisponivel();
}

LimiteArquivo::~LimiteArquivo() = default;

/*
 * Lowers the soft RLIMIT_FSIZE to the given bytes and ignores SIGXFSZ. It keeps the previous
 * limits so the destructor can put both back.
 */
#include "LimiteArquivo.h"

#include <csignal>
#include <sys/resource.h>

using namespace Qt::Literals::StringLiterals;

struct LimiteArquivo::Anterior {
    rlimit limite{};
};

LimiteArquivo::LimiteArquivo(qint64 bytes) : anterior_(std::make_unique<Anterior>())
{
    // Ignored, the signal would end the process; the write then fails with EFBIG.
    std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &anterior_->limite);
    rlimit limite = anterior_->limite;
    // Only the soft limit changes and the hard limit stays, so the destructor may raise the soft
    // limit back to its old value.
    limite.rlim_cur = static_cast<rlim_t>(bytes);
    if (::setrlimit(RLIMIT_FSIZE, &limite) != 0)
        motivo_ = u"cannot lower the file size limit"_s;
}

QString LimiteArquivo::indisponivel()
{
    return {};
}

LimiteArquivo::~LimiteArquivo()
{
    ::setrlimit(RLIMIT_FSIZE, &anterior_->limite);
    std::signal(SIGXFSZ, SIG_DFL);
}

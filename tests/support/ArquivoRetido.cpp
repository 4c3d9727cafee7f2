#include "ArquivoRetido.h"

#include <QDir>

ArquivoRetido::ArquivoRetido(const QString& arquivo, std::chrono::milliseconds tempo)
{
    programa_.start(QStringLiteral(PRAVEX_RETEM_ARQUIVO),
                    {QDir::toNativeSeparators(arquivo), QString::number(tempo.count())});
    // A program started under Wine may take seconds to come up on a loaded machine.
    retendo_ =
        programa_.waitForReadyRead(60000) && programa_.readAllStandardOutput().startsWith("retido");
}

ArquivoRetido::~ArquivoRetido()
{
    if (!programa_.waitForFinished(60000))
        programa_.kill();
}

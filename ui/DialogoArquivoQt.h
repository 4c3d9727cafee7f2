#pragma once

#include "Servicos.h"

// The toolkit's save dialog over the active window.
class DialogoArquivoQt final : public DialogoArquivo
{
public:
    QString nomeParaGravar(const QString& titulo, const QString& sugerido,
                           const QString& filtro) override;
};

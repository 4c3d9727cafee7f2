#pragma once

#include "PastasDosDialogos.h"
#include "Servicos.h"

// The system's save dialog over the active window (the toolkit's own where the system has
// none), opening where PastasDosDialogos says.
class DialogoArquivoQt final : public DialogoArquivo
{
public:
    QString nomeParaGravar(const QString& titulo, const QString& sugerido,
                           const QString& filtro) override;

private:
    PastasDosDialogos pastas_;
};

#pragma once

#include "ProblemasArquivo.h"

#include <QDialog>

#include <memory>

struct Servicos;
class ModeloProblemas;

namespace Ui
{
class frmProblemas;
}

// Every faulty line of a refused import file, with what to change where the cause is certain;
// the list may be saved as a spreadsheet's file or printed.
class frmProblemas : public QDialog
{
    Q_OBJECT

public:
    // `arquivo` is the refused file's path.
    frmProblemas(const QString& arquivo, QList<ProblemaLinha> problemas, Servicos& servicos,
                 QWidget* pai = nullptr);
    ~frmProblemas() override;

    void CmdSalvarProblemas_Click();
    void CmdImprimirProblemas_Click();
    void CmdVoltar_Click() { reject(); }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QString arquivo_;
    QList<ProblemaLinha> problemas_;
    Servicos& servicos_;
    ModeloProblemas* modelo_;
    const std::unique_ptr<Ui::frmProblemas> ui_;
};

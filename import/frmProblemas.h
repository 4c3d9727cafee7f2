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
// the list may be saved as a spreadsheet's file or printed, and the certain corrections made in
// a copy of the file, which the import dialog then verifies.
class frmProblemas : public QDialog
{
    Q_OBJECT

public:
    // `arquivo` is the refused file's path, `original` its bytes as they were verified.
    frmProblemas(const QString& arquivo, QByteArray original, QList<ProblemaLinha> problemas,
                 Servicos& servicos, QWidget* pai = nullptr);
    ~frmProblemas() override;

    // The corrected copy written by "&Corrigir...", which closed the dialog; empty otherwise.
    const QString& copiaCorrigida() const { return copiaCorrigida_; }

    void CmdCorrigir_Click();
    void CmdSalvarProblemas_Click();
    void CmdImprimirProblemas_Click();
    void CmdVoltar_Click() { reject(); }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QString arquivo_;
    QByteArray original_;
    QList<ProblemaLinha> problemas_;
    QString copiaCorrigida_;
    Servicos& servicos_;
    ModeloProblemas* modelo_;
    const std::unique_ptr<Ui::frmProblemas> ui_;
};

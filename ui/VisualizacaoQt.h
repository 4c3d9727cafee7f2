#pragma once

#include "Servicos.h"

#include <QDialog>
#include <QPageLayout>

#include <functional>
#include <memory>

namespace Ui
{
class JanelaVisualizacao;
}

// The print preview window: the pages as they print, one under the other, made as they come
// into view; buttons to print them, keep them in a PDF file, go from page to page and zoom.
class JanelaVisualizacao final : public QDialog
{
    Q_OBJECT

public:
    JanelaVisualizacao(const DocumentoImpresso& documento, const QPageLayout& pagina,
                       QString nomeArquivo, std::function<void()> imprime, Mensagens& mensagens,
                       DialogoArquivo& dialogo, QWidget* pai = nullptr);
    ~JanelaVisualizacao() override;

    void CmdImprimir_Click();
    void CmdSalvarPdf_Click();

private:
    void mostraPagina(int indice);

    const std::unique_ptr<Ui::JanelaVisualizacao> ui_;
    const DocumentoImpresso& documento_;
    QString nomeArquivo_;
    std::function<void()> imprime_;
    Mensagens& mensagens_;
    DialogoArquivo& dialogo_;
};

// Shows the preview modally over the window that asked for it, on the page of a PDF file: it
// asks nothing of the print service, which may be slow or silent.
class VisualizacaoQt final : public Visualizacao
{
public:
    VisualizacaoQt(Mensagens& mensagens, DialogoArquivo& dialogo)
        : mensagens_(mensagens), dialogo_(dialogo)
    {
    }

    void visualiza(const DocumentoImpresso& documento, const QString& nomeArquivo,
                   const std::function<void()>& imprime) override;

private:
    Mensagens& mensagens_;
    DialogoArquivo& dialogo_;
};

#pragma once

#include "Servicos.h"

// The help as every system shows it: a help file that is missing, or that no viewer could
// open, is told to the clerk in a message box, in the same words on every system. Each system
// only opens its viewer (AjudaPosix, AjudaWindows).
class AjudaComAviso : public Ajuda
{
public:
    void abre(const QString& arquivo) final;

protected:
    explicit AjudaComAviso(Mensagens& mensagens) : mensagens_(mensagens) {}

    // Opens the viewer on `caminho`, an absolute path to a file that is there; false when no
    // viewer could be opened on it.
    virtual bool abreVisualizador(const QString& caminho) = 0;

private:
    Mensagens& mensagens_;
};

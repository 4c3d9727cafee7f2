/*
 * Turns the main window's commands and header fields on and off as the register changes stage, and
 * swaps the idle buttons for OK and Back during an edit. The methods only set enabled or visible
 * state and keep none of their own, so the caller picks the one that matches the stage.
 */
#include "ComandosJanela.h"

#include "Medidas.h"
#include "ui_FrmAdiantamentos.h"

ComandosJanela::ComandosJanela(const Ui::FrmAdiantamentos& ui) : ui_(ui)
{
    // Each hidden edit button is paired with the idle button whose place it takes.
    MesmaLargura(*ui_.CmdIncluir, *ui_.CmdOK);
    MesmaLargura(*ui_.CmdAlterar, *ui_.CmdVoltar);
    ui_.CmdOK->hide();
    ui_.CmdVoltar->hide();
}

void ComandosJanela::exercicioCarregado()
{
    for (QWidget* w : std::initializer_list<QWidget*>{
             ui_.TxtOrgao, ui_.TxtElaborador, ui_.TxtResponsavel, ui_.CmdIncluir, ui_.CmdAlterar,
             ui_.CmdExcluir, ui_.CmdImprimir, ui_.CmdGravarArquivo, ui_.CmdRestaurar,
             ui_.CmdImportar})
        w->setEnabled(true);
}

void ComandosJanela::exercicioNovo()
{
    for (QWidget* w :
         std::initializer_list<QWidget*>{ui_.TxtOrgao, ui_.TxtElaborador, ui_.TxtResponsavel,
                                         ui_.CmdIncluir, ui_.CmdRestaurar, ui_.CmdImportar})
        w->setEnabled(true);
    // Enabling, then disabling the row commands turns off any that an earlier exercise left
    // enabled.
    deLinhas(false);
}

void ComandosJanela::semExercicio()
{
    // Only these commands change: the header fields, restore and import keep their state.
    for (QPushButton* b :
         {ui_.CmdIncluir, ui_.CmdAlterar, ui_.CmdExcluir, ui_.CmdImprimir, ui_.CmdGravarArquivo})
        b->setEnabled(false);
}

void ComandosJanela::deLinhas(bool habilitar)
{
    for (QPushButton* b : {ui_.CmdAlterar, ui_.CmdExcluir, ui_.CmdImprimir, ui_.CmdGravarArquivo})
        b->setEnabled(habilitar);
}

void ComandosJanela::deLinhasERegistro(bool habilitar)
{
    deLinhas(habilitar);
    ui_.CmdRestaurar->setEnabled(habilitar);
    ui_.CmdImportar->setEnabled(habilitar);
}

void ComandosJanela::emEdicao(bool editando)
{
    // Exit is hidden too, so during an edit the only buttons left are OK and Back.
    for (QPushButton* b : {ui_.CmdIncluir, ui_.CmdAlterar, ui_.CmdExcluir, ui_.CmdImprimir,
                           ui_.CmdGravarArquivo, ui_.CmdRestaurar, ui_.CmdImportar, ui_.CmdSair})
        b->setVisible(!editando);
    ui_.CmdOK->setVisible(editando);
    ui_.CmdVoltar->setVisible(editando);
}

#pragma once

namespace Ui
{
class FrmAdiantamentos;
}

// Which of the main window's commands and header fields the clerk can reach, as the register
// goes from no exercise to an open one, with rows or without, and into and out of an edit.
class ComandosJanela
{
public:
    // The edit pair is hidden, in the place and the size of the first two idle buttons.
    explicit ComandosJanela(const Ui::FrmAdiantamentos& ui);

    // An exercise read from its file: the header fields and every command.
    void exercicioCarregado();
    // A new exercise: the header fields, include, restore and import; nothing that needs rows.
    void exercicioNovo();
    // No exercise open: nothing that needs one.
    void semExercicio();
    // The commands that need rows.
    void deLinhas(bool habilitar);
    // Those and the restore and import commands.
    void deLinhasERegistro(bool habilitar);
    // An edit shows only its confirm and back buttons; the idle row comes back after it.
    void emEdicao(bool editando);

private:
    const Ui::FrmAdiantamentos& ui_;
};

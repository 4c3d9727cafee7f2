#pragma once

class QWidget;

// A control's name for a screen reader is the words of its label, or of its caption: every
// labelled control, every button of the window, and a list or combo box alone in a frame (by the
// frame's caption) is named so, the mnemonic's & left out.
void NomeiaPelosRotulos(QWidget& janela);

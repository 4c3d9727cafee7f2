#pragma once

#include "Falha.h"

#include <QString>

// The most advances one register holds. Every reader of the data file layout counts the file's
// records, the header's included, in 16 bits: 32,767 records are a header and 32,766 advances.
// A register with one more would be written and then never read back.
inline constexpr int MaximoAdiantamentos = 32766;

// Whether a register of `adiantamentos` advances takes one more.
inline bool CabeOutroAdiantamento(int adiantamentos)
{
    return adiantamentos < MaximoAdiantamentos;
}

// "O registro já tem 32.766 adiantamentos, o máximo de um exercício: nenhum outro pode ser
// incluído.": why an inclusion is refused.
QString RegistroNoMaximo();

// "O arquivo tem mais de 32.766 adiantamentos, o máximo de um exercício.": the start of the
// messages that refuse such a file.
QString ArquivoAlemDoMaximo();

// What the data file reader raises on a file of more advances than a register holds; its
// description is the message that names the bound.
Falha FalhaAlemDoMaximo();
bool EhAlemDoMaximo(const Falha& falha);

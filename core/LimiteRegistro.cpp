/*
 * Builds the messages and the Falha that refuse a register or file beyond `MaximoAdiantamentos`,
 * and recognizes that Falha by its cause.
 */
#include "LimiteRegistro.h"

#include "Formatos.h"

using namespace Qt::Literals::StringLiterals;

QString RegistroNoMaximo()
{
    return u"O registro já tem "_s + FormataMilhares(MaximoAdiantamentos) +
           u" adiantamentos, o máximo de um exercício: nenhum outro pode ser incluído."_s;
}

QString ArquivoAlemDoMaximo()
{
    return u"O arquivo tem mais de "_s + FormataMilhares(MaximoAdiantamentos) +
           u" adiantamentos, o máximo de um exercício."_s;
}

Falha FalhaAlemDoMaximo()
{
    // The trailing " Verifique" makes the description differ from `ArquivoAlemDoMaximo`, so
    // `EhAlemDoMaximo` tests the cause instead.
    return Falha{Falha::Estouro, ArquivoAlemDoMaximo() + u" Verifique"_s,
                 Falha::Causa::AlemDoMaximo};
}

bool EhAlemDoMaximo(const Falha& falha)
{
    return falha.causa == Falha::Causa::AlemDoMaximo;
}

#include "LimiteRegistro.h"

#include "Formatos.h"

using namespace Qt::Literals::StringLiterals;

QString ArquivoAlemDoMaximo()
{
    return u"O arquivo tem mais de "_s + FormataMilhares(MaximoAdiantamentos) +
           u" adiantamentos, o máximo de um exercício."_s;
}

Falha FalhaAlemDoMaximo()
{
    return Falha{Falha::Estouro, ArquivoAlemDoMaximo() + u" Verifique"_s};
}

bool EhAlemDoMaximo(const Falha& falha)
{
    return falha == FalhaAlemDoMaximo();
}

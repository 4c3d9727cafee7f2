/*
 * Builds the totals line from two sums: the register's count and total, followed by the
 * selection's only when two or more rows are selected.
 */
#include "Totais.h"

using namespace Qt::Literals::StringLiterals;

QString TextoTotais(const Soma& registro, const Soma& selecionados)
{
    if (registro.quantidade == 0)
        return u"Nenhum adiantamento"_s;
    QString texto =
        FormataContagem(registro.quantidade) +
        (registro.quantidade == 1 ? u" adiantamento, total "_s : u" adiantamentos, total "_s) +
        FormataMoeda(registro.total);
    if (selecionados.quantidade >= 2)
        texto += u"; "_s + FormataContagem(selecionados.quantidade) + u" selecionados, total "_s +
                 FormataMoeda(selecionados.total);
    return texto;
}

/*
 * Checks an advance's fields in a fixed order and returns the first refusal, carrying its text,
 * icon, caption and the field to focus, or nothing when every check passes. ValidaAdiantamento
 * also rewrites the CPF and the value into their checked forms, and MontaAdiantamento builds the
 * record from those fields. Beside the checks sit lookups over the register's list: a repeated NE,
 * the distinct CPFs in first-seen order, completion of a CPF as keys are typed, a creditor's row,
 * and the sort column for a clicked title.
 */
#include "RegrasEntrada.h"

#include "Formatos.h"
#include "ModeloAdiantamentos.h"
#include "Module1.h"
#include "Validacao.h"

#include <QSet>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace
{

// A refusal that stops the entry: the stop icon, and no caption of its own.
Recusa pare(const QString& texto, Campo foco)
{
    return Recusa{texto, Icone::Parada, QString(), foco};
}

// A refusal shown with the information icon under the caption "Aviso"; every date check below uses
// it.
Recusa aviso(const QString& texto, Campo foco)
{
    return Recusa{texto, Icone::Informacao, u"Aviso"_s, foco};
}

// The year both periods are read in: the number at the start of the Exercício text.
int anoDoExercicio(const QString& exercicio)
{
    return static_cast<int>(LeNumeroInicial(exercicio));
}

} // namespace

std::optional<Recusa> ChecaCabecalho(const Cabecalho& c)
{
    // Each name is measured after trimming, so spaces around it never count toward its length.
    if (LeNumeroInicial(c.exercicio) < 2003)
        return pare(u"Informe um Exercício a partir de 2003"_s, Campo::TxtExercicio);
    const QString orgao = c.orgao.trimmed();
    if (orgao.isEmpty())
        return pare(u"Informe o nome do(a) UGE/Órgão/Entidade"_s, Campo::TxtOrgao);
    if (orgao.size() < 15)
        return pare(u"Nome da(o) UGE/Órgão/Entidade com menos de 15 caracteres."_s,
                    Campo::TxtOrgao);
    const QString responsavel = c.responsavel.trimmed();
    if (responsavel.isEmpty())
        return pare(u"Informe o nome do Responsável"_s, Campo::TxtResponsavel);
    // The message speaks of 10; the threshold has always been 8.
    if (responsavel.size() < 8)
        return pare(u"Nome do Responsável com menos de 10 caracteres."_s, Campo::TxtResponsavel);
    return std::nullopt;
}

std::optional<Recusa> ChecaNomeCredor(const QString& nome)
{
    const QString n = nome.trimmed();
    if (n.isEmpty())
        return pare(u"Informe o nome do Responsável"_s, Campo::TxtNomeResponsavel);
    if (n.size() < 8)
        return pare(u"Nome do Credor com menos de 10 caracteres."_s, Campo::TxtNomeResponsavel);
    return std::nullopt;
}

QString FormataCampoValor(const QString& texto)
{
    const std::optional<Centavos> valor = LeMoeda(texto);
    return valor ? FormataMoeda(*valor) : texto;
}

std::optional<Recusa> ValidaAdiantamento(CamposEntrada& c)
{
    // The first failing check wins, so a form with several problems reports only the earliest one
    // in this order.
    if (std::optional<Recusa> r = ChecaCabecalho(c.cabecalho))
        return r;
    if (c.processo.trimmed().isEmpty())
        return pare(u"Informe o Processo"_s, Campo::TxtProcesso);
    if (LeNumeroInicial(c.notaEmpenho) == 0)
        return pare(u"Informe o número da NE"_s, Campo::TxtNumeroNotaEmpenho);
    if (c.elemento <= 0)
        return pare(u"Informe o Elemento Econômico"_s, Campo::CboElemEcon);
    if (c.cpf.trimmed().isEmpty())
        return pare(u"Informe um CPF."_s, Campo::CboCPF);
    // ValidaCPF works on a copy; when it accepts the CPF, the text it returns replaces the typed
    // one, so the caller's fields come back in the checked form.
    QString cpf = c.cpf;
    const QString valido = ValidaCPF(cpf);
    if (valido.isEmpty())
        return pare(u"CPF inválido, verifique."_s, Campo::CboCPF);
    c.cpf = valido;
    if (std::optional<Recusa> r = ChecaNomeCredor(c.nome))
        return r;

    // The value is reformatted before it is measured; text LeMoeda cannot read stays as typed, and
    // either way 14 characters or more are refused.
    c.valor = FormataCampoValor(c.valor);
    if (c.valor.size() >= 14)
        return pare(u"Valor não permitido."_s, Campo::TxtValor);
    if (LeMoeda(c.valor).value_or(0) == 0)
        return pare(u"Favor informar um valor."_s, Campo::TxtValor);

    if (LeNumeroInicial(c.periodoInicial) == 0)
        return aviso(u"Favor informar a Data inicial."_s, Campo::TxtDataInicial);
    if (!PeriodoValido(c.periodoInicial, c.cabecalho.exercicio))
        return aviso(u"O período inicial está incorreto."_s, Campo::TxtDataInicial);
    if (LeNumeroInicial(c.periodoFinal) == 0)
        return aviso(u"Favor informar a Data final."_s, Campo::TxtDataFinal);
    if (!PeriodoValido(c.periodoFinal, c.cabecalho.exercicio))
        return aviso(u"A Data final está incorreta."_s, Campo::TxtDataFinal);

    // Both periods have already passed PeriodoValido by the time they are compared here.
    const int ano = anoDoExercicio(c.cabecalho.exercicio);
    if (*LePeriodo(c.periodoInicial, ano) > *LePeriodo(c.periodoFinal, ano))
        return Recusa{u"Data inicio não pode ser maior que a data final."_s, Icone::Nenhum,
                      QString(), Campo::TxtDataInicial};
    return std::nullopt;
}

Adiantamento MontaAdiantamento(const CamposEntrada& c)
{
    // Expects fields that have passed ValidaAdiantamento: texts are trimmed again, the NE is
    // rebuilt from the number LeNumeroInicial reads, and an unreadable value becomes 0 cents.
    Adiantamento a;
    a.processo = c.processo.trimmed();
    a.notaEmpenho = FormataInteiro(LeNumeroInicial(c.notaEmpenho));
    a.elemento = c.elemento;
    a.cpf = c.cpf.trimmed();
    a.nome = c.nome.trimmed();
    a.valor = LeMoeda(c.valor).value_or(0);
    a.periodoInicial = c.periodoInicial;
    a.periodoFinal = c.periodoFinal;
    return a;
}

std::optional<Recusa> ChecaDuplicidade(const ModeloAdiantamentos& lista, const QString& notaEmpenho,
                                       int ignorada)
{
    // Numbers are compared, not texts. The row at `ignorada` is skipped so that an edited row does
    // not clash with itself, and a negative `ignorada` checks every row.
    const qint64 ne = LeNumeroInicial(notaEmpenho);
    for (int i = 0; i < lista.linhas(); ++i) {
        if (i != ignorada && LeNumeroInicial(lista.linha(i).notaEmpenho) == ne)
            return Recusa{u"Número de NE já cadastrada."_s, Icone::Parada, u"Duplicidade"_s,
                          Campo::TxtNumeroNotaEmpenho};
    }
    return std::nullopt;
}

QString ProximaNotaEmpenho(const QString& notaEmpenho)
{
    // One more than the number read from the given NE: 41 yields FormataInteiro(42).
    return FormataInteiro(LeNumeroInicial(notaEmpenho) + 1);
}

namespace
{

// A text of digits as one number, its length folded in so that leading zeros still count;
// nothing for any other text, or one too long for the number.
std::optional<qint64> ChaveNumerica(QStringView texto)
{
    // At most 17 digits keep valor * 32 + 17 within qint64. The length sits in the low five bits,
    // so "0123" keys to 123 * 32 + 4 = 3940 while "123" keys to 3939.
    if (texto.isEmpty() || texto.size() > 17)
        return std::nullopt;
    qint64 valor = 0;
    for (const QChar c : texto) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        valor = valor * 10 + (c.unicode() - u'0');
    }
    return valor * 32 + texto.size();
}

} // namespace

QStringList CPFsDaLista(const ModeloAdiantamentos& lista)
{
    // A set beside the list: searching the list itself for every row grows with rows times
    // creditors, seconds on a full register. One lookup a row: the insertion tells whether the
    // CPF is new; the set is sized once, not grown and rehashed on the way. A CPF is eleven
    // digits, looked up as a number at a fraction of the cost of its text; any other text has a
    // set of its own.
    QStringList cpfs;
    QSet<qint64> numeros;
    numeros.reserve(lista.linhas());
    QSet<QString> outros;
    // Rows are visited in list order, so each CPF is listed where it first appears.
    for (const Adiantamento& a : lista.todas()) {
        const std::optional<qint64> chave = ChaveNumerica(a.cpf);
        bool novo = false;
        if (chave) {
            const qsizetype antes = numeros.size();
            numeros.insert(*chave);
            novo = numeros.size() != antes;
        } else {
            const qsizetype antes = outros.size();
            outros.insert(a.cpf);
            novo = outros.size() != antes;
        }
        if (novo)
            cpfs.append(a.cpf);
    }
    return cpfs;
}

int ProcuraPrefixo(const QStringList& itens, const QString& prefixo)
{
    // Returns the first item in list order that begins with the prefix, ignoring case; an empty
    // prefix matches the first item.
    for (int i = 0; i < itens.size(); ++i) {
        if (itens[i].startsWith(prefixo, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

TeclaCPF CompletaCPF(const QStringList& cpfs, const QString& texto, int inicio, QChar tecla)
{
    // Keys outside Module1::CaracteresValidos are swallowed; valid non-ASCII keys pass through
    // without completion.
    if (!Module1::CaracteresValidos.contains(tecla))
        return TeclaCPF{.efeito = TeclaCPF::Efeito::Engole};
    if (tecla.unicode() > 127)
        return TeclaCPF{.efeito = TeclaCPF::Efeito::Deixa};
    // The prefix is the text before `inicio` plus the key in upper case. With cpfs
    // {"12345678901"}, text "12", inicio 2 and key '3', the prefix "123" matches item 0, giving
    // its full text with the lengths 3 and 11; the key '9' finds nothing and gives "129" with 3
    // and 3.
    const QString prefixo = texto.left(inicio) + tecla.toUpper();
    const int tamanho = static_cast<int>(prefixo.size());
    const int achado = ProcuraPrefixo(cpfs, prefixo);
    if (achado < 0)
        return TeclaCPF{TeclaCPF::Efeito::Completa, -1, prefixo, tamanho, tamanho};
    return TeclaCPF{TeclaCPF::Efeito::Completa, achado, cpfs[achado], tamanho,
                    static_cast<int>(cpfs[achado].size())};
}

int LinhaDoCredor(const ModeloAdiantamentos& lista, const QString& cpf)
{
    const QString chave = ChaveCPF(cpf);
    // Both sides go through ChaveCPF; the result is the first row that matches, or -1.
    for (int i = 0; i < lista.linhas(); ++i) {
        if (ChaveCPF(lista.linha(i).cpf) == chave)
            return i;
    }
    return -1;
}

int ChaveDoTitulo(int titulo)
{
    // Titles 1 to 8 map to the sort keys of those columns; any other title falls back to the
    // column before it, so title 9 gives 8 and title 0 gives -1.
    switch (titulo) {
    case 1:
        return Coluna::Processo;
    case 2:
        return Coluna::ChaveNe;
    case 3:
        return Coluna::ChaveEe;
    case 4:
        return Coluna::CpfCredor;
    case 5:
        return Coluna::NomeCredor;
    case 6:
        return Coluna::ChaveVl;
    case 7:
        return Coluna::ChavePi;
    case 8:
        return Coluna::ChavePf;
    default:
        return titulo - 1;
    }
}

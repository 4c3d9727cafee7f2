#include "ProblemasArquivo.h"

#include "Formatos.h"
#include "Win1252.h"

#include <QRegularExpression>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace
{

bool Comeca(const RecusaLinha& recusa, const QString& inicio)
{
    return recusa.texto.startsWith(inicio);
}

// A value written the Brazilian way, whole part and cents apart: "1.234" or "1234", and "56".
QString ValorCorrigido(const QString& inteiro, const QString& centavos)
{
    QString digitos = inteiro.trimmed();
    digitos.remove(u'.');
    return digitos + u'.' + centavos;
}

QString SugestaoValor(const QString& corrigido)
{
    return u"Escreva o Valor como "_s + corrigido +
           u", com ponto antes dos centavos e sem ponto de milhar."_s;
}

bool SoDigitos(QStringView texto)
{
    return !texto.isEmpty() &&
           std::all_of(texto.begin(), texto.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// A "d/m" period whose day or month lacks its leading zero, padded; empty when it is not one or
// the padded period does not exist in the year.
QString PeriodoCorrigido(QStringView campo, std::optional<int> ano)
{
    campo = campo.trimmed();
    const qsizetype barra = campo.indexOf(u'/');
    if (!ano || barra < 1 || barra > 2)
        return {};
    const QStringView dia = campo.first(barra);
    const QStringView mes = campo.sliced(barra + 1);
    if (mes.size() > 2 || !SoDigitos(dia) || !SoDigitos(mes) ||
        (dia.size() == 2 && mes.size() == 2))
        return {};
    const QString corrigido =
        dia.toString().rightJustified(2, u'0') + u'/' + mes.toString().rightJustified(2, u'0');
    return PeriodoExiste(corrigido, *ano) ? corrigido : QString();
}

QString Aspas(const QString& campo)
{
    QString dobrado = campo;
    dobrado.replace(u'"', u"\"\""_s);
    return u'"' + dobrado + u'"';
}

} // namespace

QString SugestaoPara(const QString& linha, const RecusaLinha& recusa, std::optional<int> ano)
{
    // Only the refusals a certain cause can lie behind are looked into, and most of a file's
    // faulty lines cost a comparison of the message's start.
    const bool inicial = Comeca(recusa, u"Período inicial está incorreto."_s);
    if (inicial || Comeca(recusa, u"Período final está incorreto."_s)) {
        // The periods are checked on lines of exactly seven commas: the last two delimit them.
        const qsizetype ultima = linha.lastIndexOf(u',');
        const qsizetype penultima = ultima > 0 ? linha.lastIndexOf(u',', ultima - 1) : -1;
        if (penultima < 0)
            return {};
        const QStringView campo =
            inicial ? QStringView(linha).sliced(penultima + 1, ultima - penultima - 1)
                    : QStringView(linha).sliced(ultima + 1);
        const QString corrigido = PeriodoCorrigido(campo, ano);
        return corrigido.isEmpty() ? QString()
                                   : u"Escreva o período como "_s + corrigido +
                                         u", com dois dígitos no dia e no mês."_s;
    }

    static const QRegularExpression inteiroBrasileiro(u"^\\s*-?(\\d{1,3}(\\.\\d{3})+|\\d+)$"_s);
    if (Comeca(recusa, u"Valor da NE não informado."_s)) {
        // Thousands points: two points or more can be nothing else.
        static const QRegularExpression milhares(
            u"^\\s*(-?)(\\d{1,3}(\\.\\d{3})+)(\\.(\\d{2}))?\\s*$"_s);
        const QStringList campos = linha.split(u',');
        if (campos.size() != 8 || campos[5].count(u'.') < 2)
            return {};
        const QRegularExpressionMatch m = milhares.match(campos[5]);
        if (!m.hasMatch())
            return {};
        const QString centavos = m.capturedLength(5) == 2 ? m.captured(5) : u"00"_s;
        return SugestaoValor(ValorCorrigido(m.captured(1) + m.captured(2), centavos));
    }

    // The rest is the comma count's refusal, the one that beeps.
    if (!recusa.bipe)
        return {};
    const qsizetype virgulas = linha.count(u',');
    if (virgulas == 0 && linha.count(u';') == 7)
        return u"Separe os campos com vírgulas, não com ponto e vírgula."_s;
    if (virgulas != 8)
        return {};
    // A decimal comma splits the value in two: the cents alone in the seventh field, and the
    // two periods after them.
    static const QRegularExpression doisDigitos(u"^\\d{2}\\s*$"_s);
    static const QRegularExpression periodo(u"^\\s*\\d{1,2}/\\d{1,2}\\s*$"_s);
    const QStringList campos = linha.split(u',');
    if (inteiroBrasileiro.match(campos[5]).hasMatch() && doisDigitos.match(campos[6]).hasMatch() &&
        periodo.match(campos[7]).hasMatch() && periodo.match(campos[8]).hasMatch())
        return SugestaoValor(ValorCorrigido(campos[5], campos[6].trimmed()));
    return {};
}

QString TextoQuantidadeProblemas(qsizetype quantidade)
{
    return FormataContagem(quantidade) +
           (quantidade == 1 ? u" linha com problemas"_s : u" linhas com problemas"_s);
}

std::optional<QByteArray> ArquivoProblemas(const QList<ProblemaLinha>& problemas)
{
    QString texto = u"\"Linha\";\"Problema\";\"Sugestão\"\r\n"_s;
    for (const ProblemaLinha& p : problemas)
        texto += Aspas(QString::number(p.linha)) + u';' + Aspas(p.problema) + u';' +
                 Aspas(p.sugestao) + u"\r\n"_s;
    return Win1252::codifica(texto);
}

QList<PaginaImpressa> PaginasProblemas(const QString& arquivo,
                                       const QList<ProblemaLinha>& problemas)
{
    // 120 columns at 7.5 points, as the report: the line number, then the message and, below
    // it, the suggestion, each cut at the page's width.
    constexpr int LinhasPorPagina = 80;
    constexpr int Largura = 120;
    const auto linha = [](int coluna, const QString& texto, bool negrito = false) {
        return LinhaImpressa{
            7.5, negrito, {ItemImpresso{coluna, texto.left(Largura - coluna + 1)}}};
    };
    QList<PaginaImpressa> paginas;
    const auto novaPagina = [&] {
        PaginaImpressa p;
        p.linhas << linha(1, u"Problemas do arquivo "_s + arquivo, true)
                 << linha(1, TextoQuantidadeProblemas(problemas.size())) << LinhaImpressa{}
                 << LinhaImpressa{7.5, true, {{1, u"Linha"_s}, {10, u"Problema / Sugestão"_s}}};
        paginas << p;
    };
    novaPagina();
    for (const ProblemaLinha& p : problemas) {
        const int precisa = p.sugestao.isEmpty() ? 1 : 2;
        if (paginas.last().linhas.size() + precisa > LinhasPorPagina)
            novaPagina();
        paginas.last().linhas << LinhaImpressa{
            7.5, false, {{1, QString::number(p.linha)}, {10, p.problema.left(Largura - 9)}}};
        if (!p.sugestao.isEmpty())
            paginas.last().linhas << linha(12, p.sugestao);
    }
    return paginas;
}

/*
 * Builds the certain corrections of refused import lines and the outputs of a problems list.
 * CorrecaoPara chooses a correction by the cause of the refusal, and each correction is a list of
 * TrechoCorrigido offsets into the line. AplicaCorrecao splices those offsets into a text or a
 * byte line, and CopiaCorrigida applies them line by line to the original file, copying every
 * other byte unchanged. The remaining functions turn the list into a count text, a
 * semicolon-separated Windows-1252 file and printed pages, and give a natural order for sorting
 * it.
 */
#include "ProblemasArquivo.h"

#include "Formatos.h"
#include "ModeloAdiantamentos.h"
#include "TextoUtf8.h"
#include "Win1252.h"

#include <QRegularExpression>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace
{

// A value written the Brazilian way, whole part and cents apart: "1.234" or "1234", and "56".
QString ValorCorrigido(QStringView inteiro, QStringView centavos)
{
    // Only points are removed, so a leading minus stays: whole part " -1.234" and cents "56" give
    // "-1234.56".
    QString digitos = inteiro.trimmed().toString();
    digitos.remove(u'.');
    return digitos + u'.' + centavos.toString();
}

QString SugestaoValor(const QString& corrigido)
{
    return u"Escreva o Valor como "_s + corrigido +
           u", com ponto antes dos centavos e sem ponto de milhar."_s;
}

bool SoDigitos(QStringView texto)
{
    // Empty text does not count as digits, so "/5" and "5/" give no correction.
    return !texto.isEmpty() &&
           std::all_of(texto.begin(), texto.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// A field of the line written anew, whole.
TrechoCorrigido CampoTodo(QStringView linha, QStringView campo, QString texto)
{
    // The offsets are meaningful only when campo is a view into linha: a field starting 20
    // characters into the line and 5 long gives [20, 25).
    const qsizetype de = campo.data() - linha.data();
    return TrechoCorrigido{de, de + campo.size(), std::move(texto)};
}

// A field's text written anew where it lies in its line, the blanks around it kept: the checks
// trim them.
TrechoCorrigido SemBrancos(QStringView linha, QStringView campo, QString texto)
{
    TrechoCorrigido trecho = CampoTodo(linha, campo, std::move(texto));
    // A field " 5/3 " at [20, 25) becomes [21, 24), so only the text between the blanks is
    // replaced.
    while (trecho.de < trecho.ate && linha[trecho.de].isSpace())
        ++trecho.de;
    while (trecho.ate > trecho.de && linha[trecho.ate - 1].isSpace())
        --trecho.ate;
    return trecho;
}

// A "d/m" period whose day or month lacks its leading zero, padded; empty when it is not one or
// the padded period does not exist in the year.
QString PeriodoCorrigido(QStringView campo, std::optional<int> ano)
{
    campo = campo.trimmed();
    const qsizetype barra = campo.indexOf(u'/');
    // The slash must be at index 1 or 2, as in "5/3" or "12/3"; without the year of the periods no
    // correction is offered.
    if (!ano || barra < 1 || barra > 2)
        return {};
    const QStringView dia = campo.first(barra);
    const QStringView mes = campo.sliced(barra + 1);
    // When both parts already have two digits there is nothing to pad, and a month longer than two
    // digits is rejected: "5/3" becomes "05/03", while "31/2" pads to "31/02" and is then rejected
    // unless PeriodoExiste accepts it for the year.
    if (mes.size() > 2 || !SoDigitos(dia) || !SoDigitos(mes) ||
        (dia.size() == 2 && mes.size() == 2))
        return {};
    const QString corrigido =
        dia.toString().rightJustified(2, u'0') + u'/' + mes.toString().rightJustified(2, u'0');
    return PeriodoExiste(corrigido, *ano) ? corrigido : QString();
}

std::optional<Correcao> CorrecaoPeriodo(const QString& linha, QStringView campo,
                                        std::optional<int> ano)
{
    const QString corrigido = PeriodoCorrigido(campo, ano);
    if (corrigido.isEmpty())
        return std::nullopt;
    return Correcao{u"Escreva o período como "_s + corrigido +
                        u", com dois dígitos no dia e no mês."_s,
                    {SemBrancos(linha, campo, corrigido)}};
}

// Thousands points in a value that is no number: two points or more can be nothing else.
std::optional<Correcao> CorrecaoMilhares(const QString& linha, QStringView campo)
{
    // Optional minus, one to three digits, then groups of a point and three digits, then an
    // optional point and two cents digits.
    static const QRegularExpression milhares(
        u"^\\s*(-?)(\\d{1,3}(\\.\\d{3})+)(\\.(\\d{2}))?\\s*$"_s);
    // A single point is left alone, since "1.234" may be a decimal value; "1.234.567" has two
    // points and becomes "1234567.00", and "1.234.56" becomes "1234.56".
    if (campo.count(u'.') < 2)
        return std::nullopt;
    const QRegularExpressionMatch m = milhares.match(campo);
    if (!m.hasMatch())
        return std::nullopt;
    // Capture 5 has two characters only when the cents group matched; without it the value gets
    // "00".
    const QString centavos = m.capturedLength(5) == 2 ? m.captured(5) : u"00"_s;
    const QString corrigido = ValorCorrigido(m.captured(1) + m.captured(2), centavos);
    // The correction is offered only when the corrected text passes the value check itself.
    if (!ValorAceito(corrigido))
        return std::nullopt;
    // Blanks after a value are outside the writer's layout: the field is written whole.
    return Correcao{SugestaoValor(corrigido), {CampoTodo(linha, campo, corrigido)}};
}

// The comma count's refusal: semicolons for separators, or a decimal comma that splits the
// value in two (the cents alone in the seventh field, and the two periods after them).
std::optional<Correcao> CorrecaoSeparadores(const QString& linha)
{
    const qsizetype virgulas = linha.count(u',');
    // No comma and exactly seven semicolons make eight fields; each semicolon is replaced by a
    // comma at the same offset, so the line's length is unchanged.
    if (virgulas == 0 && linha.count(u';') == 7) {
        Correcao c{u"Separe os campos com vírgulas, não com ponto e vírgula."_s, {}};
        for (qsizetype i = linha.indexOf(u';'); i >= 0; i = linha.indexOf(u';', i + 1))
            c.trechos << TrechoCorrigido{i, i + 1, u","_s};
        return c;
    }
    // Eight commas split the line into nine pieces, one more than the eight fields, which is what
    // a decimal comma in the value produces.
    if (virgulas != 8)
        return std::nullopt;
    static const QRegularExpression inteiroBrasileiro(u"^\\s*-?(\\d{1,3}(\\.\\d{3})+|\\d+)$"_s);
    static const QRegularExpression doisDigitos(u"^\\d{2}\\s*$"_s);
    static const QRegularExpression periodo(u"^\\s*\\d{1,2}/\\d{1,2}\\s*$"_s);
    // campos[5] holds the whole part, campos[6] the cents and campos[7] and campos[8] the two
    // periods; for " 1.234,56, 01/03, 31/03" at the end of a line, the value becomes "1234.56".
    const QList<QStringView> campos = QStringView(linha).split(u',');
    if (!inteiroBrasileiro.match(campos[5]).hasMatch() ||
        !doisDigitos.match(campos[6]).hasMatch() || !periodo.match(campos[7]).hasMatch() ||
        !periodo.match(campos[8]).hasMatch())
        return std::nullopt;
    const QString corrigido = ValorCorrigido(campos[5], campos[6].trimmed());
    if (!ValorAceito(corrigido))
        return std::nullopt;
    // The two fields, the comma between them included, become the one value.
    const QStringView valor(campos[5].data(),
                            campos[6].data() + campos[6].size() - campos[5].data());
    return Correcao{SugestaoValor(corrigido), {CampoTodo(linha, valor, corrigido)}};
}

QString Aspas(const QString& campo)
{
    QString dobrado;
    // Two extra characters are reserved for the surrounding quotes; doubled quotes and codes may
    // still grow the string.
    dobrado.reserve(campo.size() + 2);
    dobrado += u'"';
    for (qsizetype i = 0; i < campo.size(); ++i) {
        const QChar c = campo[i];
        if (c == u'"') {
            dobrado += u"\"\""_s;
        } else if (Win1252::byteDe(c.unicode()) >= 0) {
            dobrado += c;
        } else {
            // Otherwise a surrogate pair is joined into one code point and written as "U+" with at
            // least four uppercase hex digits, for example "U+0141" or "U+1F600".
            char32_t codigo = c.unicode();
            if (c.isHighSurrogate() && i + 1 < campo.size() && campo[i + 1].isLowSurrogate())
                codigo = QChar::surrogateToUcs4(c, campo[++i]);
            dobrado +=
                u"U+"_s + u"%1"_s.arg(static_cast<uint>(codigo), 4, 16, QLatin1Char('0')).toUpper();
        }
    }
    return dobrado + u'"';
}

} // namespace

std::optional<Correcao> CorrecaoPara(const QString& linha, const RecusaLinha& recusa,
                                     const VerificadorLinhas::Campos& campos,
                                     std::optional<int> ano)
{
    // Only three causes have a correction. For separators the fields are not read, because the
    // line did not split into eight.
    switch (recusa.causa) {
    case CausaRecusa::PeriodoIncorreto:
        return CorrecaoPeriodo(linha, campos[recusa.campo], ano);
    case CausaRecusa::Valor:
        return CorrecaoMilhares(linha, campos[recusa.campo]);
    case CausaRecusa::ContagemVirgulas:
        return CorrecaoSeparadores(linha);
    default:
        return std::nullopt;
    }
}

// The pieces must be in line order and must not overlap: for the line "a;b" and the piece {1, 2,
// ","}, the result is "a" + "," + "b".
QString AplicaCorrecao(QStringView linha, const QList<TrechoCorrigido>& trechos)
{
    QString corrigida;
    qsizetype de = 0;
    for (const TrechoCorrigido& t : trechos) {
        corrigida += linha.sliced(de, t.de - de);
        corrigida += t.texto;
        de = t.ate;
    }
    corrigida += linha.sliced(de);
    return corrigida;
}

QByteArray AplicaCorrecao(QByteArrayView linha, const QList<TrechoCorrigido>& trechos)
{
    // What a correction writes is ASCII: digits, points, slashes and commas.
    QByteArray corrigida;
    qsizetype de = 0;
    for (const TrechoCorrigido& t : trechos) {
        corrigida += linha.sliced(de, t.de - de);
        // The correction text is ASCII, so one character becomes one byte and the byte offsets of
        // the pieces still hold.
        corrigida += t.texto.toLatin1();
        de = t.ate;
    }
    corrigida += linha.sliced(de);
    return corrigida;
}

QByteArray CopiaCorrigida(const QByteArray& original, const QList<ProblemaLinha>& problemas)
{
    // The corrections of the lines, in line order (the list may have been sorted).
    QList<const ProblemaLinha*> corrigidas;
    // Only problems with a correction are taken, and they are sorted by line number so that the
    // file is read in a single forward pass.
    for (const ProblemaLinha& p : problemas)
        if (!p.correcao.isEmpty())
            corrigidas << &p;
    std::sort(corrigidas.begin(), corrigidas.end(),
              [](const ProblemaLinha* a, const ProblemaLinha* b) { return a->linha < b->linha; });

    LeituraUtf8 exame;
    exame.le(original);
    // Any form other than Windows-1252 is handled as UTF-8; there the offsets count decoded
    // characters, so the line is decoded, corrected and encoded again.
    const bool utf8 = exame.forma() != LeituraUtf8::Forma::Win1252;
    static constexpr QByteArrayView Marca("\xEF\xBB\xBF");

    QByteArray copia;
    copia.reserve(original.size() + corrigidas.size() * 4);
    // Only a CR ends a line, with an LF right after it counted as part of the break; a lone LF
    // does not start a new line here.
    qsizetype inicio = 0; // of the line `linha`, as the readers split lines: at carriage returns
    int linha = 1;
    qsizetype copiado = 0;
    for (const ProblemaLinha* p : corrigidas) {
        // Each step moves inicio past the next CR and any LF after it; if the file ends first, the
        // loop stops short of the line.
        while (linha < p->linha && inicio < original.size()) {
            const qsizetype cr = original.indexOf('\r', inicio);
            inicio = cr < 0 ? original.size() : cr + 1;
            if (cr >= 0 && inicio < original.size() && original[inicio] == '\n')
                ++inicio;
            ++linha;
        }
        // A line the file does not reach ends the corrections, and the rest of the file is copied
        // unchanged after the loop.
        if (linha != p->linha || inicio >= original.size())
            break;
        const qsizetype cr = original.indexOf('\r', inicio);
        const qsizetype fim = cr < 0 ? original.size() : cr;
        QByteArrayView texto = QByteArrayView(original).sliced(inicio, fim - inicio);
        // The bytes between the end of the last corrected line and the start of this one, line
        // breaks included, are copied as they are.
        copia += QByteArrayView(original).sliced(copiado, inicio - copiado);
        if (!utf8) {
            copia += AplicaCorrecao(texto, p->correcao);
        } else {
            // A byte order mark at the very start is copied apart, and the corrections apply to
            // the text after it.
            if (inicio == 0 && texto.startsWith(Marca)) {
                copia += Marca;
                texto = texto.sliced(Marca.size());
            }
            copia += AplicaCorrecao(QString::fromUtf8(texto), p->correcao).toUtf8();
        }
        // The CR that ends this line is not copied yet; it goes out with the next stretch of
        // unchanged bytes.
        copiado = fim;
    }
    copia += QByteArrayView(original).sliced(copiado);
    return copia;
}

bool TemCorrecao(const QList<ProblemaLinha>& problemas)
{
    return std::any_of(problemas.begin(), problemas.end(),
                       [](const ProblemaLinha& p) { return !p.correcao.isEmpty(); });
}

int ComparaNatural(QStringView a, QStringView b)
{
    // Only ASCII digits count, so other digit characters compare as text.
    const auto digito = [](QChar c) { return c >= u'0' && c <= u'9'; };
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (digito(a[i]) && digito(b[j])) {
            // Two numbers: by their value, leading zeros left out.
            qsizetype fa = i;
            while (fa < a.size() && digito(a[fa]))
                ++fa;
            qsizetype fb = j;
            while (fb < b.size() && digito(b[fb]))
                ++fb;
            QStringView na = a.sliced(i, fa - i);
            QStringView nb = b.sliced(j, fb - j);
            // Leading zeros are dropped, but one digit is always kept: "007" becomes "7" and "000"
            // becomes "0". A longer number is then the larger one, and numbers of equal length
            // compare digit by digit, so 103 sorts before 1010.
            while (na.size() > 1 && na.front() == u'0')
                na = na.sliced(1);
            while (nb.size() > 1 && nb.front() == u'0')
                nb = nb.sliced(1);
            if (na.size() != nb.size())
                return na.size() < nb.size() ? -1 : 1;
            if (const int c = na.compare(nb); c != 0)
                return c < 0 ? -1 : 1;
            i = fa;
            j = fb;
            continue;
        }
        // Up to the next digit of either side, as the main list compares texts.
        qsizetype fa = i;
        while (fa < a.size() && !digito(a[fa]))
            ++fa;
        qsizetype fb = j;
        while (fb < b.size() && !digito(b[fb]))
            ++fb;
        // Runs of non-digits compare as ComparaSemCaixa compares them; the first difference
        // decides.
        if (const int c = ComparaSemCaixa(a.sliced(i, fa - i), b.sliced(j, fb - j)); c != 0)
            return c;
        i = fa;
        j = fb;
    }
    // When one text runs out, the one that ended first sorts first: "Linha" before "Linha 2" gives
    // 0 - 1 = -1.
    return (i < a.size()) - (j < b.size());
}

QString TextoQuantidadeProblemas(qsizetype quantidade)
{
    return FormataContagem(quantidade) +
           (quantidade == 1 ? u" linha com problemas"_s : u" linhas com problemas"_s);
}

QByteArray ArquivoProblemas(const QList<ProblemaLinha>& problemas)
{
    // The header row has the three titles; every row ends with CR LF.
    QString texto = u"\"Linha\";\"Problema\";\"Sugestão\"\r\n"_s;
    for (const ProblemaLinha& p : problemas)
        texto += Aspas(QString::number(p.linha)) + u';' + Aspas(p.problema) + u';' +
                 Aspas(p.sugestao) + u"\r\n"_s;
    // Aspas has already written every character of the fields that the code page lacks as its
    // code.
    return *Win1252::codifica(texto);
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
        // A problem with a suggestion needs two lines; a new page starts when they would pass 80,
        // so a problem and its suggestion always stay on the same page.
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

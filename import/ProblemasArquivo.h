#pragma once

#include "PaginaImpressa.h"
#include "VarianteVerificacao.h"
#include "VerificadorLinhas.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// One change a certain correction makes: the characters [de, ate) of the line's text become
// `texto`. A line's characters are its bytes in Windows-1252, and in a UTF-8 file the characters
// the line decodes to.
struct TrechoCorrigido {
    qsizetype de = 0;
    qsizetype ate = 0;
    QString texto;

    friend bool operator==(const TrechoCorrigido&, const TrechoCorrigido&) = default;
};
Q_DECLARE_TYPEINFO(TrechoCorrigido, Q_RELOCATABLE_TYPE);

// What to change in a refused line when the cause is beyond doubt, and how the clerk is told.
struct Correcao {
    QString sugestao;
    QList<TrechoCorrigido> trechos; // in the line's order, none overlapping
};

// One faulty line of a verified file: its number, the message the verification shows when it
// is the first faulty line, and what to change when the cause is certain (empty otherwise).
struct ProblemaLinha {
    int linha = 0;
    QString problema;
    QString sugestao;
    QList<TrechoCorrigido> correcao = {}; // what the suggestion changes
    CausaRecusa causa = CausaRecusa::ErroInesperado;
    int campo = -1; // the field the failed check read, from 0

    friend bool operator==(const ProblemaLinha&, const ProblemaLinha&) = default;
};
// A wholly faulty file lists a row a line: the list grows by moving bytes, not rows.
Q_DECLARE_TYPEINFO(ProblemaLinha, Q_RELOCATABLE_TYPE);

// The certain correction of a refused line, chosen by the refusal's cause: fields separated by
// semicolons, a value written with a decimal comma or thousands points, a period without its
// leading zeros (judged in `ano`, the year of the periods). `campos` are the fields the check
// read, when the line held seven commas. Offered only when the line, with it applied, passes the
// check it failed: the commas counted, the value or the period its checks take.
std::optional<Correcao> CorrecaoPara(const QString& linha, const RecusaLinha& recusa,
                                     const VerificadorLinhas::Campos& campos,
                                     std::optional<int> ano);

// A line's text, or its Windows-1252 bytes (one a character), with a correction applied.
QString AplicaCorrecao(QStringView linha, const QList<TrechoCorrigido>& trechos);
QByteArray AplicaCorrecao(QByteArrayView linha, const QList<TrechoCorrigido>& trechos);

// The file `original` (its bytes as read) with every certain correction of `problemas` applied
// and nothing else: every other byte stays as it was. A UTF-8 file's corrected lines stay UTF-8.
QByteArray CopiaCorrigida(const QByteArray& original, const QList<ProblemaLinha>& problemas);

// Whether the list holds a certain correction.
bool TemCorrecao(const QList<ProblemaLinha>& problemas);

// "1 linha com problemas", "1.500 linhas com problemas".
QString TextoQuantidadeProblemas(qsizetype quantidade);

// Two texts in the order a reader expects: digits by the number they make ("Linha 103" before
// "Linha 1010"), the rest as the main list compares it.
int ComparaNatural(QStringView a, QStringView b);

// The list as a file a spreadsheet opens as columns: Windows-1252, CR LF, fields between double
// quotes (inner quotes doubled) separated by semicolons, the titles on the first line. A
// character the code page lacks is written as its code, "U+0141".
QByteArray ArquivoProblemas(const QList<ProblemaLinha>& problemas);

// The list as printed pages: the file's name and the count on top, then one line per problem.
QList<PaginaImpressa> PaginasProblemas(const QString& arquivo,
                                       const QList<ProblemaLinha>& problemas);

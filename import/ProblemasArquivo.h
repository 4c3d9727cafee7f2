#pragma once

#include "PaginaImpressa.h"
#include "VarianteVerificacao.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// One faulty line of a verified file: its number, the message the verification shows when it
// is the first faulty line, and what to change when the cause is certain (empty otherwise).
struct ProblemaLinha {
    int linha = 0;
    QString problema;
    QString sugestao;

    friend bool operator==(const ProblemaLinha&, const ProblemaLinha&) = default;
};

// What to change in a refused line when the cause is beyond doubt: fields separated by
// semicolons, a value written with a decimal comma or thousands points, a period without its
// leading zeros (judged in `ano`, the year of the periods). Empty otherwise.
QString SugestaoPara(const QString& linha, const RecusaLinha& recusa, std::optional<int> ano);

// "1 linha com problemas", "1.500 linhas com problemas".
QString TextoQuantidadeProblemas(qsizetype quantidade);

// The list as a file a spreadsheet opens as columns: Windows-1252, CR LF, fields between double
// quotes (inner quotes doubled) separated by semicolons, the titles on the first line. Nothing
// when a text has a character the code page lacks.
std::optional<QByteArray> ArquivoProblemas(const QList<ProblemaLinha>& problemas);

// The list as printed pages: the file's name and the count on top, then one line per problem.
QList<PaginaImpressa> PaginasProblemas(const QString& arquivo,
                                       const QList<ProblemaLinha>& problemas);

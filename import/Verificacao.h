#pragma once

#include "PainelVerificacao.h"
#include "ProblemasArquivo.h"
#include "VarianteVerificacao.h"

#include <QString>

#include <functional>
#include <optional>

class ArquivoLido;
class Atividade;
class Mensagens;

// How far a run goes: to the first faulty line, as the checks of a file do before it is loaded,
// or through the whole file, listing every faulty line.
enum class Percurso { AtePrimeira, ArquivoTodo };

// What a verification run found: the message of the first faulty line, or of the unexpected
// failure that ended the run (nothing when every line passed); in a run through the whole file,
// every faulty line with the message it would have stopped at.
struct ResultadoVerificacao {
    std::optional<RecusaLinha> recusa;
    QList<ProblemaLinha> problemas;
};

// One verification run over a file of the data file layout: a counting pass, the progress bar
// set to the line count, then every line checked in order. The run holds one line and the NE
// numbers passed so far besides the file's bytes. The line number is Module1::TotalLinhas, which
// keeps its value after the run: the first faulty line's, or the line the run ended on. A line
// of UTF-8 text the code page cannot hold is that line's fault; a comma past the 255th character
// is its line's in a run through the whole file, and ends a run that stops at the first.
ResultadoVerificacao Verifica(ArquivoLido& arquivo, const VarianteVerificacao& variante,
                              const QString& exercicio, PainelVerificacao& painel,
                              Atividade& atividade, Percurso percurso = Percurso::AtePrimeira);
ResultadoVerificacao Verifica(const QString& caminho, const VarianteVerificacao& variante,
                              const QString& exercicio, PainelVerificacao& painel,
                              Atividade& atividade, Percurso percurso = Percurso::AtePrimeira);

// The exercise start's check of the data file before it is loaded: periods of `exercicio` (the
// text of TxtExercicio). True when every line passed; false after the message of the first
// failure.
bool VerificaArquivo(ArquivoLido& arquivo, const QString& exercicio, PainelVerificacao& painel,
                     Mensagens& mensagens, Atividade& atividade);
bool VerificaArquivo(const QString& caminho, const QString& exercicio, PainelVerificacao& painel,
                     Mensagens& mensagens, Atividade& atividade);

// What the import dialog's verification of a file came to.
struct ImportacaoVerificada {
    bool importado = false;
    QList<ProblemaLinha> problemas; // every faulty line of a file refused
};

// The import dialog's verification of the chosen file, through the whole file. When it passes,
// it asks whether to import; Yes runs `importarDados`, which returns true when it loaded the
// file and closed the dialog (the panel is not touched after that).
ImportacaoVerificada VerificaImportacao(ArquivoLido& arquivo, PainelVerificacao& painel,
                                        Mensagens& mensagens, Atividade& atividade,
                                        const std::function<bool()>& importarDados);
ImportacaoVerificada VerificaImportacao(const QString& caminho, PainelVerificacao& painel,
                                        Mensagens& mensagens, Atividade& atividade,
                                        const std::function<bool()>& importarDados);

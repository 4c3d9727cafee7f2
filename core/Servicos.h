#pragma once

#include "Falha.h"
#include "PaginaImpressa.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <variant>

// What the program's logic asks of the user interface. The windows get the real services
// (ui/), tests get scripted ones that answer and record what would have been shown.

enum class Icone { Nenhum, Parada, Pergunta, Exclamacao, Informacao };
enum class Botoes { Ok, OkCancelar, SimNao };
enum class Resposta { Ok, Cancelar, Sim, Nao };

// Modal message boxes and the beep. A box without a title shows "Pravex"; a carriage return
// inside the text is a line break.
class Mensagens
{
public:
    virtual ~Mensagens() = default;
    virtual Resposta mostra(const QString& texto, Icone icone = Icone::Nenhum,
                            Botoes botoes = Botoes::Ok, const QString& titulo = {}) = 0;
    virtual void bipe() = 0;
};

// The hourglass pointer and letting pending screen updates through during a long loop.
class Atividade
{
public:
    virtual ~Atividade() = default;
    virtual void ocupado(bool ligado) = 0;
    virtual void processaEventos() = 0;
    // The same from a loop that asks once per line of a file. A pass costs about as much as
    // reading a line: the real service lets events through there only every few milliseconds,
    // which looks the same on screen.
    virtual void processaEventosNoLaco() { processaEventos(); }
};

// The hourglass for as long as it lives, for a command that may keep the clerk waiting. A box
// shown meanwhile is answered with the arrow (the message service sees to it).
class Ocupado
{
public:
    explicit Ocupado(Atividade& atividade) : atividade_(atividade) { atividade_.ocupado(true); }
    ~Ocupado() { atividade_.ocupado(false); }
    Ocupado(const Ocupado&) = delete;
    Ocupado& operator=(const Ocupado&) = delete;

private:
    Atividade& atividade_;
};

// A drive as the drive lists show it: a letter, the volume's name and the folder it opens at.
struct Unidade {
    QChar letra; // lower case
    QString nome;
    QString raiz;

    // "c: [nome]", the way the drive list reports it.
    QString rotulo() const;
};

// The drives the folder lists can browse. The first is the start drive "c:".
class Unidades
{
public:
    virtual ~Unidades() = default;
    virtual QList<Unidade> lista() = 0;
    // Nothing when the drive can be read; otherwise its failure (57 or 68 for a device
    // error, which the dialogs tell apart from any other).
    virtual std::optional<Falha> verifica(const Unidade& unidade) = 0;
};

// The help viewer, opened on the program's help file.
class Ajuda
{
public:
    virtual ~Ajuda() = default;
    virtual void abre(const QString& arquivo) = 0;
};

// Ends the program at once, without running further handlers and without writing anything.
class Encerramento
{
public:
    virtual ~Encerramento() = default;
    virtual void encerra() = 0;
};

// Why no printer can take a document now.
enum class SemImpressora {
    NenhumaInstalada, // the system has no printer at all
    PadraoRemovida,   // the default printer, named by the clerk or the system, is gone
    NenhumaPadrao,    // there are printers, and none is the default
    ServicoParado,    // the print service (the print server, the spooler) is not running
    ServicoMudo,      // the print service took the request and did not answer in time
};

struct ImpressoraAusente {
    SemImpressora causa = SemImpressora::NenhumaInstalada;
    QString padrao;         // the default that is gone
    QStringList instaladas; // the printers there are, when none is the default

    // A cause that names no printer.
    static ImpressoraAusente por(SemImpressora causa) { return {causa, {}, {}}; }

    friend bool operator==(const ImpressoraAusente&, const ImpressoraAusente&) = default;
};

// The default printer's name, or why there is none to print on.
using ImpressoraPadrao = std::variant<QString, ImpressoraAusente>;

// A document the print system took as a job of the printer named: printed, or waiting in the
// queue of a printer that is paused until it resumes.
struct TrabalhoAceito {
    QString impressora;
    bool pausada = false;

    friend bool operator==(const TrabalhoAceito&, const TrabalhoAceito&) = default;
};

// A document the print system would not take (a queue that refuses jobs, a spooler that fails
// to start or end the document), with the queue's own reason where it gave one, the system's
// otherwise.
struct TrabalhoRecusado {
    QString impressora;
    QString motivo;

    friend bool operator==(const TrabalhoRecusado&, const TrabalhoRecusado&) = default;
};

// A job the print system took and then stopped before it printed: its printer failed on it
// (aborted), or someone cancelled it; with the reason the system gave.
struct TrabalhoInterrompido {
    QString impressora;
    bool cancelado = false;
    QString motivo;

    friend bool operator==(const TrabalhoInterrompido&, const TrabalhoInterrompido&) = default;
};

// What became of a document sent to a printer; a failure (81) when its pages could not be made
// ready for the print system at all.
using ResultadoImpressao =
    std::variant<TrabalhoAceito, TrabalhoRecusado, TrabalhoInterrompido, ImpressoraAusente, Falha>;

// The printers of the system. A document goes out as one job on A4 paper, upright, one page a
// sheet, in a fixed-pitch font, whatever the printer's queue would do by default. The print
// service may not answer: no call waits for it longer than a bound of a few seconds, the window
// answering meanwhile (ServicoMudo past it). A job it took is followed for a few seconds, so
// that one that stops at once is told.
class Impressao
{
public:
    virtual ~Impressao() = default;
    virtual ImpressoraPadrao impressoraPadrao() = 0;
    virtual ResultadoImpressao imprime(const QString& impressora,
                                       const DocumentoImpresso& documento) = 0;
};

// The print preview: a window that shows the pages on the page of a PDF file, each page made
// when it is shown; it asks nothing of the print service, so it opens at once whatever that
// does. Its print button calls `imprime`; it may also keep the pages in a PDF file, named
// `nomeArquivo` unless the user names it otherwise.
class Visualizacao
{
public:
    virtual ~Visualizacao() = default;
    virtual void visualiza(const DocumentoImpresso& documento, const QString& nomeArquivo,
                           const std::function<void()>& imprime) = 0;
};

// The file dialog in which the user names a file to write: one kind for every save the program
// offers. It opens in the folder last used for the kind of file, else in the program's folder.
class DialogoArquivo
{
public:
    virtual ~DialogoArquivo() = default;
    // The full path the user chose, starting from the name `sugerido`; empty when the user gave
    // up. `filtro` names the kind of file offered ("Planilha (*.csv)").
    virtual QString nomeParaGravar(const QString& titulo, const QString& sugerido,
                                   const QString& filtro) = 0;
};

// The services one window works with, handed to it when it is made.
struct Servicos {
    Mensagens& mensagens;
    Atividade& atividade;
    Unidades& unidades;
    Ajuda& ajuda;
    Encerramento& encerramento;
    Impressao& impressao;
    Visualizacao& visualizacao;
    DialogoArquivo& dialogoArquivo;
};

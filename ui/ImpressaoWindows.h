#pragma once

#include "Servicos.h"

#include <chrono>

struct HDC__;
struct _devicemodeW;

// Prints through the Windows spooler: a printer device context made with a device mode whose
// paper is A4 (paper size 9) and upright, the pages drawn on it with the system's own text
// calls, and every step of the spooler checked. A document it does not take (a printer that
// cannot be opened, StartDoc, a page or EndDoc failing) is reported with the system's reason,
// never as printed; a job it took is followed for a moment, and one stopped then is told. The
// spooler is called on a worker and waited for at most `limite`, the window answering meanwhile:
// a spooler that does not answer is told as such.
class ImpressaoWindows final : public Impressao
{
public:
    using Contexto = HDC__*;
    static constexpr std::chrono::milliseconds Limite{10000};

    // The spooler's calls the printing makes, each answering as the system call does and
    // leaving the system's error code on failure. Tests hand in one that fails where a real
    // spooler would. The calls of one document are made on one thread, not the window's.
    class Spooler
    {
    public:
        virtual ~Spooler() = default;
        // The default printer, or why there is none: none installed, none the default, the
        // default gone, the spooler not running.
        virtual ImpressoraPadrao padrao();
        virtual bool pausada(const QString& impressora);
        // The printer's device context for an A4 upright document; none when the printer
        // cannot be opened.
        virtual Contexto abre(const QString& impressora);
        // The job's number, 0 or less on failure.
        virtual int comecaDocumento(Contexto dc, const QString& nome);
        virtual int comecaPagina(Contexto dc);
        virtual int terminaPagina(Contexto dc);
        virtual int terminaDocumento(Contexto dc);
        virtual void abandonaDocumento(Contexto dc);
        virtual void fecha(Contexto dc);
        // A job's status flags (JOB_STATUS_*) and the spooler's words on it; nothing once the
        // job has left the queue.
        struct EstadoTrabalho {
            unsigned long status = 0;
            QString texto;
        };
        virtual std::optional<EstadoTrabalho> estado(const QString& impressora, int trabalho);
        virtual unsigned long ultimoErro();
    };

    explicit ImpressaoWindows(Atividade& atividade, Spooler& spooler = SpoolerDoSistema(),
                              std::chrono::milliseconds limite = Limite);

    ImpressoraPadrao impressoraPadrao() override;
    ResultadoImpressao imprime(const QString& impressora,
                               const DocumentoImpresso& documento) override;

    static Spooler& SpoolerDoSistema();
    // Sets a device mode's paper to A4 and upright, one copy.
    static void PoeEmA4(_devicemodeW& modo);
    // The system's description of an error code, as the operator reads it.
    static QString Motivo(unsigned long codigo);

private:
    Atividade& atividade_;
    Spooler& spooler_;
    std::chrono::milliseconds limite_;
};

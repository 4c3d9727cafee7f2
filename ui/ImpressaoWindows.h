#pragma once

#include "Servicos.h"

struct HDC__;
struct _devicemodeW;

// Prints through the Windows spooler: a printer device context made with a device mode whose
// paper is A4 (paper size 9) and upright, the pages drawn on it with the system's own text
// calls, and every step of the spooler checked. A document it does not take (a printer that
// cannot be opened, StartDoc, a page or EndDoc failing) is reported with the system's reason,
// never as printed.
class ImpressaoWindows final : public Impressao
{
public:
    using Contexto = HDC__*;

    // The spooler's calls the printing makes, each answering as the system call does and
    // leaving the system's error code on failure. Tests hand in one that fails where a real
    // spooler would.
    class Spooler
    {
    public:
        virtual ~Spooler() = default;
        virtual std::optional<QString> padrao();
        virtual bool pausada(const QString& impressora);
        // The printer's device context for an A4 upright document; none when the printer
        // cannot be opened.
        virtual Contexto abre(const QString& impressora);
        virtual int comecaDocumento(Contexto dc, const QString& nome);
        virtual int comecaPagina(Contexto dc);
        virtual int terminaPagina(Contexto dc);
        virtual int terminaDocumento(Contexto dc);
        virtual void abandonaDocumento(Contexto dc);
        virtual void fecha(Contexto dc);
        virtual unsigned long ultimoErro();
    };

    explicit ImpressaoWindows(Spooler& spooler = SpoolerDoSistema());

    std::optional<QString> impressoraPadrao() override;
    ResultadoImpressao imprime(const QString& impressora,
                               const DocumentoImpresso& documento) override;

    static Spooler& SpoolerDoSistema();
    // Sets a device mode's paper to A4 and upright, one copy.
    static void PoeEmA4(_devicemodeW& modo);
    // The system's description of an error code, as the operator reads it.
    static QString Motivo(unsigned long codigo);

private:
    Spooler& spooler_;
};

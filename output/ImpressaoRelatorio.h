#pragma once

#include "Adiantamento.h"
#include "Servicos.h"

#include <QList>

// Prints the register from the header and the rows in the list's order on the default printer,
// and tells the operator how it went: why there is no printer (none installed, the default
// gone, none the default, the print service stopped or silent), before a page is laid out; a
// failure that cancels the document by its description; a document the print system refused,
// or took and then stopped, by the printer's name and the reason; otherwise "Aguarde o final da
// impressão..." once the document has gone to the printer, and then whether it is paused.
void ImprimeRelatorio(const Cabecalho& cabecalho, const QList<Adiantamento>& linhas,
                      Servicos& servicos);

// Prints pages already made on the default printer and tells the operator how it went, as
// above.
void ImprimeDocumento(const DocumentoImpresso& documento, Servicos& servicos);

// The same pages in the print preview, with the same message for a cancelled document; printing
// from the preview tells the operator what F5 tells.
void VisualizaRelatorio(const Cabecalho& cabecalho, const QList<Adiantamento>& linhas,
                        Servicos& servicos);

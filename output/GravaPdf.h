#pragma once

#include "Falha.h"
#include "PaginaImpressa.h"

#include <optional>

class QIODevice;
class QPageLayout;

// Writes the document as a PDF file of pages laid out on `pagina`: the program's own writer,
// or the toolkit's where a character drawn is one the report's faces cannot show. Failure 81
// when the destination refused a write.
std::optional<Falha> GravaPdf(QIODevice& destino, const QPageLayout& pagina,
                              const DocumentoImpresso& documento);

// The same pages through the toolkit's own PDF writer, which draws any face but takes seconds
// over a long report.
std::optional<Falha> GravaPdfQt(QIODevice& destino, const QPageLayout& pagina,
                                const DocumentoImpresso& documento);

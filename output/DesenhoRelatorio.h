#pragma once

#include "Falha.h"
#include "PaginaImpressa.h"

#include <QFont>
#include <QHash>
#include <QPageLayout>
#include <QPointF>
#include <QSizeF>

#include <optional>

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;

// The report's face at a size: the fixed-pitch face the report is laid out for, or where it is
// missing the machine's face of the same metrics, so that 120 columns keep their width.
QFont FonteRelatorio(double pontos, bool negrito);

// A face as a device places it, in the device's units: one column, the ascent above the
// baseline and the height of a line.
struct MedidaFonte {
    double coluna = 0;
    double ascendente = 0;
    double altura = 0;
};

// The report's faces measured on a device, each size measured once.
class MedidasFontes
{
public:
    explicit MedidasFontes(QPaintDevice& dispositivo) : dispositivo_(dispositivo) {}

    const MedidaFonte& mede(double pontos, bool negrito);

private:
    QPaintDevice& dispositivo_;
    QHash<QPair<double, bool>, MedidaFonte> medidas_;
};

// What the pages are drawn on: a PDF file, a printer's page, the preview's screen. The page is
// laid out from the top left of its paint area, in the surface's units.
class SuperficieImpressao
{
public:
    virtual ~SuperficieImpressao() = default;

    // The paint area of a page.
    virtual QSizeF area() const = 0;
    virtual const MedidaFonte& mede(double pontos, bool negrito) = 0;
    // Starts a page (the first too), whose drawing is scaled by `escala` from the top left.
    virtual bool comecaPagina(double escala) = 0;
    virtual void escreve(double pontos, bool negrito, QPointF linhaBase, const QString& texto) = 0;
    virtual bool terminaPagina() = 0;
};

// The factor by which every page of the document is drawn: 1, or less when its widest line or
// its longest page passes the surface's area, so that nothing is lost past the edge.
double EscalaDocumento(SuperficieImpressao& superficie, const DocumentoImpresso& documento);

// Draws a page's lines from the top of the surface, each line in its own font and a column one
// character of that font wide.
void DesenhaPagina(SuperficieImpressao& superficie, const PaginaImpressa& pagina);

// Draws every page, one after another, at the document's scale. Failure 81 when the surface
// refuses a page.
std::optional<Falha> DesenhaDocumento(SuperficieImpressao& superficie,
                                      const DocumentoImpresso& documento);

// The resolution the report is laid out at for a printer or a PDF file, in dots per inch.
inline constexpr int ResolucaoImpressao = 1200;

// The page the report is printed on: A4, upright, with the margins the printer named needs (the
// toolkit's own where it needs less), or those of a PDF file when no printer is named.
QPageLayout PaginaRelatorio(const QString& impressora = {});

// Draws through a painter: on a printer or a PDF file the toolkit draws itself, or on the
// preview's screen. The positions are those of `medidas`, which may be another device's (the
// preview shows the printed page), with each face sized in that device's pixels. `paginado` is
// the device whose pages the painter fills, given a new page before each page but the first;
// none for a surface of one page.
class SuperficiePintor final : public SuperficieImpressao
{
public:
    SuperficiePintor(QPainter& pintor, MedidasFontes& medidas, QSizeF area, int resolucao,
                     QPagedPaintDevice* paginado = nullptr);

    QSizeF area() const override { return area_; }
    const MedidaFonte& mede(double pontos, bool negrito) override;
    bool comecaPagina(double escala) override;
    void escreve(double pontos, bool negrito, QPointF linhaBase, const QString& texto) override;
    bool terminaPagina() override;

private:
    QPainter& pintor_;
    MedidasFontes& medidas_;
    QSizeF area_;
    int resolucao_;
    QPagedPaintDevice* paginado_;
    bool primeira_ = true;
    QHash<QPair<double, bool>, QFont> fontes_;
};

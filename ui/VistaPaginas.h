#pragma once

#include "DesenhoRelatorio.h"

#include <QAbstractScrollArea>
#include <QBuffer>
#include <QPageLayout>
#include <QPdfWriter>

#include <memory>

// The pages of a document one under the other, as they print: each page is made and drawn only
// when it comes into view, so that the first page of a long register shows at once. The zoom
// fits the page's width until the user chooses otherwise.
class VistaPaginas final : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit VistaPaginas(QWidget* pai = nullptr);
    ~VistaPaginas() override;

    // Shows the document on pages of `pagina`; the document must outlive the view.
    void mostra(const DocumentoImpresso& documento, const QPageLayout& pagina);

    int paginas() const;
    // The page at the top of the view, from 0.
    int paginaAtual() const;
    void vaiParaPagina(int indice);

    void ajustaLargura();
    void ajustaPagina();
    void amplia(double fator);

Q_SIGNALS:
    void paginaMudou(int indice);

protected:
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    enum class Ajuste { Largura, Pagina, Livre };

    void ajusta(Ajuste ajuste);
    void atualizaBarras();
    QSizeF tamanhoPagina() const; // on the screen
    double passo() const;         // from the top of a page to the top of the next
    QRectF retangulo(int indice) const;
    const PaginaImpressa& pagina(int indice);

    const DocumentoImpresso* documento_ = nullptr;
    QPageLayout layout_;
    // The pages are placed as on the printer: measured on a device of its resolution.
    QBuffer rascunho_;
    QPdfWriter medidor_;
    MedidasFontes medidas_;
    double escala_ = 0; // of the document, as printed; 0 until the first page is drawn
    double zoom_ = 0.1; // screen pixels a printer pixel
    Ajuste ajuste_ = Ajuste::Largura;
    int atual_ = -1;
    // The last pages made, kept while they may be drawn again.
    QList<std::pair<int, PaginaImpressa>> feitas_;
};

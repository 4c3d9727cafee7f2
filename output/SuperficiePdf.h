#pragma once

#include "DesenhoRelatorio.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPageLayout>
#include <QPaintDevice>

#include <array>
#include <memory>
#include <optional>

// A device that only tells its resolution: the report's faces are measured on it as a printer
// or a PDF file of that resolution places them.
class DispositivoResolucao final : public QPaintDevice
{
public:
    explicit DispositivoResolucao(int resolucao) : resolucao_(resolucao) {}
    QPaintEngine* paintEngine() const override { return nullptr; }

protected:
    int metric(PaintDeviceMetric metrica) const override;

private:
    int resolucao_;
};

// Writes the pages as a PDF file of the report's faces, each item a run of characters placed
// where the toolkit's PDF writer places it, at a small part of its cost (it moves to every glyph
// on its own). Each face the pages draw in is embedded from its own tables, cut down to the
// glyphs drawn. The file is made in memory and handed over whole.
class SuperficiePdf final : public SuperficieImpressao
{
public:
    SuperficiePdf(const QPageLayout& pagina, int resolucao, const QString& titulo);
    ~SuperficiePdf() override;

    QSizeF area() const override;
    const MedidaFonte& mede(double pontos, bool negrito) override;
    bool comecaPagina(double escala) override;
    void escreve(double pontos, bool negrito, QPointF linhaBase, const QString& texto) override;
    bool terminaPagina() override;

    // The whole file, once every page is drawn; nothing when a character drawn has no glyph of
    // the face's width or a face cannot be embedded: then only the toolkit draws the pages.
    std::optional<QByteArray> termina();

private:
    class Face;

    int reservaObjeto();
    void comecaObjeto(int objeto);
    void gravaFluxo(int objeto, const QByteArray& dados, const QByteArray& entradas = {});
    bool gravaFace(Face& face);

    int resolucao_;
    QString titulo_;
    QRect areaPixels_;
    QRect paginaPontos_;
    DispositivoResolucao dispositivo_;
    MedidasFontes medidas_;
    std::array<std::unique_ptr<Face>, 2> faces_; // regular, bold
    QByteArray arquivo_;
    QList<qsizetype> objetos_; // each object's place in the file
    QList<int> paginas_;
    QByteArray conteudo_;
    const Face* faceAtual_ = nullptr;
    int pixelsAtual_ = 0;
};

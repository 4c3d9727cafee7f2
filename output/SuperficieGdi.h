#pragma once

#include "DesenhoRelatorio.h"

#include <QHash>

#include <functional>

struct HDC__;
struct HFONT__;

// The report's faces made for a Windows device context, in its pixels: the same placing of lines
// and columns as on every other surface, the text put down by the system's own calls. A page
// begins and ends through `comeca` and `termina` (a printer's StartPage and EndPage), either of
// which may refuse it. The context gets its own font back when the surface is done with it.
class SuperficieGdi final : public SuperficieImpressao
{
public:
    SuperficieGdi(HDC__* dc, std::function<bool()> comeca, std::function<bool()> termina);
    ~SuperficieGdi() override;
    SuperficieGdi(const SuperficieGdi&) = delete;
    SuperficieGdi& operator=(const SuperficieGdi&) = delete;

    QSizeF area() const override;
    const MedidaFonte& mede(double pontos, bool negrito) override;
    bool comecaPagina(double escala) override;
    void escreve(double pontos, bool negrito, QPointF linhaBase, const QString& texto) override;
    bool terminaPagina() override;

private:
    struct Face {
        HFONT__* fonte = nullptr;
        MedidaFonte medida;
    };

    const Face& face(double pontos, bool negrito);
    void seleciona(HFONT__* fonte);

    HDC__* dc_;
    std::function<bool()> comeca_;
    std::function<bool()> termina_;
    void* fonteDoContexto_ = nullptr; // selected before the first of ours
    QHash<QPair<double, bool>, Face> faces_;
};

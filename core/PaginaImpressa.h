#pragma once

#include <QList>
#include <QString>

// Pages of fixed-pitch text as the printer receives them: each line in one font size, its texts
// placed at columns of that size's character width.

// A text printed from a column (1 is the first) of a line.
struct ItemImpresso {
    int coluna = 1;
    QString texto;

    friend bool operator==(const ItemImpresso&, const ItemImpresso&) = default;
};

// One printed line: its items from left to right, all in the line's font. A line without
// items is an empty line of that font's height.
struct LinhaImpressa {
    double pontos = 7.5; // 8 or 7.5
    bool negrito = false;
    QList<ItemImpresso> itens;

    friend bool operator==(const LinhaImpressa&, const LinhaImpressa&) = default;
};

struct PaginaImpressa {
    QList<LinhaImpressa> linhas;

    friend bool operator==(const PaginaImpressa&, const PaginaImpressa&) = default;
};

// A document whose pages are made one at a time, as the printer or the preview reaches each.
class DocumentoImpresso
{
public:
    virtual ~DocumentoImpresso() = default;

    virtual int paginas() const = 0;
    // Page `indice`, from 0.
    virtual PaginaImpressa pagina(int indice) const = 0;
    // The pages that hold the document's widest line and its longest page: the room every page
    // needs is found from these alone.
    virtual QList<int> paginasMaiores() const = 0;
};

// A document of pages already made.
class PaginasProntas final : public DocumentoImpresso
{
public:
    explicit PaginasProntas(QList<PaginaImpressa> paginas) : paginas_(std::move(paginas)) {}

    int paginas() const override { return static_cast<int>(paginas_.size()); }
    PaginaImpressa pagina(int indice) const override { return paginas_.at(indice); }
    QList<int> paginasMaiores() const override
    {
        QList<int> todas;
        for (int i = 0; i < paginas(); ++i)
            todas.append(i);
        return todas;
    }

private:
    QList<PaginaImpressa> paginas_;
};

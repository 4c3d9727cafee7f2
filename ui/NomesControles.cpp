#include "NomesControles.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace
{

QString SemAtalho(const QString& texto)
{
    return QString(texto).remove(u'&').trimmed();
}

// The list or combo box a frame holds alone: the frame's caption is the one its eyes read for
// it.
QWidget* UnicaListaDoQuadro(const QGroupBox& quadro)
{
    QWidget* unica = nullptr;
    for (QWidget* w : quadro.findChildren<QWidget*>()) {
        const bool lista = qobject_cast<QAbstractItemView*>(w) || qobject_cast<QComboBox*>(w);
        if (!lista || w->parentWidget() == nullptr)
            continue;
        // The view inside a combo box is the combo's.
        if (qobject_cast<QComboBox*>(w->parentWidget()->parentWidget()))
            continue;
        if (unica != nullptr)
            return nullptr;
        unica = w;
    }
    return unica;
}

} // namespace

void NomeiaPelosRotulos(QWidget& janela)
{
    for (const QLabel* r : janela.findChildren<QLabel*>()) {
        if (r->buddy() != nullptr)
            r->buddy()->setAccessibleName(SemAtalho(r->text()));
    }
    for (QPushButton* b : janela.findChildren<QPushButton*>())
        b->setAccessibleName(SemAtalho(b->text()));
    for (const QGroupBox* quadro : janela.findChildren<QGroupBox*>()) {
        QWidget* lista = UnicaListaDoQuadro(*quadro);
        if (lista != nullptr && lista->accessibleName().isEmpty() && !quadro->title().isEmpty())
            lista->setAccessibleName(SemAtalho(quadro->title()));
    }
}

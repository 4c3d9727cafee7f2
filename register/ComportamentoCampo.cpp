/*
 * Gives fields and labels their colours and typing rules. PintaCampo sets fixed colours.
 * PintaRotulosInativos fades a frame's disabled labels and repeats this on each palette change
 * through a filter owned by the frame. FiltraTexto and FiltraEdicoes drop characters outside a set
 * from text the operator edits by means other than typing. ComportamentoCampo filters its field's
 * events: FocusIn colours and selects, FocusOut restores the colour and tidies the text, and
 * KeyPress applies navigation and the per-character checks.
 */
#include "ComportamentoCampo.h"

#include "Contraste.h"
#include "Foco.h"
#include "Module1.h"
#include "RegrasEntrada.h"
#include "SelecionaTexto.h"
#include "Validacao.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

void PintaCampo(QWidget& campo, const QColor& cor)
{
    // Base and Button are set without a group, so they hold in every group; the text colours are
    // set for Active and Inactive, and Disabled gets its own.
    QPalette paleta = campo.palette();
    paleta.setColor(QPalette::Base, cor);
    paleta.setColor(QPalette::Button, cor);
    for (const auto grupo : {QPalette::Active, QPalette::Inactive}) {
        paleta.setColor(grupo, QPalette::Text, CorTextoCampo);
        paleta.setColor(grupo, QPalette::ButtonText, CorTextoCampo);
        paleta.setColor(grupo, QPalette::Highlight, CorSelecao);
        paleta.setColor(grupo, QPalette::HighlightedText, CorTextoSelecionado);
    }
    paleta.setColor(QPalette::Disabled, QPalette::Text, CorTextoInativo);
    paleta.setColor(QPalette::Disabled, QPalette::ButtonText, CorTextoInativo);
    campo.setPalette(paleta);
}

namespace
{

void PintaRotulos(QWidget& moldura)
{
    // The desktop's colours are read from the application palette, because the frame's own palette
    // already carries the faded colour from an earlier call.
    const QPalette desktop = QApplication::palette(&moldura);
    QPalette paleta = moldura.palette();
    paleta.setColor(QPalette::Disabled, QPalette::WindowText,
                    Esmaecido(desktop.color(QPalette::Active, QPalette::WindowText),
                              desktop.color(QPalette::Active, QPalette::Window),
                              ContrasteRotuloInativo));
    moldura.setPalette(paleta);
}

// Paints the labels again when the desktop's colours change.
class RotulosInativos : public QObject
{
public:
    // The frame is the parent, so the filter is deleted with it.
    explicit RotulosInativos(QWidget& moldura) : QObject(&moldura), moldura_(moldura) {}

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (objeto == &moldura_ && evento->type() == QEvent::ApplicationPaletteChange)
            PintaRotulos(moldura_);
        // Returning false lets the frame handle the palette change as well.
        return false;
    }

private:
    QWidget& moldura_;
};

} // namespace

void PintaRotulosInativos(QWidget& moldura)
{
    PintaRotulos(moldura);
    moldura.installEventFilter(new RotulosInativos(moldura));
}

namespace
{

bool pertence(QChar c, ConjuntoCaracteres conjunto)
{
    switch (conjunto) {
    case ConjuntoCaracteres::Digitos:
        return c >= u'0' && c <= u'9';
    case ConjuntoCaracteres::Valor:
        return (c >= u'0' && c <= u'9') || c == u',';
    case ConjuntoCaracteres::Livre:
        return Module1::CaracteresValidos.contains(c);
    }
    // Reached only by a value outside the enumerators.
    return false;
}

} // namespace

QString FiltraTexto(const QString& texto, ConjuntoCaracteres conjunto, const QString& extras)
{
    QString limpo;
    bool virgula = false;
    for (const QChar c : texto) {
        // Extras pass even outside the set, for example '/' in the date fields.
        if (!pertence(c, conjunto) && !extras.contains(c))
            continue;
        // Only the first comma is kept, in every set: "1,2,3" becomes "1,23".
        if (c == u',') {
            if (virgula)
                continue;
            virgula = true;
        }
        limpo.append(c);
    }
    return limpo;
}

void FiltraEdicoes(QLineEdit& campo, ConjuntoCaracteres conjunto, const QString& extras)
{
    QObject::connect(
        &campo, &QLineEdit::textEdited, &campo, [&campo, conjunto, extras](const QString& t) {
            const QString limpo = FiltraTexto(t, conjunto, extras);
            // Unchanged text returns early, so the caret is not moved.
            if (limpo == t)
                return;
            // The caret moves back by the number of dropped characters. Pasting "12a3" leaves the
            // caret at 4, and it ends at 3 in "123". setText does not emit textEdited, so this
            // does not re-enter.
            const int cursor = campo.cursorPosition() - static_cast<int>(t.size() - limpo.size());
            campo.setText(limpo);
            campo.setCursorPosition(qMax(0, cursor));
        });
}

ComportamentoCampo::ComportamentoCampo(QLineEdit& campo, Regras regras)
    : QObject(&campo), campo_(campo), regras_(std::move(regras))
{
    // The slash the period fields write themselves, and the grouping points of a formatted value,
    // stay when the operator edits around them.
    QString extras;
    if (regras_.barraDiaMes)
        extras = u"/"_s;
    else if (regras_.conjunto == ConjuntoCaracteres::Valor)
        extras = u"."_s;
    FiltraEdicoes(campo_, regras_.conjunto, extras);
    // The field starts in the normal colour.
    PintaCampo(campo_, CorNormal);
    campo_.installEventFilter(this);
}

bool ComportamentoCampo::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto != &campo_)
        return false;
    switch (evento->type()) {
    case QEvent::FocusIn:
        PintaCampo(campo_, CorFoco);
        SelecionaTexto(campo_);
        if (regras_.aoEntrar)
            regras_.aoEntrar();
        // Focus events are not consumed, so the field still gets them.
        return false;
    case QEvent::FocusOut:
        PintaCampo(campo_, CorNormal);
        // formataValor wins over apara, so a value field is formatted, never just trimmed.
        if (regras_.formataValor)
            campo_.setText(FormataCampoValor(campo_.text()));
        else if (regras_.apara && campo_.text() != campo_.text().trimmed())
            campo_.setText(campo_.text().trimmed());
        return false;
    case QEvent::KeyPress:
        return teclaPressionada(static_cast<QKeyEvent&>(*evento));
    default:
        return false;
    }
}

bool ComportamentoCampo::teclaPressionada(QKeyEvent& tecla)
{
    const int codigo = tecla.key();
    // What the key does as it goes down.
    if (regras_.barraDiaMes) {
        const bool soModificador = codigo == Qt::Key_Shift || codigo == Qt::Key_Control ||
                                   codigo == Qt::Key_Alt || codigo == Qt::Key_Meta;
        // With two non-space characters and any key but Backspace, Tab or a modifier, the slash is
        // added before the key's own character is inserted: "15", then '0', gives "15/0". Because
        // of the else, a date field skips arrow navigation.
        if (codigo != Qt::Key_Backspace && codigo != Qt::Key_Tab && codigo != Qt::Key_Backtab &&
            !soModificador && campo_.text().trimmed().size() == 2) {
            campo_.setText(campo_.text() + u'/');
            campo_.setCursorPosition(static_cast<int>(campo_.text().size()));
        }
    } else if (regras_.setas &&
               (codigo == Qt::Key_Up || (codigo == Qt::Key_Left && campo_.cursorPosition() == 0))) {
        MoveFoco(campo_, false);
        // The arrow is consumed, so the caret does not move inside the field.
        return true;
    }

    // What the typed character does.
    if (codigo == Qt::Key_Backspace)
        return false;
    if (codigo == Qt::Key_Return || codigo == Qt::Key_Enter) {
        if (regras_.aoTeclarEnter)
            regras_.aoTeclarEnter();
        else
            MoveFoco(campo_);
        // Enter is consumed whether it runs aoTeclarEnter or moves the focus on.
        return true;
    }
    const QString texto = tecla.text();
    if (texto.isEmpty() || !texto[0].isPrint())
        return false; // navigation and editing keys keep their usual meaning
    if (tecla.modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false; // shortcuts such as Ctrl+V; pasted text goes through the validator
    // A single disallowed character rejects the key's whole text.
    for (const QChar c : texto) {
        char16_t caractere = c.unicode();
        bool permitido = pertence(c, regras_.conjunto);
        if (regras_.conjunto == ConjuntoCaracteres::Valor)
            permitido = FiltraNumero(caractere, true, Module1::VirgulaDigitada) != 0;
        if (!permitido)
            return true;
    }
    return false;
}

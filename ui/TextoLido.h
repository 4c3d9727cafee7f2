#pragma once

class QLabel;
class QString;

// Shows a text on a label a screen reader knows by what it is ("Totais"): the text becomes its
// accessible description too, and the change is announced, so that what the label says is read
// aloud as it changes.
void MostraTextoLido(QLabel& rotulo, const QString& texto);

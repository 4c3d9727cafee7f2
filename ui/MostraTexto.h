#pragma once

class QLineEdit;
class QString;

// Puts a text the program holds (a register read from a file) into a field whole: a field's
// maximum length limits what is typed, never what the register holds, which is written back as
// it was read. While the field shows a longer text it takes up to that length, so that a typo
// in it can be mended without cutting it; the next text the program puts there brings its own
// limit back.
void MostraTexto(QLineEdit& campo, const QString& texto);

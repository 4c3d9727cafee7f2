#pragma once

#include <QHash>
#include <QString>

// Where a file dialog opens for each kind of file (its filter): in the folder the clerk last
// picked such a file in during this run, else in the program's folder, where the program keeps
// its own files. Nothing is kept between runs: the program keeps no settings.
class PastasDosDialogos
{
public:
    // The path a dialog for `tipo` starts at: its folder and the name suggested.
    QString inicio(const QString& tipo, const QString& nome) const;
    // The clerk picked `caminho` in a dialog for `tipo`.
    void escolhido(const QString& tipo, const QString& caminho);

private:
    QHash<QString, QString> pastas_;
};

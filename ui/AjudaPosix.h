#pragma once

#include "AjudaComAviso.h"

#include <QUrl>

#include <functional>

// Opens a help file in a separate viewer process, started detached: the program never waits
// for it, and a viewer that is missing or fails cannot take the program down.
class AjudaPosix final : public AjudaComAviso
{
public:
    using AbreUrl = std::function<bool(const QUrl&)>;

    // `visualizador` is the CHM viewer's command; when it cannot be started the desktop's
    // handler for the file is tried through `abreUrl`.
    explicit AjudaPosix(Mensagens& mensagens, QString visualizador = QStringLiteral("xchm"),
                        AbreUrl abreUrl = AbreUrlNoDesktop);

    static bool AbreUrlNoDesktop(const QUrl& url);

private:
    bool abreVisualizador(const QString& caminho) override;

    QString visualizador_;
    AbreUrl abreUrl_;
};

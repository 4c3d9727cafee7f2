#pragma once

#include "AjudaComAviso.h"

#include <functional>

// Opens the compiled help file in the system's own help viewer (HtmlHelp), owned by the window
// that is active on the screen, on the file's default topic.
class AjudaWindows final : public AjudaComAviso
{
public:
    // Shows the file's default topic with `dono` as owner window; the viewer's window, or 0
    // when it could not be opened.
    using Mostra = std::function<quintptr(quintptr dono, const QString& arquivo)>;

    explicit AjudaWindows(Mensagens& mensagens, Mostra mostra = MostraNoHtmlHelp);

    static quintptr MostraNoHtmlHelp(quintptr dono, const QString& arquivo);

private:
    bool abreVisualizador(const QString& caminho) override;

    Mostra mostra_;
};

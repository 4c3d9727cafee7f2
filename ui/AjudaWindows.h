#pragma once

#include "Servicos.h"

#include <functional>

// Opens the compiled help file in the system's own help viewer (HtmlHelp), owned by the window
// that is active on the screen, on the file's default topic. A missing file is told to the
// operator in a message box, as on the other systems; the viewer reports anything else itself.
class AjudaWindows final : public Ajuda
{
public:
    // Shows the file's default topic with `dono` as owner window; the viewer's window, or 0.
    using Mostra = std::function<quintptr(quintptr dono, const QString& arquivo)>;

    explicit AjudaWindows(Mensagens& mensagens, Mostra mostra = MostraNoHtmlHelp);

    void abre(const QString& arquivo) override;

    static quintptr MostraNoHtmlHelp(quintptr dono, const QString& arquivo);

private:
    Mensagens& mensagens_;
    Mostra mostra_;
};

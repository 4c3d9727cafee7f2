/*
 * Shows help through the injected Mostra, by default HtmlHelpW, owned by the active window's
 * native handle or by no window.
 */
#include "AjudaWindows.h"

#include <QApplication>
#include <QDir>
#include <QWidget>

#include <windows.h>

#include <htmlhelp.h>

AjudaWindows::AjudaWindows(Mensagens& mensagens, Mostra mostra)
    : AjudaComAviso(mensagens), mostra_(std::move(mostra))
{
}

quintptr AjudaWindows::MostraNoHtmlHelp(quintptr dono, const QString& arquivo)
{
    const std::wstring caminho = QDir::toNativeSeparators(arquivo).toStdWString();
    return reinterpret_cast<quintptr>(
        ::HtmlHelpW(reinterpret_cast<HWND>(dono), caminho.c_str(), HH_DISPLAY_TOPIC, 0));
}

bool AjudaWindows::abreVisualizador(const QString& caminho)
{
    const QWidget* ativa = QApplication::activeWindow();
    // With no active window the owner is 0; a zero viewer handle from Mostra counts as failure.
    return mostra_(ativa ? static_cast<quintptr>(ativa->winId()) : 0, caminho) != 0;
}

#include "AjudaWindows.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QWidget>

#include <windows.h>

#include <htmlhelp.h>

using namespace Qt::Literals::StringLiterals;

AjudaWindows::AjudaWindows(Mensagens& mensagens, Mostra mostra)
    : mensagens_(mensagens), mostra_(std::move(mostra))
{
}

quintptr AjudaWindows::MostraNoHtmlHelp(quintptr dono, const QString& arquivo)
{
    const std::wstring caminho = QDir::toNativeSeparators(arquivo).toStdWString();
    return reinterpret_cast<quintptr>(
        ::HtmlHelpW(reinterpret_cast<HWND>(dono), caminho.c_str(), HH_DISPLAY_TOPIC, 0));
}

void AjudaWindows::abre(const QString& arquivo)
{
    const QFileInfo info(arquivo);
    const QString caminho = info.absoluteFilePath();
    if (!info.isFile()) {
        mensagens_.mostra(u"O arquivo de ajuda não foi encontrado:\r"_s +
                          QDir::toNativeSeparators(caminho));
        return;
    }
    const QWidget* ativa = QApplication::activeWindow();
    mostra_(ativa ? static_cast<quintptr>(ativa->winId()) : 0, caminho);
}

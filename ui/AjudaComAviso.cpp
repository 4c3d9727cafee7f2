#include "AjudaComAviso.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

void AjudaComAviso::abre(const QString& arquivo)
{
    const QFileInfo info(arquivo);
    // An absolute path can never be taken by a viewer for one of its options.
    const QString caminho = info.absoluteFilePath();
    const QString mostrado = QDir::toNativeSeparators(caminho);
    if (!info.isFile()) {
        mensagens_.mostra(u"O arquivo de ajuda não foi encontrado:\r"_s + mostrado);
        return;
    }
    if (!abreVisualizador(caminho))
        mensagens_.mostra(u"Não foi possível abrir o arquivo de ajuda:\r"_s + mostrado +
                          u"\r\rNenhum visualizador de ajuda pôde ser iniciado."_s);
}

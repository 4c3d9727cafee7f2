// The peak memory of the program with the register loaded: the real main window on the
// offscreen screen, the exercise started from the data file in FOLDER as "I&niciar" does.
// Without arguments the window stays empty, which is the program's own cost; with "relatorio"
// the loaded register is then shown in the print preview (closed once its first page is drawn),
// printed into a PDF file and imported from its own data file, as Shift+F5, F5 and F8 do.
//
//   pravex_memoria [PASTA ANO [relatorio]]
//
// Prints the rows loaded and the process's peak resident size in KiB.

#include "Aplicacao.h"
#include "Caminhos.h"
#include "FrmAdiantamentos.h"
#include "FrmImportacao.h"
#include "ServicosMudos.h"
#include "VisualizacaoQt.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const bool relatorio = argc == 4 && qstrcmp(argv[3], "relatorio") == 0;
    if (argc != 1 && argc != 3 && !relatorio) {
        std::fprintf(stderr, "uso: pravex_memoria [PASTA ANO [relatorio]]\n");
        return 2;
    }
    Aplicacao app(argc, argv);
    ServicosMudos mudos;
    VisualizacaoQt visualizacao(mudos.mensagens, mudos.dialogoArquivo);
    Servicos servicos{mudos.mensagens,    mudos.atividade, mudos.unidades, mudos.ajuda,
                      mudos.encerramento, mudos.impressao, visualizacao,   mudos.dialogoArquivo};
    FrmAdiantamentos janela(servicos);
    MostraAtiva(janela);
    mudos.mensagens.mostradas.clear(); // the start hint
    if (argc >= 3) {
        DefinePastaPrograma(QString::fromLocal8Bit(argv[1]));
        janela.findChild<QLineEdit*>(QStringLiteral("TxtExercicio"))
            ->setText(QString::fromLocal8Bit(argv[2]));
        janela.CmdCarrega_Click();
        QCoreApplication::processEvents();
        if (!mudos.mensagens.mostradas.isEmpty()) {
            std::fprintf(stderr, "%s\n", qUtf8Printable(mudos.mensagens.mostradas.first()));
            return 1;
        }
    }
    QTemporaryDir pasta;
    if (relatorio) {
        QTimer fecha;
        QObject::connect(&fecha, &QTimer::timeout, &fecha, [&] {
            if (auto* previa =
                    qobject_cast<JanelaVisualizacao*>(QApplication::activeModalWidget())) {
                fecha.stop();
                QCoreApplication::processEvents(); // the first page drawn on the screen
                previa->reject();
            }
        });
        fecha.start(0);
        janela.visualizaRelatorio();
        mudos.impressao.arquivoPdf = pasta.filePath(QStringLiteral("relatorio.pdf"));
        janela.CmdImprimir_Click();
        QCoreApplication::processEvents();
        mudos.unidades.raizC = QString::fromLocal8Bit(argv[1]);
        mudos.mensagens.respostaSimNao = Resposta::Sim;
        {
            FrmImportacao importacao(janela, servicos, &janela);
            importacao.show();
            QCoreApplication::processEvents();
            importacao.CmdImportar_Click();
            QCoreApplication::processEvents();
        }
        const QStringList esperadas{QStringLiteral("Aguarde o final da impressão..."),
                                    QStringLiteral("Verificação concluida. Deseja Importar os "
                                                   "dados agora ?"),
                                    QStringLiteral("Importação efetuada com sucesso!")};
        if (mudos.mensagens.mostradas != esperadas) {
            std::fprintf(stderr, "%s\n", qUtf8Printable(mudos.mensagens.mostradas.join(u'|')));
            return 1;
        }
    }
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    std::printf("linhas %d pico_kb %ld\n", janela.lista().linhas(), uso.ru_maxrss);
    return 0;
}

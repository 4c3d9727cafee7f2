/*
 * Starts a writer program again and again and kills it after a random delay once it has printed
 * something. After each kill it checks that the target file holds exactly one of the given
 * versions. It counts the leftover files named after the target, runs the cleanup a program start
 * runs, and fails if any leftover survives. The fixed seed makes the delays repeat from run to
 * run. The first failure ends the loop with its reason in `falha`, and `porVersao` counts how
 * often each version was found.
 */
#include "MortesAleatorias.h"

#include "PastaTemporaria.h"
#include "Substituto.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

using namespace Qt::Literals::StringLiterals;

namespace
{

// The files beside `arquivo` named after it.
QStringList Sobras(const QFileInfo& arquivo)
{
    QStringList sobras;
    // Matches any file whose name contains the target's name, hidden ones included: for
    // "dados.bin", both ".dados.bin.tmp" and "dados.bin~", but never the target itself.
    for (const QString& nome : QDir(arquivo.path()).entryList(QDir::Files | QDir::Hidden))
        if (nome != arquivo.fileName() && nome.contains(arquivo.fileName()))
            sobras.append(nome);
    return sobras;
}

} // namespace

ResultadoMortes MataAoAcaso(const QString& programa, const QStringList& argumentos,
                            const QString& arquivo, const QList<QByteArray>& versoes, int mortes,
                            int janelaMs)
{
    ResultadoMortes r;
    r.porVersao = QList<int>(versoes.size(), 0);
    const QFileInfo info(arquivo);
    QRandomGenerator sorteio(20050301);
    for (int morte = 0; morte < mortes; ++morte) {
        QProcess processo;
        // Wine now and then refuses to create a process while others come and go (an
        // "internal error"): such a start is tried again.
        for (int tentativa = 0; tentativa < 5; ++tentativa) {
            processo.start(programa, argumentos);
            if (processo.waitForStarted() || processo.error() != QProcess::FailedToStart)
                break;
            QThread::msleep(200);
        }
        // The kill window only starts once the writer has printed its first output, which it must
        // do within 60 seconds.
        if (processo.state() != QProcess::Running || !processo.waitForReadyRead(60'000)) {
            r.falha = u"the writer did not start (kill %1, %2, exit %3): "_s.arg(morte)
                          .arg(processo.errorString())
                          .arg(processo.exitCode()) +
                      QString::fromLocal8Bit(processo.readAllStandardError());
            return r;
        }
        // The delay is in microseconds: janelaMs 50 gives a sleep from 0 to 49,999 µs.
        QThread::usleep(sorteio.bounded(janelaMs * 1000));
        processo.kill();
        processo.waitForFinished();
        if (processo.exitStatus() != QProcess::CrashExit) {
            r.falha = u"the writer stopped by itself: "_s +
                      QString::fromLocal8Bit(processo.readAllStandardError());
            return r;
        }
        const qsizetype versao = versoes.indexOf(LeBytes(arquivo));
        if (versao < 0) {
            r.falha =
                u"kill %1 left %2 bytes of no version"_s.arg(morte).arg(QFileInfo(arquivo).size());
            return r;
        }
        ++r.porVersao[versao];
        ++r.mortes;
        // What the killed writer left beside the file is what the program's next start removes.
        const qsizetype sobras = Sobras(info).size();
        RemoveTemporariosAbandonados(info.path());
        if (const QStringList ficam = Sobras(info); !ficam.isEmpty()) {
            r.falha = u"kill %1 left %2, which a start would not remove"_s.arg(morte).arg(
                ficam.join(u", "_s));
            return r;
        }
        r.sobras += static_cast<int>(sobras);
    }
    return r;
}

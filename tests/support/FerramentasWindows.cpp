/*
 * Runs a Linux tool from a Windows test under Wine. Wine's start.exe does not wait, so the code
 * writes a shell script that sends the tool's output to one file and its exit status to another.
 * It then polls for the status file for up to 30 seconds before reading both. Every path in the
 * script goes through `Arquivo`, which asks Wine's kernel32 for the Linux name of a Windows path.
 * `Aspas` quotes each word for sh.
 */
#include "Ferramentas.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <windows.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Wraps text in single quotes for sh and turns each inner quote into '\'' (close, escaped quote,
// reopen), so it's becomes 'it'\''s'.
QString Aspas(const QString& texto)
{
    QString citado = texto;
    citado.replace(u"'"_s, u"'\\''"_s);
    return u'\'' + citado + u'\'';
}

} // namespace

QByteArray SaidaDaFerramenta(const QString& programa, const QStringList& argumentos)
{
    // Wine's start runs a Linux program but does not wait for it: a script of the tool's writes
    // what it printed and then its status, which the test waits for.
    const QTemporaryDir pasta;
    const QString saida = pasta.filePath(u"saida"_s);
    const QString fim = pasta.filePath(u"fim"_s);
    QString comando = Aspas(u"/usr/bin/"_s + programa);
    for (const QString& argumento : argumentos)
        comando += u' ' + Aspas(argumento);
    const QString script = pasta.filePath(u"roda.sh"_s);
    QFile arquivo(script);
    EXPECT_TRUE(arquivo.open(QIODevice::WriteOnly));
    // The status is written to fim.novo and then renamed to fim, so the polling loop never finds
    // fim before its content is complete.
    arquivo.write((comando + u" > "_s + Aspas(Arquivo(saida)) + u"\necho $? > "_s +
                   Aspas(Arquivo(fim) + u".novo"_s) + u"\nmv "_s +
                   Aspas(Arquivo(fim) + u".novo"_s) + u' ' + Aspas(Arquivo(fim)) + u'\n')
                      .toUtf8());
    arquivo.close();
    QProcess::execute(u"start.exe"_s, {u"/unix"_s, u"/bin/sh"_s, Arquivo(script)});
    const QDeadlineTimer prazo(30000);
    while (!QFile::exists(fim) && !prazo.hasExpired())
        QThread::msleep(20);
    QFile status(fim);
    EXPECT_TRUE(status.open(QIODevice::ReadOnly)) << programa.toStdString();
    EXPECT_EQ(status.readAll().trimmed(), "0") << programa.toStdString();
    QFile lida(saida);
    return lida.open(QIODevice::ReadOnly) ? lida.readAll() : QByteArray();
}

QString Arquivo(const QString& caminho)
{
    // Wine's kernel32 gives the Linux path of a Windows one.
    using ParaUnix = char*(__cdecl*)(const wchar_t*);
    const auto paraUnix = reinterpret_cast<ParaUnix>(reinterpret_cast<void*>(
        ::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    // Outside Wine the export is absent, and the path is returned as given.
    if (paraUnix == nullptr)
        return caminho;
    const std::wstring nativo = QDir::toNativeSeparators(caminho).toStdWString();
    char* unix = paraUnix(nativo.c_str());
    if (unix == nullptr)
        return caminho;
    const QString resultado = QString::fromLocal8Bit(unix);
    ::HeapFree(::GetProcessHeap(), 0, unix);
    return resultado;
}

#pragma once

#include <QProcess>
#include <QString>

#include <chrono>

// Another program that holds a file for a while, as a virus scanner, an indexer or a file
// server does (RetemArquivoPosix.cpp, RetemArquivoWindows.cpp): it holds the file once this is
// made, and lets it go when its time is over.
class ArquivoRetido
{
public:
    ArquivoRetido(const QString& arquivo, std::chrono::milliseconds tempo);
    // Waits for the program to let the file go and end.
    ~ArquivoRetido();
    ArquivoRetido(const ArquivoRetido&) = delete;
    ArquivoRetido& operator=(const ArquivoRetido&) = delete;

    // Whether the program got hold of the file.
    bool retendo() const { return retendo_; }

private:
    QProcess programa_;
    bool retendo_ = false;
};

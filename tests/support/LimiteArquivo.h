#pragma once

#include <QString>

#include <memory>

// A limit on the size of the files this process writes, lowered for a test and put back when it
// goes: a write past it then fails for real, as on a full disk.
class LimiteArquivo
{
public:
    explicit LimiteArquivo(qint64 bytes);
    ~LimiteArquivo();
    LimiteArquivo(const LimiteArquivo&) = delete;
    LimiteArquivo& operator=(const LimiteArquivo&) = delete;

    // Empty when the limit holds; otherwise why the system cannot set it (the test skips).
    QString motivo() const { return motivo_; }
    // Why this system has no such limit at all; empty where it has.
    static QString indisponivel();

private:
    struct Anterior;
    std::unique_ptr<Anterior> anterior_;
    QString motivo_;
};

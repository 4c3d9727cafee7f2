#pragma once

#include <QString>

#include <memory>

// How a try at one lock ended.
enum class Tranca { Tomada, Ocupada, Impossivel };

// The two locks a system holds for one program folder, each taken once and held for as long as
// this lives. The system lets both go when their holder ends, however it ends, so a lock left by
// an instance that was killed never blocks the next start. One file per system
// (InstanciaUnicaPosix.cpp, InstanciaUnicaWindows.cpp) makes them, in TravasDoSistema.
class TravasSistema
{
public:
    virtual ~TravasSistema() = default;
    // The lock that needs no disk at all and guards every login of this machine.
    virtual Tranca tomaDaMaquina() = 0;
    // The lock on the lock file in the folder, which a network share carries to the other
    // machines. The file is opened as it stands, made empty when missing, never written.
    virtual Tranca tomaDoArquivo(const QString& caminho) = 0;
};

std::unique_ptr<TravasSistema> TravasDoSistema(const QString& pastaPrograma);

// Holds the lock that tells a second start of the program that one is already running on the
// same program folder, whoever started it: the lock lies in that folder, beside the data it
// guards.
class InstanciaUnica
{
public:
    explicit InstanciaUnica(const QString& pastaPrograma);
    // With locks of another kind than the system's (a test's).
    InstanciaUnica(const QString& pastaPrograma, std::unique_ptr<TravasSistema> travas);
    ~InstanciaUnica();
    InstanciaUnica(const InstanciaUnica&) = delete;
    InstanciaUnica& operator=(const InstanciaUnica&) = delete;

    // True when this process is the only running instance.
    bool primeira() const { return primeira_; }

    // The lock's file in a program folder.
    static QString caminhoTrava(const QString& pastaPrograma);

private:
    std::unique_ptr<TravasSistema> travas_;
    bool primeira_ = false;
};

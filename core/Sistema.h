#pragma once

#include "Falha.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

class QFile;

// What the program asks of the operating system's files, in one shape for every system: a file
// written whole and synced before it takes another's name, links, the read back from the medium,
// the regular-file checks. SistemaPosix.cpp and SistemaWindows.cpp each implement it the system's
// own way; CMake compiles the one of the system built for, and nothing above this asks which.
namespace Sistema
{

// What a path names now: links are followed.
struct Estado {
    bool existe = false;
    bool regular = false;
    // Why the file cannot be written over (it was made read-only); nothing when it can.
    std::optional<Falha> semEscrita;
};
Estado EstadoDe(const QString& caminho);

// A file this program creates and writes, closed when it goes. Every write, the sync and the
// close report their failure; a short write is a medium that filled up.
class ArquivoNovo
{
public:
    ArquivoNovo() = default;
    ArquivoNovo(const ArquivoNovo&) = delete;
    ArquivoNovo& operator=(const ArquivoNovo&) = delete;
    ~ArquivoNovo();

    // Creates `caminho`, which must not exist yet; `nomeTomado` tells the caller to try another
    // name. The file takes the permissions of `modelo` when one is given and exists.
    std::optional<Falha> cria(const QString& caminho, const QString& modelo, bool& nomeTomado);
    // Writes all of `dados`; returns how much went, and sets `falha` when not all of it did.
    qint64 escreve(const char* dados, qint64 tamanho, std::optional<Falha>& falha);
    // What was written reaches the medium.
    std::optional<Falha> sincroniza();
    // Closes the file; a failed close can mean lost data, so it is reported.
    std::optional<Falha> fecha();
    bool aberto() const { return descritor_ != Fechado; }

private:
    static constexpr qintptr Fechado = -1;
    qintptr descritor_ = Fechado; // a descriptor or a handle, as the system gives it
};

// Reads a whole file from the medium itself, not from what the system keeps of it in memory,
// handing it over block by block.
std::optional<Falha> LeDoMeio(const QString& caminho,
                              const std::function<void(QByteArrayView)>& cadaBloco);

// Gives `novo` the name `destino`, replacing the file there in one step, durably.
std::optional<Falha> Substitui(const QString& novo, const QString& destino);
// Removes a file.
std::optional<Falha> Remove(const QString& caminho);
// Makes the names just added to or removed from a folder survive a power cut.
std::optional<Falha> SincronizaPasta(const QString& pasta);
// Creates a folder; one that exists already is no failure.
std::optional<Falha> CriaPasta(const QString& pasta);

// Sets a file's modification time; false when the system would not.
bool DefineModificacao(const QString& caminho, const QDateTime& quando);

// A second name for an existing file: a hard link.
enum class Ligacao { Feita, NomeTomado, Impossivel };
Ligacao Liga(const QString& existente, const QString& novo);

// Opens a file for reading only when it is a regular file: a folder, a pipe, a device at the
// path gets failure 75 at once, never a read that waits forever or reads nothing.
std::optional<Falha> AbreParaLeitura(QFile& arquivo);

// Whether two paths name one and the same file on disk.
bool MesmoArquivo(const QString& a, const QString& b);

} // namespace Sistema

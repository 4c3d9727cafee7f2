/*
 * Writes a new file under a random name beside its destination, then puts it in the destination's
 * place only after it is synced, optionally read back from the medium and compared, and closed.
 * ArquivoSubstituto is a write-only QIODevice whose writes go straight through
 * Sistema::ArquivoNovo. The calls run in this order: abre, the writes, then sincroniza, confere or
 * confereCom (each optional), and confirma. descarta, which the destructor also runs, closes and
 * removes any temporary file that remains. The two free functions recognise and delete temporaries
 * of the same name pattern.
 */
#include "Substituto.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace
{

constexpr auto Sufixo = ".novo-";
constexpr int TamanhoAleatorio = 6;

// Appends the suffix and six characters drawn from 62 letters and digits; sizeof counts the
// closing null, so the minus one keeps it from being drawn. EhTemporarioDoPrograma matches this
// same suffix and length.
QString NomeTemporario(const QString& destino)
{
    static constexpr char Letras[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString nome = destino + QLatin1String(Sufixo);
    for (int i = 0; i < TamanhoAleatorio; ++i)
        nome += QLatin1Char(Letras[QRandomGenerator::global()->bounded(int(sizeof Letras) - 1)]);
    return nome;
}

Falha NaoConfere()
{
    return Falha{Falha::ErroDispositivo, u"A cópia gravada não confere com o original"_s};
}

} // namespace

ArquivoSubstituto::ArquivoSubstituto(QString destino) : destino_(std::move(destino)) {}

ArquivoSubstituto::~ArquivoSubstituto()
{
    descarta();
}

std::optional<Falha> ArquivoSubstituto::abre()
{
    // A link is followed: the file it names is replaced, and the link stays.
    if (const QFileInfo link(destino_); link.isSymbolicLink() && link.exists())
        destino_ = link.canonicalFilePath();
    if (!QFileInfo(destino_).absoluteDir().exists())
        return Falha::numerada(Falha::CaminhoNaoEncontrado);
    const Sistema::Estado anterior = Sistema::EstadoDe(destino_);
    // Only a regular file is replaced: never a folder, a pipe or a device at the name.
    if (anterior.existe && !anterior.regular)
        return Falha::numerada(Falha::ErroAcessoCaminho);
    // A file made read-only keeps its contents.
    if (anterior.existe && anterior.semEscrita)
        return anterior.semEscrita;
    std::optional<Falha> falha;
    // Up to 16 random names are tried. Only a name already taken leads to another try; any other
    // failure returns at once. After 16 taken names, the last of those failures is returned.
    for (int tentativa = 0; tentativa < 16; ++tentativa) {
        const QString nome = NomeTemporario(destino_);
        bool nomeTomado = false;
        // The new file keeps the permissions of the one it replaces.
        falha = arquivo_.cria(nome, anterior.existe ? destino_ : QString(), nomeTomado);
        if (!falha) {
            temporario_ = nome;
            // Unbuffered, so each write reaches writeData and the file at once, and a short write
            // shows up at the call that made it.
            QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
            return std::nullopt;
        }
        if (!nomeTomado)
            return falha;
    }
    return falha;
}

qint64 ArquivoSubstituto::readData(char*, qint64)
{
    // The device is write-only, so any read fails.
    return -1;
}

qint64 ArquivoSubstituto::writeData(const char* dados, qint64 tamanho)
{
    std::optional<Falha> falha;
    const qint64 escritos = arquivo_.escreve(dados, tamanho, falha);
    if (falha) {
        falhaEscrita_ = *falha;
        // A write that got some bytes out reports their count, so the caller sees a short write;
        // -1 comes only when nothing was written. falhaDeEscrita keeps the reason either way.
        return escritos > 0 ? escritos : -1;
    }
    return escritos;
}

std::optional<Falha> ArquivoSubstituto::sincroniza()
{
    if (!arquivo_.aberto())
        return Falha::numerada(Falha::NomeArquivoInvalido);
    if (std::optional<Falha> falha = arquivo_.sincroniza())
        return falha;
    sincronizado_ = true;
    return std::nullopt;
}

std::optional<Falha>
ArquivoSubstituto::releDoMeio(const std::function<void(QByteArrayView)>& cadaBloco)
{
    if (!sincronizado_) {
        if (std::optional<Falha> falha = sincroniza())
            return falha;
    }
    return Sistema::LeDoMeio(temporario_, cadaBloco);
}

std::optional<Falha> ArquivoSubstituto::confere(const QByteArray& sha256)
{
    QCryptographicHash soma(QCryptographicHash::Sha256);
    if (std::optional<Falha> falha =
            releDoMeio([&soma](QByteArrayView bloco) { soma.addData(bloco); }))
        return falha;
    if (soma.result() != sha256)
        return NaoConfere();
    return std::nullopt;
}

std::optional<Falha> ArquivoSubstituto::confereCom(QByteArrayView conteudo)
{
    qsizetype lidos = 0;
    bool igual = true;
    if (std::optional<Falha> falha = releDoMeio([&](QByteArrayView bloco) {
            // The size test comes first, so sliced never reaches past the end of conteudo. With 10
            // bytes expected and a 12-byte block, 12 > 10 makes the test false and the slice is
            // skipped.
            igual = igual && bloco.size() <= conteudo.size() - lidos &&
                    bloco == conteudo.sliced(lidos, bloco.size());
            lidos += bloco.size();
        }))
        return falha;
    // A copy shorter than conteudo matches block by block, so the total read is compared too.
    if (!igual || lidos != conteudo.size())
        return NaoConfere();
    return std::nullopt;
}

std::optional<Falha> ArquivoSubstituto::confirma(const std::function<void()>& antesDaTroca)
{
    if (!sincronizado_) {
        if (std::optional<Falha> falha = sincroniza())
            return falha;
    }
    // The sync comes before the close, and the close before the rename, so the destination's name
    // never goes to an unsynced or unclosed file. A failed close or rename drops the temporary,
    // leaving the destination as it was.
    QIODevice::close();
    if (std::optional<Falha> falha = arquivo_.fecha()) {
        descarta();
        return falha;
    }
    if (antesDaTroca)
        antesDaTroca();
    if (std::optional<Falha> falha = Sistema::Substitui(temporario_, destino_)) {
        descarta();
        return falha;
    }
    // Once renamed, no temporary is left, so descarta must no longer remove anything.
    temporario_.clear();
    return Sistema::SincronizaPasta(QFileInfo(destino_).absolutePath());
}

void ArquivoSubstituto::descarta()
{
    if (isOpen())
        QIODevice::close();
    if (arquivo_.aberto())
        arquivo_.fecha();
    if (!temporario_.isEmpty())
        Sistema::Remove(std::exchange(temporario_, QString()));
}

bool EhTemporarioDoPrograma(const QString& nome)
{
    // Beside the program's own files only: its data, submission and backup files.
    static const QRegularExpression padrao(
        u"^(Pravex|pravexenvio)[^/]*\\.txt\\.novo-[A-Za-z0-9]{%1}$"_s.arg(TamanhoAleatorio));
    return padrao.match(nome).hasMatch();
}

void RemoveTemporariosAbandonados(const QString& pasta)
{
    // Hidden and system entries are listed too; links are skipped below, so only regular files of
    // the pattern are removed.
    const QFileInfoList achados =
        QDir(pasta).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& f : achados) {
        if (f.isFile() && !f.isSymbolicLink() && EhTemporarioDoPrograma(f.fileName()))
            QFile::remove(f.filePath());
    }
}

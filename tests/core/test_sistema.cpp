// What the program asks of the system's files, the same on every system.
#include "ImprimeQt.h"
#include "PastaTemporaria.h"
#include "Sistema.h"
#include "Substituto.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

QStringList Conteudo(const QString& pasta)
{
    return QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                 QDir::Name);
}

// CR LF, a lone CR and every byte value: a file written or read in text mode would change.
QByteArray Binario(int tamanho)
{
    // Byte i is i*31 mod 256; since 31 is odd, each run of 256 consecutive indices yields every
    // byte value once (i=1 gives 31, i=9 gives 279-256=23). The result is tamanho+3 bytes long.
    QByteArray b;
    for (int i = 0; i < tamanho; ++i)
        b.append(static_cast<char>(i * 31 % 256));
    return b + "\r\n\r";
}

// The old contents stay under the destination's name until confirma; only then do the new bytes
// take it.
TEST(Sistema, OSubstitutoTomaONomeSoQuandoConfirmado)
{
    PastaTemporaria pasta;
    const QString destino = pasta.escreve(u"Pravex2005.txt"_s, "antigo\r\n");
    const QByteArray novo = Binario(200 * 1024);
    {
        ArquivoSubstituto arquivo(destino);
        ASSERT_EQ(arquivo.abre(), std::nullopt);
        ASSERT_EQ(arquivo.write(novo), novo.size());
        // Before confirma, the bytes written so far go somewhere other than the destination.
        EXPECT_EQ(LeBytes(destino), "antigo\r\n");
        ASSERT_EQ(arquivo.confirma(), std::nullopt);
    }
    EXPECT_EQ(LeBytes(destino), novo);
    // Nothing the substitute used is left beside the destination.
    EXPECT_EQ(Conteudo(pasta.caminho()), QStringList{u"Pravex2005.txt"_s});
}

// Destroyed without confirma: the old file is kept and the side file goes.
TEST(Sistema, OSubstitutoDescartadoDeixaOAnteriorESemSobras)
{
    PastaTemporaria pasta;
    const QString destino = pasta.escreve(u"Pravex2005.txt"_s, "antigo\r\n");
    {
        ArquivoSubstituto arquivo(destino);
        ASSERT_EQ(arquivo.abre(), std::nullopt);
        ASSERT_EQ(arquivo.write("novo"), 4);
        // While open, the substitute has a second entry of its own in the same folder as the
        // destination.
        EXPECT_EQ(Conteudo(pasta.caminho()).size(), 2);
    }
    EXPECT_EQ(LeBytes(destino), "antigo\r\n");
    EXPECT_EQ(Conteudo(pasta.caminho()), QStringList{u"Pravex2005.txt"_s});
}

TEST(Sistema, OSubstitutoConfereOQueLeuDoMeio)
{
    PastaTemporaria pasta;
    const QByteArray novo = Binario(70 * 1024);
    // The destination does not exist yet, so abre must also work for a new name.
    ArquivoSubstituto arquivo(pasta.arquivo(u"PravexBkp2005.txt"_s));
    ASSERT_EQ(arquivo.abre(), std::nullopt);
    ASSERT_EQ(arquivo.write(novo), novo.size());
    // confere takes the SHA-256 digest of the original and checks it against what it reads back
    // from the written file.
    EXPECT_EQ(arquivo.confere(QCryptographicHash::hash(novo, QCryptographicHash::Sha256)),
              std::nullopt);
    const std::optional<Falha> outro =
        arquivo.confere(QCryptographicHash::hash("outro", QCryptographicHash::Sha256));
    ASSERT_TRUE(outro.has_value());
    EXPECT_EQ(outro->texto(), u"57 - A cópia gravada não confere com o original"_s);

    // Compared byte for byte: one byte off in a later block, one short, one more.
    EXPECT_EQ(arquivo.confereCom(novo), std::nullopt);
    QByteArray trocado = novo;
    // Byte 65541 lies past the first 64 KiB; flipping its lowest bit leaves the size unchanged.
    trocado[64 * 1024 + 5] = char(trocado[64 * 1024 + 5] ^ 1);
    // An empty expectation must fail too, since the written file has 70 KiB + 3 bytes.
    for (const QByteArray& esperado : {trocado, novo.chopped(1), novo + 'x', QByteArray()}) {
        SCOPED_TRACE(esperado.size());
        const std::optional<Falha> diferente = arquivo.confereCom(esperado);
        ASSERT_TRUE(diferente.has_value());
        EXPECT_EQ(diferente->texto(), u"57 - A cópia gravada não confere com o original"_s);
    }
}

TEST(Sistema, LeDoMeioEntregaOArquivoInteiroEmBlocos)
{
    PastaTemporaria pasta;
    // The sizes straddle 64 KiB: just under it, exactly at it, and several blocks with a
    // remainder.
    for (const int tamanho : {0, 1, 64 * 1024 - 3, 64 * 1024, 300 * 1024 + 7}) {
        SCOPED_TRACE(tamanho);
        // Binario adds 3 bytes, so tamanho-3 gives exactly tamanho: 65536 comes from
        // Binario(65533).
        const QByteArray dados = tamanho == 0 ? QByteArray() : Binario(tamanho - 3);
        const QString caminho = pasta.escreve(u"dados.txt"_s, dados);
        QByteArray lido;
        EXPECT_EQ(Sistema::LeDoMeio(caminho, [&](QByteArrayView b) { lido.append(b); }),
                  std::nullopt);
        EXPECT_EQ(lido, dados);
    }
    const std::optional<Falha> falta =
        Sistema::LeDoMeio(pasta.arquivo(u"falta.txt"_s), [](QByteArrayView) {});
    ASSERT_TRUE(falta.has_value());
    // A missing file is reported as 53, the same number Remove and AbreParaLeitura give for it.
    EXPECT_EQ(falta->numero, 53);
}

TEST(Sistema, OQueNaoEhArquivoNaoSeSubstituiNemSeLe)
{
    PastaTemporaria pasta;
    // A folder takes the data file's name, so the name exists but is not a regular file.
    ASSERT_TRUE(QDir(pasta.caminho()).mkdir(u"Pravex2005.txt"_s));
    const QString pastaNoNome = pasta.arquivo(u"Pravex2005.txt"_s);

    EXPECT_TRUE(Sistema::EstadoDe(pastaNoNome).existe);
    EXPECT_FALSE(Sistema::EstadoDe(pastaNoNome).regular);
    ArquivoSubstituto arquivo(pastaNoNome);
    EXPECT_EQ(arquivo.abre(), Falha::numerada(75));
    QFile leitura(pastaNoNome);
    EXPECT_EQ(Sistema::AbreParaLeitura(leitura), Falha::numerada(75));

    QFile ausente(pasta.arquivo(u"falta.txt"_s));
    EXPECT_EQ(Sistema::AbreParaLeitura(ausente), Falha::numerada(53));
    EXPECT_FALSE(Sistema::EstadoDe(ausente.fileName()).existe);
    // The parent folder is missing: 76, and abre creates neither the folder nor a file.
    ArquivoSubstituto semPasta(pasta.arquivo(u"falta/Pravex2005.txt"_s));
    EXPECT_EQ(semPasta.abre(), Falha::numerada(76));
    // Only the folder created above remains.
    EXPECT_EQ(Conteudo(pasta.caminho()), QStringList{u"Pravex2005.txt"_s});
}

TEST(Sistema, ALeituraDevolveOsBytesSemTraduzirFinsDeLinha)
{
    PastaTemporaria pasta;
    const QByteArray dados = Binario(1000);
    QFile arquivo(pasta.escreve(u"dados.txt"_s, dados));
    ASSERT_EQ(Sistema::AbreParaLeitura(arquivo), std::nullopt);
    // The trailing lone CR and the CR LF come back unchanged.
    EXPECT_EQ(arquivo.readAll(), dados);
}

TEST(Sistema, LigacaoDaUmSegundoNomeAoMesmoArquivo)
{
    PastaTemporaria pasta;
    const QString a = pasta.escreve(u"a.txt"_s, "x");
    const QString b = pasta.arquivo(u"b.txt"_s);
    const QString c = pasta.escreve(u"c.txt"_s, "x");
    ASSERT_EQ(Sistema::Liga(a, b), Sistema::Ligacao::Feita);
    EXPECT_EQ(LeBytes(b), "x");
    EXPECT_TRUE(Sistema::MesmoArquivo(a, b));
    // MesmoArquivo goes by the file, not the text: a path through "." still names a.txt.
    EXPECT_TRUE(Sistema::MesmoArquivo(a, pasta.caminho() + u"/./a.txt"_s));
    EXPECT_FALSE(Sistema::MesmoArquivo(a, c));
    EXPECT_FALSE(Sistema::MesmoArquivo(a, pasta.arquivo(u"falta.txt"_s)));
    // An existing name is never overwritten by a link.
    EXPECT_EQ(Sistema::Liga(a, c), Sistema::Ligacao::NomeTomado);
    EXPECT_EQ(Sistema::Liga(pasta.arquivo(u"falta.txt"_s), pasta.arquivo(u"d.txt"_s)),
              Sistema::Ligacao::Impossivel);
}

TEST(Sistema, PastaCriadaUmaVezEDepoisAceita)
{
    PastaTemporaria pasta;
    const QString versoes = pasta.arquivo(u"versoes"_s);
    EXPECT_EQ(Sistema::CriaPasta(versoes), std::nullopt);
    // A second call on a folder that already exists still succeeds.
    EXPECT_EQ(Sistema::CriaPasta(versoes), std::nullopt);
    EXPECT_TRUE(QFileInfo(versoes).isDir());
    // A missing parent is not created along the way.
    EXPECT_TRUE(Sistema::CriaPasta(pasta.arquivo(u"falta/versoes"_s)).has_value());
}

TEST(Sistema, RemoveUmArquivoEDizQuandoNaoHa)
{
    PastaTemporaria pasta;
    const QString a = pasta.escreve(u"a.txt"_s, "x");
    EXPECT_EQ(Sistema::Remove(a), std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(a));
    // Removing an absent file reports 53 rather than success.
    EXPECT_EQ(Sistema::Remove(a), Falha::numerada(53));
}

} // namespace

/*
 * Checks CopiaSegura, which copies a source file over a destination and returns std::nullopt on
 * success or a Falha on failure. One test copies a large binary source and then shorter ones over
 * the same destination. A parameterised table sets up bad sources and destinations and expects a
 * given failure number. A last test uses a small real medium, full or read-only. Each failure test
 * compares the folder listing before and after the copy, so a failed copy must leave the earlier
 * copy byte for byte and add no file beside it.
 */
#include "CopiaSegura.h"
#include "DiscoPequeno.h"
#include "Fifo.h"
#include "ImprimeQt.h"
#include "PastaTemporaria.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Lists every entry of the folder by name, with hidden ones included and . and .. left out, so a
// leftover file whose name starts with a dot still changes the result.
QStringList conteudo(const QString& pasta)
{
    return QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                 QDir::Name);
}

// Bytes of every value, CR LF and a lone CR included, over more than one read block.
QByteArray dadosGrandes()
{
    QByteArray b;
    // 300 * 1024 gives 307200 bytes. Because 7 shares no factor with 256, each run of 256 steps
    // holds every byte value once. The three bytes appended bring the total to 307203.
    for (int i = 0; i < 300 * 1024; ++i)
        b.append(static_cast<char>(i * 7 % 256));
    return b + "\r\n\r";
}

TEST(CopiaSegura, CopiaByteAByteESubstituiAAnterior)
{
    PastaTemporaria pasta;
    const QByteArray dados = dadosGrandes();
    const QString origem = pasta.escreve(u"Pravex2005.txt"_s, dados);
    ASSERT_TRUE(QDir(pasta.caminho()).mkdir(u"copias"_s));
    const QString destino = pasta.arquivo(u"copias/PravexBkp2005.txt"_s);

    EXPECT_EQ(CopiaSegura(origem, destino), std::nullopt);
    EXPECT_EQ(LeBytes(destino), dados);

    // A 7-byte source goes over the 307203-byte copy, so the destination must end up exactly 7
    // bytes long, with no tail of the old contents.
    pasta.escreve(u"Pravex2005.txt"_s, "curto\r\n");
    EXPECT_EQ(CopiaSegura(origem, destino), std::nullopt);
    EXPECT_EQ(LeBytes(destino), QByteArray("curto\r\n"));
    // Only the copy is in the folder, so neither copy left a temporary file behind.
    EXPECT_EQ(conteudo(pasta.arquivo(u"copias"_s)), QStringList{u"PravexBkp2005.txt"_s});

    // An empty source gives an empty copy.
    pasta.escreve(u"Pravex2005.txt"_s, "");
    EXPECT_EQ(CopiaSegura(origem, destino), std::nullopt);
    EXPECT_EQ(LeBytes(destino), QByteArray());
}

// The earlier copy that each failure case places at the destination name; it must survive
// untouched.
const QByteArray Anterior = "ORGAO ANTIGO,2005,A,B,,,,\r\nP1,1,339030,1,X,1.00,01/01,01/01\r\n";

struct CasoFalha {
    // Names the gtest case. Names ending in Fifo mark the cases that are skipped when SemFifo
    // gives a reason.
    const char* nome;
    // The failure number passed to Falha::numerada to build the expected result.
    int numero;
    // Prepares the places in `pasta`; returns the source and the destination.
    std::function<std::pair<QString, QString>(const PastaTemporaria& pasta)> prepara;
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const CasoFalha& c, std::ostream* os)
{
    *os << c.nome;
}

class FalhaDaCopiaSegura : public testing::TestWithParam<CasoFalha>
{
};

TEST_P(FalhaDaCopiaSegura, DeixaTudoComoEstava)
{
    if (std::string_view(GetParam().nome).ends_with("Fifo") && !SemFifo().isEmpty())
        GTEST_SKIP() << SemFifo().toStdString();
    PastaTemporaria pasta;
    // Written before prepara runs, because the PastaDestinoEhArquivo case uses this file as the
    // parent of its destination.
    pasta.escreve(u"PravexBkp2005.txt"_s, Anterior);
    const auto [origem, destino] = GetParam().prepara(pasta);
    // Taken after prepara, so only changes made by the copy itself count.
    const QStringList antes = conteudo(pasta.caminho());
    EXPECT_EQ(CopiaSegura(origem, destino), Falha::numerada(GetParam().numero));
    // Checked even when the destination has another name, so no case may touch the earlier copy.
    EXPECT_EQ(LeBytes(pasta.arquivo(u"PravexBkp2005.txt"_s)), Anterior);
    EXPECT_EQ(conteudo(pasta.caminho()), antes);
}

INSTANTIATE_TEST_SUITE_P(
    Tabela, FalhaDaCopiaSegura,
    testing::Values(
        CasoFalha{
            "OrigemInexistente", Falha::ArquivoNaoEncontrado,
            [](const PastaTemporaria& p) {
                return std::pair{p.arquivo(u"Pravex2005.txt"_s), p.arquivo(u"PravexBkp2005.txt"_s)};
            }},
        CasoFalha{"PastaDestinoInexistente", Falha::CaminhoNaoEncontrado,
                  [](const PastaTemporaria& p) {
                      return std::pair{p.escreve(u"Pravex2005.txt"_s, "abc\r\n"),
                                       p.arquivo(u"sumida/PravexBkp2005.txt"_s)};
                  }},
        CasoFalha{"PastaDestinoEhArquivo", Falha::CaminhoNaoEncontrado,
                  [](const PastaTemporaria& p) {
                      // The parent of this destination is the earlier copy, which is a plain file,
                      // so the path cannot be reached.
                      return std::pair{p.escreve(u"Pravex2005.txt"_s, "abc\r\n"),
                                       p.arquivo(u"PravexBkp2005.txt/PravexBkp2005.txt"_s)};
                  }},
        CasoFalha{"DestinoEhPasta", Falha::ErroAcessoCaminho,
                  [](const PastaTemporaria& p) {
                      // A folder named for 2004 is the destination, which leaves the 2005 earlier
                      // copy as a separate file.
                      QDir(p.caminho()).mkdir(u"PravexBkp2004.txt"_s);
                      return std::pair{p.escreve(u"Pravex2005.txt"_s, "abc\r\n"),
                                       p.arquivo(u"PravexBkp2004.txt"_s)};
                  }},
        // A pipe at either name is neither read, which would wait forever, nor replaced.
        CasoFalha{"DestinoEhFifo", Falha::ErroAcessoCaminho,
                  [](const PastaTemporaria& p) {
                      const QString destino = p.arquivo(u"PravexBkp2004.txt"_s);
                      CriaFifo(destino);
                      return std::pair{p.escreve(u"Pravex2005.txt"_s, "abc\r\n"), destino};
                  }},
        CasoFalha{"OrigemEhFifo", Falha::ErroAcessoCaminho,
                  [](const PastaTemporaria& p) {
                      const QString origem = p.arquivo(u"Pravex2005.txt"_s);
                      CriaFifo(origem);
                      return std::pair{origem, p.arquivo(u"PravexBkp2005.txt"_s)};
                  }},
        CasoFalha{
            "OrigemEhPasta", Falha::ErroAcessoCaminho,
            [](const PastaTemporaria& p) {
                QDir(p.caminho()).mkdir(u"Pravex2005.txt"_s);
                return std::pair{p.arquivo(u"Pravex2005.txt"_s), p.arquivo(u"PravexBkp2005.txt"_s)};
            }}),
    [](const testing::TestParamInfo<CasoFalha>& info) { return info.param.nome; });

// A real medium: full, or mounted read-only. The previous copy on it survives byte for byte and
// no temporary file is left.
TEST(CopiaSegura, MidiaCheiaOuSomenteLeituraMantemACopiaAnterior)
{
    PastaTemporaria pasta;
    const QString origem = pasta.escreve(u"Pravex2005.txt"_s, dadosGrandes());
    // Each pass mounts a fresh medium and writes the earlier copy on it. Only the second pass
    // makes the medium read-only.
    for (const bool somenteLeitura : {false, true}) {
        DiscoPequeno disco(64);
        if (!disco.motivo().isEmpty())
            GTEST_SKIP() << disco.motivo().toStdString();
        const QString destino = disco.arquivo(u"PravexBkp2005.txt"_s);
        QFile anterior(destino);
        ASSERT_TRUE(anterior.open(QIODevice::WriteOnly));
        ASSERT_EQ(anterior.write(Anterior), Anterior.size());
        anterior.close();
        if (somenteLeitura) {
            // Made read-only after the earlier copy is written and closed, since the copy could
            // not be written afterwards.
            ASSERT_TRUE(disco.somenteLeitura());
        }
        const QStringList antes = conteudo(disco.caminho());

        // The writable pass does not fill the medium first, so the disk-full result expects the
        // 307203-byte source not to fit on it.
        const std::optional<Falha> falha = CopiaSegura(origem, destino);
        ASSERT_TRUE(falha.has_value());
        EXPECT_EQ(falha->texto(),
                  somenteLeitura ? u"70 - Permissão negada"_s : u"61 - Disco cheio"_s);
        EXPECT_EQ(LeBytes(destino), Anterior);
        EXPECT_EQ(conteudo(disco.caminho()), antes);
    }
}

} // namespace

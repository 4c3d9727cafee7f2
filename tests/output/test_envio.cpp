/*
 * Checks how a data file becomes a submission file. CodificadorEnvio appends to each line a comma,
 * a checksum of weighted characters and CR LF, and its trailer carries the running total of those
 * checksums. GravaArquivoEnvio reads the data file, reports the line count and each line to an
 * AndamentoEnvio, and writes the result. MensagemFalhaEnvio turns a failure number into the box
 * shown to the user. Expected bytes are built in CP1252, the encoding both files hold. The failure
 * cases require that a failed run leaves any previous submission file byte for byte and adds
 * nothing to the folder.
 */
#include "ArquivoEnvio.h"
#include "Caminhos.h"
#include "CodificadorEnvio.h"
#include "DiscoPequeno.h"
#include "Fifo.h"
#include "ImprimeQt.h"
#include "PastaTemporaria.h"
#include "Win1252.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace
{

// The bytes of a text as the data file holds it.
QByteArray cp1252(const QString& texto)
{
    // Calls value() directly, so every test text must be one the encoder accepts.
    return Win1252::codifica(texto).value();
}

// Builds the last line of a submission file: eight commas, then the eight checksum digits between
// fixed text, then CR LF. The caller passes the digits already in the reordered pairs the encoder
// writes.
QByteArray trailer(const char* digitos)
{
    return QByteArray(",,,,,,,,<<< 1444-FX.") + digitos + ".11-02-00 >>>\r\n";
}

// One table row: the lines fed to a single encoder in order, and every byte expected from it,
// trailer included.
struct CasoCodificacao {
    const char* nome;
    QList<QString> linhas;
    QByteArray saida; // the lines and the trailer, as written
};

// Lets gtest print a failing parameter by its name instead of by its raw bytes.
void PrintTo(const CasoCodificacao& c, std::ostream* os)
{
    *os << c.nome;
}

class Codificacao : public testing::TestWithParam<CasoCodificacao>
{
};

// Feeds every line to the same encoder, so its trailer reflects the sum of all the line checksums,
// then compares everything written.
TEST_P(Codificacao, LinhaComSomaEReboqueComSomaDoArquivo)
{
    CodificadorEnvio codificador;
    QByteArray saida;
    for (const QString& linha : GetParam().linhas)
        codificador.codifica(cp1252(linha), saida);
    saida.append(codificador.trailer());
    EXPECT_EQ(saida, GetParam().saida);
}

// Trailers in the table: two lines of 33 make 66, digits 00000066, written 66000000. The accented
// lines make 1370, written 70130000. Digits and signs make 47 + 308 = 355, digits 00000355,
// written 55030000. The largest line, 32767, gives 00032767, written 67270300. A line checksum
// takes four digits until it needs a fifth. The last lambda names each generated test after the
// row's nome.
INSTANTIATE_TEST_SUITE_P(
    Tabela, Codificacao,
    testing::Values(
        // 10 + 11 + 12; the file's 00000033 goes out in pairs, last pair first.
        CasoCodificacao{"abc", {u"abc"_s}, "abc,0033\r\n" + trailer("33000000")},
        CasoCodificacao{"MaiusculasEMinusculasPesamIgual",
                        {u"Abc"_s, u"ABC"_s},
                        "Abc,0033\r\nABC,0033\r\n" + trailer("66000000")},
        CasoCodificacao{"EspacoECedilhaPesamZero",
                        {u"  Ç ç "_s},
                        "  \xC7 \xE7 ,0000\r\n" + trailer("00000000")},
        CasoCodificacao{"LinhaVazia", {u""_s}, ",0000\r\n" + trailer("00000000")},
        CasoCodificacao{"SemLinhas", {}, trailer("00000000")},
        CasoCodificacao{"AcentuadasMaiusculasEMinusculas",
                        {u"ÁÀÃÂáàãâ"_s,    // 8 x 36 = 288
                         u"ÉÈÊéèê"_s,      // 6 x 37 = 222
                         u"ÍÌÎíìî"_s,      // 6 x 38 = 228
                         u"ÓÒÕÔóòõô"_s,    // 8 x 39 = 312
                         u"ÚÙÛÜúùûü"_s,    // 8 x 40 = 320
                         u"ÄËÏÖäëïöÑñ"_s}, // not in the table: 0
                        "\xC1\xC0\xC3\xC2\xE1\xE0\xE3\xE2,0288\r\n"
                        "\xC9\xC8\xCA\xE9\xE8\xEA,0222\r\n"
                        "\xCD\xCC\xCE\xED\xEC\xEE,0228\r\n"
                        "\xD3\xD2\xD5\xD4\xF3\xF2\xF5\xF4,0312\r\n"
                        "\xDA\xD9\xDB\xDC\xFA\xF9\xFB\xFC,0320\r\n"
                        "\xC4\xCB\xCF\xD6\xE4\xEB\xEF\xF6\xD1\xF1,0000\r\n" +
                            trailer("70130000")}, // 1370
        CasoCodificacao{"DigitosESinais",
                        {u"1234567890"_s, // 2+3+4+5+6+7+8+9+1+2 = 47
                         u"´ªº.-/,"_s},   // 41+42+43+44+45+46+47 = 308
                        "1234567890,0047\r\n\xB4\xAA\xBA.-/,,0308\r\n" + trailer("55030000")},
        // 697 commas weigh 32759 and "7" weighs 8: exactly the largest line checksum, written
        // with all five digits.
        CasoCodificacao{"SomaMaximaDaLinha",
                        {QString(697, u',') + u'7'},
                        QByteArray(697, ',') + "7,32767\r\n" + trailer("67270300")}),
    [](const testing::TestParamInfo<CasoCodificacao>& info) { return info.param.nome; });

// A comma weighs 47 (697 of them make 32759), '7' weighs 8 and '9' weighs 1. The first line
// therefore sums to 32768 and the second, 698 commas, to 32806; both pass 32767, so the encoder
// must throw Falha Estouro.
TEST(Codificacao, SomaDaLinhaAlemDe32767EhEstouro)
{
    for (const QByteArray& linha : {QByteArray(697, ',') + "79", QByteArray(698, ',')}) {
        CodificadorEnvio codificador;
        QByteArray saida;
        try {
            codificador.codifica(linha, saida);
            ADD_FAILURE() << "a line of " << linha.size() << " bytes did not overflow";
        } catch (const Falha& falha) {
            EXPECT_EQ(falha, Falha::numerada(Falha::Estouro));
        }
        // An overflowing line writes nothing, so the caller's buffer never holds half a line.
        EXPECT_EQ(saida, QByteArray());
    }
}

// Pairs are read from the left of the eight-digit number and written last pair first: 12345678
// splits into 12 34 56 78 and is written 78 56 34 12.
TEST(Codificacao, ReboqueTomaOsOitoPrimeirosDigitosEmParesDoUltimoAoPrimeiro)
{
    EXPECT_EQ(TrailerEnvio(12345678), trailer("78563412"));
    EXPECT_EQ(TrailerEnvio(0), trailer("00000000"));
    // Nine digits: only the first eight count.
    EXPECT_EQ(TrailerEnvio(123456789), trailer("78563412"));
}

// Records what the progress bar would be told.
struct AndamentoGravado : AndamentoEnvio {
    // Every total passed to linhasContadas, in call order. The tests expect a single call carrying
    // the number of lines in the data file.
    QList<int> contagens;
    // Number of proximaLinha calls, which the tests expect to equal the number of lines coded.
    int linhas = 0;
    void linhasContadas(int total) override { contagens.append(total); }
    void proximaLinha() override { ++linhas; }
};

// Lists every entry of the folder, hidden ones included, sorted by name, so a leftover temporary
// file of any name shows up in a comparison.
QStringList conteudo(const QString& pasta)
{
    return QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                 QDir::Name);
}

TEST(GravacaoEnvio, ArquivoDeTresLinhasByteAByte)
{
    PastaTemporaria pasta;
    const QString dados = pasta.escreve(
        u"Pravex2005.txt"_s,
        cp1252(u"ÓRGÃO DE TESTE DA SILVA,2005,ANA,JOSÉ,,,,\r\n"
               u"0012/2005,345,339030,12345678909,CICRANO DA SILVA,1234.56,01/03,31/03\r\n"
               u"P-7/2005 nº 2,1,449052,98765432100,joão ávila,0.50,15/03,15/03\r\n"_s));
    const QString envio = pasta.arquivo(u"pravexenvio2005.txt"_s);

    AndamentoGravado andamento;
    // nullopt means success; on failure a Falha comes back instead.
    EXPECT_EQ(GravaArquivoEnvio(dados, envio, andamento), std::nullopt);

    // Line 1: ÓRGÃO 39+27+16+36+24, DE 13+14, TESTE 29+14+28+29+14, DA 13+10,
    // SILVA 28+18+21+31+10 (414); 2005 3+2+2+6 (13); ANA 43; JOSÉ 19+24+28+37 (108);
    // seven commas 329. Total 907.
    // Line 2: 0012/2005 2+2+2+3+46+3+2+2+6 (68); 345 15; 339030 4+4+1+2+4+2 (17);
    // 12345678909 2+3+4+5+6+7+8+9+1+2+1 (48); CICRANO 12+18+12+27+10+23+24, DA 23,
    // SILVA 108 (257); 1234.56 2+3+4+5+44+6+7 (71); 01/03 56; 31/03 58; commas 329. Total 919.
    // Line 3: P-7/2005 25+45+8+46+13, nº 23+43, 2 3 (206); 1 2; 449052 5+5+1+2+6+3 (22);
    // 98765432100 49; joão 19+24+36+24, ávila 36+31+18+21+10 (219); 0.50 2+44+6+2 (54);
    // 15/03 60 twice; commas 329. Total 1001.
    // File: 907 + 919 + 1001 = 2827, digits 00002827.
    EXPECT_EQ(LeBytes(envio),
              cp1252(u"ÓRGÃO DE TESTE DA SILVA,2005,ANA,JOSÉ,,,,,0907\r\n"
                     u"0012/2005,345,339030,12345678909,CICRANO DA SILVA,1234.56,01/03,31/03,"
                     u"0919\r\n"
                     u"P-7/2005 nº 2,1,449052,98765432100,joão ávila,0.50,15/03,15/03,1001\r\n"
                     u",,,,,,,,<<< 1444-FX.27280000.11-02-00 >>>\r\n"_s));
    // Lines are counted once, before writing, and then advanced one step per line.
    EXPECT_EQ(andamento.contagens, QList<int>{3});
    EXPECT_EQ(andamento.linhas, 3);
    // Only the data file and the submission file remain, so nothing else written beside them
    // survives the run.
    EXPECT_EQ(conteudo(pasta.caminho()),
              (QStringList{u"Pravex2005.txt"_s, u"pravexenvio2005.txt"_s}));
}

// "def" weighs 13 + 14 + 15 = 42, the empty line between the two CR LF pairs weighs 0, and "a\nb"
// weighs 10 + 11 = 21. With "abc" the file sums to 96, written 96000000. The last line counts
// without a terminator, which makes four lines, and the earlier content of the submission file is
// replaced whole.
TEST(GravacaoEnvio, LinhasTerminadasEmCrSozinhoEUltimaSemTerminador)
{
    PastaTemporaria pasta;
    // CR alone ends a line; a lone LF is part of its line and weighs nothing.
    const QString dados = pasta.escreve(u"Pravex2005.txt"_s, "abc\rdef\r\n\r\na\nb");
    const QString envio = pasta.escreve(u"pravexenvio2005.txt"_s, "arquivo de uma vez anterior");

    AndamentoGravado andamento;
    EXPECT_EQ(GravaArquivoEnvio(dados, envio, andamento), std::nullopt);
    EXPECT_EQ(LeBytes(envio), QByteArray("abc,0033\r\n"
                                         "def,0042\r\n"
                                         ",0000\r\n"
                                         "a\nb,0021\r\n"
                                         ",,,,,,,,<<< 1444-FX.96000000.11-02-00 >>>\r\n"));
    EXPECT_EQ(andamento.contagens, QList<int>{4});
    EXPECT_EQ(andamento.linhas, 4);
}

TEST(GravacaoEnvio, ArquivoDeDadosVazioDaSoOReboque)
{
    PastaTemporaria pasta;
    // An empty data file gives no lines, so the output is the trailer alone with a zero sum.
    const QString dados = pasta.escreve(u"Pravex2005.txt"_s, "");
    const QString envio = pasta.arquivo(u"pravexenvio2005.txt"_s);
    AndamentoGravado andamento;
    EXPECT_EQ(GravaArquivoEnvio(dados, envio, andamento), std::nullopt);
    EXPECT_EQ(LeBytes(envio), trailer("00000000"));
}

// A failing run: the previous submission file, when there is one, stays byte for byte and the
// folders hold nothing new.
struct CasoFalha {
    // Used both as the generated test's name and by the pipe skip check.
    const char* nome;
    // The Falha number the run must return.
    int numero;
    // Prepares the folder; returns the data file's and the submission file's paths.
    std::function<std::pair<QString, QString>(const PastaTemporaria&)> prepara;
};

void PrintTo(const CasoFalha& c, std::ostream* os)
{
    *os << c.nome;
}

// Content of the submission file that is present before each failing run; it must come out
// unchanged.
const QByteArray EnvioAnterior = "0012/2005,1,339030,1,A,1.00,01/03,01/03,0470\r\n";

class FalhaNaGravacao : public testing::TestWithParam<CasoFalha>
{
};

TEST_P(FalhaNaGravacao, MantemOArquivoAnteriorENaoDeixaTemporario)
{
    // Only cases whose name ends in "Fifo" need a named pipe. SemFifo gives a reason when the
    // platform cannot make one, and those cases are skipped with that reason.
    if (std::string_view(GetParam().nome).ends_with("Fifo") && !SemFifo().isEmpty())
        GTEST_SKIP() << SemFifo().toStdString();
    PastaTemporaria pasta;
    // Written before prepara runs, so every case starts with a previous submission file in the
    // folder.
    pasta.escreve(u"pravexenvio2005.txt"_s, EnvioAnterior);
    const auto [dados, envio] = GetParam().prepara(pasta);
    // Taken after prepara, so entries a case makes on purpose, such as a pipe or a folder, are
    // part of the expected listing and only new leftovers fail.
    const QStringList antes = conteudo(pasta.caminho());

    AndamentoGravado andamento;
    const std::optional<Falha> falha = GravaArquivoEnvio(dados, envio, andamento);

    EXPECT_EQ(falha, Falha::numerada(GetParam().numero));
    // The 2005 file is checked even where the run targets another name, so a failing run must not
    // touch that file either.
    EXPECT_EQ(LeBytes(pasta.arquivo(u"pravexenvio2005.txt"_s)), EnvioAnterior);
    EXPECT_EQ(conteudo(pasta.caminho()), antes);
}

INSTANTIATE_TEST_SUITE_P(
    Tabela, FalhaNaGravacao,
    testing::Values(
        CasoFalha{"SemArquivoDeDados", Falha::ArquivoNaoEncontrado,
                  [](const PastaTemporaria& p) {
                      return std::pair{p.arquivo(u"Pravex2005.txt"_s),
                                       p.arquivo(u"pravexenvio2005.txt"_s)};
                  }},
        CasoFalha{"LinhaQueEstoura", Falha::Estouro,
                  [](const PastaTemporaria& p) {
                      // 1000 x 35 passes 32767, after a line that was already coded.
                      const QString dados =
                          p.escreve(u"Pravex2005.txt"_s,
                                    "CABECALHO,2005,A,B,,,,\r\n" + QByteArray(1000, 'Z') + "\r\n");
                      // The header line codes without trouble, so the run fails partway through
                      // and must still discard what it had already produced.
                      return std::pair{dados, p.arquivo(u"pravexenvio2005.txt"_s)};
                  }},
        CasoFalha{"PastaDestinoInexistente", Falha::CaminhoNaoEncontrado,
                  [](const PastaTemporaria& p) {
                      const QString dados = p.escreve(u"Pravex2005.txt"_s, "abc\r\n");
                      // The parent folder does not exist.
                      return std::pair{dados, p.arquivo(u"nao-existe/pravexenvio2005.txt"_s)};
                  }},
        CasoFalha{"PastaDestinoEhArquivo", Falha::CaminhoNaoEncontrado,
                  [](const PastaTemporaria& p) {
                      const QString dados = p.escreve(u"Pravex2005.txt"_s, "abc\r\n");
                      // The parent path is the previous submission file, a regular file, not a
                      // folder.
                      return std::pair{dados, p.arquivo(u"pravexenvio2005.txt/outro.txt"_s)};
                  }},
        // A pipe at either name is neither read, which would wait forever, nor replaced.
        CasoFalha{"DestinoEhFifo", Falha::ErroAcessoCaminho,
                  [](const PastaTemporaria& p) {
                      const QString dados = p.escreve(u"Pravex2005.txt"_s, "abc\r\n");
                      // Named 2006 so that the pipe sits beside the previous file and does not
                      // replace it.
                      const QString envio = p.arquivo(u"pravexenvio2006.txt"_s);
                      CriaFifo(envio);
                      return std::pair{dados, envio};
                  }},
        CasoFalha{"DadosEhFifo", Falha::ErroAcessoCaminho,
                  [](const PastaTemporaria& p) {
                      const QString dados = p.arquivo(u"Pravex2005.txt"_s);
                      CriaFifo(dados);
                      return std::pair{dados, p.arquivo(u"pravexenvio2005.txt"_s)};
                  }},
        CasoFalha{"DestinoEhPasta", Falha::ErroAcessoCaminho,
                  [](const PastaTemporaria& p) {
                      const QString dados = p.escreve(u"Pravex2005.txt"_s, "abc\r\n");
                      // A directory takes the submission file's name, so no file can be written
                      // under that name.
                      QDir(p.caminho()).mkdir(u"pravexenvio2006.txt"_s);
                      return std::pair{dados, p.arquivo(u"pravexenvio2006.txt"_s)};
                  }}),
    [](const testing::TestParamInfo<CasoFalha>& info) { return info.param.nome; });

TEST(GravacaoEnvio, DiscoCheioMantemOArquivoAnterior)
{
    PastaTemporaria pasta;
    // About 40 KiB of submission file for a 16 KiB disk that already holds the previous one.
    QByteArray linhas;
    for (int i = 0; i < 400; ++i)
        linhas += "0012/2005,345,339030,12345678909,CICRANO DA SILVA,1234.56,01/03,31/03\r\n";
    const QString dados = pasta.escreve(u"Pravex2005.txt"_s, linhas);

    // Sets up a small disk of 16 units (16 KiB per the comment above); the test is skipped with
    // the reason when that cannot be done. The run must report 61, keep the earlier file and leave
    // it alone in that folder.
    DiscoPequeno disco(16);
    if (!disco.motivo().isEmpty())
        GTEST_SKIP() << disco.motivo().toStdString();
    const QString envio = disco.arquivo(u"pravexenvio2005.txt"_s);
    {
        QFile anterior(envio);
        ASSERT_TRUE(anterior.open(QIODevice::WriteOnly));
        ASSERT_EQ(anterior.write(EnvioAnterior), EnvioAnterior.size());
    }
    // Uses the base AndamentoEnvio, since progress is not checked here.
    AndamentoEnvio andamento;
    const std::optional<Falha> falha = GravaArquivoEnvio(dados, envio, andamento);
    ASSERT_TRUE(falha.has_value());
    EXPECT_EQ(falha->texto(), u"61 - Disco cheio"_s);
    EXPECT_EQ(LeBytes(envio), EnvioAnterior);
    EXPECT_EQ(conteudo(disco.caminho()), QStringList{u"pravexenvio2005.txt"_s});
}

struct CasoMensagem {
    int numero;
    MensagemEnvio mensagem;
};

TEST(MensagemFalhaEnvio, EscolhidaPeloNumero)
{
    const QString disco =
        u"Você está com problema no arquivo ou em sua unidade de disco. Verifique."_s;
    const QString titulo = u"Gravar arquivo para o ORVAL"_s;
    // Failures 6, 52, 61 and 76 share one stop box with the disk text and the submission title.
    // Failure 53 shows its own text with no icon and no title. Failure 77 shows its number with
    // its description.
    const CasoMensagem casos[] = {
        {53, {u"Arquivo não encontrado."_s, Icone::Nenhum, {}}},
        {6, {disco, Icone::Parada, titulo}},
        {52, {disco, Icone::Parada, titulo}},
        {61, {disco, Icone::Parada, titulo}},
        {76, {disco, Icone::Parada, titulo}},
        {77, {u"77 - Erro definido pelo aplicativo ou pelo objeto"_s, Icone::Parada, titulo}},
    };
    for (const CasoMensagem& c : casos) {
        const MensagemEnvio m = MensagemFalhaEnvio(Falha::numerada(c.numero));
        EXPECT_EQ(m.texto, c.mensagem.texto) << c.numero;
        EXPECT_EQ(m.icone, c.mensagem.icone) << c.numero;
        EXPECT_EQ(m.titulo, c.mensagem.titulo) << c.numero;
    }
}

} // namespace

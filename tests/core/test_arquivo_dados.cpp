/*
 * Tests for reading the exercise's data file into a header and its advances, writing them back,
 * and the Windows-1252 code page both directions go through. Most tests feed bytes from memory
 * through the helpers `le`, `numeroDaFalha` and `Leitura`, and write to a temporary folder or a
 * small disk. Every failure surfaces as a thrown `Falha` on reading and as a returned
 * `std::optional<Falha>` on writing. The writing tests check what a failed write leaves behind:
 * the earlier bytes of the file, and no stray file in the folder.
 */
#include "ArquivoDados.h"
#include "Caminhos.h"
#include "DiscoPequeno.h"
#include "ImprimeQt.h"
#include "LeitorBytes.h"
#include "LimiteRegistro.h"
#include "PastaTemporaria.h"
#include "UmBytePorVez.h"
#include "Win1252.h"

#include <QBuffer>
#include <QDir>

#include <variant>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

// One header line and one advance, in exactly the form the writer produces, so the round trip
// below can compare bytes. The header is the organ, the year, two names, then four empty fields.
const QByteArray Exemplo =
    "PREFEITURA MUNICIPAL,2005,FULANO,BELTRANO,,,,\r\n"
    "0012/2005,345,339030,12345678909,CICRANO DA SILVA,1234.56,01/03,31/03\r\n";

// Reads from memory. A `Falha` thrown by the reader passes straight out to the test.
ConteudoExercicio le(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    // The buffer must be opened before the reader may take bytes from it.
    buffer.open(QIODevice::ReadOnly);
    return LeArquivoExercicio(buffer);
}

// Returns the number of the thrown `Falha`, or 0 when the read succeeds. Tests that expect a
// failure check for a nonzero result, so a `Falha` numbered 0 would count as success.
int numeroDaFalha(const QByteArray& bytes)
{
    try {
        le(bytes);
    } catch (const Falha& f) {
        return f.numero;
    }
    return 0;
}

// What reading gave: the register, or the failure's number.
std::variant<int, ConteudoExercicio> Leitura(QIODevice& dispositivo)
{
    // Index 0 of the variant holds a failure number and index 1 a register, so two readings can be
    // compared by index first.
    try {
        return LeArquivoExercicio(dispositivo);
    } catch (const Falha& f) {
        return f.numero;
    }
}

QStringList nomesNaPasta(const QString& pasta)
{
    // Hidden files are listed too, so a leftover temporary or filler file would appear in the
    // comparisons below.
    return QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

TEST(ArquivoDados, ExemploVaiEVoltaByteAByte)
{
    // Reads the example, checks how two columns are shown, writes it back, and expects the very
    // same bytes.
    const ConteudoExercicio c = le(Exemplo);
    EXPECT_EQ(c.cabecalho,
              (Cabecalho{u"2005"_s, u"PREFEITURA MUNICIPAL"_s, u"FULANO"_s, u"BELTRANO"_s}));
    ASSERT_EQ(c.adiantamentos.size(), 1);
    const Adiantamento& a = c.adiantamentos[0];
    // The element code is shown with its catalogue text, and the value 1234.56 is shown with
    // Brazilian separators as "1.234,56".
    EXPECT_EQ(TextoColuna(a, Coluna::ElementoEconomico), u"339030  MATERIAL DE CONSUMO"_s);
    EXPECT_EQ(TextoColuna(a, Coluna::Valor), u"1.234,56"_s);

    PastaTemporaria pasta;
    const QString caminho = pasta.arquivo(u"Pravex2005.txt"_s);
    ASSERT_EQ(EscreveArquivoExercicio(caminho, c.cabecalho, c.adiantamentos), std::nullopt);
    EXPECT_EQ(LeBytes(caminho), Exemplo);
}

TEST(ArquivoDados, CamposLidosComoFluxo)
{
    // Quotes dropped (and their commas kept), leading blanks skipped, trailing blanks kept,
    // a record split over two lines, and the last line without its line end.
    const ConteudoExercicio c = le("\"ORGAO, DA CIDADE\",2005,  ELAB ,RESP  ,,,,\r\n"
                                   "\"P 1\",000345,999999,12345678909\r\nNOME,7.00,01/03,31/03\r\n"
                                   "P2,12,12345,52998224725,OUTRO,-5.00,02/03,03/03");
    // `Cabecalho` takes the year first, although in the file the organ comes before the year.
    EXPECT_EQ(c.cabecalho, (Cabecalho{u"2005"_s, u"ORGAO, DA CIDADE"_s, u"ELAB "_s, u"RESP  "_s}));
    ASSERT_EQ(c.adiantamentos.size(), 2);
    EXPECT_EQ(c.adiantamentos[0].processo, u"P 1"_s);
    EXPECT_EQ(c.adiantamentos[0].notaEmpenho, u"345"_s);
    // The leading zeros of "000345" are dropped on reading, and `ChaveNe` pads the number back out
    // to nine digits.
    EXPECT_EQ(TextoColuna(c.adiantamentos[0], Coluna::ChaveNe), u"000000345"_s);
    EXPECT_EQ(c.adiantamentos[0].nome, u"NOME"_s);
    EXPECT_EQ(TextoColuna(c.adiantamentos[0], Coluna::Valor), u"7,00"_s);
    // A code outside the catalogue loads as no element and is written back as an empty field.
    EXPECT_EQ(c.adiantamentos[1].elemento, 0);
    EXPECT_EQ(TextoColuna(c.adiantamentos[1], Coluna::ChaveEe), QString());
    // The unknown code 12345 comes out as an empty third field, while every other field is kept as
    // read.
    EXPECT_EQ(LinhaAdiantamento(c.adiantamentos[1]),
              "P2,12,,52998224725,OUTRO,-5.00,02/03,03/03\r\n");
}

TEST(ArquivoDados, CamposQueCruzamOFimDoBlocoLido)
{
    // The reader takes 64 KiB at a time: a field cut by the end of a block is read whole.
    const QByteArray orgao(65534, 'O');
    // 65534 'O's put the comma at offset 65534, so the year field starts at 65535 and runs across
    // the boundary at 65536.
    const ConteudoExercicio c = le(orgao + ",2005,E,R,,,,\r\n");
    EXPECT_EQ(c.cabecalho, (Cabecalho{u"2005"_s, QString::fromLatin1(orgao), u"E"_s, u"R"_s}));

    const QByteArray aspas(65533, 'A');
    // The quote is at 0 and the 'A's fill 1 to 65533, so the quoted ", B" straddles the boundary
    // and its comma must stay inside the field.
    EXPECT_EQ(le("\"" + aspas + ", B\",2005,E,R,,,,\r\n").cabecalho.orgao,
              QString::fromLatin1(aspas + ", B"));
}

// Lines as the program writes them are read whole; any other falls back to the reading field
// by field. Both give the same register, or the same failure, whatever the line holds.
TEST(ArquivoDados, LinhaInteiraOuCampoACampoDaoOMesmo)
{
    const QByteArray linha =
        "0012/2005,345,339030,12345678909,CICRANO DA SILVA,1234.56,01/03,31/03";
    const QByteArray cabecalho = "PREFEITURA MUNICIPAL,2005,FULANO,BELTRANO,,,,";
    const std::pair<const char*, QByteArray> casos[] = {
        {"exemplo", Exemplo},
        {"so o cabecalho", cabecalho + "\r\n"},
        {"vazio", {}},
        {"so CR", cabecalho + "\r" + linha + "\r"},
        {"ultima sem fim de linha", cabecalho + "\r\n" + linha},
        {"linha vazia", cabecalho + "\r\n\r\n" + linha + "\r\n"},
        {"brancos e tabulacoes", cabecalho + "\r\n \t0012/2005 ,\t345, 339030 ,12345678909,  "
                                             "CICRANO , 1234.56,01/03 , 31/03\t\r\n"},
        {"oito virgulas", cabecalho + "\r\n" + linha + ",X\r\n" + linha + "\r\n"},
        {"seis virgulas", cabecalho + "\r\nP,1,339030,12345678909,N,1.00,01/03\r\n31/03,P2,2,"
                                      "339030,12345678909,N,1.00,01/03\r\n31/03\r\n"},
        {"aspas", cabecalho + "\r\n\"0012, 2005\",345,339030,12345678909, \"CICRANO\" ,"
                              "1234.56,01/03,31/03\r\n"},
        {"aspa que nao fecha", cabecalho + "\r\n\"0012/2005,345\r\n"},
        {"avanco de linha sozinho", cabecalho + "\r\n0012\n2005,345,339030,12345678909,C,"
                                                "1234.56,01/03,31/03\r\n"},
        {"acentos e euro", cabecalho + "\r\nJOS\xc9,345,339030,12345678909,\x80 CONCEI\xc7\xc3O,"
                                       "1.00,01/03,31/03\r\n"},
        {"byte indefinido", cabecalho + "\r\n0012\x81,345,339030,1,C,1.00,01/03,31/03\r\n"},
        {"byte nulo", cabecalho + "\r\n0012"_ba + '\0' + ",345,339030,1,C,1.00,01/03,31/03\r\n"},
        {"valor curto", cabecalho + "\r\nP,1,339030,1,C,50,01/03,31/03\r\n"},
        {"ne com zeros", cabecalho + "\r\nP, 000345 ,339030,1,C,1.00,01/03,31/03\r\n"},
        {"ne nao numerica", cabecalho + "\r\nP,34A,339030,1,C,1.00,01/03,31/03\r\n"},
    };
    for (const auto& [nome, bytes] : casos) {
        SCOPED_TRACE(nome);
        QBuffer inteiro;
        inteiro.setData(bytes);
        inteiro.open(QIODevice::ReadOnly);
        // The byte-by-byte device gives the expected result, and the buffer, which holds whole
        // lines, must match it.
        UmBytePorVez campoACampo(bytes);
        const auto esperado = Leitura(campoACampo);
        const auto lido = Leitura(inteiro);
        // The alternatives are compared first, so a failure on one path and a success on the other
        // is reported here rather than by `std::get` throwing.
        ASSERT_EQ(lido.index(), esperado.index());
        if (const auto* numero = std::get_if<int>(&esperado)) {
            EXPECT_EQ(std::get<int>(lido), *numero);
            continue;
        }
        const auto& a = std::get<ConteudoExercicio>(lido);
        const auto& b = std::get<ConteudoExercicio>(esperado);
        EXPECT_EQ(a.cabecalho, b.cabecalho);
        EXPECT_EQ(a.adiantamentos, b.adiantamentos);
        EXPECT_EQ(a.registros, b.registros);
    }
}

// A field of exactly `TamanhoMaximoLinha` bytes loads, although the whole line is longer. One byte
// more in the field is refused.
TEST(ArquivoDados, CampoNoLimiteDeTamanho)
{
    EXPECT_EQ(le(QByteArray(TamanhoMaximoLinha, 'x') + ",2005,E,R,,,,\r\n").cabecalho.orgao.size(),
              TamanhoMaximoLinha);
    EXPECT_NE(numeroDaFalha(QByteArray(TamanhoMaximoLinha + 1, 'x') + ",2005,E,R,,,,\r\n"), 0);
}

TEST(ArquivoDados, ContagemDeLinhasComoALeitura)
{
    // The counting pass and the line reader must agree on every way a line can end, also where
    // a CR LF is cut by the end of a 64 KiB block.
    const QByteArray bloco(65535, 'x');
    const struct {
        const char* nome;
        QByteArray bytes;
        qint64 linhas;
    } casos[] = {
        {"vazio", "", 0},
        {"semFimDeLinha", "a", 1},
        {"soCr", "a\r", 1},
        {"crLf", "a\r\n", 1},
        {"ultimaSemFim", "a\r\nb", 2},
        {"linhasVazias", "\r\r\n\r", 3},
        {"lfSozinhoNaoTermina", "a\nb\r\n", 1},
        {"lfDepoisDeCrLf", "a\r\n\n", 2},
        {"crLfCortadoPeloBloco", bloco + "\r\nb", 2},
        {"crNoFimDoBloco", bloco + "\r", 1},
        {"crNoInicioDoBloco", bloco + "x\r\n", 1},
    };
    PastaTemporaria pasta;
    for (const auto& caso : casos) {
        const QString caminho = pasta.escreve(QString::fromLatin1(caso.nome), caso.bytes);
        qint64 lidas = 0;
        // Counts the lines the walker hands over, to compare with the separate counting pass.
        PercorreLinhas(caminho, [&](const QByteArray&) {
            ++lidas;
            return true;
        });
        EXPECT_EQ(lidas, caso.linhas) << caso.nome;
        EXPECT_EQ(ContaLinhasArquivo(caminho), caso.linhas) << caso.nome;
    }
    // Both a missing file and a folder make the count throw instead of returning 0.
    EXPECT_THROW(ContaLinhasArquivo(pasta.arquivo(u"nada.txt"_s)), Falha);
    EXPECT_THROW(ContaLinhasArquivo(pasta.caminho()), Falha);
}

// Found by fuzzing: blanks at the start of a quoted field are kept when read, but the writer
// does not quote, so the next reading skips them; after that the register stays as it is.
TEST(ArquivoDados, BrancosIniciaisEntreAspasNaoSobrevivemAUmaGravacao)
{
    const ConteudoExercicio lido = le("\" ORGAO\",\" 2005\",E,R,,,,\r\n");
    EXPECT_EQ(lido.cabecalho.orgao, u" ORGAO"_s);
    const QByteArray gravado = LinhaCabecalho(lido.cabecalho);
    // The writer adds no quotes, so the leading blank comes out as a bare byte, and the next
    // reading skips it.
    EXPECT_EQ(gravado, " ORGAO, 2005,E,R,,,,\r\n");
    const ConteudoExercicio relido = le(gravado);
    EXPECT_EQ(relido.cabecalho, (Cabecalho{u"2005"_s, u"ORGAO"_s, u"E"_s, u"R"_s}));
    // From the second writing on, a write followed by a read gives back the same line.
    EXPECT_EQ(LinhaCabecalho(le(LinhaCabecalho(relido.cabecalho)).cabecalho),
              LinhaCabecalho(relido.cabecalho));
}

TEST(ArquivoDados, SoOCabecalho)
{
    // A file with only the header loads with no advances and no failure.
    const ConteudoExercicio c = le("ORGAO,2005,E,R,,,,\r\n");
    EXPECT_EQ(c.cabecalho.orgao, u"ORGAO"_s);
    EXPECT_TRUE(c.adiantamentos.isEmpty());
}

TEST(ArquivoDados, ValorVoltaComDuasCasas)
{
    Adiantamento a;
    // The value is held in cents: 123456789 is written as "1234567.89". Empty text fields and the
    // zero element are written as empty fields.
    a.valor = 123456789;
    a.notaEmpenho = u"1"_s;
    EXPECT_EQ(LinhaAdiantamento(a), ",1,,,,1234567.89,,\r\n");
}

struct CasoRuim {
    const char* nome;
    QByteArray bytes;
};
// Makes gtest print the case's name rather than its bytes.
void PrintTo(const CasoRuim& c, std::ostream* os)
{
    *os << c.nome;
}

class ArquivoForaDoLayout : public testing::TestWithParam<CasoRuim>
{
};

TEST_P(ArquivoForaDoLayout, ELeituraFalha)
{
    EXPECT_NE(numeroDaFalha(GetParam().bytes), 0);
}

// The lambda names each instance after `nome`, so every name must be unique and valid as a test
// name.
INSTANTIATE_TEST_SUITE_P(
    Tabela, ArquivoForaDoLayout,
    testing::Values(
        CasoRuim{"ValorCurto", "O,2005,E,R,,,,\r\nP,1,339030,12345678909,N,50,01/03,31/03\r\n"},
        CasoRuim{"ValorSemCasas",
                 "O,2005,E,R,,,,\r\nP,1,339030,12345678909,N,12.5,01/03,31/03\r\n"},
        CasoRuim{"TerminaNoMeioDoRegistro", "O,2005,E,R,,,,\r\nP,1,339030\r\n"},
        CasoRuim{"NotaNaoNumerica", "O,2005,E,R,,,,\r\nP,12A,339030,1,N,1.00,01/03,31/03\r\n"},
        CasoRuim{"BytesNulos",
                 "O,2005,E,R,,,,\r\nP,1,339030,1,N"_ba + '\0' + "O,1.00,01/03,31/03\r\n"_ba},
        CasoRuim{"ByteIndefinido", "O,2005,E,R\x81,,,,\r\n"},
        CasoRuim{"LinhaDeUmMega", QByteArray(1024 * 1024, 'x') + ",2005,E,R,,,,\r\n"},
        CasoRuim{"SemFinsDeLinha", QByteArray(200000, 'y')}),
    [](const testing::TestParamInfo<CasoRuim>& info) { return info.param.nome; });

TEST(ArquivoDados, CaminhoAusenteOuPasta)
{
    PastaTemporaria pasta;
    // The path overload refuses a missing file and a folder alike.
    EXPECT_THROW(LeArquivoExercicio(pasta.arquivo(u"nada.txt"_s)), Falha);
    EXPECT_THROW(LeArquivoExercicio(pasta.caminho()), Falha);
}

// A register at its bound is read whole; one advance more is refused with the message that
// names the bound.
TEST(ArquivoDados, MaisAdiantamentosQueOMaximoDoRegistro)
{
    QByteArray bytes = "O,2005,E,R,,,,\r\n";
    const QByteArray linha = "P,1,339030,12345678909,N,1.00,01/03,31/03\r\n";
    // Exactly `MaximoAdiantamentos` lines. The literal 32766 ties the constant to the "32.766" in
    // the message.
    for (int i = 0; i < MaximoAdiantamentos; ++i)
        bytes += linha;
    EXPECT_EQ(le(bytes).adiantamentos.size(), 32766);
    bytes += linha;
    try {
        le(bytes);
        ADD_FAILURE() << "read past the bound";
    } catch (const Falha& falha) {
        EXPECT_EQ(falha.descricao, u"O arquivo tem mais de 32.766 adiantamentos, o máximo de um "
                                   u"exercício. Verifique"_s);
        // `EhAlemDoMaximo` must recognise this failure among the others.
        EXPECT_TRUE(EhAlemDoMaximo(falha));
    }
}

TEST(ArquivoDados, CadaCaractereGravadoComoOCodecOGrava)
{
    // Every character the writer might meet, inside a field: written as the code page's byte,
    // or the line refused when the code page has none or the character would cut the field.
    QList<char16_t> caracteres;
    // Every code below 0x200, then the euro sign, U+2122, U+0178, U+FFFF and a lone high
    // surrogate.
    for (char16_t c = 0; c < 0x200; ++c)
        caracteres << c;
    caracteres << u'€' << u'\u2122' << u'\u0178' << u'\uFFFF' << char16_t(0xD800);
    for (const char16_t c : caracteres) {
        Adiantamento a;
        a.notaEmpenho = u"1"_s;
        a.nome = u"A"_s + QChar(c) + u"B"_s;
        // The expected byte comes from `Win1252::codifica`. A comma, CR or LF is refused even
        // where the code page has a byte for it.
        const std::optional<QByteArray> byte = Win1252::codifica(QStringView(&c, 1));
        const bool separador = c == u',' || c == u'\r' || c == u'\n';
        if (byte && !separador) {
            // The advance's value was never set, so it is written as "0.00".
            EXPECT_EQ(LinhaAdiantamento(a), ",1,,,A" + *byte + "B,0.00,,\r\n") << int(c);
        } else {
            EXPECT_THROW(LinhaAdiantamento(a), Falha) << int(c);
        }
    }
}

TEST(ArquivoDados, TextoQueOArquivoNaoComportaERecusado)
{
    PastaTemporaria pasta;
    const QString caminho = pasta.escreve(u"Pravex2005.txt"_s, Exemplo);
    Cabecalho cab{u"2005"_s, u"ORGAO"_s, u"E"_s, u"R"_s};
    // U+0100 has no byte in the code page, and a comma would split the field. Both return
    // `ArgumentoInvalido` and leave the file and the folder untouched.
    for (const QString& nome : {u"NOME \u0100"_s, u"NOME, COM VIRGULA"_s}) {
        Adiantamento a;
        a.nome = nome;
        const std::optional<Falha> falha = EscreveArquivoExercicio(caminho, cab, {a});
        ASSERT_TRUE(falha.has_value());
        EXPECT_EQ(falha->numero, Falha::ArgumentoInvalido);
        EXPECT_EQ(LeBytes(caminho), Exemplo);
        EXPECT_EQ(nomesNaPasta(pasta.caminho()), QStringList{u"Pravex2005.txt"_s});
    }
    // The euro sign has a byte of its own in the code page.
    Adiantamento euro;
    euro.nome = u"€"_s;
    EXPECT_EQ(EscreveArquivoExercicio(caminho, cab, {euro}), std::nullopt);
    // The name is the only filled field between its commas, so the euro sign appears as the byte
    // 0x80 there.
    EXPECT_TRUE(LeBytes(caminho).contains(",\x80,"));
}

// A failed write leaves the previous data file byte for byte and no temporary file.
class GravacaoQueFalha : public testing::Test
{
protected:
    QList<Adiantamento> muitasLinhas() const
    {
        // 2000 copies of the example's advance make a write large enough to run into the small
        // disk's limits.
        Adiantamento a = le(Exemplo).adiantamentos[0];
        return QList<Adiantamento>(2000, a);
    }
    const Cabecalho cab{u"2005"_s, u"PREFEITURA MUNICIPAL"_s, u"FULANO"_s, u"BELTRANO"_s};
};

TEST_F(GravacaoQueFalha, DiscoCheio)
{
    DiscoPequeno disco(64);
    // The test is skipped when `DiscoPequeno` reports a reason it could not be set up.
    if (!disco.motivo().isEmpty())
        GTEST_SKIP() << disco.motivo().toStdString();
    const QString caminho = disco.arquivo(u"Pravex2005.txt"_s);
    // An empty register is written first, so that there is an earlier file to preserve.
    ASSERT_EQ(EscreveArquivoExercicio(caminho, cab, {}), std::nullopt);
    const QByteArray anterior = LeBytes(caminho);
    disco.enche();

    const std::optional<Falha> falha = EscreveArquivoExercicio(caminho, cab, muitasLinhas());
    ASSERT_TRUE(falha.has_value());
    EXPECT_EQ(falha->numero, Falha::DiscoCheio);
    EXPECT_EQ(LeBytes(caminho), anterior);
    // Only the filler and the data file remain, so the failed write left no temporary file behind.
    EXPECT_EQ(nomesNaPasta(disco.caminho()), (QStringList{u".enchimento"_s, u"Pravex2005.txt"_s}));
}

TEST_F(GravacaoQueFalha, MidiaSomenteLeitura)
{
    DiscoPequeno disco(256);
    if (!disco.motivo().isEmpty())
        GTEST_SKIP() << disco.motivo().toStdString();
    const QString caminho = disco.arquivo(u"Pravex2005.txt"_s);
    ASSERT_EQ(EscreveArquivoExercicio(caminho, cab, {}), std::nullopt);
    const QByteArray anterior = LeBytes(caminho);
    // The medium is made read-only after the first write succeeded, so the second write fails with
    // `PermissaoNegada`.
    ASSERT_TRUE(disco.somenteLeitura());

    const std::optional<Falha> falha = EscreveArquivoExercicio(caminho, cab, muitasLinhas());
    ASSERT_TRUE(falha.has_value());
    EXPECT_EQ(falha->numero, Falha::PermissaoNegada);
    EXPECT_EQ(LeBytes(caminho), anterior);
}

TEST_F(GravacaoQueFalha, PastaAusenteOuArquivoNoCaminho)
{
    PastaTemporaria pasta;
    pasta.escreve(u"arquivo"_s, "x");
    // A missing parent folder and a file where a folder is expected both give
    // `CaminhoNaoEncontrado`, and nothing is created.
    for (const QString& caminho : {pasta.arquivo(u"nao-existe/Pravex2005.txt"_s),
                                   pasta.arquivo(u"arquivo/Pravex2005.txt"_s)}) {
        const std::optional<Falha> falha = EscreveArquivoExercicio(caminho, cab, muitasLinhas());
        ASSERT_TRUE(falha.has_value());
        EXPECT_EQ(falha->numero, Falha::CaminhoNaoEncontrado);
    }
    EXPECT_EQ(nomesNaPasta(pasta.caminho()), QStringList{u"arquivo"_s});
}

TEST(Caminhos, UmSoSeparador)
{
    // The blanks around " 2005 " are trimmed. `JuntaCaminho` adds a slash only when the folder
    // lacks one, so the root gives "/Pravex2005.txt".
    EXPECT_EQ(JuntaCaminho(u"/"_s, NomeArquivoExercicio(u" 2005 "_s)), u"/Pravex2005.txt"_s);
    EXPECT_EQ(JuntaCaminho(u"/opt/pravex"_s, u"Pravex2005.txt"_s), u"/opt/pravex/Pravex2005.txt"_s);
    EXPECT_EQ(JuntaCaminho(u"/opt/pravex/"_s, u"Pravex2005.txt"_s),
              u"/opt/pravex/Pravex2005.txt"_s);
    EXPECT_EQ(NomeArquivoEnvio(u"2005"_s), u"pravexenvio2005.txt"_s);
    EXPECT_EQ(NomeArquivoBackup(u"2005"_s), u"PravexBkp2005.txt"_s);
}

TEST(Win1252, CadaByteDefinidoVaiEVolta)
{
    QByteArray todos;
    for (int b = 1; b < 256; ++b) {
        // Every byte from 1 to 255 except the five the code page leaves undefined. The null byte
        // is tested apart.
        if (b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D)
            todos.append(static_cast<char>(b));
    }
    const std::optional<QString> texto = Win1252::decodificaEstrito(todos);
    ASSERT_TRUE(texto.has_value());
    // Bytes start at 1, so index 0x7F holds byte 0x80, which decodes to U+20AC.
    EXPECT_EQ(texto->at(0x80 - 1), QChar(0x20AC));
    EXPECT_EQ(Win1252::codifica(*texto), todos);
    EXPECT_EQ(Win1252::codifica(u"Ação"_s), QByteArray("A\xE7\xE3o"));
    // Strict decoding refuses an undefined byte and a null byte, instead of replacing them.
    EXPECT_EQ(Win1252::decodificaEstrito("a\x81"), std::nullopt);
    EXPECT_EQ(Win1252::decodificaEstrito(QByteArray("a\0b", 3)), std::nullopt);
    EXPECT_EQ(Win1252::codifica(u"Ā"_s), std::nullopt);
    // A character code with no byte of its own cannot be encoded, even though its number matches
    // an undefined byte.
    EXPECT_EQ(Win1252::codifica(QString(QChar(0x81))), std::nullopt);
}

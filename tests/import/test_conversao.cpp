/*
 * Tests ConverteImportacao, which turns an import file's bytes into an optional header plus
 * advances, or into a RegistroRecusado naming the first record that failed. Records are counted
 * from 1, with the header as record 1. The tests cover field cutting and trimming, refusal of the
 * whole file over one bad record, the register's size limit, the progress callback, reading from a
 * path, and the refusal message.
 */
#include "ConversaoImportacao.h"
#include "ImprimeQt.h"
#include "LimiteRegistro.h"
#include "PastaTemporaria.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace
{

const QByteArray Cabecalho2005 = "PREFEITURA MUNICIPAL,2005,FULANO,BELTRANO,,,,";
const QByteArray Adiantamento1 =
    "0012/2005,345,339030,12345678909,CICRANO DA SILVA,1234.56,01/03,31/03";

// Every line gets its own CR LF, the last one included; an empty list gives empty bytes.
QByteArray linhas(std::initializer_list<QByteArray> ls)
{
    QByteArray bytes;
    for (const QByteArray& l : ls)
        bytes += l + "\r\n";
    return bytes;
}

// The eight columns the list shows for a row.
QStringList colunas(const Adiantamento& a)
{
    QStringList r;
    // The loop relies on the Coluna values from Processo to PeriodoFinal being consecutive
    // integers.
    for (int c = Coluna::Processo; c <= Coluna::PeriodoFinal; ++c)
        r << TextoColuna(a, c);
    return r;
}

DadosImportados convertido(const QByteArray& bytes)
{
    const ResultadoImportacao r = ConverteImportacao(bytes);
    // A refused file adds a failure here but still returns an empty DadosImportados, so later
    // checks fail instead of std::get throwing.
    EXPECT_TRUE(std::holds_alternative<DadosImportados>(r));
    return std::holds_alternative<DadosImportados>(r) ? std::get<DadosImportados>(r)
                                                      : DadosImportados{};
}

} // namespace

TEST(ConverteImportacao, CabecalhoEAdiantamentosNaOrdemDoArquivo)
{
    const DadosImportados d = convertido(
        linhas({Cabecalho2005, Adiantamento1,
                "\"0099/2005\",000123,339014,98765432100,\"JOSE, O FILHO\",1500,15/04,30/04",
                "1,7,123456, 111.444.777-35 ,ANA,-5.00,01/01 ,  02/01  "}));
    ASSERT_TRUE(d.cabecalho);
    EXPECT_EQ(*d.cabecalho,
              (Cabecalho{u"2005"_s, u"PREFEITURA MUNICIPAL"_s, u"FULANO"_s, u"BELTRANO"_s}));
    ASSERT_EQ(d.adiantamentos.size(), 3);
    EXPECT_EQ(
        colunas(d.adiantamentos[0]),
        (QStringList{u"0012/2005"_s, u"345"_s, u"339030  MATERIAL DE CONSUMO"_s, u"12345678909"_s,
                     u"CICRANO DA SILVA"_s, u"1.234,56"_s, u"01/03"_s, u"31/03"_s}));
    // Quotes dropped (a comma inside them kept), leading zeros of the NE dropped, the last
    // three characters of the value always taken as separator and decimals.
    EXPECT_EQ(colunas(d.adiantamentos[1]),
              (QStringList{u"0099/2005"_s, u"123"_s, u"339014  DIARIAS -CIVIL"_s, u"98765432100"_s,
                           u"JOSE, O FILHO"_s, u"1,00"_s, u"15/04"_s, u"30/04"_s}));
    // An element missing from the catalogue loads empty; a negative value stays negative; a CPF
    // written with points and a hyphen loads as its eleven digits, a period without its blanks.
    EXPECT_EQ(colunas(d.adiantamentos[2]),
              (QStringList{u"1"_s, u"7"_s, QString(), u"11144477735"_s, u"ANA"_s, u"-5,00"_s,
                           u"01/01"_s, u"02/01"_s}));
    // The key is built from the final period with month before day: "02/01" gives "0102".
    EXPECT_EQ(TextoColuna(d.adiantamentos[2], Coluna::ChavePf), u"0102"_s);
    // The NE key is left-padded with zeros to nine characters: "123" gives "000000123".
    EXPECT_EQ(TextoColuna(d.adiantamentos[1], Coluna::ChaveNe), u"000000123"_s);
}

TEST(ConverteImportacao, CortesDosCampos)
{
    const QString processo35 = u"P"_s.repeated(35);
    const QByteArray linha =
        "PPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPP,1234567890,339030, 123.456.789-09 ,"
        "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN,10.00,01/03/05,31/03/05";
    // The year keeps its first four characters ("20055" gives "2005"), and the other header fields
    // are cut to 60, 40 and 40 characters.
    const QByteArray cabecalho =
        QByteArray(65, 'O') + ",20055," + QByteArray(45, 'E') + "," + QByteArray(45, 'R') + ",,,,";
    // In the advance, the NE "1234567890" keeps nine digits, the name 40 characters, the CPF only
    // its digits, and each dd/mm/yy period its first five characters.
    const DadosImportados d = convertido(linhas({cabecalho, linha}));
    ASSERT_TRUE(d.cabecalho);
    EXPECT_EQ(*d.cabecalho,
              (Cabecalho{u"2005"_s, QString(60, u'O'), QString(40, u'E'), QString(40, u'R')}));
    ASSERT_EQ(d.adiantamentos.size(), 1);
    // The Processo keeps 30 characters, as many as the entry field and the data file reader.
    EXPECT_EQ(
        colunas(d.adiantamentos[0]),
        (QStringList{processo35.left(30), u"123456789"_s, u"339030  MATERIAL DE CONSUMO"_s,
                     u"12345678909"_s, QString(40, u'N'), u"10,00"_s, u"01/03"_s, u"31/03"_s}));
}

// Found by fuzzing: the cut to nine characters came before the leading zeros were dropped, so
// a verified NE 000123456789 loaded as 123456.
TEST(ConverteImportacao, NeComZerosAEsquerdaPerdeOsZerosAntesDoCorte)
{
    // The first NE is trimmed of blanks and loses its zeros before the cut, leaving nine digits
    // whole; the second, of 23 characters, shrinks to "345".
    const DadosImportados d = convertido(
        linhas({Cabecalho2005, QByteArray(Adiantamento1).replace(",345,", ", 000123456789 ,"),
                QByteArray(Adiantamento1).replace(",345,", ",00000000000000000000345,")}));
    ASSERT_EQ(d.adiantamentos.size(), 2);
    EXPECT_EQ(d.adiantamentos[0].notaEmpenho, u"123456789"_s);
    EXPECT_EQ(d.adiantamentos[1].notaEmpenho, u"345"_s);
}

TEST(ConverteImportacao, ArquivoVazioESoCabecalho)
{
    // An empty file is not refused: it converts to no header and no advances.
    const DadosImportados vazio = convertido({});
    EXPECT_FALSE(vazio.cabecalho);
    EXPECT_TRUE(vazio.adiantamentos.isEmpty());

    const DadosImportados soCabecalho = convertido(linhas({Cabecalho2005}));
    ASSERT_TRUE(soCabecalho.cabecalho);
    EXPECT_EQ(soCabecalho.cabecalho->orgao, u"PREFEITURA MUNICIPAL"_s);
    EXPECT_TRUE(soCabecalho.adiantamentos.isEmpty());
}

TEST(ConverteImportacao, RegistroQueFalhaRecusaOArquivoInteiro)
{
    // `registro` is the file line where conversion stops, counting the header as 1: in the first
    // case the header is 1, Adiantamento1 is 2 and the faulty line is 3.
    const struct {
        const char* caso;
        QByteArray bytes;
        int registro;
    } casos[] = {
        {"valor de dois caracteres",
         linhas({Cabecalho2005, Adiantamento1, "2,346,339030,12345678909,ANA,50,01/03,31/03",
                 Adiantamento1}),
         3},
        {"NE que não é número",
         linhas({Cabecalho2005, Adiantamento1, Adiantamento1,
                 "3,12.5,339030,12345678909,ANA,1.00,01/03,31/03"}),
         4},
        {"valor sem os decimais",
         linhas({Cabecalho2005, "3,9,339030,12345678909,ANA,1.5,01/03,31/03"}), 2},
        {"CPF que não passa",
         linhas({Cabecalho2005, Adiantamento1, "3,9,339030,123.456.789-00,ANA,1.50,01/03,31/03"}),
         3},
        {"arquivo que termina dentro do registro", Cabecalho2005 + "\r\n" + "0012/2005,345,339030",
         2},
        {"campo mais longo que qualquer linha do programa",
         linhas({Cabecalho2005, QByteArray(70000, 'N') + Adiantamento1}), 2},
    };
    for (const auto& c : casos) {
        // The whole result is compared, so a single failing record must leave no partial data
        // behind.
        EXPECT_EQ(ConverteImportacao(c.bytes), ResultadoImportacao(RegistroRecusado{c.registro}))
            << c.caso;
    }
}

// A file of as many advances as a register holds converts whole; one more is refused at it.
TEST(ConverteImportacao, LimiteDoRegistro)
{
    // The header is record 1, so the advances take records 2 to 32767 and the one appended below
    // is record 32768.
    QByteArray bytes = Cabecalho2005 + "\r\n";
    for (int ne = 1; ne <= MaximoAdiantamentos; ++ne)
        bytes += "P," + QByteArray::number(ne) + ",339030,12345678909,N,1.00,01/03,31/03\r\n";
    const ResultadoImportacao cheio = ConverteImportacao(bytes);
    ASSERT_TRUE(std::holds_alternative<DadosImportados>(cheio));
    // Matching this literal with the loop's bound also pins MaximoAdiantamentos to 32766.
    EXPECT_EQ(std::get<DadosImportados>(cheio).adiantamentos.size(), 32766);

    bytes += "P,99999,339030,12345678909,N,1.00,01/03,31/03\r\n";
    EXPECT_EQ(ConverteImportacao(bytes), ResultadoImportacao(RegistroRecusado{32768}));
}

TEST(ConverteImportacao, ProgressoAvancaUmPorRegistro)
{
    std::vector<int> valores;
    ConverteImportacao(linhas({Cabecalho2005, Adiantamento1, Adiantamento1}),
                       [&](int v) { valores.push_back(v); });
    // Three records (the header and two advances) report 2, 3 and 4: one call per record, each one
    // past that record's number.
    EXPECT_EQ(valores, (std::vector<int>{2, 3, 4}));
}

TEST(ConverteImportacao, ArquivoEmDiscoEArquivoQueNaoAbre)
{
    PastaTemporaria pasta;
    const QString caminho = pasta.escreve(u"a.csv"_s, linhas({Cabecalho2005, Adiantamento1}));
    const ResultadoImportacao r = ConverteImportacao(caminho);
    ASSERT_TRUE(std::holds_alternative<DadosImportados>(r));
    EXPECT_EQ(std::get<DadosImportados>(r).adiantamentos.size(), 1);
    // A missing file and a folder path are both refused at record 1, the same result as a bad
    // first record.
    EXPECT_EQ(ConverteImportacao(pasta.arquivo(u"falta.csv"_s)),
              ResultadoImportacao(RegistroRecusado{1}));
    EXPECT_EQ(ConverteImportacao(pasta.caminho()), ResultadoImportacao(RegistroRecusado{1}));
}

TEST(ConverteImportacao, MensagemDoRegistroRecusado)
{
    // The record number is placed into the fixed layout text.
    EXPECT_EQ(MensagemRegistroRecusado(600),
              u"Provavelmente as informações na linha 600 estão fora do layout esperado, ou não é "
              u"o arquivo correto. Verifique o Layout no programa ou na Internet, no site do "
              u"ORVAL."_s);
}

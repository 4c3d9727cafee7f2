// What the list of an import file's problems suggests and corrects: only what the line shows
// beyond doubt, and only where the line, corrected, passes the check it failed.

#include "DuplosVerificacao.h"
#include "PastaTemporaria.h"
#include "ProblemasArquivo.h"
#include "Verificacao.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

const QByteArray Cabecalho = "PREFEITURA MUNICIPAL,2005,FULANO,BELTRANO,,,,";

// One row of the table. An empty sugestao means the list proposes nothing for the line, and then
// corrigida is empty too and the test stops after checking the message.
struct CasoSugestao {
    const char* nome;
    QByteArray linha;
    QString problema; // the refusal's message for line 2
    QString sugestao;
    QByteArray corrigida; // the line with the correction applied; empty without one
};

const QString Layout =
    u"Informação fora do layout esperado. Linha 2, ou não é o arquivo correto. Verifique"_s;
// Value problems report the line as "Linha: 2", with a colon. The period messages below put the
// number straight after the full stop.
const QString ValorNaoInformado = u"Valor da NE não informado. Linha: 2. Verifique"_s;
const QString Inicial = u"Período inicial está incorreto.2. Verifique"_s;
// The suggestion shared by the cases whose value, once corrected, is 1234.56.
const QString Valor1234 =
    u"Escreva o Valor como 1234.56, com ponto antes dos centavos e sem ponto de milhar."_s;

// Most cases that get a correction have a near case that does not, because either the cause is
// uncertain or the corrected line would still fail. For example, "1,00" between semicolons would
// become two fields once the semicolons turn into commas, leaving nine fields instead of eight.
// Likewise "-1.234,56" loses its thousands point and becomes "-1234.56", and the blanks around "
// 1234,56 " are dropped.
const CasoSugestao Casos[] = {
    {"PontoEVirgula", "P;1;339030;12345678909;ANA DA SILVA SAURO;1.00;01/03;31/03", Layout,
     u"Separe os campos com vírgulas, não com ponto e vírgula."_s,
     "P,1,339030,12345678909,ANA DA SILVA SAURO,1.00,01/03,31/03"},
    {"PontoEVirgulaComVirgula",
     "P;1;339030;12345678909;ANA DA SILVA SAURO;1,00;01/03;31/03",
     Layout,
     {},
     {}},
    {"SeisPontoEVirgulas", "P;1;339030;12345678909;ANA DA SILVA SAURO;1.00;01/03", Layout, {}, {}},
    {"VirgulaDecimal", "P,1,339030,12345678909,ANA DA SILVA SAURO, 1234,56 ,01/03,31/03", Layout,
     Valor1234, "P,1,339030,12345678909,ANA DA SILVA SAURO,1234.56,01/03,31/03"},
    {"VirgulaDecimalEMilhar", "P,1,339030,12345678909,ANA DA SILVA SAURO,-1.234,56,01/03,31/03",
     Layout,
     u"Escreva o Valor como -1234.56, com ponto antes dos centavos e sem ponto de milhar."_s,
     "P,1,339030,12345678909,ANA DA SILVA SAURO,-1234.56,01/03,31/03"},
    // The value it would leave is zero, which fails as well.
    {"VirgulaDecimalDeZero",
     "P,1,339030,12345678909,ANA DA SILVA SAURO,0,00,01/03,31/03",
     Layout,
     {},
     {}},
    {"OitoVirgulasNoNome",
     "P,1,339030,12345678909,ANA,DA SILVA SAURO,1.00,01/03,31/03",
     Layout,
     {},
     {}},
    {"CentavosDeUmDigito",
     "P,1,339030,12345678909,ANA DA SILVA SAURO,1234,5,01/03,31/03",
     Layout,
     {},
     {}},
    {"PontosDeMilhar", "P,1,339030,12345678909,ANA DA SILVA SAURO,1.234.56,01/03,31/03",
     ValorNaoInformado, Valor1234, "P,1,339030,12345678909,ANA DA SILVA SAURO,1234.56,01/03,31/03"},
    {"PontosDeMilharSemCentavos", "P,1,339030,12345678909,ANA DA SILVA SAURO,1.234.567,01/03,31/03",
     ValorNaoInformado,
     u"Escreva o Valor como 1234567.00, com ponto antes dos centavos e sem ponto de milhar."_s,
     "P,1,339030,12345678909,ANA DA SILVA SAURO,1234567.00,01/03,31/03"},
    {"PontosDeMilharDeZero",
     "P,1,339030,12345678909,ANA DA SILVA SAURO,0.000.000,01/03,31/03",
     ValorNaoInformado,
     {},
     {}},
    // Sixteen digits are more than the writer's layout holds.
    {"PontosDeMilharDemais",
     "P,1,339030,12345678909,ANA DA SILVA SAURO,1.234.567.890.123.456,01/03,31/03",
     ValorNaoInformado,
     {},
     {}},
    // One point could be a decimal written with three places: no suggestion.
    {"UmPontoSo", "P,1,339030,12345678909,ANA DA SILVA SAURO,1.234,01/03,31/03", Layout, {}, {}},
    {"PeriodoSemZeros", "P,1,339030,12345678909,ANA DA SILVA SAURO,1.00, 5/3 ,31/03", Inicial,
     u"Escreva o período como 05/03, com dois dígitos no dia e no mês."_s,
     "P,1,339030,12345678909,ANA DA SILVA SAURO,1.00, 05/03 ,31/03"},
    {"PeriodoQueNaoExiste",
     "P,1,339030,12345678909,ANA DA SILVA SAURO,1.00,31/4,31/03",
     Inicial,
     {},
     {}},
    {"VinteENoveDeFevereiroForaDoBissexto",
     "P,1,339030,12345678909,ANA DA SILVA SAURO,1.00,29/2,31/03",
     Inicial,
     {},
     {}},
    {"PeriodoFinalSemZero", "P,1,339030,12345678909,ANA DA SILVA SAURO,1.00,01/03,1/12",
     u"Período final está incorreto.2. Verifique"_s,
     u"Escreva o período como 01/12, com dois dígitos no dia e no mês."_s,
     "P,1,339030,12345678909,ANA DA SILVA SAURO,1.00,01/03,01/12"},
    {"PeriodoComZerosErrado",
     "P,1,339030,12345678909,ANA DA SILVA SAURO,1.00,32/03,31/03",
     Inicial,
     {},
     {}},
    {"CpfInvalido",
     "P,1,339030,12345678900,ANA DA SILVA SAURO,1.00,01/03,31/03",
     u"CPF inválido. Linha 2. Verifique"_s,
     {},
     {}},
};

class Sugestao : public testing::TestWithParam<CasoSugestao>
{
};

// Each call writes the bytes to a new PastaTemporaria, so checking the corrected line reads a file
// of its own.
QList<ProblemaLinha> Problemas(const QByteArray& bytes)
{
    PastaTemporaria pasta;
    return ProblemasDoArquivo(pasta.escreve(u"a.txt"_s, bytes));
}

} // namespace

TEST_P(Sugestao, SoOndeACausaECertaEOCorrigidoPassa)
{
    const CasoSugestao& c = GetParam();
    const QList<ProblemaLinha> problemas = Problemas(Cabecalho + "\r\n" + c.linha + "\r\n");
    ASSERT_EQ(problemas.size(), 1);
    EXPECT_EQ(problemas[0].linha, 2);
    EXPECT_EQ(problemas[0].problema, c.problema);
    EXPECT_EQ(problemas[0].sugestao, c.sugestao);
    // A suggestion and a correction come together: the list never offers one without the other, so
    // an empty sugestao in the table also means no correction.
    EXPECT_EQ(problemas[0].correcao.isEmpty(), c.sugestao.isEmpty());
    if (c.corrigida.isEmpty())
        return;
    // The correction is applied to the raw bytes here and to the same line as a QString below.
    // Latin-1 maps each byte to one character, so both overloads must give the same line.
    const QByteArray corrigida = AplicaCorrecao(c.linha, problemas[0].correcao);
    EXPECT_EQ(corrigida, c.corrigida);
    EXPECT_EQ(AplicaCorrecao(QString::fromLatin1(c.linha), problemas[0].correcao),
              QString::fromLatin1(c.corrigida));
    // The corrected line, under the same header, must produce no problem at all. This is the
    // promise behind every correction the list offers.
    EXPECT_TRUE(Problemas(Cabecalho + "\r\n" + corrigida + "\r\n").isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Casos, Sugestao, testing::ValuesIn(Casos),
                         [](const testing::TestParamInfo<CasoSugestao>& i) {
                             // gtest needs instance names made only of letters, digits and
                             // underscores; every nome in the table is.
                             return std::string(i.param.nome);
                         });

TEST(Problemas, QuantidadeAspasDobradasECaracteresForaDoArquivo)
{
    // Counts use the singular for 1 and a thousands point, as in 32.000.
    EXPECT_EQ(TextoQuantidadeProblemas(1), u"1 linha com problemas"_s);
    EXPECT_EQ(TextoQuantidadeProblemas(32000), u"32.000 linhas com problemas"_s);
    // The problems file uses semicolons as separators and CRLF line endings. Every field is in
    // double quotes, with inner quotes doubled, and an empty suggestion becomes "". The header's
    // "Sugestão" is written in the code page, as byte E3. A character the code page lacks is
    // written as its code point, even beyond the basic plane (U+1F600).
    EXPECT_EQ(ArquivoProblemas({{12, u"Um \"texto\"; outro"_s, {}},
                                {13, u"O caractere \"Ł\" e \U0001F600"_s, u"Ω"_s}}),
              QByteArray("\"Linha\";\"Problema\";\"Sugest\xe3o\"\r\n"
                         "\"12\";\"Um \"\"texto\"\"; outro\";\"\"\r\n"
                         "\"13\";\"O caractere \"\"U+0141\"\" e U+1F600\";\"U+03A9\"\r\n"));
}

TEST(Problemas, OrdemNaturalDosNumerosNoTexto)
{
    // ComparaNatural compares runs of digits by numeric value rather than character by character,
    // so 103 comes before 1010. "linha 7" and "Linha 007" compare equal, and a text that is a
    // prefix of another sorts first. Numbers of 20 and 21 digits, past any 64-bit integer, still
    // compare by value.
    const struct {
        QString a;
        QString b;
        int esperado;
    } casos[] = {
        {u"Linha 103"_s, u"Linha 1010"_s, -1},
        {u"CPF inválido. Linha 1010"_s, u"CPF inválido. Linha 103"_s, 1},
        {u"linha 7"_s, u"Linha 007"_s, 0},
        {u"Empenho de número 9 em"_s, u"Empenho de número 10 em"_s, -1},
        {u"Período final"_s, u"Período inicial"_s, -1},
        {u"Linha 2"_s, u"Linha 2 a"_s, -1},
        {u"99999999999999999999"_s, u"100000000000000000000"_s, -1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.a.toStdString() + " / " + c.b.toStdString());
        EXPECT_EQ(ComparaNatural(c.a, c.b), c.esperado);
        // Each pair is also checked swapped, so the result must flip sign: -1 becomes 1, and 0
        // stays 0.
        EXPECT_EQ(ComparaNatural(c.b, c.a), -c.esperado);
    }
}

// What the list of an import file's problems suggests: only what the line shows beyond doubt.

#include "ProblemasArquivo.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

struct CasoSugestao {
    const char* nome;
    QString linha;
    QString recusa; // the start of the refusal's message
    bool bipe;
    QString sugestao;
};

const QString Valor1234 =
    u"Escreva o Valor como 1234.56, com ponto antes dos centavos e sem ponto de milhar."_s;
const QString Layout = u"Informação fora do layout esperado. Linha 2"_s;

const CasoSugestao Casos[] = {
    {"PontoEVirgula", u"P;1;339030;12345678909;ANA;1.00;01/03;31/03"_s, Layout, true,
     u"Separe os campos com vírgulas, não com ponto e vírgula."_s},
    {"PontoEVirgulaComVirgula", u"P;1;339030;12345678909;ANA;1,00;01/03;31/03"_s, Layout, true, {}},
    {"SeisPontoEVirgulas", u"P;1;339030;12345678909;ANA;1.00;01/03"_s, Layout, true, {}},
    {"VirgulaDecimal", u"P,1,339030,12345678909,ANA,1234,56,01/03,31/03"_s, Layout, true,
     Valor1234},
    {"VirgulaDecimalEMilhar", u"P,1,339030,12345678909,ANA,1.234,56,01/03,31/03"_s, Layout, true,
     Valor1234},
    {"OitoVirgulasNoNome",
     u"P,1,339030,12345678909,ANA,SILVA,1.00,01/03,31/03"_s,
     Layout,
     true,
     {}},
    {"CentavosDeUmDigito", u"P,1,339030,12345678909,ANA,1234,5,01/03,31/03"_s, Layout, true, {}},
    {"PontosDeMilhar", u"P,1,339030,12345678909,ANA,1.234.56,01/03,31/03"_s,
     u"Valor da NE não informado."_s, false, Valor1234},
    {"PontosDeMilharSemCentavos", u"P,1,339030,12345678909,ANA,1.234.567,01/03,31/03"_s,
     u"Valor da NE não informado."_s, false,
     u"Escreva o Valor como 1234567.00, com ponto antes dos centavos e sem ponto de milhar."_s},
    // One point could be a decimal written with three places: no suggestion.
    {"UmPontoSo", u"P,1,339030,12345678909,ANA,1.234,01/03,31/03"_s, Layout, false, {}},
    {"PeriodoSemZeros", u"P,1,339030,12345678909,ANA,1.00,5/3,31/03"_s,
     u"Período inicial está incorreto."_s, false,
     u"Escreva o período como 05/03, com dois dígitos no dia e no mês."_s},
    {"PeriodoQueNaoExiste",
     u"P,1,339030,12345678909,ANA,1.00,31/4,31/03"_s,
     u"Período inicial está incorreto."_s,
     false,
     {}},
    {"PeriodoFinalSemZero", u"P,1,339030,12345678909,ANA,1.00,01/03,1/12"_s,
     u"Período final está incorreto."_s, false,
     u"Escreva o período como 01/12, com dois dígitos no dia e no mês."_s},
    {"PeriodoComZerosErrado",
     u"P,1,339030,12345678909,ANA,1.00,32/03,31/03"_s,
     u"Período inicial está incorreto."_s,
     false,
     {}},
    {"CpfInvalido",
     u"P,1,339030,12345678900,ANA,1.00,01/03,31/03"_s,
     u"CPF inválido. Linha "_s,
     false,
     {}},
};

class Sugestao : public testing::TestWithParam<CasoSugestao>
{
};

} // namespace

TEST_P(Sugestao, SoOndeACausaECerta)
{
    const CasoSugestao& c = GetParam();
    RecusaLinha recusa;
    recusa.texto = c.recusa + u"2. Verifique"_s;
    recusa.bipe = c.bipe;
    EXPECT_EQ(SugestaoPara(c.linha, recusa, 2005), c.sugestao);
}

INSTANTIATE_TEST_SUITE_P(Casos, Sugestao, testing::ValuesIn(Casos),
                         [](const testing::TestParamInfo<CasoSugestao>& i) {
                             return std::string(i.param.nome);
                         });

TEST(Problemas, QuantidadeEAspasDobradasNoArquivo)
{
    EXPECT_EQ(TextoQuantidadeProblemas(1), u"1 linha com problemas"_s);
    EXPECT_EQ(TextoQuantidadeProblemas(32000), u"32.000 linhas com problemas"_s);
    EXPECT_EQ(ArquivoProblemas({{12, u"Um \"texto\"; outro"_s, {}}}),
              QByteArray("\"Linha\";\"Problema\";\"Sugest\xe3o\"\r\n"
                         "\"12\";\"Um \"\"texto\"\"; outro\";\"\"\r\n"));
}

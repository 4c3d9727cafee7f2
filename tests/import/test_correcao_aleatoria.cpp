// Random import files, built from sound lines with random faults, corrected and verified again,
// the verification itself the oracle: the corrected copy changes only the lines it has a certain
// correction for, turns no passing line into a failing one, and each corrected line passes the
// check it failed.

#include "DuplosVerificacao.h"
#include "Formatos.h"
#include "PastaTemporaria.h"
#include "ProblemasArquivo.h"
#include "Verificacao.h"
#include "VerificadorLinhas.h"

#include <gtest/gtest.h>

#include <QHash>

#include <random>

using namespace Qt::Literals::StringLiterals;

namespace
{

struct Arquivo {
    QList<QByteArray> linhas; // without their ends
    QByteArray fim;           // "\r\n" or "\r"
    int ano = 0;              // the year the periods are judged in

    QByteArray bytes() const { return linhas.join(fim) + fim; }
};

// A file of 20 to 60 lines, a third of them or so with one fault or two, under a header whose
// year may be unreadable.
Arquivo Gera(std::mt19937& sorte)
{
    const auto ate = [&sorte](int n) {
        return static_cast<int>(sorte() % static_cast<unsigned>(n));
    };
    static const QByteArray Cpfs[] = {"12345678909", "11144477735", "52998224725"};
    static const QByteArray Elementos[] = {"339030", "339036", "339039"};
    Arquivo a;
    a.fim = ate(4) == 0 ? "\r" : "\r\n";
    const QByteArray anos[] = {"2004", "2005", "205", "2002"};
    const QByteArray ano = anos[ate(4)];
    a.ano = ano == "2004" ? 2004 : ano == "2005" ? 2005 : VerificadorLinhas::AnoQualquer;
    QByteArray cabecalho = "PREFEITURA MUNICIPAL DE TESTE," + ano + ",FULANO,BELTRANO,,,,";
    if (ate(6) == 0)
        cabecalho.replace(',', ';');
    a.linhas << cabecalho;
    const int linhas = 20 + ate(41);
    for (int n = 2; n <= linhas; ++n) {
        // Every NE its own: a line corrected into passing must not make a later one a duplicate.
        const QByteArray ne = QByteArray::number(1000 + n);
        QByteArray inteiro = QByteArray::number(1 + ate(999999));
        QByteArray centavos = QByteArray::number(ate(100)).rightJustified(2, '0');
        QList<QByteArray> c = {"PROC " + ne + "/2005",
                               ne,
                               Elementos[ate(3)],
                               Cpfs[ate(3)],
                               "CREDOR DA LINHA " + QByteArray::number(n),
                               inteiro + "." + centavos,
                               "01/03",
                               "31/03"};
        bool separadores = false;
        const int defeitos = ate(3) == 0 ? 1 + ate(2) : 0;
        for (int d = 0; d < defeitos; ++d) {
            switch (ate(11)) {
            case 0:
                separadores = true;
                break;
            case 1: // a decimal comma, thousands points perhaps
                c[5] = FormataMilhares(inteiro.toLongLong()).toLatin1() + "," + centavos;
                break;
            case 2: // thousands points without the comma
                c[5] = FormataMilhares(1000 + inteiro.toLongLong()).toLatin1() +
                       (ate(2) ? "." + centavos : QByteArray());
                break;
            case 3:
                c[5] = "0,00";
                break;
            case 4:
            case 5: { // a period without its zeros, which may not exist
                const QByteArray p =
                    QByteArray::number(1 + ate(31)) + "/" + QByteArray::number(1 + ate(12));
                c[6 + ate(2)] = ate(2) ? " " + p : p;
                break;
            }
            case 6:
                c[6 + ate(2)] = "29/2";
                break;
            case 7:
                c[3] = "12345678900";
                break;
            case 8:
                c[0] = "  ";
                break;
            case 9:
                c[4] = "X";
                c[0] = "P";
                break;
            default:
                c[5] = "1.234";
                break;
            }
        }
        QByteArray linha = c.join(',');
        if (separadores)
            linha.replace(',', ';');
        a.linhas << linha;
    }
    return a;
}

QList<ProblemaLinha> Problemas(const PastaTemporaria& pasta, const QString& nome,
                               const QByteArray& bytes)
{
    return ProblemasDoArquivo(pasta.escreve(nome, bytes));
}

} // namespace

TEST(CorrecaoAleatoria, SoOCertoMudaENadaQuePassavaFalha)
{
    std::mt19937 sorte(20261213);
    PastaTemporaria pasta;
    int corrigidas = 0;
    for (int arquivo = 0; arquivo < 300; ++arquivo) {
        SCOPED_TRACE("arquivo " + std::to_string(arquivo));
        const Arquivo a = Gera(sorte);
        const QByteArray original = a.bytes();
        const QList<ProblemaLinha> antes = Problemas(pasta, u"a.txt"_s, original);
        const QByteArray copia = CopiaCorrigida(original, antes);
        ASSERT_EQ(LeBytes(pasta.arquivo(u"a.txt"_s)), original);
        ASSERT_TRUE(copia.endsWith(a.fim));
        QList<QByteArray> corrigidasDaCopia;
        for (qsizetype i = 0; i < copia.size();) {
            const qsizetype fim = copia.indexOf(a.fim, i);
            corrigidasDaCopia << copia.mid(i, fim - i);
            i = fim + a.fim.size();
        }
        ASSERT_EQ(corrigidasDaCopia.size(), a.linhas.size());
        const QList<ProblemaLinha> depois = Problemas(pasta, u"b.txt"_s, copia);

        QHash<int, ProblemaLinha> problemaAntes;
        for (const ProblemaLinha& p : antes)
            problemaAntes.insert(p.linha, p);
        QHash<int, ProblemaLinha> problemaDepois;
        for (const ProblemaLinha& p : depois)
            problemaDepois.insert(p.linha, p);

        for (int n = 1; n <= a.linhas.size(); ++n) {
            SCOPED_TRACE("linha " + std::to_string(n) + ": " + a.linhas[n - 1].toStdString());
            const QByteArray& antiga = a.linhas[n - 1];
            const QByteArray& nova = corrigidasDaCopia[n - 1];
            const auto p = problemaAntes.constFind(n);
            if (p == problemaAntes.cend()) {
                // Sound: untouched, and still sound.
                EXPECT_EQ(nova, antiga);
                EXPECT_FALSE(problemaDepois.contains(n))
                    << problemaDepois[n].problema.toStdString();
                continue;
            }
            if (p->correcao.isEmpty()) {
                // Without a certain correction: untouched, and failing as it did.
                EXPECT_EQ(nova, antiga);
                ASSERT_TRUE(problemaDepois.contains(n));
                EXPECT_EQ(problemaDepois[n].problema, p->problema);
                continue;
            }
            ++corrigidas;
            EXPECT_EQ(nova, AplicaCorrecao(antiga, p->correcao));
            // The check it failed passes now.
            const auto d = problemaDepois.constFind(n);
            if (d != problemaDepois.cend()) {
                EXPECT_FALSE(d->causa == p->causa && d->campo == p->campo)
                    << d->problema.toStdString();
            }
            const QList<QByteArray> campos = nova.split(',');
            ASSERT_EQ(campos.size(), 8);
            if (p->causa == CausaRecusa::PeriodoIncorreto) {
                EXPECT_TRUE(PeriodoExiste(QString::fromLatin1(campos[p->campo]).trimmed(), a.ano));
            }
            if (p->causa == CausaRecusa::Valor || antiga.count(',') == 8) {
                EXPECT_TRUE(ValorAceito(QString::fromLatin1(campos[5])));
            }
        }
    }
    // The files held corrections enough to mean something.
    EXPECT_GT(corrigidas, 500);
}

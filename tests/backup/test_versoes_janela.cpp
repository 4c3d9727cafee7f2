// The versions through the main window: every command that replaces or deletes the data file
// leaves the file as it was in the folder versoes, and F7 brings one back.

#include "ApoioGravacao.h"
#include "FrmImportacao.h"
#include "Sistema.h"
#include "Versoes.h"
#include "frmRestaurarCopiaSeguranca.h"
#include "frmSair.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace
{

const QByteArray Importado = "CAMARA MUNICIPAL DE TESTE,2005,ANA MARIA,JOSE DA SILVA,,,,\r\n"
                             "P9,90,339030,11144477735,CREDOR IMPORTADO,5.00,01/05,31/05\r\n";

class VersoesNaJanela : public JanelaGravacao
{
protected:
    void SetUp() override
    {
        JanelaGravacao::SetUp();
        ASSERT_TRUE(QDir(pasta.caminho()).mkdir(u"importar"_s));
        pasta.escreve(u"importar/outro.txt"_s, Importado);
    }

    // The versions of 2005, oldest first.
    QList<Versao> versoes() const
    {
        QList<Versao> v;
        for (const QString& nome : Conteudo(pasta.arquivo(u"versoes"_s)))
            if (const std::optional<Versao> lida = LeVersao(nome, u"2005"_s))
                v.append(*lida);
        std::sort(v.begin(), v.end());
        return v;
    }
    QByteArray bytesDa(const Versao& v) const
    {
        return LeBytes(pasta.arquivo(u"versoes/"_s + v.nome));
    }
    QByteArray dados() const { return LeBytes(arquivo(u"2005"_s)); }

    void clicaLinha(int linha, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        const QRect r = lista()->visualRect(lista()->model()->index(linha, 0));
        QTest::mouseClick(lista()->viewport(), Qt::LeftButton, m, r.center());
    }
    void teclaNaJanela(Qt::Key k)
    {
        ASSERT_TRUE(Ativa(*janela));
        tecla(k);
    }
};

// Each command that writes: one more version, the data file as it was just before.
TEST_F(VersoesNaJanela, CadaComandoGuardaOArquivoComoEstava)
{
    const qsizetype caixasAntes = caixas();
    QByteArray anterior = dados();
    qsizetype quantas = 0;
    const auto confere = [&](const char* comando) {
        SCOPED_TRACE(comando);
        const QList<Versao> v = versoes();
        ASSERT_EQ(v.size(), quantas + 1);
        EXPECT_EQ(bytesDa(v.last()), anterior);
        quantas = v.size();
        anterior = dados();
    };

    tecla(Qt::Key_F2);
    incluiPorTeclado({u"P3"_s, u"30"_s, u"339030"_s, u"11144477735"_s, u"NOVO CREDOR"_s, u"5,00"_s,
                      u"0104"_s, u"3004"_s});
    ASSERT_EQ(janela->lista().linhas(), 3);
    confere("inclusão");
    tecla(Qt::Key_Escape);

    clicaLinha(0);
    tecla(Qt::Key_F3);
    txt("TxtProcesso")->setText(u"P1-ALTERADO"_s);
    tecla(Qt::Key_F2);
    ASSERT_TRUE(dados().contains("P1-ALTERADO"));
    confere("alteração");

    clicaLinha(1);
    servicos.mensagens.responde(Resposta::Ok, u"Confirma a exclusão."_s);
    tecla(Qt::Key_F4);
    ASSERT_EQ(janela->lista().linhas(), 2);
    confere("exclusão de uma linha");

    // The import writes nothing; leaving writes the imported register.
    servicos.mensagens.responde(Resposta::Sim,
                                u"Verificação concluida. Deseja Importar os dados agora ?"_s);
    QuandoAbrir<FrmImportacao>([](FrmImportacao& d) {
        abrePasta(d, u"importar"_s);
        auto* arquivos = em<QListWidget>(d, "File1");
        arquivos->setCurrentRow(0);
        clica(d, "CmdImportar");
    });
    teclaNaJanela(Qt::Key_F8);
    ASSERT_EQ(Module1::PendenteGravar, u"I"_s);
    EXPECT_EQ(versoes().size(), quantas);
    teclaNaJanela(Qt::Key_Escape);
    auto* sair = janela->findChild<frmSair*>();
    ASSERT_NE(sair, nullptr);
    EXPECT_EQ(dados(), Importado);
    confere("gravação ao sair depois da importação");
    clica(*sair, "CmdVoltar");

    ASSERT_TRUE(Ativa(*janela));
    lista()->setFocus();
    lista()->selectAll();
    servicos.mensagens.responde(Resposta::Ok, u"Confirma a exclusão."_s);
    tecla(Qt::Key_F4);
    ASSERT_FALSE(QFile::exists(arquivo(u"2005"_s)));
    anterior = Importado;
    {
        SCOPED_TRACE("exclusão da última linha");
        const QList<Versao> v = versoes();
        ASSERT_EQ(v.size(), quantas + 1);
        EXPECT_EQ(bytesDa(v.last()), Importado);
    }
    // Nothing went wrong: no box but the questions and the import's own.
    QStringList textos;
    for (const CaixaMostrada& c : caixasDesde(caixasAntes))
        textos << c.texto;
    EXPECT_EQ(textos,
              (QStringList{u"Confirma a exclusão."_s,
                           u"Verificação concluida. Deseja Importar os dados agora ?"_s,
                           u"Importação efetuada com sucesso!"_s, u"Confirma a exclusão."_s}));
}

// A clock once set a year ahead, then set back: 22 rewrites dated a year ahead, then the clerk
// includes advances. Each include keeps every version made since the clock was set back, the
// one made just before it among them, and the versions dated ahead that were made last fill the
// rest of the 20 places, whatever the dates in the names say.
TEST_F(VersoesNaJanela, RelogioAtrasadoNaoApagaAsVersoesFeitasAntes)
{
    const qsizetype caixasAntes = caixas();
    // The rewrites with the clock ahead, as a rewrite makes them: the version, the new data file
    // in its place, then the rest of the version's work with the clock's time.
    const QString dados2005 = arquivo(u"2005"_s);
    const QDateTime adiantado = QDateTime::currentDateTime().addYears(1);
    QStringList adiantadas; // in the order made
    for (int i = 0; i < 22; ++i) {
        const QDateTime agora = adiantado.addSecs(60 * i);
        const VersaoGuardada v = GuardaVersao(dados2005, u"2005"_s, agora);
        ASSERT_EQ(v.falha, std::nullopt);
        adiantadas << QFileInfo(v.caminho).fileName();
        const QString novo = pasta.escreve(u"novo.txt"_s, Dados2005);
        ASSERT_EQ(Sistema::Substitui(novo, dados2005), std::nullopt);
        ASSERT_EQ(ConcluiVersao(v, u"2005"_s, agora), std::nullopt);
    }
    ASSERT_EQ(Conteudo(pasta.arquivo(u"versoes"_s)).size(), 21);

    const auto nomes = [this] {
        QStringList n = Conteudo(pasta.arquivo(u"versoes"_s));
        n.sort();
        return n;
    };
    QStringList depois; // made since the clock was set back, in order
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const QStringList antes = nomes();
        const QByteArray anterior = dados();
        tecla(Qt::Key_F2);
        incluiPorTeclado({u"P"_s + QString::number(10 + i), QString::number(100 + i), u"339030"_s,
                          u"11144477735"_s, u"NOVO CREDOR"_s, u"5,00"_s, u"0104"_s, u"3004"_s});
        tecla(Qt::Key_Escape);
        ASSERT_EQ(janela->lista().linhas(), 3 + i);
        const QStringList agora = nomes();
        QStringList novas;
        for (const QString& nome : agora)
            if (!antes.contains(nome))
                novas << nome;
        ASSERT_EQ(novas.size(), 1);
        EXPECT_EQ(LeBytes(pasta.arquivo(u"versoes/"_s + novas.first())), anterior);
        depois << novas.first();

        QStringList esperadas = depois + adiantadas.mid(adiantadas.size() - 20 + depois.size());
        esperadas.sort();
        EXPECT_EQ(agora, esperadas);
    }
    EXPECT_TRUE(caixasDesde(caixasAntes).isEmpty());
}

// The road a clerk takes after a wrong change: F7, the folder versoes, the newest version. The
// register written on leaving is the old data file byte for byte.
TEST_F(VersoesNaJanela, VersaoRestauradaPeloF7VoltaAoArquivoAntigo)
{
    clicaLinha(0);
    servicos.mensagens.responde(Resposta::Ok, u"Confirma a exclusão."_s);
    tecla(Qt::Key_F4);
    ASSERT_EQ(dados(), Cabecalho2005 + Linha2);
    const QList<Versao> v = versoes();
    ASSERT_EQ(v.size(), 1);

    QuandoAbrir<frmRestaurarCopiaSeguranca>([&v](frmRestaurarCopiaSeguranca& r) {
        QuandoAbrir<frmGrava>([&v](frmGrava& g) {
            abrePasta(g, u"versoes"_s);
            clicaArquivo(g, v.last().nome);
            ASSERT_TRUE(em<QPushButton>(g, "CmdImportar")->isEnabled());
            clica(g, "CmdImportar");
        });
        em<QPushButton>(r, "CmdRestaura")->animateClick();
    });
    teclaNaJanela(Qt::Key_F7);
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }));
    EXPECT_EQ(coluna(0), (QStringList{u"P1"_s, u"P2"_s}));
    EXPECT_EQ(Module1::PendenteGravar, u"R"_s);
    EXPECT_EQ(servicos.mensagens.textos().last(), u"Cópia de Segurança restaurada com sucesso."_s);

    teclaNaJanela(Qt::Key_Escape);
    ASSERT_NE(janela->findChild<frmSair*>(), nullptr);
    EXPECT_EQ(dados(), Dados2005);
    // The register the restore replaced is a version in its turn.
    EXPECT_EQ(bytesDa(versoes().last()), Cabecalho2005 + Linha2);
}

// Forty-five versions, some of one second: F7 lists them newest first, those of one second in the
// order they were made, each name whole.
TEST_F(VersoesNaJanela, RestauracaoListaAsVersoesDaMaisNovaParaAMaisVelha)
{
    QStringList feitas; // oldest first
    const QDateTime inicio(QDate(2026, 11, 1), QTime(9, 0, 0));
    for (int i = 0; i < 40; ++i)
        feitas << NomeVersao(u"2005"_s, inicio.addSecs(3600 * 7 * i));
    const QDateTime segundo(QDate(2026, 12, 10), QTime(17, 30, 0));
    feitas << NomeVersao(u"2005"_s, segundo);
    for (int ordem = 2; ordem <= 10; ++ordem)
        feitas << NomeVersao(u"2005"_s, segundo, ordem);
    ASSERT_TRUE(QDir(pasta.caminho()).mkpath(u"versoes"_s));
    // Written in an order of their own, so that the list cannot take the folder's.
    for (const QString& nome : QStringList(feitas.crbegin(), feitas.crend()))
        pasta.escreve(u"versoes/"_s + nome, Dados2005);
    QStringList esperada(feitas.crbegin(), feitas.crend());

    QStringList listada;
    int estreitos = 0;
    QuandoAbrir<frmRestaurarCopiaSeguranca>([&](frmRestaurarCopiaSeguranca& r) {
        QuandoAbrir<frmGrava>([&](frmGrava& g) {
            abrePasta(g, u"versoes"_s);
            auto* arquivos = em<QListWidget>(g, "File1");
            for (int i = 0; i < arquivos->count(); ++i) {
                listada << arquivos->item(i)->text();
                if (arquivos->visualItemRect(arquivos->item(i)).width() <
                    arquivos->fontMetrics().horizontalAdvance(arquivos->item(i)->text()))
                    ++estreitos;
            }
            if (arquivos->viewport()->width() <
                arquivos->fontMetrics().horizontalAdvance(esperada.last()))
                ++estreitos;
            clica(g, "CmdCancelar");
        });
        em<QPushButton>(r, "CmdRestaura")->animateClick();
    });
    teclaNaJanela(Qt::Key_F7);
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }));
    EXPECT_EQ(listada, esperada);
    EXPECT_EQ(listada.first(), u"PravexBkp2005-20261210-173000_10.txt"_s);
    EXPECT_EQ(estreitos, 0);
}

} // namespace

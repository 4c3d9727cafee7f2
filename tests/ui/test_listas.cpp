/*
 * Tests the three lists of a file chooser: drives from a scripted drive service, folders along a
 * path, and files filtered by name patterns. Each test builds a temporary folder so the listing is
 * known in advance. `textos` reads what a list shows.
 */
#include "ImprimeQt.h"
#include "ListasArquivos.h"
#include "PastaTemporaria.h"
#include "ServicosDeTeste.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

QStringList textos(const QListWidget& lista)
{
    // Item texts in row order.
    QStringList r;
    for (int i = 0; i < lista.count(); ++i)
        r << lista.item(i)->text();
    return r;
}

} // namespace

TEST(ListaUnidades, LetrasDoServicoEMudancas)
{
    PastaTemporaria pasta;
    // The scripted service lists four drives, with c rooted at the temporary folder.
    UnidadesRoteiro unidades = UnidadesRoteiro::Padrao(pasta.caminho());
    ListaUnidades lista(unidades);
    ASSERT_EQ(lista.count(), 4);
    QSignalSpy mudou(&lista, &ListaUnidades::mudou);
    // Accepts an upper-case letter and rejects one that is not listed. `mudou` fires only on the
    // two accepted changes.
    ASSERT_TRUE(lista.defineUnidade(u'C'));
    EXPECT_TRUE(lista.drive().startsWith(u"c:"_s));
    EXPECT_EQ(lista.unidade()->raiz, pasta.caminho());
    EXPECT_FALSE(lista.defineUnidade(u'z'));
    ASSERT_TRUE(lista.defineUnidade(u'd'));
    EXPECT_TRUE(lista.drive().startsWith(u"d:"_s));
    EXPECT_EQ(mudou.count(), 2);
}

TEST(ListaPastas, AcimaESubpastasEAberturaPeloTeclado)
{
    PastaTemporaria pasta;
    QDir(pasta.caminho()).mkpath(u"Backup/2005"_s);
    QDir(pasta.caminho()).mkpath(u"arquivos"_s);
    pasta.escreve(u"arquivo.txt"_s, "x"); // files are not folders

    ListaPastas lista;
    lista.show();
    QSignalSpy mudou(&lista, &ListaPastas::mudou);
    lista.defineCaminho(pasta.caminho());
    EXPECT_EQ(mudou.count(), 1);
    const QStringList t = textos(lista);
    ASSERT_GE(t.size(), 3);
    // The root comes first, in native separators. The subfolders come last, with spaces stripped,
    // in case-blind order: "arquivos" before "Backup". The file is absent.
    EXPECT_EQ(t.first(), QDir::toNativeSeparators(QDir::rootPath()));
    EXPECT_EQ(t.mid(t.size() - 2).replaceInStrings(u" "_s, QString()),
              (QStringList{u"arquivos"_s, u"Backup"_s}));
    // The current folder's row is bold.
    EXPECT_EQ(lista.currentItem()->font().bold(), true);

    lista.setFocus();
    lista.setCurrentRow(lista.count() - 1);
    // Return opens the selected row's folder and emits `mudou` once.
    QTest::keyClick(&lista, Qt::Key_Return);
    EXPECT_EQ(lista.caminho(), pasta.arquivo(u"Backup"_s));
    EXPECT_EQ(mudou.count(), 2);
    lista.defineCaminho(pasta.arquivo(u"Backup"_s));
    EXPECT_EQ(mudou.count(), 2); // the same folder again is no change
}

TEST(ListaArquivos, PadroesSemDistinguirMaiusculas)
{
    PastaTemporaria pasta;
    for (const QString& nome : {u"b.TXT"_s, u"a.csv"_s, u"PravexBkp2005.txt"_s, u"c.doc"_s})
        pasta.escreve(nome, "x");
    // A folder named like a match must not be listed; only files are.
    QDir(pasta.caminho()).mkdir(u"pasta.txt"_s);

    ListaArquivos lista;
    lista.definePadrao(u"*.txt;*.csv"_s);
    lista.defineCaminho(pasta.caminho());
    // Case-blind on both pattern and order; c.doc matches neither pattern.
    EXPECT_EQ(textos(lista), (QStringList{u"a.csv"_s, u"b.TXT"_s, u"PravexBkp2005.txt"_s}));
    EXPECT_TRUE(lista.selecionado().isEmpty());
    lista.setCurrentRow(2);
    EXPECT_EQ(lista.caminhoSelecionado(), pasta.arquivo(u"PravexBkp2005.txt"_s));
    // A lower-case pattern still finds the mixed-case name.
    lista.definePadrao(u"pravexbkp*.txt"_s);
    EXPECT_EQ(textos(lista), QStringList{u"PravexBkp2005.txt"_s});
}

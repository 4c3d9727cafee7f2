// What only a POSIX system's files do: errno, symbolic links, names that differ in case.
#include "ImprimeQt.h"
#include "PastaTemporaria.h"
#include "Sistema.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>

using namespace Qt::Literals::StringLiterals;

namespace
{

TEST(Falhas, ErrosDoSistemaNaNumeracaoDoPrograma)
{
    // A missing file gives 53, the number the shared tests expect for it.
    EXPECT_EQ(Falha::doSistema(ENOENT).numero, 53);
    EXPECT_EQ(Falha::doSistema(ENOSPC).numero, 61);
    EXPECT_EQ(Falha::doSistema(EACCES).numero, 70);
    // Permission refused and a read-only file system both give 70.
    EXPECT_EQ(Falha::doSistema(EROFS).numero, 70);
    EXPECT_EQ(Falha::doSistema(ENOTDIR).numero, 76);
    EXPECT_EQ(Falha::doSistema(EIO).numero, 57);
    EXPECT_EQ(Falha::doSistema(ENOMEDIUM).numero, 68);
    // EIO counts as a device failure.
    EXPECT_TRUE(Falha::doSistema(EIO).ehDeDispositivo());
}

TEST(MesmoArquivo, PeloArquivoEmDiscoNaoPeloTextoDoCaminho)
{
    PastaTemporaria pasta;
    const QString a = pasta.escreve(u"a.txt"_s, "x");
    // On a case-sensitive system, A.txt is a second, separate file.
    pasta.escreve(u"A.txt"_s, "x");
    ASSERT_TRUE(QFile::link(a, pasta.arquivo(u"atalho.txt"_s)));
    EXPECT_TRUE(Sistema::MesmoArquivo(a, pasta.caminho() + u"/./a.txt"_s));
    // The symbolic link resolves to the same file.
    EXPECT_TRUE(Sistema::MesmoArquivo(a, pasta.arquivo(u"atalho.txt"_s)));
    EXPECT_FALSE(Sistema::MesmoArquivo(a, pasta.arquivo(u"A.txt"_s)));
    EXPECT_FALSE(Sistema::MesmoArquivo(a, pasta.arquivo(u"falta.txt"_s)));
}

} // namespace

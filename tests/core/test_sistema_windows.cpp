// What only Windows's files do: its error codes, the read-only attribute, a file another program
// holds open, names that differ only in case, the single-instance lock held by a handle.
#include "ArquivoRetido.h"
#include "CopiaSegura.h"
#include "ImprimeQt.h"
#include "Insistencia.h"
#include "InstanciaUnica.h"
#include "PastaTemporaria.h"
#include "Sistema.h"
#include "Substituto.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <windows.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace
{

std::wstring Nativo(const QString& caminho)
{
    return QDir::toNativeSeparators(caminho).toStdWString();
}

QStringList Conteudo(const QString& pasta)
{
    return QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                 QDir::Name);
}

TEST(Falhas, ErrosDoSistemaNaNumeracaoDoPrograma)
{
    const std::pair<DWORD, int> casos[] = {
        {ERROR_FILE_NOT_FOUND, 53},
        {ERROR_PATH_NOT_FOUND, 76},
        {ERROR_DISK_FULL, 61},
        {ERROR_HANDLE_DISK_FULL, 61},
        {ERROR_ACCESS_DENIED, 70},
        {ERROR_WRITE_PROTECT, 70},
        {ERROR_CRC, 57},
        {ERROR_NOT_READY, 68},
        {ERROR_BAD_NETPATH, 68},
        {ERROR_TOO_MANY_OPEN_FILES, 67},
        {ERROR_INVALID_NAME, 52},
        {ERROR_SHARING_VIOLATION, 55},
        {ERROR_FILE_EXISTS, 75},
    };
    for (const auto& [codigo, numero] : casos) {
        SCOPED_TRACE(codigo);
        EXPECT_EQ(Falha::doSistema(static_cast<int>(codigo)), Falha::numerada(numero));
    }
    EXPECT_TRUE(Falha::doSistema(ERROR_CRC).ehDeDispositivo());
    EXPECT_TRUE(Falha::doSistema(ERROR_NOT_READY).ehDeDispositivo());
}

TEST(Sistema, ArquivoSomenteLeituraFicaComoEstava)
{
    PastaTemporaria pasta;
    const QString destino = pasta.escreve(u"Pravex2005.txt"_s, "antigo\r\n");
    ASSERT_TRUE(::SetFileAttributesW(Nativo(destino).c_str(), FILE_ATTRIBUTE_READONLY));
    ArquivoSubstituto arquivo(destino);
    EXPECT_EQ(arquivo.abre(), Falha::numerada(70));
    EXPECT_EQ(LeBytes(destino), "antigo\r\n");
    EXPECT_EQ(Conteudo(pasta.caminho()), QStringList{u"Pravex2005.txt"_s});
    ::SetFileAttributesW(Nativo(destino).c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(Sistema, ArquivoPresoPorOutroProgramaFicaComoEstavaESemSobras)
{
    // Another program holds the file open and lets nobody rename or delete it.
    PastaTemporaria pasta;
    const QString destino = pasta.escreve(u"Pravex2005.txt"_s, "antigo\r\n");
    const HANDLE outro = ::CreateFileW(Nativo(destino).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(outro, INVALID_HANDLE_VALUE);
    {
        ArquivoSubstituto arquivo(destino);
        ASSERT_EQ(arquivo.abre(), std::nullopt);
        ASSERT_EQ(arquivo.write("novo\r\n"), 6);
        const std::optional<Falha> falha = arquivo.confirma();
        ASSERT_TRUE(falha.has_value());
        EXPECT_TRUE(falha->numero == 55 || falha->numero == 70) << falha->texto().toStdString();
    }
    ::CloseHandle(outro);
    EXPECT_EQ(LeBytes(destino), "antigo\r\n");
    EXPECT_EQ(Conteudo(pasta.caminho()), QStringList{u"Pravex2005.txt"_s});
}

// The copy's target held by another program for a moment: the copy waits and takes its place;
// held past the bound, the copy fails and the target stays whole, with nothing left beside it.
TEST(Sistema, CopiaEsperaOAlvoRetidoPorUmMomento)
{
    for (const auto tempo : {500ms, std::chrono::milliseconds(Sistema::LimiteInsistencia + 3s)}) {
        SCOPED_TRACE(tempo.count());
        PastaTemporaria pasta;
        const QString origem = pasta.escreve(u"Pravex2005.txt"_s, "novo\r\n");
        QDir(pasta.caminho()).mkdir(u"copia"_s);
        const QString alvo = pasta.escreve(u"copia/PravexBkp2005.txt"_s, "antigo\r\n");
        std::optional<Falha> falha;
        {
            const ArquivoRetido outro(alvo, tempo);
            ASSERT_TRUE(outro.retendo());
            falha = CopiaSegura(origem, alvo);
        }
        if (tempo < Sistema::LimiteInsistencia) {
            EXPECT_EQ(falha, std::nullopt);
            EXPECT_EQ(LeBytes(alvo), "novo\r\n");
        } else {
            ASSERT_TRUE(falha.has_value());
            EXPECT_TRUE(falha->numero == 55 || falha->numero == 70) << falha->texto().toStdString();
            EXPECT_EQ(LeBytes(alvo), "antigo\r\n");
        }
        EXPECT_EQ(Conteudo(pasta.arquivo(u"copia"_s)), QStringList{u"PravexBkp2005.txt"_s});
    }
}

TEST(MesmoArquivo, PeloArquivoEmDiscoNaoPeloTextoDoCaminho)
{
    // Names differ only in case here: one file.
    PastaTemporaria pasta;
    const QString a = pasta.escreve(u"a.txt"_s, "x");
    EXPECT_TRUE(Sistema::MesmoArquivo(a, pasta.arquivo(u"A.TXT"_s)));
    EXPECT_TRUE(Sistema::MesmoArquivo(a, QDir::toNativeSeparators(a)));
    EXPECT_FALSE(Sistema::MesmoArquivo(a, pasta.arquivo(u"falta.txt"_s)));
}

TEST(InstanciaUnica, UmaPorPastaAteAPrimeiraAcabar)
{
    PastaTemporaria programa;
    PastaTemporaria outra;
    auto primeira = std::make_unique<InstanciaUnica>(programa.caminho());
    EXPECT_TRUE(primeira->primeira());
    EXPECT_FALSE(InstanciaUnica(programa.caminho()).primeira());
    EXPECT_TRUE(InstanciaUnica(outra.caminho()).primeira());
    primeira.reset();
    // The lock goes with its holder; its file stays, empty, never written, and blocks nothing.
    EXPECT_EQ(Conteudo(programa.caminho()), QStringList{u".pravex.lock"_s});
    EXPECT_EQ(LeBytes(programa.arquivo(u".pravex.lock"_s)), QByteArray());
    EXPECT_TRUE(InstanciaUnica(programa.caminho()).primeira());
}

} // namespace

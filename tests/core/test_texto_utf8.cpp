// Which files are read as UTF-8 and what they become: a table of files, each read whole and in
// blocks of every size, and a file too large to hold read through the converting device.

#include "Falha.h"
#include "LeitorBytes.h"
#include "PastaTemporaria.h"
#include "TextoUtf8.h"

#include <QBuffer>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

using Forma = LeituraUtf8::Forma;

struct Caso {
    const char* nome;
    QByteArray bytes;
    Forma forma;
    QByteArray lido = {}; // what the readers get; empty: the bytes unchanged
    std::optional<TextoRecusado> recusa = {};
};

QString SemByte(int linha, const QString& caractere, const char* codigo)
{
    return u"O arquivo está em UTF-8 e a linha "_s + QString::number(linha) +
           u" tem o caractere \""_s + caractere + u"\" (U+"_s + QString::fromLatin1(codigo) +
           u"), que o programa não pode gravar. Verifique"_s;
}

QString NaoEhUtf8(int linha)
{
    return u"O arquivo começa como texto UTF-8, mas a linha "_s + QString::number(linha) +
           u" não é texto UTF-8. Verifique"_s;
}

const std::vector<Caso> Casos = {
    {"SoAscii", "PREFEITURA,2005,A,B,,,,\r\nP1,1,339030\r\n", Forma::Win1252},
    // What a clerk types, in the program's own code page: every accented letter is followed by
    // a letter, a blank or a separator.
    {"Win1252", "S\xC3O JOS\xC9,2005,CONCEI\xC7\xC3O,,,,,\r\nN\xBA 5 \xC0 1\xAA VARA\r\n",
     Forma::Win1252},
    {"Win1252NoFimDoArquivo", "JOS\xC9", Forma::Win1252},
    {"Utf8", "S\xC3\x83O JOS\xC3\x89,2005,N\xC2\xBA \xE2\x82\xAC\r\n", Forma::Utf8,
     "S\xC3O JOS\xC9,2005,N\xBA \x80\r\n"},
    {"MarcaEAscii", "\xEF\xBB\xBFPREFEITURA,2005\r\n", Forma::Utf8, "PREFEITURA,2005\r\n"},
    {"MarcaETextoUtf8", "\xEF\xBB\xBFS\xC3\x83O\r\n", Forma::Utf8, "S\xC3O\r\n"},
    {"SoAMarca", "\xEF\xBB\xBF", Forma::Utf8, ""},
    // A mark inside the text is a character the code page lacks.
    {"MarcaNoMeio",
     "A\xC3\x89\r\nB\xEF\xBB\xBF",
     Forma::Recusado,
     {},
     TextoRecusado{2, SemByte(2, u"\uFEFF"_s, "FEFF")}},
    {"MarcaComTextoWin1252",
     "\xEF\xBB\xBFPREFEITURA\r\nS\xC3O JOS\xC9\r\n",
     Forma::Recusado,
     {},
     TextoRecusado{2, NaoEhUtf8(2)}},
    {"MarcaComSequenciaCortadaNoFim",
     "\xEF\xBB\xBF\r\nA\r\nJOS\xC3",
     Forma::Recusado,
     {},
     TextoRecusado{3, NaoEhUtf8(3)}},
    // Lines end at carriage returns; a line feed alone ends none.
    {"LetraSemByte",
     "A\r\nB\nC\r\n\xCE\xA9 \xC3\x89",
     Forma::Recusado,
     {},
     TextoRecusado{3, SemByte(3, u"Ω"_s, "03A9")}},
    {"QuatroBytes",
     "\xC3\x89\r\n\xF0\x9F\x98\x80",
     Forma::Recusado,
     {},
     TextoRecusado{2, SemByte(2, u"\U0001F600"_s, "1F600")}},
    // The code points of the bytes the code page leaves undefined have no byte either.
    {"ControleC1",
     "\xC2\x81",
     Forma::Recusado,
     {},
     TextoRecusado{1, SemByte(1, u"\u0081"_s, "0081")}},
    // Forms that are no UTF-8: the file is the code page's, byte for byte.
    {"FormaLonga", "\xC0\x80\xC3\x89", Forma::Win1252},
    {"Substituto", "\xED\xA0\x80\xC3\x89", Forma::Win1252},
    {"AlemDoUnicode", "\xF4\x90\x80\x80\xC3\x89", Forma::Win1252},
};

struct Lido {
    Forma forma;
    QByteArray bytes;
    std::optional<TextoRecusado> recusa;
    bool operator==(const Lido&) const = default;
};
void PrintTo(const Lido& l, std::ostream* os)
{
    *os << int(l.forma) << " [" << l.bytes.toHex(' ').toStdString() << "] "
        << (l.recusa ? std::to_string(l.recusa->linha) + " " + l.recusa->mensagem.toStdString()
                     : std::string("-"));
}

// The file taken in blocks of `tamanho` bytes, converted when it is UTF-8.
Lido LeEmBlocos(const QByteArray& bytes, qsizetype tamanho)
{
    LeituraUtf8 exame, conversao;
    QByteArray saida;
    for (qsizetype i = 0; i < bytes.size(); i += tamanho) {
        const QByteArrayView bloco =
            QByteArrayView(bytes).sliced(i).first(std::min(tamanho, bytes.size() - i));
        exame.le(bloco);
        conversao.le(bloco, &saida);
    }
    return {exame.forma(), exame.forma() == Forma::Utf8 ? saida : bytes, exame.recusa()};
}

} // namespace

TEST(TextoUtf8, QualArquivoEhUtf8EOQueSeLe)
{
    for (const Caso& c : Casos) {
        SCOPED_TRACE(c.nome);
        QByteArray bytes = c.bytes;
        const std::optional<TextoRecusado> recusa = ParaWin1252(bytes);
        EXPECT_EQ(recusa, c.recusa);
        if (!c.recusa) {
            EXPECT_EQ(bytes, c.forma == Forma::Utf8 ? c.lido : c.bytes);
        }
        const Lido inteiro{c.forma, c.forma == Forma::Utf8 ? c.lido : c.bytes, c.recusa};
        for (qsizetype tamanho = 1; tamanho <= c.bytes.size(); ++tamanho)
            EXPECT_EQ(LeEmBlocos(c.bytes, tamanho), inteiro) << "blocos de " << tamanho;
    }
}

// The passes over a file too large to hold read it through the converting device: the same
// text, pass after pass, as a file held in memory gives.
TEST(TextoUtf8, ArquivoGrandeEmUtf8LidoConvertido)
{
    const QByteArray linha = "S\xC3\x83O JOS\xC3\x89 DOS CAMPOS," + QByteArray(1000, 'X') + "\r\n";
    QByteArray bytes;
    while (bytes.size() <= 64 * 1024 * 1024)
        bytes += linha;
    const qsizetype linhas = bytes.count('\r');
    PastaTemporaria pasta;
    ArquivoLido arquivo(pasta.escreve(u"grande.txt"_s, bytes));
    ParaWin1252(bytes);
    for (int passagem = 0; passagem < 2; ++passagem) {
        QIODevice& lido = arquivo.abre();
        EXPECT_EQ(ContaLinhasArquivo(lido), linhas);
        lido.close();
        EXPECT_EQ(arquivo.abre().readAll(), bytes);
    }

    // The file changed between passes into text that no longer converts: the read fails.
    QFile mudado(arquivo.caminho());
    ASSERT_TRUE(mudado.open(QIODevice::ReadWrite));
    mudado.seek(1000);
    mudado.write("\xCE\xA9");
    mudado.close();
    QByteArray recebidos(1 << 20, Qt::Uninitialized);
    QIODevice& lido = arquivo.abre();
    qint64 n = 0;
    while ((n = lido.read(recebidos.data(), recebidos.size())) > 0) {
    }
    EXPECT_EQ(n, -1);
}

TEST(TextoUtf8, ArquivoLidoRecusaOTextoSemByteEmCadaPassagem)
{
    PastaTemporaria pasta;
    ArquivoLido arquivo(pasta.escreve(u"a.txt"_s, "PREFEITURA\r\nS\xC3\x83O \xCE\xA9\r\n"));
    for (int passagem = 0; passagem < 2; ++passagem) {
        try {
            arquivo.abre();
            ADD_FAILURE() << "lido";
        } catch (const Falha& falha) {
            EXPECT_EQ(falha.numero, Falha::TipoIncompativel);
            EXPECT_EQ(falha.descricao, SemByte(2, u"Ω"_s, "03A9"));
        }
    }
    EXPECT_EQ(arquivo.textoRecusado(), (TextoRecusado{2, SemByte(2, u"Ω"_s, "03A9")}));
}

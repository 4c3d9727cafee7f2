// F5 of the Windows program through the Windows spooler itself: under Wine, whose spooler hands
// the job to the suite's own print server (servidor_cups.sh, started before these tests and
// stopped after them), whose PDF printer writes what would reach the paper.

#include "AtividadeQt.h"
#include "Ferramentas.h"
#include "ImpressaoWindows.h"
#include "JanelaTeste.h"
#include "RegistroDeDuasPaginas.h"

#include <QDateTime>
#include <QDir>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace
{

class ImpressaoNoSpooler : public JanelaTeste
{
protected:
    Servicos& servicosDaJanela() override { return reais_; }

    void SetUp() override
    {
        JanelaTeste::SetUp();
        // Wine's spooler takes the server's queues in as it starts, not at once.
        ASSERT_TRUE(QTest::qWaitFor(
            [this] { return spooler_.impressoraPadrao() == ImpressoraPadrao(u"PDF"_s); }, 30000))
            << "the spooler does not see the print server's queue";
        pasta.escreve(NomeArquivoExercicio(u"2005"_s), RegistroDeDuasPaginas());
        iniciaExercicio(u"2005"_s);
        ASSERT_EQ(janela->lista().linhas(), 90);
    }

    // The PDF files the printer wrote whole since `desde`.
    static QStringList Saidas(const QDateTime& desde)
    {
        QStringList novas;
        const QDir pdf(QStringLiteral(PRAVEX_SAIDA_PDF));
        for (const QFileInfo& f : pdf.entryInfoList({u"*.pdf"_s}, QDir::Files)) {
            QFile arquivo(f.filePath());
            if (f.lastModified() < desde || !arquivo.open(QIODevice::ReadOnly))
                continue;
            // Whole once it ends as a PDF file ends.
            arquivo.seek(std::max<qint64>(0, arquivo.size() - 32));
            if (arquivo.readAll().contains("%%EOF"))
                novas << f.filePath();
        }
        return novas;
    }

    AtividadeQt atividade_;
    // Wine's driver reads the printer's description from the server at its first use in a
    // process, which takes long on a loaded machine: what is tested here is the path, not the
    // bound (tested with a spooler of the tests' own).
    ImpressaoWindows spooler_{atividade_, ImpressaoWindows::SpoolerDoSistema(),
                              std::chrono::seconds(60)};
    Servicos reais_{servicos.mensagens,    servicos.atividade,     servicos.unidades,
                    servicos.ajuda,        servicos.encerramento,  spooler_,
                    servicos.visualizacao, servicos.dialogoArquivo};
};

} // namespace

TEST_F(ImpressaoNoSpooler, F5ImprimeAsDuasPaginasEmA4NaFilaDoServidor)
{
    const QDateTime desde = QDateTime::currentDateTime().addSecs(-1);
    const qsizetype vistas = servicos.mensagens.caixas().size();
    lista()->setFocus();
    tecla(Qt::Key_F5);
    EXPECT_EQ(servicos.mensagens.textos().mid(vistas),
              QStringList{u"Aguarde o final da impressão..."_s});
    QStringList saidas;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !(saidas = Saidas(desde)).isEmpty(); }, 120000))
        << "the printer wrote nothing";
    const QString info =
        QString::fromUtf8(SaidaDaFerramenta(u"pdfinfo"_s, {Arquivo(saidas.first())}));
    EXPECT_TRUE(info.contains(QRegularExpression(u"Pages:\\s+2\\n"_s))) << info.toStdString();
    EXPECT_TRUE(info.contains(u"595 x 842 pts (A4)"_s)) << info.toStdString();
    const QString texto = QString::fromUtf8(
        SaidaDaFerramenta(u"pdftotext"_s, {u"-layout"_s, Arquivo(saidas.first()), u"-"_s}));
    EXPECT_TRUE(texto.contains(u"RELAÇÃO DOS ADIANTAMENTOS DO EXERCÍCIO DE 2005"_s))
        << texto.left(2000).toStdString();
    for (const QString& saida : std::as_const(saidas))
        QFile::remove(saida);
}

// The help is true to the program: every control caption and window title its pages quote (the
// texts they mark `class="legenda"`) is one that a window of the program shows, read from the
// real windows as they open, in every mode. Run on each system, on the pages the help is built
// from.
#include "Caminhos.h"
#include "DesenhoRelatorio.h"
#include "FrmAdiantamentos.h"
#include "FrmImportacao.h"
#include "ImprimeQt.h"
#include "Module1.h"
#include "PastaTemporaria.h"
#include "ServicosDeTeste.h"
#include "VisualizacaoQt.h"
#include "frmGrava.h"
#include "frmProblemas.h"
#include "frmRestaurarCopiaSeguranca.h"
#include "frmSair.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

// A caption as the clerk reads it: without the mnemonic's ampersand, spaces folded.
QString Legivel(QString texto)
{
    texto.replace(u"&&"_s, u"\x01"_s);
    texto.remove(u'&');
    texto.replace(u'\x01', u'&');
    return texto.simplified();
}

// The captions a window shows: its title (also without the program's name before it), and
// those of its buttons, labels and frames.
void Recolhe(const QWidget& janela, QSet<QString>& legendas)
{
    const QString titulo = Legivel(janela.windowTitle());
    legendas << titulo << titulo.section(u" - "_s, 1);
    for (const QAbstractButton* b : janela.findChildren<QAbstractButton*>())
        legendas << Legivel(b->text());
    for (const QLabel* l : janela.findChildren<QLabel*>())
        legendas << Legivel(l->text());
    for (const QGroupBox* g : janela.findChildren<QGroupBox*>())
        legendas << Legivel(g->title());
}

// Every caption the help's pages quote, with the page it is on.
QList<QPair<QString, QString>> CitadasNaAjuda()
{
    static const QRegularExpression legenda(u"<b class=\"legenda\">([^<]*)</b>"_s);
    QList<QPair<QString, QString>> citadas;
    const QDir fontes(QStringLiteral(PRAVEX_AJUDA_FONTES));
    for (const QString& pagina : fontes.entryList({u"*.html"_s}, QDir::Files)) {
        QFile arquivo(fontes.filePath(pagina));
        EXPECT_TRUE(arquivo.open(QIODevice::ReadOnly)) << pagina.toStdString();
        const QString html = QString::fromUtf8(arquivo.readAll()).replace(u"&amp;"_s, u"&"_s);
        for (const QRegularExpressionMatch& m : legenda.globalMatch(html))
            citadas.append({pagina, m.captured(1).simplified()});
    }
    return citadas;
}

TEST(AjudaETelas, CadaLegendaCitadaNaAjudaEstaNumaJanela)
{
    const PastaTemporaria pasta;
    DefinePastaPrograma(pasta.caminho());
    ServicosDeTeste servicos{MensagensRoteiro::CaixaSoOk::RespondeSozinha,
                             UnidadesRoteiro::Padrao(pasta.caminho())};
    QSet<QString> legendas;
    FrmAdiantamentos principal(servicos.servicos());
    Recolhe(principal, legendas);
    for (const QString& modo : {u"T"_s, u"B"_s, u"R"_s}) {
        Module1::ModoGrava = modo;
        frmGrava grava(principal, principal, servicos.servicos());
        grava.Form_Load();
        Recolhe(grava, legendas);
    }
    Recolhe(frmSair(principal, principal, servicos.servicos()), legendas);
    Recolhe(frmRestaurarCopiaSeguranca(principal, principal, servicos.servicos()), legendas);
    Recolhe(FrmImportacao(principal, servicos.servicos()), legendas);
    Recolhe(frmProblemas(u"erros.txt"_s, {}, {}, servicos.servicos()), legendas);
    const PaginasProntas nenhuma({});
    Recolhe(JanelaVisualizacao(
                nenhuma, PaginaRelatorio(), u"Pravex2005.pdf"_s, [] {}, servicos.mensagens,
                servicos.dialogoArquivo),
            legendas);

    const QList<QPair<QString, QString>> citadas = CitadasNaAjuda();
    ASSERT_GT(citadas.size(), 30);
    for (const auto& [pagina, legenda] : citadas)
        EXPECT_TRUE(legendas.contains(legenda))
            << pagina.toStdString() << " quotes \"" << legenda.toStdString()
            << "\", which no window shows";
    // The preview's PDF, the way to a report where no printer is installed, is explained.
    EXPECT_TRUE(citadas.contains({u"impressao.html"_s, u"Salvar PDF..."_s}));
    Module1::ModoGrava.clear();
    DefinePastaPrograma(QString());
}

} // namespace

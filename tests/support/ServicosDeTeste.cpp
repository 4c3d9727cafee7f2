/*
 * Implements the scripted services. Each one records what the program asked of it, answers from
 * values the test set beforehand, and may run a hook so the test can act in the middle of a call.
 * Missing answers and unknown drives become gtest failures, not exceptions. ServicosDeTeste binds
 * all of them into the one Servicos the code under test receives.
 */
#include "ServicosDeTeste.h"

#include "DesenhoRelatorio.h"
#include "GravaPdf.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

void AtividadeRoteiro::ocupado(bool ligado)
{
    ligado_ = ligado;
    // Counts each call by its direction, so turning it on twice counts two ligacoes even if it was
    // already on.
    ++(ligado ? ligacoes_ : desligamentos_);
}

void AtividadeRoteiro::processaEventos()
{
    ++passagens_;
    if (aCadaPassagem)
        aCadaPassagem();
}

// Every answer queued with responde must have been taken by a dialog before the services are
// destroyed.
DialogoArquivoRoteiro::~DialogoArquivoRoteiro()
{
    EXPECT_TRUE(respostas_.isEmpty())
        << "file dialog answers left unused: " << respostas_.join(u", "_s).toStdString();
}

QString DialogoArquivoRoteiro::nomeParaGravar(const QString& titulo, const QString& sugerido,
                                              const QString&)
{
    // Recorded before the queue is checked, so an unexpected dialog still appears in mostrados.
    mostrados_ << titulo + u": "_s + sugerido;
    if (respostas_.isEmpty()) {
        ADD_FAILURE() << "unexpected file dialog: " << titulo.toStdString();
        return {};
    }
    return respostas_.takeFirst();
}

UnidadesRoteiro UnidadesRoteiro::Padrao(const QString& pastaC)
{
    const QDir c(pastaC);
    UnidadesRoteiro unidades;
    for (const char* pasta : {"unidade-a", "unidade-d", "unidade-e"})
        EXPECT_TRUE(c.mkpath(QString::fromLatin1(pasta)));
    unidades.adiciona({u'a', u"Disquete"_s, c.filePath(u"unidade-a"_s)})
        .adiciona({u'c', u"Sistema"_s, pastaC})
        .adiciona({u'd', u"CD"_s, c.filePath(u"unidade-d"_s)})
        .adiciona({u'e', u"Pendrive"_s, c.filePath(u"unidade-e"_s)},
                  Falha::numerada(Falha::ErroDispositivo));
    return unidades;
}

UnidadesRoteiro& UnidadesRoteiro::adiciona(const Unidade& unidade, std::optional<Falha> falha)
{
    unidades_.append(unidade);
    // insert replaces any failure already set for the letter: a letter added twice appears twice
    // in the list, but only its last failure is kept.
    falhas_.insert(unidade.letra, std::move(falha));
    return *this;
}

void UnidadesRoteiro::falha(QChar letra, std::optional<Falha> falha)
{
    EXPECT_TRUE(falhas_.contains(letra)) << "unidade desconhecida: " << letra.toLatin1();
    falhas_.insert(letra, std::move(falha));
}

std::optional<Falha> UnidadesRoteiro::verifica(const Unidade& unidade)
{
    verificadas_.append(unidade.letra);
    const auto achada = falhas_.constFind(unidade.letra);
    if (achada == falhas_.cend()) {
        ADD_FAILURE() << "unidade desconhecida verificada: " << unidade.letra.toLatin1();
        // An unknown letter fails the test and reads as an unavailable device, so the code under
        // test can go on.
        return Falha::numerada(Falha::DispositivoIndisponivel);
    }
    return *achada;
}

ImpressoraPadrao ImpressaoRoteiro::impressoraPadrao()
{
    ++consultas_;
    return padrao;
}

ResultadoImpressao ImpressaoRoteiro::imprime(const QString& impressora,
                                             const DocumentoImpresso& documento)
{
    impressos_.append(TodasAsPaginas(documento));
    if (aCadaDocumento)
        aCadaDocumento();
    if (!arquivoPdf.isEmpty()) {
        if (std::optional<Falha> falha = GravaPdf(impressos_.last(), arquivoPdf))
            return *falha;
    }
    // With no scripted resultado, the job is returned as accepted by the printer named in the
    // call.
    return resultado.value_or(TrabalhoAceito{impressora, false});
}

void VisualizacaoRoteiro::visualiza(const DocumentoImpresso& documento, const QString& nomeArquivo,
                                    const std::function<void()>& imprime)
{
    visualizados_.append(TodasAsPaginas(documento));
    nomes_.append(nomeArquivo);
    if (aCadaDocumento)
        aCadaDocumento();
    // Presses print imprimir times while still inside visualiza, as if the button were pressed
    // with the preview open.
    for (int i = 0; i < imprimir; ++i)
        imprime();
}

QList<PaginaImpressa> TodasAsPaginas(const DocumentoImpresso& documento)
{
    QList<PaginaImpressa> paginas;
    for (int p = 0; p < documento.paginas(); ++p)
        paginas.append(documento.pagina(p));
    return paginas;
}

std::optional<Falha> GravaPdf(const QList<PaginaImpressa>& paginas, const QString& arquivo)
{
    QFile pdf(arquivo);
    // A file that cannot be opened for writing is reported as a printer error.
    if (!pdf.open(QIODevice::WriteOnly))
        return Falha::numerada(Falha::ErroImpressora);
    return GravaPdf(pdf, PaginaRelatorio(), PaginasProntas(paginas));
}

ServicosDeTeste::ServicosDeTeste(MensagensRoteiro::CaixaSoOk soOk, UnidadesRoteiro unidadesDadas)
    : mensagens(soOk), unidades(std::move(unidadesDadas))
{
}

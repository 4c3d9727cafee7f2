/*
 * Runs the line checks over a file and turns what they find into what its two callers show.
 * Verifica makes a counting pass, refuses outright a file past the register's bound, and sets the
 * progress bar. It then hands each line to a VerificadorLinhas, putting in its place the refusal
 * of any line whose text could not be read. Module1::TotalLinhas is the line counter both passes
 * advance and that refusals and failures take their line from. VerificaArquivo stops at the first
 * faulty line and shows it; VerificaImportacao goes through the whole file, then either shows the
 * first refusal and returns every problem, or offers to import, with the panel's commands blocked
 * meanwhile.
 */
#include "Verificacao.h"

#include "Falha.h"
#include "LeitorBytes.h"
#include "LimiteRegistro.h"
#include "Module1.h"
#include "Servicos.h"
#include "VerificadorLinhas.h"

using namespace Qt::Literals::StringLiterals;

namespace
{

RecusaLinha RecusaDeFalha(const Falha& falha, const VarianteVerificacao& variante)
{
    const int linha = Module1::TotalLinhas;
    if (variante.erroInesperado == FormaErroInesperado::Descricao)
        return RecusaLinha{falha.descricao, Icone::Nenhum, {}, linha};
    return RecusaLinha{
        u"Erro inesperado na Verificação: "_s + QString::number(falha.numero) +
            u". Uma informação prevista não foi consistida pelo programa ou o arquivo "
            u"está sem quebra de linhas, verifique a linha "_s +
            QString::number(linha) + u". Verifique"_s,
        Icone::Parada,
        {},
        linha};
}

// Keeps the window's commands blocked for as long as it lives, unless it is let go once the
// window has closed.
class Bloqueio
{
public:
    explicit Bloqueio(PainelVerificacao& painel) : painel_(&painel)
    {
        painel_->bloqueiaComandos(true);
    }
    ~Bloqueio()
    {
        if (painel_)
            painel_->bloqueiaComandos(false);
    }
    // Not copyable: two copies would each unblock the commands when destroyed.
    Bloqueio(const Bloqueio&) = delete;
    Bloqueio& operator=(const Bloqueio&) = delete;

    void dispensa() { painel_ = nullptr; }

private:
    PainelVerificacao* painel_;
};

} // namespace

ResultadoVerificacao Verifica(ArquivoLido& arquivo, const VarianteVerificacao& variante,
                              const QString& exercicio, PainelVerificacao& painel,
                              Atividade& atividade, Percurso percurso)
{
    ResultadoVerificacao resultado;
    std::optional<RecusaLinha>& recusa = resultado.recusa;
    QList<ProblemaLinha>& problemas = resultado.problemas;
    const bool todo = percurso == Percurso::ArquivoTodo;
    try {
        // Zero before the file is opened, so a file that cannot be opened names line 0.
        Module1::TotalLinhas = 0;
        // With contagemCedeEventos the counter grows line by line, so a failure while counting
        // names the line reached; otherwise it stays 0 until ContaLinhasArquivo returns.
        if (variante.contagemCedeEventos) {
            PercorreLinhas(arquivo.abreParaVerificar(), [&](const QByteArray&) {
                ++Module1::TotalLinhas;
                atividade.processaEventosNoLaco();
                return true;
            });
        } else {
            Module1::TotalLinhas = ContaLinhasArquivo(arquivo.abreParaVerificar());
        }
        // More lines than a register's header and advances: refused before any is checked,
        // at the first line past the bound, with the message that names the bound.
        if (Module1::TotalLinhas > MaximoAdiantamentos + 1) {
            // One header and MaximoAdiantamentos advances make MaximoAdiantamentos + 1 lines, so
            // the line named is the one right after them, whatever the file's real count.
            Module1::TotalLinhas = MaximoAdiantamentos + 2;
            const MensagemLinha alem{ArquivoAlemDoMaximo() + u" Linha: "_s, u". Verifique"_s};
            recusa = RecusaLinha{
                alem.texto(Module1::TotalLinhas), Icone::Parada, {}, Module1::TotalLinhas, false,
                CausaRecusa::AlemDoMaximo};
            return resultado;
        }
        // The bar runs from 1 to the count plus 1, and each line sets it to its number plus 1: a
        // three-line file gives the range 1 to 4 and the values 2, 3 and 4, so the last line fills
        // it.
        Inteiro32 maximo = Module1::TotalLinhas;
        maximo += 1;
        if (!variante.statusVerificando.isEmpty())
            painel.mostraStatus(variante.statusVerificando);
        painel.mostraProgresso(1, maximo, 1);
        atividade.processaEventos();

        VerificadorLinhas verificador(variante, exercicio, Module1::TotalLinhas);
        // The lines whose text cannot be read, in line order: each is its line's fault.
        const QList<TextoRecusado>& semTexto = arquivo.linhasRecusadas();
        auto proximaSemTexto = semTexto.begin();
        // Counted again from 0 in the checking pass, so that each refusal and any failure name the
        // line being read.
        Module1::TotalLinhas = 0;
        PercorreLinhas(arquivo.abreParaVerificar(), [&](const QByteArray& linha) {
            ++Module1::TotalLinhas;
            Inteiro32 valor = Module1::TotalLinhas;
            valor += 1;
            painel.avancaProgresso(valor);
            const int n = Module1::TotalLinhas;
            std::optional<RecusaLinha> destaLinha;
            // A line whose text could not be read never reaches the verifier: it records no NE
            // number and leaves the verifier's text and fields at the last line it checked.
            if (proximaSemTexto != semTexto.end() && proximaSemTexto->linha == n) {
                destaLinha = RecusaLinha{proximaSemTexto->mensagem, Icone::Parada, {}, n, false,
                                         CausaRecusa::TextoUtf8};
                ++proximaSemTexto;
            } else if (!todo) {
                destaLinha = verificador.verifica(linha, n);
            } else {
                // Every line on its own: a comma past the 255th character is that line's fault.
                try {
                    destaLinha = verificador.verifica(linha, n);
                } catch (const Falha& falha) {
                    destaLinha = RecusaDeFalha(falha, variante);
                }
            }
            if (!destaLinha)
                return true;
            if (!recusa)
                recusa = destaLinha;
            // False asks the pass to stop at the first faulty line.
            if (!todo)
                return false;
            ProblemaLinha problema{n,  destaLinha->texto, {},
                                   {}, destaLinha->causa, destaLinha->campo};
            // A correction reads the verifier's text and fields, which belong to this line only
            // when the verifier checked it, and a line refused for its text never was.
            if (destaLinha->causa != CausaRecusa::TextoUtf8) {
                if (std::optional<Correcao> correcao =
                        CorrecaoPara(verificador.texto(), *destaLinha, verificador.campos(),
                                     verificador.ano())) {
                    problema.sugestao = std::move(correcao->sugestao);
                    problema.correcao = std::move(correcao->trechos);
                }
            }
            problemas.append(std::move(problema));
            return true;
        });
        // With a faulty line the counter names the first one; when every line passed it holds the
        // number of lines read.
        if (recusa)
            Module1::TotalLinhas = recusa->linha;
        return resultado;
    } catch (const Falha& falha) {
        // The file failed to read after faulty lines were found: the first of them is still the
        // message, and those found are the list.
        if (recusa) {
            Module1::TotalLinhas = recusa->linha;
            return resultado;
        }
        recusa = RecusaDeFalha(falha, variante);
        return resultado;
    }
}

ResultadoVerificacao Verifica(const QString& caminho, const VarianteVerificacao& variante,
                              const QString& exercicio, PainelVerificacao& painel,
                              Atividade& atividade, Percurso percurso)
{
    ArquivoLido arquivo(caminho);
    return Verifica(arquivo, variante, exercicio, painel, atividade, percurso);
}

bool VerificaArquivo(ArquivoLido& arquivo, const QString& exercicio, PainelVerificacao& painel,
                     Mensagens& mensagens, Atividade& atividade)
{
    const Bloqueio bloqueio(painel);
    const std::optional<RecusaLinha> recusa =
        Verifica(arquivo, VarianteVerificacao::arquivo(), exercicio, painel, atividade).recusa;
    if (recusa)
        MostraRecusa(*recusa, mensagens);
    return !recusa;
}

bool VerificaArquivo(const QString& caminho, const QString& exercicio, PainelVerificacao& painel,
                     Mensagens& mensagens, Atividade& atividade)
{
    ArquivoLido arquivo(caminho);
    return VerificaArquivo(arquivo, exercicio, painel, mensagens, atividade);
}

ImportacaoVerificada VerificaImportacao(const QString& caminho, PainelVerificacao& painel,
                                        Mensagens& mensagens, Atividade& atividade,
                                        const std::function<bool()>& importarDados)
{
    ArquivoLido arquivo(caminho);
    return VerificaImportacao(arquivo, painel, mensagens, atividade, importarDados);
}

ImportacaoVerificada VerificaImportacao(ArquivoLido& arquivo, PainelVerificacao& painel,
                                        Mensagens& mensagens, Atividade& atividade,
                                        const std::function<bool()>& importarDados)
{
    // Not const, so that dispensa can be called once the import has closed the window.
    Bloqueio bloqueio(painel);
    ResultadoVerificacao verificacao = Verifica(arquivo, VarianteVerificacao::importacao(), {},
                                                painel, atividade, Percurso::ArquivoTodo);
    if (verificacao.recusa) {
        MostraRecusa(*verificacao.recusa, mensagens);
        painel.ocultaStatus(false);
        return {false, std::move(verificacao.problemas)};
    }
    painel.mostraStatus(u"Verificado !"_s);
    atividade.processaEventos();
    const Resposta resposta =
        mensagens.mostra(u"Verificação concluida. Deseja Importar os dados agora ?"_s,
                         Icone::Pergunta, Botoes::SimNao);
    // ImportarDados runs only on Yes; when it reports the file loaded and the dialog closed, the
    // lock is let go so its destructor does not reach the panel.
    if (resposta == Resposta::Sim && importarDados()) {
        bloqueio.dispensa();
        return {true, {}};
    }
    // Declined, or an import that did not finish: nothing imported and no problems to list, and
    // the commands unblock as the lock is destroyed.
    painel.ocultaStatus(true);
    return {};
}

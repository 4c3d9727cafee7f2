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
    Bloqueio(const Bloqueio&) = delete;
    Bloqueio& operator=(const Bloqueio&) = delete;

    void dispensa() { painel_ = nullptr; }

private:
    PainelVerificacao* painel_;
};

} // namespace

std::optional<RecusaLinha> Verifica(ArquivoLido& arquivo, const VarianteVerificacao& variante,
                                    const QString& exercicio, PainelVerificacao& painel,
                                    Atividade& atividade, QList<ProblemaLinha>* problemas)
{
    if (problemas)
        problemas->clear();
    try {
        // Zero before the file is opened, so a file that cannot be opened names line 0.
        Module1::TotalLinhas = 0;
        if (variante.contagemCedeEventos) {
            PercorreLinhas(arquivo.abre(), [&](const QByteArray&) {
                ++Module1::TotalLinhas;
                atividade.processaEventosNoLaco();
                return true;
            });
        } else {
            Module1::TotalLinhas = ContaLinhasArquivo(arquivo.abre());
        }
        // More lines than a register's header and advances: refused before any is checked,
        // at the first line past the bound, with the message that names the bound.
        if (Module1::TotalLinhas > MaximoAdiantamentos + 1) {
            Module1::TotalLinhas = MaximoAdiantamentos + 2;
            const MensagemLinha alem{ArquivoAlemDoMaximo() + u" Linha: "_s, u". Verifique"_s};
            return RecusaLinha{
                alem.texto(Module1::TotalLinhas), Icone::Parada, {}, Module1::TotalLinhas};
        }
        Inteiro32 maximo = Module1::TotalLinhas;
        maximo += 1;
        if (!variante.statusVerificando.isEmpty())
            painel.mostraStatus(variante.statusVerificando);
        painel.mostraProgresso(1, maximo, 1);
        atividade.processaEventos();

        VerificadorLinhas verificador(variante, exercicio, Module1::TotalLinhas);
        std::optional<RecusaLinha> recusa;
        Module1::TotalLinhas = 0;
        PercorreLinhas(arquivo.abre(), [&](const QByteArray& linha) {
            ++Module1::TotalLinhas;
            Inteiro32 valor = Module1::TotalLinhas;
            valor += 1;
            painel.avancaProgresso(valor);
            if (!problemas) {
                recusa = verificador.verifica(linha, Module1::TotalLinhas);
                return !recusa;
            }
            // Every line on its own: a comma past the 255th character is that line's fault.
            std::optional<RecusaLinha> destaLinha;
            try {
                destaLinha = verificador.verifica(linha, Module1::TotalLinhas);
            } catch (const Falha& falha) {
                destaLinha = RecusaDeFalha(falha, variante);
            }
            if (destaLinha) {
                if (!recusa)
                    recusa = destaLinha;
                problemas->append(
                    {Module1::TotalLinhas, destaLinha->texto,
                     SugestaoPara(verificador.texto(), *destaLinha, verificador.ano())});
            }
            return true;
        });
        if (recusa)
            Module1::TotalLinhas = recusa->linha;
        return recusa;
    } catch (const Falha& falha) {
        // UTF-8 text the code page cannot hold is refused at its line, as a check refuses one;
        // the reading stops there, so it is the last of the list.
        if (const std::optional<TextoRecusado>& texto = arquivo.textoRecusado()) {
            if (problemas)
                problemas->append({texto->linha, texto->mensagem, QString()});
            if (!problemas || problemas->size() == 1) {
                Module1::TotalLinhas = texto->linha;
                return RecusaLinha{texto->mensagem, Icone::Parada, {}, texto->linha};
            }
        }
        // The file failed to read after faulty lines were found: the first of them is still the
        // message, and those found are the list.
        if (problemas && !problemas->isEmpty()) {
            Module1::TotalLinhas = problemas->first().linha;
            return RecusaLinha{
                problemas->first().problema, Icone::Parada, {}, problemas->first().linha};
        }
        return RecusaDeFalha(falha, variante);
    }
}

std::optional<RecusaLinha> Verifica(const QString& caminho, const VarianteVerificacao& variante,
                                    const QString& exercicio, PainelVerificacao& painel,
                                    Atividade& atividade)
{
    ArquivoLido arquivo(caminho);
    return Verifica(arquivo, variante, exercicio, painel, atividade);
}

bool VerificaArquivo(ArquivoLido& arquivo, const QString& exercicio, PainelVerificacao& painel,
                     Mensagens& mensagens, Atividade& atividade)
{
    const Bloqueio bloqueio(painel);
    const std::optional<RecusaLinha> recusa =
        Verifica(arquivo, VarianteVerificacao::arquivo(), exercicio, painel, atividade);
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

bool VerificaImportacao(const QString& caminho, PainelVerificacao& painel, Mensagens& mensagens,
                        Atividade& atividade, const std::function<bool()>& importarDados,
                        QList<ProblemaLinha>* problemas)
{
    ArquivoLido arquivo(caminho);
    return VerificaImportacao(arquivo, painel, mensagens, atividade, importarDados, problemas);
}

bool VerificaImportacao(ArquivoLido& arquivo, PainelVerificacao& painel, Mensagens& mensagens,
                        Atividade& atividade, const std::function<bool()>& importarDados,
                        QList<ProblemaLinha>* problemas)
{
    Bloqueio bloqueio(painel);
    const std::optional<RecusaLinha> recusa =
        Verifica(arquivo, VarianteVerificacao::importacao(), {}, painel, atividade, problemas);
    if (recusa) {
        MostraRecusa(*recusa, mensagens);
        painel.ocultaStatus(false);
        return false;
    }
    painel.mostraStatus(u"Verificado !"_s);
    atividade.processaEventos();
    const Resposta resposta =
        mensagens.mostra(u"Verificação concluida. Deseja Importar os dados agora ?"_s,
                         Icone::Pergunta, Botoes::SimNao);
    if (resposta == Resposta::Sim && importarDados()) {
        bloqueio.dispensa();
        return true;
    }
    painel.ocultaStatus(true);
    return false;
}

#include "ConversaoImportacao.h"

#include "ArquivoDados.h"
#include "Falha.h"
#include "LeitorBytes.h"
#include "LimiteRegistro.h"
#include "Validacao.h"

#include <QBuffer>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace
{

Cabecalho CabecalhoImportado(const Registro& campos)
{
    return Cabecalho{
        campos[1].left(CorteImportacao::Exercicio), campos[0].left(CorteImportacao::Orgao),
        campos[2].left(CorteImportacao::Elaborador), campos[3].left(CorteImportacao::Responsavel)};
}

// An advance from a record's fields, read in place: every line of an import comes through here.
Adiantamento AdiantamentoImportado(CamposRegistro campos, PeriodosLidos& periodos)
{
    campos[0] = campos[0].left(CorteImportacao::Processo);
    // The NE's leading zeros go before the cut: the verifier passed 000123456789 as 123456789,
    // and cutting first would load 123456, a number nobody typed.
    QStringView ne = campos[1].trimmed();
    while (ne.size() > 1 && ne.front() == u'0')
        ne = ne.sliced(1);
    campos[1] = ne.left(CorteImportacao::NotaEmpenho);
    // The CPF as the entry keeps a typed one: its eleven digits. Cut to twelve characters, a
    // CPF written with points and a hyphen would lose its check digits. Nearly every CPF is
    // its eleven digits already, and is taken as it stands.
    const QStringView cpf = campos[3].trimmed();
    QString digitos;
    const bool soDigitos = cpf.size() == 11 && std::all_of(cpf.begin(), cpf.end(), [](QChar c) {
                               return c >= u'0' && c <= u'9';
                           });
    if (!soDigitos || !CPFValido(cpf)) {
        digitos = cpf.toString();
        if (ValidaCPF(digitos).isEmpty())
            throw Falha::numerada(Falha::ArgumentoInvalido);
        campos[3] = digitos;
    } else {
        campos[3] = cpf;
    }
    campos[4] = campos[4].left(CorteImportacao::Nome);
    // Blanks around a period are not part of it; cut first, they would cut the period instead.
    campos[6] = campos[6].trimmed().left(CorteImportacao::Periodo);
    campos[7] = campos[7].trimmed().left(CorteImportacao::Periodo);
    // Past the cuts, the columns follow the data file reader's rules.
    return AdiantamentoDeRegistro(campos, periodos);
}

} // namespace

ResultadoImportacao ConverteImportacao(QIODevice& dispositivo,
                                       const std::function<void(int valor)>& avanca,
                                       qsizetype registrosPrevistos)
{
    int registro = 1;
    try {
        LeitorBytes bytes(dispositivo);
        LeitorRegistros leitor(bytes);
        DadosImportados dados;
        dados.adiantamentos.reserve(
            std::clamp<qsizetype>(registrosPrevistos - 1, 0, MaximoAdiantamentos));
        PeriodosLidos periodos;
        while (!leitor.fim()) {
            if (registro == 1) {
                dados.cabecalho = CabecalhoImportado(leitor.proximo());
            } else {
                const CamposRegistro& campos = leitor.proximosCampos();
                // The verification refused a file past the bound; this one changed since.
                if (!CabeOutroAdiantamento(static_cast<int>(dados.adiantamentos.size())))
                    throw FalhaAlemDoMaximo();
                dados.adiantamentos.append(AdiantamentoImportado(campos, periodos));
            }
            registro += 1;
            if (avanca)
                avanca(registro);
        }
        return dados;
    } catch (const Falha&) {
        return RegistroRecusado{registro};
    }
}

ResultadoImportacao ConverteImportacao(const QByteArray& bytes,
                                       const std::function<void(int valor)>& avanca)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return ConverteImportacao(buffer, avanca);
}

ResultadoImportacao ConverteImportacao(ArquivoLido& arquivo,
                                       const std::function<void(int valor)>& avanca)
{
    QIODevice* dispositivo = nullptr;
    qsizetype linhas = 0;
    try {
        // The list made at its size at once: grown a step at a time, a full register's rows
        // are copied again at each step.
        linhas = ContaLinhasArquivo(arquivo.abre());
        dispositivo = &arquivo.abre();
    } catch (const Falha&) {
        return RegistroRecusado{1};
    }
    return ConverteImportacao(*dispositivo, avanca, linhas);
}

ResultadoImportacao ConverteImportacao(const QString& caminho,
                                       const std::function<void(int valor)>& avanca)
{
    ArquivoLido arquivo(caminho);
    return ConverteImportacao(arquivo, avanca);
}

QString MensagemRegistroRecusado(int registro)
{
    return u"Provavelmente as informações na linha "_s + QString::number(registro) +
           u" estão fora do layout esperado, ou não é o arquivo correto. Verifique o Layout no "
           u"programa ou na Internet, no site do ORVAL."_s;
}

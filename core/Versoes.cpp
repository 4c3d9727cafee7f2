#include "Versoes.h"

#include "Caminhos.h"
#include "CopiaSegura.h"
#include "Sistema.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace
{

QString Prefixo(const QString& exercicio)
{
    return u"PravexBkp"_s + exercicio.trimmed() + u'-';
}

QString Carimbo(const QDateTime& quando)
{
    const QDate d = quando.date();
    const QTime t = quando.time();
    const QChar zero = u'0';
    return u"%1%2%3-%4%5%6"_s.arg(d.year(), 4, 10, zero)
        .arg(d.month(), 2, 10, zero)
        .arg(d.day(), 2, 10, zero)
        .arg(t.hour(), 2, 10, zero)
        .arg(t.minute(), 2, 10, zero)
        .arg(t.second(), 2, 10, zero);
}

QList<Versao> VersoesNaPasta(const QString& pasta, const QString& exercicio)
{
    QList<Versao> versoes;
    const QStringList nomes =
        QDir(pasta).entryList({Prefixo(exercicio) + u"*.txt"_s}, QDir::Files | QDir::Hidden);
    for (const QString& nome : nomes) {
        if (std::optional<Versao> v = LeVersao(nome, exercicio)) {
            // Read from the file itself: a folder's listing may hold an older time for a file
            // with several names.
            v->feita = QFileInfo(JuntaCaminho(pasta, nome)).lastModified();
            versoes.append(*v);
        }
    }
    return versoes;
}

// A file system keeps modification times to two seconds at the coarsest (FAT).
constexpr int PassoDoTempo = 2;

// The version just made becomes the last one made: `agora`, or where the clock is behind
// another version's moment (set back), a moment after the latest.
void MarcaFeita(const QString& caminho, const QString& exercicio, const QDateTime& agora)
{
    const QString nome = QFileInfo(caminho).fileName();
    QDateTime quando = agora;
    for (const Versao& v : VersoesNaPasta(QFileInfo(caminho).absolutePath(), exercicio)) {
        if (v.nome != nome && v.feita.isValid() && v.feita >= quando)
            quando = v.feita.addSecs(PassoDoTempo);
    }
    // Where the time cannot be set the version keeps the data file's, which is older than the
    // moment of every version made since that file was written.
    Sistema::DefineModificacao(caminho, quando);
}

// The first counter free in the second of `agora`: after every version of that second there is,
// so that the newest one always has the highest counter, even when older ones were let go.
int ProximaOrdem(const QList<Versao>& versoes, const QDateTime& agora)
{
    const QTime hora(agora.time().hour(), agora.time().minute(), agora.time().second());
    int ultima = -1;
    for (const Versao& v : versoes) {
        if (v.dia == agora.date() && v.hora == hora)
            ultima = std::max(ultima, v.ordem);
    }
    return ultima < 0 ? 0 : std::max(ultima, 1) + 1;
}

} // namespace

QString PastaVersoes()
{
    return JuntaCaminho(PastaPrograma(), QLatin1String(NomePastaVersoes));
}

QString NomeVersao(const QString& exercicio, const QDateTime& quando, int ordem)
{
    QString nome = Prefixo(exercicio) + Carimbo(quando);
    if (ordem > 1)
        nome += u'_' + QString::number(ordem);
    return nome + u".txt"_s;
}

std::optional<Versao> LeVersao(const QString& nome, const QString& exercicio)
{
    const QString prefixo = Prefixo(exercicio);
    if (!nome.startsWith(prefixo))
        return std::nullopt;
    static const QRegularExpression resto(
        u"^(\\d{4})(\\d{2})(\\d{2})-(\\d{2})(\\d{2})(\\d{2})(?:_([1-9]\\d{0,5}))?\\.txt$"_s);
    const QRegularExpressionMatch m = resto.match(QStringView(nome).mid(prefixo.size()));
    if (!m.hasMatch())
        return std::nullopt;
    const auto n = [&m](int grupo) { return m.capturedView(grupo).toInt(); };
    Versao v{nome, QDate(n(1), n(2), n(3)), QTime(n(4), n(5), n(6)), 0, {}};
    if (m.hasCaptured(7)) {
        v.ordem = n(7);
        if (v.ordem < 2)
            return std::nullopt;
    }
    if (!v.dia.isValid() || !v.hora.isValid())
        return std::nullopt;
    return v;
}

std::optional<Versao> LeVersao(const QString& nome)
{
    static const QRegularExpression ano(u"^PravexBkp(\\d+)-"_s);
    const QRegularExpressionMatch m = ano.match(nome);
    if (!m.hasMatch())
        return std::nullopt;
    return LeVersao(nome, m.captured(1));
}

bool FeitaAntes(const Versao& a, const Versao& b)
{
    const auto momento = [](const Versao& v) {
        return v.feita.isValid() ? v.feita.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
    };
    if (momento(a) != momento(b))
        return momento(a) < momento(b);
    return a < b;
}

QStringList VersoesDescartadas(QList<Versao> versoes, const QDate& hoje)
{
    std::sort(versoes.begin(), versoes.end(),
              [](const Versao& a, const Versao& b) { return FeitaAntes(b, a); });
    QStringList descartadas;
    QSet<QDate> diasGuardados;
    for (qsizetype i = VersoesRecentes; i < versoes.size(); ++i) {
        const Versao& v = versoes[i];
        const qint64 idade = v.dia.daysTo(hoje);
        // The last made first: the first one met of a day is the last made of that day.
        if (idade >= 0 && idade < DiasComVersao && !diasGuardados.contains(v.dia)) {
            diasGuardados.insert(v.dia);
            continue;
        }
        descartadas.append(v.nome);
    }
    return descartadas;
}

VersaoGuardada GuardaVersao(const QString& arquivoDados, const QString& exercicio,
                            const QDateTime& agora)
{
    if (!Sistema::EstadoDe(arquivoDados).regular)
        return {};
    const QString pasta = PastaVersoes();
    if (std::optional<Falha> falha = Sistema::CriaPasta(pasta))
        return {{}, falha};

    int ordem = ProximaOrdem(VersoesNaPasta(pasta, exercicio), agora);
    for (int tentativa = 0; tentativa < 100; ++tentativa) {
        const QString caminho = JuntaCaminho(pasta, NomeVersao(exercicio, agora, ordem));
        const Sistema::Ligacao ligacao = Sistema::Liga(arquivoDados, caminho);
        if (ligacao == Sistema::Ligacao::Feita)
            return {caminho, std::nullopt};
        if (ligacao == Sistema::Ligacao::NomeTomado) {
            ordem = ordem == 0 ? 2 : ordem + 1;
            continue;
        }
        // No link here (a folder on another medium, a file system without links): a copy.
        if (std::optional<Falha> falha = CopiaSegura(arquivoDados, caminho))
            return {{}, falha};
        return {caminho, std::nullopt};
    }
    return {{}, Falha::numerada(Falha::ErroAcessoCaminho)};
}

std::optional<Falha> ConcluiVersao(const VersaoGuardada& versao, const QString& exercicio,
                                   const QDateTime& agora)
{
    std::optional<Falha> falha = versao.falha;
    if (!versao.caminho.isEmpty() && !falha) {
        MarcaFeita(versao.caminho, exercicio, agora);
        falha = Sistema::SincronizaPasta(QFileInfo(versao.caminho).absolutePath());
    }
    PodaVersoes(exercicio, agora.date());
    return falha;
}

void PodaVersoes(const QString& exercicio, const QDate& hoje)
{
    const QString pasta = PastaVersoes();
    for (const QString& nome : VersoesDescartadas(VersoesNaPasta(pasta, exercicio), hoje))
        Sistema::Remove(JuntaCaminho(pasta, nome));
}

QString MensagemVersaoNaoGuardada(const QString& arquivoDados, const Falha& falha,
                                  const QString& feito)
{
    return u"O arquivo "_s + QFileInfo(arquivoDados).fileName() + u" foi "_s + feito +
           u", mas a versão anterior não pôde ser guardada na pasta "_s +
           QDir::toNativeSeparators(PastaVersoes()) + u".\r\r"_s + falha.texto();
}

#include "FonteEmbutida.h"

#include "DesenhoRelatorio.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <QRegularExpression>
#include <QtEndian>

using namespace Qt::Literals::StringLiterals;

namespace
{

// The stream of object `numero` of a PDF file the toolkit wrote, inflated.
std::optional<QByteArray> Fluxo(const QByteArray& pdf, int numero)
{
    const QByteArray marca = '\n' + QByteArray::number(numero) + " 0 obj\n";
    const qsizetype inicio = pdf.indexOf(marca);
    const qsizetype dados = pdf.indexOf(">>\nstream\n", inicio);
    if (inicio < 0 || dados < 0)
        return std::nullopt;
    const QString dicionario =
        QString::fromLatin1(pdf.mid(inicio + marca.size(), dados - inicio - marca.size()));
    const QRegularExpressionMatch comprimento =
        QRegularExpression(u"/Length (\\d+)( 0 R)?"_s).match(dicionario);
    if (!comprimento.hasMatch())
        return std::nullopt;
    qsizetype tamanho = comprimento.captured(1).toLongLong();
    if (comprimento.hasCaptured(2)) {
        const QByteArray objeto = '\n' + QByteArray::number(tamanho) + " 0 obj\n";
        const qsizetype valor = pdf.indexOf(objeto);
        if (valor < 0)
            return std::nullopt;
        tamanho = pdf.mid(valor + objeto.size(), 20).split('\n').value(0).trimmed().toLongLong();
    }
    const qsizetype de = dados + 10;
    if (tamanho <= 0 || de + tamanho > pdf.size())
        return std::nullopt;
    const QByteArray bruto = pdf.mid(de, tamanho);
    if (!dicionario.contains(u"/FlateDecode"_s))
        return bruto;
    // The toolkit's inflater wants the size first; it grows past a short guess.
    QByteArray comPrefixo(4, '\0');
    qToBigEndian<quint32>(quint32(qMin<qsizetype>(bruto.size() * 4, 1 << 24)), comPrefixo.data());
    const QByteArray inflado = qUncompress(comPrefixo + bruto);
    if (inflado.isEmpty())
        return std::nullopt;
    return inflado;
}

// The single object a key names in a PDF file (`/FontFile2 14 0 R`); nothing when there is
// none or more than one.
std::optional<int> UnicoObjeto(const QString& pdf, const QString& chave)
{
    const QRegularExpression referencia(chave + u" (\\d+) 0 R"_s);
    int numero = -1;
    for (const QRegularExpressionMatch& m : referencia.globalMatch(pdf)) {
        if (numero >= 0)
            return std::nullopt;
        numero = m.captured(1).toInt();
    }
    if (numero < 0)
        return std::nullopt;
    return numero;
}

// The character of each glyph, from a ToUnicode map of single characters.
QHash<quint16, char16_t> CaracteresDosGlifos(const QString& mapa)
{
    QHash<quint16, char16_t> caracteres;
    const auto hex = [](QStringView t) { return t.toUInt(nullptr, 16); };
    static const QRegularExpression bloco(u"beginbf(char|range)(.*?)endbf\\1"_s,
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression par(u"<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>"_s);
    static const QRegularExpression faixa(
        u"<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>\\s*(<[0-9A-Fa-f]+>|\\[[^\\]]*\\])"_s);
    static const QRegularExpression item(u"<([0-9A-Fa-f]+)>"_s);
    for (const QRegularExpressionMatch& b : bloco.globalMatch(mapa)) {
        const QString corpo = b.captured(2);
        if (b.captured(1) == u"char"_s) {
            for (const QRegularExpressionMatch& m : par.globalMatch(corpo))
                caracteres.insert(quint16(hex(m.captured(1))), char16_t(hex(m.captured(2))));
            continue;
        }
        for (const QRegularExpressionMatch& m : faixa.globalMatch(corpo)) {
            const uint de = hex(m.captured(1));
            const uint ate = hex(m.captured(2));
            const QString destino = m.captured(3);
            if (destino.startsWith(u'<')) {
                const uint primeiro = hex(QStringView(destino).mid(1, destino.size() - 2));
                for (uint g = de; g <= ate && g <= 0xFFFF; ++g)
                    caracteres.insert(quint16(g), char16_t(primeiro + g - de));
            } else {
                uint g = de;
                for (const QRegularExpressionMatch& i : item.globalMatch(destino))
                    caracteres.insert(quint16(g++), char16_t(hex(i.captured(1))));
            }
        }
    }
    return caracteres;
}

} // namespace

std::optional<FonteEmbutida> FonteDoEscritorPdf(const QFont& fonte,
                                                const QList<char16_t>& caracteres)
{
    QString amostra;
    for (const char16_t c : caracteres)
        amostra.append(QChar(c));
    QBuffer destino;
    destino.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&destino);
        pdf.setResolution(ResolucaoImpressao);
        QPainter pintor(&pdf);
        pintor.setFont(fonte);
        pintor.drawText(QPointF(0, 100), amostra);
    }
    const QByteArray& pdf = destino.data();
    const QString texto = QString::fromLatin1(pdf);
    const std::optional<int> programa = UnicoObjeto(texto, u"/FontFile2"_s);
    const std::optional<int> mapa = UnicoObjeto(texto, u"/ToUnicode"_s);
    if (!programa || !mapa)
        return std::nullopt;
    const std::optional<QByteArray> dadosPrograma = Fluxo(pdf, *programa);
    const std::optional<QByteArray> dadosMapa = Fluxo(pdf, *mapa);
    if (!dadosPrograma || !dadosMapa)
        return std::nullopt;

    // The map names one character per glyph, the first of those that share it: the others
    // find it through the glyph they have in the face itself.
    const QRawFont bruta = QRawFont::fromFont(fonte);
    const auto glifoNaFace = [&](char16_t c) {
        const QChar ch(c);
        quint32 g = 0;
        int n = 1;
        bruta.glyphIndexesForChars(&ch, 1, &g, &n);
        return g;
    };
    QHash<quint32, quint16> daFace;
    const QHash<quint16, char16_t> mapeados = CaracteresDosGlifos(QString::fromLatin1(*dadosMapa));
    for (auto i = mapeados.cbegin(); i != mapeados.cend(); ++i) {
        if (i.key() != 0)
            daFace.insert(glifoNaFace(i.value()), i.key());
    }
    FonteEmbutida embutida{*dadosPrograma, {}};
    for (const char16_t c : caracteres) {
        const auto g = daFace.constFind(glifoNaFace(c));
        if (g == daFace.cend())
            return std::nullopt;
        embutida.glifos.insert(c, *g);
    }
    return embutida;
}

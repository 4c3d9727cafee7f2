#include "FonteEmbutida.h"

#include <QPainterPath>
#include <QRawFont>
#include <QtEndian>

#include <algorithm>

namespace
{

quint16 U16(QByteArrayView t, qsizetype i)
{
    return i >= 0 && i + 2 <= t.size() ? qFromBigEndian<quint16>(t.data() + i) : 0;
}

void Poe16(QByteArray& saida, quint16 valor)
{
    char b[2];
    qToBigEndian(valor, b);
    saida.append(b, 2);
}

void Poe32(QByteArray& saida, quint32 valor)
{
    char b[4];
    qToBigEndian(valor, b);
    saida.append(b, 4);
}

// A table's checksum: the sum of its big-endian words, the last one padded with zeros.
quint32 Soma(QByteArrayView dados)
{
    quint32 soma = 0;
    for (qsizetype i = 0; i < dados.size(); i += 4) {
        char palavra[4] = {};
        std::copy_n(dados.data() + i, qMin<qsizetype>(4, dados.size() - i), palavra);
        soma += qFromBigEndian<quint32>(palavra);
    }
    return soma;
}

struct Ponto {
    qint16 x = 0;
    qint16 y = 0;
    bool naCurva = false;
};

// Three units either way: how far the two control points a cubic curve would need as a quadratic
// one may lie apart before the curve is halved.
constexpr int Tolerancia = 3;

// A cubic curve from `list[3]` to `list[0]` as quadratic ones: the off-curve points appended to
// `pontos`, whose last point is the curve's start. The curve is halved until each part is near
// enough a quadratic one (at most 16 times); false past that.
bool Quadraticas(Ponto (&lista)[52], QList<Ponto>& pontos)
{
    bool reduz = pontos.size() > 1 && pontos.last().naCurva && !pontos[pontos.size() - 2].naCurva;
    int base = 0;
    while (base >= 0) {
        if (base + 6 >= 52)
            return false;
        Ponto* b = lista + base;
        const int i1x = b[1].x + ((b[1].x - b[0].x) >> 1);
        const int i1y = b[1].y + ((b[1].y - b[0].y) >> 1);
        const int i2x = b[2].x + ((b[2].x - b[3].x) >> 1);
        const int i2y = b[2].y + ((b[2].y - b[3].y) >> 1);
        if (qAbs(i1x - i2x) <= Tolerancia && qAbs(i1y - i2y) <= Tolerancia) {
            if (reduz) {
                // The start needs no point of its own where it lies midway between its neighbours.
                const int mx = (pontos[pontos.size() - 2].x + b[2].x) >> 1;
                const int my = (pontos[pontos.size() - 2].y + b[2].y) >> 1;
                if (qAbs(mx - b[3].x) <= Tolerancia && qAbs(my - b[3].y) <= Tolerancia)
                    pontos.removeLast();
                reduz = false;
            }
            pontos.append({qint16((i1x + i2x) >> 1), qint16((i1y + i2y) >> 1), false});
            base -= 3;
        } else {
            const auto divide = [&](qint16 Ponto::*eixo) {
                b[6].*eixo = b[3].*eixo;
                qint16 c = b[1].*eixo;
                const qint16 d = b[2].*eixo;
                qint16 e = qint16((b[0].*eixo + c) >> 1);
                b[1].*eixo = e;
                qint16 f = qint16((b[3].*eixo + d) >> 1);
                b[5].*eixo = f;
                c = qint16((c + d) >> 1);
                e = qint16((e + c) >> 1);
                b[2].*eixo = e;
                f = qint16((f + c) >> 1);
                b[4].*eixo = f;
                b[3].*eixo = qint16((e + f) >> 1);
            };
            divide(&Ponto::x);
            divide(&Ponto::y);
            base += 3;
        }
    }
    return true;
}

// The outline's contours as TrueType points, y upwards, each contour's last point not repeating
// its first, and where each contour ends. The outline is in font units.
bool Contornos(const QPainterPath& caminho, QList<Ponto>& pontos, QList<int>& fins)
{
    const auto ponto = [](const QPainterPath::Element& e, bool naCurva) {
        return Ponto{qint16(qRound(e.x)), qint16(qRound(-e.y)), naCurva};
    };
    const auto fecha = [&](int inicio) {
        if (pontos.last().x == pontos[inicio].x && pontos.last().y == pontos[inicio].y)
            pontos.removeLast();
        fins.append(int(pontos.size()) - 1);
    };
    // The last element closes the last contour: a line back to its start.
    const int elementos = caminho.elementCount();
    for (int i = 0; i < elementos - 1; ++i) {
        const QPainterPath::Element& e = caminho.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            // Compared with the point before the last contour's end, as the toolkit does.
            if (i != 0)
                fecha(fins.isEmpty() ? 0 : qMax(0, fins.last() - 1));
            pontos.append(ponto(e, true));
            break;
        case QPainterPath::LineToElement:
            pontos.append(ponto(e, true));
            break;
        case QPainterPath::CurveToElement: {
            if (i + 2 >= elementos)
                return false;
            Ponto lista[52];
            lista[3] = pontos.last();
            lista[2] = ponto(e, false);
            lista[1] = ponto(caminho.elementAt(++i), false);
            lista[0] = ponto(caminho.elementAt(++i), true);
            const Ponto fim = lista[0];
            if (!Quadraticas(lista, pontos))
                return false;
            pontos.append(fim);
            break;
        }
        case QPainterPath::CurveToDataElement:
            return false;
        }
    }
    if (pontos.isEmpty())
        return false;
    fecha(fins.isEmpty() ? 0 : fins.last() + 1);
    return true;
}

// A simple glyph of the outline, without instructions; nothing for an outline of nothing.
std::optional<QByteArray> Glifo(const QPainterPath& caminho)
{
    if (caminho.isEmpty())
        return QByteArray();
    QList<Ponto> pontos;
    QList<int> fins;
    if (!Contornos(caminho, pontos, fins))
        return std::nullopt;
    qint16 xMin = pontos[0].x, xMax = pontos[0].x, yMin = pontos[0].y, yMax = pontos[0].y;
    for (const Ponto& p : pontos) {
        xMin = qMin(xMin, p.x);
        xMax = qMax(xMax, p.x);
        yMin = qMin(yMin, p.y);
        yMax = qMax(yMax, p.y);
    }
    enum : quint8 {
        NaCurva = 1,
        XCurto = 2,
        YCurto = 4,
        XIgualOuPositivo = 16,
        YIgualOuPositivo = 32,
    };
    QByteArray sinais;
    QByteArray xs;
    QByteArray ys;
    const auto coordenada = [](int delta, quint8 curto, quint8 igual, quint8& s,
                               QByteArray& saida) {
        if (delta == 0) {
            s |= igual;
        } else if (delta > -256 && delta < 256) {
            s |= curto | (delta > 0 ? igual : 0);
            saida.append(char(qAbs(delta)));
        } else {
            Poe16(saida, quint16(qint16(delta)));
        }
    };
    qint16 antesX = 0;
    qint16 antesY = 0;
    for (const Ponto& p : pontos) {
        quint8 s = p.naCurva ? NaCurva : 0;
        coordenada(qint16(p.x - antesX), XCurto, XIgualOuPositivo, s, xs);
        coordenada(qint16(p.y - antesY), YCurto, YIgualOuPositivo, s, ys);
        sinais.append(char(s));
        antesX = p.x;
        antesY = p.y;
    }
    QByteArray glifo;
    Poe16(glifo, quint16(fins.size()));
    for (const qint16 v : {xMin, yMin, xMax, yMax})
        Poe16(glifo, quint16(v));
    for (const int fim : fins)
        Poe16(glifo, quint16(fim));
    Poe16(glifo, 0);
    glifo += sinais + xs + ys;
    return glifo;
}

} // namespace

std::optional<FonteEmbutida> SubconjuntoTrueType(const QRawFont& fonte,
                                                 const QList<char16_t>& caracteres)
{
    QByteArray head = fonte.fontTable("head");
    QByteArray maxp = fonte.fontTable("maxp");
    // Outlines of TrueType's kind only.
    const QByteArray glyf = fonte.fontTable("glyf");
    const QByteArray hhea = fonte.fontTable("hhea");
    const QByteArray hmtx = fonte.fontTable("hmtx");
    if (head.size() < 54 || maxp.size() < 6 || glyf.isEmpty() || hhea.isEmpty() || hmtx.isEmpty())
        return std::nullopt;
    const int glifos = U16(maxp, 4);

    FonteEmbutida embutida;
    // The glyph drawn for a character the face lacks is always kept.
    QList<quint16> pendentes{0};
    for (const char16_t c : caracteres) {
        const QChar ch(c);
        quint32 g = 0;
        int n = 1;
        if (!fonte.glyphIndexesForChars(&ch, 1, &g, &n) || n != 1 || g == 0 || g >= quint32(glifos))
            return std::nullopt;
        embutida.glifos.insert(c, quint16(g));
        pendentes.append(quint16(g));
    }
    QList<bool> mantidos(glifos, false);
    for (const quint16 g : std::as_const(pendentes))
        mantidos[g] = true;

    // Every glyph keeps its number; those not kept take no room. The outlines are the face's
    // own in its units, each curve made quadratic as the toolkit's PDF writer makes it, so that
    // the glyphs render as that writer's do.
    QRawFont desenho(fonte);
    desenho.setPixelSize(fonte.unitsPerEm());
    QByteArray novoGlyf;
    QByteArray novaLoca;
    quint16 maisPontos = U16(maxp, 6);
    quint16 maisContornos = U16(maxp, 8);
    for (int g = 0; g < glifos; ++g) {
        Poe32(novaLoca, quint32(novoGlyf.size()));
        if (!mantidos[g])
            continue;
        const std::optional<QByteArray> glifo = Glifo(desenho.pathForGlyph(quint32(g)));
        if (!glifo)
            return std::nullopt;
        if (glifo->size() >= 10) {
            const quint16 contornos = U16(*glifo, 0);
            maisContornos = qMax(maisContornos, contornos);
            maisPontos = qMax<quint16>(maisPontos, quint16(U16(*glifo, 8 + 2 * contornos) + 1));
        }
        novoGlyf += *glifo;
        novoGlyf.append((4 - novoGlyf.size() % 4) % 4, '\0');
    }
    Poe32(novaLoca, quint32(novoGlyf.size()));
    if (maxp.size() >= 10) {
        qToBigEndian(maisPontos, maxp.data() + 6);
        qToBigEndian(maisContornos, maxp.data() + 8);
    }
    // Long offsets, and the whole file's checksum worked out below.
    qToBigEndian<quint16>(1, head.data() + 50);
    qToBigEndian<quint32>(0, head.data() + 8);

    struct Tabela {
        const char* etiqueta;
        QByteArray dados;
    };
    // In the order of their tags. The glyphs carry no instructions: no hinting tables.
    QList<Tabela> tabelas;
    const auto poe = [&](const char* etiqueta, const QByteArray& dados) {
        if (!dados.isEmpty())
            tabelas.append({etiqueta, dados});
    };
    poe("glyf", novoGlyf);
    poe("head", head);
    poe("hhea", hhea);
    poe("hmtx", hmtx);
    poe("loca", novaLoca);
    poe("maxp", maxp);

    const auto quantas = quint16(tabelas.size());
    quint16 potencia = 1;
    quint16 expoente = 0;
    while (potencia * 2 <= quantas) {
        potencia *= 2;
        ++expoente;
    }
    QByteArray& programa = embutida.programa;
    Poe32(programa, 0x00010000);
    Poe16(programa, quantas);
    Poe16(programa, quint16(potencia * 16));
    Poe16(programa, expoente);
    Poe16(programa, quint16(quantas * 16 - potencia * 16));
    quint32 posicao = 12 + 16u * quantas;
    qsizetype posicaoHead = 0;
    for (const Tabela& t : tabelas) {
        programa.append(t.etiqueta, 4);
        Poe32(programa, Soma(t.dados));
        Poe32(programa, posicao);
        Poe32(programa, quint32(t.dados.size()));
        if (qstrcmp(t.etiqueta, "head") == 0)
            posicaoHead = posicao;
        posicao += quint32((t.dados.size() + 3) / 4 * 4);
    }
    for (const Tabela& t : tabelas) {
        programa += t.dados;
        programa.append((4 - t.dados.size() % 4) % 4, '\0');
    }
    qToBigEndian<quint32>(0xB1B0AFBA - Soma(programa), programa.data() + posicaoHead + 8);
    return embutida;
}

#include "SuperficiePdf.h"

#include "FonteEmbutida.h"

#include <QFontMetricsF>
#include <QRawFont>
#include <QtEndian>

#include <charconv>
#include <cmath>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Objects of fixed numbers; the pages and the faces drawn in follow.
constexpr int ObjetoCatalogo = 1;
constexpr int ObjetoPaginas = 2;
constexpr int ObjetoInformacao = 3;
constexpr int ObjetoRecursos = 4;

// A number as the toolkit's PDF writer writes it: nine significant digits, cut rather than
// rounded. Positions written any closer would move some glyphs across a pixel's edge.
void Numero(QByteArray& saida, double valor)
{
    if (std::isnan(valor)) {
        saida.append('0');
        return;
    }
    if (valor < 0) {
        saida.append('-');
        valor = -valor;
    }
    auto inteiro = static_cast<unsigned>(valor);
    auto fracao = static_cast<int>((valor - inteiro) * 1e9);
    if (fracao == 1'000'000'000) {
        ++inteiro;
        fracao = 0;
    }
    char texto[16];
    const auto r = std::to_chars(texto, texto + sizeof texto, inteiro);
    saida.append(texto, r.ptr - texto);
    // Each digit of the whole part takes one of the fraction's.
    int casas = 9;
    if (inteiro != 0) {
        for (char* d = texto; d < r.ptr && casas > 0; ++d) {
            --casas;
            fracao /= 10;
        }
    }
    if (fracao == 0 || casas <= 0)
        return;
    saida.append('.');
    char digitos[9];
    for (int i = casas - 1; i >= 0; --i, fracao /= 10)
        digitos[i] = char('0' + fracao % 10);
    saida.append(digitos, casas);
}

QByteArray Numero(double valor)
{
    QByteArray saida;
    Numero(saida, valor);
    return saida;
}

QByteArray Referencia(int objeto)
{
    return QByteArray::number(objeto) + " 0 R";
}

QByteArray Hex4(uint valor)
{
    return QByteArray::number(valor, 16).toUpper().rightJustified(4, '0');
}

// Characters as two bytes each, high first, inside a PDF string.
void Utf16(char*& p, QStringView texto)
{
    for (const QChar c : texto) {
        for (const char b : {char(c.unicode() >> 8), char(c.unicode() & 0xFF)}) {
            if (b == '(' || b == ')' || b == '\\') {
                *p++ = '\\';
                *p++ = b;
            } else if (b == '\r') {
                *p++ = '\\';
                *p++ = 'r';
            } else {
                *p++ = b;
            }
        }
    }
}

// A text string of the document's information, in UTF-16 with its mark.
QByteArray TextoPdf(const QString& texto)
{
    QByteArray saida(6 + 4 * texto.size(), '\0');
    char* p = saida.data();
    for (const char c : {'(', '\xFE', '\xFF'})
        *p++ = c;
    Utf16(p, texto);
    *p++ = ')';
    saida.truncate(p - saida.constData());
    return saida;
}

QByteArray Comprime(const QByteArray& dados)
{
    // The toolkit's zlib stream, without the length it puts before it.
    return qCompress(dados).mid(4);
}

qint16 s16(const QByteArray& t, qsizetype i)
{
    return i + 2 <= t.size() ? qFromBigEndian<qint16>(t.constData() + i) : 0;
}

} // namespace

int DispositivoResolucao::metric(PaintDeviceMetric metrica) const
{
    switch (metrica) {
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return resolucao_;
    case PdmWidth:
    case PdmHeight:
        return 10 * resolucao_;
    case PdmWidthMM:
    case PdmHeightMM:
        return 254;
    case PdmNumColors:
        return std::numeric_limits<int>::max();
    case PdmDepth:
        return 32;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
    }
    return 0;
}

// One of the report's faces: the characters drawn in it, each written as its own code, and
// whether the face draws each of them as the toolkit would, in a glyph one column wide.
class SuperficiePdf::Face
{
public:
    explicit Face(bool negrito)
        : negrito_(negrito), fonte_(QRawFont::fromFont(FonteRelatorio(12, negrito))),
          estados_(0x10000, Desconhecido)
    {
        hhea_ = fonte_.fontTable("hhea");
        hmtx_ = fonte_.fontTable("hmtx");
        if (fonte_.isValid())
            largura_ = larguraDoGlifo(glifo(u'0'));
    }

    bool negrito() const { return negrito_; }
    // The face's object in the file; 0 while nothing was drawn in it.
    int objeto() const { return objeto_; }
    void poeObjeto(int objeto) { objeto_ = objeto; }
    const QRawFont& fonte() const { return fonte_; }
    int largura() const { return largura_; }
    bool todosDesenhaveis() const { return !algumFora_; }

    // Takes note of the characters of a text drawn in the face.
    void usa(QStringView texto)
    {
        for (const QChar c : texto) {
            quint8& estado = estados_[c.unicode()];
            if (estado == Desconhecido) {
                // The toolkit lays out a format character (a soft hyphen) as nothing at all.
                const quint32 g = c.category() == QChar::Other_Format ? 0 : glifo(c.unicode());
                estado = g != 0 && larguraDoGlifo(g) == largura_ ? Usado : Fora;
                algumFora_ = algumFora_ || estado == Fora;
            }
        }
    }

    QList<char16_t> usados() const
    {
        QList<char16_t> lista;
        for (int c = 0; c < estados_.size(); ++c) {
            if (estados_[c] == Usado)
                lista.append(char16_t(c));
        }
        return lista;
    }

    // What each glyph's advance at a type size of `pixels` needs added to the face's width to
    // land where the toolkit places the next glyph.
    double espacamento(int pixels, QPaintDevice& dispositivo)
    {
        auto achado = espacamentos_.constFind(pixels);
        if (achado == espacamentos_.cend()) {
            QFont f = FonteRelatorio(12, negrito_);
            f.setPixelSize(pixels);
            const double avanco = QFontMetricsF(f, &dispositivo).horizontalAdvance(u'0');
            achado = espacamentos_.insert(pixels, avanco - largura_ * pixels / 1000.0);
        }
        return *achado;
    }

private:
    enum : quint8 { Desconhecido, Usado, Fora };

    quint32 glifo(char16_t c) const
    {
        const QChar ch(c);
        quint32 g = 0;
        int n = 1;
        fonte_.glyphIndexesForChars(&ch, 1, &g, &n);
        return g;
    }

    // A glyph's width in whole thousandths of the type size, as readers take it.
    int larguraDoGlifo(quint32 g) const
    {
        const int metricas =
            hhea_.size() >= 36 ? qFromBigEndian<quint16>(hhea_.constData() + 34) : 0;
        const qsizetype i = qMin<qsizetype>(g, metricas - 1);
        if (i < 0 || 4 * i + 2 > hmtx_.size())
            return -1;
        return qRound(qFromBigEndian<quint16>(hmtx_.constData() + 4 * i) * 1000.0 /
                      fonte_.unitsPerEm());
    }

    bool negrito_;
    int objeto_ = 0;
    QRawFont fonte_;
    QByteArray hhea_;
    QByteArray hmtx_;
    int largura_ = -1;
    QList<quint8> estados_; // by character
    bool algumFora_ = false;
    QHash<int, double> espacamentos_;
};

SuperficiePdf::SuperficiePdf(const QPageLayout& pagina, int resolucao, const QString& titulo)
    : resolucao_(resolucao), titulo_(titulo), areaPixels_(pagina.paintRectPixels(resolucao)),
      paginaPontos_(pagina.fullRectPoints()), dispositivo_(resolucao), medidas_(dispositivo_)
{
    faces_[0] = std::make_unique<Face>(false);
    faces_[1] = std::make_unique<Face>(true);
    objetos_.fill(-1, ObjetoRecursos + 1);
    arquivo_ = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    comecaObjeto(ObjetoCatalogo);
    arquivo_ += "<< /Type /Catalog /Pages " + Referencia(ObjetoPaginas) + " >>\nendobj\n";
    comecaObjeto(ObjetoInformacao);
    arquivo_ +=
        "<< /Title " + TextoPdf(titulo_) + " /Creator " + TextoPdf(titulo_) + " >>\nendobj\n";
}

SuperficiePdf::~SuperficiePdf() = default;

QSizeF SuperficiePdf::area() const
{
    return areaPixels_.size();
}

const MedidaFonte& SuperficiePdf::mede(double pontos, bool negrito)
{
    return medidas_.mede(pontos, negrito);
}

int SuperficiePdf::reservaObjeto()
{
    objetos_.append(-1);
    return static_cast<int>(objetos_.size()) - 1;
}

void SuperficiePdf::comecaObjeto(int objeto)
{
    objetos_[objeto] = arquivo_.size();
    arquivo_ += QByteArray::number(objeto) + " 0 obj\n";
}

void SuperficiePdf::gravaFluxo(int objeto, const QByteArray& dados, const QByteArray& entradas)
{
    const QByteArray comprimidos = Comprime(dados);
    comecaObjeto(objeto);
    arquivo_ += "<< /Length " + QByteArray::number(comprimidos.size()) + " /Filter /FlateDecode" +
                entradas + " >>\nstream\n";
    arquivo_ += comprimidos;
    arquivo_ += "\nendstream\nendobj\n";
}

bool SuperficiePdf::comecaPagina(double escala)
{
    // From the device's units, downwards from the paint area's top left, to the page's points.
    const double ponto = 72.0 / resolucao_;
    conteudo_.clear();
    conteudo_ += "q\n";
    for (const double v : {ponto, 0.0, 0.0, -ponto, areaPixels_.left() * ponto,
                           paginaPontos_.height() - areaPixels_.top() * ponto}) {
        Numero(conteudo_, v);
        conteudo_ += ' ';
    }
    conteudo_ += "cm\n";
    if (escala != 1.0) {
        Numero(conteudo_, escala);
        conteudo_ += " 0 0 ";
        Numero(conteudo_, escala);
        conteudo_ += " 0 0 cm\n";
    }
    conteudo_ += "BT\n";
    faceAtual_ = nullptr;
    return true;
}

void SuperficiePdf::escreve(double pontos, bool negrito, QPointF linhaBase, const QString& texto)
{
    Face& face = *faces_[negrito ? 1 : 0];
    // The size the toolkit draws the face at: whole device pixels.
    const int pixels = qRound(pontos * resolucao_ / 72.0);
    face.usa(texto);
    if (face.objeto() == 0)
        face.poeObjeto(reservaObjeto());
    if (&face != faceAtual_ || pixels != pixelsAtual_) {
        faceAtual_ = &face;
        pixelsAtual_ = pixels;
        conteudo_ += negrito ? "/F2 " : "/F1 ";
        Numero(conteudo_, pixels);
        conteudo_ += " Tf ";
        Numero(conteudo_, face.espacamento(pixels, dispositivo_));
        conteudo_ += " Tc\n";
    }
    // Upright glyphs on the downward axis.
    conteudo_ += "1 0 0 -1 ";
    Numero(conteudo_, linhaBase.x());
    conteudo_ += ' ';
    Numero(conteudo_, linhaBase.y());
    conteudo_ += " Tm\n(";
    const qsizetype inicio = conteudo_.size();
    conteudo_.resize(inicio + 4 * texto.size());
    char* p = conteudo_.data() + inicio;
    Utf16(p, texto);
    conteudo_.truncate(p - conteudo_.constData());
    conteudo_ += ") Tj\n";
}

bool SuperficiePdf::terminaPagina()
{
    conteudo_ += "ET\nQ\n";
    const int fluxo = reservaObjeto();
    gravaFluxo(fluxo, conteudo_);
    const int pagina = reservaObjeto();
    comecaObjeto(pagina);
    arquivo_ += "<< /Type /Page /Parent " + Referencia(ObjetoPaginas) + " /MediaBox [0 0 " +
                Numero(paginaPontos_.width()) + ' ' + Numero(paginaPontos_.height()) +
                "] /Resources " + Referencia(ObjetoRecursos) + " /Contents " + Referencia(fluxo) +
                " >>\nendobj\n";
    paginas_.append(pagina);
    return true;
}

bool SuperficiePdf::gravaFace(Face& face)
{
    const QList<char16_t> caracteres = face.usados();
    const std::optional<FonteEmbutida> embutida = SubconjuntoTrueType(face.fonte(), caracteres);
    if (!embutida)
        return false;

    // A subset's name starts with six capitals of its own.
    QByteArray nome;
    size_t h = qHash(caracteres, face.negrito() ? 2 : 1);
    for (int i = 0; i < 6; ++i, h /= 26)
        nome.append(char('A' + h % 26));
    nome.append('+');
    for (const QChar c : face.fonte().familyName()) {
        if (c.isLetterOrNumber() && c.unicode() < 128)
            nome.append(char(c.unicode()));
    }
    if (face.negrito())
        nome.append("-Bold");

    const int descendente = reservaObjeto();
    const int descritor = reservaObjeto();
    const int programa = reservaObjeto();
    const int glifos = reservaObjeto();
    const int unicode = reservaObjeto();

    comecaObjeto(face.objeto());
    arquivo_ += "<< /Type /Font /Subtype /Type0 /BaseFont /" + nome +
                " /Encoding /Identity-H /DescendantFonts [" + Referencia(descendente) +
                "] /ToUnicode " + Referencia(unicode) + " >>\nendobj\n";
    comecaObjeto(descendente);
    arquivo_ += "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + nome +
                " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
                " /FontDescriptor " +
                Referencia(descritor) + " /CIDToGIDMap " + Referencia(glifos) + " /DW " +
                QByteArray::number(face.largura()) + " >>\nendobj\n";

    const QRawFont& fonte = face.fonte();
    const QByteArray head = fonte.fontTable("head");
    const QByteArray hhea = fonte.fontTable("hhea");
    const QByteArray os2 = fonte.fontTable("OS/2");
    const double milesimo = 1000.0 / fonte.unitsPerEm();
    const auto medida = [&](const QByteArray& t, qsizetype i) {
        return Numero(s16(t, i) * milesimo);
    };
    // The capitals' height where the face tells it (OS/2 from version 2), else its ascent.
    const QByteArray capitais =
        s16(os2, 0) >= 2 && os2.size() >= 90 ? medida(os2, 88) : medida(hhea, 4);
    comecaObjeto(descritor);
    arquivo_ += "<< /Type /FontDescriptor /FontName /" + nome + " /Flags 5 /FontBBox [" +
                medida(head, 36) + ' ' + medida(head, 38) + ' ' + medida(head, 40) + ' ' +
                medida(head, 42) + "] /ItalicAngle 0 /Ascent " + medida(hhea, 4) + " /Descent " +
                medida(hhea, 6) + " /CapHeight " + capitais + " /StemV " +
                (face.negrito() ? "120" : "80") + " /FontFile2 " + Referencia(programa) +
                " >>\nendobj\n";
    gravaFluxo(programa, embutida->programa,
               " /Length1 " + QByteArray::number(embutida->programa.size()));

    // Each character is written as its own code: the glyph of each code in the program, and
    // the character of each code for searching and copying the text.
    const char16_t maior = caracteres.isEmpty() ? 0 : caracteres.last();
    QByteArray mapaGlifos(2 * (maior + 1), '\0');
    QByteArray mapa = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    for (qsizetype i = 0; i < caracteres.size(); i += 100) {
        const qsizetype n = qMin<qsizetype>(100, caracteres.size() - i);
        mapa += QByteArray::number(n) + " beginbfchar\n";
        for (qsizetype j = i; j < i + n; ++j) {
            const char16_t c = caracteres[j];
            qToBigEndian(embutida->glifos.value(c), mapaGlifos.data() + 2 * c);
            mapa += '<' + Hex4(c) + "> <" + Hex4(c) + ">\n";
        }
        mapa += "endbfchar\n";
    }
    mapa += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    gravaFluxo(glifos, mapaGlifos);
    gravaFluxo(unicode, mapa);
    return true;
}

std::optional<QByteArray> SuperficiePdf::termina()
{
    // Only the faces the pages draw in are embedded.
    QByteArray fontes;
    for (const std::unique_ptr<Face>& face : faces_) {
        if (face->objeto() == 0)
            continue;
        if (!face->todosDesenhaveis() || face->largura() <= 0 || !gravaFace(*face))
            return std::nullopt;
        fontes += (face->negrito() ? " /F2 " : " /F1 ") + Referencia(face->objeto());
    }
    comecaObjeto(ObjetoRecursos);
    arquivo_ += "<< /ProcSet [/PDF /Text] /Font <<" + fontes + " >> >>\nendobj\n";
    comecaObjeto(ObjetoPaginas);
    QByteArray filhas;
    for (const int pagina : paginas_)
        filhas += Referencia(pagina) + ' ';
    arquivo_ += "<< /Type /Pages /Kids [" + filhas + "] /Count " +
                QByteArray::number(paginas_.size()) + " >>\nendobj\n";

    const qsizetype tabela = arquivo_.size();
    arquivo_ += "xref\n0 " + QByteArray::number(objetos_.size()) + "\n0000000000 65535 f \n";
    for (qsizetype i = 1; i < objetos_.size(); ++i)
        arquivo_ += QByteArray::number(objetos_[i]).rightJustified(10, '0') + " 00000 n \n";
    arquivo_ += "trailer\n<< /Size " + QByteArray::number(objetos_.size()) + " /Root " +
                Referencia(ObjetoCatalogo) + " /Info " + Referencia(ObjetoInformacao) +
                " >>\nstartxref\n" + QByteArray::number(tabela) + "\n%%EOF\n";
    return std::move(arquivo_);
}

#include "Aplicacao.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace
{

// Whether the upper halves of the wide vector registers are in use, where the processor says.
std::optional<bool> MetadeAltaEmUso()
{
#if defined(__x86_64__) || defined(__i386__)
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(1, &a, &b, &c, &d) || !(c & bit_OSXSAVE) || !(c & bit_AVX))
        return std::nullopt;
    if (!__get_cpuid_count(0xD, 1, &a, &b, &c, &d) || !(a & (1u << 2))) // XGETBV(1)
        return std::nullopt;
    unsigned emUso = 0, alto = 0;
    asm volatile("xgetbv" : "=a"(emUso), "=d"(alto) : "c"(1));
    return (emUso & (1u << 2)) != 0;
#else
    return std::nullopt;
#endif
}

// Draws as the list and the preview do, on an event: a filled background and a line.
class Desenho : public QObject
{
public:
    bool sujou = false;

protected:
    bool event(QEvent* evento) override
    {
        if (evento->type() != QEvent::User)
            return QObject::event(evento);
        QImage imagem(200, 100, QImage::Format_ARGB32_Premultiplied);
        imagem.fill(Qt::white);
        QPainter pintor(&imagem);
        pintor.drawLine(0, 0, 199, 99);
        sujou = MetadeAltaEmUso().value_or(false);
        return true;
    }
};

} // namespace

TEST(Aplicacao, UmEventoPintadoNaoDeixaOsRegistrosLargosEmUso)
{
    ASSERT_NE(qobject_cast<Aplicacao*>(QCoreApplication::instance()), nullptr);
    LimpaEstadoVetorial();
    if (MetadeAltaEmUso() != false)
        GTEST_SKIP() << "this processor does not tell the state of its wide registers";
    Desenho desenho;
    QEvent evento(QEvent::User);
    QCoreApplication::sendEvent(&desenho, &evento);
    if (!desenho.sujou)
        GTEST_SKIP() << "the toolkit's drawing leaves no wide state on this processor";
    EXPECT_EQ(MetadeAltaEmUso(), false);
}

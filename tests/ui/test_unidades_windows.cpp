// The drives on Windows: the system's own letters.
#include "ImprimeQt.h"
#include "PastaTemporaria.h"
#include "RotulosUnidades.h"
#include "UnidadesWindows.h"

#include <QDir>

#include <gtest/gtest.h>

#include <windows.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

TEST(Unidades, CadaLetraDoSistemaAInicialNaPastaPessoal)
{
    const QList<DriveWindows> drives{
        {u'a', DRIVE_REMOVABLE, {}},       {u'c', DRIVE_FIXED, u"SISTEMA"_s},
        {u'd', DRIVE_CDROM, {}},           {u'e', DRIVE_REMOVABLE, u"PEN"_s},
        {u'h', DRIVE_REMOTE, u"contas"_s}, {u'k', DRIVE_NO_ROOT_DIR, {}},
        {u'q', DRIVE_UNKNOWN, {}},
    };
    EXPECT_EQ(Rotulos(MontaUnidades(u"C:\\Users\\ana"_s, drives)),
              (QStringList{u"a: A:/"_s, u"c: [SISTEMA] C:/Users/ana"_s, u"d: D:/"_s,
                           u"e: [PEN] E:/"_s, u"h: [contas] H:/"_s}));
    // A home folder on another drive: that one opens there, C: at its root.
    EXPECT_EQ(Rotulos(MontaUnidades(u"h:/ana"_s, drives)).mid(1, 4),
              (QStringList{u"c: [SISTEMA] C:/"_s, u"d: D:/"_s, u"e: [PEN] E:/"_s,
                           u"h: [contas] h:/ana"_s}));
}

// This machine's drives as Wine gives the tests: C:, the floppy a: and the removable e: that
// the test prefix maps to folders, and Z:, the Linux root.
TEST(Unidades, DestaMaquinaPelasLetrasDoSistema)
{
    const QList<DriveWindows> drives = DrivesDoSistema();
    QString letras;
    for (const DriveWindows& drive : drives)
        letras += drive.letra;
    EXPECT_TRUE(letras.contains(u'c')) << letras.toStdString();
    for (const DriveWindows& drive : drives) {
        if (drive.letra == u'a' || drive.letra == u'e') {
            EXPECT_EQ(drive.tipo, unsigned(DRIVE_REMOVABLE)) << drive.letra.toLatin1();
        }
    }

    UnidadesWindows sistema;
    const QList<Unidade> unidades = sistema.lista();
    ASSERT_FALSE(unidades.isEmpty());
    const auto c = std::find_if(unidades.begin(), unidades.end(),
                                [](const Unidade& u) { return u.letra == u'c'; });
    ASSERT_NE(c, unidades.end());
    EXPECT_EQ(c->raiz, QDir::homePath());
    EXPECT_EQ(sistema.verifica(*c), std::nullopt);
}

TEST(Unidades, VerificaSeparaDefeitoDeDispositivoDosOutros)
{
    const PastaTemporaria pasta;
    UnidadesWindows sistema(pasta.caminho());
    EXPECT_EQ(sistema.verifica({u'c', {}, pasta.caminho()}), std::nullopt);

    // A letter no drive has any more: the stick was pulled out.
    QChar livre;
    const DWORD letras = ::GetLogicalDrives();
    for (int i = 25; i > 2 && livre.isNull(); --i)
        if (!(letras & (1u << i)))
            livre = QChar(u'a' + i);
    ASSERT_FALSE(livre.isNull());
    const std::optional<Falha> sumiu = sistema.verifica({livre, {}, livre.toUpper() + u":/"_s});
    ASSERT_TRUE(sumiu.has_value());
    EXPECT_TRUE(sumiu->ehDeDispositivo()) << sumiu->texto().toStdString();
}

} // namespace

// The lock of a POSIX system is a file that names its owner, so that a dead owner's lock can be
// told from a live one's.
#include "Caminhos.h"
#include "ImprimeQt.h"
#include "Inicio.h"
#include "PastaTemporaria.h"
#include "ServicosDeTeste.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

TEST(InicioPosix, TravaNomeiaOProcessoQueAGuarda)
{
    const PastaTemporaria programa;
    DefinePastaPrograma(programa.caminho());
    ServicosDeTeste servicos;
    const auto execucao = Inicia(servicos.servicos());
    ASSERT_NE(execucao, nullptr);
    const QByteArray trava = LeBytes(programa.arquivo(u".pravex.lock"_s));
    EXPECT_TRUE(trava.startsWith(QByteArray::number(QCoreApplication::applicationPid()) + '\n'))
        << trava.toStdString();
    DefinePastaPrograma(QString());
}

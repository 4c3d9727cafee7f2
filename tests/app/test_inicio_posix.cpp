// The lock of a POSIX system and the lock of the earlier release, a file that named its owner:
// a program of either release running on the folder refuses the other's start.
#include "Caminhos.h"
#include "InstanciaUnica.h"
#include "PastaTemporaria.h"

#include <QLockFile>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

TEST(InicioPosix, TravaDaVersaoAnteriorRecusaEERecusada)
{
    const PastaTemporaria programa;
    {
        QLockFile anterior(InstanciaUnica::caminhoTrava(programa.caminho()));
        ASSERT_TRUE(anterior.tryLock(0));
        EXPECT_FALSE(InstanciaUnica(programa.caminho()).primeira());
    }
    const InstanciaUnica atual(programa.caminho());
    ASSERT_TRUE(atual.primeira());
    QLockFile anterior(InstanciaUnica::caminhoTrava(programa.caminho()));
    EXPECT_FALSE(anterior.tryLock(0));
}

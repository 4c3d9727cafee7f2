// Where a file dialog opens for each kind of file.
#include "Caminhos.h"
#include "ImprimeQt.h"
#include "PastaTemporaria.h"
#include "PastasDosDialogos.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

TEST(PastasDosDialogos, ProgramaAteOEscrivaoEscolherOutraPastaParaOTipo)
{
    const PastaTemporaria programa;
    const PastaTemporaria outra;
    DefinePastaPrograma(programa.caminho());
    PastasDosDialogos pastas;
    EXPECT_EQ(pastas.inicio(u"csv"_s, u"a.csv"_s), programa.arquivo(u"a.csv"_s));
    pastas.escolhido(u"csv"_s, outra.arquivo(u"b.csv"_s));
    pastas.escolhido(u"pdf"_s, QString()); // given up
    EXPECT_EQ(pastas.inicio(u"csv"_s, u"c.csv"_s), outra.arquivo(u"c.csv"_s));
    EXPECT_EQ(pastas.inicio(u"pdf"_s, u"d.pdf"_s), programa.arquivo(u"d.pdf"_s));
    // A program in a drive's root: one separator.
    DefinePastaPrograma(u"C:/"_s);
    EXPECT_EQ(pastas.inicio(u"pdf"_s, u"d.pdf"_s), u"C:/d.pdf"_s);
    DefinePastaPrograma(QString());
}

} // namespace

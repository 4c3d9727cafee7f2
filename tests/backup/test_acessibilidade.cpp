// What a screen reader meets in every window of the program: each list and combo box named by
// its caption, and of the list of advances only the columns a clerk sees.
#include "ApoioGravacao.h"
#include "FrmImportacao.h"
#include "frmRestaurarCopiaSeguranca.h"
#include "frmSair.h"

#include <QAccessible>
#include <QHeaderView>

using namespace Qt::Literals::StringLiterals;

namespace
{

// What a screen reader says a control is called: its name; for a combo box, which some desktops
// name by its value, the label or the frame's caption it is tied to, when there is one.
QString NomeLido(QAccessibleInterface& controle)
{
    if (controle.role() == QAccessible::ComboBox) {
        for (const auto& [rotulo, relacao] : controle.relations(QAccessible::Label))
            if (!rotulo->text(QAccessible::Name).isEmpty())
                return rotulo->text(QAccessible::Name).trimmed();
    }
    return controle.text(QAccessible::Name);
}

struct ListaLida {
    QString objeto;
    QString nome;
    friend bool operator==(const ListaLida&, const ListaLida&) = default;
};

void PrintTo(const ListaLida& l, std::ostream* os)
{
    *os << l.objeto.toStdString() << " \"" << l.nome.toStdString() << '"';
}

// Every list, table and combo box shown in a window's accessible tree.
void Percorre(QAccessibleInterface* no, QList<ListaLida>& listas)
{
    if (no == nullptr || no->state().invisible)
        return;
    switch (no->role()) {
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::ComboBox:
        listas << ListaLida{no->object() ? no->object()->objectName() : QString(), NomeLido(*no)};
        return; // what it holds are its items, not controls
    default:
        break;
    }
    for (int i = 0; i < no->childCount(); ++i)
        Percorre(no->child(i), listas);
}

QList<ListaLida> ListasDe(QWidget& janela)
{
    QList<ListaLida> listas;
    Percorre(QAccessible::queryAccessibleInterface(&janela), listas);
    return listas;
}

using Acessibilidade = JanelaGravacao;

TEST_F(Acessibilidade, ListaDeAdiantamentosMostraSoAsColunasVisiveis)
{
    QAccessibleInterface* acesso = QAccessible::queryAccessibleInterface(lista());
    ASSERT_NE(acesso, nullptr);
    QAccessibleTableInterface* tabela = acesso->tableInterface();
    ASSERT_NE(tabela, nullptr);
    QStringList titulos;
    for (int c = 0; c < tabela->columnCount(); ++c)
        titulos << tabela->columnDescription(c);
    EXPECT_EQ(titulos, (QStringList{u"Processo"_s, u"Nota de Empenho"_s, u"Elemento Econômico"_s,
                                    u"CPF Credor"_s, u"Nome Credor"_s, u"Valor"_s,
                                    u"Período Inicial"_s, u"Período Final"_s}));
    QStringList primeira;
    for (int c = 0; c < tabela->columnCount(); ++c)
        primeira << tabela->cellAt(0, c)->text(QAccessible::Name);
    EXPECT_EQ(primeira,
              (QStringList{u"P1"_s, u"10"_s, u"339030  MATERIAL DE CONSUMO"_s, u"12345678909"_s,
                           u"CICRANO DA SILVA"_s, u"9,00"_s, u"01/03"_s, u"31/03"_s}));
}

TEST_F(Acessibilidade, CadaListaDeCadaJanelaTemONomeDoSeuTitulo)
{
    EXPECT_EQ(ListasDe(*janela),
              (QList<ListaLida>{{u"CboElemEcon"_s, u"Elemento Econ."_s},
                                {u"CboCPF"_s, u"CPF (Credor)"_s},
                                {u"LvwAdiantamentos"_s, u"Adiantamentos do exercício"_s}}));

    QuandoAbrir<FrmImportacao>([](FrmImportacao& d) {
        EXPECT_EQ(ListasDe(d), (QList<ListaLida>{{u"drvDrive"_s, u"Selecione o Diretório"_s},
                                                 {u"dirDiretorio"_s, u"Selecione a Pasta"_s},
                                                 {u"File1"_s, u"Arquivo para importação"_s}}));
        d.reject();
    });
    tecla(Qt::Key_F8);

    ASSERT_TRUE(Ativa(*janela));
    tecla(Qt::Key_F6);
    ASSERT_NE(grava(), nullptr);
    EXPECT_EQ(ListasDe(*grava()), (QList<ListaLida>{{u"drvDrive"_s, u"Selecione o Diretório"_s},
                                                    {u"dirDiretorio"_s, u"Selecione a Pasta"_s}}));
    clica(*grava(), "CmdCancelar");
    ASSERT_TRUE(gravaFechado());

    // The restore shows the backups of the folder too.
    QuandoAbrir<frmRestaurarCopiaSeguranca>([](frmRestaurarCopiaSeguranca& r) {
        EXPECT_EQ(ListasDe(r), QList<ListaLida>());
        QuandoAbrir<frmGrava>([](frmGrava& g) {
            EXPECT_EQ(ListasDe(g),
                      (QList<ListaLida>{{u"drvDrive"_s, u"Selecione o Diretório"_s},
                                        {u"dirDiretorio"_s, u"Selecione a Pasta"_s},
                                        {u"File1"_s, u"Cópias de segurança da pasta"_s}}));
            clica(g, "CmdCancelar");
        });
        em<QPushButton>(r, "CmdRestaura")->animateClick();
    });
    ASSERT_TRUE(Ativa(*janela));
    tecla(Qt::Key_F7);
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }));

    ASSERT_TRUE(Ativa(*janela));
    tecla(Qt::Key_Escape);
    auto* sair = janela->findChild<frmSair*>();
    ASSERT_NE(sair, nullptr);
    EXPECT_EQ(ListasDe(*sair), QList<ListaLida>());
    sair->close();
}

} // namespace

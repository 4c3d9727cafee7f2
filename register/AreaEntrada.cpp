/*
 * Sets up and drives the entry fields of the advances window. The constructor sizes the fields,
 * gives each one a ComportamentoCampo or ComportamentoCombo, and fades the frame's labels while it
 * is disabled. mostra puts an advance into the fields, digitado reads them back as texts together
 * with the given header, and the two clearing methods empty them. preencheCPFs refills the CPF
 * combo from the list model only when the CPFs have changed, keeping a copy in cpfsDoCombo_ to
 * compare against. Leaving the CPF combo looks the creditor up in that same list.
 */
#include "AreaEntrada.h"

#include "ComportamentoCampo.h"
#include "ComportamentoCombo.h"
#include "Formatos.h"
#include "Medidas.h"
#include "ModeloAdiantamentos.h"
#include "Module1.h"
#include "MostraTexto.h"
#include "ui_FrmAdiantamentos.h"

using namespace Qt::Literals::StringLiterals;

AreaEntrada::AreaEntrada(const Ui::FrmAdiantamentos& ui, const ModeloAdiantamentos& lista)
    : ui_(ui), lista_(lista)
{
    // The widths come from the window's font metrics, and each sample text gives the room needed
    // for the longest expected entry, for instance nine digits for TxtNumeroNotaEmpenho.
    const QFontMetrics medida = ui_.Frame3->window()->fontMetrics();
    LarguraMinima(*ui_.TxtNumeroNotaEmpenho, ComDigitoLargo(medida, u"000000000"_s));
    LarguraMinima(*ui_.TxtValor, ComDigitoLargo(medida, u"00.000.000,00"_s));
    for (QLineEdit* data : {ui_.TxtDataInicial, ui_.TxtDataFinal}) {
        LarguraMinima(*data, ComDigitoLargo(medida, u"00/00"_s));
        // The date fields are held at exactly that width: "00/00" is a day and a month with the
        // slash their behaviour inserts.
        data->setMaximumWidth(data->minimumWidth());
    }
    ui_.CboCPF->setCompleter(nullptr); // the completion is the program's own

    using Conjunto = ConjuntoCaracteres;
    // Each ComportamentoCampo takes its field as its QObject parent, so the field deletes it;
    // nothing here keeps the pointer.
    new ComportamentoCampo(*ui_.TxtProcesso, {});
    new ComportamentoCampo(*ui_.TxtNumeroNotaEmpenho,
                           {.conjunto = Conjunto::Digitos, .apara = false});
    new ComportamentoCampo(*ui_.TxtNomeResponsavel, {});
    // The value field takes digits and a comma, with grouping points kept as extras, and is
    // formatted when left. Entering it clears Module1::VirgulaDigitada, the flag the key filter
    // hands to FiltraNumero.
    new ComportamentoCampo(*ui_.TxtValor, {.conjunto = Conjunto::Valor,
                                           .setas = false,
                                           .apara = false,
                                           .formataValor = true,
                                           .aoEntrar = [] { Module1::VirgulaDigitada = false; }});
    for (QLineEdit* data : {ui_.TxtDataInicial, ui_.TxtDataFinal})
        new ComportamentoCampo(
            *data,
            {.conjunto = Conjunto::Digitos, .setas = false, .barraDiaMes = true, .apara = false});
    new ComportamentoCombo(*ui_.CboElemEcon);
    // Only the CPF combo's behaviour is kept, so the destructor can delete it; its lambda is what
    // runs CboCPF_LostFocus.
    comportamentoCPF_ = new ComportamentoCombo(*ui_.CboCPF, [this] { CboCPF_LostFocus(); });
    PintaRotulosInativos(*ui_.Frame3);
    // Text pasted or dropped into the combo's editor is limited to the free character set.
    FiltraEdicoes(*ui_.CboCPF->lineEdit(), ConjuntoCaracteres::Livre);
}

AreaEntrada::~AreaEntrada()
{
    delete comportamentoCPF_;
}

void AreaEntrada::mostra(const Adiantamento& a)
{
    // The row's texts whole, however long the file had them: a change confirmed without typing
    // over them writes them back as they were.
    MostraTexto(*ui_.TxtProcesso, a.processo);
    MostraTexto(*ui_.TxtNumeroNotaEmpenho, a.notaEmpenho);
    ui_.CboElemEcon->setCurrentIndex(a.elemento);
    ui_.CboCPF->setEditText(a.cpf);
    MostraTexto(*ui_.TxtNomeResponsavel, a.nome);
    ui_.TxtValor->setText(FormataMoeda(a.valor));
    ui_.TxtDataInicial->setText(a.periodoInicial);
    ui_.TxtDataFinal->setText(a.periodoFinal);
}

CamposEntrada AreaEntrada::digitado(const Cabecalho& cabecalho) const
{
    CamposEntrada c;
    c.cabecalho = cabecalho;
    c.processo = ui_.TxtProcesso->text();
    c.notaEmpenho = ui_.TxtNumeroNotaEmpenho->text();
    c.elemento = ui_.CboElemEcon->currentIndex();
    c.cpf = ui_.CboCPF->currentText();
    c.nome = ui_.TxtNomeResponsavel->text();
    // The value leaves as the field's text, grouping points and comma included, not as a number.
    c.valor = ui_.TxtValor->text();
    c.periodoInicial = ui_.TxtDataInicial->text();
    c.periodoFinal = ui_.TxtDataFinal->text();
    return c;
}

void AreaEntrada::limpaAdiantamento()
{
    // Emptied, the fields take their typing limits back.
    for (QLineEdit* campo : {ui_.TxtProcesso, ui_.TxtNumeroNotaEmpenho, ui_.TxtNomeResponsavel})
        MostraTexto(*campo, QString());
    // The value field is reset to a zero amount in its comma-decimal form rather than emptied.
    ui_.TxtValor->setText(u"0,00"_s);
    ui_.TxtDataInicial->clear();
    ui_.TxtDataFinal->clear();
}

void AreaEntrada::limpa()
{
    limpaAdiantamento();
    ui_.CboElemEcon->setCurrentIndex(0);
    ui_.CboCPF->setEditText(QString());
}

void AreaEntrada::preencheCPFs()
{
    // Thousands of creditors: the list is filled again only when it is not already the one the
    // rows give, left as a new filling leaves it.
    // What it was filled with is kept beside it: reading its items back costs more.
    const QStringList cpfs = CPFsDaLista(lista_);
    // The cheap count check runs first. With thousands of unchanged CPFs, only the current index
    // is reset, matching what addItems leaves in an empty combo: the first item, or -1 when there
    // are none.
    if (ui_.CboCPF->count() == cpfs.size() && cpfs == cpfsDoCombo_) {
        ui_.CboCPF->setCurrentIndex(cpfs.isEmpty() ? -1 : 0);
    } else {
        ui_.CboCPF->clear();
        ui_.CboCPF->addItems(cpfs);
        cpfsDoCombo_ = cpfs;
    }
    // Either way, the edit text is emptied so no CPF is shown.
    ui_.CboCPF->setEditText(QString());
}

void AreaEntrada::CboCPF_LostFocus()
{
    // A negative row means the typed CPF is in no row of the list, and then the name and the focus
    // are left alone.
    const int linha = LinhaDoCredor(lista_, ui_.CboCPF->currentText());
    if (linha < 0)
        return;
    MostraTexto(*ui_.TxtNomeResponsavel, lista_.linha(linha).nome);
    // Focus moves to the value as if tabbed there, and the value field's FocusIn handling then
    // colours and selects it.
    ui_.TxtValor->setFocus(Qt::TabFocusReason);
}

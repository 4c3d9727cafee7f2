/*
 * Offers the exit: "Sair" writes a backup through the write/restore dialog in mode "B" and then
 * ends the program, "Cancelar" ends it without one, and "Voltar" closes this self-deleting dialog
 * and gives the keyboard back to the main window. Building the dialog clears
 * Module1::PodeDescarregar.
 */
#include "frmSair.h"

#include "CabeNaTela.h"
#include "Decoracao.h"
#include "Falha.h"
#include "Foco.h"
#include "Module1.h"
#include "Servicos.h"
#include "frmGrava.h"
#include "ui_frmSair.h"

using namespace Qt::Literals::StringLiterals;

frmSair::frmSair(QWidget& principal, FormRegistro& form, Servicos& servicos)
    : QDialog(&principal), principal_(principal), form_(form), servicos_(servicos),
      ui_(std::make_unique<Ui::frmSair>())
{
    ui_->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    DesenhaFigura(*ui_->Picture1);
    QFont destaque = ui_->Label1->font();
    destaque.setBold(true);
    // The heading is drawn bold at 1.3 times its size.
    destaque.setPointSizeF(destaque.pointSizeF() * 1.3);
    ui_->Label1->setFont(destaque);
    ui_->CmdSair->setFocus();

    connect(ui_->CmdSair, &QPushButton::clicked, this, &frmSair::CmdSair_Click);
    connect(ui_->CmdCancelar, &QPushButton::clicked, this, &frmSair::CmdCancelar_Click);
    connect(ui_->CmdVoltar, &QPushButton::clicked, this, &frmSair::CmdVoltar_Click);
    // Closed by "Voltar ao Pravex" or by its frame: the main window goes on, with the keyboard.
    connect(this, &QDialog::finished, &principal, [&principal] { DevolveTeclado(principal); });

    CabeNaTela(*this);

    // Form_Load
    Module1::PodeDescarregar = false;
}

frmSair::~frmSair() = default;

void frmSair::CmdSair_Click()
{
    try {
        // Set before the dialog opens, since that dialog reads the mode only when it loads.
        Module1::ModoGrava = u"B"_s;
        // A backup written, cancelled with "&Voltar" or failed: the program ends either way.
        if (frmGrava::MostraModal(principal_, form_, servicos_) == frmGrava::Encerrado)
            return;
        // Reached when the backup dialog was accepted or rejected; a dialog that ended with
        // Encerrado has already called encerra.
        servicos_.encerramento.encerra();
    } catch (const Falha& falha) {
        // A Falha while the backup dialog loads leaves the program running and this dialog open.
        servicos_.mensagens.mostra(
            falha.numero <= Falha::CaminhoNaoEncontrado
                ? u"Você está com problema em sua unidade de disco. Verifique !"_s
                : falha.texto(),
            Icone::Parada, Botoes::Ok, u"Gravar cópia de segurança (Backup)."_s);
    }
}

void frmSair::CmdCancelar_Click()
{
    servicos_.encerramento.encerra();
}

void frmSair::CmdVoltar_Click()
{
    close();
}

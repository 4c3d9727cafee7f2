/*
 * Shows the faulty lines of a refused file in a three-column table of line, problem and
 * suggestion, which can be sorted by any column, from the keyboard too through the event filter.
 * The dialog keeps the file's path, its original bytes and the problems in file order, and the
 * buttons work from those, not from the table. They save the list as CSV, print it, or write a
 * corrected copy. A corrected copy goes beside the original, or to a place the clerk picks when
 * that folder refuses it, and its path is kept before the dialog is accepted.
 */
#include "frmProblemas.h"

#include "CabeNaTela.h"
#include "CopiaSegura.h"
#include "Foco.h"
#include "ImpressaoRelatorio.h"
#include "Servicos.h"
#include "TextoLido.h"
#include "ui_frmProblemas.h"

#include <QAbstractTableModel>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

// The rows of the list, sorted by any column: the line by its number, the texts as the main
// list compares them, the numbers in them by their value.
class ModeloProblemas : public QAbstractTableModel
{
public:
    // The model sorts its own list of rows, so the dialog's problemas_ keeps file order for
    // saving, printing and correcting.
    ModeloProblemas(QList<ProblemaLinha> problemas, QObject* pai)
        : QAbstractTableModel(pai), linhas_(std::move(problemas))
    {
    }

    // A flat table: a valid parent has no rows or columns.
    int rowCount(const QModelIndex& pai = {}) const override
    {
        return pai.isValid() ? 0 : static_cast<int>(linhas_.size());
    }
    int columnCount(const QModelIndex& pai = {}) const override { return pai.isValid() ? 0 : 3; }
    QVariant data(const QModelIndex& indice, int papel) const override
    {
        if (!indice.isValid() || indice.row() >= rowCount())
            return {};
        const ProblemaLinha& p = linhas_[indice.row()];
        if (papel == Qt::DisplayRole) {
            switch (indice.column()) {
            case 0:
                return QString::number(p.linha);
            case 1:
                return p.problema;
            default:
                return p.sugestao;
            }
        }
        // A long message cut at the column's edge shows whole under the pointer.
        if (papel == Qt::ToolTipRole && indice.column() > 0)
            return indice.column() == 1 ? p.problema : p.sugestao;
        // Line numbers are right-aligned so their digits line up.
        if (papel == Qt::TextAlignmentRole && indice.column() == 0)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override
    {
        if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole || secao < 0 || secao > 2)
            return {};
        static const QString titulos[] = {u"Linha"_s, u"Problema"_s, u"Sugestão"_s};
        return titulos[secao];
    }
    // Persistent indexes are remapped by line number: the line numbers of their rows are read
    // before the rows move, and after the sort each is found again through a map from line to new
    // row.
    void sort(int coluna, Qt::SortOrder ordem) override
    {
        Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        const QModelIndexList persistentes = persistentIndexList();
        QList<int> linhasPersistentes;
        for (const QModelIndex& i : persistentes)
            linhasPersistentes << linhas_[i.row()].linha;
        // Chave gives a three-way result, below zero when a comes first in ascending order;
        // descending takes above zero instead, so with the stable sort equal rows keep their
        // previous relative order either way.
        const auto chave = [coluna](const ProblemaLinha& a, const ProblemaLinha& b) {
            if (coluna == 0)
                return a.linha < b.linha ? -1 : (a.linha > b.linha ? 1 : 0);
            return ComparaNatural(coluna == 1 ? a.problema : a.sugestao,
                                  coluna == 1 ? b.problema : b.sugestao);
        };
        std::stable_sort(linhas_.begin(), linhas_.end(),
                         [&](const ProblemaLinha& a, const ProblemaLinha& b) {
                             const int c = chave(a, b);
                             return ordem == Qt::AscendingOrder ? c < 0 : c > 0;
                         });
        // Each line is listed once: its number finds its new row.
        QHash<int, int> linhaNova;
        linhaNova.reserve(linhas_.size());
        for (int l = 0; l < rowCount(); ++l)
            linhaNova.insert(linhas_[l].linha, l);
        QModelIndexList novos;
        novos.reserve(persistentes.size());
        for (qsizetype i = 0; i < persistentes.size(); ++i)
            novos << index(linhaNova.value(linhasPersistentes[i]), persistentes[i].column());
        changePersistentIndexList(persistentes, novos);
        Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }

private:
    QList<ProblemaLinha> linhas_;
};

frmProblemas::frmProblemas(const QString& arquivo, QByteArray original,
                           QList<ProblemaLinha> problemas, Servicos& servicos, QWidget* pai)
    : QDialog(pai), arquivo_(arquivo), original_(std::move(original)),
      problemas_(std::move(problemas)), servicos_(servicos),
      modelo_(new ModeloProblemas(problemas_, this)), ui_(std::make_unique<Ui::frmProblemas>())
{
    ui_->setupUi(this);
    ui_->LabArquivo->setText(QFileInfo(arquivo_).fileName());
    ui_->LabArquivo->setToolTip(arquivo_);
    MostraTextoLido(*ui_->LabQuantidade, TextoQuantidadeProblemas(problemas_.size()));
    ui_->LvwProblemas->setModel(modelo_);
    // In file order until the clerk sorts it.
    QHeaderView* titulos = ui_->LvwProblemas->header();
    titulos->setSortIndicator(0, Qt::AscendingOrder);
    const QFontMetrics medida = ui_->LvwProblemas->fontMetrics();
    // Column 0 is as wide as seven digits; the suggestion column about 45 average characters.
    ui_->LvwProblemas->setColumnWidth(0, medida.horizontalAdvance(u"0000000"_s));
    ui_->LvwProblemas->setColumnWidth(2, medida.averageCharWidth() * 45);
    // The messages are the long texts: the room the dialog gains goes to them.
    titulos->setStretchLastSection(false);
    titulos->setSectionResizeMode(1, QHeaderView::Stretch);
    // Correcting needs at least one problem with a correction and original bytes to apply it to;
    // with either missing the button stays off.
    ui_->CmdCorrigir->setEnabled(TemCorrecao(problemas_) && !original_.isEmpty());
    ui_->LvwProblemas->installEventFilter(this);
    // A current row from the start gives the keyboard a place and the sort menu an anchor.
    if (modelo_->rowCount() > 0)
        ui_->LvwProblemas->setCurrentIndex(modelo_->index(0, 0));
    ui_->LvwProblemas->setFocus();

    connect(ui_->CmdCorrigir, &QPushButton::clicked, this, &frmProblemas::CmdCorrigir_Click);
    connect(ui_->CmdSalvarProblemas, &QPushButton::clicked, this,
            &frmProblemas::CmdSalvarProblemas_Click);
    connect(ui_->CmdImprimirProblemas, &QPushButton::clicked, this,
            &frmProblemas::CmdImprimirProblemas_Click);
    connect(ui_->CmdVoltar, &QPushButton::clicked, this, &frmProblemas::CmdVoltar_Click);

    const int largura = fontMetrics().averageCharWidth();
    // At least the size hint, and at least 110 average characters wide and 60 character widths
    // tall.
    resize(qMax(sizeHint().width(), 110 * largura), qMax(sizeHint().height(), 30 * largura * 2));
    CabeNaTela(*this);
}

frmProblemas::~frmProblemas() = default;

bool frmProblemas::eventFilter(QObject* objeto, QEvent* evento)
{
    // The keyboard's way to the titles' sort: the menu key or Shift+F10 on the list.
    if (objeto == ui_->LvwProblemas && evento->type() == QEvent::KeyPress) {
        const auto& tecla = *static_cast<QKeyEvent*>(evento);
        // Shift+F10 counts only with Shift alone; Ctrl+Shift+F10 passes on to the list.
        if (tecla.key() == Qt::Key_Menu ||
            (tecla.key() == Qt::Key_F10 && tecla.modifiers() == Qt::ShiftModifier)) {
            QMenu menu(ui_->LvwProblemas);
            menu.setObjectName(u"MenuLista"_s);
            QHeaderView* titulos = ui_->LvwProblemas->header();
            for (int c = 0; c < modelo_->columnCount(); ++c) {
                QAction* acao = menu.addAction(
                    u"Ordenar por "_s +
                    modelo_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
                // Choosing the column already sorted ascending turns it descending, and any other
                // choice sorts ascending: sorted by Linha ascending, "Ordenar por Linha" gives
                // descending, and choosing it again gives ascending.
                connect(acao, &QAction::triggered, this, [titulos, c] {
                    const bool inverte = titulos->sortIndicatorSection() == c &&
                                         titulos->sortIndicatorOrder() == Qt::AscendingOrder;
                    titulos->setSortIndicator(c,
                                              inverte ? Qt::DescendingOrder : Qt::AscendingOrder);
                });
            }
            const QRect atual = ui_->LvwProblemas->visualRect(ui_->LvwProblemas->currentIndex());
            // The menu opens at the centre of the current row, or at the viewport's top-left
            // corner when no row is current.
            menu.exec(ui_->LvwProblemas->viewport()->mapToGlobal(atual.isValid() ? atual.center()
                                                                                 : QPoint()));
            DevolveTeclado(*ui_->LvwProblemas);
            // The key is consumed so that the list does not handle it as well.
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void frmProblemas::CmdSalvarProblemas_Click()
{
    // Proposes the file's base name with "-problemas.csv"; an empty path means the clerk
    // cancelled.
    const QString caminho = servicos_.dialogoArquivo.nomeParaGravar(
        u"Salvar problemas"_s, QFileInfo(arquivo_).completeBaseName() + u"-problemas.csv"_s,
        u"Planilha (*.csv)"_s);
    if (caminho.isEmpty())
        return;
    // Written from problemas_, not the table, so the table's sort has no effect on the file.
    if (const std::optional<Falha> falha = GravaSeguro(caminho, ArquivoProblemas(problemas_)))
        servicos_.mensagens.mostra(falha->texto(), Icone::Parada);
}

void frmProblemas::CmdCorrigir_Click()
{
    const QFileInfo original(arquivo_);
    // "dados.txt" becomes "dados-corrigido.txt" in the same folder; a name without suffix,
    // "dados", becomes "dados-corrigido".
    const QString nome = original.suffix().isEmpty()
                             ? original.completeBaseName() + u"-corrigido"_s
                             : original.completeBaseName() + u"-corrigido."_s + original.suffix();
    QString destino = original.dir().filePath(nome);
    // Anything but Yes to replacing an existing copy cancels without writing.
    if (QFileInfo::exists(destino) &&
        servicos_.mensagens.mostra(u"Já existe o arquivo corrigido \""_s + nome +
                                       u"\". Deseja substituí-lo ?"_s,
                                   Icone::Pergunta, Botoes::SimNao) != Resposta::Sim)
        return;
    // Built once: the retry under another name writes the same bytes.
    const QByteArray corrigido = CopiaCorrigida(original_, problemas_);
    std::optional<Falha> falha = GravaSeguro(destino, corrigido);
    // A folder the program cannot write in (a read-only medium, another's folder): the clerk
    // picks another, whose dialog asks before replacing a file.
    if (falha &&
        (falha->numero == Falha::PermissaoNegada || falha->numero == Falha::ErroAcessoCaminho)) {
        // The dialog's filter keeps the original's suffix, or txt when it has none.
        destino = servicos_.dialogoArquivo.nomeParaGravar(
            u"Salvar arquivo corrigido"_s, nome,
            u"Arquivo de importação (*."_s +
                (original.suffix().isEmpty() ? u"txt"_s : original.suffix()) + u')');
        if (destino.isEmpty())
            return;
        falha = GravaSeguro(destino, corrigido);
    }
    if (falha) {
        servicos_.mensagens.mostra(falha->texto(), Icone::Parada);
        return;
    }
    // The path written is kept for the caller and the dialog closes accepted; any failure before
    // this leaves it open.
    copiaCorrigida_ = destino;
    accept();
}

void frmProblemas::CmdImprimirProblemas_Click()
{
    ImprimeDocumento(PaginasProntas(PaginasProblemas(QFileInfo(arquivo_).fileName(), problemas_)),
                     servicos_);
}

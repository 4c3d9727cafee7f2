/*
 * Lists drives, folders and matching files for the dialogs that browse the disk. ListaUnidades
 * copies the drive list when it is built, and its items follow that copy index for index, so the
 * current index picks the Unidade. ListaPastas and ListaArquivos each keep a path and rebuild
 * every item from disk in preenche whenever the path, pattern or order changes. Folder items carry
 * their full path under Qt::UserRole, and opening an item reads that path back. UnidadeAceita
 * screens the chosen drive, and PoeListaUnidades places the drive list in a dialog.
 */
#include "ListasArquivos.h"

#include "Caminhos.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

ListaUnidades::ListaUnidades(Unidades& unidades, QWidget* pai)
    : QComboBox(pai), unidades_(unidades.lista())
{
    for (const Unidade& u : unidades_)
        addItem(u.rotulo());
    // Tied to the index change, so a drive set by the program raises mudou just as the operator's
    // choice does.
    connect(this, &QComboBox::currentIndexChanged, this, &ListaUnidades::mudou);
}

QString ListaUnidades::drive() const
{
    const Unidade* u = unidade();
    return u ? u->rotulo() : QString();
}

const Unidade* ListaUnidades::unidade() const
{
    const int i = currentIndex();
    // The index is -1 when the list is empty, which gives no drive.
    return i >= 0 && i < unidades_.size() ? &unidades_[i] : nullptr;
}

bool ListaUnidades::defineUnidade(QChar letra)
{
    for (int i = 0; i < unidades_.size(); ++i) {
        // The letter is lowered first, so 'C' and 'c' both select the c: drive.
        if (unidades_[i].letra == letra.toLower()) {
            setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

ListaPastas::ListaPastas(QWidget* pai) : QListWidget(pai)
{
    connect(this, &QListWidget::itemActivated, this, &ListaPastas::abre);
}

void ListaPastas::defineCaminho(const QString& caminho)
{
    // The cleaned absolute path is compared, so "/usr/share/../share" and "/usr/share" count as
    // the same folder and nothing is refilled or raised.
    const QString limpo = QDir::cleanPath(QFileInfo(caminho).absoluteFilePath());
    if (limpo == caminho_)
        return;
    caminho_ = limpo;
    preenche();
    // Raised after the refill, so listeners see the new folders.
    Q_EMIT mudou();
}

void ListaPastas::abre(QListWidgetItem* item)
{
    if (item)
        defineCaminho(item->data(Qt::UserRole).toString());
}

void ListaPastas::keyPressEvent(QKeyEvent* evento)
{
    // Enter opens the current folder instead of reaching the base class.
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        abre(currentItem());
        return;
    }
    QListWidget::keyPressEvent(evento);
}

void ListaPastas::preenche()
{
    clear();
    // The path's folders from the root down, each one step further in.
    QStringList acima;
    // Walks up with cdUp, prepending each step, so "/usr/share/doc" gives "/", "/usr",
    // "/usr/share", "/usr/share/doc".
    for (QDir d(caminho_);;) {
        acima.prepend(d.absolutePath());
        if (d.isRoot() || !d.cdUp())
            break;
    }
    int profundidade = 0;
    for (const QString& pasta : acima) {
        // A root as the system writes it: "/", or "C:\" rather than "C:/".
        const QString nome =
            QDir(pasta).isRoot() ? QDir::toNativeSeparators(pasta) : QFileInfo(pasta).fileName();
        // Two spaces per level: "/" has none, "usr" two, "share" four.
        auto* item = new QListWidgetItem(QString(profundidade * 2, u' ') + nome, this);
        item->setData(Qt::UserRole, pasta);
        ++profundidade;
    }
    // The last path item is always the current folder, since the walk always adds caminho_ itself.
    // It is shown in bold and selected.
    QListWidgetItem* atual = item(count() - 1);
    QFont negrito = font();
    negrito.setBold(true);
    atual->setFont(negrito);
    const QStringList subpastas =
        QDir(caminho_).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& sub : subpastas) {
        // Subfolders are indented one level deeper than the current folder.
        auto* item = new QListWidgetItem(QString(profundidade * 2, u' ') + sub, this);
        item->setData(Qt::UserRole, JuntaCaminho(caminho_, sub));
    }
    setCurrentItem(atual);
}

ListaArquivos::ListaArquivos(QWidget* pai) : QListWidget(pai)
{
    // Until a pattern is set, every file is listed.
    padroes_ = {u"*"_s};
}

void ListaArquivos::defineCaminho(const QString& caminho)
{
    caminho_ = caminho;
    preenche();
}

void ListaArquivos::definePadrao(const QString& padrao)
{
    // Empty parts are skipped, so "*.txt;;*.csv" gives two patterns. An empty pattern gives none,
    // which lists no file.
    padroes_ = padrao.split(u';', Qt::SkipEmptyParts);
    preenche();
}

QString ListaArquivos::selecionado() const
{
    const QListWidgetItem* item = currentItem();
    // A current item that is not selected counts as no selection.
    return item && item->isSelected() ? item->text() : QString();
}

QString ListaArquivos::caminhoSelecionado() const
{
    return JuntaCaminho(caminho_, selecionado());
}

void ListaArquivos::preenche()
{
    clear();
    // With no folder set, the list stays empty.
    if (caminho_.isEmpty())
        return;
    // The patterns match without regard to case, whatever the file system does.
    QList<QRegularExpression> filtros;
    for (const QString& padrao : padroes_)
        filtros.append(QRegularExpression(QRegularExpression::wildcardToRegularExpression(padrao),
                                          QRegularExpression::CaseInsensitiveOption));
    const QStringList nomes =
        QDir(caminho_).entryList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    QStringList listados;
    for (const QString& nome : nomes) {
        for (const QRegularExpression& filtro : filtros) {
            // The first matching pattern is enough, so each name is listed once.
            if (filtro.match(nome).hasMatch()) {
                listados << nome;
                break;
            }
        }
    }
    addItems(ordem_ ? ordem_(listados) : listados);
}

void ListaArquivos::defineOrdem(Ordem ordem)
{
    ordem_ = std::move(ordem);
    preenche();
}

const Unidade* UnidadeAceita(ListaUnidades& lista, Unidades& unidades, Mensagens& mensagens)
{
    const Unidade* unidade = lista.unidade();
    if (unidade == nullptr)
        return nullptr;
    // The a: and d: drives are refused before the drive is checked.
    if (unidade->letra == u'a' || unidade->letra == u'd') {
        mensagens.mostra(
            u"Diretório/Unidade não disponível, favor selecionar outro Diretório/Unidade."_s);
        // Back at the start drive, its own change shows that drive's folder.
        lista.defineUnidade(u'c');
        return nullptr;
    }
    // Only a device error is told to the operator. Any other failure just gives no drive.
    if (const std::optional<Falha> falha = unidades.verifica(*unidade)) {
        if (falha->ehDeDispositivo()) {
            mensagens.mostra(u"Ocorreu um erro na unidade de disco !\r\r"
                             u"É possível que a unidade esteja defeituosa.\r"
                             u"Verifique e tente novamente."_s,
                             Icone::Exclamacao, Botoes::Ok, u"QMZ - ERRO"_s);
            lista.defineUnidade(u'c');
        }
        return nullptr;
    }
    return unidade;
}

ListaUnidades* PoeListaUnidades(Unidades& unidades, QBoxLayout& caixa, ListaPastas& pastas)
{
    auto* lista = new ListaUnidades(unidades, caixa.parentWidget());
    lista->setObjectName(u"drvDrive"_s);
    caixa.addWidget(lista);
    // The drive list comes before the folders in the tab order.
    QWidget::setTabOrder(lista, &pastas);
    lista->setFocus();
    return lista;
}

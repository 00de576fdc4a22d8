/*
 * An editable combo whose popup is a table of several columns, where the text in the edit decides
 * which row is meant. Rows and widths are set first; Linha and Valor then look the text up in the
 * column chosen by SetColunaTexto. Opening the popup places the list on the first row starting
 * with that text and keeps the text unchanged. Typed keys pass through Recusa, which applies an
 * optional character filter and limit.
 */
#include "widgets/TZorvLookupCombo.h"

#include <algorithm>

#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>

#include "widgets/PaletaEditor.h"

namespace zorv {

TZorvLookupCombo::TZorvLookupCombo(QWidget* parent)
    : QComboBox(parent), m_modelo(new QStandardItemModel(this)), m_lista(new QTableView(this)) {
    setEditable(true);
    // Typed text never becomes a new row, and without a completer the combo does not finish it by
    // itself.
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    setModel(m_modelo);
    m_lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lista->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lista->setShowGrid(true);
    m_lista->verticalHeader()->hide();
    m_lista->horizontalHeader()->setStretchLastSection(true);
    m_lista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_lista->setTextElideMode(Qt::ElideRight);
    m_lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    setView(m_lista);
    setMaxVisibleItems(12);
    lineEdit()->installEventFilter(this);
    connect(lineEdit(), &QLineEdit::textEdited, this, &TZorvLookupCombo::textoEditado);
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int linha) {
        // The text is set before the signal, so a listener calling Valor already finds the chosen
        // row. With repeated texts Linha gives the first of them, while the signal carries the row
        // picked.
        setEditText(ValorDaLinha(linha, m_colunaTexto));
        Q_EMIT escolhido(linha);
    });
}

void TZorvLookupCombo::SetColunas(const QStringList& titulos, const QList<int>& larguras) {
    m_modelo->setColumnCount(titulos.size());
    m_modelo->setHorizontalHeaderLabels(titulos);
    const QFontMetrics fm(font());
    int total = 0;
    for (int i = 0; i < larguras.size() && i < titulos.size(); ++i) {
        // Widths are in characters, as the tables give them.
        const int px = fm.horizontalAdvance(QLatin1Char('0')) * larguras[i] + 8;
        m_lista->setColumnWidth(i, px);
        total += px;
    }
    // The whole row when the screen has room; the popup caps it (showPopup).
    m_larguraLista = total > 0 ? total + 24 : 0;
}

void TZorvLookupCombo::SetLinhas(const QList<QStringList>& linhas) {
    // Kept aside because emptying the model and resetting the index can change the edit's text,
    // which must survive a reload.
    const QString texto = currentText();
    m_modelo->setRowCount(0);
    for (const QStringList& linha : linhas) {
        QList<QStandardItem*> itens;
        for (const QString& celula : linha) {
            auto* item = new QStandardItem(celula);
            // A text cut at the list's edge is read whole in its tooltip.
            item->setToolTip(celula);
            itens << item;
        }
        m_modelo->appendRow(itens);
    }
    // No row stays current: the text put back below is what identifies the row.
    setCurrentIndex(-1);
    setEditText(texto);
}

int TZorvLookupCombo::QuantidadeLinhas() const {
    return m_modelo->rowCount();
}

void TZorvLookupCombo::SetColunaTexto(int coluna) {
    m_colunaTexto = coluna;
    setModelColumn(coluna);
}

QString TZorvLookupCombo::ValorDaLinha(int linha, int coluna) const {
    if (linha < 0 || linha >= m_modelo->rowCount() || coluna < 0 || coluna >= m_modelo->columnCount())
        return {};
    const QStandardItem* item = m_modelo->item(linha, coluna);
    return item ? item->text() : QString();
}

int TZorvLookupCombo::Linha() const {
    const QString texto = currentText();
    // An empty edit means no row, even if some row has an empty cell in that column.
    if (texto.isEmpty())
        return -1;
    for (int i = 0; i < m_modelo->rowCount(); ++i)
        if (ValorDaLinha(i, m_colunaTexto) == texto)
            return i;
    return -1;
}

QString TZorvLookupCombo::Valor(int coluna) const {
    return ValorDaLinha(Linha(), coluna);
}

int TZorvLookupCombo::Procura(const QString& texto) const {
    // The first match in model order wins, so with "Ana" and "Anita" the text "An" gives "Ana". An
    // empty text normally gives the first row.
    for (int i = 0; i < m_modelo->rowCount(); ++i)
        if (ValorDaLinha(i, m_colunaTexto).startsWith(texto, Qt::CaseSensitive))
            return i;
    return -1;
}

void TZorvLookupCombo::Posiciona(const QString& texto) {
    const int linha = Procura(texto);
    // Moves the list's current row only; with no match the list stays where it was.
    if (linha >= 0)
        m_lista->setCurrentIndex(m_modelo->index(linha, m_colunaTexto));
}

int TZorvLookupCombo::LinhaPosicionada() const {
    return m_lista->currentIndex().isValid() ? m_lista->currentIndex().row() : -1;
}

void TZorvLookupCombo::SetMaxLength(int tamanho) {
    lineEdit()->setMaxLength(tamanho);
}

void TZorvLookupCombo::SetSomenteLeitura(bool valor) {
    m_somenteLeitura = valor;
    lineEdit()->setReadOnly(valor);
    QPalette p = palette();
    p.setColor(QPalette::Base, valor ? paleta::SomenteLeitura : QPalette().color(QPalette::Base));
    setPalette(p);
    // The edit gets the palette too, so that both parts show the same background.
    lineEdit()->setPalette(p);
}

void TZorvLookupCombo::SetBotaoVisivel(bool valor) {
    m_botaoVisivel = valor;
    setStyleSheet(valor ? QString() : QStringLiteral("QComboBox::drop-down { width: 0px; border: none; }"));
}

void TZorvLookupCombo::showPopup() {
    // Hiding the button also blocks opening by keyboard or code. An empty list stops here, before
    // antesDeAbrir is emitted.
    if (m_somenteLeitura || !m_botaoVisivel || m_modelo->rowCount() == 0)
        return;
    bool cancela = false;
    // The listener answers through the pointer to a local variable, so it must be connected
    // directly, not queued.
    Q_EMIT antesDeAbrir(&cancela);
    if (cancela)
        return;
    // Read after the signal, so a text changed by the listener is the one followed.
    const QString texto = currentText();
    const QRect tela = (screen() ? screen() : QGuiApplication::primaryScreen())->availableGeometry();
    // The popup's frame comes on top of the list's width.
    const int largura = std::min(m_larguraLista, tela.width() - 8);
    m_lista->setMinimumWidth(largura);
    if (const int ultima = m_modelo->columnCount() - 1; ultima > 0 && largura < m_larguraLista) {
        // The last column takes what is left and cuts its texts with an ellipsis.
        int outras = 0;
        for (int c = 0; c < ultima; ++c)
            outras += m_lista->columnWidth(c);
        // With 900 wanted on a screen of 800 the list gets 792; if the other columns take 300, the
        // last one gets 792 - 300 - 24 = 468.
        m_lista->setColumnWidth(ultima, std::max(0, largura - outras - 24));
    }
    QComboBox::showPopup();
    // Never wider than the screen nor past its edges: the last column is elided instead.
    if (QWidget* popup = m_lista->window(); popup && popup != window()) {
        if (popup->width() > tela.width())
            popup->resize(tela.width(), popup->height());
        QPoint p = popup->pos();
        // On a screen spanning 0 to 1919, a popup 400 wide may start at 1520 at most. The width is
        // cut first because clamp needs its upper bound not to fall below the lower one.
        p.setX(std::clamp(p.x(), tela.left(), tela.right() + 1 - popup->width()));
        popup->move(p);
    }
    // Opening selects the combo's current row; the list follows the typed text instead.
    Posiciona(texto);
    if (lineEdit()->text() != texto)
        lineEdit()->setText(texto);
}

bool TZorvLookupCombo::Recusa(const QKeyEvent* tecla) const {
    const QString texto = tecla->text();
    // Without a filter nothing is refused, not even by the limit; keys with Ctrl or Alt pass as
    // commands.
    if (!m_filtro || texto.isEmpty() || (tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    int novos = 0;
    for (QChar c : texto) {
        // Control characters such as Backspace are neither filtered nor counted.
        if (c.unicode() >= 32 && !m_filtro(c))
            return true;
        if (c.unicode() >= 32)
            ++novos;
    }
    if (m_limiteFiltrado <= 0 || novos == 0)
        return false;
    // What stays of the edit once the typing replaces its selection.
    const QLineEdit* e = lineEdit();
    const int inicio = e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
    const QString fica = e->text().left(inicio) + e->text().mid(inicio + e->selectedText().size());
    // Only characters the filter accepts count towards the limit. With a digit filter and a limit
    // of 11, "123.456.789-0" holds 10, so one more digit passes and the next is refused, unless a
    // selected digit is being replaced.
    const auto tidos = std::count_if(fica.cbegin(), fica.cend(), [this](QChar c) { return m_filtro(c); });
    return tidos + novos > m_limiteFiltrado;
}

bool TZorvLookupCombo::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == lineEdit() && evento->type() == QEvent::KeyPress && Recusa(static_cast<QKeyEvent*>(evento)))
        return true;
    return QComboBox::eventFilter(objeto, evento);
}

void TZorvLookupCombo::keyPressEvent(QKeyEvent* e) {
    // The combo holds the focus and hands the keys to its edit directly,
    // past the edit's filters: the typed keys are filtered here as well.
    if (Recusa(e)) {
        // Accepted so that the refused key does not travel on to the parent widget.
        e->accept();
        return;
    }
    QComboBox::keyPressEvent(e);
}

} // namespace zorv

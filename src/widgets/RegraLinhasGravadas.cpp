#include "widgets/RegraLinhasGravadas.h"

#include <algorithm>

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTableView>
#include <QTimer>

namespace zorv {

namespace {

bool ehEnter(int tecla) {
    return tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
}

// A key that types a character into a cell.
bool caractere(const QKeyEvent* tecla) {
    const QString texto = tecla->text();
    return !texto.isEmpty() && texto.at(0).isPrint() &&
           !(tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

} // namespace

TRegraLinhasGravadas::Destino TRegraLinhasGravadas::Onde(const Situacao& s, int tecla,
                                                         Qt::KeyboardModifiers modificadores,
                                                         bool caractere) {
    const bool ctrl = modificadores & Qt::ControlModifier;
    const bool shift = modificadores & Qt::ShiftModifier;
    if (modificadores & (Qt::AltModifier | Qt::MetaModifier))
        return {};
    const bool nenhuma = s.Linha < 0 || s.Coluna < 0 || s.Linha >= s.Linhas;
    // The new row: the one being typed, or a new one where the grid takes them.
    const auto nova = [&]() -> Destino {
        if (!s.TomaNovas)
            return {};
        if (s.LinhaNova >= 0)
            return {Passo::Linha, s.LinhaNova, s.LinhaNova == s.Linha ? s.Coluna : 0};
        return {Passo::NovaLinha};
    };
    if (caractere && !ctrl) {
        // Typed with no row current (a click chose none, a row given up): the new row.
        if (nenhuma)
            return s.Editor ? Destino{} : nova();
        // Into the current cell; an open one takes its own characters.
        return s.Editor ? Destino{} : Destino{Passo::Coluna, s.Linha, s.Coluna};
    }
    if (tecla == Qt::Key_Insert && !ctrl && !shift && !s.Editor)
        return nova();
    if (nenhuma && !ctrl && !s.Editor) {
        // No row current: only an explicit move chooses one; Enter starts
        // the new row, Tab leaves the grid as from its last cell.
        switch (tecla) {
        case Qt::Key_Up:
        case Qt::Key_PageUp:
            return s.Linhas > 0 ? Destino{Passo::Linha, s.Linhas - 1, 0} : Destino{};
        case Qt::Key_Down:
        case Qt::Key_PageDown:
            if (s.Linhas == 0)
                return s.TomaNovas ? Destino{Passo::NovaLinha} : Destino{};
            return {Passo::Linha, 0, 0};
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return nova();
        case Qt::Key_Tab:
            return {shift ? Passo::SaiAtras : Passo::Sai};
        case Qt::Key_Backtab:
            return {Passo::SaiAtras};
        default:
            return {};
        }
    }
    if (nenhuma && ctrl && (tecla == Qt::Key_Home || tecla == Qt::Key_End))
        return s.Linhas > 0 ? Destino{Passo::Linha, tecla == Qt::Key_Home ? 0 : s.Linhas - 1, 0} : Destino{};
    const int ultimaGravada = s.LinhaNova == s.Linhas - 1 ? s.Linhas - 2 : s.Linhas - 1;
    // The new row from the last stored one (or from none at all).
    const auto abaixoDoFim = [&]() -> Destino {
        if (s.TomaNovas && s.LinhaNova < 0)
            return {Passo::NovaLinha};
        return {Passo::Nenhum, s.Linha, s.Coluna};
    };
    switch (tecla) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
        if (ctrl || nenhuma || (shift && tecla == Qt::Key_Tab))
            break;
        if (s.Coluna + 1 < s.Colunas)
            return {Passo::Coluna, s.Linha, s.Coluna + 1};
        return {Passo::FimDaLinha, s.Linha, s.Coluna};
    case Qt::Key_Backtab:
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (s.Editor || ctrl || nenhuma)
            return {};
        // Along the row only, never round into another.
        return {Passo::Coluna, s.Linha,
                std::clamp(s.Coluna + (tecla == Qt::Key_Right ? 1 : -1), 0, s.Colunas - 1)};
    case Qt::Key_Home:
    case Qt::Key_End:
        if (nenhuma)
            return {};
        if (ctrl)
            return {Passo::Linha, tecla == Qt::Key_Home ? 0 : s.Linhas - 1, s.Coluna};
        if (s.Editor)
            return {};
        return {Passo::Coluna, s.Linha, tecla == Qt::Key_Home ? 0 : s.Colunas - 1};
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        if (ctrl || nenhuma)
            return {};
        return {Passo::Linha, std::max(0, s.Linha - (tecla == Qt::Key_Up ? 1 : std::max(1, s.Pagina))),
                s.Coluna};
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        if (ctrl)
            return {};
        if (nenhuma)
            return s.Linhas == 0 ? abaixoDoFim() : Destino{};
        if (s.Linha == ultimaGravada)
            return abaixoDoFim();
        return {Passo::Linha,
                std::min(s.Linhas - 1, s.Linha + (tecla == Qt::Key_Down ? 1 : std::max(1, s.Pagina))),
                s.Coluna};
    default:
        return {};
    }
    if (tecla == Qt::Key_Backtab || (tecla == Qt::Key_Tab && shift)) {
        if (ctrl || nenhuma)
            return {};
        if (s.Coluna > 0)
            return {Passo::Coluna, s.Linha, s.Coluna - 1};
        return {Passo::SaiAtras, s.Linha, s.Coluna};
    }
    return {};
}

TRegraLinhasGravadas::Destino TRegraLinhasGravadas::OndeClique(const Situacao& s, int linha, int coluna) {
    if (linha < 0 || linha >= s.Linhas || coluna < 0 || coluna >= s.Colunas)
        return {Passo::SemLinha};
    return {linha == s.Linha ? Passo::Coluna : Passo::Linha, linha, coluna};
}

TRegraLinhasGravadas::TRegraLinhasGravadas(QTableView* grade, bool tomaNovas, Acoes acoes)
    : QObject(grade), m_grade(grade), m_tomaNovas(tomaNovas), m_acoes(std::move(acoes)) {
    grade->installEventFilter(this);
    grade->viewport()->installEventFilter(this);
    grade->horizontalHeader()->viewport()->installEventFilter(this);
    grade->verticalHeader()->viewport()->installEventFilter(this);
    // A click on the cell already current would open it only after the
    // double-click time, and a key typed meanwhile would go to the view's
    // search by text, which moves to another row: the click opens it here.
    grade->setEditTriggers(grade->editTriggers() & ~QAbstractItemView::SelectedClicked);
}

TRegraLinhasGravadas::Situacao TRegraLinhasGravadas::Agora(bool editor) const {
    Situacao s;
    const QModelIndex atual = m_grade->currentIndex();
    s.Linha = atual.isValid() ? atual.row() : -1;
    s.Coluna = atual.isValid() ? atual.column() : -1;
    s.Linhas = m_grade->model() ? m_grade->model()->rowCount() : 0;
    s.Colunas = m_grade->model() ? m_grade->model()->columnCount() : 0;
    s.LinhaNova = m_acoes.LinhaNova ? m_acoes.LinhaNova() : -1;
    const int altura = std::max(1, m_grade->verticalHeader()->defaultSectionSize());
    s.Pagina = std::max(1, m_grade->viewport()->height() / altura);
    s.TomaNovas = m_tomaNovas;
    s.Editor = editor;
    return s;
}

void TRegraLinhasGravadas::Executa(const Destino& d, const Situacao& s, const QKeyEvent* tecla) {
    const bool outraCelula = d.Linha != s.Linha || d.Coluna != s.Coluna || d.Tipo == Passo::FimDaLinha ||
                             d.Tipo == Passo::SaiAtras || d.Tipo == Passo::Sai ||
                             d.Tipo == Passo::NovaLinha || d.Tipo == Passo::SemLinha;
    // The cell open is taken first: refused, nothing moves.
    if (s.Editor && outraCelula && m_acoes.Confirma && !m_acoes.Confirma())
        return;
    switch (d.Tipo) {
    case Passo::Coluna:
    case Passo::Linha:
        if ((outraCelula || !s.Editor) && m_acoes.Abre)
            m_acoes.Abre(d.Linha, d.Coluna);
        break;
    case Passo::FimDaLinha:
        if (m_acoes.FimDaLinha)
            m_acoes.FimDaLinha();
        break;
    case Passo::SaiAtras:
    case Passo::Sai:
        if (m_acoes.Sai)
            m_acoes.Sai(d.Tipo == Passo::Sai);
        break;
    case Passo::NovaLinha:
        if (m_acoes.NovaLinha)
            m_acoes.NovaLinha();
        break;
    case Passo::SemLinha:
        CliqueForaDasCelulas();
        break;
    case Passo::Nenhum:
        break;
    }
    // A character typed goes into the cell it opened, never to the view's
    // search by text (which moves to a row nobody chose).
    if (!tecla || !caractere(tecla) ||
        !(d.Tipo == Passo::Coluna || d.Tipo == Passo::Linha || d.Tipo == Passo::NovaLinha))
        return;
    const QModelIndex atual = m_grade->currentIndex();
    if (!atual.isValid())
        return;
    if (!m_grade->indexWidget(atual))
        m_grade->edit(atual);
    QPointer<QWidget> editor = m_grade->indexWidget(atual);
    if (!editor)
        return;
    QPointer<QWidget> alvo = editor.data();
    while (alvo && alvo->focusProxy())
        alvo = alvo->focusProxy();
    alvo->setFocus(Qt::OtherFocusReason);
    // Moving the focus may have closed it.
    if (editor && alvo) {
        QKeyEvent copia(QEvent::KeyPress, tecla->key(), tecla->modifiers(), tecla->text());
        QCoreApplication::sendEvent(alvo, &copia);
    }
}

void TRegraLinhasGravadas::CliqueForaDasCelulas() {
    if (m_acoes.SemLinha && !m_acoes.SemLinha())
        return;
    m_grade->setFocus(Qt::MouseFocusReason);
}

bool TRegraLinhasGravadas::TeclaNaGrade(QKeyEvent* tecla) {
    const QModelIndex atual = m_grade->currentIndex();
    const bool aberto = atual.isValid() && m_grade->indexWidget(atual);
    if (tecla->key() == Qt::Key_Escape && !(tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return m_acoes.Escape && m_acoes.Escape();
    const Situacao s = Agora(aberto);
    const bool digitado = caractere(tecla);
    const Destino d = Onde(s, tecla->key(), tecla->modifiers(), digitado);
    if (d.Tipo == Passo::Nenhum) {
        // An editor open while the grid has the focus (the window got it back
        // from another): the character goes into it.
        if (digitado && aberto) {
            QPointer<QWidget> editor = m_grade->indexWidget(atual);
            QPointer<QWidget> alvo = editor.data();
            while (alvo && alvo->focusProxy())
                alvo = alvo->focusProxy();
            alvo->setFocus(Qt::OtherFocusReason);
            if (editor && alvo)
                QCoreApplication::sendEvent(alvo, tecla);
            return true;
        }
        // A character nowhere to go goes nowhere; the moves the grid would
        // make by itself along rows (and round at its ends) are no moves here.
        const int k = tecla->key();
        const bool navegacao = k == Qt::Key_Tab || k == Qt::Key_Backtab || k == Qt::Key_Down ||
                               k == Qt::Key_PageDown || k == Qt::Key_Up || k == Qt::Key_PageUp ||
                               k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Home ||
                               k == Qt::Key_End || ehEnter(k);
        return digitado || (navegacao && !(tecla->modifiers() & (Qt::AltModifier | Qt::MetaModifier)));
    }
    Executa(d, s, tecla);
    return true;
}

bool TRegraLinhasGravadas::TeclaDoEditor(const QKeyEvent* tecla, bool lista) {
    const int k = tecla->key();
    const bool linhas = k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_PageUp ||
                        k == Qt::Key_PageDown || k == Qt::Key_Home || k == Qt::Key_End;
    if (!(ehEnter(k) || k == Qt::Key_Tab || k == Qt::Key_Backtab || (linhas && !lista)))
        return false;
    const Situacao s = Agora(true);
    const Destino d = Onde(s, k, tecla->modifiers());
    if (d.Tipo == Passo::Nenhum)
        return false;
    Executa(d, s, nullptr);
    return true;
}

bool TRegraLinhasGravadas::eventFilter(QObject* objeto, QEvent* evento) {
    // The view makes its first cell current when it gets the focus with none
    // (a row given up, the rows read again, a click that chose none), and
    // opens it for typing: no row is chosen that way. Its page, which hears
    // the focus first, places the cursor itself where it means to.
    if (objeto == m_grade && evento->type() == QEvent::FocusIn && !m_grade->currentIndex().isValid()) {
        m_grade->viewport()->update();
        return true;
    }
    const bool titulos =
        objeto == m_grade->horizontalHeader()->viewport() || objeto == m_grade->verticalHeader()->viewport();
    if ((objeto == m_grade->viewport() || titulos) &&
        (evento->type() == QEvent::MouseButtonPress || evento->type() == QEvent::MouseButtonDblClick) &&
        static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
        const QModelIndex clicada =
            titulos ? QModelIndex()
                    : m_grade->indexAt(static_cast<QMouseEvent*>(evento)->position().toPoint());
        const QModelIndex atual = m_grade->currentIndex();
        const bool aberto = atual.isValid() && m_grade->indexWidget(atual);
        if (clicada.isValid()) {
            // The cell open: its editor keeps the typing.
            if (aberto && clicada == atual) {
                QWidget* editor = m_grade->indexWidget(atual);
                while (editor->focusProxy())
                    editor = editor->focusProxy();
                editor->setFocus(Qt::MouseFocusReason);
                return true;
            }
            // Another cell: the open one is taken first, and a refusal keeps the user in it.
            if (aberto && m_acoes.Confirma && !m_acoes.Confirma())
                return true;
            return QObject::eventFilter(objeto, evento);
        }
        // No cell: no row chosen, none left open.
        const Situacao s = Agora(aberto);
        Executa(OndeClique(s, -1, -1), s, nullptr);
        return true;
    }
    if (objeto == m_grade->viewport() && evento->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
        const QPersistentModelIndex clicada =
            m_grade->indexAt(static_cast<QMouseEvent*>(evento)->position().toPoint());
        QTimer::singleShot(0, this, [this, clicada] {
            if (clicada.isValid() && clicada == m_grade->currentIndex() && !m_grade->indexWidget(clicada) &&
                m_grade->hasFocus())
                m_grade->edit(clicada);
        });
    }
    if (objeto == m_grade && evento->type() == QEvent::KeyPress)
        return TeclaNaGrade(static_cast<QKeyEvent*>(evento));
    return QObject::eventFilter(objeto, evento);
}

bool TRegraLinhasGravadas::EntradaPeloTeclado(Qt::FocusReason razao) {
    return razao == Qt::TabFocusReason || razao == Qt::BacktabFocusReason;
}

} // namespace zorv

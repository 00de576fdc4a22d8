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

TRegraLinhasGravadas::Destino TRegraLinhasGravadas::Onde(const Situacao& s, int tecla,
                                                         Qt::KeyboardModifiers modificadores) {
    const bool ctrl = modificadores & Qt::ControlModifier;
    const bool shift = modificadores & Qt::ShiftModifier;
    if (modificadores & (Qt::AltModifier | Qt::MetaModifier))
        return {};
    const bool nenhuma = s.Linha < 0 || s.Coluna < 0 || s.Linha >= s.Linhas;
    if (nenhuma && !ctrl && !s.Editor) {
        // No row current (one given up): only an explicit move chooses one.
        switch (tecla) {
        case Qt::Key_Up:
        case Qt::Key_PageUp:
            return s.Linhas > 0 ? Destino{Passo::Linha, s.Linhas - 1, 0} : Destino{};
        case Qt::Key_Down:
        case Qt::Key_PageDown:
            if (s.Linhas == 0)
                return s.TomaNovas ? Destino{Passo::NovaLinha} : Destino{};
            return {Passo::Linha, 0, 0};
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

TRegraLinhasGravadas::TRegraLinhasGravadas(QTableView* grade, bool tomaNovas, Acoes acoes)
    : QObject(grade), m_grade(grade), m_tomaNovas(tomaNovas), m_acoes(std::move(acoes)) {
    grade->installEventFilter(this);
    grade->viewport()->installEventFilter(this);
    // A click on the cell already current would open it only after the
    // double-click time, and a key typed meanwhile would go to the view's
    // search by text, which moves to another row: the click opens it here.
    grade->setEditTriggers(grade->editTriggers() & ~QAbstractItemView::SelectedClicked);
}

bool TRegraLinhasGravadas::eventFilter(QObject* objeto, QEvent* evento) {
    // The view makes its first cell current when it gets the focus with none
    // (a row given up, the rows read again), and opens it for typing: no row
    // is chosen that way. Its page, which hears the focus first, places the
    // cursor itself where it means to.
    if (objeto == m_grade && evento->type() == QEvent::FocusIn && !m_grade->currentIndex().isValid()) {
        m_grade->viewport()->update();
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
    // A character the page left to the grid goes into the current cell, or
    // nowhere: the view would look for a row by it, a move nobody chose.
    if (objeto == m_grade && evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        const QString texto = tecla->text();
        if (texto.isEmpty() || !texto.at(0).isPrint() ||
            (tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            return QObject::eventFilter(objeto, evento);
        const QModelIndex atual = m_grade->currentIndex();
        if (atual.isValid() && !m_grade->indexWidget(atual))
            m_grade->edit(atual);
        QPointer<QWidget> editor = atual.isValid() ? m_grade->indexWidget(atual) : nullptr;
        if (editor) {
            QWidget* alvo = editor->focusProxy() ? editor->focusProxy() : editor.data();
            alvo->setFocus(Qt::OtherFocusReason);
            // Moving the focus may have closed it.
            if (editor)
                QCoreApplication::sendEvent(alvo, evento);
        }
        return true;
    }
    return QObject::eventFilter(objeto, evento);
}

bool TRegraLinhasGravadas::Tecla(const QKeyEvent* tecla, bool editor) {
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
    const Destino d = Onde(s, tecla->key(), tecla->modifiers());
    if (d.Tipo == Passo::Nenhum) {
        // Moves the grid would make by itself along rows (and round at its ends) are no moves here.
        const int k = tecla->key();
        const bool navegacao = k == Qt::Key_Tab || k == Qt::Key_Backtab || k == Qt::Key_Down ||
                               k == Qt::Key_PageDown || k == Qt::Key_Up || k == Qt::Key_PageUp ||
                               k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Home ||
                               k == Qt::Key_End;
        return navegacao && !editor && !(tecla->modifiers() & (Qt::AltModifier | Qt::MetaModifier));
    }
    const bool outraCelula = d.Linha != s.Linha || d.Coluna != s.Coluna || d.Tipo == Passo::FimDaLinha ||
                             d.Tipo == Passo::SaiAtras || d.Tipo == Passo::NovaLinha;
    if (!outraCelula)
        return true;
    if (editor && m_acoes.Confirma && !m_acoes.Confirma())
        return true;
    switch (d.Tipo) {
    case Passo::Coluna:
        if (m_acoes.Coluna)
            m_acoes.Coluna(d.Linha, d.Coluna);
        break;
    case Passo::FimDaLinha:
        if (m_acoes.FimDaLinha)
            m_acoes.FimDaLinha();
        break;
    case Passo::SaiAtras:
        if (m_acoes.SaiAtras)
            m_acoes.SaiAtras();
        break;
    case Passo::Linha:
        if (m_acoes.Linha)
            m_acoes.Linha(d.Linha, d.Coluna);
        break;
    case Passo::NovaLinha:
        if (m_acoes.NovaLinha)
            m_acoes.NovaLinha();
        break;
    case Passo::Nenhum:
        break;
    }
    return true;
}

bool TRegraLinhasGravadas::EntradaPeloTeclado(Qt::FocusReason razao) {
    return razao == Qt::TabFocusReason || razao == Qt::BacktabFocusReason;
}

} // namespace zorv

#pragma once

#include <functional>

#include <QObject>

class QKeyEvent;
class QTableView;

namespace zorv {

/// How the keys move in an editable grid whose rows are stored records.
/// Only an explicit move chooses a stored row: Up, Down, Page Up, Page Down,
/// Ctrl+Home, Ctrl+End (and a click, which the view does itself). Enter,
/// Tab, Shift+Tab, Left, Right, Home and End stay in the row. Enter or Tab
/// on the row's last cell runs off its end (the page stores the row, then
/// goes to the new row or out of the grid); Shift+Tab on its first cell
/// leaves the grid backward. Down or Page Down on the last stored row goes
/// to the new row where the grid takes new rows. The page keeps its own
/// checks: it is told what to do, and does it.
class TRegraLinhasGravadas : public QObject {
    Q_OBJECT
public:
    enum class Passo { Nenhum, Coluna, FimDaLinha, SaiAtras, Linha, NovaLinha };
    struct Destino {
        Passo Tipo = Passo::Nenhum;
        int Linha = -1;
        int Coluna = -1;
    };
    /// Where the cursor stands and what the grid holds.
    struct Situacao {
        int Linha = -1;
        int Coluna = -1;
        int Linhas = 0;
        int Colunas = 0;
        int LinhaNova = -1; // the row not stored yet, or -1
        int Pagina = 1;     // the rows Page Up and Page Down move
        bool TomaNovas = true;
        bool Editor = false; // a cell is open for typing (its keys stay its own)
    };
    /// What the key does from there; Nenhum when the grid does not take it.
    static Destino Onde(const Situacao& s, int tecla, Qt::KeyboardModifiers modificadores);

    /// What the page does for each step.
    struct Acoes {
        /// The open editor's text taken; false when refused (the key then does nothing).
        std::function<bool()> Confirma;
        /// Another cell of the row the user is on.
        std::function<void(int linha, int coluna)> Coluna;
        /// Enter or Tab past the row's last cell.
        std::function<void()> FimDaLinha;
        /// Shift+Tab before the row's first cell.
        std::function<void()> SaiAtras;
        /// A row the user chose.
        std::function<void(int linha, int coluna)> Linha;
        /// The new row, from the last stored one.
        std::function<void()> NovaLinha;
        /// The row not stored yet, or -1.
        std::function<int()> LinhaNova;
    };

    /// Listens to the grid (it is the grid's child); the page's own filter
    /// on the grid is installed before it.
    TRegraLinhasGravadas(QTableView* grade, bool tomaNovas, Acoes acoes);
    /// A key in the grid (`editor` false) or in its open editor; true when taken.
    bool Tecla(const QKeyEvent* tecla, bool editor);
    /// Whether a focus coming in for that reason is the keyboard's, from outside the grid.
    static bool EntradaPeloTeclado(Qt::FocusReason razao);
    bool TomaNovas() const { return m_tomaNovas; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QTableView* m_grade;
    bool m_tomaNovas;
    Acoes m_acoes;
};

} // namespace zorv

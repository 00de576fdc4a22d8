#pragma once

#include <functional>

#include <QObject>

class QKeyEvent;
class QTableView;
class QWidget;

namespace zorv {

/// How the keys and the mouse move in an editable grid whose rows are stored
/// records: the one filter of such a grid's keys and clicks, and the one way
/// to act on what it decides. Only an explicit move chooses a stored row: Up,
/// Down, Page Up, Page Down, Ctrl+Home, Ctrl+End and a click on the row's
/// cell. Enter, Tab, Shift+Tab, Left, Right, Home and End stay in the row.
/// Enter or Tab on the row's last cell runs off its end (the page stores the
/// row, then goes to the new row or out of the grid); Shift+Tab on its first
/// cell leaves the grid backward. Down or Page Down on the last stored row
/// goes to the new row where the grid takes new rows. A click on the grid's
/// empty area, a column title or a row's indicator chooses no row: the row
/// being typed is stored (or refused) on the way, and what is typed next
/// starts the new row. The page keeps its own checks: it is told what to do,
/// and does it.
class TRegraLinhasGravadas : public QObject {
    Q_OBJECT
public:
    /// What a key or a click does: another cell of the row (or the cell
    /// itself, opened), past the row's end, back out of the grid, out of it
    /// forward, a row chosen, the new row, no row at all.
    enum class Passo { Nenhum, Coluna, FimDaLinha, SaiAtras, Sai, Linha, NovaLinha, SemLinha };
    struct Destino {
        Passo Tipo = Passo::Nenhum;
        int Linha = -1;
        int Coluna = -1;
        bool operator==(const Destino&) const = default;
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
    /// `caractere`: the key types a character (no Ctrl, no Alt).
    static Destino Onde(const Situacao& s, int tecla, Qt::KeyboardModifiers modificadores,
                        bool caractere = false);
    /// What a click does: on a cell (`linha` and `coluna`), or elsewhere in
    /// the grid (`linha` -1: the empty area, a title, a row's indicator).
    static Destino OndeClique(const Situacao& s, int linha, int coluna);

    /// What the page does for each step.
    struct Acoes {
        /// The open editor's text taken; false when refused (the key then does nothing).
        std::function<bool()> Confirma;
        /// The cursor on that cell, opened for typing (another row: the row
        /// left is stored on the way, a refusal keeps it).
        std::function<void(int linha, int coluna)> Abre;
        /// Enter or Tab past the row's last cell.
        std::function<void()> FimDaLinha;
        /// The focus out of the grid, forward or backward (the row is stored on the way).
        std::function<void(bool avante)> Sai;
        /// The new row, its first cell open.
        std::function<void()> NovaLinha;
        /// No row current: the row being typed stored; false when refused.
        std::function<bool()> SemLinha;
        /// The row not stored yet, or -1.
        std::function<int()> LinhaNova;
        /// Escape in the grid (no cell open): true when handled.
        std::function<bool()> Escape;
    };

    /// Listens to the grid (it is the grid's child), its titles and its
    /// rows' indicators; the page's own filters on the grid see nothing of
    /// its keys.
    TRegraLinhasGravadas(QTableView* grade, bool tomaNovas, Acoes acoes);
    /// A key in a cell's editor, which hands every key it does not type to
    /// the rule (`lista`: a list keeps its own Up, Down and pages); true when
    /// taken.
    bool TeclaDoEditor(const QKeyEvent* tecla, bool lista);
    /// Whether a focus coming in for that reason is the keyboard's, from outside the grid.
    static bool EntradaPeloTeclado(Qt::FocusReason razao);
    bool TomaNovas() const { return m_tomaNovas; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    Situacao Agora(bool editor) const;
    /// Does the step; `tecla` the key that asked for it (a character goes
    /// into the cell it opens).
    void Executa(const Destino& d, const Situacao& s, const QKeyEvent* tecla);
    bool TeclaNaGrade(QKeyEvent* tecla);
    void CliqueForaDasCelulas();

    QTableView* m_grade;
    bool m_tomaNovas;
    Acoes m_acoes;
};

} // namespace zorv

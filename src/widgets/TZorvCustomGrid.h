#pragma once

#include <functional>

#include <QFont>
#include <QList>
#include <QPointer>
#include <QTableView>

#include "widgets/EstiloCelulaGrid.h"
#include "widgets/NavegacaoGrid.h"

class QLineEdit;
class QMimeData;

namespace zorv {

class TModeloZorvGrid;
class TDelegadoZorvGrid;

/// The base of the program's value grids. Stores nothing: every text is
/// asked of the descendant (GetTextoCelula) when painting or copying, and an
/// edit is handed over (SetTextoCelula) when the in-place editor closes.
/// Rows and columns below FixedRows/FixedCols are titles.
class TZorvCustomGrid : public QTableView {
    Q_OBJECT
public:
    explicit TZorvCustomGrid(QWidget* parent = nullptr);
    ~TZorvCustomGrid() override;

    // Virtual cell operations.
    virtual bool CelulaEditavel(int coluna, int linha) const;
    virtual bool Reservado() const { return false; }
    virtual QString GetTextoCelula(int coluna, int linha) const;
    virtual void SetTextoCelula(int coluna, int linha, const QString& texto);
    virtual void AjustaDimensoes() {}
    virtual void DesenhaCelula(QPainter* p, int coluna, int linha, bool focada, const QRect& rect);
    virtual QRect GetAreaNavegavel() const;
    virtual bool ValidaLinha(int linha);
    virtual int DigitosInteiros() const { return 11; }
    virtual void MostraHint(QString& texto, bool& mostra, const QPoint& posicao, QRect& area);
    /// The text the in-place editor starts with (the raw text of an amount).
    virtual QString GetTextoEdicao(int coluna, int linha) const;

    void SetColCount(int n);
    void SetRowCount(int n);
    int ColCount() const { return m_colunas; }
    int RowCount() const { return m_linhas; }
    void SetFixedCols(int n);
    void SetFixedRows(int n);
    int FixedCols() const { return m_fixasColunas; }
    int FixedRows() const { return m_fixasLinhas; }
    int Col() const;
    int Row() const;
    void SetColWidth(int coluna, int largura);
    void SetRowHeight(int linha, int altura);
    int LineWidth() const { return 0; }

    void SelecionaCelula(int coluna, int linha);
    /// Moves the cursor; with no cell chosen, to the first cell it can reach.
    void MoveCursor(int direcao);
    /// The cursor on the first cell it can reach.
    void PrimeiraCelula();
    void CopiaCelula();
    bool ConfirmaValor();
    /// Repaints one cell (after a value it shows changed).
    void RepintaCelula(int coluna, int linha);
    /// Repaints every cell and refreshes the row and column counts.
    void Atualiza();

    int EditLimit = 0;
    /// Enter on the last cell: the cursor goes round to the first and this
    /// runs; false when it did not go on (a refusal), and the cursor then stays
    /// on the last cell. Without it Enter there leaves the grid as Tab does.
    std::function<bool()> OnPressEnter;
    std::function<void(int coluna, int linha, QString& texto, bool& mostra)> OnHint;
    bool ReadOnly() const { return m_somenteLeitura; }
    void SetReadOnly(bool valor) { m_somenteLeitura = valor; }
    bool MultiLinha() const { return m_multiLinha; }
    /// Titles on several lines or on one; the layout follows.
    void SetMultiLinha(bool valor);
    /// The height the title row needs for its lines; 0 when every title is one line.
    int AlturaTitulos() const;
    /// The width the first column needs to show every row's title whole, in
    /// the fonts its titles are painted in ("13º Salário", "Totais").
    int LarguraTitulosLinha() const;
    /// The width a column needs to show every cell whole: its titles in the
    /// title font, its other cells in the cells' font.
    int LarguraConteudo(int coluna) const;
    /// The font a cell of that style is written in.
    QFont FonteDoEstilo(const EstiloCelula& e) const;
    bool EdicaoMonetaria() const { return m_edicaoMonetaria; }

    /// Whether the current cell can take an edit.
    bool PodeModificar() const;
    /// Whether the cell is painted with the focused look.
    bool CelulaFocada(int coluna, int linha) const;

    // Painters.
    void PintaCelulaFoco(QPainter* p, const QRect& r, int alinhamento, const QString& texto);
    void PintaCelulaFocoLinha(QPainter* p, const QRect& r, int alinhamento, const QString& texto, int linha);
    void PintaTitulo(QPainter* p, const QRect& r, int alinhamento, const QString& texto);
    void PintaTituloLinha(QPainter* p, const QRect& r, int alinhamento, const QString& texto, int linha);
    void PintaTituloTotal(QPainter* p, const QRect& r, int alinhamento, const QString& texto);
    void PintaCelulaTotal(QPainter* p, const QRect& r, int alinhamento, const QString& texto);
    void PintaCelulaLinhaAtual(QPainter* p, const QRect& r, int alinhamento, const QString& texto);
    void PintaCelula(QPainter* p, const QRect& r, int alinhamento, const QString& texto, int linha);
    void EscreveTexto(QPainter* p, const QRect& r, const QString& texto, int alinhamento);
    void EscreveTextoMultiLinha(QPainter* p, const QRect& r, const QString& texto, int alinhamento);
    void DesenhaMoldura(QPainter* p, const QRect& r, quint32 cor);

    /// The MIME type an amount travels as while dragged (text/plain beside it).
    static QString MimeMonetario();
    /// Whether a drop of that data over the viewport position would be taken.
    virtual bool AceitaSoltar(const QMimeData* dados, const QPoint& posicao) const;
    /// Stores a dropped amount's raw text in the cell under the position;
    /// false when refused.
    bool Solta(const QMimeData* dados, const QPoint& posicao);
    /// The data a drag from the cell carries (its painted text as an amount),
    /// or null when the cell cannot be a source.
    QMimeData* DadosArrasto(int coluna, int linha) const;

    /// Whether the cursor is on the last cell Tab and Enter reach (the first
    /// one Shift+Tab reaches, `avante` false) before they would go round.
    bool NoFimDaVolta(bool avante) const;
    /// Handles a navigation key as the grid does (also the keys its editor hands over).
    bool TrataTecla(QKeyEvent* e);
    /// The editor open now, or null.
    QLineEdit* EditorAberto() const;
    /// Opens the editor on the current cell (when it can take an edit) and
    /// pastes the clipboard into it.
    void ColaNoEditor();

protected:
    void SetEdicaoMonetaria(bool valor) { m_edicaoMonetaria = valor; }
    void keyPressEvent(QKeyEvent* e) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    bool viewportEvent(QEvent* e) override;
    QModelIndex moveCursor(CursorAction acao, Qt::KeyboardModifiers modificadores) override;

private:
    friend class TDelegadoZorvGrid;
    void Pinta(QPainter* p, const QRect& r, const EstiloCelula& e, const QString& texto);
    /// Tab leaves the grid from its last cell, Shift+Tab from its first.
    bool SaiComTab(bool proximo) const;
    void SaiuDoGrid();
    /// The columns' widths and the rows' heights, as a click maps them.
    QList<int> Desenho() const;
    /// Whether they changed since the grid was last painted (what the user sees).
    bool DesenhoMudou() const;

    TModeloZorvGrid* m_modelo;
    TDelegadoZorvGrid* m_delegado;
    int m_colunas = 5;
    int m_linhas = 5;
    int m_fixasColunas = 1;
    int m_fixasLinhas = 1;
    bool m_somenteLeitura = false;
    bool m_multiLinha = false;
    bool m_edicaoMonetaria = false;
    bool m_ajustando = false;
    QPoint m_inicioArrasto{-1, -1};
    QList<int> m_desenhoVisto;
};

} // namespace zorv

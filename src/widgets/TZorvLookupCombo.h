#pragma once

#include <functional>

#include <QComboBox>
#include <QList>
#include <QStringList>

class QKeyEvent;
class QStandardItemModel;
class QTableView;

namespace zorv {

/// An editable combo over a small table (code and description; CPF and
/// name): the drop-down shows the columns with titles and lines, the edit
/// holds one column's text, typing searches the rows from the start.
class TZorvLookupCombo : public QComboBox {
    Q_OBJECT
public:
    explicit TZorvLookupCombo(QWidget* parent = nullptr);

    void SetColunas(const QStringList& titulos, const QList<int>& larguras = {});
    void SetLinhas(const QList<QStringList>& linhas);
    int QuantidadeLinhas() const;
    /// The column `Chave` answers (default 0).
    void SetColunaChave(int coluna) { m_colunaChave = coluna; }
    /// The column whose text goes into the edit (default 0).
    void SetColunaTexto(int coluna);

    /// The row whose text column equals the edit's text; -1 when none.
    int Linha() const;
    QString Chave() const { return Valor(m_colunaChave); }
    /// A column of the row `Linha` answers; "" without one.
    QString Valor(int coluna) const;
    QString ValorDaLinha(int linha, int coluna) const;
    /// The first row whose text column starts with `texto` (case-sensitive);
    /// -1 when none.
    int Procura(const QString& texto) const;
    /// Makes that row the list's current one without touching the edit.
    void Posiciona(const QString& texto);
    int LinhaPosicionada() const;

    /// Characters the filter refuses are dropped; control keys always pass.
    void SetFiltroTeclas(std::function<bool(QChar)> aceita) { m_filtro = std::move(aceita); }
    void SetMaxLength(int tamanho);
    /// How many characters the filter takes can be typed (0: no limit but
    /// the edit's maxLength, which leaves room for a mask's separators).
    void SetLimiteFiltrado(int limite) { m_limiteFiltrado = limite; }
    void SetSomenteLeitura(bool valor);
    bool SomenteLeitura() const { return m_somenteLeitura; }
    void SetBotaoVisivel(bool valor);
    bool BotaoVisivel() const { return m_botaoVisivel; }
    void SetLinhasVisiveis(int linhas) { setMaxVisibleItems(linhas); }

    QTableView* Lista() const { return m_lista; }
    void showPopup() override;

Q_SIGNALS:
    /// About to drop down: set *cancela to refuse.
    void antesDeAbrir(bool* cancela);
    /// A row was picked from the list.
    void escolhido(int linha);
    void textoEditado(const QString& texto);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    /// A typed character the filter refuses.
    bool Recusa(const QKeyEvent* tecla) const;

    QStandardItemModel* m_modelo;
    QTableView* m_lista;
    std::function<bool(QChar)> m_filtro;
    int m_colunaChave = 0;
    int m_colunaTexto = 0;
    bool m_somenteLeitura = false;
    bool m_botaoVisivel = true;
    int m_larguraLista = 0;
    int m_limiteFiltrado = 0;
};

} // namespace zorv

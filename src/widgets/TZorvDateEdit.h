#pragma once

#include <QDate>
#include <QWidget>

class QCalendarWidget;
class QFrame;
class QLineEdit;
class QToolButton;

namespace zorv {

/// A date that may be empty: typed as dd/MM/yyyy or picked from a calendar.
/// The declaration keeps an empty date as "30/12/1899", so that is what an
/// empty edit reads and what empties it.
class TZorvDateEdit : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* DataVazia = "30/12/1899";

    explicit TZorvDateEdit(QWidget* parent = nullptr);

    /// The width a picker in `fonte` needs to show a whole date beside its
    /// button (a grid's column of dates is no narrower).
    static int LarguraMinima(const QFont& fonte);

    /// The date as dd/MM/yyyy, "30/12/1899" when empty, the typed text when it
    /// is no date.
    QString Texto() const;
    /// "", "30/12/1899", "30.12.1899" or a text that is no date empty the edit.
    void SetTexto(const QString& texto);
    /// Null when empty or not a date.
    QDate Data() const;
    void SetData(const QDate& data);
    bool Vazia() const;
    void Limpa();

    void SetFaixa(const QDate& minimo, const QDate& maximo);
    QDate Minimo() const { return m_minimo; }
    QDate Maximo() const { return m_maximo; }
    /// Empty, or a date within the range.
    bool DentroDaFaixa() const;
    /// Where the calendar opens while the edit is empty.
    void SetDataInicialCalendario(const QDate& data) { m_inicialCalendario = data; }
    void SetSomenteLeitura(bool valor);

    QLineEdit* Editor() const { return m_editor; }
    QToolButton* BotaoCalendario() const { return m_botao; }
    /// Opens the calendar under the edit (the button does this).
    void AbreCalendario();
    bool CalendarioAberto() const;
    QCalendarWidget* Calendario() const { return m_calendario; }

Q_SIGNALS:
    /// The date changed by typing or by the calendar.
    void alterada();
    void calendarioFechado();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Escolhe(const QDate& data);

    QLineEdit* m_editor;
    QToolButton* m_botao;
    QFrame* m_popup;
    QCalendarWidget* m_calendario;
    QDate m_minimo;
    QDate m_maximo;
    QDate m_inicialCalendario;
};

} // namespace zorv

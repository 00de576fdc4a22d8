#pragma once

#include <memory>

#include <QDialog>
#include <QPoint>

class QLabel;
class QMimeData;

namespace zorv {

class TRegrasCalcula;

namespace Ui {
class TFoCalcula;
}

/// "Calculadora": the desk calculator over `TRegrasCalcula`, a tool window
/// that stays on top while the user works. Keys reach it before its
/// controls; its value drags onto amount fields (from the display after 20
/// pixels, or at the next click after "&Transportar") and amounts drag onto
/// the display.
class TFoCalcula : public QDialog {
    Q_OBJECT
public:
    explicit TFoCalcula(QWidget* dono, TRegrasCalcula& calculadora);
    /// Over rules the window shares, kept alive while it is open.
    TFoCalcula(QWidget* dono, std::shared_ptr<TRegrasCalcula> calculadora);
    ~TFoCalcula() override;

    TRegrasCalcula& Calculadora() { return m_calc; }

    /// The amount of the entry as drag data; null when the entry is not a
    /// number of 0 or more.
    QMimeData* DadosArrasto() const;
    /// Drops on the display: an amount from another control.
    bool AceitaArrasto(const QMimeData* dados) const;
    bool SoltaArrasto(const QMimeData* dados);
    /// The next left click outside the window drops the entry's amount on
    /// the control under it; Escape, a click in the window or another button
    /// gives up.
    void BtTransportarClick();
    bool Transportando() const { return m_transporte != nullptr; }

    static constexpr int DistanciaArrasto = 20;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    /// Runs a drag of the data (tests record it instead).
    virtual void ExecutaArrasto(QMimeData* dados);

private:
    class Transporte;

    /// What the form cannot say: the look from the palette and the keys' actions.
    void Prepara();
    void Atualiza();
    bool TeclaPressionada(QKeyEvent* tecla);
    void FimTransporte();

    std::unique_ptr<Ui::TFoCalcula> m_ui;
    TRegrasCalcula& m_calc;
    std::shared_ptr<TRegrasCalcula> m_posse;
    /// The display's memory and operator marks, in the order of `TRegrasCalcula::Indicador`.
    QLabel* m_indicadores[5] = {};
    int m_linhasFita = 0;
    bool m_arrastoArmado = false;
    QPoint m_inicioArrasto;
    std::unique_ptr<Transporte> m_transporte;
    bool m_primeiraExibicao = true;
};

/// Opens the calculator over its rules, not modal, showing its current
/// value; nothing when it is open already.
void ExibeCalculadora(const std::shared_ptr<TRegrasCalcula>& calculadora);

} // namespace zorv

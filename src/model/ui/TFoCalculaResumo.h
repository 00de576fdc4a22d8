#pragma once

#include <memory>

#include <QDialog>

class QProgressBar;
class QPushButton;
class QTimer;

namespace zorv {

namespace Ui {
class TFoCalculaResumo;
}

class TZorv;

/// "Resumo da Declaração": rebuilds the open declaration's totals from its
/// items with a gauge and a Cancel button; closes by itself with 1 (rebuilt
/// and stored) or 2 (cancelled or failed, nothing stored).
class TFoCalculaResumo : public QDialog {
    Q_OBJECT
public:
    TFoCalculaResumo(TZorv& zorv, QWidget* dono = nullptr);
    ~TFoCalculaResumo() override;

    /// One window at a time: 0 at once while one is open.
    static int ExibeCalculaResumo(TZorv& zorv);

    void Timer1Timer();
    void BbCancelarClick() { m_cancelar = true; }

    QProgressBar* Gauge = nullptr;
    QPushButton* BbCancelar = nullptr;
    QTimer* Timer1 = nullptr;

Q_SIGNALS:
    /// One item summed.
    void Passo(int posicao);

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    std::unique_ptr<Ui::TFoCalculaResumo> m_ui;
    TZorv& m_zorv;
    bool m_cancelar = false;
    bool m_rodando = false;
};

} // namespace zorv

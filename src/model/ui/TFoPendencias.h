#pragma once

#include <memory>

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "model/TVerificacaoPendencias.h"

class QKeyEvent;

namespace zorv {

namespace Ui {
class TFoPendencias;
}

class TFrZorvVerifica;
class TZorv;

/// The pending-issues window: one instance, on top of the main form,
/// running the verification of the open declaration 100 ms after it shows
/// and keeping the main form disabled while it runs. A close during a run
/// stops it and closes the window once it ended. While the window exists
/// the message gate shows no boxes.
class TFoPendencias : public QWidget {
    Q_OBJECT
public:
    TFoPendencias(QWidget* dono, TZorv& zorv);
    ~TFoPendencias() override;

    TFrZorvVerifica& Frame() { return *m_frame; }
    QTimer& Timer1() { return m_timer1; }
    QTimer& Timer2() { return m_timer2; }
    void SetAoPosicionar(const TVerificacaoPendencias::FnPosiciona& aoPosicionar);

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void changeEvent(QEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Timer1Timer();
    void Timer2Timer();
    bool teclaEngolida(const QKeyEvent& tecla) const;

    QPointer<QWidget> m_dono;
    TZorv& m_zorv;
    std::unique_ptr<Ui::TFoPendencias> m_ui;
    TFrZorvVerifica* m_frame = nullptr;
    QTimer m_timer1;
    QTimer m_timer2;
};

/// Creates the window once (later calls re-show it and run again).
void ExibePendencias(TZorv& zorv, const TVerificacaoPendencias::FnPosiciona& aoPosicionar);
/// Frees the window.
void LiberaPendencias();
/// Asks the window to close; true when it is gone (or was never open).
bool FechaPendencias();
/// The print menu's pending-issues report: the open window's Relatório
/// button, previewing or printing; nothing when the window is not open.
void RelatorioPendencias(bool visualizar);

} // namespace zorv

#pragma once

#include <QDialog>

#include "shell/TCopiaAutomatica.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace zorv {

/// "Cópia de segurança automática": the gauge and the Cancel button of the
/// backup made while the program closes. Enter, Esc and Space cancel too.
class TFormCopSegAuto : public QDialog {
    Q_OBJECT
public:
    explicit TFormCopSegAuto(QWidget* dono = nullptr);

    /// Shows the window and runs the backup, pumping events meanwhile; a
    /// failure is shown, a cancel is not.
    TCopiaAutomatica::Resultado Executa();

    QLabel* LbDiretorio = nullptr;
    QProgressBar* GaugeTotal = nullptr;
    QPushButton* BotaoCancelar = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    TCopiaAutomatica m_copia;
    bool m_rodando = false;
};

/// The entry the main form calls on closing.
void ExecutaCopiaAutomatica();

} // namespace zorv

#pragma once

#include <memory>

#include <QDialog>

#include "shell/TCopiaAutomatica.h"

namespace zorv {

namespace Ui {
class TFormCopSegAuto;
}

/// "Cópia de segurança automática": the gauge and the Cancel button of the
/// backup made while the program closes. Enter, Esc and Space cancel too.
class TFormCopSegAuto : public QDialog {
    Q_OBJECT
public:
    explicit TFormCopSegAuto(QWidget* dono = nullptr);
    ~TFormCopSegAuto() override;

    /// Shows the window and runs the backup, pumping events meanwhile; a
    /// failure is shown, a cancel is not.
    TCopiaAutomatica::Resultado Executa();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    std::unique_ptr<Ui::TFormCopSegAuto> m_ui;
    TCopiaAutomatica m_copia;
    bool m_rodando = false;
};

/// The entry the main form calls on closing.
void ExecutaCopiaAutomatica();

} // namespace zorv

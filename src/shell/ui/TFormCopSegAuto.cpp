/*
 * Runs the automatic backup on the calling thread behind a small progress window. Executa shows
 * the window and starts m_copia, whose progress callback moves the gauge and pumps events; that is
 * how the button, the keys and a close reach the form during the run. They only ask m_copia to
 * cancel, and the window hides once the copy has returned.
 */
#include "shell/ui/TFormCopSegAuto.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>

#include "model/TErro.h"
#include "platform/hooks/UiHooks.h"
#include "ui_TFormCopSegAuto.h"

namespace zorv {

TFormCopSegAuto::TFormCopSegAuto(QWidget* dono)
    : QDialog(dono), m_ui(std::make_unique<Ui::TFormCopSegAuto>()) {
    m_ui->setupUi(this);
    connect(m_ui->BotaoCancelar, &QPushButton::clicked, this, [this] { m_copia.Cancela(); });
}

TFormCopSegAuto::~TFormCopSegAuto() = default;

TCopiaAutomatica::Resultado TFormCopSegAuto::Executa() {
    m_ui->LbDiretorio->setText(QStringLiteral("Gravando em ") +
                               QDir::toNativeSeparators(TCopiaAutomatica::Pasta()) + QStringLiteral("..."));
    show();
    uiHooks().pumpEvents();
    // Tells closeEvent and reject that Executa is still on the stack.
    m_rodando = true;
    const auto resultado = m_copia.Executa([this](int percentual) {
        m_ui->GaugeTotal->setValue(percentual);
        uiHooks().pumpEvents();
    });
    m_rodando = false;
    hide();
    // Not silent: the user must know why, that the earlier archive is still
    // the last one (which file failed, when one did), and what to do.
    if (resultado == TCopiaAutomatica::Resultado::Falhou ||
        resultado == TCopiaAutomatica::Resultado::Recusada)
        TErro::ExibeMensagem(m_copia.Causa(), TErro::Erro, TErro::BotaoOk, 0);
    return resultado;
}

// Escape is taken here, so it does not reach QDialog, which would call reject.
void TFormCopSegAuto::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Space:
        m_copia.Cancela();
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void TFormCopSegAuto::closeEvent(QCloseEvent* event) {
    // The close is refused while copying; Executa hides the window itself when the copy ends.
    if (m_rodando) {
        m_copia.Cancela();
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TFormCopSegAuto::reject() {
    if (m_rodando) {
        m_copia.Cancela();
        return;
    }
    QDialog::reject();
}

void ExecutaCopiaAutomatica() {
    TFormCopSegAuto janela(QApplication::activeWindow());
    janela.Executa();
}

} // namespace zorv

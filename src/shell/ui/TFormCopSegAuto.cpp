#include "shell/ui/TFormCopSegAuto.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/TErro.h"
#include "platform/hooks/UiHooks.h"

namespace zorv {

TFormCopSegAuto::TFormCopSegAuto(QWidget* dono) : QDialog(dono) {
    setObjectName(QStringLiteral("FormCopSegAuto"));
    setWindowTitle(QStringLiteral("Cópia de segurança automática"));
    auto* raiz = new QVBoxLayout(this);
    LbDiretorio = new QLabel(QStringLiteral("Gravando em..."), this);
    LbDiretorio->setObjectName(QStringLiteral("LbDiretorio"));
    GaugeTotal = new QProgressBar(this);
    GaugeTotal->setObjectName(QStringLiteral("GaugeTotal"));
    GaugeTotal->setRange(0, 100);
    GaugeTotal->setValue(0);
    BotaoCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    BotaoCancelar->setObjectName(QStringLiteral("BotaoCancelar"));
    BotaoCancelar->setAutoDefault(false);
    raiz->addWidget(LbDiretorio);
    raiz->addWidget(GaugeTotal);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BotaoCancelar);
    raiz->addLayout(botoes);
    setMinimumWidth(420);
    connect(BotaoCancelar, &QPushButton::clicked, this, [this] { m_copia.Cancela(); });
}

TCopiaAutomatica::Resultado TFormCopSegAuto::Executa() {
    LbDiretorio->setText(QStringLiteral("Gravando em ") +
                         QDir::toNativeSeparators(TCopiaAutomatica::Pasta()) + QStringLiteral("..."));
    show();
    uiHooks().pumpEvents();
    m_rodando = true;
    const auto resultado = m_copia.Executa([this](int percentual) {
        GaugeTotal->setValue(percentual);
        uiHooks().pumpEvents();
    });
    m_rodando = false;
    hide();
    // Not silent: the user must know the earlier archive is still the last one.
    if (resultado == TCopiaAutomatica::Resultado::Falhou)
        TErro::ExibeMensagem(QStringLiteral("A cópia de segurança automática falhou."), TErro::Erro,
                             TErro::BotaoOk, 0);
    return resultado;
}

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

/*
 * Runs the recomputation of the totals inside a modal dialog. Showing the window starts a short
 * timer, whose handler does the whole run on the interface thread and closes the dialog with the
 * result. Events are pumped at each step, so the gauge repaints and a cancel request can set
 * m_cancelar, which the next step reports back to the run.
 */
#include "model/ui/TFoCalculaResumo.h"

#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "model/TRegrasCalculaResumo.h"
#include "platform/hooks/UiHooks.h"
#include "ui_TFoCalculaResumo.h"
#include "widgets/JanelaAberta.h"
#include "widgets/PaletaEditor.h"

namespace zorv {

TFoCalculaResumo::TFoCalculaResumo(TZorv& zorv, QWidget* dono)
    : QDialog(dono), m_ui(std::make_unique<Ui::TFoCalculaResumo>()), m_zorv(zorv) {
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint);
    Gauge = m_ui->Gauge;
    BbCancelar = m_ui->BbCancelar;
    const auto cor = [](const QColor& c) { return c.name(QColor::HexRgb); };
    setStyleSheet(QStringLiteral("QDialog { background: %1; }"
                                 "#Shape1 { border: 1px solid %2; background: %3; }"
                                 "QProgressBar { color: %4; background: %1; border: 1px solid %2;"
                                 " text-align: center; }"
                                 "QProgressBar::chunk { background: %5; }")
                      .arg(cor(paleta::Fundo), cor(paleta::Contorno), cor(paleta::Painel), cor(paleta::Texto),
                           cor(paleta::Progresso)));
    connect(BbCancelar, &QPushButton::clicked, this, &TFoCalculaResumo::BbCancelarClick);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    // One shot after 100 ms: the run starts from the dialog's event loop, once the window is up.
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &TFoCalculaResumo::Timer1Timer);
}

TFoCalculaResumo::~TFoCalculaResumo() = default;

// Blocks until the dialog ends. Dismissing it before the timer fires also returns 0, the value of
// QDialog::Rejected.
int TFoCalculaResumo::ExibeCalculaResumo(TZorv& zorv) {
    if (JanelaAberta<TFoCalculaResumo>())
        return 0;
    TFoCalculaResumo janela(zorv, QApplication::activeWindow());
    return janela.exec();
}

void TFoCalculaResumo::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A show event that arrives during a run must not start a second one.
    if (!m_rodando)
        Timer1->start();
}

void TFoCalculaResumo::reject() {
    // Esc and the close box cancel the run; the run closes the window.
    if (m_rodando)
        m_cancelar = true;
    else
        QDialog::reject();
}

void TFoCalculaResumo::Timer1Timer() {
    Timer1->stop();
    m_rodando = true;
    TFabricaColecoes::TPassosRecalculo passos;
    // A maximum of 0 would turn the bar into Qt's busy indicator, so an empty declaration gets the
    // range 0 to 1.
    passos.AoDefinirMaximo = [this](int maximo) { Gauge->setRange(0, std::max(maximo, 1)); };
    passos.AoAvancar = [this](int posicao) {
        Gauge->setValue(std::min(posicao, Gauge->maximum()));
        Q_EMIT Passo(posicao);
        uiHooks().pumpEvents();
        // False asks the run to stop; a Cancel click made before the run began is honoured at the
        // first step.
        return !m_cancelar;
    };
    TRegrasCalculaResumo::Fim fim;
    try {
        fim = TRegrasCalculaResumo::Executa(m_zorv, passos);
    } catch (...) {
        // Only the end of the program comes here.
        m_rodando = false;
        throw;
    }
    if (fim.falhou)
        // Nothing was stored: say why, and leave as a cancel.
        uiHooks().showMessage(fim.erro, QStringLiteral("Erro"), UiHooks::IconError);
    Gauge->setValue(Gauge->maximum());
    // Cleared before closing, because reject only records a cancel while this flag is set.
    m_rodando = false;
    done(fim.resultado);
}

} // namespace zorv

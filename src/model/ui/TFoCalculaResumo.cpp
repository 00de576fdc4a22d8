#include "model/ui/TFoCalculaResumo.h"

#include <exception>

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "persistence/TColecao.h"
#include "persistence/TRecalculoResumo.h"
#include "platform/hooks/UiHooks.h"

namespace zorv {

namespace {
TFoCalculaResumo* g_calculaResumo = nullptr;
}

TFoCalculaResumo::TFoCalculaResumo(TZorv& zorv, QWidget* dono) : QDialog(dono), m_zorv(zorv) {
    setObjectName(QStringLiteral("FoCalculaResumo"));
    setWindowTitle(QStringLiteral("Resumo da Declaração"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint);
    setFixedSize(383, 127);
    setStyleSheet(QStringLiteral("QDialog { background: rgb(242, 242, 242); }"));

    auto* raiz = new QVBoxLayout(this);
    auto* quadro = new QFrame(this);
    quadro->setObjectName(QStringLiteral("Shape1"));
    quadro->setStyleSheet(
        QStringLiteral("#Shape1 { border: 1px solid rgb(185, 208, 222); background: rgb(223, 232, 237); }"));
    auto* lq = new QVBoxLayout(quadro);
    Gauge = new QProgressBar(quadro);
    Gauge->setObjectName(QStringLiteral("Gauge"));
    Gauge->setRange(0, 100);
    Gauge->setValue(0);
    Gauge->setStyleSheet(
        QStringLiteral("QProgressBar { color: rgb(82, 82, 82); background: rgb(242, 242, 242); "
                       "border: 1px solid rgb(185, 208, 222); text-align: center; }"
                       "QProgressBar::chunk { background: rgb(0, 0, 255); }"));
    lq->addWidget(Gauge);
    raiz->addWidget(quadro);

    auto* regua = new QFrame(this);
    regua->setFrameShape(QFrame::HLine);
    regua->setFrameShadow(QFrame::Sunken);
    raiz->addWidget(regua);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    BbCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    BbCancelar->setObjectName(QStringLiteral("BbCancelar"));
    BbCancelar->setFlat(true);
    BbCancelar->setAutoDefault(false);
    botoes->addWidget(BbCancelar);
    raiz->addLayout(botoes);
    connect(BbCancelar, &QPushButton::clicked, this, &TFoCalculaResumo::BbCancelarClick);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &TFoCalculaResumo::Timer1Timer);
    g_calculaResumo = this;
}

TFoCalculaResumo::~TFoCalculaResumo() {
    if (g_calculaResumo == this)
        g_calculaResumo = nullptr;
}

int TFoCalculaResumo::ExibeCalculaResumo(TZorv& zorv) {
    if (g_calculaResumo)
        return 0;
    TFoCalculaResumo janela(zorv, QApplication::activeWindow());
    return janela.exec();
}

void TFoCalculaResumo::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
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
    TRecalculoResumo recalculo;
    recalculo.AoDefinirMaximo = [this](int maximo) { Gauge->setRange(0, std::max(maximo, 1)); };
    recalculo.AoAvancar = [this](int posicao) {
        Gauge->setValue(std::min(posicao, Gauge->maximum()));
        Q_EMIT Passo(posicao);
        uiHooks().pumpEvents();
        return !m_cancelar;
    };
    int resultado = TRecalculoResumo::Cancelado;
    try {
        resultado = recalculo.Executa(m_zorv);
    } catch (const TColecao::ProcessoEncerrado&) {
        m_rodando = false;
        throw;
    } catch (const std::exception& e) {
        // Nothing was stored: say why, and leave as a cancel.
        uiHooks().showMessage(QString::fromUtf8(e.what()), QStringLiteral("Erro"), UiHooks::IconError);
    }
    Gauge->setValue(Gauge->maximum());
    m_rodando = false;
    done(resultado);
}

} // namespace zorv

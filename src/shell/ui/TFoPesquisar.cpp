#include "shell/ui/TFoPesquisar.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>

#include "model/TErros.h"
#include "shell/TPesquisaBeneficiario.h"
#include "shell/ui/TFrPesquisarZorv.h"
#include "ui_TFoPesquisar.h"

namespace zorv {

namespace {

QPointer<TFoPesquisar> g_janela;

QWidget* formPrincipalPesquisa() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("zorv::TZorv2013"))
            return w;
    return nullptr;
}

} // namespace

TFoPesquisar::TFoPesquisar(QWidget* dono)
    : QDialog(dono, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                        Qt::MSWindowsFixedSizeDialogHint),
      m_ui(std::make_unique<Ui::TFoPesquisar>()), m_dono(dono) {
    m_ui->setupUi(this);
    // A message box must not hide behind a window that stays on top.
    TErros::RegistraMinimizaPesquisa([] {
        if (g_janela)
            g_janela->showMinimized();
    });
}

TFrPesquisarZorv& TFoPesquisar::Frame() {
    return *m_ui->FrPesquisarZorv;
}

TFoPesquisar::~TFoPesquisar() {
    if (g_janela == this || !g_janela)
        TErros::RegistraMinimizaPesquisa({});
}

TFoPesquisar* TFoPesquisar::Aberta() {
    return g_janela;
}

void TFoPesquisar::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    if (!m_dono)
        return;
    // Centred on the owner, its bottom edge 12 pixels above the owner's.
    const QRect area = m_dono->frameGeometry();
    const qreal escala = screen() ? screen()->logicalDotsPerInch() / 96.0 : 1.0;
    move(area.left() + (area.width() - frameGeometry().width()) / 2,
         area.bottom() - qRound(12 * escala) - frameGeometry().height());
}

void TFoPesquisar::done(int resultado) {
    m_ui->FrPesquisarZorv->Finaliza();
    if (g_janela == this)
        g_janela = nullptr;
    TErros::RegistraMinimizaPesquisa({});
    QDialog::done(resultado);
}

void ExibePesquisa(TZorv& zorv, int modo, const PosicionaCampoFn& aoPosicionar) {
    if (g_janela) {
        g_janela->showNormal();
        g_janela->raise();
        g_janela->activateWindow();
        return;
    }
    auto* janela = new TFoPesquisar(formPrincipalPesquisa());
    g_janela = janela;
    janela->setWindowTitle(TPesquisaBeneficiario::Titulo(modo));
    janela->Frame().SetModo(modo);
    janela->Frame().Inicializa(zorv, aoPosicionar);
    // Shown by exec itself: a window already visible would not become modal.
    janela->setWindowState(janela->windowState() & ~Qt::WindowMinimized);
    janela->exec();
    delete janela;
}

bool FechaPesquisa() {
    if (g_janela)
        g_janela->close();
    return !g_janela;
}

} // namespace zorv

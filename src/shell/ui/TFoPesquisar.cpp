/*
 * Hosts the search frame in a stay-on-top dialog, one window at a time. ExibePesquisa brings an
 * open window back or builds one, sets up its frame and runs it modally, and FechaPesquisa closes
 * it from outside. While it lives, a hook registered with TErros can minimise it.
 */
#include "shell/ui/TFoPesquisar.h"

#include <QApplication>
#include <QScreen>

#include "model/TErros.h"
#include "shell/TPesquisaBeneficiario.h"
#include "shell/ui/TFrPesquisarZorv.h"
#include "widgets/JanelaAberta.h"
#include "ui_TFoPesquisar.h"

namespace zorv {

namespace {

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
        if (TFoPesquisar* aberta = JanelaAberta<TFoPesquisar>())
            aberta->showMinimized();
    });
}

TFrPesquisarZorv& TFoPesquisar::Frame() {
    return *m_ui->FrPesquisarZorv;
}

TFoPesquisar::~TFoPesquisar() {
    // Another open search keeps its own hook.
    if (const TFoPesquisar* aberta = JanelaAberta<TFoPesquisar>(); !aberta || aberta == this)
        TErros::RegistraMinimizaPesquisa({});
}

void TFoPesquisar::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    if (!m_dono)
        return;
    // Centred on the owner, its bottom edge 12 pixels above the owner's.
    const QRect area = m_dono->frameGeometry();
    // The gap grows with the screen: at 144 dpi escala is 1.5 and the 12 pixels become 18.
    const qreal escala = screen() ? screen()->logicalDotsPerInch() / 96.0 : 1.0;
    move(area.left() + (area.width() - frameGeometry().width()) / 2,
         area.bottom() - qRound(12 * escala) - frameGeometry().height());
}

// Accept, reject and the close button all end here, so the frame is finished on every way out.
void TFoPesquisar::done(int resultado) {
    m_ui->FrPesquisarZorv->Finaliza();
    EncerraJanela(*this);
    TErros::RegistraMinimizaPesquisa({});
    QDialog::done(resultado);
}

void ExibePesquisa(TZorv& zorv, TEscopoPesquisa modo, const PosicionaCampoFn& aoPosicionar) {
    // For a window already open, modo and aoPosicionar are ignored; it keeps its first setup.
    if (TFoPesquisar* aberta = JanelaAberta<TFoPesquisar>()) {
        aberta->showNormal();
        aberta->raise();
        aberta->activateWindow();
        return;
    }
    auto* janela = new TFoPesquisar(formPrincipalPesquisa());
    janela->setWindowTitle(TPesquisaBeneficiario::Titulo(modo));
    janela->Frame().SetModo(modo);
    janela->Frame().Inicializa(zorv, aoPosicionar);
    // Shown by exec itself: a window already visible would not become modal.
    janela->setWindowState(janela->windowState() & ~Qt::WindowMinimized);
    janela->exec();
    delete janela;
}

bool FechaPesquisa() {
    if (TFoPesquisar* aberta = JanelaAberta<TFoPesquisar>())
        aberta->close();
    // The dialog object lives until exec returns in ExibePesquisa, so the answer comes from
    // JanelaAberta and not from the object being gone.
    return !JanelaAberta<TFoPesquisar>();
}

} // namespace zorv

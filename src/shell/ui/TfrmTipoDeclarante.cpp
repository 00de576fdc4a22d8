#include "shell/ui/TfrmTipoDeclarante.h"

#include <QRadioButton>

#include "shell/TAplicacao.h"
#include "ui_TfrmTipoDeclarante.h"
#include "widgets/PaletaEditor.h"

namespace zorv {

TfrmTipoDeclarante::TfrmTipoDeclarante(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TfrmTipoDeclarante>()) {
    m_ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, paleta::Fundo);
    p.setColor(QPalette::WindowText, paleta::Texto);
    setPalette(p);
    m_ui->rbPJ->setFocus();
}

TfrmTipoDeclarante::~TfrmTipoDeclarante() = default;

bool TfrmTipoDeclarante::PJ() const {
    return m_ui->rbPJ->isChecked();
}

bool TfrmTipoDeclarante::PF() const {
    return m_ui->rbPF->isChecked();
}

void TfrmTipoDeclarante::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // The new-declaration dialog that owns it is not shown yet: centre on the
    // window it will open over, as the other dialogs are.
    QWidget* dono = parentWidget() ? parentWidget()->window() : nullptr;
    if (!dono || !dono->isVisible()) {
        TAplicacao::CentraNoDono(this);
        return;
    }
    QRect destino(QPoint(0, 0), frameGeometry().size());
    destino.moveCenter(dono->frameGeometry().center());
    move(destino.topLeft());
}

} // namespace zorv

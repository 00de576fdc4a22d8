#include "shell/ui/TfrmTipoDeclarante.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "widgets/CoresWindows.h"

namespace zorv {

TfrmTipoDeclarante::TfrmTipoDeclarante(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmTipoDeclarante"));
    setWindowTitle(QStringLiteral("Nova declaração"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, CorWindows(0xF2F2F2));
    p.setColor(QPalette::WindowText, CorWindows(0x525252));
    setPalette(p);

    auto* grupo = new QGroupBox(QStringLiteral("Declarante"), this);
    m_pj = new QRadioButton(QStringLiteral("Pessoa jurídica"), grupo);
    m_pj->setObjectName(QStringLiteral("rbPJ"));
    m_pf = new QRadioButton(QStringLiteral("Pessoa física"), grupo);
    m_pf->setObjectName(QStringLiteral("rbPF"));
    m_pj->setChecked(true);
    auto* opcoes = new QVBoxLayout(grupo);
    opcoes->addWidget(m_pj);
    opcoes->addWidget(m_pf);

    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    auto* cancela = new QPushButton(QStringLiteral("&Cancelar"), this);
    cancela->setObjectName(QStringLiteral("btnCancelar"));
    cancela->setProperty("ModalResult", 2);
    auto* ajuda = new QPushButton(QStringLiteral("&Ajuda"), this);
    ajuda->setObjectName(QStringLiteral("btnAjuda"));
    ajuda->setProperty("HelpContext", 11000);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancela, &QPushButton::clicked, this, &QDialog::reject);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(ok);
    botoes->addWidget(cancela);
    botoes->addWidget(ajuda);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grupo);
    layout->addLayout(botoes);
    setTabOrder(m_pj, m_pf);
    m_pj->setFocus();
}

bool TfrmTipoDeclarante::PJ() const {
    return m_pj->isChecked();
}

bool TfrmTipoDeclarante::PF() const {
    return m_pf->isChecked();
}

} // namespace zorv

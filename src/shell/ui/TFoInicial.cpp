/*
 * Asks how to begin: with a new declaration, an import, or a row of the list. The radio buttons
 * drive EscolhaAlterada, which switches the list on or off, and Confirma records the choice,
 * loading the selected row into the shared TZorv when one is to be opened. ExibeInicial runs
 * Prepara, then the dialog, and starts the new or import step after the dialog has been destroyed.
 */
#include "shell/ui/TFoInicial.h"

#include <QApplication>
#include <QBoxLayout>
#include <QScopeGuard>
#include <QTableView>

#include "model/TZorv.h"
#include "shell/TRegrasInicial.h"
#include "shell/ui/TfrmAguarde.h"
#include "widgets/JanelaAberta.h"
#include "ui_TFoInicial.h"
#include "widgets/PaletaEditor.h"

namespace zorv {

TFoInicial::TFoInicial(QWidget* dono, TZorv& zorv, TColecaoZorv& colecao)
    : TFormListaDeclaracoes(dono,
                            std::make_unique<TListaDeclaracoes>(TListaDeclaracoes::ColunasAbertura(),
                                                                TListaDeclaracoes::Restricao{{}, {}, true}),
                            {QStringLiteral("DBGrContribu"), QStringLiteral("OKBtn"),
                             QStringLiteral("SpeedBtnFinishInativo"), QStringLiteral("btnOk"),
                             QStringLiteral("btnOkInativo"), QStringLiteral("CancelBtn")},
                            {Busca::Grade, true, true, true}),
      m_ui(std::make_unique<Ui::TFoInicial>()), m_zorv(zorv), m_colecao(colecao) {
    setObjectName(QStringLiteral("FoInicial"));
    setWindowTitle(QStringLiteral("Zorv 2013"));
    setMinimumSize(520, 409);
    setMaximumWidth(520);
    setToolTip(QString());
    // The choices stand above the filters; the tab reaches them last.
    auto* escolha = new QWidget(this);
    m_ui->setupUi(escolha);
    QPalette p = escolha->palette();
    p.setColor(QPalette::Window, paleta::Painel);
    p.setColor(QPalette::WindowText, paleta::Texto);
    escolha->setPalette(p);
    Topo()->addWidget(escolha);
    // Connected after setupUi, so the states set by the form do not call EscolhaAlterada. A change
    // of choice toggles two buttons; reacting just to the one that became checked gives one call
    // per change.
    for (QRadioButton* r : {m_ui->RbNova, m_ui->RbImporta, m_ui->RbAbrir})
        connect(r, &QAbstractButton::toggled, this, [this](bool marcado) {
            if (marcado)
                EscolhaAlterada();
        });
    Grade()->setToolTip(QStringLiteral("Selecione a declaração que deseja abrir"));
}

// Defined here because the header only forward-declares Ui::TFoInicial, and unique_ptr needs the
// complete type to delete it.
TFoInicial::~TFoInicial() = default;

bool TFoInicial::Prepara() {
    m_zorv.Limpa();
    // The year is compared after Limpa has reset the object, and the restriction has to be set
    // before Abre reads the list.
    if (m_zorv.GetAnoCalendario() > m_zorv.GetAnoCalendarioAtual())
        Lista().RestringeAnoRegular();
    return Lista().Abre();
}

void TFoInicial::showEvent(QShowEvent* evento) {
    TFormListaDeclaracoes::showEvent(evento);
    // The starting choice is set on the first show; a later show keeps what the user has picked.
    if (m_mostrado)
        return;
    m_mostrado = true;
    if (Lista().Quantidade() == 0) {
        m_ui->RbAbrir->setChecked(false);
        m_ui->RbNova->setChecked(true);
        m_ui->RbAbrir->setEnabled(false);
        m_ui->RbNova->setFocus();
    } else {
        m_ui->RbAbrir->setEnabled(true);
        m_ui->RbAbrir->setChecked(true);
        SetLinhaAtual(0);
        m_ui->RbAbrir->setFocus();
    }
}

void TFoInicial::EscolhaAlterada() {
    if (m_ui->RbAbrir->isChecked()) {
        HabilitaLista(true);
        FiltroAlterado();
    } else {
        // A new declaration or an import needs no row, so OK is enabled whatever the list holds.
        SetOkHabilitado(true);
        HabilitaLista(false);
    }
}

void TFoInicial::Confirma() {
    if (m_ui->RbNova->isChecked()) {
        m_escolha = Escolha::Nova;
    } else if (m_ui->RbImporta->isChecked()) {
        m_escolha = Escolha::Importa;
    } else {
        // When the row cannot be loaded the dialog stays open and m_escolha keeps its earlier
        // value.
        if (!CarregaLinhaAtual(m_zorv, m_colecao))
            return;
        m_escolha = Escolha::Abrir;
    }
    accept();
}

bool ExibeInicial(TZorv& zorv, TColecaoZorv& colecao) {
    if (JanelaAberta<TFoInicial>())
        return false;
    auto dialogo = std::make_unique<TFoInicial>(QApplication::activeWindow(), zorv, colecao);
    // FechaAguarde runs on each way out from here, exceptions included; for a new declaration or
    // an import that is after the rule has returned.
    const auto fecha = qScopeGuard([] { FechaAguarde(); });
    if (!dialogo->Prepara())
        return false;
    const bool ok = dialogo->exec() == QDialog::Accepted;
    const TFoInicial::Escolha escolha = dialogo->Escolhida();
    // The choice was copied first, because the dialog is gone before the next step opens.
    dialogo.reset();
    if (!ok) {
        // A refused row may have left part of its number behind.
        zorv.Limpa();
        return false;
    }
    switch (escolha) {
    case TFoInicial::Escolha::Abrir:
        return true;
    case TFoInicial::Escolha::Nova:
        return TRegrasInicial::NovaDeclaracao(zorv, colecao);
    case TFoInicial::Escolha::Importa:
        return TRegrasInicial::Importa(zorv, colecao);
    case TFoInicial::Escolha::Nenhuma:
        break;
    }
    return false;
}

} // namespace zorv

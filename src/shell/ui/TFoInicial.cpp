#include "shell/ui/TFoInicial.h"

#include <QApplication>
#include <QPointer>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTableView>
#include <QVBoxLayout>

#include "model/TZorv.h"
#include "persistence/TColecaoZorv.h"
#include "shell/TRegrasInicial.h"
#include "widgets/CoresWindows.h"
#include "widgets/TZorvCustomEdit.h"
#include "shell/ui/TfrmAguarde.h"

namespace zorv {

namespace {
QPointer<TFoInicial> g_inicial;
}

TFoInicial::TFoInicial(QWidget* dono, TZorv& zorv, TColecaoZorv& colecao)
    : TFormListaDeclaracoes(dono,
                            std::make_unique<TListaDeclaracoes>(TListaDeclaracoes::ColunasAbertura(),
                                                                TListaDeclaracoes::Restricao{{}, {}, true}),
                            {QStringLiteral("DBGrContribu"), QStringLiteral("OKBtn"),
                             QStringLiteral("SpeedBtnFinishInativo"), QStringLiteral("btnOk"),
                             QStringLiteral("btnOkInativo"), QStringLiteral("CancelBtn")},
                            {Busca::Grade, true, true, true}),
      m_zorv(zorv), m_colecao(colecao) {
    setObjectName(QStringLiteral("FoInicial"));
    setWindowTitle(QStringLiteral("Zorv 2013"));
    setMinimumSize(520, 409);
    setMaximumWidth(520);
    setToolTip(QString());
    auto radio = [this](const QString& nome, const QString& texto, const QString& dica) {
        auto* r = new QRadioButton(texto, this);
        r->setObjectName(nome);
        r->setToolTip(dica);
        QPalette p = r->palette();
        p.setColor(QPalette::Window, CorWindows(0xEDE8DF));
        p.setColor(QPalette::WindowText, CorWindows(0x525252));
        r->setPalette(p);
        Topo()->addWidget(r);
        connect(r, &QAbstractButton::toggled, this, [this](bool marcado) {
            if (marcado)
                EscolhaAlterada();
        });
        return r;
    };
    RbNova = radio(QStringLiteral("RbNova"), QStringLiteral("Criar uma &nova declaração"),
                   QStringLiteral("Cria uma nova declaração"));
    RbImporta = radio(QStringLiteral("RbImporta"), QStringLiteral("&Importar dados"),
                      QStringLiteral("Importar dados."));
    RbAbrir = radio(QStringLiteral("RbAbrir"), QStringLiteral("A&brir uma declaração já existente"),
                    QStringLiteral("Abre uma declaração já existente"));
    edtCPFCNPJ->setFrame(false);
    Grade()->setToolTip(QStringLiteral("Selecione a declaração que deseja abrir"));
}

bool TFoInicial::Prepara() {
    m_zorv.Limpa();
    if (m_zorv.GetAnoCalendario() > m_zorv.GetAnoCalendarioAtual())
        Lista().RestringeAnoRegular();
    return Lista().Abre();
}

void TFoInicial::showEvent(QShowEvent* evento) {
    TFormListaDeclaracoes::showEvent(evento);
    if (m_mostrado)
        return;
    m_mostrado = true;
    if (Lista().Quantidade() == 0) {
        RbAbrir->setChecked(false);
        RbNova->setChecked(true);
        RbAbrir->setEnabled(false);
        RbNova->setFocus();
    } else {
        RbAbrir->setEnabled(true);
        RbAbrir->setChecked(true);
        SetLinhaAtual(0);
        RbAbrir->setFocus();
    }
}

void TFoInicial::EscolhaAlterada() {
    if (RbAbrir->isChecked()) {
        HabilitaLista(true);
        FiltroAlterado();
    } else {
        SetOkHabilitado(true);
        HabilitaLista(false);
    }
}

void TFoInicial::Confirma() {
    if (RbNova->isChecked()) {
        m_escolha = Escolha::Nova;
    } else if (RbImporta->isChecked()) {
        m_escolha = Escolha::Importa;
    } else {
        if (!CarregaLinhaAtual(m_zorv, m_colecao))
            return;
        m_escolha = Escolha::Abrir;
    }
    accept();
}

bool ExibeInicial(TZorv& zorv, TColecaoZorv& colecao) {
    if (g_inicial)
        return false;
    auto dialogo = std::make_unique<TFoInicial>(QApplication::activeWindow(), zorv, colecao);
    g_inicial = dialogo.get();
    const auto fecha = qScopeGuard([] { FechaAguarde(); });
    if (!dialogo->Prepara())
        return false;
    const bool ok = dialogo->exec() == QDialog::Accepted;
    const TFoInicial::Escolha escolha = dialogo->Escolhida();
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

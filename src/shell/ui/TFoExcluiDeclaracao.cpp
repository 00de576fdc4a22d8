/*
 * Puts up a modal dialog over a list of declarations and passes the ticked ones on for deletion.
 * ExibeExcluiDeclaracao builds it, Prepara has to read the list before exec, and Confirma turns
 * the result of TEscolhaDeclaracao::Exclui into the way the dialog ends. The base class supplies
 * the grid, the list and the OK state.
 */
#include "shell/ui/TFoExcluiDeclaracao.h"

#include <QApplication>
#include <QTableView>

#include "shell/TEscolhaDeclaracao.h"
#include "widgets/TZorvCustomEdit.h"
#include "widgets/JanelaAberta.h"

namespace zorv {

TFoExcluiDeclaracao::TFoExcluiDeclaracao(QWidget* dono, TColecaoZorv& colecao)
    : TFormListaDeclaracoes(dono, std::make_unique<TListaDeclaracoes>(TListaDeclaracoes::ColunasExclusao()),
                            {QStringLiteral("DBGrContribu"), QStringLiteral("btnOk"),
                             QStringLiteral("btnOkInativo"), QString(), QString(),
                             QStringLiteral("CancelBtn")},
                            {Busca::Nenhuma, true, false, false}),
      m_colecao(colecao) {
    setObjectName(QStringLiteral("FoExcluiDeclaracao"));
    setWindowTitle(QStringLiteral("Excluir declaração"));
    resize(600, 420);
    Grade()->setToolTip(
        QStringLiteral("Clique na caixa de verificação para selecionar as declarações que deseja excluir"));
    SetOkHabilitado(false);
}

bool TFoExcluiDeclaracao::Prepara() {
    return Lista().Abre();
}

void TFoExcluiDeclaracao::showEvent(QShowEvent* evento) {
    TFormListaDeclaracoes::showEvent(evento);
    // Makes OK match the ticks already in the list; with 0 ticks it is disabled.
    SetOkHabilitado(Lista().QuantidadeMarcada() > 0);
    FiltroNi()->setFocus();
}

void TFoExcluiDeclaracao::Confirma() {
    // Repainting is held back while Exclui works on the list. Both the normal and the exception
    // path must turn it on again, or the grid would stay frozen.
    Grade()->setUpdatesEnabled(false);
    TEscolhaDeclaracao::Exclusao resultado;
    try {
        resultado = TEscolhaDeclaracao::Exclui(Lista(), m_colecao);
    } catch (...) {
        Grade()->setUpdatesEnabled(true);
        throw;
    }
    Grade()->setUpdatesEnabled(true);
    switch (resultado) {
    // With nothing ticked the dialog stays open.
    case TEscolhaDeclaracao::Exclusao::NadaMarcado:
        break;
    case TEscolhaDeclaracao::Exclusao::Recusada:
        reject();
        break;
    case TEscolhaDeclaracao::Exclusao::Concluida:
        accept();
        break;
    }
}

void ExibeExcluiDeclaracao(TColecaoZorv& colecao) {
    if (JanelaAberta<TFoExcluiDeclaracao>())
        return;
    TFoExcluiDeclaracao dialogo(QApplication::activeWindow(), colecao);
    if (dialogo.Prepara())
        dialogo.exec();
}

} // namespace zorv

/*
 * Lets the user pick one declaration from a list and loads it into the caller's object.
 * ExibeAbreDeclaracao builds the dialog, has Prepara clear the object and read the list, and then
 * runs it modally; Confirma loads the chosen row and accepts. The dialog keeps references to the
 * object and the collection, so both must outlive it.
 */
#include "shell/ui/TFoAbreDeclaracao.h"

#include <QApplication>
#include <QScopeGuard>
#include <QTableView>

#include "model/TZorv.h"
#include "shell/ui/TfrmAguarde.h"
#include "widgets/JanelaAberta.h"

namespace zorv {

TFoAbreDeclaracao::TFoAbreDeclaracao(QWidget* dono, TZorv& zorv, TColecaoZorv& colecao, const QString& titulo)
    : TFormListaDeclaracoes(dono,
                            std::make_unique<TListaDeclaracoes>(TListaDeclaracoes::ColunasAbertura(),
                                                                TListaDeclaracoes::Restricao{{}, {}, true}),
                            {QStringLiteral("DBGrDeclaracao"), QStringLiteral("bbOK"),
                             QStringLiteral("SpeedBtnFinishInativo"), QStringLiteral("btnOk"),
                             QStringLiteral("btnOkInativo"), QStringLiteral("bbCancel")},
                            {Busca::Tudo, false, true, true}),
      m_zorv(zorv), m_colecao(colecao) {
    setObjectName(QStringLiteral("FoAbreDeclaracao"));
    setWindowTitle(titulo);
    setMinimumSize(518, 316);
    resize(600, 462);
    Grade()->setToolTip(QStringLiteral("Selecione a declaração que deseja abrir"));
}

bool TFoAbreDeclaracao::Prepara() {
    m_zorv.Limpa();
    m_zorv.SetZorvDk(QString());
    if (!Lista().Abre())
        return false;
    // An empty list still opens the dialog, with OK disabled; only a failed read makes Prepara
    // return false.
    SetOkHabilitado(Lista().Quantidade() > 0);
    SetLinhaAtual(0);
    return true;
}

void TFoAbreDeclaracao::Confirma() {
    // A row that fails to load leaves the dialog open, so another one can be tried.
    if (CarregaLinhaAtual(m_zorv, m_colecao))
        accept();
}

bool ExibeAbreDeclaracao(TZorv& zorv, TColecaoZorv& colecao, const QString& titulo) {
    if (JanelaAberta<TFoAbreDeclaracao>())
        return false;
    auto dialogo = std::make_unique<TFoAbreDeclaracao>(QApplication::activeWindow(), zorv, colecao, titulo);
    bool ok = false;
    if (dialogo->Prepara())
        ok = dialogo->exec() == QDialog::Accepted;
    // Once destroyed here, the dialog no longer refers to zorv when it is cleared below.
    dialogo.reset();
    if (!ok) {
        // A refused row may have left part of its number behind.
        FechaAguarde();
        zorv.Limpa();
    }
    return ok;
}

} // namespace zorv

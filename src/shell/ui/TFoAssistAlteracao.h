#pragma once

#include <memory>

#include "shell/TAlteracaoCnpj.h"
#include "widgets/TFormAssistNovo.h"

class QFrame;
class QLabel;
class QTableView;

namespace zorv {

class TColecaoZorv;
class TListaDeclaracoes;
class TZorv;
class TZorvCustomEdit;

/// "Alteração de indicação de matriz do CNPJ": picks a company declaration of
/// the catalogue and stores it under another establishment's CNPJ (the order
/// number and check digits typed on page 3; the change made on page 4).
class TFoAssistAlteracao : public TFormAssistNovo {
    Q_OBJECT
public:
    TFoAssistAlteracao(QWidget* parent, TColecaoZorv& colecao, TZorv& zorv);
    ~TFoAssistAlteracao() override;

    void MostraPagina(int id) override;
    bool ExecutaPagina(int id) override;

    TAlteracaoCnpj& Alteracao() { return m_alteracao; }
    TListaDeclaracoes& Lista() { return *m_lista; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QWidget* CriaPagina1();
    QWidget* CriaPagina2();
    QWidget* CriaPagina3();
    QWidget* CriaPagina4();
    void EntraLista();
    void EntraNovoNumero();
    void EntraResultado();
    QStringList PartesDigitadas() const;
    void SaiDigitos();

    TAlteracaoCnpj m_alteracao;
    std::unique_ptr<TListaDeclaracoes> m_lista;
    QTableView* DBGrDeclaracao = nullptr;
    TZorvCustomEdit* DeCpfCnpj[5] = {};
    TZorvCustomEdit* DeAnoRet = nullptr;
    TZorvCustomEdit* DeNome = nullptr;
    TZorvCustomEdit* DeCpfCnpjOriginal = nullptr;
    TZorvCustomEdit* edtNome = nullptr;
    TZorvCustomEdit* edtAno = nullptr;
    TZorvCustomEdit* edtCnpj[5] = {};
    QLabel* lblMensagem = nullptr;
    bool m_carregando = false;
};

/// Runs the wizard modally over `principal`.
void ExibeAlteracaoCnpj(QWidget* principal, TColecaoZorv& colecao, TZorv& zorv);

} // namespace zorv

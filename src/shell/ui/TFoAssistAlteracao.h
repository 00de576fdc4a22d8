#pragma once

#include <memory>

#include "shell/TAlteracaoCnpj.h"
#include "widgets/TFormAssistNovo.h"

namespace zorv {

class TColecaoZorv;
class TListaDeclaracoes;
class TZorv;
class TZorvCustomEdit;

namespace Ui {
class TFoAssistAlteracao;
}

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
    /// What the form cannot say: the grid's model and look, the parts' widths, the signals.
    void PreparaPaginas();
    void EntraLista();
    void EntraNovoNumero();
    void EntraResultado();
    QStringList PartesDigitadas() const;
    void SaiDigitos();

    std::unique_ptr<Ui::TFoAssistAlteracao> m_ui;
    TAlteracaoCnpj m_alteracao;
    std::unique_ptr<TListaDeclaracoes> m_lista;
    // The CNPJ's five parts: typed on page 3, shown on page 4.
    TZorvCustomEdit* DeCpfCnpj[5] = {};
    TZorvCustomEdit* edtCnpj[5] = {};
    bool m_carregando = false;
};

/// Runs the wizard modally over `principal`.
void ExibeAlteracaoCnpj(QWidget* principal, TColecaoZorv& colecao, TZorv& zorv);

} // namespace zorv

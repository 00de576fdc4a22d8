#pragma once

#include <functional>
#include <memory>

#include <QFrame>

#include "reports/IQuadrosAssistRelatorios.h"
#include "shell/IFrDeclaracao.h"
#include "shell/TPesquisaBeneficiario.h"

class QKeyEvent;

namespace zorv {

namespace Ui {
class TFrPesquisarZorv;
}

class TModeloPesquisa;
class TOrdemPesquisa;

/// The beneficiary search frame: criteria by number, name and code, the
/// result grid, and locating the chosen row in the editor. The search window
/// hosts it; the report wizard hosts it in selection mode
/// (`SelBeneficiario`) to pick one beneficiary.
class TFrPesquisarZorv : public QFrame, public IPesquisaBeneficiario {
    Q_OBJECT
public:
    explicit TFrPesquisarZorv(QWidget* parent = nullptr);
    ~TFrPesquisarZorv() override;

    /// Set by the host before `Inicializa`.
    TEscopoPesquisa Modo() const { return m_modo; }
    void SetModo(TEscopoPesquisa modo) { m_modo = modo; }
    bool SelBeneficiario() const { return m_selBeneficiario; }
    void SetSelBeneficiario(bool valor) { m_selBeneficiario = valor; }
    /// Fired after a double click on the result grid.
    std::function<void()> OnGridDblClick;

    /// Prepares the frame on the declaration with the main form's locate callback.
    void Inicializa(TZorv& zorv, const PosicionaCampoFn& aoPosicionar);

    // IPesquisaBeneficiario: the report wizard's selection.
    QWidget* Quadro() override { return this; }
    void Inicializa(TZorv& zorv) override;
    QString GetCpfCnpj() override;
    bool ListaVazia() override;
    void SetAoEscolher(std::function<void()> acao) override { OnGridDblClick = std::move(acao); }
    void Finaliza() override;

    // Handlers.
    void ExecutarClick();
    void TbLimparClick();
    void TbLocalizarClick();
    /// Fills the name rules and empties the result.
    void FrameEnter();

    const TPesquisaBeneficiario& Logica() const { return m_logica; }
    const TModeloPesquisa& Modelo() const { return *m_modelo; }
    const TOrdemPesquisa& Ordem() const { return *m_ordem; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Monta();
    void AjustaColunas();
    void CarregaCodigos();
    /// The row of the result the grid points at; -1 for none.
    int LinhaAtual() const;
    bool TeclaDoNumero(QKeyEvent* tecla);
    bool AtalhoDaPesquisa(QKeyEvent* tecla);
    void FechaListas();
    void MascaraNumero();
    /// The window comes back after a message box minimised it.
    void RestauraJanela();

    std::unique_ptr<Ui::TFrPesquisarZorv> m_ui;
    TPesquisaBeneficiario m_logica;
    TZorv* m_zorv = nullptr;
    TModeloPesquisa* m_modelo = nullptr;
    TOrdemPesquisa* m_ordem = nullptr;
    TEscopoPesquisa m_modo = TEscopoPesquisa::Declaracao;
    bool m_selBeneficiario = false;
};

} // namespace zorv

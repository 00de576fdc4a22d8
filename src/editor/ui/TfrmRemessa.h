#pragma once

#include <memory>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "editor/SlotsDeclaracao.h"
#include "editor/exterior/TRegrasRemessa.h"

namespace zorv {

namespace Ui {
class TfrmRemessa;
}

class IArvoreSecoes;
class TBotaoFerramenta;
class TModeloValoresRemessa;
class TfrmRelFonteBeneficiario;
class TfrmPesquisarRemessa;
class DelegadoValoresRemessa;
class TRegraLinhasGravadas;

/// The payments-abroad page: the beneficiaries abroad of the declaration, one
/// at a time in the upper panel, and the payments of the one shown in the
/// grid below. Its rules (`TRegrasRemessa`) hold the rows, the checks and the
/// storing; the page shows them and moves the focus.
class TfrmRemessa : public QWidget, public IFormRemessa, public IControladorRemessa {
    Q_OBJECT
public:
    explicit TfrmRemessa(QWidget* parent = nullptr);
    ~TfrmRemessa() override;

    // IFormRemessa
    QWidget* Widget() override { return this; }
    void SetArvore(IArvoreSecoes* arvore) override { m_arvore = arvore; }
    void SetZorv(TZorv* zorv) override;
    void FocaTipoBeneficiario() override;
    void FocaNi() override;
    void atualizaFormExterno() override;
    IControladorRemessa& Controlador() override { return *this; }
    bool SalvaAlteracoes() override;

    // IControladorRemessa: a pending issue shows its beneficiary ("0" is none).
    void Posiciona(const QString& id, const QString& objeto, const QString& campo) override;
    void PosicionaFicha(int) override {}

    /// Shows a stored beneficiary and focuses a field; false when what was
    /// pending on screen was refused (nothing moved).
    bool Posicionar(const QString& id, const QString& campo);

    // The toolbar's actions.
    void Primeira();
    void Anterior();
    void Proxima();
    void Ultima();
    void Inclui();
    void Exclui();
    void Desfaz();
    void Pesquisa();
    void EscolheRelacao();
    // The payments' buttons.
    void IncluiValor();
    void ExcluiValor();
    void DesfazValor();

    TRegrasRemessa& Regras() { return m_regras; }
    TModeloValoresRemessa& Valores() { return m_regras.Valores(); }
    /// The widget of a field.
    QWidget* ControleDoCampo(CampoRemessa campo) const;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void MontaBotoes();
    void InstalaSaidas();
    void InstalaTeclas();
    TCamposRemessa Campos() const;
    void Mostra(const TCamposRemessa& campos);
    void AtualizaTela();
    void AtualizaTipo();
    /// The CPF/CNPJ as digits while typed, masked when left whole and valid.
    void MostraNi();
    void AtualizaMotivos();
    void AtualizaRelacao();
    void AjustaTextoRelacao();
    void AjustaColunas();
    void AtualizaTotais();
    void Executa(TRegrasRemessa::Resultado resultado);
    void Foca(const TRegrasRemessa::Recusa& recusa);
    void FocaControle(QWidget* controle);
    bool FocoDentro(QWidget* destino) const;
    bool NaGrade(QWidget* w) const;
    void FocoMudou(QWidget* antes, QWidget* agora);
    /// The open cell's text taken; false when refused (said, the focus kept on it).
    bool ConfirmaGrade();
    void DescartaGrade();
    void InstalaRegra();
    void FimDoPagamento();
    void NovoPagamento();
    /// No payment current (none selected, no cell open): the page moved the
    /// rows, not the user.
    void SemPagamentoAtual();
    /// "Deseja cancelar as alterações?"; true on Yes.
    bool PerguntaCancelar();
    /// Escape in a grid editor: with something typed (in it or in its
    /// payment) the user is asked whether to drop it; true when handled here.
    bool EscapeNoEditor(QWidget* editor);
    bool TeclaDoPainel(QWidget* controle, QKeyEvent* tecla);

    std::unique_ptr<Ui::TfrmRemessa> m_ui;
    TRegrasRemessa m_regras;
    IArvoreSecoes* m_arvore = nullptr;
    // Set while the page paints a row or moves the focus itself: no exit check runs.
    bool m_carregando = false;
    std::vector<QPointer<QObject>> m_saidas;
    DelegadoValoresRemessa* m_delegado = nullptr;
    std::unique_ptr<TRegraLinhasGravadas> m_regra;
    // The grid got the focus from the keyboard, from outside it.
    bool m_entradaTeclado = false;
    TfrmRelFonteBeneficiario* m_relacao = nullptr;
    QPointer<TfrmPesquisarRemessa> m_pesquisa;
    TBotaoFerramenta *m_bbFirst = nullptr, *m_btnPesquisar = nullptr, *m_bbPrior = nullptr,
                     *m_bbNext = nullptr, *m_bbLast = nullptr, *m_bbAdd = nullptr, *m_bbDelete = nullptr,
                     *m_bbDesfazer = nullptr;
    TBotaoFerramenta *m_btnIncluiValor = nullptr, *m_btnExcluiValor = nullptr, *m_btnDesfazValor = nullptr;
};

/// Made by the declaration frame for its page "Remessa".
std::unique_ptr<IFormRemessa> CriaFormRemessa(QWidget* parent);

} // namespace zorv

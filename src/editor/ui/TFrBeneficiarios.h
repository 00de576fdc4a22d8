#pragma once

#include <functional>
#include <memory>

#include <QWidget>

#include "editor/TAnexoEditor.h"
#include "editor/TRegrasBeneficiarios.h"
#include "editor/TBeneficiariosLayout.h"
#include "editor/ui/IFrBeneficiarios.h"

namespace zorv {

namespace Ui {
class TFrBeneficiarios;
}
class TBotaoFerramenta;

/// The beneficiaries frame: one annex's items, each a beneficiary under a
/// retention code with its monthly values. A thin widget over
/// TRegrasBeneficiarios (the rules) and TBeneficiariosLayout (what the code
/// shows); the controls keep their design names.
///
/// The funds and courts frames show the annex block (`grpFCProcesso`) above
/// the items: a fund or a judicial process with its lawyer, over
/// TAnexoEditor.
class TFrBeneficiarios : public QWidget, public IFrBeneficiarios {
    Q_OBJECT
public:
    /// `nome` is the instance name (`FrBeneficiariosZorv`, `FrBeneficiariosAnexo`, `FrBeneficiariosAdv`).
    explicit TFrBeneficiarios(const QString& nome, QWidget* parent = nullptr);
    ~TFrBeneficiarios() override;

    // IFrBeneficiarios
    QWidget* Widget() override { return this; }
    void SetZorv(TZorv* zorv) override;
    void SetArvore(IArvoreSecoes* arvore) override { m_arvore = arvore; }
    void SetSecaoMostrada(TSecaoMostrada* secao) override { m_secaoEditor = secao ? secao : &m_secaoPropria; }
    void SetSincroniza(bool valor) override { m_sincroniza = valor; }
    void Inicializa(int tipo, const PosicionaCampoFn& aoPosicionar) override;
    void Finaliza() override;
    void FrameEnter() override;
    void MostraSecao(int codigo) override;
    bool SalvaAlteracoes() override;
    bool PosicionaZorvItem(const QString& chave) override;
    bool PosicionaAnexo(const QString& chave, int tipo) override;
    int TipoDaFonte(const QString& chave) override;
    void SetDescricao(const QString& texto) override;

    // The button handlers (also the main form's Alt shortcuts).
    void BbFirstClick();
    void BbPriorClick();
    void BbNextClick();
    void BbLastClick();
    void BbAddClick();
    void BbDeleteClick();
    void BbDesfazerClick();

    // The annex block's buttons (also the main form's Alt shortcuts there).
    void BbAddFundoClick();
    void BbDeleteFundoClick();
    void BbDesfazerFundoClick();
    void NavegaAnexo(TAnexoEditor::Direcao direcao);
    void BbDeleteAdvClick();
    void BbDesfazerAdvClick();
    /// The searches' callbacks: the annex with that key shown.
    void FundoEscolhido(int chave);
    void ProcessoEscolhido(int chave);
    /// "Pesquisar": the fund or process search, modal, positioning this frame.
    void AbrePesquisa();
    TAnexoEditor& Anexo() { return m_anexoEditor; }

    /// Redraws the item part for the work item and its code.
    void RefazTela();
    TRegrasBeneficiarios& Editor() { return m_editor; }
    /// The editor's current tree section (the one the layout reads).
    void SetSecaoAtual(int secao) { m_secaoEditor->Codigo = secao; }
    int SecaoAtual() const { return m_secaoEditor->Codigo; }

    // The description bar and the tree.
    /// After an item move: a value section of the tree goes back to the taxable income.
    void VoltaSecaoRendimentos();
    /// The bar names the frame's income section.
    void DescricaoRendimentos();
    /// The bar names the section of the visible value page.
    void AtualizaDescricao();
    /// With no item left, the tree hides its statement sections.
    void EscondeSecoesComprovante();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void MontaTela();
    void Navega(TRegrasBeneficiarios::Direcao direcao);
    void AtualizaBotoes();
    void AtualizaContador();
    void AssociaZorvItem();
    void AssociaValores();
    void Foca(QWidget* controle);
    void FocaRecusa(const TRegrasBeneficiarios::Recusa& r);
    void CarregaCodigos();
    void AtualizaTitulo();
    void AplicaLayout(const TBeneficiariosLayout& l);
    void MostraIsentosAnuais(bool mostrar);
    void MostraPagina(int indice);
    QWidget* PrimeiroFocavel(std::initializer_list<QWidget*> controles) const;
    bool SaiCodigo(QWidget* destino);
    bool SaiCpf(QWidget* destino);
    bool SaiNome(QWidget* destino);
    bool SaiOutros(bool saindoDoValor);
    void MarcaMolestia(bool marcado);
    void Descreve(int secao);
    void FocoMudou(QWidget* antigo, QWidget* novo);
    /// The item stored as the focus leaves one of its panels.
    void GravaNaSaida();
    /// The code typed in the combo applied to the work item; false (shown) when refused.
    bool AplicaCodigoDigitado();
    /// Leaving the number or the name with all three filled: the code in the combo applied.
    bool AplicaCodigoNaIdentificacao();
    bool EntraCodigo();
    void EntraNome();
    bool TeclaNome();
    bool TeclaCodigo(int tecla);
    bool TeclaEnterMolestia(bool caixa, bool shift);
    void FocaAposCodigo();
    bool OrdemIdentificacao(QWidget* saindo, QWidget* destino);
    bool TabIsentos();
    QWidget* PrimeiraGrade(bool comIsentos) const;
    QString TextoCpf() const;
    QString TextoNome() const;
    QString TextoCodigo() const;

    // The annex block.
    void MontaAnexo();
    void ConfiguraPaineis();
    void InicializaAnexo();
    void MostraAnexo();
    void AtualizaBotoesAnexo();
    void FocaAnexo(TAnexoEditor::Controle c);
    void EntraIdentificacao();
    void SaiIdentificacao(QWidget* destino);
    bool SaiCnpjFundo(QWidget* destino);
    bool SaiNomeFundo(QWidget* destino);
    bool SaiNrProcesso(QWidget* destino);
    bool SaiTipoProcesso(QWidget* destino);
    bool SaiCpfCnpjAdvogado(QWidget* destino);
    bool SaiNomeAdvogado(QWidget* destino);
    /// The leave check on a focused annex edit: its text goes into the annex
    /// as leaving the edit would put it; false when refused (said).
    bool ConfirmaAnexo(QWidget* ativo);
    void EscolheJustica(int indice);
    void EntraTipoProcesso();
    bool TeclaTipoProcesso(int tecla);
    // What entering the process number and the lawyer's edits asks first.
    void DeNrProcessoEnter();
    void DeCpfCnpjAdvogadoEnter();
    void DeNomeAdvogadoEnter();
    /// The block's pending identification stored before the page moves on, or
    /// refused (said, the control to fix focused); untouched, nothing happens.
    /// False keeps the user where he is.
    bool PostaAnexo();
    bool DestinoDoItem(QWidget* destino) const;
    bool EhAnexo() const { return m_editor.Instancia().Tipo != TBeneficiariosInstancia::Declarante; }
    bool EhProcesso() const { return m_editor.Instancia().Tipo == TBeneficiariosInstancia::Justica; }
    QWidget* EditIdentificacao() const;

    TRegrasBeneficiarios m_editor;
    TAnexoEditor m_anexoEditor;
    bool m_primeiraEntrada = true;
    bool m_gravandoAnexo = false;
    // An exit rule of the block failed to store the annex in this focus move
    // (said): leaving the block does not try again at once.
    bool m_falhaAoGravarAnexo = false;
    int m_indiceTipoAnterior = -1;
    TBotaoFerramenta* m_btnPesquisar = nullptr;
    TBotaoFerramenta* m_btnPrimProc = nullptr;
    TBotaoFerramenta* m_btnPrevProc = nullptr;
    TBotaoFerramenta* m_btnNextProc = nullptr;
    TBotaoFerramenta* m_btnUltProc = nullptr;
    TBotaoFerramenta* m_bbAddFundo = nullptr;
    TBotaoFerramenta* m_bbDesfazerFundo = nullptr;
    TBotaoFerramenta* m_bbDeleteFundo = nullptr;
    TBotaoFerramenta* m_bbDeleteAdv = nullptr;
    TBotaoFerramenta* m_bbDesfazerAdv = nullptr;
    TZorvAnexo* m_anexo = nullptr;
    PosicionaCampoFn m_aoPosicionar;
    bool m_sincroniza = false;
    bool m_refazendo = false;
    bool m_listaAberta = false;
    // The frame itself is moving the focus (Foca).
    bool m_focando = false;
    bool m_gravandoNaSaida = false;
    // The last section MostraSecao answered (the funds' and courts' bar reads it).
    int m_secaoAtual = 0;
    // The editor's shown section; a frame made without a host keeps its own.
    TSecaoMostrada m_secaoPropria;
    TSecaoMostrada* m_secaoEditor = &m_secaoPropria;

    // The form (TFrBeneficiarios.ui); the item buttons are made by MontaTela.
    std::unique_ptr<Ui::TFrBeneficiarios> m_ui;
    IArvoreSecoes* m_arvore = nullptr;
    TBotaoFerramenta* m_bbPrior = nullptr;
    TBotaoFerramenta* m_bbNext = nullptr;
    TBotaoFerramenta* m_btnPesqBen = nullptr;
    TBotaoFerramenta* m_bbFirst = nullptr;
    TBotaoFerramenta* m_bbDelete = nullptr;
    TBotaoFerramenta* m_bbDesfazer = nullptr;
    TBotaoFerramenta* m_bbLast = nullptr;
    TBotaoFerramenta* m_bbAdd = nullptr;
};

/// The frame for the declaration frame to host.
std::unique_ptr<IFrBeneficiarios> CriaFrBeneficiarios(const QString& nome, QWidget* parent);

} // namespace zorv

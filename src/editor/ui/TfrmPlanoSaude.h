#pragma once

#include <memory>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "editor/SlotsDeclaracao.h"
#include "editor/saude/TRegrasPlanoSaude.h"

class QKeyEvent;
class QLineEdit;

namespace zorv {

namespace Ui {
class TfrmPlanoSaude;
}

class TBotaoFerramenta;
class TRegraLinhasGravadas;

/// The collective health-plan page: the operators, the holders of the
/// operator shown and the dependants of the holder shown. The widgets and
/// their wiring; what is stored and refused is `TRegrasPlanoSaude`'s.
class TfrmPlanoSaude : public QWidget, public IFormPlanoSaude {
    Q_OBJECT
public:
    using Campo = TRegrasPlanoSaude::Campo;
    enum ColunaDependente {
        ColCpf = TModeloDependentesPlano::ColCpf,
        ColNome = TModeloDependentesPlano::ColNome,
        ColNascimento = TModeloDependentesPlano::ColNascimento,
        ColRelacao = TModeloDependentesPlano::ColRelacao,
        ColValor = TModeloDependentesPlano::ColValor,
        ColunasDependente = TModeloDependentesPlano::Colunas
    };
    static constexpr int PapelId = TModeloDependentesPlano::PapelId;
    static constexpr int PapelCdRelacao = TModeloDependentesPlano::PapelCdRelacao;

    explicit TfrmPlanoSaude(QWidget* parent = nullptr);
    ~TfrmPlanoSaude() override;

    // IFormPlanoSaude
    QWidget* Widget() override { return this; }
    void SetArvore(IArvoreSecoes* arvore) override { m_arvore = arvore; }
    void Inicializa(TZorv* zorv) override;
    void MostraAtual() override;
    void Posicionar(const QString& id, Obj ficha, const QString& campo) override;
    bool SalvaAlteracoes() override;

    // Operator buttons.
    void PrimeiraOperadora();
    void OperadoraAnterior();
    void ProximaOperadora();
    void UltimaOperadora();
    void IncluiOperadora();
    void ExcluiOperadora();
    void DesfazOperadora();
    void PesquisaOperadora();
    // Holder buttons.
    void PrimeiroTitular();
    void TitularAnterior();
    void ProximoTitular();
    void UltimoTitular();
    void IncluiTitular();
    void ExcluiTitular();
    void DesfazTitular();
    void PesquisaTitular();
    // Dependant buttons.
    void IncluiDependente();
    void ExcluiDependente();
    void DesfazDependente();

    TRegrasPlanoSaude& Regras() { return m_regras; }
    qint32 IdOperadora() const { return m_regras.IdOperadora(); }
    qint32 IdTitular() const { return m_regras.IdTitular(); }
    TModeloDependentesPlano& Dependentes() { return m_regras.Dependentes(); }
    const std::vector<TLinhaOperadoraPlano>& Operadoras() const { return m_regras.Operadoras(); }

    /// A grid editor's text checked and written (`editor` at row, column);
    /// false when refused: the message shown, the editor keeps the focus.
    bool ConfirmaEditor(QWidget* editor, int linha, int coluna);
    /// A move key in a grid editor (Enter, Tab, Shift+Tab, Up, Down, pages);
    /// true when the grid's rule took it.
    bool MoveNoEditor(QKeyEvent* tecla, bool lista);
    /// The focus leaves a grid editor for `destino`; true when handled here
    /// (the editor closed or kept), false to let the grid do it.
    bool SaiEditor(QWidget* editor, int linha, int coluna, QWidget* destino);
    /// Escape in a grid editor: with something typed (in it or in its row)
    /// the user is asked whether to drop it; true when handled here.
    bool EscapeNoEditor(QWidget* editor, int linha, int coluna);
    bool Fechando() const { return m_fechando; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void MontaBotoes();
    void InstalaSaidas();
    void MostraOperadora();
    void MostraTitular();
    void AtualizaContadores();
    void AtualizaTotal();
    /// Follows the rules' answer: a refusal focuses the offending control
    /// (and tells the refusal hook when `avisa`); an answer with a control
    /// focuses it. False when refused.
    bool Aplica(const TRegrasPlanoSaude::Resposta& r, bool avisa = true);
    QWidget* Controle(Campo campo) const;
    /// The focused field's own exit check, before a way out (the grid's open
    /// editor written, the amount committed). False when refused.
    bool ConfirmaCampoFocado();
    bool SaiDependentes();
    void Foca(QWidget* foco);
    void FocaCelula(int linha, int coluna);
    /// Makes (linha, coluna) current and opens its editor now.
    void AbreCelula(int linha, int coluna);
    void FechaEditor();
    /// The editor's text is the cell's own.
    bool EditorIntocado(QWidget* editor, int linha, int coluna);
    /// No row current (none selected, no cell open): the page moved the rows,
    /// not the user.
    void SemLinhaAtual();
    /// "Deseja cancelar as alterações?"; true on Yes.
    bool PerguntaCancelar();
    /// A CNPJ or CPF edit's text: the digits while it has the focus or the
    /// number is not whole and valid, else the masked number.
    void MostraNi(QLineEdit* edit, const QString& texto);
    void PoeTexto(QLineEdit* edit, const QString& texto);
    /// The grid got the focus: the tree shows the dependants' section and the
    /// CPF column is selected.
    void EntraDependentes(Qt::FocusReason razao);
    /// The form's resize rule: the columns widened or narrowed alike to the
    /// grid's width.
    void AjustaColunas();
    void AvancaComEnter(QLineEdit* edit, bool voltar);
    void InstalaRegra();
    void FimDoDependente();
    void NovoDependente();

    std::unique_ptr<Ui::TfrmPlanoSaude> m_ui;
    IArvoreSecoes* m_arvore = nullptr;
    TRegrasPlanoSaude m_regras;
    // Set while the page itself moves the focus: no exit check runs then.
    bool m_movendoFoco = false;
    // Focus moves the page queued (a refused field's): the focus rules wait for them.
    int m_focosPendentes = 0;
    // A refusal was shown and the focus is on its way back: a way out asking
    // now is refused without a second message.
    bool m_recusaPendente = false;
    bool m_fechando = false;
    bool m_mudandoLinha = false;
    // The cell text last refused: the editor opened again shows it.
    struct TextoRecusado {
        int Linha = -1;
        int Coluna = -1;
        QString Texto;
    };
    TextoRecusado m_recusada;
    std::vector<QPointer<QObject>> m_saidas;
    std::unique_ptr<TRegraLinhasGravadas> m_regra;
    TBotaoFerramenta *m_opPesquisar = nullptr, *m_opPrimeira = nullptr, *m_opAnterior = nullptr,
                     *m_opProxima = nullptr, *m_opUltima = nullptr, *m_opInclui = nullptr,
                     *m_opExclui = nullptr, *m_opDesfaz = nullptr;
    TBotaoFerramenta *m_tiPesquisar = nullptr, *m_tiPrimeiro = nullptr, *m_tiAnterior = nullptr,
                     *m_tiProximo = nullptr, *m_tiUltimo = nullptr, *m_tiInclui = nullptr,
                     *m_tiExclui = nullptr, *m_tiDesfaz = nullptr;
    TBotaoFerramenta *m_deInclui = nullptr, *m_deExclui = nullptr, *m_deDesfaz = nullptr;
};

/// Made by the declaration frame for its page "PlanoSaude".
std::unique_ptr<IFormPlanoSaude> CriaFormPlanoSaude(QWidget* parent);

} // namespace zorv

#pragma once

#include <functional>
#include <memory>

#include <QList>
#include <QString>
#include <QStringList>

#include "editor/TBeneficiariosInstancia.h"
#include "model/CodigoMensagem.h"

namespace zorv {

class TColecaoZorvItem;
class TZorv;
class TZorvAnexo;
class TZorvItem;

/// The rules of a beneficiaries frame without its widgets: the work item and
/// the item cursor of one annex, the counter and the button states, moving,
/// adding, deleting and undoing items, applying a typed retention code,
/// storing the item and the leave check. Questions and refusals go through
/// the message gate; where the focus must go is answered, the widget moves it.
///
/// The texts the widget holds (CPF/CNPJ edit, name edit, code combo) are
/// passed in where a rule reads them.
class TRegrasBeneficiarios {
public:
    /// Where the focus goes after a refusal.
    enum class Foco {
        Nenhum,
        CpfCnpj,
        Nome,
        Codigo,
        /// The name edit when empty, else the CPF/CNPJ edit with its text selected.
        NomeOuCpf
    };
    enum class Direcao { Primeiro, Anterior, Proximo, Ultimo };

    struct Recusa {
        Msg Codigo = Msg::SemErro;
        Foco Alvo = Foco::Nenhum;
        /// The message was already shown.
        bool Mostrada = false;
        bool Ok() const { return Codigo == Msg::SemErro; }
    };
    struct Botoes {
        bool Primeiro = false;
        bool Anterior = false;
        bool Proximo = false;
        bool Ultimo = false;
        bool Exclui = false;
        bool Inclui = false;
        bool Pesquisa = false;
    };

    explicit TRegrasBeneficiarios(TBeneficiariosInstancia instancia);
    ~TRegrasBeneficiarios();
    TRegrasBeneficiarios(const TRegrasBeneficiarios&) = delete;
    TRegrasBeneficiarios& operator=(const TRegrasBeneficiarios&) = delete;

    const TBeneficiariosInstancia& Instancia() const { return m_instancia; }
    void SetZorv(TZorv* zorv) { m_zorv = zorv; }
    TZorv* Zorv() const { return m_zorv; }
    /// The annex whose items are edited (the declaration itself in the declarant's frame).
    void SetAnexoItens(TZorvAnexo* anexo) { m_anexoItens = anexo; }
    TZorvAnexo* AnexoItens() const { return m_anexoItens; }

    /// Opens the annex's items for editing and starts a blank work item.
    void IniciaItens();
    /// Forgets the items and frees the work item.
    void LiberaItem();
    /// Called when the work item is replaced or freed (the controls bound to
    /// it follow; Item() is the new one, null when freed).
    std::function<void()> AoTrocarItem;
    TZorvItem* Item() const { return m_item.get(); }
    TColecaoZorvItem* Itens() const { return m_itens; }
    /// The work item is a stored one (it has a key).
    bool ItemGravado() const;
    /// The items are open and none is stored.
    bool SemItens() const;
    /// A named work item that is stored puts the items' cursor on it (the frame is entered).
    void LocalizaItemGuardado();
    /// Loads the stored item of that key as the work item, unmodified; false when there is none.
    bool CarregaPorChave(const QString& chave);
    /// IN_TIPO of the declaration's annex of that key; -1 without annexes, 0 when there is no such annex.
    int TipoDaFonte(const QString& chave) const;

    /// The counter's text ("n/m"; "m+1/m+1" for a new item; empty without annex key).
    QString AtualizaContador(const QString& textoCpf);
    Botoes AtualizaBotoes(const QString& textoCpf) const;
    int Posicao() const { return m_posicao; }
    int Total() const { return m_total; }

    /// Moves the work item. A stored item is stored first and a refusal keeps
    /// it (shown as by SalvaAlteracoes). A new item holding a typed number or
    /// name is stored as "Inclui beneficiário" stores it (a refusal keeps it),
    /// then moves as a stored item. False when it did not move: refused, or
    /// ignored because a move is being handled.
    bool Navega(Direcao direcao, const QString& textoCpf, const QString& textoNome, const QString& textoCombo,
                Recusa* recusa = nullptr);
    bool Navegando() const { return m_navegando; }
    /// Called after a move loaded its item, while the guard is still set.
    std::function<void()> AposMover;

    /// Applies the code typed in the combo to the work item: Msg::SemErro or
    /// the message refusing it (not shown). A change the user declines
    /// restores the former code and answers Msg::SemErro (AlteracaoRecusada tells).
    Msg AtualizaCodigo(const QString& textoCombo);
    bool AlteracaoRecusada() const { return m_alteracaoRecusada; }
    /// The code text before the last AtualizaCodigo (Esc in the combo puts it back).
    QString CodigoAnterior() const { return m_codigoAnterior; }
    /// Another item became the work item: its code is the one Esc restores.
    void LembraCodigoAnterior();

    /// The order number, name, code: the first of them still empty, or
    /// Nenhum when all three are filled.
    static Foco PrimeiroVazio(const QString& textoCpf, const QString& textoNome, const QString& textoCombo);

    /// Validates and stores the work item; 0 when stored or nothing to store.
    Recusa SalvaZorvItem();
    /// Shows a refusal of SalvaZorvItem the way the leave check does and
    /// fills in where the focus goes.
    Recusa MostraRecusa(Recusa r, const QString& textoCpf, const QString& textoNome) const;
    /// The leave check of the item part: false keeps the user on the item.
    bool SalvaAlteracoes(const QString& textoCombo, const QString& textoCpf, const QString& textoNome,
                         Recusa* recusa = nullptr);

    /// "Inclui beneficiário": stores a changed item and starts a blank one.
    /// A refusal (193, 236 or the store's) keeps the item.
    Recusa Adiciona(const QString& textoCpf, const QString& textoNome, const QString& textoCombo);
    /// The store of "Inclui beneficiário" without starting a blank item: a
    /// changed item is stored; a number without name (193) or code (236), or
    /// the store's refusal, is shown and answered.
    Recusa GravaComoInclusao(const QString& textoCpf, const QString& textoNome, const QString& textoCombo);
    /// A new item the user typed a number or a name into.
    bool NovoDigitado(const QString& textoCpf, const QString& textoNome) const;
    /// "Exclui o beneficiário": a stored item after confirmation 13; a new
    /// one goes back to the cursor's item. True when an item was deleted.
    bool Exclui(const QString& textoCpf, const QString& textoCombo);
    /// "Desfaz": drops the work item's changes.
    void Desfaz();

    /// One name per number: a number typed into the work item since it was
    /// loaded, stored or looked up (or whose name is empty) takes the name
    /// stored for it, so the name on screen is the one a store would keep.
    /// True when a name was filled in.
    bool TrazNomeConhecido();
    /// A person declarant typing his own CPF: message 1, the work item is
    /// cleared; true when refused.
    bool RecusaDeclaranteBeneficiario(const QString& textoCpf);
    /// A new item typed with an existing beneficiary and code loads the stored one.
    bool LocalizaNovo();
    /// The item check when number, name and code are filled (leaving the
    /// number or the name): 80 goes to the name, the rest to `alvo`.
    Recusa ValidaIdentificacao(const QString& textoNome, Foco alvo);
    /// The code's information message 294, once per set-up.
    bool AvisaCodigo(const QString& textoCombo);
    void ReiniciaAvisos() { m_avisoCodigoMostrado = false; }

    /// The codes the combo offers for the declaration's year, the frame's
    /// annex and the declarant's nature, as [code, description] rows; "F" or
    /// "J" keeps the codes for that beneficiary kind (and both kinds).
    QList<QStringList> Codigos(const QString& pfPj = QString()) const;

    /// The illness box: flag, and when unticked the report date and the 13
    /// illness values emptied; the item is stored.
    Recusa MarcaMolestia(bool marcado);
    /// The report date picker's text ("30/12/1899" when empty).
    void SetDataLaudo(const QString& texto);

private:
    void MarcaNaoModificado();

    TBeneficiariosInstancia m_instancia;
    TZorv* m_zorv = nullptr;
    TZorvAnexo* m_anexoItens = nullptr;
    TColecaoZorvItem* m_itens = nullptr;
    std::unique_ptr<TZorvItem> m_item;
    // The item shown before a new one was started ("prior" goes back to it).
    std::unique_ptr<TZorvItem> m_linhaAtual;
    int m_posicao = 0;
    int m_total = 0;
    bool m_navegando = false;
    bool m_alteracaoRecusada = false;
    bool m_avisoCodigoMostrado = false;
    QString m_codigoAnterior;
    // The number whose name the work item holds (loaded, stored or looked up).
    QString m_niNomeado;
};

} // namespace zorv

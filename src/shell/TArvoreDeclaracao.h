#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QList>
#include <QString>

#include "editor/IArvoreSecoes.h"

namespace zorv {

class TZorv;

/// A node of the visible declaration tree. The parent owns its children, so
/// a node keeps its address until the next rebuild.
struct TNoArvore {
    qint16 Codigo = 0;
    QString Texto;
    int Imagem = 0;
    bool Expandido = false;
    TNoArvore* Pai = nullptr;
    std::vector<std::unique_ptr<TNoArvore>> Filhos;
};

/// The declaration tree without its widget: the designed nodes, the show
/// flags, the visible forest rebuilt from them, the selection and the
/// description of the node selected last.
///
/// Every flag setter stores the flag and rebuilds the forest, which loses the
/// selection. A viewer follows through the callbacks of SetAoMontar and
/// SetAoSelecionar.
class TArvoreDeclaracao : public IArvoreSecoes {
public:
    /// One node of the fixed design; image -1 marks a header placed under the
    /// current section header.
    struct TNoProjetado {
        Secao Codigo;
        QString Texto;
        int Imagem;
    };
    static const QList<TNoProjetado>& NosProjetados();

    /// Widths of the tree on the main form (the largest one a user's resize
    /// keeps unless the labels need more).
    static constexpr int LarguraMaxima = 280;
    static constexpr int LarguraFechada = 191;
    /// The room the editor's pages are laid out for: the tree opens no wider
    /// than leaves the editor this much, though a drag may take more.
    static constexpr int LarguraEditorMinima = 610;

    /// Compensation flags on, every other flag off; built with nothing to
    /// expand, then the declarant's information node selected.
    TArvoreDeclaracao();
    ~TArvoreDeclaracao() override;
    TArvoreDeclaracao(const TArvoreDeclaracao&) = delete;
    TArvoreDeclaracao& operator=(const TArvoreDeclaracao&) = delete;

    /// The flag values the main form's design gives the tree, set one by one
    /// through their setters.
    void AplicaProjetoFormPrincipal();

    /// Rebuilds the visible forest; the header whose code is Expandir is
    /// expanded with its children.
    void Monta(qint16 Expandir);
    const std::vector<std::unique_ptr<TNoArvore>>& Raizes() const { return m_raizes; }
    /// The first visible node with the code (depth first), or null.
    const TNoArvore* Busca(qint16 Codigo) const;

    /// Selects the first visible node with the code and builds its
    /// description; Descricao receives the tree's description, which stays
    /// as it was when no visible node has the code.
    void SelecionaNo(qint16 Codigo, QString& Descricao) override;
    /// The selected node, or null.
    const TNoArvore* NoSelecionado() const { return m_selecionado; }
    /// The viewer's selection moved (null: none). Builds no description.
    void MarcaSelecionado(const TNoArvore* no);
    /// A viewer's node was expanded or collapsed by the user.
    void MarcaExpandido(const TNoArvore* no, bool expandido);

    /// A click on the tree: remembers the selected node's code and answers
    /// true when a node is selected (the viewer then raises its event).
    bool Clique();
    qint16 CodigoClicado() const { return m_codigoClicado; }
    /// The viewer drew this code as the selected node.
    void LembraDesenhado(qint16 Codigo) { m_codigoDesenhado = Codigo; }
    qint16 CodigoDesenhado() const { return m_codigoDesenhado; }

    /// Sets the description for the code; codes without a description
    /// leave it as it was.
    void MontaDescricao(qint16 Codigo);
    const QString& Descricao() const { return m_descricao; }

    // ---- Show flags ----------------------------------------------------------
    bool mostraFC() const { return m_mostraFC; }
    bool mostraPlanoSaude() const { return m_mostraPlanoSaude; }
    bool mostraProcesso() const { return m_mostraProcesso; }
    bool mostraDERC() const { return m_mostraDERC; }
    bool mostraRemessa() const { return m_mostraRemessa; }
    bool mostraComprovante() const { return m_mostraComprovante; }
    bool mostraExpandido() const { return m_mostraExpandido; }
    bool mostraCompensacaoExigibilidade() const { return m_mostraCompensacaoExigibilidade; }
    bool mostraCompensacaoExigibilidadeFC() const { return m_mostraCompensacaoExigibilidadeFC; }
    bool mostraCompensacaoExigibilidadeProc() const { return m_mostraCompensacaoExigibilidadeProc; }
    bool mostraRendimentosIsentos() const { return m_mostraRendimentosIsentos; }
    bool mostraRendimentosIsentosFC() const { return m_mostraRendimentosIsentosFC; }
    bool mostraRendimentosIsentosProc() const { return m_mostraRendimentosIsentosProc; }
    bool mostraMolestia() const { return m_mostraMolestia; }
    bool mostraMolestiaAnexo() const { return m_mostraMolestiaAnexo; }
    bool mostraMolestiaProc() const { return m_mostraMolestiaProc; }
    bool mostraCompRendimentosTributaveis() const override { return m_comprovante[0]; }
    bool mostraCompRendimentosIsentos() const { return m_comprovante[1]; }
    bool mostraCompTributacaoExclusiva() const { return m_comprovante[2]; }
    bool mostraCompInformacoesComplementares() const { return m_comprovante[3]; }
    bool mostraCompNaturezaRendimento() const { return m_comprovante[4]; }
    bool mostraCompInfCompRetencoes() const { return m_comprovante[5]; }
    bool mostraCompInfCompRetencoesOrgaos() const { return m_comprovante[6]; }

    void SetmostraFC(bool valor);
    void SetmostraPlanoSaude(bool valor);
    void SetmostraProcesso(bool valor);
    void SetmostraDERC(bool valor);
    void SetmostraRemessa(bool valor);
    void SetmostraComprovante(bool valor);
    void SetmostraExpandido(bool valor);
    void SetmostraCompensacaoExigibilidade(bool valor);
    void SetmostraCompensacaoExigibilidadeFC(bool valor);
    void SetmostraCompensacaoExigibilidadeProc(bool valor);
    void SetmostraRendimentosIsentos(bool valor);
    void SetmostraRendimentosIsentosFC(bool valor);
    void SetmostraRendimentosIsentosProc(bool valor);
    void SetmostraMolestia(bool valor);
    void SetmostraMolestiaAnexo(bool valor);
    void SetmostraMolestiaProc(bool valor);
    void SetmostraCompRendimentosTributaveis(bool valor) override;
    void SetmostraCompRendimentosIsentos(bool valor);
    void SetmostraCompTributacaoExclusiva(bool valor);
    void SetmostraCompInformacoesComplementares(bool valor);
    void SetmostraCompNaturezaRendimento(bool valor);
    void SetmostraCompInfCompRetencoes(bool valor);
    void SetmostraCompInfCompRetencoesOrgaos(bool valor);
    void EscondeComprovante() override;

    // ---- What the main form does to the tree ----------------------------------
    /// A declaration was opened: its sections, no compensation nodes.
    void AtualizaArvore(const TZorv& declaracao);
    /// The retention code of the current beneficiary changed (declarant,
    /// funds, courts); a flag is set only when it differs.
    void MudouCdRetencaoBDEC(bool Compensacao, bool Isentos);
    void MudouCdRetencaoBFC(bool Compensacao, bool Isentos);
    void MudouCdRetencaoBPROC(bool Compensacao, bool Isentos);
    /// The serious-illness option changed (declarant, funds, courts).
    void MudouOpcaoMolestia(bool Valor);
    void MudouOpcaoMolestiaAnexo(bool Valor);
    void MudouOpcaoMolestiaPROC(bool Valor);

    /// The width the tree takes after a resize to largura: at most
    /// LarguraMaxima, or the width its labels need whole when that is more.
    static int LarguraArvore(int largura, int larguraTextos = 0);
    /// The editor's new width when the main form leaves it too little room
    /// beside the tree; nothing otherwise.
    static std::optional<int> LarguraEditor(int larguraPrincipal, int larguraArvore);

    // ---- Viewer ----------------------------------------------------------------
    void SetAoMontar(std::function<void()> f) { m_aoMontar = std::move(f); }
    void SetAoSelecionar(std::function<void()> f) { m_aoSelecionar = std::move(f); }

private:
    bool secaoVisivel(int codigo) const;
    bool comprovanteVisivel(int codigo) const;
    TNoArvore* adiciona(TNoArvore* pai, const TNoProjetado& no);
    void seleciona(TNoArvore* no);

    std::vector<std::unique_ptr<TNoArvore>> m_raizes;
    TNoArvore* m_selecionado = nullptr;
    QString m_descricao;
    qint16 m_codigoClicado = 0;
    qint16 m_codigoDesenhado = 0;
    std::function<void()> m_aoMontar;
    std::function<void()> m_aoSelecionar;

    bool m_mostraFC = false;
    bool m_mostraPlanoSaude = false;
    bool m_mostraProcesso = false;
    bool m_mostraDERC = false;
    bool m_mostraRemessa = false;
    bool m_mostraComprovante = false;
    bool m_mostraExpandido = false;
    bool m_mostraCompensacaoExigibilidade = true;
    bool m_mostraCompensacaoExigibilidadeFC = true;
    bool m_mostraCompensacaoExigibilidadeProc = true;
    bool m_mostraRendimentosIsentos = false;
    bool m_mostraRendimentosIsentosFC = false;
    bool m_mostraRendimentosIsentosProc = false;
    bool m_mostraMolestia = false;
    bool m_mostraMolestiaAnexo = false;
    bool m_mostraMolestiaProc = false;
    // Statement nodes 701 to 707.
    bool m_comprovante[7] = {false, false, false, false, false, false, false};
};

} // namespace zorv

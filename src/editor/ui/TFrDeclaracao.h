#pragma once

#include <functional>
#include <memory>

#include <QWidget>

#include "editor/SlotsDeclaracao.h"
#include "editor/ui/IFrBeneficiarios.h"
#include "shell/IFrDeclaracao.h"

class QTabWidget;

namespace zorv {

class TFrInformacoesZorv;

namespace Ui {
class TFrDeclaracao;
}

/// How the declaration frame makes the pages it hosts. An empty entry gives
/// an empty page that accepts every call.
struct TFabricasDeclaracao {
    std::function<std::unique_ptr<IFrBeneficiarios>(const QString& nome, QWidget* parent)> Beneficiarios;
    std::function<std::unique_ptr<IFrResumo>(QWidget* parent)> Resumo;
    std::function<std::unique_ptr<IFrComprovante>(QWidget* parent)> Comprovante;
    std::function<std::unique_ptr<IFormRra>(QWidget* parent, quint8 tipo)> Rra;
    std::function<std::unique_ptr<IFormRemessa>(QWidget* parent)> Remessa;
    std::function<std::unique_ptr<IFormPlanoSaude>(QWidget* parent)> PlanoSaude;
};

/// The open declaration inside the main window: one page per section,
/// switched by code (the tab bar is never shown). The pages come from
/// TFrDeclaracao.ui; the frames on them from the factories.
class TFrDeclaracao : public QWidget, public IFrDeclaracao {
    Q_OBJECT

public:
    /// The factories the program's frames use (filled at start-up).
    static TFabricasDeclaracao& Fabricas();

    explicit TFrDeclaracao(QWidget* parent = nullptr);
    TFrDeclaracao(const TFabricasDeclaracao& fabricas, QWidget* parent);
    ~TFrDeclaracao() override;

    // IFrDeclaracao
    QWidget* Widget() override { return this; }
    QTabWidget* PgDeclaracao() override { return m_pg; }
    QWidget* Frame(const QString& nome) override;
    void Inicializa(const PosicionaCampoFn& aoPosicionar) override;
    void Finaliza() override;
    void SetZorv(TZorv* zorv) override;
    void SetArvore(IArvoreSecoes* arvore) override;
    void SetColecaoZorv(TColecaoZorv* colecao) override;
    void SetColecaoZorvItem(TColecaoZorvItem*) override {}
    void SetSincroniza(bool valor) override;
    void MostraFundos(bool mostrar) override;
    void MostraJusticaTrabalho(bool mostrar) override;
    void MostraComprovante(bool mostrar) override;
    bool FundosVisivel() const override { return m_fundos; }
    bool JusticaVisivel() const override { return m_justica; }
    bool ComprovanteVisivel() const override { return m_comprovante; }
    void EscondeFichas() override;
    void MostraFicha(int codigo) override;
    int SecaoAtual() const override { return m_secao.Codigo; }
    bool SalvaAlteracoes() override;
    QWidget* ControleAtivo() override;
    void PosicionaRemessa(const QString& id, const QString& ficha, const QString& campo) override;
    void PosicionaPlanoSaude(const QString& id, Obj ficha, const QString& campo) override;
    void PosicionaRra(const QString& id, const QString& campo, Obj ficha) override;
    bool PosicionaAnexo(Quadro quadro, const QString& chave, int tipo) override;
    bool PosicionaZorvItem(Quadro quadro, const QString& chave) override;
    void FrameEnter(Quadro quadro) override;
    int TipoDaFonte(const QString& chave) override;
    void PosicionaComprovante(const QString& ni) override;
    void CarregaComprovante() override;
    bool ValidaESalvaComprovante() override;
    void SalvaComprovante() override;
    bool SalvaBeneficiarios(Quadro quadro) override;
    bool SalvaInformacoes() override;
    bool ConfirmaValor() override;

    IFrBeneficiarios& Beneficiarios(Quadro quadro) { return *m_benef[quadro]; }
    TFrInformacoesZorv& Informacoes() { return *m_informacoes; }
    IFrResumo& Resumo() { return *m_resumo; }
    IFrComprovante& FrComprovante() { return *m_frComprovante; }
    TColecaoZorv* ColecaoZorv() const { return m_colecao; }
    /// The annex pages exist between Inicializa and the frame's end.
    IFormRra* RraDeclarante() { return m_rraDeclarante.get(); }
    IFormRra* RraJustica() { return m_rraJustica.get(); }
    IFormRemessa* Remessa() { return m_remessa.get(); }
    IFormPlanoSaude* PlanoSaude() { return m_planoSaude.get(); }
    /// Counts beneficiaries plus RRA items before the statements are built
    /// (through TContagemComprovantes unless replaced).
    std::function<qint64()> ContaComprovantes;
    /// The tree description of a section goes into the declarant frame's bar.
    void EscreveDescricao(int codigo);

private:
    QWidget* Pagina(const QString& nome) const;
    void Ativa(const QString& nome);
    void PaginaMudou(int indice);
    /// Only the page shown claims room: a page never shown, or wider than the
    /// one shown, does not widen the editor.
    void SoAPaginaAtualOcupa();
    void SetTabVisivel(QWidget* pagina, bool visivel);
    bool TabHabilitada(QWidget* pagina) const;
    void SetTabHabilitada(QWidget* pagina, bool habilitada);
    void Foca(IFrBeneficiarios& frame, const char* nome);
    bool TemTexto(IFrBeneficiarios& frame, const char* nome);
    void PassosComprovante(int codigo);
    void CriaFormsAnexos();

    TFabricasDeclaracao m_fabricas;
    std::unique_ptr<Ui::TFrDeclaracao> m_ui;
    QTabWidget* m_pg = nullptr;
    TFrInformacoesZorv* m_informacoes = nullptr;
    std::unique_ptr<IFrBeneficiarios> m_benef[3];
    std::unique_ptr<IFrResumo> m_resumo;
    std::unique_ptr<IFrComprovante> m_frComprovante;
    std::unique_ptr<IFormRemessa> m_remessa;
    std::unique_ptr<IFormPlanoSaude> m_planoSaude;
    std::unique_ptr<IFormRra> m_rraDeclarante;
    std::unique_ptr<IFormRra> m_rraJustica;

    TZorv* m_zorv = nullptr;
    IArvoreSecoes* m_arvore = nullptr;
    TColecaoZorv* m_colecao = nullptr;
    bool m_contaNoBanco = false; // a declaration was open at Inicializa
    PosicionaCampoFn m_aoPosicionar;
    bool m_fundos = false;
    bool m_justica = false;
    bool m_comprovante = false;
    bool m_sincroniza = false;
    int m_indiceAnterior = 0;
    bool m_revertendo = false;
    // Shared with the beneficiaries frames, which move it too.
    TSecaoMostrada m_secao;
};

} // namespace zorv

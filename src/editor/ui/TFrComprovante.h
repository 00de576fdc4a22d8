#pragma once

#include <memory>

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include "editor/SlotsDeclaracao.h"
#include "editor/TRegrasComprovante.h"
#include "editor/ui/TFrmPesquisarComprovante.h"

namespace zorv {

namespace Ui {
class TFrComprovante;
}

class TBeneficiarioZorv;
class TBotaoFerramenta;
class TComprovante;
class TComprovantePF;
class TComprovantePJ;

/// The income-statement tab: one beneficiary with items or RRA entries at a
/// time, its statement computed from the items (a person's boxes or a
/// company's monthly lines) and the complementary text the user types.
class TFrComprovante : public QWidget, public IFrComprovante {
    Q_OBJECT

public:
    explicit TFrComprovante(QWidget* parent = nullptr);
    ~TFrComprovante() override;

    // IFrComprovante
    QWidget* Widget() override { return this; }
    void SetZorv(TZorv* zorv) override { m_zorv = zorv; }
    void SetArvore(IArvoreSecoes* arvore) override { m_arvore = arvore; }
    void Inicializa() override;
    void Libera() override;
    void AtualizaBeneficiarios() override;
    void Reposiciona() override;
    void MostraSecao(int codigo) override;
    void SetGeraComprovantes(bool valor) override { m_gera = valor; }
    bool GeraComprovantes() const override { return m_gera; }
    void SetAtualizaAoEntrar(bool valor) override { m_atualizaAoEntrar = valor; }
    void Posiciona(const QString& ni) override;
    void CarregaComprovante() override;
    bool ValidaESalva() override;
    void SalvaComprovante() override;

    void BbFirstClick();
    void BbPriorClick();
    void BbNextClick();
    void BbLastClick();
    void BbCancelClick();
    void btnPesqBenClick();
    void btnImprimirComprovanteClick();

    /// The beneficiary the tab shows (navigation position).
    TBeneficiarioZorv* Beneficiario() const { return m_benef.get(); }
    TComprovante* Atual() const { return m_atual; }
    /// The names of the RRA frames on the person page.
    const QStringList& QuadrosRRA() const { return m_quadros; }
    TFrmPesquisarComprovante* Pesquisa() const { return m_pesquisa; }

private:
    void MontaTela();
    void FocoMudou(QWidget* antes, QWidget* agora);
    void FrameEnter();
    void MostraComprovantes();
    void AtualizaTela();
    void AtualizaBotoes();
    void HabilitaBotoes();
    void AssociaValores();
    void MontaQuadrosRRA();
    void LiberaQuadros();
    void SaiuDoMemo();
    bool PassaMemo(bool pj);

    std::unique_ptr<Ui::TFrComprovante> m_ui;
    TZorv* m_zorv = nullptr;
    IArvoreSecoes* m_arvore = nullptr;
    TRegrasComprovante m_regras;
    std::unique_ptr<TBeneficiarioZorv> m_benef;
    std::unique_ptr<TComprovantePF> m_pf;
    std::unique_ptr<TComprovantePJ> m_pj;
    TComprovante* m_atual = nullptr;
    QStringList m_quadros;
    QString m_primeiroNi;
    QString m_ultimoNi;
    bool m_gera = false;
    bool m_atualizaAoEntrar = false;
    bool m_mostrando = false;
    QPointer<TFrmPesquisarComprovante> m_pesquisa;
    // Kept while the editor lives: the beneficiary count and the positioning NI.
    int m_quantidade = 0;
    QString m_niPosicao;
    bool m_posicionado = false;

    TBotaoFerramenta* m_bbFirst = nullptr;
    TBotaoFerramenta* m_bbPrior = nullptr;
    TBotaoFerramenta* m_bbNext = nullptr;
    TBotaoFerramenta* m_bbLast = nullptr;
    TBotaoFerramenta* m_bbCancel = nullptr;
    TBotaoFerramenta* m_btnPesqBen = nullptr;
    TBotaoFerramenta* m_btnImprimir = nullptr;
};

/// The tab the declaration frame's factory makes.
std::unique_ptr<IFrComprovante> CriaFrComprovante(QWidget* parent);

} // namespace zorv

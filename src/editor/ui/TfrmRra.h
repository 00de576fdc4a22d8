#pragma once

#include <memory>

#include <QWidget>

#include "editor/SlotsDeclaracao.h"
#include "editor/rra/TRegrasRra.h"

namespace zorv {

namespace Ui {
class TfrmRra;
}

class TBotaoFerramenta;
class TwkzRra;

/// An accumulated-income page: the items of one kind (1 paid by the
/// declarant, 2 by the courts), one at a time. The item is stored when the
/// focus leaves the identification panel or the month grid and before every
/// move; a check that fails keeps the move from happening.
class TfrmRra : public QWidget, public IFormRra {
    Q_OBJECT

public:
    explicit TfrmRra(QWidget* parent = nullptr);
    ~TfrmRra() override;

    // IFormRra
    QWidget* Widget() override { return this; }
    void SetArvore(IArvoreSecoes* arvore) override { m_arvore = arvore; }
    void Inicializa(TZorv* zorv, quint8 tipo) override;
    void Mostra() override;
    void Posiciona(const QString& id, const QString& campo) override;
    /// The leave check: the pending edit and the item are stored; false (said,
    /// the field to fix focused) when the item is refused.
    bool ValidacaoOk() override;
    void Recarrega() override;

    TwkzRra& Item() { return *m_rra; }
    quint8 Tipo() const { return m_tipo; }

    /// The buttons' actions (the tests and the keyboard call them too).
    void Primeiro();
    void Anterior();
    void Proximo();
    void Ultimo();
    void Inclui();
    void Desfaz();
    void Exclui();
    void Pesquisa();
    void ExcluiAdvogado();
    void DesfazAdvogado();

    /// The page's control of a field a pending issue names.
    QWidget* ControleDoCampo(TRegrasRra::Campo campo) const;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    enum class Movimento { Primeiro, Anterior, Proximo, Ultimo };

    void MontaTela();
    void FocoMudou(QWidget* antes, QWidget* agora);
    /// SalvaRra with its failure shown; false when the item was refused.
    bool Salva();
    void SalvaRra();
    void ValidaRra();
    void FocaCampo(const QString& campo);
    void AtualizaTela();
    void AtualizaContador();
    void AtualizaBotoes();
    void AtualizaMolestia();
    void MostraTitulo();
    void GuardaCopia();
    void Navega(Movimento movimento);
    void MolestiaClicada(bool marcada);
    /// Enter in the illness box or the report date: on to the date, then the grid.
    bool AvancaMolestia(QObject* origem);
    /// Fills in the stored name of a beneficiary or lawyer number typed since
    /// the item was loaded, stored or last looked up.
    void BuscaNome(bool advogado);
    void LembraNumeros();
    bool Dentro(const QWidget* pai, const QWidget* w) const;

    std::unique_ptr<Ui::TfrmRra> m_ui;
    TRegrasRra m_regras;
    std::unique_ptr<TwkzRra> m_rra;
    std::unique_ptr<TwkzRra> m_copia;
    TZorv* m_zorv = nullptr;
    IArvoreSecoes* m_arvore = nullptr;
    quint8 m_tipo = 1;
    bool m_declarantePJ = false;
    bool m_salvando = false;
    // A refusal was said in this turn of the event loop: the leave check the
    // same move asks for does not say it again.
    bool m_recusaDita = false;
    int m_total = 0;
    int m_posicao = 0;
    // The beneficiary's and the lawyer's numbers whose names are on screen.
    QString m_niNomeado[2];
    TBotoesRra m_estado;

    TBotaoFerramenta* m_btnPesquisa = nullptr;
    TBotaoFerramenta* m_btnPrimeiro = nullptr;
    TBotaoFerramenta* m_btnAnterior = nullptr;
    TBotaoFerramenta* m_btnProximo = nullptr;
    TBotaoFerramenta* m_btnUltimo = nullptr;
    TBotaoFerramenta* m_btnInclui = nullptr;
    TBotaoFerramenta* m_btnDesfaz = nullptr;
    TBotaoFerramenta* m_btnExclui = nullptr;
    TBotaoFerramenta* m_btnExcluiAdvogado = nullptr;
    TBotaoFerramenta* m_btnDesfazAdvogado = nullptr;
};

/// The page the declaration frame's factory makes.
std::unique_ptr<IFormRra> CriaFormRra(QWidget* parent, quint8 tipo);

} // namespace zorv

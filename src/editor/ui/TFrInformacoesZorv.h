#pragma once

#include <memory>

#include <QString>
#include <QWidget>

#include "editor/TRegrasInformacoesZorv.h"
#include "editor/TFichaResponsaveis.h"

class QFrame;
class QLabel;

namespace zorv {

namespace Ui {
class TFrInformacoesZorv;
}

class TColecaoZorv;
class TFrDeclaracao;
class TZorv;

/// The declarant information page: the declarant, its indicators, original or
/// rectifying, the special situation and the person responsible.
class TFrInformacoesZorv : public QWidget {
    Q_OBJECT

public:
    explicit TFrInformacoesZorv(QWidget* parent = nullptr);
    ~TFrInformacoesZorv() override;

    void SetZorv(TZorv* zorv) { m_zorv = zorv; }
    void SetColecaoZorv(TColecaoZorv* colecao) { m_colecao = colecao; }
    /// Set-up for the open declaration; `declaracao` may be null (no tabs to switch).
    void Inicializa(TFrDeclaracao* declaracao);
    void Finaliza();
    /// Commits the focused edit and stores the declaration; false keeps the user here.
    bool SalvaAlteracoes();
    /// Leaving the page: year indicators recomputed, then SalvaAlteracoes.
    bool FrameExit();
    /// Entering the page: the description bar of the declarant frame.
    void FrameEnter();
    void FocaNome();

    const TFichaResponsaveis& Responsaveis() const { return m_responsaveis; }

    /// An indicator's row: its panel and the label that shows its value.
    struct LinhaIndicador {
        QFrame* painel;
        QLabel* valor;
    };
    LinhaIndicador Linha(TRegrasInformacoesZorv::Indicador indicador) const;

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void MontaTela();
    void MostraIndicadores();
    void AjustaLayoutResponsavel();
    void AssociaDeclarante();
    void AssociaResponsavel();
    void LigaCamposResponsavel();
    void RecarregaLista();
    void RbRetificadoraClick();
    void AtualizaRecibo(bool retificadora);
    void DeNomeChange(const QString& texto);
    bool DeNomeExit();
    void DblcResponsavelChange(const QString& texto);
    void DblcResponsavelCloseUp(int linha);
    bool DblcResponsavelExit();
    void TravaNome();
    bool DeNomeRespExit(QWidget* destino);
    void GbExit();
    /// Leaving a field of the responsible-person group for outside it.
    void SaidaDoGrupo(QWidget* destino);
    void EdDataEventoEnter();
    void EdDataEventoChange();
    bool EdDataEventoExit();
    void EdDataEventoKeyUp();
    void InstalaSaidas();
    void AplicaEncerramento(const QDate& data);
    void EscreveDataEvento(const QString& texto);
    void MostraErro(const std::exception& e);

    TZorv* m_zorv = nullptr;
    TColecaoZorv* m_colecao = nullptr;
    TFrDeclaracao* m_declaracao = nullptr;
    TFichaResponsaveis m_responsaveis;
    bool m_inicializado = false;
    QString m_dataLembrada;

    // The form (TFrInformacoesZorv.ui).
    std::unique_ptr<Ui::TFrInformacoesZorv> m_ui;
};

} // namespace zorv

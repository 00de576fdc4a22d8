#pragma once

#include <QString>
#include <QWidget>

#include "editor/TFichaInformacoes.h"
#include "editor/TFichaResponsaveis.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace zorv {

class TColecaoZorv;
class TFrDeclaracao;
class TZorv;
class TZorvDateEdit;
class TZorvEdit;
class TZorvLookupCombo;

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

    QLabel* m_lbCpfCnpj = nullptr;
    QLabel* m_lbNome = nullptr;
    QLabel* m_lbNatureza = nullptr;
    TZorvEdit* DeCpfCnpj = nullptr;
    TZorvEdit* DeNome = nullptr;
    QLineEdit* edtNatureza = nullptr;
    QWidget* m_indicadores = nullptr;
    QComboBox* CbTipoEvento = nullptr;
    TZorvDateEdit* EdDataEvento = nullptr;
    QWidget* m_pnlEvento = nullptr;
    QGroupBox* GbRespCnpj = nullptr;
    TZorvEdit* DeRespNoCnpj = nullptr;
    QGroupBox* GbRetificadora = nullptr;
    QRadioButton* RbSimRetificadora = nullptr;
    QRadioButton* RbNaoRetificadora = nullptr;
    TZorvEdit* DeNrRecibo = nullptr;
    QGroupBox* GbResponsavel = nullptr;
    TZorvLookupCombo* DblcResponsavel = nullptr;
    TZorvEdit* DeNomeResp = nullptr;
    TZorvEdit* DeDDD = nullptr;
    TZorvEdit* DeTelefone = nullptr;
    TZorvEdit* DeRamal = nullptr;
    TZorvEdit* DeFax = nullptr;
    TZorvEdit* DeEmail = nullptr;
};

} // namespace zorv

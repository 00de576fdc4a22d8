#pragma once

#include <array>
#include <memory>

#include <QDateEdit>
#include <QDialog>

#include "shell/TRegrasNovaDeclaracao.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace zorv {

class TColecaoZorv;
class TZorv;
class TZorvCustomEdit;
class TZorvEdit;

/// The event date: "dd/MM/yyyy" within 2013, or no date (shown blank). A
/// typed "d/mm/yyyy" of another year is completed to that day of 2013.
class TDataEvento : public QDateEdit {
    Q_OBJECT
public:
    explicit TDataEvento(QWidget* parent = nullptr);
    /// Empty, or the date as "dd/MM/yyyy".
    QString Texto() const;
    void Limpa();

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
};

/// "Nova declaração": the declarant's number and name, year, special
/// situation, nature and indicators of a new declaration, created in the
/// catalogue on OK. A thin window over TRegrasNovaDeclaracao.
class TFoNovaDeclaracao : public QDialog {
    Q_OBJECT
public:
    TFoNovaDeclaracao(TZorv& zorv, TColecaoZorv& colecao, QWidget* parent = nullptr);
    ~TFoNovaDeclaracao() override;

    /// Runs the declarant-type question; false when it was cancelled.
    bool EscolheTipo();
    /// Lays the window out for a person or a company.
    void Prepara(bool pf);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void done(int resultado) override;

private:
    void Monta();
    void AtualizaOk();
    void MudaNatureza();
    void MudaAno();
    void MudaSituacao(bool sim);
    void AplicaAno(bool sim);
    void AplicaEstabelecimento(TRegrasNovaDeclaracao::Estabelecimento e);
    void AplicaIndicadores();
    bool SaiNi();
    void Ok();
    bool SaidaSemVerificacao(const QFocusEvent* evento) const;
    int Natureza() const;
    QCheckBox* Caixa(TRegrasNovaDeclaracao::Indicador i) const { return m_caixas[i]; }

    TZorv& m_zorv;
    TRegrasNovaDeclaracao m_regras;
    bool m_pf = false;
    bool m_ajustando = false;
    bool m_verificandoNi = false;

    QLabel* m_lblNI = nullptr;
    TZorvCustomEdit* m_edtNI = nullptr;
    QLabel* m_lblNome = nullptr;
    TZorvEdit* m_deNome = nullptr;
    QComboBox* m_cbAnoRet = nullptr;
    QGroupBox* m_grpSituacao = nullptr;
    QRadioButton* m_rbNao = nullptr;
    QRadioButton* m_rbSim = nullptr;
    QLabel* m_lblTipoEvento = nullptr;
    QComboBox* m_cbTipoEvento = nullptr;
    TDataEvento* m_edtDataEvento = nullptr;
    QLabel* m_lblNatureza = nullptr;
    QComboBox* m_cbNatureza = nullptr;
    std::array<QCheckBox*, TRegrasNovaDeclaracao::QuantidadeIndicadores> m_caixas{};
    QPushButton* m_bbOK = nullptr;
    QPushButton* m_bbOKInabilitado = nullptr;
    QPushButton* m_bbCancel = nullptr;
};

/// Shows the new-declaration dialog over the main window; true when a
/// declaration was created (and `zorv` holds it). False while one is open.
bool ExibeNovaDeclaracao(TZorv& zorv, TColecaoZorv& colecao);

} // namespace zorv

#pragma once

#include <array>
#include <memory>

#include <QDateEdit>
#include <QDialog>

#include "shell/TRegrasNovaDeclaracao.h"

class QCheckBox;

namespace zorv {

class TColecaoZorv;
class TZorv;
class TZorvCustomEdit;
class TZorvEdit;

namespace Ui {
class TFoNovaDeclaracao;
}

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
    /// What the form cannot say: the look from the palette, the natures' codes, the wiring.
    void Liga();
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

    std::unique_ptr<Ui::TFoNovaDeclaracao> m_ui;
    TZorv& m_zorv;
    TRegrasNovaDeclaracao m_regras;
    bool m_pf = false;
    bool m_ajustando = false;
    bool m_verificandoNi = false;

    std::array<QCheckBox*, TRegrasNovaDeclaracao::QuantidadeIndicadores> m_caixas{};
};

/// Shows the new-declaration dialog over the main window; true when a
/// declaration was created (and `zorv` holds it). False while one is open.
bool ExibeNovaDeclaracao(TZorv& zorv, TColecaoZorv& colecao);

} // namespace zorv

#pragma once

#include <memory>

#include "widgets/TFormAssistNovo.h"

namespace zorv {

class TFrPesquisaDeclaracoes;
class TFrResultTrans;

namespace Ui {
class TFoAssistTransmissao;
}

/// "Transmissão de declaração": the certificate choice, the written files
/// of a folder not yet transmitted, their transmission one by one with each
/// status, and the certificate notice.
class TFoAssistTransmissao : public TFormAssistNovo {
    Q_OBJECT
public:
    explicit TFoAssistTransmissao(QWidget* parent = nullptr);
    ~TFoAssistTransmissao() override;

    bool Certificado() const { return m_certificado; }
    void SetCertificado(bool valor) { m_certificado = valor; }
    TFrResultTrans& FrResultTrans() const;
    TFrPesquisaDeclaracoes& FrPesquisaDeclaracoes() const;
    /// The files transmitted whose receipt file now lies beside them.
    QStringList ArquivosComRecibo() const;

    /// Asks about printing the receipts when something was transmitted
    /// (yes prints them through the entry points), then clears the frames.
    void Finaliza();

private:
    /// What the form cannot say: the site's address and the signals.
    void PreparaPaginas();
    void Pesquisa();
    void AtualizaPasta();
    void SpeedButton1Click();
    void FrPesquisaDeclaracoesChangeSelection();

    std::unique_ptr<Ui::TFoAssistTransmissao> m_ui;
    QStringList m_itensPesquisa;
    bool m_certificado = false;
    bool m_pastaMudou = false;
};

/// The entry of the main form's transmission command: runs the wizard modally.
void ExibeTransmissao();

} // namespace zorv

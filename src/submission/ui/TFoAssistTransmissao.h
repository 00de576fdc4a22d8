#pragma once

#include "widgets/TFormAssistNovo.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace zorv {

class TFrPesquisaDeclaracoes;
class TFrResultTrans;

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
    TFrResultTrans& FrResultTrans() const { return *m_resultado; }
    TFrPesquisaDeclaracoes& FrPesquisaDeclaracoes() const { return *m_pesquisa; }
    /// The files transmitted whose receipt file now lies beside them.
    QStringList ArquivosComRecibo() const;

    /// Asks about printing the receipts when something was transmitted
    /// (yes prints them through the entry points), then clears the frames.
    void Finaliza();

private:
    QWidget* CriaPagina1();
    QWidget* CriaPagina2();
    QWidget* CriaPagina3();
    QWidget* CriaPagina4();
    void Pesquisa();
    void AtualizaPasta();
    void SpeedButton1Click();
    void FrPesquisaDeclaracoesChangeSelection();

    TFrPesquisaDeclaracoes* m_pesquisa = nullptr;
    TFrResultTrans* m_resultado = nullptr;
    QStringList m_itensPesquisa;
    bool m_certificado = false;
    bool m_pastaMudou = false;

    QCheckBox* CkbCertificado = nullptr;
    QLineEdit* EdArquivo = nullptr;
    QPushButton* SpeedButton1 = nullptr;
};

/// The entry of the main form's transmission command: runs the wizard modally.
void ExibeTransmissao();

} // namespace zorv

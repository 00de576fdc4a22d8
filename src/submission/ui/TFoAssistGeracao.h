#pragma once

#include <memory>

#include "widgets/TFormAssistNovo.h"

namespace zorv {

class TArquivoZorv;
class TColecaoZorv;
class TFrResultTrans;
class TFrZorvVerifica;
class TZorv;

namespace Ui {
class TFoAssistGeracao;
}

/// "Gravação da declaração": the state of delivery, the verification of
/// pending issues (errors stop it), the folder, the write with progress and
/// cancel, the offer to transmit at once, and the summary with the receipt
/// to print.
class TFoAssistGeracao : public TFormAssistNovo {
    Q_OBJECT
public:
    TFoAssistGeracao(QWidget* parent, TZorv& zorv, TColecaoZorv& colecao);
    ~TFoAssistGeracao() override;

    // The states' work and routing.
    void Verifica();
    int DestinoVerificacao();
    void CalculaNomes();
    void Grava();
    int DestinoGravacao();
    void Transmite();
    int DestinoTransmissao();
    /// Page 8: Sim chosen (and the certificate ticked).
    bool TransmitirAgora() const;
    bool ComCertificado() const;
    void NaoTransmite();

    /// The generation's result code (101 until something was written).
    int Resultado() const { return m_resultado; }
    QString ArquivoGerado() const { return m_arquivoGerado; }
    bool ImprimirRecibo() const;
    TFrZorvVerifica& FrZorvVerifica() const;
    TFrResultTrans& FrResultTrans() const;
    /// The database file the writer reads (the open declaration's by default).
    void SetArquivoBanco(const QString& arquivo) { m_arquivoBanco = arquivo; }

    void BotaoCancelarOnClick();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    /// What the form cannot say: the UF's entry, the texts known at run time, the signals.
    void PreparaPaginas();
    /// The folder page may be left: the path is accepted (its message shown when not).
    bool LocalValido();
    void CarregaUFs();
    void DBLCUFCloseUp();
    void btnLocalizarClick();
    void RBSimClick();
    void RBNaoClick();
    void MostraErro(const QString& texto, bool primeiraParte);
    QString Pasta() const;

    std::unique_ptr<Ui::TFoAssistGeracao> m_ui;
    TZorv& m_zorv;
    TColecaoZorv& m_colecao;
    std::unique_ptr<TArquivoZorv> m_arquivo;
    std::unique_ptr<class TProgressoGeracao> m_progresso;
    int m_resultado = 101;
    int m_quantidade = 0;
    bool m_verificando = false;
    bool m_gravando = false;
    bool m_parar = false;
    QString m_ni, m_anoArquivo, m_nomeArquivo, m_pastaPadrao, m_arquivoGerado, m_arquivoBanco;
};

/// The entry of the main form's command: runs the wizard for the open
/// declaration (false at once when one is open). True when the file was
/// written and "Imprimir Recibo" is ticked; `nomeArquivo` receives the file.
bool ExecutaAssistenteGeracao(QString& nomeArquivo, TZorv& zorv, TColecaoZorv& colecao);

} // namespace zorv

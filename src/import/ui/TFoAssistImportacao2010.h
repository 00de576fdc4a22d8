#pragma once

#include <array>
#include <memory>

#include "import/TExecucaoImportacao.h"
#include "import/TRegrasAssistImportacao.h"
#include "import/ui/PaginasImportacao.h"
#include "widgets/TFormAssistNovo.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;

namespace zorv {

namespace Ui {
class TFoAssistImportacao2010;
}

class TColecaoZorv;
class TPainelConflito;
class TWKZOpenDialogBox;
class TZorv;
class TZorvEdit;

/// "Importação de arquivos": the file, the declarant's year and indicators,
/// the analysis and the import with progress inside the Avançar click, the
/// beneficiary conflicts on Panel13, and the summary.
class TFoAssistImportacao2010 : public TFormAssistNovo {
    Q_OBJECT
public:
    /// Page numbers of the four states.
    enum Pagina { PgArquivo = 1, PgDeclarante = 2, PgAnalise = 3, PgResumo = 4 };

    TFoAssistImportacao2010(QWidget* parent, TColecaoZorv& colecao);
    ~TFoAssistImportacao2010() override;

    // The states' actions.
    void PreparaArquivo();
    void EntraDeclarante();
    void AnalisaEImporta();
    bool NaturezaDivergente() const { return m_estabelecimento; }
    void MostraErroEstabelecimento();

    /// The folder of the last file chosen in the dialog (empty: none).
    QString DiretorioEscolhido() const { return m_diretorioEscolhido; }
    bool MostrarRelatorio() const;
    QString ArquivoEscolhido() const { return m_arquivo; }
    quint8 Versao() const { return m_versao; }
    TPainelConflito& Painel() const { return *m_painel; }
    /// The run this wizard drives; its result once the wizard closed.
    TExecucaoImportacao& Execucao() { return m_execucao; }
    /// The indicators' boxes, in the rules' order.
    const std::array<QCheckBox*, TRegrasAssistImportacao::Indicadores>& Caixas() const { return m_caixas; }
    /// The objectName of a summary count's label.
    static const char* NomeRotulo(TRegrasAssistImportacao::Contagem contagem);

protected:
    void Encerra(bool ok) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    /// Lays the form's pages out on `paginas` and wires their controls.
    void LigaPaginas(QStackedWidget& paginas);

    void EdArquivoChange(const QString& texto);
    void btLocalizarClick();
    void ReconheceLeiaute();
    void CbAnoCalendarioChange(int indice);
    void CheckOpcoes();
    void PreencheDadosDeclarante();
    /// Whether the declaration exists; `m_recusada` when its file was refused.
    bool LocalizaDeclaracao(const QString& ano, bool especial);
    void MostraResumo();
    void MostraErros(bool mostra);
    void FechaAnalise();
    void BotaoAvancarPainel();

    std::unique_ptr<Ui::TFoAssistImportacao2010> m_ui;
    TColecaoZorv& m_colecao;
    std::unique_ptr<TZorv> m_zorv;
    std::unique_ptr<TWKZOpenDialogBox> m_dialogo;
    std::unique_ptr<class TProgressoAssistente> m_progresso;
    QString m_arquivo;
    QString m_diretorioEscolhido;
    quint8 m_versao = 0;
    bool m_primeiraLinhaVazia = false;
    int m_fase = 0;
    bool m_executando = false;
    bool m_estabelecimento = false;
    bool m_preenchendo = false;
    bool m_recusada = false;

    // File page.
    QLineEdit* EdArquivo = nullptr;
    QPushButton* SpeedButton1 = nullptr;
    QFrame* bgAnaliseInicial = nullptr;
    QLabel* lbAnaliseInicial = nullptr;
    // Declarant page.
    paginas_importacao::TPaginaDeclarante m_declarante;
    std::array<QFrame*, TRegrasAssistImportacao::Indicadores> m_paineis{};
    std::array<QCheckBox*, TRegrasAssistImportacao::Indicadores> m_caixas{};
    QCheckBox* CBEspecial = nullptr;
    QFrame* PnTipoEvento = nullptr;
    QComboBox* CbTipoEvento = nullptr;
    QFrame* pnlDataEvento = nullptr;
    QDateEdit* EdDataEvento = nullptr;
    // Analysis page.
    QStackedWidget* m_pilhaAnalise = nullptr;
    QFrame* Panel6 = nullptr;
    QFrame* Panel11 = nullptr;
    QProgressBar* Gauge1 = nullptr;
    QProgressBar* Gauge4 = nullptr;
    QLabel* Label27 = nullptr;
    TPainelConflito* m_painel = nullptr;
    // Summary page.
    QList<QLabel*> m_contagens;
    QLabel* lblMnsErro = nullptr;
    QCheckBox* CheckMostrRel = nullptr;
    // Last: let go of the progress and the conflict panel before they go.
    TExecucaoImportacao m_execucao;
};

/// The entry of the main form and the initial dialog: runs the wizard once
/// (false at once when one is open); true when the run was neither stopped
/// nor cancelled. `nomeLog` comes back unchanged; `fim` receives the run's
/// result and declarant for the error report.
bool ExecutaAssistenteImportacao(QString& nomeLog, TColecaoZorv& colecao, bool& mostrarRelatorio,
                                 int& quantidade, TFimImportacao& fim);

} // namespace zorv

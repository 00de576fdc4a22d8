#pragma once

#include <array>
#include <memory>

#include "platform/compressao/TCompressao.h"
#include "import/ui/PaginasImportacao.h"
#include "import/ui/TFormAssist.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QRadioButton;
class QStackedWidget;

namespace zorv {

namespace Ui {
class TFoAssistImportacao;
}

class TColecaoZorv;
class TErros;
class TWKZOpenDialogBox;
class TZorv;
class TZorvGridImpDecl;

/// "Assistente de análise/importação de arquivos": an earlier year's
/// declaration, a text file of the older fixed-width layout or a recorded
/// declaration expanded first; the declarant's data read from the header,
/// a preview of the value records, and the import, which stores nothing.
class TFoAssistImportacao : public TFormAssist {
    Q_OBJECT
public:
    /// State numbers; state 12 (the message page) sits at index 8.
    enum Estado {
        EsIntroducao = 1,
        EsArquivo,
        EsDescompressao,
        EsDeclarante,
        EsAmostra,
        EsImportacao,
        EsResumo,
        EsErro
    };

    TFoAssistImportacao(QWidget* parent, TColecaoZorv& colecao, QString& nomeLog);
    ~TFoAssistImportacao() override;

    // The states' actions and decisions.
    void PreparaArquivo();
    void Descomprime();
    void EntraDeclarante();
    /// Leaving the declarant page: 186 shown when the establishment flag
    /// asks for it (the page stays).
    bool SaiDeclarante();
    void EntraAmostra();
    void Importa();
    void MostraResumo();
    void SetErro(const QString& texto);

    bool Gravado() const { return m_tipo.Gravado; }
    quint8 Marcador() const { return m_tipo.Marcador; }
    int ResultadoDescompressao() const { return m_descompressao; }
    int ResultadoImportacao() const { return m_resultadoImportacao; }
    QString ArquivoEscolhido() const { return m_arquivo; }
    QString AnoFormato() const { return m_anoFormato; }
    QString DiretorioEscolhido() const { return m_diretorioEscolhido; }
    TZorv& Declaracao() { return *m_zorv; }
    compressao::TCompressao& Compressao() { return m_compressao; }

    /// The nine counters of the import, in the Part's order: declarations,
    /// added, replaced, summed, rejected beneficiaries, rejected records,
    /// funds or clubs, processes, warnings.
    enum Contador {
        Declaracoes,
        Adicionados,
        Substituidos,
        Consolidados,
        Rejeitados,
        RegistrosRejeitados,
        Fundos,
        Processos,
        Avisos,
        Contadores
    };
    qint32 Contagem(Contador c) const { return m_contadores[c]; }
    bool MostrarRelatorio() const;

    /// Stops an expansion as well, running or not.
    void BotaoCancelarOnClick() override;

private:
    /// Lays the form's pages out on `paginas` and wires their controls.
    void LigaPaginas(QStackedWidget& paginas);
    /// The declarant page may be left: name, year and nature accepted.
    bool DeclaranteValido();
    void Botoes(bool voltar, bool avancar, bool concluir, bool cancelar, bool fechar = false);

    void EdArquivoChange(const QString& texto);
    void BitBtn1Click();
    void CbAnoRetChange(int indice);
    void CbTipoDeclarChange(int indice);
    void AjustaPerguntas();
    /// The page's heading and the name's panel by whether the declaration is
    /// stored; after a year is picked the heading writes "Declarante".
    void AtualizaTitulo(bool aposEscolherAno);
    void PreencheAmostra();

    std::unique_ptr<Ui::TFoAssistImportacao> m_ui;
    TColecaoZorv& m_colecao;
    QString& m_nomeLog;
    std::unique_ptr<TErros> m_erros;
    std::unique_ptr<TZorv> m_zorv;
    std::unique_ptr<TWKZOpenDialogBox> m_dialogo;
    compressao::TCompressao m_compressao;
    QString m_arquivo;
    QString m_diretorioEscolhido;
    QString m_anoFormato;
    QString m_anoCabecalho;
    quint8 m_naturezaCabecalho = 0;
    bool m_depositarioCabecalho = false;
    struct {
        bool Gravado = false;
        quint8 Marcador = 0;
    } m_tipo;
    int m_descompressao = 0;
    bool m_cabecalho = false;
    bool m_existe = false;
    bool m_estabelecimento = false;
    bool m_preenchendo = false;
    int m_resultadoImportacao = 0;
    std::array<qint32, Contadores> m_contadores{};

    QLineEdit* EdArquivo = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QProgressBar* Gauge3 = nullptr;
    paginas_importacao::TPaginaDeclarante m_declarante;
    QRadioButton* RBAdSim = nullptr;
    QRadioButton* RbAdNao = nullptr;
    QRadioButton* RBNatSim = nullptr;
    QRadioButton* RBNatNao = nullptr;
    TZorvGridImpDecl* grdImpDecl = nullptr;
    QProgressBar* Gauge10 = nullptr;
    QLabel* Label20 = nullptr;
    std::array<QLabel*, Contadores> m_rotulos{};
    QLabel* lblMnsErro = nullptr;
    QCheckBox* CheckMostrRel = nullptr;
    QLabel* LErro = nullptr;
};

/// The entry of the main form's hidden command: runs the wizard once (false
/// at once when one is open); true when a declaration was imported.
bool ExecutaAssistenteImportacaoAntigo(QString& nomeLog, TColecaoZorv& colecao, bool& mostrarRelatorio,
                                       int& quantidade);

} // namespace zorv

#pragma once

#include <memory>

#include <QStringList>

#include "reports/CodigoRelatorio.h"
#include "widgets/TBuscaDigitada.h"
#include "widgets/TFormAssistNovo.h"

class QKeyEvent;
class QStackedWidget;
class QTimer;

namespace zorv {

namespace Ui {
class TFoAssistRelatorios;
}

class IPesquisaBeneficiario;
class IPesquisaDeclaracoes;
class TRegrasAssistRelatorios;
class TColecaoZorv;
class TListaDeclaracoes;
class TZorv;

/// "Impressão": lets the user pick the declaration (page 2), the saved
/// declaration files (pages 6 and 3) or one beneficiary (page 4) for a print
/// request. Only one exists at a time.
class TFoAssistRelatorios : public TFormAssistNovo {
    Q_OBJECT
public:
    /// Builds the pages and states and, when the request shows the wizard,
    /// enters its start state.
    TFoAssistRelatorios(QWidget* dono, TRegrasAssistRelatorios& logica, TZorv& zorv, TColecaoZorv& colecao,
                        const QString& titulo);
    ~TFoAssistRelatorios() override;

    void MostraPagina(int id) override;
    bool ExecutaPagina(int id) override;
    bool PodeAvancar(int indice) override;

    /// Reads the catalogue (once, also when page 2 already did); false when it
    /// could not be read.
    bool AbreCatalogo();
    /// The presentation the settings chose.
    void SetVisualizar(bool visualizar);
    bool Visualizar() const;
    /// Next as the grids' double click runs it: allowed, then run.
    void BotaoAvancarOnClick();
    /// Ends the frames' work: the search lets go of the declaration, the
    /// saved-files selection is cleared.
    void Finaliza();

    const QStringList& Arquivos() const { return m_arquivos; }
    const QString& NiEscolhido() const { return m_ni; }
    TListaDeclaracoes& Lista() { return *m_lista; }
    /// The type-ahead's clock (tests give their own).
    void SetRelogio(TBuscaDigitada::Relogio relogio);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    /// Lays the form's pages out on `paginas`, puts the search frames in and
    /// wires the controls.
    void LigaPaginas(QStackedWidget& paginas);
    void EntraGrade();
    void EntraArquivos();
    void EntraBeneficiario();
    bool SaiGrade();
    bool SaiLocal();
    bool SaiBeneficiario();
    /// Enter in the beneficiary search's criteria: the frame's, not Next.
    bool EnterDaPesquisa(QObject* objeto, const QKeyEvent* tecla) const;
    void Filtra();
    void SelecaoArquivosMudou();
    void TickBusca();
    void EscolhePasta();

    std::unique_ptr<Ui::TFoAssistRelatorios> m_ui;
    TRegrasAssistRelatorios& m_logica;
    TZorv& m_zorv;
    TColecaoZorv& m_colecao;
    std::unique_ptr<TListaDeclaracoes> m_lista;
    std::unique_ptr<IPesquisaBeneficiario> m_pesquisa;
    std::unique_ptr<IPesquisaDeclaracoes> m_declaracoes;
    TBuscaDigitada m_busca;
    QStringList m_arquivos;
    QString m_ni;
    int m_catalogo = 0; // 0 not read, 1 read, -1 failed

    QTimer* m_timerBusca = nullptr;
};

/// Runs a print request of kind `tipo` (1 to 10) and answers the code of the
/// report to run (0: nothing). `declaracaoAberta`: `zorv` already holds a
/// copy of the open declaration; otherwise the declaration chosen on the
/// grid is loaded into it. `lista` receives the chosen saved files (kind 2),
/// `ni` the chosen beneficiary's masked number (kind 4). The settings of
/// Zorv.ini are read before and written after every wizard.
Rel ExecutaAssistenteImpressao(int tipo, bool declaracaoAberta, QStringList& lista, TZorv& zorv,
                               TColecaoZorv& colecao, const QString& titulo, QString& ni,
                               QWidget* dono = nullptr);

} // namespace zorv

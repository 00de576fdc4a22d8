#pragma once

#include <memory>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "editor/SlotsDeclaracao.h"
#include "editor/saude/FiltroPesquisaPlanoSaude.h"

class QStandardItemModel;
class QLineEdit;

namespace zorv {

namespace Ui {
class TfrmPlanoSaude;
}

class TBotaoFerramenta;
class TwkzPlanoSaude;
class TwkzTitularPlanoSaude;
class TwkzDependentePlanoSaude;
class TwkzPlanoSaudeDAO;
class TwkzTitularPlanoSaudeDAO;
class TwkzDependentePlanoSaudeDAO;
struct TwkzRelacaoDependencia;

/// The collective health-plan page: the operators, the holders of the
/// operator shown and the dependants of the holder shown. Each level is
/// stored as soon as the user leaves its panel (or a dependant row is left).
class TfrmPlanoSaude : public QWidget, public IFormPlanoSaude {
    Q_OBJECT
public:
    enum ColunaDependente { ColCpf, ColNome, ColNascimento, ColRelacao, ColValor, ColunasDependente };
    // Roles of the dependants' first cell.
    static constexpr int PapelId = Qt::UserRole + 1;
    static constexpr int PapelCdRelacao = Qt::UserRole + 2;

    explicit TfrmPlanoSaude(QWidget* parent = nullptr);
    ~TfrmPlanoSaude() override;

    // IFormPlanoSaude
    QWidget* Widget() override { return this; }
    void Inicializa(TZorv* zorv) override;
    void MostraAtual() override;
    void Posicionar(const QString& id, const QString& ficha, const QString& campo) override;

    // Operator buttons.
    void PrimeiraOperadora();
    void OperadoraAnterior();
    void ProximaOperadora();
    void UltimaOperadora();
    void IncluiOperadora();
    void ExcluiOperadora();
    void DesfazOperadora();
    void PesquisaOperadora();
    // Holder buttons.
    void PrimeiroTitular();
    void TitularAnterior();
    void ProximoTitular();
    void UltimoTitular();
    void IncluiTitular();
    void ExcluiTitular();
    void DesfazTitular();
    void PesquisaTitular();
    // Dependant buttons.
    void IncluiDependente();
    void ExcluiDependente();
    void DesfazDependente();

    /// Stores the operator typed; false when refused (said, focus placed).
    bool GravaOperadora();
    /// Stores the holder typed; false when refused.
    bool GravaTitular();
    /// Checks and stores the dependant row being edited; false when refused.
    bool GravaDependente();
    /// Checks one dependant cell's text; answers the text to keep or refuses.
    bool ValidaCelula(int linha, int coluna, QString& texto);

    qint32 IdOperadora() const;
    qint32 IdTitular() const;
    int LinhaDependente() const;
    QStandardItemModel& Dependentes() { return *m_dependentes; }
    const std::vector<TwkzRelacaoDependencia>& Relacoes() const { return m_relacoes; }
    const std::vector<TLinhaOperadoraPlano>& Operadoras() const { return m_operadoras; }
    const std::vector<TLinhaTitularPlano>& Titulares() const { return m_titulares; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void MontaBotoes();
    void InstalaSaidas();
    void CarregaOperadoras();
    void CarregaOperadora(int indice);
    void CarregaTitulares();
    void CarregaTitular(int indice);
    void CarregaDependentes();
    void LimpaOperadora();
    void LimpaTitular();
    void LimpaDependentes();
    void AtualizaContadorOperadora();
    void AtualizaContadorTitular();
    void AtualizaContadorDependente();
    void AtualizaBotoes();
    void AtualizaTotal();
    void GuardaOperadora();
    void RestauraOperadora();
    void GuardaTitular();
    void RestauraTitular();
    bool SaiCnpjOperadora();
    bool SaiRegistroAns();
    bool SaiCpfTitular();
    void SaiValorTitular();
    bool SaiDependentes();
    bool FocoInicial();
    void Recusa(const QString& mensagem, QWidget* foco);
    void Foca(QWidget* foco);
    /// A CNPJ or CPF edit's text: the digits while it has the focus or the
    /// number is not whole and valid, else the masked number.
    void MostraNi(QLineEdit* edit, const QString& texto);
    /// The grid got the focus: the tree shows the dependants' section and the
    /// CPF column is selected.
    void EntraDependentes(bool clique);
    /// The form's resize rule: the columns widened or narrowed alike to the
    /// grid's width.
    void AjustaColunas();
    void FocaCelula(int linha, int coluna);
    int IndiceOperadora(qint32 id) const;
    int IndiceTitular(qint32 id) const;
    bool DependenteVazio(int linha) const;
    QString TextoCelula(int linha, int coluna) const;
    qint64 ValorCelula(int linha) const;
    void AvancaComEnter(QLineEdit* edit, bool voltar);

    std::unique_ptr<Ui::TfrmPlanoSaude> m_ui;
    TZorv* m_zorv = nullptr;
    std::unique_ptr<TwkzPlanoSaude> m_operadora;
    std::unique_ptr<TwkzTitularPlanoSaude> m_titular;
    std::unique_ptr<TwkzDependentePlanoSaude> m_dependente;
    std::unique_ptr<TwkzPlanoSaudeDAO> m_daoOperadora;
    std::unique_ptr<TwkzTitularPlanoSaudeDAO> m_daoTitular;
    std::unique_ptr<TwkzDependentePlanoSaudeDAO> m_daoDependente;
    std::vector<TwkzRelacaoDependencia> m_relacoes;
    std::vector<TLinhaOperadoraPlano> m_operadoras;
    std::vector<TLinhaTitularPlano> m_titulares;
    int m_opAtual = -1;
    int m_titAtual = -1;
    // Snapshots: formatted number, name and registration (or amount).
    QStringList m_fotoOperadora, m_fotoTitular;
    QStandardItemModel* m_dependentes = nullptr;
    // The dependant row being edited (-1 none) and whether it is new.
    int m_depEditando = -1;
    bool m_depNovo = false;
    bool m_carregando = false;
    // Set while the page itself moves the focus: no exit check runs then.
    bool m_movendoFoco = false;
    // Focus moves the page queued (a refused field's): the focus rules wait for them.
    int m_focosPendentes = 0;
    bool m_fechando = false;
    std::vector<QPointer<QObject>> m_saidas;
    TBotaoFerramenta *m_opPesquisar = nullptr, *m_opPrimeira = nullptr, *m_opAnterior = nullptr,
                     *m_opProxima = nullptr, *m_opUltima = nullptr, *m_opInclui = nullptr,
                     *m_opExclui = nullptr, *m_opDesfaz = nullptr;
    TBotaoFerramenta *m_tiPesquisar = nullptr, *m_tiPrimeiro = nullptr, *m_tiAnterior = nullptr,
                     *m_tiProximo = nullptr, *m_tiUltimo = nullptr, *m_tiInclui = nullptr,
                     *m_tiExclui = nullptr, *m_tiDesfaz = nullptr;
    TBotaoFerramenta *m_deInclui = nullptr, *m_deExclui = nullptr, *m_deDesfaz = nullptr;
};

/// Made by the declaration frame for its page "PlanoSaude".
std::unique_ptr<IFormPlanoSaude> CriaFormPlanoSaude(QWidget* parent);

} // namespace zorv

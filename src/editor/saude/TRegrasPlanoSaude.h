#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QAbstractTableModel>
#include <QString>

#include "editor/saude/FiltroPesquisaPlanoSaude.h"
#include "model/CodigoMensagem.h"
#include "model/CodigoObjeto.h"

namespace zorv {

class TMonetario;
class TZorv;
class TwkzPlanoSaude;
class TwkzTitularPlanoSaude;
class TwkzDependentePlanoSaude;
class TwkzPlanoSaudeDAO;
class TwkzTitularPlanoSaudeDAO;
class TwkzDependentePlanoSaudeDAO;
struct TwkzRelacaoDependencia;

/// A dependant row as the grid shows it: the masked CPF, the name, the birth
/// date DD/MM/YYYY, "code - description" and the amount with two decimals.
struct TLinhaDependentePlano {
    qint32 Id = 0;
    QString Cpf;
    QString Nome;
    QString Nascimento;
    QString Relacao;
    QString Valor;
    QString CdRelacao;
    /// No cell holds text.
    bool Vazia() const;
};

/// The dependants of the holder shown, as the grid edits them. The texts are
/// written only after the rules accepted them; a written text marks its row
/// as the one being edited.
class TModeloDependentesPlano : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Coluna { ColCpf, ColNome, ColNascimento, ColRelacao, ColValor, Colunas };
    // Roles of the first cell.
    static constexpr int PapelId = Qt::UserRole + 1;
    static constexpr int PapelCdRelacao = Qt::UserRole + 2;

    explicit TModeloDependentesPlano(QObject* parent = nullptr);

    int rowCount(const QModelIndex& pai = QModelIndex()) const override;
    int columnCount(const QModelIndex& pai = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    /// The text of a cell (EditRole), or the relation code (PapelCdRelacao).
    bool setData(const QModelIndex& indice, const QVariant& valor, int papel = Qt::EditRole) override;

    const TLinhaDependentePlano& Linha(int linha) const { return m_linhas.at(size_t(linha)); }
    QString Texto(int linha, int coluna) const;
    void Substitui(std::vector<TLinhaDependentePlano> linhas);
    /// Appends an empty row; its index.
    int AcrescentaVazia();
    void Remove(int linha);

    /// Called with the row whose text changed through setData.
    std::function<void(int linha)> AoEditar;

private:
    std::vector<TLinhaDependentePlano> m_linhas;
};

/// The rules of the health-plan page without its widgets: the operators and
/// the holders of the operator shown, the operator, holder and dependant
/// being typed, their checks and their storing. Every way out of the page
/// asks `SalvaAlteracoes` whether it may leave. Refusals are shown here
/// (through the message gate); where the focus goes is answered, the page
/// moves it.
class TRegrasPlanoSaude {
public:
    enum class Campo {
        Nenhum,
        CnpjOperadora,
        RegistroAns,
        NomeOperadora,
        CpfTitular,
        NomeTitular,
        ValorTitular,
        /// A cell of the dependants' grid (Linha, Coluna).
        Dependente
    };
    enum class Direcao { Primeiro, Anterior, Proximo, Ultimo };

    /// A refusal (its message number, already shown) or, without one, where
    /// the focus goes next (Nenhum: where it is).
    struct Resposta {
        quint16 Codigo = 0;
        Campo Foco = Campo::Nenhum;
        int Linha = -1;
        int Coluna = -1;
        bool Ok() const { return Codigo == 0; }
    };

    struct Botoes {
        bool PesquisaOperadora = false, ExcluiOperadora = false, AnterioresOperadora = false,
             ProximasOperadora = false;
        bool PesquisaTitular = false, ExcluiTitular = false, AnterioresTitular = false,
             ProximosTitular = false, IncluiTitular = false, DesfazTitular = false;
        bool IncluiDependente = false, ExcluiDependente = false, DesfazDependente = false;
    };

    TRegrasPlanoSaude();
    ~TRegrasPlanoSaude();
    TRegrasPlanoSaude(const TRegrasPlanoSaude&) = delete;
    TRegrasPlanoSaude& operator=(const TRegrasPlanoSaude&) = delete;

    /// Opens the data access, loads the operators and the relations.
    void Inicializa(TZorv* zorv);
    bool Iniciada() const { return m_operadora != nullptr; }

    /// Called when the operator or the holder shown changed (loaded,
    /// cleared): the page shows the texts again.
    std::function<void()> AoMudarOperadora;
    std::function<void()> AoMudarTitular;

    // The texts typed in the two upper panels.
    void SetCnpjOperadora(const QString& texto);
    void SetRegistroAns(const QString& texto);
    void SetNomeOperadora(const QString& texto);
    void SetCpfTitular(const QString& texto);
    void SetNomeTitular(const QString& texto);
    /// Digits only.
    QString CnpjOperadora() const { return m_cnpj; }
    /// Digits only, shown as NNNNN-D when complete.
    QString RegistroAns() const { return m_ans; }
    QString NomeOperadora() const { return m_nomeOperadora; }
    QString CpfTitular() const { return m_cpf; }
    QString NomeTitular() const { return m_nomeTitular; }
    /// The holder's amount, the value the amount edit is bound to.
    TMonetario& ValorTitular();

    qint32 IdOperadora() const;
    qint32 IdTitular() const;
    const std::vector<TLinhaOperadoraPlano>& Operadoras() const { return m_operadoras; }
    const std::vector<TLinhaTitularPlano>& Titulares() const { return m_titulares; }
    const std::vector<TwkzRelacaoDependencia>& Relacoes() const { return m_relacoes; }
    TModeloDependentesPlano& Dependentes() { return m_dependentes; }

    QString ContadorOperadora() const;
    QString ContadorTitular() const;
    /// With the grid's current row.
    QString ContadorDependente(int linhaAtual) const;
    Botoes EstadoBotoes() const;
    /// The holder's amount plus the dependants', formatted.
    QString Total() const;
    /// Where the focus goes when the holder's or the dependants' panel is
    /// entered: the CNPJ without a stored operator, the holder's CPF without
    /// a stored holder; Nenhum otherwise.
    Campo FocoInicial() const;

    // Operator level.
    Resposta SaiCnpjOperadora();
    Resposta SaiRegistroAns();
    /// Text typed that is not stored as it is.
    bool OperadoraPendente() const;
    Resposta GravaOperadora();
    /// Stores what is pending, then starts a new operator.
    Resposta IncluiOperadora();
    /// Stores what is pending first; a refusal keeps the operator.
    Resposta NavegaOperadora(Direcao direcao);
    /// Asks first for a stored operator.
    void ExcluiOperadora();
    /// Back to the operator as loaded; what is pending below it is stored first.
    Resposta DesfazOperadora();

    // Holder level.
    Resposta SaiCpfTitular();
    void SaiValorTitular();
    bool TitularPendente() const;
    Resposta GravaTitular();
    Resposta IncluiTitular();
    Resposta NavegaTitular(Direcao direcao);
    void ExcluiTitular();
    Resposta DesfazTitular();
    /// The holder search has something to search.
    bool PodePesquisarTitular() const;

    // Dependants.
    /// Checks a cell's text; on success `texto` is what the cell keeps.
    Resposta ValidaCelula(int linha, int coluna, QString& texto);
    /// Checks and writes a cell's text.
    Resposta AceitaCelula(int linha, int coluna, const QString& texto);
    /// The row being edited (-1 none) and whether it is a new one.
    int LinhaEditada() const { return m_depEditando; }
    bool LinhaNova() const { return m_depNovo; }
    /// Checks and stores the row being edited; stored, the rows are read
    /// again and the answer's Linha is where the stored row is now.
    Resposta GravaDependente();
    /// The row of a stored dependant (-1 none).
    int LinhaDoDependente(qint32 id) const;
    /// Leaving the grid: an empty row is dropped, an incomplete one refused,
    /// the rest stored.
    Resposta ConfirmaDependente();
    /// Appends a row after the row being edited was confirmed.
    Resposta IncluiDependente();
    /// Asks first; true when the row went.
    bool ExcluiDependente(int linha);
    void DesfazDependente();

    /// The leave check of the page: the operator, the holder and the
    /// dependant row pending are stored, or the first refusal answered.
    Resposta SalvaAlteracoes();
    /// Shows the record a pending issue or a search names (ficha: the
    /// operator, holder or dependant code); what is pending is stored first.
    Resposta Posicionar(const QString& id, Obj ficha, const QString& campo);
    /// The health-plan section shown again: the stored operator and holder
    /// read again (what is pending stored first).
    Resposta MostraAtual();

private:
    void CarregaOperadoras();
    void CarregaOperadora(int indice);
    void CarregaTitulares();
    void CarregaTitular(int indice);
    void CarregaDependentes();
    void LimpaOperadora();
    void LimpaTitular();
    void LimpaDependentes();
    void GuardaOperadora();
    void RestauraOperadora();
    void GuardaTitular();
    void RestauraTitular();
    void MarcaOperadoraGravada();
    void MarcaTitularGravado();
    int IndiceOperadora(qint32 id) const;
    int IndiceTitular(qint32 id) const;
    qint64 ValorDependente(int linha) const;
    Resposta Recusa(Msg codigo, const QString& args, Campo foco, int linha = -1, int coluna = -1);
    void AvisaOperadora();
    void AvisaTitular();
    /// The name the declaration keeps for a number just typed into `nome`,
    /// when it has one and the number is not the one last looked up (`visto`).
    void MostraNomeGuardado(const QString& ni, quint8 tipo, QString& visto, QString& nome);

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
    // Typed texts: numbers as digits.
    QString m_cnpj, m_ans, m_nomeOperadora;
    QString m_cpf, m_nomeTitular;
    // The numbers whose stored name was last looked up.
    QString m_cnpjVisto, m_cpfVisto;
    // The texts as last loaded or stored (what "pending" compares with).
    QStringList m_opGravada;
    QStringList m_titGravado;
    qint64 m_valorGravado = 0;
    // Snapshots the undo buttons restore.
    QStringList m_fotoOperadora;
    QStringList m_fotoTitular;
    qint64 m_fotoValor = 0;
    TModeloDependentesPlano m_dependentes;
    int m_depEditando = -1;
    bool m_depNovo = false;
    bool m_carregando = false;
};

} // namespace zorv

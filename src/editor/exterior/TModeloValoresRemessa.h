#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QAbstractTableModel>
#include <QDate>

namespace zorv {

class TwkzValorRemessaDAO;

/// One payment as the grid edits it; amounts are decimal texts ("1234,5"),
/// empty when not typed.
struct TLinhaValorRemessa {
    qint32 Id = 0;
    QDate Data;
    QString CdRetencao;
    QString CdTipoRendimento;
    QString CdFormaTributacao;
    QString RendimentoPago;
    QString IRRF;
    bool Vazia() const;
};

/// Why a payment was not stored: the message, its title and the column to focus.
struct TRecusaValor {
    QString Mensagem;
    QString Titulo;
    int Coluna = 0;
};

/// The payments of one beneficiary abroad as a row buffer over the data
/// access: rows are browsed, one is edited or being entered at a time, and
/// storing it runs the checks first (a refusal keeps the edit). Keys come
/// from the database.
class TModeloValoresRemessa : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Coluna {
        ColData,
        ColCdRetencao,
        ColTipoRendimento,
        ColFormaTributacao,
        ColRendimentoPago,
        ColIRRF,
        NColunas
    };
    enum class Estado { Navega, Edita, Insere };
    /// The description of a code of a lookup column ("" when unknown).
    using Descreve = std::function<QString(int coluna, const QString& codigo)>;

    explicit TModeloValoresRemessa(QObject* parent = nullptr);
    ~TModeloValoresRemessa() override;

    void SetDescreve(Descreve d) { m_descreve = std::move(d); }
    /// Loads the payments of a beneficiary, ordered by date, then key.
    void Carrega(qint32 idRemessa, bool pessoaJuridica);
    void Limpa();
    qint32 IdRemessa() const { return m_idRemessa; }
    void SetPessoaJuridica(bool valor) { m_pessoaJuridica = valor; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    Estado GetEstado() const { return m_estado; }
    int LinhaEditada() const { return m_linhaEditada; }
    const TLinhaValorRemessa& Linha(int linha) const { return m_linhas[size_t(linha)]; }
    /// Appends a new payment being entered; returns its row.
    int Insere();
    /// Stores the row being edited or entered: nullopt when stored (or
    /// nothing to store), else the refusal (the edit is kept).
    std::optional<TRecusaValor> Grava();
    /// Abandons the changes of the row being edited or entered.
    void Cancela();
    /// Deletes a stored payment.
    void Exclui(int linha);
    qint64 TotalRendimento() const;
    qint64 TotalIrrf() const;

    /// The checks before a payment is stored, in order; a taxation form of 40
    /// or more with an empty or zero IRRF sets the IRRF to 0 and goes on.
    static std::optional<TRecusaValor> VerificaAntesDeGravar(TLinhaValorRemessa& linha, bool pessoaJuridica);

    /// An amount as the grid and its footer show it ("#,###,###,##0.00").
    static QString FormataValor(qint64 decimosMilesimos);
    /// The date an empty date editor takes from its first key ("7" -> 07/01
    /// of the year, "2" -> 20/01); invalid for any other key. `selecao` is
    /// where the caret selection starts (1: the day's second digit, 3: the month).
    static QDate DataPorDigito(QChar tecla, int ano, int* selecao);
    /// A date being typed over ("dd/MM/yyyy"): the digit takes the place of
    /// the character at `posicao`, the "/" skipped; `proxima` is where the caret
    /// goes (past a following "/"). A "/" typed only moves on to the next part.
    /// Past the end the text stays as it is.
    static QString SobrescreveData(const QString& texto, int posicao, QChar digito, int* proxima);
    /// The amount text after typing `tecla` at its end: a second "," is
    /// refused and eleven digits without "," get one before the twelfth.
    static QString DigitaValor(const QString& texto, QChar tecla);

Q_SIGNALS:
    void totaisMudaram();

private:
    void Marca();

    std::vector<TLinhaValorRemessa> m_linhas;
    TLinhaValorRemessa m_original;
    Estado m_estado = Estado::Navega;
    int m_linhaEditada = -1;
    qint32 m_idRemessa = 0;
    bool m_pessoaJuridica = false;
    Descreve m_descreve;
};

} // namespace zorv

#pragma once

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include <QDate>
#include <QString>
#include <QStringView>

#include "persistence/InstrucaoSql.h"

namespace zorv {

namespace fb {
class DirectInput;
class Query;
class StoredProc;
} // namespace fb

class TUnidadeTrabalho;

/// A new item stored without INCLUI_ATU_ZORV_ITEM, when the procedure would
/// only take its insert branch (no key given, no earlier beneficiary, its
/// look-up skipped): a plain INSERT of the row as that branch computes it
/// (texts trimmed, its defaults for what is not given, its generator), then
/// its beneficiary as GUARDA_BENEFICIARIO stores it. The callers set the
/// row's fields here, each written at once into the statement's message:
/// passing the procedure's 120 inputs and evaluating its expressions cost
/// more than the rows themselves.
///
/// A beneficiary not met before goes by a plain INSERT while the table held
/// nobody when this object was made; one met again, one stored meanwhile by
/// someone else (the insert finds its key taken) and every one of a table
/// that held people go through GUARDA_BENEFICIARIO, which keeps or renames
/// the stored person.
class TInsercaoDireta {
public:
    /// The amounts: eight series of thirteen months, in this order.
    static constexpr int kSeries = 8;
    static constexpr int kMeses = 13;
    static constexpr int kValores = kSeries * kMeses;
    /// The amount column of series `serie` ("VL_RENDIME", "VL_DEDUCAO",
    /// "VL_DEDUCAO_PO", "VL_DEDUCAO_PP", "VL_DEDUCAO_DP", "VL_DEDUCAO_PA",
    /// "VL_RETIDO", "VL_MOLESTIA") and month 1..13 in that order; -1 when
    /// no such series.
    static int Coluna(const char* serie, int mes);
    /// TRIM of the engine: blanks only, at both ends.
    static QStringView SemBrancos(QStringView texto);
    /// Its statements, as it prepares them. Their values are positional
    /// (`?`): each is written straight into the statement's message by its
    /// position, which is what makes this path faster than the procedure.
    static InstrucoesSql Instrucoes();

    /// Prepares both statements on that unit. Every field starts as
    /// the procedure takes a NULL input.
    explicit TInsercaoDireta(TUnidadeTrabalho& unidade);
    ~TInsercaoDireta();
    TInsercaoDireta(const TInsercaoDireta&) = delete;
    TInsercaoDireta& operator=(const TInsercaoDireta&) = delete;

    // The fields keep their value from one row to the next.
    void SetFonte(qint64 fonte);
    void SetCodigo(QStringView codigo);
    /// The beneficiary: kind ("1" person, "2" company), number base and name.
    void SetPessoa(QStringView tipo, QStringView numero, QStringView nome);
    void SetProcesso(QStringView processo, QStringView vara, QStringView municipio);
    void SetMolestia(QStringView indicador);
    void SetMolestiaNula();
    /// An invalid date and 30/12/1899 store none.
    void SetLaudo(const QDate& data);
    void SetDeducao(QStringView indicador);
    void SetDeducaoNula();
    /// Amount `coluna` (see Coluna) in ten-thousandths of a real.
    void SetValor(int coluna, qint64 valor);
    void SetValores(const std::array<qint64, kValores>& valores);

    /// Stores the row in `unidade` (the caller's, which may have changed
    /// since); the key it got. Throws the engine's error as the procedure
    /// would.
    qint64 Insere(TUnidadeTrabalho& unidade);
    /// The name its failures are reported under: the procedure's.
    QString Nome() const;

private:
    void GuardaPessoa();
    bool Conhecida(quint64 chave) const;
    void Conhece(quint64 chave);
    void Marca(quint32 marca);

    std::unique_ptr<fb::Query> m_insercao;
    std::unique_ptr<fb::Query> m_beneficiario;
    std::unique_ptr<fb::Query> m_novoBeneficiario;
    std::unique_ptr<fb::DirectInput> m_item;
    std::unique_ptr<fb::DirectInput> m_pessoa;
    std::unique_ptr<fb::DirectInput> m_novaPessoa;
    // The row's beneficiary: kind and digits packed in one number, 0 when
    // they do not fit; none at all without a number.
    quint64 m_chavePessoa = 0;
    bool m_semNumero = true;
    // People stored through this object, an open-addressed set of marks of
    // their packed keys (0 is a free slot): they go through the procedure
    // again.
    std::vector<quint32> m_pessoas;
    std::size_t m_qtdPessoas = 0;
    bool m_tabelaTinhaPessoas = true;
};

/// The judicial or exempt row (JUDICIAIS, ISENTOS) of an item just stored by
/// TInsercaoDireta, without its procedure: for a new item the procedure only
/// takes its insert branch. The row takes the values set on the procedure's
/// inputs, each input but the item's key, ACAO and EXCLUIR into the column
/// of its name, a NULL as 0 or an empty text as that branch stores it.
class TInsercaoFilho {
public:
    /// `procedimento` is the prepared procedure of `tabela`; it must outlive
    /// this object.
    TInsercaoFilho(fb::StoredProc& procedimento, const QString& tabela, TUnidadeTrabalho& unidade);
    ~TInsercaoFilho();
    TInsercaoFilho(const TInsercaoFilho&) = delete;
    TInsercaoFilho& operator=(const TInsercaoFilho&) = delete;

    /// False when an input does not match its column as it is: the
    /// procedure must store the row.
    bool Usavel() const { return m_usavel; }
    /// Stores the row of item `item` in `unidade`. Throws the engine's
    /// error as the procedure would.
    void Insere(qint64 item, TUnidadeTrabalho& unidade);
    /// The name its failures are reported under: the procedure's.
    QString Nome() const;

private:
    fb::StoredProc& m_procedimento;
    std::unique_ptr<fb::Query> m_insercao;
    std::unique_ptr<fb::DirectInput> m_linha;
    std::vector<std::pair<int, int>> m_pares; // procedure input -> insert input
    bool m_usavel = false;
};

} // namespace zorv

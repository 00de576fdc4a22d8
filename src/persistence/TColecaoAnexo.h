#pragma once

#include <functional>
#include <memory>

#include <QString>
#include <QVariant>

#include "persistence/InstrucaoSql.h"
#include "persistence/TColecaoDe.h"

namespace zorv {

class TAnexoFC;
class TZorv;
class TZorvAnexo;

/// The fund and process annexes of a declaration (table FONTES of its file;
/// FONTE_DK 1 is the declarant itself and is never listed). Works in the
/// declaration's annex transaction, which it creates and hands to the
/// declaration when there is none yet. The declaration outlives the
/// collection.
class TColecaoAnexo : public TColecaoDe<TAnexoFC> {
public:
    explicit TColecaoAnexo(TZorv& zorv);
    /// The declaration asks with the kind it works on; the collection serves
    /// both kinds, a listing is narrowed with ListaPorTipo.
    TColecaoAnexo(TZorv& zorv, quint16 tipo);
    ~TColecaoAnexo() override;
    /// The statements the collection runs, as it prepares them.
    static InstrucoesSql Instrucoes();
    /// The procedures it runs, with the inputs it sets and the outputs it reads.
    static ProcedimentosSql Procedimentos();

    /// The verification's collection: only the query over every process
    /// annex with its items (one row per item; a process without items gives
    /// one row whose ZORV_ITEM_DK is NULL), walked by its owner.
    static std::unique_ptr<TColecaoAnexo> CreateItensProcesso(TZorv& zorv);
    /// Opens the process-items query from its start; false when it did not run
    /// (or this collection was not made by CreateItensProcesso).
    bool AbreItensProcesso();
    /// The process-items query; null outside CreateItensProcesso.
    fb::Query* ItensProcesso() { return m_itensProcesso.get(); }

    bool AbreCursor(fb::Query& dataSet, int direcao) override;
    /// Loads a FONTES row into a TAnexoFC; invalid stored numbers and names
    /// are recorded, the lawyer's name is checked by the raising setter.
    void CarregaObjeto(TAnexoFC* anexo, fb::Query& dataSet) override;
    /// The summary recomputation's loader: the lawyer with its stored kind,
    /// the court required, the totals not read.
    void CarregaObjetoAlternativo(TAnexoFC* anexo, fb::Query& dataSet) override;
    /// Loads a process annex from a row of the process-items query.
    void CarregaProcessoDaLinha(TAnexoFC& anexo, fb::Query& consulta);

    /// Every annex, funds first, in number order. Prepared, not opened.
    void ListaTodos();
    /// The annexes of one kind (0 fund or club, 1 judicial process).
    void ListaPorTipo(qint16 tipo);
    /// The reports' order (view FONTES_IMPRESSAO); the count is left as it was.
    void ListaParaImpressao();

    /// Annexes of kind 0 or 1; any other kind counts the payments abroad.
    int QuantidadePorTipo(qint16 tipo);
    int QuantidadeProcessos();
    /// IN_TIPO of the annex; 0 when there is no such annex.
    int TipoDaFonte(int fonteDk);

    /// Puts the cursor on the annex: by its key when it has one, else by
    /// kind, number (and court, for a process). A found annex without a name
    /// takes the stored one.
    bool Existe(TAnexoFC& anexo);
    /// Existe; when found the annex's items are released and the row loaded.
    bool Localiza(TAnexoFC& anexo);
    /// Updates the stored annex, or inserts it with a zeroed current totals row.
    void Grava(TAnexoFC& anexo);
    /// Writes the FONTES row (insert or update) and commits; the annex takes
    /// the key the procedure answers.
    void GravaFonte(TAnexoFC& anexo);
    /// The cached count grows by one for an annex being inserted.
    void IncluiNaContagem();

    /// Finds a process by number and court; loads its key, position, lawyer
    /// and totals.
    bool BuscaProcesso(TAnexoFC& anexo);
    /// Updates the stored process with the number and court, or inserts it
    /// with a zeroed current totals row; the annex takes the new key.
    void GravaProcesso(TAnexoFC& anexo);
    /// The editor's move among processes, as NavegaFundo.
    void NavegaProcesso(TAnexoFC& anexo, const QString& direcao);

    /// Deletes the annex with its items and totals (the procedure's work),
    /// commits and lists every annex again.
    void Exclui(TZorvAnexo& anexo);
    /// The 1-based position of a fund among the funds in key order; 0 when
    /// it could not be counted.
    int PosicaoFundo(TZorvAnexo& anexo);

    /// The editor's move among funds: "PRI", "ULT", "NEXT" or "PREV" from
    /// the annex's key; without a fund there the annex is left as it was.
    void NavegaFundo(TAnexoFC& anexo, const QString& direcao);

    using RetornoFundo = std::function<void(int fonteDk, const QString& nrPfPj, const QString& nmNmEmpr)>;
    /// Calls `retorno` with each fund found, by CNPJ base; an option of -1
    /// leaves its field out. CNPJ (base or leading digits): 0 equal, 1 starts
    /// with. Name, without case and accents: 0 equal, 1 starts with, 2 every
    /// word anywhere.
    void PesquisaFundos(int opcaoCnpj, int opcaoNome, const QString& cnpj, const QString& nome,
                        const RetornoFundo& retorno);

    using RetornoProcesso = std::function<void(int fonteDk, const QString& nrProcesso, int tipoProcesso,
                                               const QString& inPfPjAdvogado, const QString& nrAdvogado,
                                               const QString& nmAdvogado)>;
    /// Calls `retorno` with each process found, by court and number; an
    /// option of -1 leaves its field out. Number: 0 equal, 1 starts with;
    /// court 0 any, else 1-3. Lawyer's number (base or leading digits): 0
    /// equal, 1 a person's and 2 a company's starting with it, 3 persons, 4
    /// companies. Lawyer's name as the fund's.
    void PesquisaProcessos(int opcaoNProcesso, int opcaoCpfCnpjAdv, int opcaoNomeAdv,
                           const QString& nProcesso, int tipoProcesso, const QString& cpfCnpjAdv,
                           const QString& nomeAdv, const RetornoProcesso& retorno);

    /// The cursor holds an annex of the other kind under the identification's
    /// kind and root.
    bool ExisteComOutroTipo(TAnexoFC& anexo);
    /// The lawyer is a CNPJ whose root the cursor holds as a fund.
    bool AdvogadoEhFundo(TAnexoFC& anexo);
    /// The number is registered as a health-plan operator's CNPJ.
    bool ExisteOperadoraPlanoSaude(const QString& cnpj);

    /// "SemErro", or the name of the fund already using the CNPJ's root.
    void VerificaRaizFundo(const QString& cnpj, QString& resultado);
    /// "SemErro", "JaTemProcesso" or "JaTemFundo" for the CNPJ's root.
    void VerificaRaizCnpj(const QString& cnpj, QString& resultado);
    /// The stored name of a beneficiary (tipo 1 CPF, else CNPJ); empty when none.
    void NomeBeneficiario(quint8 tipo, const QString& ni, QString& nome);
    /// The stored name of a lawyer (tipo 1 CPF, else CNPJ); empty when none.
    void NomeAdvogado(quint8 tipo, const QString& ni, QString& nome);

private:
    /// The row's key and declarant; false, with the annex emptied, when the
    /// list has no row. `cpf` tells a person declarant.
    bool CarregaDeclarante(TAnexoFC& anexo, fb::Query& dataSet, bool& cpf);
    struct SomenteItensProcesso {};
    TColecaoAnexo(TZorv& zorv, SomenteItensProcesso);
    // The declaration's annex transaction and file; false when the file failed.
    bool AbreDeclaracao(TZorv& zorv);
    // A locate on the cursor, opened when closed; false when it cannot be.
    bool LocalizaNoCursor(const QString& campos, const QVariantList& valores, int opcoes);
    // Zeroes, marks current and stores the totals of a new annex.
    void GravaResumoNovo(TAnexoFC& anexo);

    // Runs a one-row select on the own transaction; false when it did not run
    // or gave no row. `le` reads the row.
    template <typename Preenche, typename Le>
    bool ConsultaUmaLinha(const QString& sql, Preenche&& preenche, Le&& le);

    TZorv* m_zorv = nullptr;
    std::unique_ptr<fb::Query> m_itensProcesso;
};

} // namespace zorv

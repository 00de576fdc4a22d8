#pragma once

#include <QString>

#include "persistence/TwkzDAO.h"

namespace zorv {

class TwkzRra;

/// The RRA items of the open declaration (RRA_ITEM, view RRA_ITEM_TOTAL and
/// their procedures). Names are kept in the declaration's beneficiary list.
/// Every write, the deletion included, is committed at once.
class TwkzRraDAO : public TwkzDAO {
public:
    /// The statements and procedures it runs, as it runs them.
    static InstrucoesSql Instrucoes();
    static ProcedimentosSql Procedimentos();
    TwkzRraDAO() = default;

    /// Stores a new item (identifier below 1: it receives the key the
    /// database gives) or replaces the stored one; modified flags reset.
    void IncluiAtualiza(TwkzRra& item);
    void Exclui(const TwkzRra& item);
    /// Another item with the same kind, beneficiary, nature, process and lawyer.
    bool JaExiste(const TwkzRra& item);

    // Navigation among the items of the item's kind. Each loads the item
    // reached and answers true; when there is none the item is left as it was.
    bool Primeiro(TwkzRra& item);
    bool Anterior(TwkzRra& item);
    bool Proximo(TwkzRra& item);
    bool Ultimo(TwkzRra& item);
    /// Reloads the item by its identifier.
    bool Busca(TwkzRra& item);

    /// Position of the item among the items of its kind (1-based).
    int Posicao(const TwkzRra& item);
    /// Number of items of the item's kind.
    int Total(const TwkzRra& item);
    /// Number of items of kind 1 (declarant) or any other (courts).
    int Total(quint8 tipo);
    /// Whether the declaration has any RRA item.
    bool ExisteRra();
    /// The name of the beneficiary list for a base number: kind 1 looks up
    /// a CPF, any other a CNPJ; empty when none.
    void BuscaNomeBeneficiario(const QString& numero, quint8 tipo, QString& nome);

    /// Fills the item from the outputs of a BUSCA procedure. Stored texts go
    /// through the checking setters; the first refusal is raised after the
    /// whole item was loaded.
    static void CarregaDoProcedimento(fb::StoredProc& procedimento, TwkzRra& item);

private:
    bool Navega(const QString& procedimento, TwkzRra& item, bool comId);
};

} // namespace zorv

#pragma once

#include <memory>

#include <QString>

namespace zorv {

class TAnexoFC;
class TZorv;
class TZorvAnexo;
class TZorvItem;

/// What the verification of the fund and process annexes reads from the
/// database: the items of one annex in the verification's order, every
/// process annex with its items, and the health-plan operators. The
/// program's services own the database one and put it in use
/// (`TUsoServicos`); tests may put in their own.
class TConsultasAnexoFC {
public:
    /// The items of one annex, read only, in the verification's order.
    class TItens {
    public:
        virtual ~TItens() = default;
        virtual void Primeiro(TZorvItem& item) = 0;
        virtual void Proximo(TZorvItem& item) = 0;
        virtual bool NoFim() = 0;
        /// The annex has no item.
        virtual bool Vazia() = 0;
    };

    /// Every process annex with its items: one row per item, and one row
    /// without item for a process that has none.
    class TItensProcesso {
    public:
        virtual ~TItensProcesso() = default;
        /// Moves to the next row (the first one on the first call); false at the end.
        virtual bool Proxima() = 0;
        /// The process key of the current row.
        virtual int FonteDk() const = 0;
        /// The current row is a process without items.
        virtual bool SemItem() const = 0;
        /// The process's lawyer is a CNPJ whose root a fund of the declaration uses.
        virtual bool AdvogadoEhFundo() const = 0;
        /// Loads the process of the current row into the annex.
        virtual void CarregaProcesso(TAnexoFC& anexo) = 0;
        /// Loads the item of the current row.
        virtual void CarregaItem(TZorvItem& item) = 0;
    };

    virtual ~TConsultasAnexoFC() = default;

    virtual std::unique_ptr<TItens> Itens(TZorv& zorv, TZorvAnexo& anexo) = 0;
    /// Null when the rows could not be read. `receptor` is the work annex the
    /// rows are loaded into; it outlives the answer.
    virtual std::unique_ptr<TItensProcesso> ItensProcesso(TZorv& zorv, TAnexoFC& receptor) = 0;
    /// The CNPJ base is registered as a health-plan operator's.
    virtual bool ExisteOperadoraPlanoSaude(TZorv& zorv, const QString& cnpj) = 0;

    /// The queries in use; throws std::logic_error when there are none.
    static TConsultasAnexoFC& Atual();
};

} // namespace zorv

#pragma once

#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

#include "persistence/TConsultaPesquisaBeneficiario.h"
#include "model/CodigoObjeto.h"
#include "shell/IFrDeclaracao.h"

namespace zorv {

class TZorv;
class TZorvItem;

/// Helper of the beneficiary search frame: its rules without the widget.
/// Checks a complete number or an exact name on a work item of the
/// declaration, runs the statement, keeps the rows, computes the shown
/// columns and locates a row through the main form's callback.
class TPesquisaBeneficiario {
public:
    TPesquisaBeneficiario();
    ~TPesquisaBeneficiario();
    TPesquisaBeneficiario(const TPesquisaBeneficiario&) = delete;
    TPesquisaBeneficiario& operator=(const TPesquisaBeneficiario&) = delete;

    /// The search of `zorv` through a scope; `selecao` only picks
    /// beneficiaries (no callback).
    void Inicializa(TZorv& zorv, TEscopoPesquisa modo, bool selecao, PosicionaCampoFn aoPosicionar);
    /// Drops the declaration, the work item, the callback and the rows.
    void Finaliza();
    bool Inicializada() const { return m_zorv != nullptr; }

    TEscopoPesquisa Modo() const { return m_modo; }
    bool Selecao() const { return m_selecao; }

    /// Runs a search. A complete number (rule 0) or an exact name (rule 0)
    /// refused by the taxpayer rules raises that rule's error before anything
    /// runs. No row: message 297 as "Aviso". True when rows were found.
    bool Executa(TCriteriosPesquisa criterios);
    /// Empties the rows; locating is off.
    void Limpa();

    const std::vector<TLinhaPesquisa>& Linhas() const { return m_linhas; }
    /// A search found rows and this is not the selection mode.
    bool PodePosicionar() const { return m_podePosicionar; }
    /// Calls the callback for the row: the annex and the beneficiary first,
    /// then its item by its target code. False when nothing was called.
    bool Posiciona(const TLinhaPesquisa& linha) const;

    /// The shown columns of a row.
    static QString CpfCnpj(const TLinhaPesquisa& linha);
    static QString NiFonte(const TLinhaPesquisa& linha);
    static QString Origem(const TLinhaPesquisa& linha);
    /// The locate target of a row: an item's retention code (of the declarant,
    /// a fund or a process), an RRA item, or none.
    static Obj Objeto(const TLinhaPesquisa& linha);

    /// The window's caption by scope.
    static QString Titulo(TEscopoPesquisa modo);
    /// The title of the annex-number column by scope.
    static QString TituloNiFonte(TEscopoPesquisa modo);
    /// The name column's width in characters.
    int LarguraNome() const;
    bool CodigoVisivel() const { return !m_selecao; }
    bool NiFonteVisivel() const { return !m_selecao; }
    bool OrigemVisivel() const { return m_modo == TEscopoPesquisa::Declaracao && !m_selecao; }

    static const QStringList& RegrasNumero();
    static const QStringList& RegrasNome();

private:
    void NovoItem();

    TZorv* m_zorv = nullptr;
    std::unique_ptr<TZorvItem> m_item;
    TEscopoPesquisa m_modo = TEscopoPesquisa::Declaracao;
    bool m_selecao = false;
    PosicionaCampoFn m_aoPosicionar;
    std::vector<TLinhaPesquisa> m_linhas;
    bool m_podePosicionar = false;
};

} // namespace zorv

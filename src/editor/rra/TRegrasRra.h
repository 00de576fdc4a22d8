#pragma once

#include <memory>
#include <optional>

#include <QString>

#include "persistence/rra/TConsultaPesquisaRra.h"

namespace zorv {

class TwkzRra;
class TwkzRraDAO;

/// Which buttons of an RRA page are on.
struct TBotoesRra {
    bool excluir = false;
    bool pesquisar = false;
    bool primeiro = false;
    bool anterior = false;
    bool proximo = false;
    bool ultimo = false;
    bool excluiAdvogado = false;
    bool desfazAdvogado = false;

    bool operator==(const TBotoesRra&) const = default;
};

/// What a save of the current RRA item does.
enum class TAcaoSalvaRra {
    Descarta, ///< a new item with nothing typed anywhere: its marks are reset, nothing is stored
    Nada,     ///< nothing was modified
    Grava,    ///< check, then store
};

/// Helper of the RRA pages: their rules, without widgets, and the page's
/// reads and writes of its items (the page holds no data access of its own).
class TRegrasRra {
public:
    TRegrasRra();
    ~TRegrasRra();
    TRegrasRra(const TRegrasRra&) = delete;
    TRegrasRra& operator=(const TRegrasRra&) = delete;

    /// Reloads the item by its identifier.
    bool Busca(TwkzRra& item);
    /// Another item with the same kind, beneficiary, nature, process and lawyer.
    bool JaExiste(const TwkzRra& item);
    /// Stores a new item or replaces the stored one (committed at once).
    void IncluiAtualiza(TwkzRra& item);
    void Exclui(const TwkzRra& item);
    // Each loads the item reached; with none the item is left as it was.
    bool Primeiro(TwkzRra& item);
    bool Anterior(TwkzRra& item);
    bool Proximo(TwkzRra& item);
    bool Ultimo(TwkzRra& item);
    /// Position of the item among the items of its kind (1-based).
    int Posicao(const TwkzRra& item);
    /// Number of items of kind 1 (declarant) or any other (courts).
    int Total(quint8 tipo);
    /// The beneficiary list's name for a base number (kind 1 a CPF, else a CNPJ); empty when none.
    QString NomeBeneficiario(const QString& base, quint8 tipo);

    /// The counter and the count and position the buttons follow: a new item
    /// (identifier 0) counts as one more, at the end.
    struct Contador {
        int total = 0;
        int posicao = 0;
        QString texto;
    };
    static Contador Conta(int armazenados, int posicao, qint32 id);

    /// The buttons for count, position and identifier; a button the rules
    /// leave alone keeps its state in `atuais`.
    static TBotoesRra Botoes(int total, int posicao, qint32 id, bool temAdvogado, TBotoesRra atuais);

    /// Month values typed into a new item without its identification are
    /// checked as any item is (and refused for the missing CPF), never dropped.
    static TAcaoSalvaRra AcaoSalva(const TwkzRra& item);
    /// A new item whose identification is untyped (values aside).
    static bool IdentificacaoVazia(const TwkzRra& item);
    /// The identification is untouched (the illness data included).
    static bool IdentificacaoModificada(const TwkzRra& item);
    /// Every modified mark reset.
    static void LimpaModificacoes(TwkzRra& item);

    /// The fields of an item a pending issue names; the page holds a control for each.
    enum class Campo : quint8 {
        CpfBeneficiario,
        NomeBeneficiario,
        Natureza,
        Processo,
        NiAdvogado,
        NomeAdvogado,
        DataLaudo,
        Valores,
    };
    /// The field a pending issue names: "-1" and "" the beneficiary's number;
    /// none for a field the page does not know.
    static std::optional<Campo> CampoDaPendencia(const QString& campo);

    /// The search's statement for these criteria; an invalid complete number raises its TErro.
    static TConsultaRraMontada MontaPesquisa(const TCriteriosPesquisaRra& criterios);
    /// Runs it; false when it failed (the failure was shown).
    static bool ExecutaPesquisa(const TConsultaRraMontada& consulta, std::vector<TLinhaPesquisaRra>& linhas);

private:
    TwkzRraDAO& Dao();

    std::unique_ptr<TwkzRraDAO> m_dao;
};

} // namespace zorv

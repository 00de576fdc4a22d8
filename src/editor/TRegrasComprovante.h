#pragma once

#include <vector>

#include <QString>

#include "persistence/TConsultaPesquisaComprovante.h"

namespace zorv {

class TBeneficiarioZorv;
class TColecaoBeneficiario;
class TColecaoComprovante;
class TComprovante;
class TZorv;

/// The page the income-statement tab shows.
enum class TPaginaComprovante { Pessoa, Empresa, Vazia };

/// Which of the empty page's three texts is shown (one at most).
enum class TTextoVazio { Nenhum, SemComprovante, SemBeneficiarios, NaoGerado };

/// What the statement in hand holds, as the page choice reads it.
struct TSituacaoComprovante {
    bool gera = false;     ///< the statements may be built
    int beneficiarios = 0; ///< 0: no beneficiary with items or RRA entries
    int tipoNi = 0;        ///< 1 person, 2 company, other: no statement
    bool temRendimentos = false;
    bool temRendimentoDeclarante = false;
    bool administradoraFundos = false;
    bool depositarioJudicial = false;
    bool temRra = false; ///< a person's statement with an RRA box
};

struct TTelaComprovante {
    TPaginaComprovante pagina = TPaginaComprovante::Vazia;
    TTextoVazio texto = TTextoVazio::Nenhum;
};

/// The heading and note over a company's complementary information.
struct TCabecalhoInfCompl {
    QString titulo;
    QString observacao; ///< empty: the note is hidden
};

/// Helper of the income-statement tab: its rules, without widgets, and its
/// reads and writes (the beneficiaries it walks and their statements).
class TRegrasComprovante {
public:
    /// Opens the declaration's beneficiaries and statements; a failure is raised and leaves it closed.
    void Abre(TZorv& zorv);
    void Fecha();
    bool Aberta() const { return m_beneficiarios != nullptr; }
    /// The beneficiaries are read again.
    void AtualizaBeneficiarios();
    /// Loads the stored statement of its beneficiary (nothing when closed).
    void Carrega(TComprovante& comprovante);
    /// Stores the statement (nothing when closed).
    void Grava(TComprovante& comprovante);
    int Reconta();
    int Quantidade();
    /// The count as last read, without reading (0 when closed).
    int QuantidadeConhecida() const;
    /// The first (`ascendente`) or last base number the tab walks.
    void PrimeiroOuUltimoNi(bool ascendente, QString& ni);
    bool ExisteEmItensOuRRA();
    bool Localiza(TBeneficiarioZorv& beneficiario);
    bool LocalizaNaLista(TBeneficiarioZorv& beneficiario);
    void LocalizaRRA(TBeneficiarioZorv& beneficiario);
    void PrimeiroRRA(TBeneficiarioZorv& beneficiario);
    void AnteriorRRA(TBeneficiarioZorv& beneficiario);
    void ProximoRRA(TBeneficiarioZorv& beneficiario);
    void UltimoRRA(TBeneficiarioZorv& beneficiario);

    static inline const QString TextoSemComprovante =
        QStringLiteral("Não há emissão de comprovante para os rendimentos informados ou somente existem "
                       "rendimentos financeiros.");
    static inline const QString TextoSemBeneficiarios =
        QStringLiteral("Não existem beneficiários cadastrados para emissão de comprovante.");
    static inline const QString TextoNaoGerado = QStringLiteral(
        "Os comprovantes não foram gerados ainda. Caso deseje gerá-los clique no item Comprovante de "
        "rendimentos.");
    static inline const QString NaturezaRra = QStringLiteral("Rendimentos recebidos acumuladamente");
    static constexpr int MaxLinhasPF = 15;
    static constexpr int MaxCaracteresPF = 201;
    static constexpr int MaxLinhasPJ = 14;
    static constexpr int MaxCaracteresPJ = 200;

    static TTelaComprovante Tela(const TSituacaoComprovante& s);

    /// The heading of a company's memo: with IN4 lines it follows the
    /// declarant's legal nature (code) and fund-administrator indicator.
    static TCabecalhoInfCompl CabecalhoPJ(bool temIn4, int codigoNatureza, int administradoraFundos);

    /// The beneficiary search's statement; an invalid complete number or exact name raises its TErro.
    static TConsultaComprovanteMontada MontaPesquisa(const TCriteriosPesquisaComprovante& criterios);
    /// Runs it; false when it failed (the failure was shown).
    static bool ExecutaPesquisa(const TConsultaComprovanteMontada& consulta,
                                std::vector<TLinhaPesquisaComprovante>& linhas);

private:
    // Owned by the declaration.
    TColecaoBeneficiario* m_beneficiarios = nullptr;
    TColecaoComprovante* m_comprovantes = nullptr;
};

} // namespace zorv

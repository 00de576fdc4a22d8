#pragma once

#include <array>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <QDate>
#include <QString>

#include "import/IConflitoBeneficiario.h"
#include "import/stores/TRegistroTransferObject.h"
#include "persistence/TInsercaoDireta.h"

namespace zorv {

class TZorvItem;
namespace fb {
class Param;
}

/// The store of a beneficiary item: the beneficiary line (BPFDEC .. BPJPROC)
/// and its value lines, under the data-access object's current annex and
/// retention code, through INCLUI_ATU_ZORV_ITEM (procedure 1, the taxable
/// series), INCLUI_ATU_JUDICIAL (2) and INCLUI_ATU_ISENTO (3). An item that
/// cannot meet a stored one goes by plain inserts instead (the item and its
/// judicial and exempt rows), so the item's own fields are kept here and
/// handed to whichever stores it.
/// While the item may meet a stored one with nothing decided for all, every
/// value is also copied into the run state's item under import, for the
/// question. Amounts are ten-thousandths of a real, bound as NUMERIC.
class TRegistroZorvItem : public TRegistroTransferObject {
public:
    TRegistroZorvItem(TDataAccess& dataAccess, const TTiposRegistro& tipos);
    ~TRegistroZorvItem() override;

    bool ArmazenaLinha(const TLinhaI& linha) override;
    /// The item, then its judicial and exempt rows when they hold data;
    /// counts it in the run state. An item the declaration already holds,
    /// with nothing decided for all, goes to the run state's DecideAcao with
    /// the stored item (without a callback it is kept); a replace or sum is
    /// stored in the import transaction, which is then committed.
    bool Grava() override;
    /// Resets only the inputs set since the last reset (all of them the
    /// first time): the others still hold their reset value.
    void ReiniciaParametros() override;

protected:
    /// The input positions of the procedure just prepared.
    void ProcedurePreparada(int numero) override;

private:
    /// Procedure 1's key and former-person inputs, as after every item.
    void LimpaChaves();
    void Beneficiario(const TLinhaI& linha);
    void ValoresMensais(const TLinhaI& linha);
    void ValorAnual(const TLinhaI& linha);
    /// What the item procedure did, by its RESULTADO.
    enum class Resultado : qint64 { JaConsta = 0, Incluido = 1, Substituido = 2, Somado = 3 };
    Resultado LeResultado();
    bool GravaComAcao(TAcaoConflito acao);
    void Conta(Resultado resultado);
    TAcaoConflito Pergunta();
    /// The plain insert of procedure 2's or 3's row, made at its first use;
    /// null when it cannot stand for the procedure.
    TInsercaoFilho* Filho(int procedure);
    /// The run state's item under import, when the current item fills it.
    TZorvItem* Espelho() const;
    /// Input positions of a series' 13 months in procedure 2 or 3; for
    /// procedure 1, its columns in the item's amounts.
    const std::array<int, 13>& Meses(int procedure, const char* serie);
    const std::array<int, 13>& BuscaMeses(int procedure, const char* serie);
    /// The item's fields into procedure 1's inputs.
    void PreencheProcedimento();
    /// The item's fields into the plain insert.
    void PreencheInsercao();
    void LeValoresProcedimento();

    /// Input `posicao` of procedure `numero`, noted for the next reset. The
    /// position is read once the procedure is prepared.
    fb::Param Entrada(int numero, const int& posicao);
    int Posicao(int numero, const char* nome);
    void LeSaidas();

    std::map<std::pair<int, const char*>, std::array<int, 13>> m_meses;
    // The series last asked for, in front of the map (its nodes never move).
    struct UltimaSerie {
        int procedure = 0;
        const char* serie = nullptr;
        const std::array<int, 13>* posicoes = nullptr;
    };
    std::array<UltimaSerie, 8> m_ultimasSeries{};
    std::size_t m_proximaSerie = 0;
    // Per beneficiary record type: its number, name and report date fields.
    struct Posicoes {
        int versao = -1;
        qsizetype ni = -1, nome = -1, laudo = -1;
    };
    std::array<Posicoes, kQtdTiposRegistro> m_posicoes{};
    // Input positions, looked up once.
    struct Entradas {
        int chave, fonte, codigo, tipo, ni, nome, acao, laudo, molestia, tipoAnterior, niAnterior;
    } m_item{};
    std::array<int, 4> m_acao{}; // of procedures 2 and 3
    std::array<int, 4> m_pai{};  // E_ZORV_ITEM_DK of procedures 2 and 3
    int m_lucros = -1, m_titular = -1, m_outros = -1, m_descricao = -1;
    int m_resultado = -1, m_chaveSaida = -1;
    std::vector<std::pair<int, int>> m_usadas;
    std::vector<int> m_valoresProcedimento; // procedure 1's input of each amount
    // The item being read: procedure 1's fields that the lines set (the
    // others keep the value its reset gives).
    struct Item {
        qint64 fonte = 0, acao = 0;
        QString codigo, tipo, numero, nome, molestia;
        QDate laudo;
        std::array<qint64, TInsercaoDireta::kValores> valores{};
    } m_pendente;
    bool m_reiniciado = false;
    // The current item can be asked about, so its values go to the run state's item too.
    bool m_espelho = false;
    // The current item cannot meet a stored one: stored without the procedure.
    bool m_direto = false;
    std::unique_ptr<TInsercaoDireta> m_direta;
    std::array<std::unique_ptr<TInsercaoFilho>, 4> m_filhos; // of procedures 2 and 3
};

} // namespace zorv

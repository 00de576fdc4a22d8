#pragma once

#include <memory>

#include <QString>

#include "persistence/InstrucaoSql.h"
#include "persistence/TColecaoDe.h"

namespace zorv {

class TBeneficiarioZorv;
class TZorv;

/// The beneficiaries of a declaration, one TBeneficiarioZorv at a time: the
/// names of table BENEFICIARIOS, browsed through windows of rows strictly
/// before or after a (kind, number) key, and the wider list of everyone with
/// an item or an accumulated-income entry that the income statements walk.
/// Writes nothing. Works in the declaration's items transaction, which it
/// creates and hands to the declaration when there is none yet. The
/// declaration outlives the collection.
class TColecaoBeneficiario : public TColecaoDe<TBeneficiarioZorv> {
public:
    explicit TColecaoBeneficiario(TZorv& zorv);
    ~TColecaoBeneficiario() override;
    /// The statements the collection runs, as it prepares them.
    static InstrucoesSql Instrucoes();
    /// The procedures it runs, with the inputs it sets and the outputs it reads.
    static ProcedimentosSql Procedimentos();

    /// The read-only listing's order (0 by number, 1 by name), taken at the
    /// next switch to it.
    void SetOrdem(quint8 ordem) { m_ordem = ordem; }
    /// True: one forward-only listing of every beneficiary. False: the
    /// navigation through windows that every editor uses.
    void SetSomenteLeitura(bool valor);
    bool SomenteLeitura() const { return m_somenteLeitura; }
    /// The main query's window: 100 rows interactively, else one.
    void SetInterativo(bool valor) override;

    bool AbreCursor(fb::Query& dataSet, int direcao) override;
    void CursorPrimeiro() override;
    void CursorAnterior() override;
    void CursorProximo() override;
    void CursorUltimo() override;
    void Primeiro(TBeneficiarioZorv* beneficiario) override;
    void Anterior(TBeneficiarioZorv* beneficiario) override;
    void Proximo(TBeneficiarioZorv* beneficiario) override;
    void Ultimo(TBeneficiarioZorv* beneficiario) override;
    void Atual(TBeneficiarioZorv* beneficiario) override;
    /// Loads a row (number with computed check digits, name; invalid ones
    /// recorded) and copies it into the current beneficiary; an empty list
    /// clears the beneficiary.
    void CarregaObjeto(TBeneficiarioZorv* beneficiario, fb::Query& dataSet) override;

    void LimpaNome(TBeneficiarioZorv& beneficiario);
    /// The cached count of the wide list; -1 until it has been counted.
    int QuantidadeConhecida() const { return m_quantidade; }
    /// The beneficiary the navigation continues from.
    const TBeneficiarioZorv& BeneficiarioAtual() const { return *m_atual; }

    /// The beneficiary is registered (navigation mode; false otherwise).
    bool Existe(TBeneficiarioZorv& beneficiario);
    /// Existe; found: loads it and its window becomes the cursor; not found:
    /// its name is cleared.
    bool Localiza(TBeneficiarioZorv& beneficiario);
    /// Puts the cursor on the beneficiary, keeping the open window when it
    /// holds it. Not found: the name is checked again and the number given
    /// again with its check digits through the raising setter.
    bool LocalizaNaLista(TBeneficiarioZorv& beneficiario);
    /// Opens the main query at the current beneficiary when the cursor is empty.
    void ReabreNoAtual();

    // The wide list (items and accumulated income), each loading into the
    // beneficiary given and so into the current one.
    void PrimeiroRRA(TBeneficiarioZorv& beneficiario);
    void ProximoRRA(TBeneficiarioZorv& beneficiario);
    void AnteriorRRA(TBeneficiarioZorv& beneficiario);
    void UltimoRRA(TBeneficiarioZorv& beneficiario);
    /// The wide list from the current beneficiary itself.
    void LocalizaRRA(TBeneficiarioZorv& beneficiario);
    /// The number of the first (ascendente) or last beneficiary of the wide
    /// list; empty when the list is empty.
    void PrimeiroOuUltimoNi(bool ascendente, QString& ni);
    /// The current beneficiary has an item or an accumulated-income entry.
    bool ExisteEmItensOuRRA();

private:
    enum Janela { JanelaInicio = 0, JanelaAnterior = 1, JanelaProxima = 2, JanelaFim = 3 };

    fb::Query& JanelaDe(Janela qual) { return *m_consultasFilhas[size_t(qual)]; }
    // Closes, binds the key and opens through the strict path.
    bool AbreEm(fb::Query& consulta, const QString& tipo, const QString& numero);
    // The same through a plain open, whose failure reaches the caller.
    void AbreDiretoEm(fb::Query& consulta, const QString& tipo, const QString& numero);
    // Makes the query the cursor on its first (or last) row when it has rows.
    void TornaCursor(fb::Query& consulta, bool ultima);
    void CarregaCursor(TBeneficiarioZorv& beneficiario);
    /// Loads the cursor's row, when it has one, as the first of the walk.
    void CarregaNoInicio(TBeneficiarioZorv& beneficiario);
    /// The same as the last of the walk.
    void CarregaNoFim(TBeneficiarioZorv& beneficiario);
    /// Loads the row reached by a step back; no row, or none before it,
    /// marks the start.
    void CarregaRecuando(TBeneficiarioZorv& beneficiario);
    bool TemAtual() const;
    QString TipoAtual() const;
    // The current beneficiary's number base padded to its kind's width.
    QString NumeroAtual() const;

    TZorv* m_zorv = nullptr;
    std::unique_ptr<TBeneficiarioZorv> m_atual;
    quint8 m_ordem = 0;
    bool m_somenteLeitura = true;
    std::unique_ptr<fb::Query> m_rraProximaA;
    std::unique_ptr<fb::Query> m_rraAnteriorA;
    std::unique_ptr<fb::Query> m_rraAnteriorB;
    std::unique_ptr<fb::Query> m_rraProximaB;
};

} // namespace zorv

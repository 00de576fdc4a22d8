#pragma once

#include <QStringList>

#include "model/TTexto.h"

namespace zorv {

class TBeneficiarioZorv;
class TZorvItem;

/// The annual income statement of one beneficiary: what the declarant paid
/// and withheld during the calendar year. Filled by adding the
/// beneficiary's items one by one. The beneficiary is not owned and
/// outlives the statement.
class TComprovante {
public:
    /// Markers of the health-plan entries.
    static inline const QString MarcaOperadora = QStringLiteral("|O|");
    static inline const QString MarcaDependente = QStringLiteral("|D|");

    explicit TComprovante(TBeneficiarioZorv* beneficiario);
    virtual ~TComprovante();
    TComprovante(const TComprovante&) = delete;
    TComprovante& operator=(const TComprovante&) = delete;

    // ---- The virtual operations, in slot order ------------------------------
    virtual bool GetModificado() const;
    virtual void SetModificado(bool valor);
    virtual bool TemRendimentos() const;
    virtual bool PodeImprimir() const;
    virtual void AdicionaItem(TZorvItem& item);
    /// Clears both texts and the health-plan list, the item count and the
    /// declarant-item flag.
    virtual void Limpa();

    TBeneficiarioZorv* GetBeneficiario() const { return m_beneficiario; }
    /// True when the beneficiary has its number and belongs to a stored
    /// declaration: only then can the statement's rows be written.
    bool BeneficiarioGravavel() const;
    /// True once an item of the declarant's own annex was added; a statement
    /// of fund or process items only is not issued.
    bool TemRendimentoDeclarante() const { return m_temRendimentoDeclarante; }
    quint16 GetQuantidadeItens() const { return m_quantidadeItens; }

    /// Complementary information (INFO_COMPL).
    TTexto InfoCompl;
    /// A company's complementary information of its IN4 form (INFO_COMPL_IN4).
    TTexto InfoComplIn4;
    /// Groups of four entries: marker, number, name and the amount paid in
    /// the year as text.
    QStringList PlanoSaude;

protected:
    /// Counts the item and notes whether it is one of the declarant's own.
    void ContaItem(const TZorvItem& item);

    mutable bool m_modificado = false;

private:
    TBeneficiarioZorv* m_beneficiario;
    quint16 m_quantidadeItens = 0;
    bool m_temRendimentoDeclarante = false;
};

} // namespace zorv

#pragma once

#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

#include "model/CodigoMensagem.h"
#include "model/TComprovante.h"
#include "model/TQuadroListaRRA.h"
#include "model/TQuadroRendIsentos.h"
#include "model/TQuadroRendTributaveis.h"
#include "model/TQuadroTribExclusiva.h"
#include "model/TRendimentoParcial.h"
#include "model/TTexto.h"
#include "model/TTotaisZorvItem.h"

namespace zorv {

/// The income statement of a person, in numbered boxes: nature of income
/// (box 2), taxable (3), exempt (4) and exclusively taxed income (5), the
/// accumulated-income boxes and the complementary information.
class TComprovantePF : public TComprovante {
public:
    /// Box 3 follows the itemised-deduction rule of the beneficiary's
    /// declaration; box 4 line 01 its calendar year.
    explicit TComprovantePF(TBeneficiarioZorv* beneficiario);
    /// Box 3 in the mode given instead of the declaration's.
    TComprovantePF(TBeneficiarioZorv* beneficiario, bool deducaoEspecializada);
    ~TComprovantePF() override;

    bool GetModificado() const override;
    void SetModificado(bool valor) override;
    /// At least one item other than REGIME "F" was added.
    bool TemRendimentos() const override;
    /// The typed deductions are not greater than the items' (ValidaDeducoes is not 110).
    bool PodeImprimir() const override;
    void AdicionaItem(TZorvItem& item) override;
    void Limpa() override;

    TRendimentoParcial& GetRendimentoParcial(int indice) const;
    int QuantidadeRendimentosParciais() const { return int(m_parciais.size()); }
    /// The index of the first partial income of that code text, -1 when none.
    int LocalizaRendimentoParcial(const QString& codigo) const;
    /// Brings the typed parts of a partial income back within its item's values.
    void AjustaRendimentoParcial(int indice);
    /// DeducoesInformadasComprovanteSaoMaiores when the typed deductions of
    /// lines 02 to 04 are greater than the items', ExisteDiferencaEntreSomaDeducoes
    /// when they differ otherwise.
    Msg ValidaDeducoes() const;

    /// The summary of the main item's code; empty without items.
    QString GetResumoPrincipal() const;
    /// The nature text is the main code's summary.
    bool NaturezaPadrao() const;
    bool TemRRA() const { return Rra.Quantidade() > 0; }
    /// The item with the largest income; null without items.
    TTotaisZorvItem* GetPrincipal() const { return m_principal; }
    int QuantidadeTotais() const { return int(m_totais.size()); }
    TTotaisZorvItem& GetTotais(int indice) const { return *m_totais.at(std::size_t(indice)); }

    // Lines of the complementary information, appended to Linhas.
    void InformaRendimentosPorCodigo(QStringList& linhas) const;
    void InformaExigibilidadeSuspensa(QStringList& linhas) const;
    void InformaPlanoSaude(QStringList& linhas) const;
    void InformaIsentosOutros(QStringList& linhas) const;

    TQuadroRendTributaveis& Quadro3() { return *m_quadro3; }
    TQuadroRendIsentos& Quadro4() { return m_quadro4; }
    TQuadroTribExclusiva& Quadro5() { return m_quadro5; }
    TQuadroListaRRA Rra;
    /// Nature of income (box 2); by default the main code's summary.
    TTexto Natureza;

private:
    // Appends a phrase to the description of box 4 line 07.
    void AcrescentaDescricao(const QString& frase);

    TTotaisZorvItem* m_principal = nullptr;
    std::vector<std::unique_ptr<TTotaisZorvItem>> m_totais;
    // After the totals: the partial incomes observe them.
    std::vector<std::unique_ptr<TRendimentoParcial>> m_parciais;
    std::unique_ptr<TQuadroRendTributaveis> m_quadro3;
    TQuadroRendIsentos m_quadro4;
    TQuadroTribExclusiva m_quadro5;
};

} // namespace zorv

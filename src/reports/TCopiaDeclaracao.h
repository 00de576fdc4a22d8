#pragma once

#include <memory>

#include <QString>

namespace zorv {

class TAnexoFC;
class TColecaoAnexo;
class TColecaoZorv;
class TColecaoZorvItem;
class TErros;
class TwkzRra;
class TwkzRraDAO;
class TZorv;
class TZorvItem;

/// A report's private copy of a declaration and the model objects it walks.
/// The copy is loaded from the catalogue by the key of the declaration
/// given, so the open declaration is never read nor changed by a report.
/// Model objects are made on first request; all die with the copy.
class TCopiaDeclaracao {
public:
    TCopiaDeclaracao(const TZorv& aberta, TColecaoZorv& colecao);
    ~TCopiaDeclaracao();
    TCopiaDeclaracao(const TCopiaDeclaracao&) = delete;
    TCopiaDeclaracao& operator=(const TCopiaDeclaracao&) = delete;

    /// The catalogue had the declaration.
    bool Carregada() const { return m_carregada; }
    TZorv& Zorv() { return *m_zorv; }

    /// The declarant's items in key order, read sequentially, read-only.
    TColecaoZorvItem& Itens();
    /// A work item of the declarant's own annex.
    TZorvItem& ItemDeclarante();
    /// A process annex with key "0", the work object of the annex listing.
    TAnexoFC& AnexoImpressao();
    /// The annexes in their print listing.
    TColecaoAnexo& Anexos();
    /// A work item of AnexoImpressao.
    TZorvItem& ItemAnexo();
    TwkzRraDAO& Rra();
    /// Work RRA items of kind 1 (declarant) and 2 (courts).
    TwkzRra& RraDeclarante();
    TwkzRra& RraJustica();

    /// The declaration's beneficiary count, the total of progress figures.
    int TotalBeneficiarios();
    /// "Declarante: " and the declarant's masked CPF or CNPJ.
    QString TextoDeclarante() const;

private:
    std::unique_ptr<TErros> m_erros;
    std::unique_ptr<TZorv> m_zorv;
    bool m_carregada = false;
    bool m_itensPreparados = false;
    bool m_anexosPreparados = false;
    std::unique_ptr<TZorvItem> m_itemDeclarante;
    std::unique_ptr<TAnexoFC> m_anexo;
    std::unique_ptr<TZorvItem> m_itemAnexo;
    std::unique_ptr<TwkzRraDAO> m_rra;
    std::unique_ptr<TwkzRra> m_rraDeclarante;
    std::unique_ptr<TwkzRra> m_rraJustica;
};

} // namespace zorv

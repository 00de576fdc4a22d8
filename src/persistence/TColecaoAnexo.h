#pragma once

#include <functional>

#include <QString>

#include "persistence/TColecao.h"

namespace zorv {

class TAnexoFC;
class TZorv;
class TZorvAnexo;

/// The fund and process annexes of a declaration (table FONTES of its file;
/// FONTE_DK 1 is the declarant itself and is never listed). Works in the
/// declaration's annex transaction, which it creates and hands to the
/// declaration when there is none yet. The declaration outlives the
/// collection.
class TColecaoAnexo : public TColecao {
public:
    explicit TColecaoAnexo(TZorv& zorv);
    /// The declaration asks with the kind it works on; the collection serves
    /// both kinds, a listing is narrowed with ListaPorTipo.
    TColecaoAnexo(TZorv& zorv, quint16 tipo);
    ~TColecaoAnexo() override;

    bool AbreCursor(fb::Query& dataSet, int direcao) override;
    /// Loads a FONTES row into a TAnexoFC; invalid stored numbers and names
    /// are recorded, the lawyer's name is checked by the raising setter.
    void CarregaObjeto(void* anexo, fb::Query& dataSet) override;

    /// Every annex, funds first, in number order. Prepared, not opened.
    void ListaTodos();
    /// The annexes of one kind (0 fund or club, 1 judicial process).
    void ListaPorTipo(qint16 tipo);

    /// Annexes of kind 0 or 1; any other kind counts the payments abroad.
    int QuantidadePorTipo(qint16 tipo);
    int QuantidadeProcessos();
    /// IN_TIPO of the annex; 0 when there is no such annex.
    int TipoDaFonte(int fonteDk);

    /// Deletes the annex with its items and totals (the procedure's work),
    /// commits and lists every annex again.
    void Exclui(TZorvAnexo& anexo);
    /// The 1-based position of a fund among the funds in key order; 0 when
    /// it could not be counted.
    int PosicaoFundo(TZorvAnexo& anexo);

    /// The editor's move among funds: "PRI", "ULT", "NEXT" or "PREV" from
    /// the annex's key; without a fund there the annex is left as it was.
    void NavegaFundo(TAnexoFC& anexo, const QString& direcao);

    using RetornoFundo = std::function<void(int fonteDk, const QString& nrPfPj, const QString& nmNmEmpr)>;
    /// Calls `retorno` with each fund the search procedure answers, in its
    /// order; an option of -1 leaves its field out.
    void PesquisaFundos(int opcaoCnpj, int opcaoNome, const QString& cnpj, const QString& nome,
                        const RetornoFundo& retorno);

    /// "SemErro", or the name of the fund already using the CNPJ's root.
    void VerificaRaizFundo(const QString& cnpj, QString& resultado);
    /// "SemErro", "JaTemProcesso" or "JaTemFundo" for the CNPJ's root.
    void VerificaRaizCnpj(const QString& cnpj, QString& resultado);
    /// The stored name of a beneficiary (tipo 1 CPF, else CNPJ); empty when none.
    void NomeBeneficiario(quint8 tipo, const QString& ni, QString& nome);
    /// The stored name of a lawyer (tipo 1 CPF, else CNPJ); empty when none.
    void NomeAdvogado(quint8 tipo, const QString& ni, QString& nome);

private:
    // Runs a one-row select on the own transaction; false when it did not run
    // or gave no row. `le` reads the row.
    template <typename Preenche, typename Le> bool ConsultaUmaLinha(const QString& sql, Preenche&& preenche, Le&& le);

    TZorv* m_zorv = nullptr;
};

} // namespace zorv

#pragma once

#include <vector>

#include <QString>

#include "persistence/TwkzDAO.h"

namespace zorv {

/// The sums of one beneficiary's payments, in ten-thousandths.
struct TTotaisRemessa {
    qint64 RendimentoPago = 0;
    qint64 Irrf = 0;
};

/// What the payments-abroad search looks for; empty texts match anything.
/// Tipo: 0 any, 1 person, 2 company.
struct TCriteriosPesquisaRemessa {
    int Tipo = 0;
    QString CdPais;
    QString Nif;
    QString Ni;
    QString Nome;
};

/// One beneficiary found by the search, with its country's name.
struct TLinhaPesquisaRemessa {
    qint32 Id = 0;
    QString InTipoBeneficiario;
    QString CdPais;
    QString NomePais;
    QString Nif;
    QString InPfPj;
    QString Ni;
    QString Nome;
    QString Logradouro;
    QString Numero;
    QString Complemento;
    QString Bairro;
    QString CxPostal;
    QString Cidade;
    QString Estado;
    QString Telefone;
};

/// The payments-abroad form's and search's reads of TB_REMESSA and
/// TB_VALOR_REMESSA. Typed values are always bound, never joined into the text.
class TConsultasRemessa : public TwkzDAO {
public:
    static InstrucoesSql Instrucoes();
    TConsultasRemessa() = default;

    /// The name of the first beneficiary stored with that CPF/CNPJ base; empty when none.
    QString NomePorNi(const QString& base);
    /// The key of the beneficiary of that NIF, country and kind; 0 when none.
    qint32 IdPorNifPaisTipo(const QString& nif, const QString& cdPais, const QString& tipo);
    TTotaisRemessa TotaisValores(qint32 idRemessa);
    /// Beneficiaries matching every criterion given (prefixes for the texts;
    /// a CPF/CNPJ typed with mask or check digits is compared on its base),
    /// only those whose country is in TB_PAIS, in key order.
    std::vector<TLinhaPesquisaRemessa> Pesquisa(const TCriteriosPesquisaRemessa& criterios);
    /// The statement Pesquisa runs for these criteria.
    static QString SqlPesquisa(const TCriteriosPesquisaRemessa& criterios);
    /// The CPF/CNPJ digits compared with TREM_NI: the base of a full number.
    static QString NiParaPesquisa(const QString& digitado);
};

} // namespace zorv

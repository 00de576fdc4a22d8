#pragma once

#include <QString>

#include "model/CodigoMensagem.h"

namespace zorv {

class TCodigoRetencao;

/// What the retention-code checks of a revenue-code record need to know.
struct TContextoCodigo {
    QString codigo;
    QString anoCalendario;
    /// "0" the declarant's block, "1" funds and clubs, "2" judicial processes.
    QString anexo;
    /// The item belongs to a judicial process.
    bool processo = false;
    /// 1 person, 2 company.
    quint8 tipoDeclarante = 0;
    quint8 natureza = 0;
};

/// An RRA item as the analysis knows it, for the duplicate lookup.
struct TRraAnalise {
    quint8 tipo = 0; // 1 paid by the declarant, 2 through the courts
    QString processo;
    QString cpf;
    QString natureza;
    quint8 tipoAdvogado = 0;
    QString niAdvogado;
};

/// The lookups the rules need from tables and from the declaration's
/// database: retention codes, countries, payer/beneficiary relations, the
/// payments-abroad checks, health-plan registers, RRA natures and items. The
/// analysis is given one; a rule that needs it while none is given fails.
class IConsultasAnalise {
public:
    virtual ~IConsultasAnalise() = default;

    /// Loads the retention-code row of the year, annex and nature; false
    /// when the table has no such code.
    virtual bool CarregaCodigoRetencao(const QString& codigo, const QString& anoCalendario,
                                       const QString& anexo, quint8 natureza, TCodigoRetencao& destino) = 0;
    /// The item checks of a retention code: SemErro or the refusal.
    virtual Msg ValidaCodigoRetencao(const TContextoCodigo& contexto) = 0;
    /// CodigoReceitaNaoValidoAno when the code exists for another calendar year only.
    virtual Msg ValidaAnoCodigo(const QString& codigo, const QString& anoCalendario) = 0;

    /// The country code is in the country table.
    virtual bool PaisValido(const QString& codigo) = 0;
    /// The payer/beneficiary relation code exists.
    virtual bool ExisteRelacaoFonteBeneficiario(const QString& codigo) = 0;
    /// The revenue-code check of a payment abroad for a beneficiary of the
    /// given kind ("F" or "J"); empty when valid, else the error text.
    virtual QString ErroCodigoReceitaExterior(const QString& codigo, const QString& tipoBeneficiario) = 0;
    /// The income-type check of a payment abroad; empty when valid.
    virtual QString ErroTipoRendimento(const QString& codigo) = 0;
    /// The taxation-form check against the withheld tax; empty when valid.
    virtual QString ErroFormaTributacao(const QString& forma, const QString& irrf) = 0;

    /// SemErro when empty or a valid ANS register, else RegistroAnsInvalido.
    virtual Msg ValidaRegistroAns(const QString& registro) = 0;
    /// SemErro when empty or a valid RRA nature, else the refusal.
    virtual Msg ValidaNaturezaRra(const QString& natureza) = 0;
    /// An equivalent RRA item is already stored in the declaration's database.
    virtual bool RraJaExiste(const TRraAnalise& rra) = 0;
    /// The declaration's database holds RRA amounts (declarant plus courts).
    virtual bool ExistemItensRra() = 0;

    // Lookups into an existing declaration before its health-plan and
    // payments-abroad records are accepted; 0 when not stored.
    /// The operator of a CNPJ base (12 digits).
    virtual qint64 IdOperadora(const QString& cnpjBase) = 0;
    /// The holder of a CPF base (9 digits) under the operator.
    virtual qint64 IdTitular(qint64 idOperadora, const QString& cpfBase) = 0;
    /// The beneficiary abroad of a person type ("1" person, "2" company), a
    /// foreign tax number and a country code.
    virtual qint64 IdRemessa(const QString& tipoPessoa, const QString& nif, int pais) = 0;
};

} // namespace zorv

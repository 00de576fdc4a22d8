#pragma once

#include <QString>

#include "model/rra/TNaturezaRra.h"
#include "model/rra/TNrProcesso.h"
#include "model/rra/TValoresRra.h"
#include "model/CodigoObjeto.h"
#include "model/CodigoMensagem.h"
#include "model/TCodigoRetencao.h"
#include "model/TContribuinte.h"
#include "model/TDadoBasico.h"
#include "model/TDataLaudo.h"
#include "model/TInMolestia.h"

namespace zorv {

class TErros;
class TZorv;

/// One item of accumulated income (RRA, retention code 1889): a natural
/// person beneficiary, the nature, the process, the optional lawyer, the
/// serious-illness data and twelve months of values. Kind 1 is paid by the
/// declarant, kind 2 by the courts. The checks append pending-issue rows to
/// a list and never raise.
class TwkzRra : public TDadoBasico {
public:
    /// `Create`; a null declaration is `CreateSemDeclaracao`.
    TwkzRra(TZorv* zorv, quint8 tipo);
    ~TwkzRra() override;

    void SetZorv(TZorv* zorv) { m_zorv = zorv; }
    TZorv* GetZorv() const { return m_zorv; }
    void SetId(qint32 id) { m_id = id; }
    qint32 GetId() const { return m_id; }
    /// Also whether the process may be empty (kind 1).
    void SetTipo(quint8 tipo);
    quint8 GetTipo() const { return m_tipo; }
    /// The object code of its pending-issue rows: `Obj::RraDeclarante` for kind 1,
    /// `Obj::RraJustica` for kind 2, `Obj::Nenhum` otherwise.
    Obj ObjetoVerificacao() const;

    /// Identifier 0, everything emptied, illness "N", modified flags reset.
    void Limpa();

    /// Identification checks, then VerificaMes for months 1 to 12; returns erros.
    TErros& VerificaPendencias(TErros& erros);
    /// The checks of one month (1..12).
    void VerificaMes(int mes, TErros& erros);
    /// The checks over the whole item; returns erros.
    TErros& VerificaValores(TErros& erros);

    /// "1889 " + the beneficiary's masked CPF + " " + the month's abbreviation.
    QString ArgumentoMes(int mes) const;

    TCodigoRetencao CodigoRetencao;
    TContribuinte Beneficiario{TNiContribuinte::CreateCpf};
    TNaturezaRra Natureza;
    TNrProcesso Processo;
    TContribuinte Advogado{TNiContribuinte::CreateAutomatico};
    TInMolestia InMolestia;
    TDataLaudo DataLaudo;
    TValoresRra Valores;
    /// Set by the pending-issue verification while it lists a declaration:
    /// a month count without income is reported (288) only then.
    bool VerificacaoAtiva = false;

private:
    void Registra(TErros& erros, Msg codigo, const QString& args, quint8 tipo, const QString& campo) const;

    qint32 m_id = 0;
    TZorv* m_zorv = nullptr;
    quint8 m_tipo = 0;
};

} // namespace zorv

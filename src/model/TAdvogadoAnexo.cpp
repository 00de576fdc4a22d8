/*
 * Keeps the lawyer's number of an annex in step with Preenchido, which each setter recomputes from
 * the stored number even when the inherited setter raises. SetNi stores through AtribuiNi first
 * and checks afterwards, so a number it refuses stays in the object.
 */
#include "model/TAdvogadoAnexo.h"

#include "model/TErro.h"
#include "model/TZorv.h"

namespace zorv {

namespace {

constexpr quint8 kTipoCnpj = 2;
constexpr Msg kAdvogadoIgualDeclarante = Msg::CnpjAdvogadoIgualDeclarante;
constexpr Msg kAdvogadoNaoPreenchido = Msg::AdvogadoNaoPreenchido;

} // namespace

TAdvogadoAnexo::TAdvogadoAnexo(TZorv* zorv) : TBeneficiarioZorv(zorv) {}

void TAdvogadoAnexo::SetNi(const QString& texto, TZorv* zorv) {
    AtribuiNi(texto);
    // The kind is tested before the root because a CPF may begin with the same 8 digits as the
    // declarant's CNPJ. An empty declarant number leaves nothing to compare with.
    if (zorv && !zorv->GetContribuinte().GetNi().isEmpty() && GetTipo() == kTipoCnpj &&
        GetRaiz() == zorv->GetContribuinte().GetRaiz())
        throw EAnexoInvalido(kAdvogadoIgualDeclarante, GetNiFormatado());
    if (GetNi().isEmpty()) {
        Preenchido = false;
        throw EAnexoInvalido(kAdvogadoNaoPreenchido);
    }
    Preenchido = true;
}

void TAdvogadoAnexo::AtribuiNi(const QString& texto) {
    // The mark follows what was stored, also when the setter raises.
    try {
        TBeneficiarioZorv::AtribuiNi(texto);
    } catch (...) {
        Preenchido = !GetNi().isEmpty();
        throw;
    }
    Preenchido = !GetNi().isEmpty();
}

void TAdvogadoAnexo::AtribuiNiRegistrandoErro(const QString& texto) {
    TBeneficiarioZorv::AtribuiNiRegistrandoErro(texto);
    Preenchido = !GetNi().isEmpty();
}

void TAdvogadoAnexo::Limpa() {
    TBeneficiarioZorv::Limpa();
    Nome.Limpa();
    Preenchido = !Nome.GetTexto().isEmpty();
}

} // namespace zorv

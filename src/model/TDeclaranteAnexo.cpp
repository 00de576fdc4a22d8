/*
 * Adds to the inherited number setters a comparison with the declaration's own declarant, so that
 * an annex cannot pass as the declarant itself. Both setters run the inherited one first and then
 * compare the formatted result; one throws, the other appends to the error list. Marca picks the
 * message.
 */
#include "model/TDeclaranteAnexo.h"

#include "model/CodecNi.h"
#include "model/TErro.h"
#include "model/TErros.h"
#include "model/TZorv.h"

namespace zorv {

namespace {

constexpr Msg kFundoIgualAdministrador = Msg::CnpjFundoIgualAdministrador;
constexpr Msg kProcessoIgualDeclarante = Msg::CnpjAdvogadoIgualDeclarante;
constexpr Msg kProcessoRaizDeclarante = Msg::CnpjAdvogadoIgualDeclaranteCom;

} // namespace

TDeclaranteAnexo::TDeclaranteAnexo(TZorv* zorv) : TContribuinte(CreateCnpjMatriz), m_zorv(zorv) {}

TDeclaranteAnexo::TDeclaranteAnexo(TZorv* zorv, qint16 tipo)
    : TContribuinte(tipo == 1 ? CreateAutomatico : CreateCnpjMatriz), m_zorv(zorv) {}

// Null without a declaration or while the declarant's number is still empty; callers then skip the
// comparison.
const TContribuinte* TDeclaranteAnexo::Declarante() const {
    if (!m_zorv || m_zorv->GetContribuinte().GetNi().isEmpty())
        return nullptr;
    return &m_zorv->GetContribuinte();
}

void TDeclaranteAnexo::AtribuiNi(const QString& texto) {
    TContribuinte::AtribuiNi(texto);
    const TContribuinte* declarante = Declarante();
    if (!declarante)
        return;
    if (GetNiFormatado() == declarante->GetNiFormatado())
        throw EAnexoInvalido(Marca == 0 ? kFundoIgualAdministrador : kProcessoIgualDeclarante,
                             GetNiFormatado());
    // Tested after full equality, so an identical number gets the more specific message. Sharing
    // the root alone is not enough: the kinds must match too.
    if (Marca == 1 && codecni::MesmaRaiz(GetNi(), declarante->GetNi()) && GetTipo() == declarante->GetTipo())
        throw EAnexoInvalido(kProcessoRaizDeclarante, GetNiFormatado());
}

void TDeclaranteAnexo::AtribuiNiRegistrandoErro(const QString& texto) {
    TContribuinte::AtribuiNiRegistrandoErro(texto);
    const TContribuinte* declarante = Declarante();
    // Without an error list the finding is dropped, though the inherited setter has already run.
    if (!declarante || !Erros || GetNiFormatado() != declarante->GetNiFormatado())
        return;
    Erros->Adiciona(
        EAnexoInvalido(Marca != 0 ? kProcessoIgualDeclarante : kFundoIgualAdministrador, GetNiFormatado()));
}

} // namespace zorv

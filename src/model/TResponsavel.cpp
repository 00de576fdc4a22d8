/*
 * Treats a contributor identified by CPF together with its phone, fax and e-mail as one unit.
 * Attaching the error list and clearing run the base version first and then pass to the three
 * contact members, so a new contact member has to be added to both.
 */
#include "model/TResponsavel.h"

#include "model/CodigoObjeto.h"
#include "model/TErros.h"

namespace zorv {

TResponsavel::TResponsavel() : TContribuinte(CreateCpf) {}

TResponsavel::~TResponsavel() = default;

void TResponsavel::SetErros(TErros* erros) {
    TContribuinte::SetErros(erros);
    Telefone.SetErros(erros);
    Fax.SetErros(erros);
    Email.SetErros(erros);
}

void TResponsavel::LimpaDados() {
    TContribuinte::LimpaDados();
    Telefone.Limpa();
    Fax.Limpa();
    Email.Limpa();
}

Msg TResponsavel::ValidaIdentificacao() const {
    return ValidaContribuinte();
}

void TResponsavel::ValidaRegistrandoErros(TErros& erros) {
    const QString chave = NiFormatado;
    // The optional flags are set before the checks they belong to and stay on the members after
    // this method returns, replacing what a caller had set.
    Opcional = false;
    ValidaNumeroRegistrandoErro(erros, chave, chave, Obj::RespCpf);
    ValidaNomeRegistrandoErro(erros, chave, chave, Obj::RespNome);
    Telefone.DDD.Opcional = false;
    Telefone.Numero.Opcional = false;
    Telefone.ValidaDDDRegistrandoErro(erros, chave, chave, Obj::RespDDD);
    Telefone.ValidaNumeroRegistrandoErro(erros, chave, chave, Obj::RespTelefone);
    Fax.DDD.Opcional = true;
    Fax.Numero.Opcional = true;
    Fax.ValidaNumeroRegistrandoErro(erros, chave, chave, Obj::RespFax);
    Email.Opcional = true;
    Email.ValidaRegistrandoErro(erros, chave, chave, Obj::RespEmail);
}

} // namespace zorv

/*
 * Hands the error list and the clearing down to the three parts of a phone, and records refusals
 * of the area code and the number as entries instead of exceptions. The recording methods append
 * to the list they are given, not to the attached one, and change no text.
 */
#include "model/TFone.h"

#include "model/TErro.h"
#include "model/TErros.h"

namespace zorv {

void TFone::SetErros(TErros* erros) {
    Erros = erros;
    DDD.SetErros(erros);
    Numero.SetErros(erros);
    Ramal.SetErros(erros);
}

void TFone::Limpa() {
    DDD.Limpa();
    Numero.Limpa();
    Ramal.Limpa();
}

// Checks the text already stored, which may be invalid because SetTextoRegistrandoErro stores it
// before reporting.
void TFone::ValidaDDDRegistrandoErro(TErros& erros, const QString& pertence, const QString& quemEh,
                                     Obj objeto) const {
    if (const Msg codigo = DDD.Valida(DDD.GetTexto()); codigo != Msg::SemErro)
        erros.Adiciona(
            EFoneInvalido(codigo, DDD.GetTexto(), TErro::Erro, TErro::BotaoOk, 0, pertence, quemEh, objeto));
}

void TFone::ValidaNumeroRegistrandoErro(TErros& erros, const QString& pertence, const QString& quemEh,
                                        Obj objeto) const {
    if (const Msg codigo = Numero.Valida(Numero.GetTexto()); codigo != Msg::SemErro)
        erros.Adiciona(EFoneInvalido(codigo, Numero.GetTexto(), TErro::Erro, TErro::BotaoOk, 0, pertence,
                                     quemEh, objeto));
}

} // namespace zorv

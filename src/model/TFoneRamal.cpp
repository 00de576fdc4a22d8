#include "model/TFoneRamal.h"

#include "model/TErro.h"
#include "model/TErros.h"
#include "model/Util.h"

namespace zorv {

Msg TFoneRamal::Valida(const QString& texto) const {
    return SoDigitos(texto) ? Msg::SemErro : Msg::RamalInvalido;
}

void TFoneRamal::SetTexto(const QString& texto) {
    if (const Msg codigo = Valida(texto); codigo != Msg::SemErro)
        throw EFoneInvalido(codigo, texto);
    Texto = texto;
    NotificaAlteracao();
}

void TFoneRamal::SetTextoRegistrandoErro(const QString& texto) {
    const Msg codigo = Valida(texto);
    Texto = texto;
    NotificaAlteracao();
    if (codigo != Msg::SemErro && Erros)
        Erros->Adiciona(EFoneInvalido(codigo, texto, 0));
}

QString TFoneRamal::GetTexto() const {
    return Texto;
}

void TFoneRamal::Limpa() {
    Texto.clear();
}

} // namespace zorv

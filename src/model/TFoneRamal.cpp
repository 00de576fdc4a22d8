#include "model/TFoneRamal.h"

#include "model/TErro.h"
#include "model/TErros.h"
#include "model/Util.h"

namespace zorv {

quint16 TFoneRamal::Valida(const QString& texto) const {
    return SoDigitos(texto) ? 0 : 87;
}

void TFoneRamal::SetTexto(const QString& texto) {
    if (const quint16 codigo = Valida(texto))
        throw EFoneInvalido(codigo, texto);
    Texto = texto;
    NotificaAlteracao();
}

void TFoneRamal::SetTextoRegistrandoErro(const QString& texto) {
    const quint16 codigo = Valida(texto);
    Texto = texto;
    NotificaAlteracao();
    if (codigo != 0 && Erros)
        Erros->Adiciona(EFoneInvalido(codigo, texto, 0));
}

QString TFoneRamal::GetTexto() const {
    return Texto;
}

void TFoneRamal::Limpa() {
    Texto.clear();
}

} // namespace zorv

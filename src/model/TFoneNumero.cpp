#include "model/TFoneNumero.h"

#include "model/TErro.h"
#include "model/TErros.h"
#include "model/Util.h"

namespace zorv {

Msg TFoneNumero::Valida(const QString& texto) const {
    Msg codigo = Msg::SemErro;
    if (texto.isEmpty())
        codigo = Opcional ? Msg::SemErro : Msg::TelefoneFaxInvalido;
    else if (texto.size() < 8)
        codigo = Msg::TelefoneFaxInvalido;
    else
        codigo = SoDigitos(texto) ? Msg::SemErro : Msg::TelefoneFaxInvalido;
    if (!texto.isEmpty() && texto[0] == u'0')
        codigo = Msg::TelefoneFaxIniciaComZero;
    return codigo;
}

void TFoneNumero::SetTexto(const QString& texto) {
    // A refused number leaves the stored one as it was.
    if (const Msg codigo = Valida(texto); codigo != Msg::SemErro)
        throw EFoneInvalido(codigo);
    Texto = texto;
    NotificaAlteracao();
}

void TFoneNumero::SetTextoRegistrandoErro(const QString& texto) {
    const QString valor = Opcional && SoZeros(texto) ? QString() : texto;
    const Msg codigo = Valida(valor);
    Texto = valor;
    NotificaAlteracao();
    if (codigo != Msg::SemErro && Erros)
        Erros->Adiciona(EFoneInvalido(codigo, valor, 0));
}

QString TFoneNumero::GetTexto() const {
    return Texto;
}

QString TFoneNumero::GetTextoFormatado() const {
    if (Texto.size() < 5)
        return Texto;
    return Texto.left(Texto.size() - 4) + u'-' + Texto.right(4);
}

void TFoneNumero::Limpa() {
    Texto.clear();
}

} // namespace zorv

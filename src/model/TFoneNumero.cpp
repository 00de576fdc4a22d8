#include "model/TFoneNumero.h"

#include "model/TErro.h"
#include "model/TErros.h"
#include "model/Util.h"

namespace zorv {

quint16 TFoneNumero::Valida(const QString& texto) const {
    quint16 codigo = 0;
    if (texto.isEmpty())
        codigo = Opcional ? 0 : 85;
    else if (texto.size() < 8)
        codigo = 85;
    else
        codigo = SoDigitos(texto) ? 0 : 85;
    if (!texto.isEmpty() && texto[0] == u'0')
        codigo = 244;
    return codigo;
}

void TFoneNumero::SetTexto(const QString& texto) {
    if (const quint16 codigo = Valida(texto)) {
        Texto.clear();
        NotificaAlteracao();
        throw EFoneInvalido(codigo);
    }
    Texto = texto;
    NotificaAlteracao();
}

void TFoneNumero::SetTextoRegistrandoErro(const QString& texto) {
    const QString valor = Opcional && SoZeros(texto) ? QString() : texto;
    const quint16 codigo = Valida(valor);
    Texto = valor;
    NotificaAlteracao();
    if (codigo != 0 && Erros)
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

#include "model/TFoneDDD.h"

#include "model/TErro.h"
#include "model/TErros.h"
#include "model/TTexto.h"
#include "model/Util.h"

namespace zorv {

Msg TFoneDDD::Valida(const QString& texto) const {
    if (texto.isEmpty() && Opcional)
        return Msg::SemErro;
    if (TTexto::Apara(texto).size() == 2 && SoDigitos(texto) && texto[0] != u'0')
        return Msg::SemErro;
    return Msg::DddInvalido;
}

void TFoneDDD::SetTexto(const QString& texto) {
    // A refused area code leaves the stored one as it was.
    if (const Msg codigo = Valida(texto); codigo != Msg::SemErro)
        throw EFoneInvalido(codigo);
    Texto = texto;
    NotificaAlteracao();
}

void TFoneDDD::SetTextoRegistrandoErro(const QString& texto) {
    const Msg codigo = Valida(texto);
    Texto = texto;
    NotificaAlteracao();
    if (codigo != Msg::SemErro && Erros)
        Erros->Adiciona(EFoneInvalido(codigo, texto, 0));
}

QString TFoneDDD::GetTexto() const {
    return Texto;
}

QString TFoneDDD::GetTextoFormatado() const {
    return Texto.isEmpty() ? QString() : QStringLiteral("(") + Texto + QStringLiteral(")");
}

void TFoneDDD::Limpa() {
    Texto.clear();
}

} // namespace zorv

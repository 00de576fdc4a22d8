/*
 * Stores the text of a phone part in one of two ways, both checked by the part's own Valida.
 * SetTexto refuses with an exception before anything changes; SetTextoRegistrandoErro stores first
 * and then reports to the list, if one is attached.
 */
#include "model/TFoneParte.h"

#include "model/TErro.h"
#include "model/TErros.h"
#include "model/Util.h"

namespace zorv {

void TFoneParte::SetTexto(const QString& texto) {
    // A refused text leaves the stored one as it was.
    if (const Msg codigo = Valida(texto); codigo != Msg::SemErro) {
        if (m_regras.recusaComTexto)
            throw EFoneInvalido(codigo, texto);
        throw EFoneInvalido(codigo);
    }
    Texto = texto;
    NotificaAlteracao();
}

void TFoneParte::SetTextoRegistrandoErro(const QString& texto) {
    // The replacement comes before the check, so an optional "0000" is checked and stored as an
    // empty text.
    const QString valor = m_regras.zerosOpcionaisVazio && Opcional && SoZeros(texto) ? QString() : texto;
    const Msg codigo = Valida(valor);
    Texto = valor;
    NotificaAlteracao();
    if (codigo != Msg::SemErro && Erros)
        Erros->Adiciona(EFoneInvalido(codigo, valor, 0));
}

QString TFoneParte::GetTexto() const {
    return Texto;
}

void TFoneParte::Limpa() {
    Texto.clear();
}

} // namespace zorv

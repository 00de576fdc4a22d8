/*
 * Base for observable values: it holds no text itself, so its SetTexto only marks the change and
 * notifies.
 */
#include "model/TDadoBasico.h"

namespace zorv {

TDadoBasico::~TDadoBasico() {
    // Derived parts are already destroyed here, so virtual calls observers make on this object
    // reach this class's versions.
    NotificaDestruicao();
}

QString TDadoBasico::GetTextoFormatado() const {
    return GetTexto();
}

void TDadoBasico::SetTexto(const QString& /*texto*/) {
    NotificaAlteracao();
}

QString TDadoBasico::GetTexto() const {
    return {};
}

void TDadoBasico::AdicionaObservador(IObservador* observador) {
    Observadores.Adiciona(observador);
}

void TDadoBasico::RemoveObservador(IObservador* observador) {
    Observadores.Remove(observador);
}

void TDadoBasico::NotificaDestruicao() {
    Observadores.NotificaDestruicao(this);
}

void TDadoBasico::NotificaAlteracao() {
    // Set before notifying, so observers already see the object as modified.
    Modificado = true;
    Observadores.NotificaAlteracao(this);
}

void TDadoBasico::SetModificado(bool valor) {
    Modificado = valor;
}

bool TDadoBasico::GetModificado() const {
    return Modificado;
}

} // namespace zorv

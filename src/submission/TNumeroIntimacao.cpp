#include "submission/TNumeroIntimacao.h"

#include "submission/TNumeroNotificacao.h"

namespace zorv {

QString TNumeroIntimacao::CalculaDigitosIntimacao(const QString& base) {
    return TNumeroNotificacao::CalculaDigitosNotificacao(base);
}

// The notice's base with the declarant's last character in place of the one before it.
QString TNumeroIntimacao::Base(const QString& recibo, const QString& ni) {
    QString base = TNumeroNotificacao::Base(recibo, ni);
    if (!base.isEmpty())
        base.back() = ni.back();
    return base;
}

QString TNumeroIntimacao::Numero(const QString& recibo, const QString& ni) {
    const QString base = Base(recibo, ni);
    const QString dv = CalculaDigitosIntimacao(base);
    return dv.isEmpty() ? QString() : base + dv;
}

} // namespace zorv

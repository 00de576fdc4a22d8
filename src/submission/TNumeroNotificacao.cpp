/*
 * Builds the notice number of a delivery: the twelve characters from Base, then their two check
 * digits. An empty result at either step makes the whole number empty.
 */
#include "submission/TNumeroNotificacao.h"

#include "model/TNi.h"

namespace zorv {

QString TNumeroNotificacao::CalculaDigitosNotificacao(const QString& base) {
    if (base.size() != 12)
        return {};
    return TNi::DigitosModulo11(base, 14);
}

QString TNumeroNotificacao::Base(const QString& recibo, const QString& ni) {
    // Positions count from 1: receipt "ABCDEFGHIJ" and a declarant ending in "42" give
    // "1EBJAGCFIDH4".
    static constexpr int posicoes[] = {5, 2, 10, 1, 7, 3, 6, 9, 4, 8};
    if (recibo.size() < 10 || ni.size() < 2)
        return {};
    QString base = QStringLiteral("1");
    for (const int p : posicoes)
        base += recibo.at(p - 1);
    return base + ni.at(ni.size() - 2);
}

QString TNumeroNotificacao::Numero(const QString& recibo, const QString& ni) {
    const QString base = Base(recibo, ni);
    const QString dv = CalculaDigitosNotificacao(base);
    return dv.isEmpty() ? QString() : base + dv;
}

} // namespace zorv

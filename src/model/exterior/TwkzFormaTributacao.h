#pragma once

#include <QString>

namespace zorv {

/// A taxation form: "V" in InZero allows it with a zero IRRF, "V" in
/// InNaoZero with an IRRF above zero.
struct TwkzFormaTributacao {
    qint32 Codigo = 0;
    QString InZero;
    QString Descricao;
    QString InNaoZero;
};

} // namespace zorv

#pragma once

#include <QString>

namespace zorv {

/// A country of the payments-abroad table (TPAI_CD, TPAI_NOME).
struct TwkzPais {
    qint32 Codigo = 0;
    QString Nome;
};

} // namespace zorv

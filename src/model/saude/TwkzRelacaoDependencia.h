#pragma once

#include <QString>

namespace zorv {

/// One dependence relation of the declaration's table (TPRD_CD, TPRD_DESCRICAO).
struct TwkzRelacaoDependencia {
    QString Cd;
    QString Descricao;
};

} // namespace zorv

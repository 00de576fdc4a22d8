#pragma once

#include <QString>

namespace zorv {

/// An income type of payments abroad and the retention codes it may not be
/// combined with.
struct TwkzTipoRendimento {
    qint32 Codigo = 0;
    QString Descricao;
    QString CodigosNaoPermitidos;
};

} // namespace zorv

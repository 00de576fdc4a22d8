#pragma once

#include <QString>

namespace zorv {

/// One row of the pending-issues result list, in the order the checks wrote
/// it. `Descricao` starts with the two-character row kind ("00", "01", "08",
/// "09", "10", "11", "13", "20", "30"); headings carry 255 as severity and
/// object code.
struct TLinhaVerificacao {
    QString Descricao;
    QString APertence;
    QString QuemEh;
    int Gravidade = 255;
    int Objeto = 255;

    QString Tipo() const { return Descricao.left(2); }
    QString Texto() const { return Descricao.mid(2); }
    bool Cabecalho() const { return Gravidade == 255; }
};

} // namespace zorv

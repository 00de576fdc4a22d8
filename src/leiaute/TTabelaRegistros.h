#pragma once

#include <QString>
#include <QStringList>

#include "leiaute/TTipoRegistro.h"

namespace zorv {

/// What a record prototype of one type and layout version is built from.
struct TDescricaoRegistro {
    TTipoRegistro tipo = TTipoRegistro::RZORV;
    /// Fields expected in a line, the tag included; 0 when the version has no
    /// such record (every line of it is then refused by the field count).
    quint8 qtdCampos = 0;
    /// May occur once per file.
    bool unico = false;
    /// The seven base rules, then the table's rules, in the order they run.
    QStringList regras;
};

/// The record side of the layout: field counts per type and version, the
/// records that may occur once, the rules each type carries, and how a file's
/// layout version is recognised from its first line.
class TTabelaRegistros {
public:
    /// Layout versions that have tables.
    static bool VersaoValida(int versao) { return versao >= 1 && versao <= 3; }

    static quint8 QtdCampos(int versao, TTipoRegistro tipo);
    static bool Unico(TTipoRegistro tipo);
    static QStringList RegrasBase();
    /// The record's rules in run order (base rules first); empty for a version
    /// without tables.
    static QStringList Regras(int versao, TTipoRegistro tipo);
    static TDescricaoRegistro Descricao(int versao, TTipoRegistro tipo);

    /// Every rule name the layout tables use in any version (record rules,
    /// structural and field rules, line and file checks), each once, as
    /// written in the tables.
    static QStringList TodasAsRegras();

    /// 3 for a first line holding "7C2DE7J" and "ZORV|2013|", 2 for one
    /// holding "1A4MA1R" and "ZORV|2012|", otherwise 0 (refused). The test is
    /// made on the upper-cased line.
    static int VersaoDaPrimeiraLinha(QStringView linha);
    /// Shown when a file's first line gives no version.
    static QString MensagemLeiauteInvalido();
};

} // namespace zorv

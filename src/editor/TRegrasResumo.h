#pragma once

#include <QString>
#include <QStringList>

#include "persistence/TConsultaResumo.h"

namespace zorv {

/// Helper of the summary tab: what it shows, without widgets.
struct TRegrasResumo {
    using Codigo = TConsultaResumo::Codigo;
    using Fonte = TConsultaResumo::Fonte;
    /// The retention codes of the open declaration; false (said) when the read failed.
    static bool Codigos(QList<Codigo>& linhas);
    /// The totals per paying source: the declarant first, then the funds and the processes asked for.
    static bool Fontes(bool fundos, bool justica, QList<Fonte>& linhas);
    /// "Discriminado" is offered to a fund administrator (the funds tab shown)
    /// or a judicial depositary.
    static bool MostraDiscriminado(bool fundos, bool depositario) { return fundos || depositario; }
    /// The source kind of a detail row: the first row is the declarant ("Adm"
    /// with the funds tab, else "Decl"), a process row "Just Trab/Fed", a fund "FC".
    static QString TipoFonte(int linha, bool fundos, int inTipo);
    /// The source column's title by calendar year ("~" breaks a title).
    static QString TituloCpfCnpj(const QString& ano);
    /// A stored base shown with its check digits and mask (a process number as stored).
    static QString CpfCnpj(const QString& nrPfPj, const QString& inPfPj);
    /// The detail grid's column titles, the source's by year.
    static QStringList Titulos(const QString& ano);
    /// A title as the grid draws it: "~" becomes a line break.
    static QString Linhas(const QString& titulo);
};

} // namespace zorv

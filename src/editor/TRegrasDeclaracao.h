#pragma once

#include <QString>

namespace zorv {

class TZorv;

/// The declaration frame's rules that need no widget: the page-change veto,
/// the courts tab caption and the statement-building question.
class TRegrasDeclaracao {
public:
    /// Above this many beneficiaries plus RRA items the user is asked first.
    static constexpr qint64 LimiteComprovantes = 50000;

    /// True when the statements may be built: at or below the limit without
    /// asking, above it only when the user answers Yes.
    static bool ConfirmaComprovantes(qint64 quantidade);
    /// A declaration's file is open: the counts can read it.
    static bool DeclaracaoNoBanco();
    /// Beneficiaries plus RRA items of the open declaration (0 when none).
    static qint64 ContaComprovantes();

    /// A company declarant without a nature cannot leave the information page.
    static bool NaturezaPendente(const TZorv& zorv);
    /// Whether the page `deixada` may be left; shows message 10 when not.
    static bool PodeDeixarPagina(const QString& deixada, const TZorv* zorv);

    /// Caption of the courts tab for the calendar year.
    static QString LegendaJustica(const QString& anoCalendario);
    /// The statement tab is in use for the calendar year.
    static bool UsaComprovante(const TZorv& zorv);
};

} // namespace zorv

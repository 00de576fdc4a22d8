#pragma once

#include <QtGlobal>

namespace zorv {

/// The report codes: what the report wizard answers and what the print menu
/// runs. A report has a preview code and, one above it, its print code (the
/// receipt has one code only); the numbers are the wizard's answers and do
/// not move. A code names its report by the preview code (`PrimeiroDoPar`).
enum class Rel : quint8 {
    Nenhum = 0, // cancelled, or nothing to run
    TotaisSinteticoVisualiza = 1,
    TotaisSinteticoImprime = 2,
    TotaisAnaliticoVisualiza = 3,
    TotaisAnaliticoImprime = 4,
    ListaBeneficiariosVisualiza = 5,
    ListaBeneficiariosImprime = 6,
    GerencialVisualiza = 7,
    GerencialImprime = 8,
    DeclaracaoCompletaVisualiza = 10,
    DeclaracaoCompletaImprime = 11,
    Recibo = 12,
    ComprovantesVisualiza = 14,
    ComprovantesImprime = 15,
    PendenciasVisualiza = 16,
    PendenciasImprime = 17,
    ComprovanteUmVisualiza = 18,
    ComprovanteUmImprime = 19,
    TotalMensalCodigoVisualiza = 20,
    TotalMensalCodigoImprime = 21,
    ResumoDeclaracaoVisualiza = 22,
    ResumoDeclaracaoImprime = 23,
};

/// The preview code of the pair a code belongs to (the receipt's own code);
/// Nenhum for Nenhum and for a number no report has (9, 13, 24 and above).
constexpr Rel PrimeiroDoPar(Rel codigo) {
    switch (codigo) {
    case Rel::Nenhum:
        return Rel::Nenhum;
    case Rel::TotaisSinteticoVisualiza:
    case Rel::TotaisSinteticoImprime:
        return Rel::TotaisSinteticoVisualiza;
    case Rel::TotaisAnaliticoVisualiza:
    case Rel::TotaisAnaliticoImprime:
        return Rel::TotaisAnaliticoVisualiza;
    case Rel::ListaBeneficiariosVisualiza:
    case Rel::ListaBeneficiariosImprime:
        return Rel::ListaBeneficiariosVisualiza;
    case Rel::GerencialVisualiza:
    case Rel::GerencialImprime:
        return Rel::GerencialVisualiza;
    case Rel::DeclaracaoCompletaVisualiza:
    case Rel::DeclaracaoCompletaImprime:
        return Rel::DeclaracaoCompletaVisualiza;
    case Rel::Recibo:
        return Rel::Recibo;
    case Rel::ComprovantesVisualiza:
    case Rel::ComprovantesImprime:
        return Rel::ComprovantesVisualiza;
    case Rel::PendenciasVisualiza:
    case Rel::PendenciasImprime:
        return Rel::PendenciasVisualiza;
    case Rel::ComprovanteUmVisualiza:
    case Rel::ComprovanteUmImprime:
        return Rel::ComprovanteUmVisualiza;
    case Rel::TotalMensalCodigoVisualiza:
    case Rel::TotalMensalCodigoImprime:
        return Rel::TotalMensalCodigoVisualiza;
    case Rel::ResumoDeclaracaoVisualiza:
    case Rel::ResumoDeclaracaoImprime:
        return Rel::ResumoDeclaracaoVisualiza;
    }
    return Rel::Nenhum;
}

/// The number a code travels as (the wizard's answer, a log line).
constexpr int NumeroRelatorio(Rel codigo) {
    return int(codigo);
}

// Every print code is one above its preview code and names it; 9 and 13 are
// no report's.
constexpr bool ParesDeCodigosCoerentes() {
    for (int n = 0; n < 256; ++n) {
        const int primeiro = NumeroRelatorio(PrimeiroDoPar(Rel(n)));
        if (primeiro != 0 && n != primeiro && n != primeiro + 1)
            return false;
    }
    return PrimeiroDoPar(Rel(9)) == Rel::Nenhum && PrimeiroDoPar(Rel(13)) == Rel::Nenhum;
}
static_assert(ParesDeCodigosCoerentes());

} // namespace zorv

#include "model/TMonetarioMais65.h"

#include "model/TErro.h"

namespace zorv {

namespace {

struct Teto {
    const char* ateAno;
    qint64 valor;
    quint16 mensagem;
};

// In year order: the first year not below the statement's gives the ceiling.
constexpr Teto kTetos[] = {
    {"2001", 117000000LL, 111}, {"2005", 162314400LL, 112}, {"2006", 162494400LL, 113},
    {"2007", 170779700LL, 114}, {"2008", 178465300LL, 115}, {"2009", 186496700LL, 116},
};

} // namespace

void TMonetarioMais65::VerificaLimite(qint64 valor) const {
    if (!AnoCalendario.isEmpty()) {
        for (const Teto& teto : kTetos) {
            if (AnoCalendario <= QLatin1String(teto.ateAno)) {
                if (valor > teto.valor)
                    throw EMonetarioInvalido(teto.mensagem);
                break;
            }
        }
    }
    TMonetario::VerificaLimite(valor);
}

} // namespace zorv

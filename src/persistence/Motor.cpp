/*
 * Wraps the engine's platform layer for short database jobs: start, job, shutdown and process exit
 * in that order, plus the lock folder check.
 */
#include "persistence/Motor.h"

#include "platform/fb/FbEnvironment.h"

namespace zorv::motor {

void ExecutaETermina(const std::function<int()>& corpo) {
    fb::prepareEnvironment();
    const int rc = corpo();
    fb::shutdown();
    fb::terminaProcesso(rc);
}

TTravasMotor ConfereTravas() {
    const fb::SituacaoTravas travas = fb::confereTravas();
    return {travas.pasta, travas.problema};
}

} // namespace zorv::motor

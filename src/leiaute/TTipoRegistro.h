#pragma once

#include <QtGlobal>

namespace zorv {

/// The 51 record types of a declaration text file, in layout order. The
/// numeric values index every per-type table of the import.
enum class TTipoRegistro : quint8 {
    RZORV,
    RESPO,
    DECPF,
    DECPJ,
    IDREC,
    BPFDEC,
    BPJDEC,
    FCI,
    BPFFCI,
    BPJFCI,
    PROC,
    BPFPROC,
    BPJPROC,
    RRA,
    BPFRRA,
    RTRT,
    RTPO,
    RTPP,
    RTDP,
    RTPA,
    RTIRF,
    CJAA,
    CJAC,
    ESRT,
    ESPO,
    ESPP,
    ESDP,
    ESPA,
    ESIR,
    ESDJ,
    RIP65,
    RIBMR,
    RIDAC,
    RIIRP,
    RIAP,
    RIVC,
    RIMOG,
    DAJUD,
    QTMESES,
    RIL96,
    RIPTS,
    RIO,
    PSE,
    OPSE,
    TPSE,
    DTPSE,
    RPDE,
    BRPDE,
    VRPDE,
    INF,
    FIMZORV,
};

inline constexpr int kQtdTiposRegistro = 51;

constexpr int indice(TTipoRegistro tipo) {
    return static_cast<int>(tipo);
}

} // namespace zorv

#pragma once

#include "leiaute/TTipoRegistro.h"

namespace zorv {

class TArquivoDados;
class TRegistro;

/// What an accepted record changes in the run state so that the order and
/// nesting rules of the records after it can be checked: the order keys of
/// the last head and beneficiary, the declaration, annex and item under
/// construction, and what a new parent makes obsolete. One operation per
/// record type that has something to do; the others change nothing.
class TTratadorRegistro {
public:
    /// Runs the handler of the record's type on the accepted record.
    static void Trata(TRegistro& registro, TArquivoDados& estado);

    // One per type with a handler; the record's line is read by field number
    // (the tag is field 1).
    static void TrataDeclarante(TRegistro& registro, TArquivoDados& estado, quint8 tipoDeclarante);
    static void TrataIdrec(TRegistro& registro, TArquivoDados& estado);
    static void TrataBeneficiarioDeclarante(TRegistro& registro, TArquivoDados& estado, bool pj);
    static void TrataFci(TRegistro& registro, TArquivoDados& estado);
    static void TrataBeneficiarioFci(TRegistro& registro, TArquivoDados& estado, bool pj);
    static void TrataProc(TRegistro& registro, TArquivoDados& estado);
    static void TrataBeneficiarioProc(TRegistro& registro, TArquivoDados& estado, bool pj);
    static void TrataRra(TRegistro& registro, TArquivoDados& estado);
    static void TrataBeneficiarioRra(TRegistro& registro, TArquivoDados& estado);
    static void TrataOpse(TRegistro& registro, TArquivoDados& estado);
    static void TrataTpse(TRegistro& registro, TArquivoDados& estado);
    static void TrataDtpse(TRegistro& registro, TArquivoDados& estado);
    static void TrataBrpde(TRegistro& registro, TArquivoDados& estado);
    static void TrataVrpde(TRegistro& registro, TArquivoDados& estado);
    static void TrataInf(TArquivoDados& estado);
};

} // namespace zorv

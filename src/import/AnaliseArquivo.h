#pragma once

namespace zorv {

class TFachadaAnalise;

/// Pre-analysis of the header (ZORV, RESPO, DECPF or DECPJ) of the file the
/// facade has open: reads the declarant and the calendar year into the run
/// state. A refused header leaves the run Parado; otherwise the file stays
/// open at the line after the declarant.
void PreAnalisaCabecalho(TFachadaAnalise& fachada);

/// Analysis pass: reads on from the pre-analysis to FIMZORV or the end of the
/// file, validating every line, running the handler of every accepted record
/// and marking the lines that may be imported. Ends Concluido, or Parado
/// (the file cannot be imported), or Cancelado (cancel, or 5,000 errors).
/// Events are let through and the run state's progress shows the line number
/// every few hundred lines; its cancel request interrupts the pass.
void AnalisaArquivo(TFachadaAnalise& fachada);

} // namespace zorv

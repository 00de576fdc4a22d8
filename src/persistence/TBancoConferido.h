#pragma once

#include <memory>

#include "persistence/TUnidadeTrabalho.h"

namespace zorv {

namespace fb {
class Connection;
} // namespace fb

class TArquivoConferido;

/// A connection of its own to a file of the data folder that passed the
/// door (`TPortaArquivos`), for a command that reads or writes a declaration
/// the program has not open (the management report, the record of a write).
/// Used only through units of work on it; left as the engine wrote it, the
/// file is vouched for again (`TSelosBanco`), so that its next opening needs
/// no check by the engine.
class TBancoConferido {
public:
    /// Attaches to the file; raises fb::FbError when the engine cannot.
    explicit TBancoConferido(const TArquivoConferido& arquivo);
    ~TBancoConferido();
    TBancoConferido(const TBancoConferido&) = delete;
    TBancoConferido& operator=(const TBancoConferido&) = delete;

    std::unique_ptr<TUnidadeTrabalho>
    Unidade(const fb::TransactionOptions& opcoes = TUnidadeTrabalho::LeituraConfirmada());
    /// Detaches: the file is vouched for as it is left, unless `selar` is
    /// false (the work on it failed).
    void Fecha(bool selar = true);

private:
    std::unique_ptr<fb::Connection> m_banco;
};

} // namespace zorv

#pragma once

#include <memory>

#include "platform/fb/Connection.h"

namespace zorv {

namespace test {
struct ConexoesDeTeste;
} // namespace test

/// Helper of the database service: where every connection of the program is
/// made, unattached. Nobody else makes one (the engine wrapper takes no
/// other maker), and only the classes named here ask it for one: the service
/// itself, which makes the shared connections and attaches a file of the
/// data folder only once the door passed it (`TPortaArquivos`; its own
/// connections to such a file are `TBancoConferido`), and the few
/// that attach to a file of their own the program made or copied (the
/// builder, the repair's copies, the backups' and the restore's files, the
/// pending catalogue rows, the files found in the data folder, the
/// definitions update, the writer, the import's work copy and its writer
/// thread). The tests' access is their support's.
class TConexoesBanco {
private:
    friend class TServicoBancos;
    friend class TBancoConferido;
    friend class ConstrutorBancos;
    friend class TPassosReparoFirebird;
    friend class TBancosCopia;
    friend class TBancoRestaurado;
    friend class TCatalogoPendente;
    friend class TLeituraBancoEncontrado;
    friend class TAtualizacaoDefinicoes;
    friend class TCopiaTrabalho;
    friend class TEscritaAssincrona;
    friend class TfoGravacao;
    friend class TArquivoZorv;
    friend struct test::ConexoesDeTeste;

    static fb::Connection Propria() { return fb::Connection(fb::Connection::Chave()); }
    static std::unique_ptr<fb::Connection> Nova() {
        return std::make_unique<fb::Connection>(fb::Connection::Chave());
    }
};

} // namespace zorv

#pragma once

#include <memory>

#include "platform/fb/Connection.h"

namespace zorv {

/// Helper of the database service: where every connection of the program is
/// made, unattached (`TServicoBancos::Conecta` attaches it). The service
/// makes its shared ones here, and so do the few that attach to a file of
/// their own (a copy, a repair, the writer, the import's work copy); the
/// engine wrapper takes no other maker.
class TConexoesBanco {
public:
    static fb::Connection Propria() { return fb::Connection(fb::Connection::Chave()); }
    static std::unique_ptr<fb::Connection> Nova() {
        return std::make_unique<fb::Connection>(fb::Connection::Chave());
    }
};

} // namespace zorv

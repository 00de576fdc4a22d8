#pragma once

// The tests' and benchmarks' own access to connections: files they build,
// seed, damage and read straight, past the program's door. Nothing under
// src/ may name it (scripts/check-layers).

#include <memory>

#include "support/ConexoesDeTeste.h"
#include <QDir>
#include <QScopeGuard>

#include "model/Util.h"
#include "persistence/TColecao.h"
#include "persistence/TConexoesBanco.h"
#include "persistence/TPortaArquivos.h"
#include "persistence/TServicoBancos.h"
#include "persistence/TUnidadeTrabalho.h"
#include "platform/fb/Connection.h"

namespace zorv::test {

struct ConexoesDeTeste {
    static fb::Connection Propria() { return TConexoesBanco::Propria(); }
    static std::unique_ptr<fb::Connection> Nova() { return TConexoesBanco::Nova(); }
    /// The connection a unit runs on (to tell two units' apart).
    static fb::Connection* Banco(const TUnidadeTrabalho& unidade) { return unidade.Banco(); }
    /// Binds `colecao` to a fixture file of the data folder (a copy of the
    /// template, a file the test made), past the door.
    static void AbreBanco(TColecao& colecao, const QString& nome, bool recria = false) {
        const TArquivoConferido arquivo(QDir(DiretorioDados()).filePath(nome), TIdentidadeBanco{});
        colecao.m_conferido = &arquivo;
        const auto esquece = qScopeGuard([&colecao] { colecao.m_conferido = nullptr; });
        colecao.AbreBanco(nome, recria);
    }
    /// The service's shared declaration connection.
    static fb::Connection* BancoDeclaracao(const TServicoBancos& bancos = TServicoBancos::EmUso()) {
        return bancos.BancoDeclaracao();
    }
};

} // namespace zorv::test

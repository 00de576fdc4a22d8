#pragma once

// What each database test does around its body: the shared connections
// closed and the failure flags cleared, each interruption by a database
// failure recorded, and statements run straight on a file.

#include <utility>

#include <QList>
#include <QString>
#include <QStringList>

#include "support/ConexoesDeTeste.h"
#include "persistence/TServicoBancos.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Query.h"
#include "platform/fb/Transaction.h"

namespace zorv::test {

/// Closes the shared connections, clears both failure flags and records each
/// operation a database failure interrupted (its kind) in `fins`; returns
/// the recorder it replaced.
inline TServicoBancos::AoInterromper isolaBancos(QList<int>& fins) {
    TServicoBancos::EmUso().FechaBancos();
    TServicoBancos::EmUso().SetFalhaCatalogo(false);
    TServicoBancos::EmUso().SetFalhaDeclaracao(false);
    return TServicoBancos::EmUso().SetAoInterromper([&fins](TFalhaBanco falha) { fins.append(int(falha)); });
}

/// Closes the shared connections, clears both failure flags and puts back
/// the recorder `isolaBancos` replaced.
inline void restauraBancos(TServicoBancos::AoInterromper anterior) {
    TServicoBancos::EmUso().FechaBancos();
    TServicoBancos::EmUso().SetFalhaCatalogo(false);
    TServicoBancos::EmUso().SetFalhaDeclaracao(false);
    TServicoBancos::EmUso().SetAoInterromper(std::move(anterior));
}

/// Runs the statements on an attachment of their own and commits them.
inline void executaComandos(const QString& caminho, const QStringList& comandos) {
    fb::Connection c = ::zorv::test::ConexoesDeTeste::Propria();
    c.setDatabaseName(caminho);
    c.connect();
    {
        fb::Transaction t(&c);
        for (const QString& sql : comandos) {
            fb::Query q(&t);
            q.setSql(sql);
            q.execute();
        }
        t.commit();
    }
    c.disconnect();
}

} // namespace zorv::test

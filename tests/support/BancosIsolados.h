#pragma once

// What each database test does around its body: the shared connections
// closed and the failure flags cleared, the fatal ending recorded instead of
// run, and statements run straight on a file.

#include <utility>

#include <QList>
#include <QString>
#include <QStringList>

#include "persistence/TServicoBancos.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Query.h"
#include "platform/fb/Transaction.h"

namespace zorv::test {

/// Closes the shared connections, clears both failure flags and records each
/// fatal ending in `fins`; returns the ending it replaced.
inline TServicoBancos::FimDoProcesso isolaBancos(QList<int>& fins) {
    TServicoBancos::EmUso().FechaBancos();
    TServicoBancos::EmUso().SetFalhaCatalogo(false);
    TServicoBancos::EmUso().SetFalhaDeclaracao(false);
    return TServicoBancos::EmUso().SetFimDoProcesso([&fins](int codigo) { fins.append(codigo); });
}

/// Closes the shared connections, clears both failure flags and puts back
/// the ending `isolaBancos` replaced.
inline void restauraBancos(TServicoBancos::FimDoProcesso anterior) {
    TServicoBancos::EmUso().FechaBancos();
    TServicoBancos::EmUso().SetFalhaCatalogo(false);
    TServicoBancos::EmUso().SetFalhaDeclaracao(false);
    TServicoBancos::EmUso().SetFimDoProcesso(std::move(anterior));
}

/// Runs the statements on an attachment of their own and commits them.
inline void executaComandos(const QString& caminho, const QStringList& comandos) {
    fb::Connection c;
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

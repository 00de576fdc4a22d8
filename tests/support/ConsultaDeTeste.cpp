/*
 * Reads a database file straight for a test's checks: one select in a read-committed transaction
 * on its own connection, with all rows copied out before it closes.
 */
#include "support/ConsultaDeTeste.h"

#include "support/ConexoesDeTeste.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Query.h"
#include "platform/fb/Transaction.h"

namespace zorv::test {

QList<QVariantList> linhasDoBanco(const QString& caminho, const QString& sql) {
    fb::Connection c = ::zorv::test::ConexoesDeTeste::Propria();
    c.setDatabaseName(caminho);
    c.connect();
    QList<QVariantList> out;
    {
        fb::Transaction t(&c, fb::TransactionOptions::readCommitted());
        fb::Query q(&t);
        q.setSql(sql);
        q.open();
        while (!q.eof()) {
            QVariantList linha;
            // A null column gives an invalid QVariant, so a test can tell it from an empty text.
            for (int i = 0; i < q.fieldCount(); ++i)
                linha.append(q.field(i).isNull() ? QVariant() : QVariant(q.field(i).asTrimmed()));
            out.append(linha);
            q.next();
        }
        t.commit();
    }
    c.disconnect();
    return out;
}

} // namespace zorv::test

#include "support/ConsultaDeTeste.h"

#include "persistence/TConexoesBanco.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Query.h"
#include "platform/fb/Transaction.h"

namespace zorv::test {

QList<QVariantList> linhasDoBanco(const QString& caminho, const QString& sql) {
    fb::Connection c = TConexoesBanco::Propria();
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

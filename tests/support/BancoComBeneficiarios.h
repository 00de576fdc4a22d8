#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#include "persistence/TColecao.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Query.h"
#include "platform/fb/Transaction.h"
#include "support/BancosEmCache.h"

namespace zorv::test {

// A declaration file at `arquivo` copied from the template with `quantidade`
// person beneficiaries, enough pages for damage to land on data.
inline bool criaBancoComBeneficiarios(const QString& arquivo, int quantidade) {
    if (!QFile::copy(bancosEmCache().modelo, arquivo))
        return false;
    QFile(arquivo).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    fb::Connection c;
    c.setDatabaseName(arquivo);
    c.connect();
    {
        fb::Transaction t(&c);
        fb::Query q(&t);
        q.setSql(QStringLiteral(
            "INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES ('1', :NR, :NM)"));
        q.prepare();
        for (int i = 0; i < quantidade; ++i) {
            q.param(QStringLiteral("NR")).setString(QStringLiteral("%1").arg(i, 9, 10, QLatin1Char('0')));
            q.param(QStringLiteral("NM")).setString(QStringLiteral("BENEFICIARIO NUMERO %1").arg(i));
            q.execute();
        }
        t.commit();
    }
    c.disconnect();
    TColecao::FechaBancos();
    return true;
}

} // namespace zorv::test

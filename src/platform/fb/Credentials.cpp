#include "platform/fb/Credentials.h"

#include <QSettings>

// Resources of a static library must be registered by hand, outside any namespace.
static void registerConfigResources() {
    Q_INIT_RESOURCE(config);
}

namespace zorv::fb {

const Credentials& databaseCredentials() {
    static const Credentials credentials = [] {
        registerConfigResources();
        QSettings ini(QStringLiteral(":/config/Conexao.ini"), QSettings::IniFormat);
        Credentials c;
        c.userName = ini.value(QStringLiteral("Banco/Usuario"), QStringLiteral("SYSDBA")).toString();
        c.password = ini.value(QStringLiteral("Banco/Senha")).toString();
        return c;
    }();
    return credentials;
}

} // namespace zorv::fb

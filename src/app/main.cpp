#include <QApplication>
#include <QTimer>

#include "model/TConsultasAnexoFC.h"
#include "model/TConsultasZorvItem.h"
#include "model/TFabricaColecoes.h"
#include "persistence/TConsultasAnexoFCBanco.h"
#include "persistence/TConsultasZorvItemBanco.h"
#include "persistence/TFabricaColecoesBanco.h"
#include "platform/fb/FbEnvironment.h"
#include "shell/QtUiHooks.h"
#include "shell/ui/TZorv2013.h"

int main(int argc, char* argv[]) {
    zorv::fb::prepareEnvironment();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Zorv"));
    QApplication::setApplicationName(QStringLiteral("Zorv2013"));

    zorv::QtUiHooks hooks;
    zorv::installUiHooks(&hooks);
    // The model reaches its collections and lookups through these.
    zorv::TFabricaColecoesBanco fabrica;
    zorv::TFabricaColecoes::Instala(&fabrica);
    zorv::TConsultasZorvItemBanco consultas;
    zorv::TConsultasZorvItem::Instala(&consultas);
    zorv::TConsultasAnexoFCBanco consultasAnexo;
    zorv::TConsultasAnexoFC::Instala(&consultasAnexo);

    int rc = 0;
    {
        zorv::TZorv2013 window;
        hooks.setMainWindow(&window);
        window.show();
        // Lets scripted runs check that the window opens and the program ends cleanly.
        const int quitAfter = qEnvironmentVariableIntValue("ZORV2013_QUIT_AFTER_MS");
        if (quitAfter > 0)
            QTimer::singleShot(quitAfter, &app, &QApplication::quit);
        rc = QApplication::exec();
        hooks.setMainWindow(nullptr);
    }
    zorv::TConsultasAnexoFC::Instala(nullptr);
    zorv::TConsultasZorvItem::Instala(nullptr);
    zorv::TFabricaColecoes::Instala(nullptr);
    zorv::installUiHooks(nullptr);
    zorv::fb::shutdown();
    return rc;
}

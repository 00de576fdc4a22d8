#include <QApplication>
#include <QLoggingCategory>
#include <QScopeGuard>
#include <QTimer>

#include "app/JanelasPrograma.h"
#include "import/TServicoImportacao.h"
#include "persistence/TConsultasVerificacaoBanco.h"
#include "model/TServicosModelo.h"
#include "persistence/TServicoBancos.h"
#include "persistence/TConsultasAnexoFCBanco.h"
#include "persistence/TConsultasZorvItemBanco.h"
#include "persistence/TFabricaColecoesBanco.h"
#include "persistence/exterior/TTabelasRemessaBanco.h"
#include "platform/fb/FbEnvironment.h"
#include "reports/IImpressoras.h"
#include "reports/ISaidaRelatorio.h"
#include "reports/TFontesRelatorio.h"
#include "reports/TServicosRelatorio.h"
#include "reports/ui/TSaidaRelatorioQt.h"
#include "reports/ui/TServicoImpressoraQt.h"
#include "shell/ui/QtUiHooks.h"
#include "shell/TAplicacao.h"
#include "shell/TInicioPrograma.h"
#include "shell/TInstanciaUnica.h"
#include "shell/TPontosEntrada.h"
#include "persistence/TPassosReparoProcesso.h"
#include "shell/TSinaisTermino.h"
#include "shell/ui/TZorv2013.h"
#include "submission/TfoGravacao.h"

Q_LOGGING_CATEGORY(lcInicio, "zorv.inicio", QtWarningMsg)

namespace {

// The model reaches its collections and database lookups through these, the
// collections their databases, and the main form the other windows through
// the entry points; they live for the whole run and are removed (every
// database detached) before the provider shuts down.
class Servicos {
public:
    Servicos() {
        zorv::TFontesRelatorio::Verifica();

        zorv::TPontosEntrada& entradas = zorv::PontosEntrada();
        entradas.Impressora = m_impressoras;
        zorv::RegistraJanelasPrograma(entradas);
    }
    ~Servicos() {
        zorv::TPontosEntrada& entradas = zorv::PontosEntrada();
        zorv::RemoveJanelasPrograma(entradas);
        entradas.Impressora = nullptr;
    }
    Servicos(const Servicos&) = delete;
    Servicos& operator=(const Servicos&) = delete;

    zorv::TServicoBancos& Bancos() { return m_bancos; }

private:
    // First, so that it goes last: every collection is gone by then.
    zorv::TServicoBancos m_bancos;
    const zorv::TUsoBancos m_usoBancos{m_bancos};
    zorv::TFabricaColecoesBanco m_fabrica;
    zorv::TConsultasZorvItemBanco m_consultas;
    zorv::TConsultasAnexoFCBanco m_consultasAnexo;
    zorv::TConsultasVerificacaoBanco m_consultasVerificacao{zorv::TfoGravacao::RecusasDeclaracao};
    zorv::TTabelasRemessaBanco m_tabelasRemessa;
    // The import's runs, the current one kept until the main form lets it go.
    zorv::TServicoImportacao m_importacao;
    const zorv::TUsoImportacao m_usoImportacao{m_importacao};
    // Given to the model for the run; gone before the look-ups it names.
    const zorv::TUsoServicos m_usoServicos{
        zorv::TServicosModelo{.Fabrica = &m_fabrica,
                              .ConsultasItem = &m_consultas,
                              .ConsultasAnexo = &m_consultasAnexo,
                              .ConsultasVerificacao = &m_consultasVerificacao,
                              .TabelasRemessa = &m_tabelasRemessa}};
    std::shared_ptr<zorv::TServicoImpressoraQt> m_impressoras =
        std::make_shared<zorv::TServicoImpressoraQt>();
    zorv::TSaidaRelatorioQt m_saidaRelatorio;
    const zorv::TUsoRelatorios m_usoRelatorios{
        zorv::TServicosRelatorio{.Impressoras = m_impressoras.get(), .Saida = &m_saidaRelatorio}};
};

int executa(zorv::TAplicacao& app, zorv::QtUiHooks& hooks) {
    zorv::TInstanciaUnica instancia;
    if (instancia.Inicia() == zorv::TInstanciaUnica::Resultado::Segunda)
        return 0;
    QCoreApplication::processEvents();

    // Lets scripted runs end the program at any point, a modal box included.
    bool fimPedido = false;
    // A signal of the system ends every loop as the scripted end does; the
    // window then closes as its close box does.
    zorv::TSinaisTermino sinais([&fimPedido](int) {
        fimPedido = true;
        QCoreApplication::exit(0);
    });
    const int quitAfter = qEnvironmentVariableIntValue("ZORV2013_QUIT_AFTER_MS");
    if (quitAfter > 0)
        QTimer::singleShot(quitAfter, &app, [&fimPedido] {
            fimPedido = true;
            // exit, not quit: quit does nothing before the main loop runs.
            QCoreApplication::exit(0);
        });

    zorv::installUiHooks(&hooks);
    Servicos servicos;

    if (const int rc = zorv::TInicioPrograma::VerificaFormatoData(zorv::TInicioPrograma::FormatoDataCurta()))
        return rc;
    if (const int rc = zorv::TInicioPrograma::ConferePastaTravas())
        return rc;
    if (const int rc = zorv::TInicioPrograma::ConstroiBancosFaltantes())
        return rc;
    if (const int rc = zorv::TInicioPrograma::ConfereCatalogo())
        return rc;

    zorv::TZorv2013 window;
    hooks.setMainWindow(&window);
    const auto solta = qScopeGuard([&hooks] { hooks.setMainWindow(nullptr); });
    // The engine has put its own handlers in place by now.
    zorv::TSinaisTermino::Reinstala();
    const auto fechaPorSinal = qScopeGuard([&window, &sinais] {
        if (sinais.Recebido() != 0) {
            qCInfo(lcInicio) << "closing on signal" << sinais.Recebido();
            window.FechaPorSinal();
        }
    });
    if (servicos.Bancos().FalhaCatalogo())
        return zorv::CodigoSaidaFalhaBanco;
    if (window.InicioInterrompido())
        return zorv::TInicioPrograma::CodigoSaidaInterrompido;
    instancia.SetAoLevantar([&window] { window.Levanta(); });

    QCoreApplication::processEvents();
    window.show();
    window.CabeNaTela();
    if (!servicos.Bancos().FalhaCatalogo()) {
        qCInfo(lcInicio) << "initial dialog";
        window.AbrirDialogoInicial();
    }
    // A quit during a modal box ends every loop; a new one would never end.
    if (fimPedido)
        return 0;
    return QApplication::exec();
}

} // namespace

int main(int argc, char* argv[]) {
    // One step of a database repair, started by the repair itself: an engine
    // crash on a damaged file then ends that process, not the program.
    if (zorv::TPassosReparoProcesso::EhFilho(argc, argv))
        zorv::TPassosReparoProcesso::ExecutaProcessoFilho(argc, argv);
    // A folder that cannot be had is said in a box by the start-up's check.
    static_cast<void>(zorv::fb::preparaTravas());
    int rc = 0;
    {
        zorv::TAplicacao app(argc, argv);
        QApplication::setOrganizationName(QStringLiteral("Zorv"));
        QApplication::setApplicationName(QStringLiteral("Zorv2013"));

        zorv::QtUiHooks hooks;
        rc = executa(app, hooks);
        zorv::installUiHooks(nullptr);
    }
    // Every database is detached by now; the engine's shutdown closes them.
    zorv::fb::shutdown();
    zorv::fb::terminaProcesso(rc);
}

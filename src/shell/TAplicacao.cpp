#include "shell/TAplicacao.h"

#include "model/TErro.h"
#include "persistence/TColecao.h"

namespace zorv {

TAplicacao::TAplicacao(int& argc, char** argv) : QApplication(argc, argv) {}

bool TAplicacao::notify(QObject* receptor, QEvent* evento) {
    try {
        return QApplication::notify(receptor, evento);
    } catch (const TColecao::ProcessoEncerrado&) {
        throw;
    } catch (const TErro& e) {
        TErro::ExibeMensagem(e.Message().isEmpty() ? e.GetMensagem() : e.Message(), TErro::Erro,
                             TErro::BotaoOk, 0);
    } catch (const std::exception& e) {
        TErro::ExibeMensagem(QString::fromUtf8(e.what()), TErro::Erro, TErro::BotaoOk, 0);
    }
    return false;
}

} // namespace zorv

#include "shell/TInicioPrograma.h"

#include <exception>

#include "model/TErro.h"
#include "persistence/ConstrutorBancos.h"
#include "persistence/TColecao.h"
#include "platform/fb/FbError.h"
#include "platform/hooks/UiHooks.h"

namespace zorv {

bool TInicioPrograma::FormatoDataValido(const QString& formato) {
    return formato.toUpper() == QStringLiteral("DD/MM/YYYY");
}

int TInicioPrograma::VerificaFormatoData(const QString& formato) {
    if (FormatoDataValido(formato))
        return 0;
    TErro(188).Exibe();
    return CodigoSaidaInterrompido;
}

int TInicioPrograma::ConstroiBancosFaltantes() {
    QString motivo;
    try {
        const BusyGuard ampulheta;
        ConstrutorBancos().constroiFaltantes();
        return 0;
    } catch (const fb::FbError& e) {
        motivo = e.message();
    } catch (const std::exception& e) {
        motivo = QString::fromUtf8(e.what());
    }
    TErro::ExibeMensagem(motivo, TErro::Erro, TErro::BotaoOk, 0);
    return TColecao::CodigoSaidaFalhaBanco;
}

} // namespace zorv

#include "shell/TInicioPrograma.h"

#include <exception>

#include "model/TErro.h"
#include "persistence/ConstrutorBancos.h"
#include "persistence/TColecao.h"
#include "platform/hooks/UiHooks.h"

namespace zorv {

bool TInicioPrograma::FormatoDataValido(const QString& formato) {
    return formato.toUpper() == QStringLiteral("DD/MM/YYYY");
}

int TInicioPrograma::VerificaFormatoData(const QString& formato) {
    if (FormatoDataValido(formato))
        return 0;
    TErro(Msg::FormatoDataCurta).Exibe();
    return CodigoSaidaInterrompido;
}

int TInicioPrograma::ConstroiBancosFaltantes() {
    QString motivo;
    bool construidos = false;
    {
        const BusyGuard ampulheta;
        construidos = ConstrutorBancos().constroiFaltantes(motivo);
    }
    if (construidos)
        return 0;
    TErro::ExibeMensagem(motivo, TErro::Erro, TErro::BotaoOk, 0);
    return CodigoSaidaFalhaBanco;
}

} // namespace zorv

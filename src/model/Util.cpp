#include "model/Util.h"

#include "model/MensagensZorv.h"
#include "platform/hooks/UiHooks.h"

namespace zorv {

int CaixaMensagem(const QString& msg, quint8 tipo, quint16 flags, qint32 contexto) {
    Q_UNUSED(flags);
    Q_UNUSED(contexto);
    QString titulo;
    int estilo = UiHooks::IconInformation;
    switch (tipo) {
    case 0: titulo = QStringLiteral("Aviso"); break;
    case 1:
        titulo = QStringLiteral("Erro");
        estilo = UiHooks::IconError;
        break;
    case 2: titulo = QStringLiteral("Informação"); break;
    default:
        titulo = QStringLiteral("Confirmação");
        estilo = UiHooks::IconQuestion | UiHooks::ButtonsYesNo;
        break;
    }
    return uiHooks().showMessage(msg, titulo, estilo);
}

void AvisoZorvInexistente(quint8 tipo) {
    QString msg = MensagemZorv(183).toString();
    const QString alvo = tipo == 0   ? QStringLiteral("CPF/CNPJ.")
                         : tipo == 1 ? QStringLiteral("nome/nome empresarial.")
                                     : QStringLiteral("ano-calendário.");
    msg.replace(QStringLiteral("%s"), alvo);
    uiHooks().showMessage(msg, QStringLiteral("Aviso"), UiHooks::IconInformation);
}

} // namespace zorv

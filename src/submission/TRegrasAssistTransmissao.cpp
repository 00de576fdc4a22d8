/*
 * Settles which folder the transmission wizard searches, asking the user through uiHooks() and
 * handing a replacement back in the caller's string. ValidaPasta decides whether the wizard may go
 * on, TrocaPorPadrao offers the standard folder without creating it, and PastaMudou tells whether
 * a new search is due. Nothing is kept between calls, and folders are compared as text.
 */
#include "submission/TRegrasAssistTransmissao.h"

#include <QFileInfo>

#include "model/TErro.h"
#include "model/Util.h"
#include "platform/files/Folders.h"
#include "platform/hooks/UiHooks.h"

namespace zorv {

namespace {

const QString kCaption = QStringLiteral("Procurar Declaração");

// Makes two spellings of a folder comparable: "/a" and " /a/ " both give "/a/". Case still counts,
// and a blank text gives "/".
QString comBarra(const QString& pasta) {
    const QString p = pasta.trimmed();
    return p.endsWith(u'/') ? p : p + u'/';
}

} // namespace

QString TRegrasAssistTransmissao::PastaPadrao() {
    return folders::savedDeclarationsFolder();
}

bool TRegrasAssistTransmissao::ValidaPasta(QString& pasta) {
    if (pasta.trimmed().isEmpty()) {
        if (uiHooks().showMessage(TErro::FormataMensagem(Msg::NenhumLocalInformado, QString()), kCaption,
                                  UiHooks::ButtonsYesNo | UiHooks::IconQuestion) != UiHooks::ResultYes)
            return false;
        pasta = PastaPadrao();
    }
    if (QFileInfo(pasta.trimmed()).isDir())
        return true;
    // Only the standard folder is created on demand; another missing folder is refused, so a
    // typing error makes no folder.
    if (comBarra(pasta) == comBarra(PastaPadrao())) {
        QString mensagem;
        if (CriaPastaUsuario(pasta.trimmed(), mensagem))
            return true;
        uiHooks().showMessage(mensagem, QStringLiteral("Erro"), UiHooks::IconError);
        return false;
    }
    uiHooks().showMessage(TErro::FormataMensagem(Msg::LocalInvalidoInexistente, QString()),
                          QStringLiteral("Informação"), UiHooks::IconInformation);
    return false;
}

bool TRegrasAssistTransmissao::TrocaPorPadrao(QString& pasta) {
    if (QFileInfo(pasta.trimmed()).isDir())
        return false;
    if (uiHooks().showMessage(
            QStringLiteral("Local inválido ou não informado. Procurar no local padrão do sistema?"), kCaption,
            UiHooks::ButtonsYesNo | UiHooks::IconQuestion) != UiHooks::ResultYes)
        return false;
    pasta = PastaPadrao();
    return true;
}

bool TRegrasAssistTransmissao::PastaMudou(const QString& caixa, const QString& pesquisada) {
    return comBarra(caixa) != comBarra(pesquisada);
}

} // namespace zorv

/*
 * Makes the checks that decide whether start-up may continue: the date format, the engine's lock
 * folder, the missing databases and the state of the catalogue. The checks share no state; a
 * failing one shows its message and answers a non-zero exit code. ConfereCatalogo goes in two
 * stages, first examining the file itself and then, if it is readable and writable, checking that
 * it really is an acceptable catalogue.
 */
#include "shell/TInicioPrograma.h"

#include <cerrno>
#include <exception>

#include "model/TErro.h"
#include "model/Util.h"
#include "persistence/ConstrutorBancos.h"
#include "persistence/FalhaBanco.h"
#include "persistence/Motor.h"
#include "persistence/TColecao.h"
#include "persistence/TExameArquivoBanco.h"
#include "persistence/TServicoBancos.h"
#include "platform/files/Folders.h"
#include "platform/hooks/UiHooks.h"
#include "persistence/TPortaArquivos.h"

namespace zorv {

bool TInicioPrograma::FormatoDataValido(const QString& formato) {
    // Only the letter case is forgiven: "dd/MM/yyyy" passes, but "d/M/yyyy" becomes "D/M/YYYY" and
    // fails.
    return formato.toUpper() == QStringLiteral("DD/MM/YYYY");
}

int TInicioPrograma::VerificaFormatoData(const QString& formato) {
    if (FormatoDataValido(formato))
        return 0;
    TErro(Msg::FormatoDataCurta).Exibe();
    return CodigoSaidaInterrompido;
}

int TInicioPrograma::ConferePastaTravas() {
    const motor::TTravasMotor travas = motor::ConfereTravas();
    if (travas.problema.isEmpty())
        return 0;
    TErro::ExibeMensagem(MensagemPastaTravas(travas.pasta, travas.problema), TErro::Erro, TErro::BotaoOk, 0);
    return CodigoSaidaInterrompido;
}

int TInicioPrograma::ConstroiBancosFaltantes() {
    QString motivo;
    bool construidos = false;
    {
        // The inner scope ends the wait cursor before a failure message is shown.
        const BusyGuard ampulheta;
        construidos = ConstrutorBancos().constroiFaltantes(motivo);
    }
    if (construidos)
        return 0;
    TErro::ExibeMensagem(motivo, TErro::Erro, TErro::BotaoOk, 0);
    return CodigoSaidaFalhaBanco;
}

int TInicioPrograma::ConfereCatalogo() {
    const QString caminho = folders::findCaseInsensitive(DiretorioDados(), TServicoBancos::NomeCatalogo());
    // A missing catalogue is no failure here, since building it belongs to
    // ConstroiBancosFaltantes. Ausente below covers a file that vanishes between this lookup and
    // the examination.
    if (caminho.isEmpty())
        return 0;
    const TExameArquivoBanco exame = [&caminho] {
        const BusyGuard ampulheta;
        return TExameArquivoBanco::Examina(caminho);
    }();
    // These starting values are what a read-only file is reported with, as its case changes
    // neither of them.
    TFalhaBanco falha = TFalhaBanco::Outra;
    QString causa = exame.Motivo();
    switch (exame.Resultado()) {
    case TExameArquivoBanco::Situacao::Ausente:
        return 0;
    case TExameArquivoBanco::Situacao::Ilegivel:
        // EIO is the system's input/output error and is told as a disk fault; other read errors
        // are told as missing permission.
        falha = exame.ErroSistema() == EIO ? TFalhaBanco::ErroDisco : TFalhaBanco::SemPermissao;
        break;
    case TExameArquivoBanco::Situacao::SomenteLeitura:
        break;
    case TExameArquivoBanco::Situacao::Normal:
    case TExameArquivoBanco::Situacao::Suspeito: {
        const BusyGuard ampulheta;
        // A normal examination is not enough to be accepted: normal and suspect files both go
        // through this check, and its failure and cause replace those of the examination.
        const TVereditoArquivo v = TPortaArquivos::ConfereArquivo(caminho, exame, TEsperadoBanco::Catalogo());
        if (v.aceito)
            return 0;
        // A catalogue of another year or version is told as its version check tells it.
        if (v.identidade.tipo == TIdentidadeBanco::Tipo::Catalogo && !v.identidade.VersaoAceita()) {
            TErro::ExibeMensagem(TServicoBancos::TextoVersao(), TErro::Erro, TErro::BotaoOk, 0);
            return CodigoSaidaFalhaBanco;
        }
        falha = v.falha;
        causa = v.causa;
        break;
    }
    }
    TErro::ExibeMensagem(TServicoBancos::MensagemFalhaCatalogo(caminho, falha, causa), TErro::Erro,
                         TErro::BotaoOk, 0);
    return CodigoSaidaFalhaBanco;
}

} // namespace zorv

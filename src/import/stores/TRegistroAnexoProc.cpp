#include "import/stores/TRegistroAnexoProc.h"

#include "import/TArquivoDados.h"
#include "import/TLinhaI.h"
#include "import/stores/TDataAccess.h"
#include "platform/fb/Query.h"

namespace zorv {

TRegistroAnexoProc::TRegistroAnexoProc(TDataAccess& dataAccess, const TTiposRegistro& tipos)
    : TRegistroTransferObject(dataAccess, tipos) {
    CriaProcedure(1, QStringLiteral("INCLUI_ATU_FONTE"));
    ReiniciaParametros();
}

bool TRegistroAnexoProc::ArmazenaLinha(const TLinhaI& linha) {
    if (linha.Tipo() != TTipoRegistro::PROC)
        return false;
    ReiniciaParametros();
    fb::StoredProc& p = *Procedure(1);
    const int justica = linha.Campo(1).toInt();
    p.param(QStringLiteral("FONTE_DK")).clear();
    p.param(QStringLiteral("IN_PF_PJ")).setString(QStringLiteral("2"));
    p.param(QStringLiteral("TIPO_PROCESSO")).setString(QString::number(justica));
    p.param(QStringLiteral("NR_PF_PJ")).setString(linha.Campo(2).trimmed());
    p.param(QStringLiteral("IN_TIPO")).setInt(1);

    const QString tipoAdvogado = linha.Campo(3);
    const QString advogado = linha.Campo(4);
    const QString nrAdvogado = advogado.trimmed();
    if (!nrAdvogado.isEmpty() && nrAdvogado != u"0") {
        p.param(QStringLiteral("IN_PF_PJ_ADVOGADO")).setString(tipoAdvogado);
        p.param(QStringLiteral("NR_ADVOGADO")).setString(advogado.left(tipoAdvogado == u"1" ? 9 : 12));
        p.param(QStringLiteral("NM_ADVOGADO")).setString(linha.Campo(5).trimmed());
    } else {
        p.param(QStringLiteral("IN_PF_PJ_ADVOGADO")).clear();
        p.param(QStringLiteral("NR_ADVOGADO")).clear();
        p.param(QStringLiteral("NM_ADVOGADO")).clear();
    }

    TArquivoDados& estado = TArquivoDados::Instancia();
    switch (justica) {
    case 1:
        ++estado.ProcessosFederal;
        break;
    case 2:
        ++estado.ProcessosTrabalho;
        break;
    case 3:
        ++estado.ProcessosEstadual;
        break;
    default:
        break;
    }
    return false;
}

bool TRegistroAnexoProc::Grava() {
    if (!TRegistroTransferObject::Grava())
        return false;
    DataAccess().FonteAtual = qint32(Procedure(1)->output(QStringLiteral("FONTE_DK_OUT")).asInt());
    return true;
}

} // namespace zorv

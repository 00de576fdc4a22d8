#include "import/stores/TRegistroAnexoFC.h"

#include "import/TArquivoDados.h"
#include "import/TLinhaI.h"
#include "import/stores/TDataAccess.h"
#include "model/CodecNi.h"
#include "platform/fb/Query.h"

namespace zorv {

TRegistroAnexoFC::TRegistroAnexoFC(TDataAccess& dataAccess, const TTiposRegistro& tipos)
    : TRegistroTransferObject(dataAccess, tipos) {
    CriaProcedure(1, QStringLiteral("INCLUI_ATU_FONTE"));
    ReiniciaParametros();
}

bool TRegistroAnexoFC::ArmazenaLinha(const TLinhaI& linha) {
    if (linha.Tipo() != TTipoRegistro::FCI)
        return false;
    ReiniciaParametros();
    fb::StoredProc& p = *Procedure(1);
    p.param(QStringLiteral("FONTE_DK")).clear();
    p.param(QStringLiteral("IN_PF_PJ")).setString(QStringLiteral("2"));
    p.param(QStringLiteral("NR_PF_PJ")).setString(codecni::BaseCnpj(linha.Campo(1)));
    p.param(QStringLiteral("NM_NM_EMPR")).setString(linha.Campo(2).trimmed());
    p.param(QStringLiteral("TIPO_PROCESSO")).setString(QStringLiteral("0"));
    p.param(QStringLiteral("IN_TIPO")).setInt(0);
    ++TArquivoDados::Instancia().Fundos;
    return false;
}

bool TRegistroAnexoFC::Grava() {
    if (!TRegistroTransferObject::Grava())
        return false;
    DataAccess().FonteAtual = qint32(Procedure(1)->output(QStringLiteral("FONTE_DK_OUT")).asInt());
    return true;
}

} // namespace zorv

/*
 * Turns a fund line into the inputs of one procedure call and, in a separate step, runs it.
 * ArmazenaLinha only fills the parameters and counts the fund; Grava executes through the base
 * class and publishes the key it got back. Items stored before that Grava would still go under the
 * previous annex.
 */
#include "import/stores/TRegistroAnexoFC.h"

#include "import/TArquivoDados.h"
#include "import/TLinhaI.h"
#include "import/stores/TDataAccess.h"
#include "model/CodecNi.h"
#include "platform/fb/Query.h"

namespace zorv {

namespace {

// The procedures it runs, with the inputs it sets and the outputs it reads,
// listed by Procedimentos().
const QString kProcedure1 = QStringLiteral("INCLUI_ATU_FONTE");
const QStringList kEntradas1{QStringLiteral("FONTE_DK"),      QStringLiteral("IN_PF_PJ"),
                             QStringLiteral("NR_PF_PJ"),      QStringLiteral("NM_NM_EMPR"),
                             QStringLiteral("TIPO_PROCESSO"), QStringLiteral("IN_TIPO")};
const QStringList kSaidas1{QStringLiteral("FONTE_DK_OUT")};

// An input of procedure 1, one of those it lists.
fb::Param entrada1(fb::StoredProc& p, const char* nome) {
    // Q_ASSERT vanishes in release builds, so a name missing from kEntradas1 is caught here only
    // in debug ones.
    Q_ASSERT(kEntradas1.contains(QLatin1StringView(nome)));
    return p.param(QLatin1StringView(nome));
}

} // namespace

ProcedimentosSql TRegistroAnexoFC::Procedimentos() {
    return {{QStringLiteral("TRegistroAnexoFC.Grava(1)"), InstrucaoSql::Banco::Declaracao, kProcedure1,
             kEntradas1, kSaidas1}};
}

TRegistroAnexoFC::TRegistroAnexoFC(TDataAccess& dataAccess, const TTiposRegistro& tipos)
    : TRegistroTransferObject(dataAccess, tipos) {
    CriaProcedure(1, kProcedure1);
    ReiniciaParametros();
}

bool TRegistroAnexoFC::ArmazenaLinha(const TLinhaI& linha) {
    if (linha.Tipo() != TTipoRegistro::FCI)
        return false;
    ReiniciaParametros();
    fb::StoredProc& p = *Procedure(1);
    // Sent as NULL: the line brings no key, and Grava takes the annex key from FONTE_DK_OUT.
    entrada1(p, "FONTE_DK").clear();
    entrada1(p, "IN_PF_PJ").setString(QStringLiteral("2"));
    entrada1(p, "NR_PF_PJ").setString(codecni::BaseCnpj(linha.Campo(1)));
    entrada1(p, "NM_NM_EMPR").setString(linha.Campo(2).trimmed());
    entrada1(p, "TIPO_PROCESSO").setString(QStringLiteral("0"));
    entrada1(p, "IN_TIPO").setInt(0);
    ++TArquivoDados::EmUso().Fundos;
    return false;
}

bool TRegistroAnexoFC::Grava() {
    if (!TRegistroTransferObject::Grava())
        return false;
    // Reached only after the base class reported success, so a failed call leaves FonteAtual at
    // its earlier value.
    DataAccess().FonteAtual = qint32(Procedure(1)->output(kSaidas1.at(0)).asInt());
    return true;
}

} // namespace zorv

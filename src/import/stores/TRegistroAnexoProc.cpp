/*
 * Stores a judicial process as an annex in two steps: ArmazenaLinha maps the line to the
 * procedure's inputs and counts it by court, then Grava runs the call and makes the returned key
 * current. It uses the same procedure as the fund lines but sends IN_TIPO 1 instead of 0, a court
 * number in TIPO_PROCESSO and the lawyer's data.
 */
#include "import/stores/TRegistroAnexoProc.h"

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
                             QStringLiteral("TIPO_PROCESSO"), QStringLiteral("NR_PF_PJ"),
                             QStringLiteral("IN_TIPO"),       QStringLiteral("IN_PF_PJ_ADVOGADO"),
                             QStringLiteral("NR_ADVOGADO"),   QStringLiteral("NM_ADVOGADO")};
const QStringList kSaidas1{QStringLiteral("FONTE_DK_OUT")};

// An input of procedure 1, one of those it lists.
fb::Param entrada1(fb::StoredProc& p, const char* nome) {
    Q_ASSERT(kEntradas1.contains(QLatin1StringView(nome)));
    return p.param(QLatin1StringView(nome));
}

} // namespace

ProcedimentosSql TRegistroAnexoProc::Procedimentos() {
    return {{QStringLiteral("TRegistroAnexoProc.Grava(1)"), InstrucaoSql::Banco::Declaracao, kProcedure1,
             kEntradas1, kSaidas1}};
}

TRegistroAnexoProc::TRegistroAnexoProc(TDataAccess& dataAccess, const TTiposRegistro& tipos)
    : TRegistroTransferObject(dataAccess, tipos) {
    CriaProcedure(1, kProcedure1);
    ReiniciaParametros();
}

bool TRegistroAnexoProc::ArmazenaLinha(const TLinhaI& linha) {
    if (linha.Tipo() != TTipoRegistro::PROC)
        return false;
    ReiniciaParametros();
    fb::StoredProc& p = *Procedure(1);
    // toInt gives 0 for text that is not a number, so such a field is stored as "0" and raises
    // none of the counters below. A field "02" becomes 2 and is stored as "2".
    const int justica = linha.Campo(1).toInt();
    entrada1(p, "FONTE_DK").clear();
    entrada1(p, "IN_PF_PJ").setString(QStringLiteral("2"));
    entrada1(p, "TIPO_PROCESSO").setString(QString::number(justica));
    entrada1(p, "NR_PF_PJ").setString(linha.Campo(2).trimmed());
    entrada1(p, "IN_TIPO").setInt(1);

    const QString tipoAdvogado = linha.Campo(3);
    const QString advogado = linha.Campo(4);
    const QString nrAdvogado = advogado.trimmed();
    // An empty, blank or "0" number means no lawyer, and the three lawyer inputs then go in as
    // NULL together, even if the line carries a name. " 0 " trims to "0" and takes that path too;
    // "00" does not.
    if (!nrAdvogado.isEmpty() && nrAdvogado != u"0") {
        entrada1(p, "IN_PF_PJ_ADVOGADO").setString(tipoAdvogado);
        // Only kind "1" is cut as a CPF; any other value, an empty one included, is cut as a CNPJ.
        entrada1(p, "NR_ADVOGADO").setString(codecni::Base(advogado, tipoAdvogado == u"1" ? 1 : 2));
        entrada1(p, "NM_ADVOGADO").setString(linha.Campo(5).trimmed());
    } else {
        entrada1(p, "IN_PF_PJ_ADVOGADO").clear();
        entrada1(p, "NR_ADVOGADO").clear();
        entrada1(p, "NM_ADVOGADO").clear();
    }

    TArquivoDados& estado = TArquivoDados::EmUso();
    // Counts when the line is read, before Grava has stored it. A court other than 1, 2 or 3 is
    // still passed on but not counted.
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
    // Later items take their annex from FonteAtual, so it changes only once the procedure has
    // succeeded.
    DataAccess().FonteAtual = qint32(Procedure(1)->output(kSaidas1.at(0)).asInt());
    return true;
}

} // namespace zorv

#include "import/stores/TRegistroBRPDE.h"

#include "import/TArquivoDados.h"
#include "import/TLinhaI.h"
#include "import/stores/TDataAccess.h"
#include "model/CodecNi.h"
#include "persistence/ColunasRemessa.h"
#include "platform/fb/Query.h"

namespace zorv {

namespace {

// Field positions of the line (the tag is 0).
enum Posicao {
    TipoPessoa = 1,
    Pais,
    Nif,
    BeneficiarioDispensado,
    PaisDispensa,
    CpfCnpj,
    Nome,
    RelacaoFonte,
    Logradouro,
    Numero,
    Complemento,
    Bairro,
    CodigoPostal,
    Cidade,
    Estado,
    Telefone,
};

const QString kProcedure = QStringLiteral("INCLUI_REMESSA");
const QString kSaida = QStringLiteral("TREM_ID_O");

// One of the payment columns the procedure takes.
fb::Param entrada(fb::StoredProc& p, QLatin1StringView nome) {
    Q_ASSERT(ColunasRemessa().contains(nome));
    return p.param(nome);
}

} // namespace

ProcedimentosSql TRegistroBRPDE::Procedimentos() {
    return {{QStringLiteral("TRegistroBRPDE.Grava"),
             InstrucaoSql::Banco::Declaracao,
             kProcedure,
             ColunasRemessa(),
             {kSaida}}};
}

TRegistroBRPDE::TRegistroBRPDE(TDataAccess& dataAccess, const TTiposRegistro& tipos)
    : TRegistroTransferObject(dataAccess, tipos) {
    CriaProcedure(1, kProcedure);
    ReiniciaParametros();
}

bool TRegistroBRPDE::ArmazenaLinha(const TLinhaI& linha) {
    if (linha.Tipo() != TTipoRegistro::BRPDE)
        return false;
    ReiniciaParametros();
    fb::StoredProc& p = *Procedure(1);
    const auto texto = [&](const char* parametro, Posicao posicao) {
        entrada(p, QLatin1StringView(parametro)).setString(linha.Campo(posicao));
    };
    const QString tipoPessoa = linha.Campo(TipoPessoa);
    texto("TREM_NIF", Nif);
    entrada(p, QLatin1StringView("TREM_CD_PAIS")).setInt(linha.Campo(Pais).toInt());
    texto("TREM_IN_TIPO_BENEFICIARIO", TipoPessoa);

    const QString dispensaBenef = linha.Campo(BeneficiarioDispensado);
    const QString dispensaPais = linha.Campo(PaisDispensa);
    QString benef, pais;
    if (dispensaBenef == dispensaPais && (dispensaBenef == u"S" || dispensaBenef == u"N")) {
        benef = pais = QStringLiteral("N");
    } else if (!linha.Campo(Nif).trimmed().isEmpty()) {
        benef = pais = QStringLiteral("N");
    } else if (dispensaBenef == u"S") {
        benef = QStringLiteral("S");
        pais = QStringLiteral("N");
    } else if (dispensaPais == u"S") {
        benef = QStringLiteral("N");
        pais = QStringLiteral("S");
    }
    entrada(p, QLatin1StringView("TREM_IN_BENEF_DISPENSA_NIF")).setString(benef);
    entrada(p, QLatin1StringView("TREM_IN_PAIS_DISPENSA_NIF")).setString(pais);

    // The base without check digits, as every NI of the declaration is kept;
    // the writer appends the digits again.
    const QString ni = linha.Campo(CpfCnpj);
    const bool cnpj = ni.size() == 14;
    entrada(p, QLatin1StringView("TREM_IN_PF_PJ"))
        .setString(cnpj ? QStringLiteral("2") : QStringLiteral("1"));
    entrada(p, QLatin1StringView("TREM_NI")).setString(codecni::Base(ni, cnpj ? 2 : 1));

    texto("TREM_NOME", Nome);
    if (tipoPessoa == u"2")
        texto("TREM_CD_REL_FONTE_BENEFICIARIO", RelacaoFonte);
    texto("TREM_LOGRADOURO", Logradouro);
    if (linha.Campo(Numero).size() <= 6)
        texto("TREM_NUMERO", Numero);
    texto("TREM_COMPLEMENTO", Complemento);
    texto("TREM_BAIRRO", Bairro);
    texto("TREM_CX_POSTAL", CodigoPostal);
    texto("TREM_CIDADE", Cidade);
    texto("TREM_ESTADO", Estado);
    texto("TREM_TELEFONE", Telefone);
    ++TArquivoDados::Instancia().Remessas;
    return false;
}

bool TRegistroBRPDE::Grava() {
    if (!TRegistroTransferObject::Grava())
        return false;
    DataAccess().FonteAtual = qint32(Procedure(1)->output(kSaida).asInt());
    return true;
}

} // namespace zorv

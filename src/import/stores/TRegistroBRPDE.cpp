#include "import/stores/TRegistroBRPDE.h"

#include "import/TArquivoDados.h"
#include "import/TLinhaI.h"
#include "import/stores/TDataAccess.h"
#include "import/stores/TInsercaoPlana.h"
#include "persistence/TInsercaoDireta.h"
#include "model/CodecNi.h"
#include "persistence/ColunasRemessa.h"
#include "platform/fb/DirectInput.h"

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

// The row as INCLUI_REMESSA inserts it (its key from the same sequence),
// written without the procedure's call; failures keep its name. The inputs
// are the payment columns in their order.
const QString kProcRemessaBrpde = QStringLiteral("INCLUI_REMESSA");

const QString& sqlInsercaoRemessa() {
    static const QString sql = []() -> QString {
        QStringList valores;
        for (const QString& coluna : ColunasRemessa())
            valores.append(u':' + coluna);
        return QStringLiteral("INSERT INTO TB_REMESSA (TREM_ID, ") +
               ColunasRemessa().join(QStringLiteral(", ")) +
               QStringLiteral(") VALUES (NEXT VALUE FOR GEN_TB_REMESSA, ") +
               valores.join(QStringLiteral(", ")) + QStringLiteral(") RETURNING TREM_ID");
    }();
    return sql;
}

} // namespace

InstrucoesSql TRegistroBRPDE::Instrucoes() {
    return {{QStringLiteral("TRegistroBRPDE.Grava"), InstrucaoSql::Banco::Declaracao, sqlInsercaoRemessa()}};
}

TRegistroBRPDE::TRegistroBRPDE(TDataAccess& dataAccess, const TTiposRegistro& tipos)
    : TRegistroTransferObject(dataAccess, tipos),
      m_insercao(
          std::make_unique<TInsercaoPlana>(dataAccess.Unidade(), sqlInsercaoRemessa(), kProcRemessaBrpde)) {
    for (const QString& coluna : ColunasRemessa())
        m_posicoes.push_back(m_insercao->Campos().index(coluna));
}

TRegistroBRPDE::~TRegistroBRPDE() = default;

bool TRegistroBRPDE::ArmazenaLinha(const TLinhaI& linha) {
    if (linha.Tipo() != TTipoRegistro::BRPDE)
        return false;
    fb::DirectInput& c = m_insercao->Campos();
    // The position of a payment column among the inputs.
    const auto posicao = [this](QLatin1StringView coluna) {
        return m_posicoes[size_t(ColunasRemessa().indexOf(coluna))];
    };
    // Every text as the procedure trims it; an empty one stays empty.
    const auto texto = [&](const char* coluna, QStringView valor) {
        c.setText(posicao(QLatin1StringView(coluna)), TInsercaoDireta::SemBrancos(valor));
    };
    const auto campo = [&](const char* coluna, Posicao p) { texto(coluna, linha.Vista(p)); };
    const QStringView tipoPessoa = linha.Vista(TipoPessoa);
    campo("TREM_NIF", Nif);
    c.setInt(posicao(QLatin1StringView("TREM_CD_PAIS")), linha.Vista(Pais).toInt());
    campo("TREM_IN_TIPO_BENEFICIARIO", TipoPessoa);

    const QStringView dispensaBenef = linha.Vista(BeneficiarioDispensado);
    const QStringView dispensaPais = linha.Vista(PaisDispensa);
    // Neither said: "N", as the procedure takes an empty indicator.
    QStringView benef = u"N", pais = u"N";
    if (dispensaBenef == dispensaPais && (dispensaBenef == u"S" || dispensaBenef == u"N")) {
    } else if (!linha.Vista(Nif).trimmed().isEmpty()) {
    } else if (dispensaBenef == u"S") {
        benef = u"S";
    } else if (dispensaPais == u"S") {
        pais = u"S";
    }
    texto("TREM_IN_BENEF_DISPENSA_NIF", benef);
    texto("TREM_IN_PAIS_DISPENSA_NIF", pais);

    // The base without check digits, as every NI of the declaration is kept;
    // the writer appends the digits again.
    const QStringView ni = linha.Vista(CpfCnpj);
    const bool cnpj = ni.size() == 14;
    texto("TREM_IN_PF_PJ", cnpj ? u"2" : u"1");
    texto("TREM_NI", codecni::Base(ni, cnpj ? 2 : 1));

    campo("TREM_NOME", Nome);
    texto("TREM_CD_REL_FONTE_BENEFICIARIO", tipoPessoa == u"2" ? linha.Vista(RelacaoFonte) : QStringView());
    campo("TREM_LOGRADOURO", Logradouro);
    texto("TREM_NUMERO", linha.Vista(Numero).size() <= 6 ? linha.Vista(Numero) : QStringView());
    campo("TREM_COMPLEMENTO", Complemento);
    campo("TREM_BAIRRO", Bairro);
    campo("TREM_CX_POSTAL", CodigoPostal);
    campo("TREM_CIDADE", Cidade);
    campo("TREM_ESTADO", Estado);
    campo("TREM_TELEFONE", Telefone);
    ++TArquivoDados::EmUso().Remessas;
    return false;
}

bool TRegistroBRPDE::Grava() {
    if (!m_insercao->Executa())
        return false;
    DataAccess().FonteAtual = qint32(m_insercao->Retorno());
    return true;
}

} // namespace zorv

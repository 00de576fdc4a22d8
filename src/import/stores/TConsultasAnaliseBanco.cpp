/*
 * Answers the questions of the analysis from the databases. Retention codes are read from the
 * catalogue by SQL, each read in its own short transaction. Checks that belong to the model are
 * run by the model itself: a method builds throwaway model objects, registers the services they
 * consult for the length of the call, and returns the verdict. The remaining questions go to
 * data-access objects, either made for the call or the TDataAccess that the constructor sets up
 * and the object keeps.
 */
#include "import/stores/TConsultasAnaliseBanco.h"

#include <QFileInfo>

#include "persistence/exterior/TwkzPaisDAO.h"
#include "persistence/exterior/TwkzRelFonteBeneficiarioDAO.h"
#include "model/exterior/TwkzRemessa.h"
#include "model/exterior/TTabelasRemessa.h"
#include "model/exterior/TwkzValorRemessa.h"
#include "persistence/exterior/TTabelasRemessaBanco.h"
#include "model/rra/TNaturezaRra.h"
#include "model/rra/TwkzRra.h"
#include "persistence/rra/TwkzRraDAO.h"
#include "model/saude/TRegistroAns.h"
#include "import/TArquivoDados.h"
#include "import/stores/TDataAccess.h"
#include "model/TAnexoFC.h"
#include "model/TCodigoRetencao.h"
#include "model/TConsultasZorvItem.h"
#include "model/TServicosModelo.h"
#include "model/TZorv.h"
#include "model/TZorvItem.h"
#include "persistence/TColecaoCodigoRetencao.h"
#include "persistence/TServicoBancos.h"
#include "persistence/TUnidadeTrabalho.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Query.h"

namespace zorv {

namespace {

// The catalogue's code lookups, listed by Instrucoes().
const QString kSqlColunasCodigo =
    QStringLiteral("SELECT ANO, ANEXO, COD_RETENCAO, PF_PJ_AMBOS, RESUMO, REGIME, COMPROVANTE, "
                   "DEDUCAO, IN4, SUBJUDICE, RENDIMENTOS_ISENTOS, NAT_DECLARANTE, DECIMO_TERCEIRO "
                   "FROM CODRET ");
// The exact row, else the code in another annex of the year, else in any year.
const QString kSqlBuscaCodigo =
    kSqlColunasCodigo +
    QStringLiteral("WHERE COD_RETENCAO = :CODIGO ORDER BY CASE WHEN ANO = :ANO THEN 0 ELSE 1 "
                   "END, CASE WHEN ANEXO = :ANEXO THEN 0 ELSE 1 END, ANO DESC, ANEXO");
// Lists years only, whatever the annex: ValidaAnoCodigo just has to tell the year asked for from
// the others.
const QString kSqlAnosCodigo = QStringLiteral("SELECT DISTINCT ANO FROM CODRET WHERE COD_RETENCAO = :CODIGO");

// Rows of the catalogue's CODRET, read in a short transaction of their own.
template <typename Linha>
void leCodigos(const QString& sql, const QList<QPair<QString, QString>>& params, Linha linha) {
    // Declared before the query so that it is destroyed after it; the query runs in this unit's
    // transaction.
    const auto trabalho = TServicoBancos::EmUso().UnidadeCatalogo();
    fb::Query q = trabalho->ConsultaLocal();
    q.setMode(fb::Query::Mode::Unidirectional);
    q.setSql(sql);
    for (const auto& [nome, valor] : params)
        q.param(nome).setString(valor);
    // When AbreConsulta returns false the callback never runs, so callers see the same as for an
    // empty result.
    TColecao base;
    if (base.AbreConsulta(q)) {
        while (!q.eof()) {
            linha(q);
            q.next();
        }
        q.close();
    }
    // Reached for an empty result too, but skipped when the query or the callback throws.
    trabalho->Confirma();
}

// Callers read an empty text as "no error"; it is also what comes back when there is no TwkzErro
// to take a message from.
QString textoDoErro(const TwkzValorRemessa& valor) {
    if (valor.SemErro())
        return {};
    const TwkzErro* erro = valor.GetErro();
    return erro ? erro->Mensagem : QString();
}

// The first CODRET row the filter finds, decoded into the code; true when
// there is one.
bool carregaPrimeiro(const QString& sql, const QList<QPair<QString, QString>>& params, quint8 natureza,
                     TCodigoRetencao& destino) {
    bool achou = false;
    leCodigos(sql, params, [&](const fb::Query& q) {
        // The statement sorts the best match first and leCodigos cannot be stopped early, so later
        // rows are fetched and ignored. Without this test the worst match would overwrite the
        // best.
        if (achou)
            return;
        destino.CarregaLinha(TColecaoCodigoRetencao::LeLinha(q), true, natureza);
        achou = true;
    });
    // On false the destination has not been touched.
    return achou;
}

// A code row of the catalogue by year, annex and number: the exact row,
// else the code in another annex of the year, else in any year.
bool buscaCodigo(TCodigoRetencao& codigo, quint8 natureza) {
    // Asked for year 2020 and annex 1, the rows 2020/0, 2019/1, 2021/0 and 2021/1 sort as 2020/0,
    // 2021/1, 2019/1, 2021/0: the year counts first, then the annex, and only then the newer year.
    // The key values are copied into the list before the row is loaded into the same object.
    return carregaPrimeiro(kSqlBuscaCodigo,
                           {{QStringLiteral("CODIGO"), codigo.GetCodigo()},
                            {QStringLiteral("ANO"), codigo.Ano},
                            {QStringLiteral("ANEXO"), codigo.GetAnexo()}},
                           natureza, codigo);
}

// The code lookups of the model's item checks, answered from the catalogue
// for the length of one check.
class CodigosDoCatalogo final : public TConsultasZorvItem {
public:
    explicit CodigosDoCatalogo(quint8 natureza) : m_natureza(natureza) {}
    CodigosDoCatalogo(const CodigosDoCatalogo&) = delete;
    CodigosDoCatalogo& operator=(const CodigosDoCatalogo&) = delete;

    // The annex argument is not needed, because the code carries its own year and annex.
    bool BuscaCodigo(TZorvAnexo&, TCodigoRetencao& codigo) override {
        return buscaCodigo(codigo, m_natureza);
    }
    // Answers SemErro() without any lookup, whatever the arguments.
    QString VerificaRaizFundo(TZorv&, const QString&) override { return SemErro(); }

private:
    quint8 m_natureza;
    // Registers this object's own address, which is why copying is deleted. As the last member it
    // is built after m_natureza is set and destroyed before it.
    TUsoServicos m_uso{TServicosModelo{.ConsultasItem = this}};
};

// The payments-abroad tables of the model's checks, for the length of one check.
class TabelasDaAnalise final {
public:
    TabelasDaAnalise() = default;
    TabelasDaAnalise(const TabelasDaAnalise&) = delete;
    TabelasDaAnalise& operator=(const TabelasDaAnalise&) = delete;

private:
    TTabelasRemessaBanco m_tabelas;
    // Holds the address of m_tabelas, so it must stay declared after it: the tables then exist
    // before they are registered and outlive the registration.
    TUsoServicos m_uso{TServicosModelo{.TabelasRemessa = &m_tabelas}};
};

} // namespace

TConsultasAnaliseBanco::TConsultasAnaliseBanco(const QString& nomeBanco) {
    if (nomeBanco.isEmpty()) {
        // The TDataAccess below is given no file name, so the shared declaration database has to
        // be open before it is built.
        TServicoBancos::EmUso().AbreBancoModelo();
        m_dados = std::make_unique<TDataAccess>();
    } else {
        m_dados = std::make_unique<TDataAccess>(nomeBanco);
    }
}

// Defined here because the header only forward-declares TDataAccess, and unique_ptr needs the
// complete type to delete it.
TConsultasAnaliseBanco::~TConsultasAnaliseBanco() = default;

InstrucoesSql TConsultasAnaliseBanco::Instrucoes() {
    const auto C = InstrucaoSql::Banco::Catalogo;
    const QString c = QStringLiteral("TConsultasAnaliseBanco.");
    // Two entries carry the same statement because both methods end in carregaPrimeiro with
    // kSqlBuscaCodigo. A new statement in this file needs its entry here.
    return {{c + QStringLiteral("CarregaCodigoRetencao"), C, kSqlBuscaCodigo},
            {c + QStringLiteral("ValidaCodigoRetencao"), C, kSqlBuscaCodigo},
            {c + QStringLiteral("ValidaAnoCodigo"), C, kSqlAnosCodigo}};
}

void TConsultasAnaliseBanco::Instala(TArquivoDados& estado) {
    // The lambda captures nothing, so it may outlive this call; each use makes a new object that
    // the receiver owns.
    estado.SetFabricaAcessoDados([](const QString& nome) -> std::unique_ptr<IConsultasAnalise> {
        return std::make_unique<TConsultasAnaliseBanco>(nome);
    });
}

bool TConsultasAnaliseBanco::CarregaCodigoRetencao(const QString& codigo, const QString& anoCalendario,
                                                   const QString& anexo, quint8 natureza,
                                                   TCodigoRetencao& destino) {
    // As the item's own lookup and the writer read it: a code of another
    // annex of the year (or of another year) is loaded as found.
    return carregaPrimeiro(kSqlBuscaCodigo,
                           {{QStringLiteral("ANO"), anoCalendario},
                            {QStringLiteral("ANEXO"), anexo},
                            {QStringLiteral("CODIGO"), codigo}},
                           natureza, destino);
}

Msg TConsultasAnaliseBanco::ValidaCodigoRetencao(const TContextoCodigo& contexto) {
    // Declared first so that the catalogue answers are in place before the model objects exist and
    // until they are gone.
    CodigosDoCatalogo codigos(contexto.natureza);
    TZorv zorv;
    zorv.SetAnoCalendario(contexto.anoCalendario);
    zorv.GetContribuinte().SetTipo(contexto.tipoDeclarante);
    // The nature goes into the declaration only for declarant type 2, while the catalogue lookup
    // above receives it for every type.
    if (contexto.tipoDeclarante == 2)
        zorv.SetCodigoNaturezaRegistrandoErro(contexto.natureza);
    std::unique_ptr<TAnexoFC> anexoFC;
    TZorvAnexo* anexo = &zorv;
    // Any annex other than "1" or "2" leaves the item attached to the declaration itself. anexoFC
    // owns the annex and is declared before the item, so the item's pointer stays valid
    // throughout.
    if (contexto.anexo == u"1" || contexto.anexo == u"2") {
        anexoFC = std::make_unique<TAnexoFC>(&zorv, contexto.anexo == u"1" ? TAnexoFC::FundoClube
                                                                           : TAnexoFC::ProcessoJudicial);
        anexo = anexoFC.get();
    }
    TZorvItem item(&zorv, anexo);
    item.IndicadorProcesso = contexto.processo ? 1 : 0;
    // The indicator only separates "0" from the rest: annex "2" gives "1" here, while the code
    // below still carries "2".
    item.IndicadorAnexo = contexto.anexo == u"0" ? QStringLiteral("0") : QStringLiteral("1");
    auto codigo = std::make_unique<TCodigoRetencao>();
    codigo->SetCodigo(contexto.codigo);
    codigo->SetAnexo(contexto.anexo);
    codigo->Ano = contexto.anoCalendario;
    // Ownership passes to the item and the local pointer is empty afterwards, so number, annex and
    // year must be set before this.
    item.SetCodigoRetencao(std::move(codigo));
    return item.ValidaCodigoRetencao(item);
}

Msg TConsultasAnaliseBanco::ValidaAnoCodigo(const QString& codigo, const QString& anoCalendario) {
    bool noAno = false;
    bool emOutroAno = false;
    leCodigos(kSqlAnosCodigo, {{QStringLiteral("CODIGO"), codigo}}, [&](const fb::Query& q) {
        // The column is trimmed before comparing but the argument is not, so the year must arrive
        // without blanks.
        if (q.field(0).asTrimmed() == anoCalendario)
            noAno = true;
        else
            emOutroAno = true;
    });
    // For a code listed in 2019 and 2020, asking for 2020 gives SemErro and asking for 2021 gives
    // the error. A code with no rows at all also gives SemErro, as both flags stay false.
    return !noAno && emOutroAno ? Msg::CodigoReceitaNaoValidoAno : Msg::SemErro;
}

bool TConsultasAnaliseBanco::PaisValido(const QString& codigo) {
    bool ok = false;
    // " 12 " becomes 12; an empty or non-numeric text leaves ok false, and the table is then not
    // asked.
    const int numero = codigo.trimmed().toInt(&ok);
    return ok && TwkzPaisDAO::CodigoValido(numero);
}

bool TConsultasAnaliseBanco::ExisteRelacaoFonteBeneficiario(const QString& codigo) {
    TwkzRelFonteBeneficiarioDAO dao;
    return dao.ExisteCodigo(codigo);
}

QString TConsultasAnaliseBanco::ErroCodigoReceitaExterior(const QString& codigo,
                                                          const QString& tipoBeneficiario) {
    const TabelasDaAnalise tabelas;
    // Declared before the value that points to it, so the remittance is still alive when the value
    // is destroyed.
    TwkzRemessa remessa;
    remessa.SetInTipoBeneficiario(tipoBeneficiario);
    TwkzValorRemessa valor;
    valor.Remessa = &remessa;
    valor.SetCdRetencao(codigo);
    valor.ValidaCampo(3);
    return textoDoErro(valor);
}

QString TConsultasAnaliseBanco::ErroTipoRendimento(const QString& codigo) {
    const TabelasDaAnalise tabelas;
    TwkzValorRemessa valor;
    valor.SetCdTipoRendimento(codigo);
    valor.ValidaCampo(8);
    return textoDoErro(valor);
}

QString TConsultasAnaliseBanco::ErroFormaTributacao(const QString& forma, const QString& irrf) {
    const TabelasDaAnalise tabelas;
    TwkzValorRemessa valor;
    valor.SetCdFormaTributacao(forma);
    // Both values must be in place before the check, which runs once on what the object holds at
    // that moment.
    valor.SetVlIRRF(irrf);
    valor.ValidaCampo(5);
    return textoDoErro(valor);
}

Msg TConsultasAnaliseBanco::ValidaRegistroAns(const QString& registro) {
    // An empty text passes without reaching the model, so a required but missing value has to be
    // caught by the caller.
    return registro.isEmpty() ? Msg::SemErro : TRegistroAns::Valida(registro);
}

Msg TConsultasAnaliseBanco::ValidaNaturezaRra(const QString& natureza) {
    // Empty passes here as well; only a filled-in nature is judged.
    return natureza.isEmpty() ? Msg::SemErro : TNaturezaRra::ValidaNatureza(natureza);
}

bool TConsultasAnaliseBanco::RraJaExiste(const TRraAnalise& rra) {
    TwkzRra item(nullptr, rra.tipo);
    item.Beneficiario.AtribuiNiRegistrandoErro(rra.cpf);
    item.Natureza.ValidaTexto(rra.natureza);
    item.Processo.SetTexto(rra.processo);
    // The lawyer is filled in only when both type and number are given; otherwise it stays as
    // constructed, and the DAO searches with it in that state.
    if (rra.tipoAdvogado != 0 && !rra.niAdvogado.isEmpty())
        item.Advogado.AtribuiNiRegistrandoErro(rra.niAdvogado);
    TwkzRraDAO dao;
    return dao.JaExiste(item);
}

bool TConsultasAnaliseBanco::ExistemItensRra() {
    TwkzRraDAO dao;
    return dao.ExisteRra();
}

qint64 TConsultasAnaliseBanco::IdOperadora(const QString& cnpjBase) {
    return m_dados->OperadoraJaExiste(cnpjBase);
}

qint64 TConsultasAnaliseBanco::IdTitular(qint64 idOperadora, const QString& cpfBase) {
    // The cast narrows the id to 32 bits, so it must not exceed 2147483647.
    return m_dados->TitularJaExiste(qint32(idOperadora), cpfBase);
}

qint64 TConsultasAnaliseBanco::IdRemessa(const QString& tipoPessoa, const QString& nif, int pais) {
    return m_dados->RemessaExiste(tipoPessoa, nif, pais);
}

} // namespace zorv

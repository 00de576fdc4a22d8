/*
 * Copies six tables of a declaration database into memory in the constructor and answers the
 * analysis from those copies, with the connection already closed. The retention-code lookups work
 * on the list of CODRET rows: Busca picks a row, and its callers load it or turn its annex and
 * declarant natures into a message. The other tables become sets and maps keyed by number or
 * trimmed text, whose lookups give a bool or an error text that is empty when the code is
 * accepted. Nothing changes the copies after construction, so the lookups may come in any order.
 */
#include "support/ConsultasSemente.h"

#include "model/rra/TNaturezaRra.h"
#include "model/saude/TRegistroAns.h"
#include "persistence/TColecaoCodigoRetencao.h"
#include "support/ConexoesDeTeste.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Query.h"
#include "platform/fb/Transaction.h"

namespace zorv::test {

namespace {

// The taxation-form table marks what it admits with "V".
bool verdadeiro(const QString& texto) {
    return texto == u"V";
}

} // namespace

ConsultasSemente::ConsultasSemente(const QString& banco) {
    fb::Connection c = ::zorv::test::ConexoesDeTeste::Propria();
    c.setDatabaseName(banco);
    c.connect();
    {
        // The inner block ends the transaction object before the connection is closed below.
        fb::Transaction t(&c);
        // Runs one statement and hands each row to the callback. The query lives only inside the
        // call, so none is left open at the rollback.
        const auto le = [&t](const char* sql, const auto& porLinha) {
            fb::Query q(&t);
            q.setSql(QString::fromLatin1(sql));
            q.open();
            for (; !q.eof(); q.next())
                porLinha(q);
        };
        le("select ANO, ANEXO, COD_RETENCAO, PF_PJ_AMBOS, RESUMO, REGIME, COMPROVANTE, DEDUCAO, IN4, "
           "SUBJUDICE, RENDIMENTOS_ISENTOS, NAT_DECLARANTE, DECIMO_TERCEIRO from CODRET",
           [this](const fb::Query& q) { m_codigos.append(TColecaoCodigoRetencao::LeLinha(q)); });
        le("select TPAI_CD from TB_PAIS",
           [this](const fb::Query& q) { m_paises.insert(int(q.field(0).asInt())); });
        le("select TRFB_CD from TB_REL_FONTE_BENEFICIARIO",
           [this](const fb::Query& q) { m_relacoes.insert(q.field(0).asTrimmed()); });
        le("select TCRR_CD_RETENCAO, TCRR_TP_BENEFICIARIO from TB_CD_RETENCAO_REMESSA",
           [this](const fb::Query& q) {
               m_codigosExterior.insert(q.field(0).asTrimmed(), q.field(1).asTrimmed());
           });
        le("select TTIR_CD_TIPO_RENDIMENTO from TB_TIPO_RENDIMENTO",
           [this](const fb::Query& q) { m_tiposRendimento.insert(int(q.field(0).asInt())); });
        le("select TFOT_CD_FORMA_TRIBUTACAO, TFOT_IN_ZERO, TFOT_IN_NAO_ZERO from TB_FORMA_TRIBUTACAO",
           [this](const fb::Query& q) {
               m_formas.insert(int(q.field(0).asInt()),
                               {verdadeiro(q.field(1).asTrimmed()), verdadeiro(q.field(2).asTrimmed())});
           });
        t.rollback();
    }
    c.disconnect();
}

// A row of the asked annex wins at once; failing that, the first row read for the code and year
// comes back with its own annex, which ValidaCodigoRetencao uses to choose a message. Null means
// no row in that year. The pointer aims into m_codigos, so it must not outlive this object.
const TCodigoRetencao::Linha* ConsultasSemente::Busca(const QString& codigo, const QString& ano,
                                                      const QString& anexo) const {
    const TCodigoRetencao::Linha* doAno = nullptr;
    for (const TCodigoRetencao::Linha& l : m_codigos) {
        if (l.CodRetencao != codigo || l.Ano != ano)
            continue;
        if (l.Anexo == anexo)
            return &l;
        if (!doAno)
            doAno = &l;
    }
    return doAno;
}

bool ConsultasSemente::CarregaCodigoRetencao(const QString& codigo, const QString& anoCalendario,
                                             const QString& anexo, quint8 natureza,
                                             TCodigoRetencao& destino) {
    // Without a row `destino` stays as it was. The years compare as text, which suits four digits:
    // "2007" gives false, "2012" true.
    const TCodigoRetencao::Linha* l = Busca(codigo, anoCalendario, anexo);
    if (!l)
        return false;
    // Itemised deductions from 2008 on, as the declaration's own rule.
    destino.CarregaLinha(*l, anoCalendario > QStringLiteral("2007"), natureza);
    return true;
}

Msg ConsultasSemente::ValidaCodigoRetencao(const TContextoCodigo& c) {
    // The item rule of the retention code for what the analysis knows of the
    // item: the year, the annex, a process and the declarant's nature.
    if (c.codigo.trimmed().isEmpty())
        return Msg::PreenchimentoCodigoReceitaObrigatorio;
    const TCodigoRetencao::Linha* l = Busca(c.codigo, c.anoCalendario, c.anexo);
    // ValidaAnoCodigo objects only to a code known in other years, so SemErro from it here means
    // the code is in no year at all.
    if (!l)
        return ValidaAnoCodigo(c.codigo, c.anoCalendario) != Msg::SemErro
                   ? Msg::CodigoReceitaNaoValidoAno
                   : Msg::CodigoReceitaInvalidoNaoInformado;
    const bool rra = c.codigo == QStringLiteral("1889");
    // An item with a process is decided entirely here; the declarant's nature is not consulted.
    if (c.processo) {
        const bool judicial =
            l->Anexo == QStringLiteral("2") || TCodigoRetencao::TipoDepositoDe(l->Ano, c.codigo) != 0;
        return judicial ? Msg::SemErro
               : rra    ? Msg::CodigoReceitaEstarAssociadoRegistro
                        : Msg::CodigoReceitaNaoPermitidoFicha;
    }
    // Busca prefers the asked annex, so another one here means the code has no annex 0 row in the
    // year.
    if (c.anexo == QStringLiteral("0") && l->Anexo != QStringLiteral("0"))
        return l->Anexo == QStringLiteral("2") ? Msg::CodigoSomentePrevistoJusticaTrabalho
               : rra                           ? Msg::CodigoReceitaEstarAssociadoRegistro
                                               : Msg::CodigoReceitaSomentePrevistoFundo;
    if (c.anexo == QStringLiteral("1") && l->Anexo != QStringLiteral("1"))
        return rra ? Msg::CodigoReceitaEstarAssociadoRegistro : Msg::CodigoReceitaNaoPrevistoFundo;
    if (l->NatDeclarante.contains(QString::number(c.natureza)))
        return Msg::SemErro;
    return Msg::CodigoReceitaNaoPermitidoNatureza;
}

// A code with rows for 2010 and 2011 only is refused for 2012, but a code without any row gives
// SemErro, so this check alone does not prove that a code exists.
Msg ConsultasSemente::ValidaAnoCodigo(const QString& codigo, const QString& anoCalendario) {
    bool outroAno = false;
    for (const TCodigoRetencao::Linha& l : std::as_const(m_codigos)) {
        if (l.CodRetencao != codigo)
            continue;
        if (l.Ano == anoCalendario)
            return Msg::SemErro;
        outroAno = true;
    }
    return outroAno ? Msg::CodigoReceitaNaoValidoAno : Msg::SemErro;
}

bool ConsultasSemente::PaisValido(const QString& codigo) {
    bool ok = false;
    // A failed conversion yields 0, so `ok` keeps stray text from matching a code 0. Comparing
    // numbers also lets "063" find 63.
    const int n = codigo.toInt(&ok);
    return ok && m_paises.contains(n);
}

bool ConsultasSemente::ExisteRelacaoFonteBeneficiario(const QString& codigo) {
    return m_relacoes.contains(codigo);
}

QString ConsultasSemente::ErroCodigoReceitaExterior(const QString& codigo, const QString& tipoBeneficiario) {
    const auto i = m_codigosExterior.constFind(codigo);
    if (i == m_codigosExterior.cend())
        return QStringLiteral("Código de receita inexistente");
    // "A" in the table admits either kind of beneficiary; any other value must equal the one
    // given.
    if (*i != QStringLiteral("A") && *i != tipoBeneficiario)
        return QStringLiteral("Código de receita incompatível com o tipo de beneficiário");
    return {};
}

QString ConsultasSemente::ErroTipoRendimento(const QString& codigo) {
    bool ok = false;
    const int n = codigo.toInt(&ok);
    return ok && m_tiposRendimento.contains(n) ? QString() : QStringLiteral("Tipo de rendimento inexistente");
}

QString ConsultasSemente::ErroFormaTributacao(const QString& forma, const QString& irrf) {
    bool ok = false;
    const int n = forma.toInt(&ok);
    const auto i = m_formas.constFind(n);
    if (!ok || i == m_formas.cend())
        return QStringLiteral("Forma de tributação inexistente");
    // An empty tax text converts to 0 and is judged as a zero tax, by the first flag of the pair.
    const bool zero = irrf.toLongLong() == 0;
    return (zero ? i->first : i->second) ? QString()
                                         : QStringLiteral("Forma de tributação incompatível com o IRRF");
}

Msg ConsultasSemente::ValidaRegistroAns(const QString& registro) {
    return TRegistroAns::Valida(registro);
}

Msg ConsultasSemente::ValidaNaturezaRra(const QString& natureza) {
    return TNaturezaRra::ValidaNatureza(natureza);
}

} // namespace zorv::test

/*
 * Opens a declaration database by its path, checks the VERSAO row, then copies the first ZORVS row
 * into a TZorv. Le owns the connection and the order: version first, header next, with a
 * disconnect before each return. carregaLinha does the copying through small readers that turn
 * NULL into empty text, 0 or false, and through registrando, which files a refused value in the
 * declaration's own error list. OperacaoInterrompida passes through to the caller, while other
 * standard exceptions become a Resultado.
 */
#include "persistence/TLeituraBancoEncontrado.h"
#include "persistence/TConexoesBanco.h"

#include <exception>
#include <memory>

#include "model/TErro.h"
#include "model/TErros.h"
#include "model/TNatureza.h"
#include "model/TZorv.h"
#include "persistence/TServicoBancos.h"
#include "persistence/TColecaoZorv.h"
#include "persistence/TUnidadeTrabalho.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Query.h"
#include "platform/text/Formats.h"

namespace zorv {

namespace {

// The statements on a found declaration file, listed by Instrucoes().
const QString kSqlVersao = QStringLiteral("SELECT * FROM VERSAO");
// Le loads the first row and looks at no other, so this order decides which declaration is taken
// if the table holds several.
const QString kSqlCabecalho = QStringLiteral("SELECT * FROM ZORVS ORDER BY IN_PF_PJ, NR_PF_PJ, AN_RETENCA");

// Never run: the columns the header is read by here and in
// TColecaoZorv::CarregaDeclarante, in one statement the inventory prepares.
const QString kSqlColunasCabecalho = QStringLiteral(
    "SELECT D.AN_RETENCA, D.IN_RETIFIC, D.IN_ENCERRA, D.NR_DISQUETES, D.NR_ESTABES, D.IN_PF_PJ, "
    "D.NR_PF_PJ, D.NM_NM_EMPR, D.RESP_NO_CNPJ, D.NR_EST_RESP, D.IN_ADM_FC, D.IN_ADVOGADO, "
    "D.DATA_EVENTO, D.TIPO_EVENTO, D.IN_NATUREZADECLAR, D.RESP_PF, D.DATA_GERA, D.NM_RESP, D.ED_DDD, "
    "D.ED_TELEFONE, D.ED_RAMAL, D.ED_FAX, D.ED_EMAIL, D.IN_PLANOSAUDE, D.IN_SERVICONOTARIAL, "
    "D.IN_COPA, D.IN_REMESSA, D.IN_OSTENSIVO, D.IN_LUCDIV, D.IN_PAGTITMIC, D.NR_RECIBO, D.IN_GERACAO, "
    "V.ANO, V.VERSAO, V.GERACAO FROM ZORVS D, VERSAO V");

constexpr int kAnoVersao = 2013;
constexpr int kVersaoMinima = 100;
// Nature code carregaLinha falls back on when the row gives none the list knows.
constexpr quint8 kNaturezaPadrao = 8;

QString textoDe(const fb::Query& q, const char* campo) {
    const fb::Field f = q.field(QString::fromLatin1(campo));
    return f.isNull() ? QString() : f.asTrimmed();
}

qint64 inteiroDe(const fb::Query& q, const char* campo) {
    const fb::Field f = q.field(QString::fromLatin1(campo));
    return f.isNull() ? 0 : f.asInt();
}

// The "S"/"N" indicators: NULL or "N" is 0, any other text 1.
bool indicadorDe(const fb::Query& q, const char* campo) {
    const fb::Field f = q.field(QString::fromLatin1(campo));
    return !f.isNull() && f.asTrimmed() != QStringLiteral("N");
}

// A recording load never stops at a refused value.
template <typename Passo> void registrando(TZorv& zorv, Passo&& passo) {
    try {
        // TErro alone is caught, so another kind of exception still ends the load. With no error
        // list the refusal is dropped.
        passo();
    } catch (const TErro& erro) {
        if (zorv.GetErros())
            zorv.GetErros()->Adiciona(std::make_unique<TErro>(erro));
    }
}

void carregaLinha(const fb::Query& q, const QString& nome, TZorv& zorv) {
    zorv.Limpa();
    zorv.SetAnoCalendarioRegistrandoErro(textoDe(q, "AN_RETENCA"));
    const QString tipo = textoDe(q, "IN_RETIFIC");
    zorv.SetTipoRegistrandoErro(tipo.isEmpty() ? QStringLiteral("O") : tipo);
    // toInt gives 0 for text that is not a number, so such a value reaches the setter as 0 instead
    // of stopping the load.
    registrando(zorv, [&] { zorv.SetSituacaoEspecial(quint8(textoDe(q, "IN_ENCERRA").toInt())); });
    zorv.SetQuantidadeVolumes(qint32(inteiroDe(q, "NR_DISQUETES")));
    zorv.SetNumeroEstabelecimentos(qint32(inteiroDe(q, "NR_ESTABES")));

    TColecaoZorv::CarregaDeclarante(q, zorv);

    // The indicators are stored in three ways: these two are on for the value 1 alone, the next
    // three for a number other than 0, and those read by indicadorDe for text other than "N".
    registrando(zorv, [&] { zorv.SetAdministradoraFundos(inteiroDe(q, "IN_ADM_FC") == 1 ? 1 : 0); });
    registrando(zorv, [&] { zorv.SetDepositarioJudicial(inteiroDe(q, "IN_ADVOGADO") == 1 ? 1 : 0); });
    // Every indicator the file holds: one left out would drop its annex from
    // the catalogue row and so from the file written for delivery.
    zorv.SetPlanoSaude(inteiroDe(q, "IN_PLANOSAUDE") != 0 ? 1 : 0);
    zorv.SetServicoNotarial(inteiroDe(q, "IN_SERVICONOTARIAL") != 0 ? 1 : 0);
    zorv.SetCopa(inteiroDe(q, "IN_COPA") != 0 ? 1 : 0);
    zorv.Remessa = indicadorDe(q, "IN_REMESSA") ? 1 : 0;
    zorv.LucrosDividendos = indicadorDe(q, "IN_LUCDIV");
    zorv.PagamentoTitularMicroempresa = indicadorDe(q, "IN_PAGTITMIC");
    registrando(zorv, [&] { zorv.SetSocioOstensivo(indicadorDe(q, "IN_OSTENSIVO") ? 1 : 0); });
    zorv.GetNrRecibo().CarregaTexto(textoDe(q, "NR_RECIBO"));
    if (!q.field(QStringLiteral("IN_GERACAO")).isNull())
        registrando(zorv, [&] { zorv.SetCodigoNaturezaRegistrandoErro(quint8(inteiroDe(q, "IN_GERACAO"))); });

    const fb::Field evento = q.field(QStringLiteral("DATA_EVENTO"));
    // A date at or before nullDate() counts as no event, as NULL does, and reaches the declaration
    // as empty text.
    const bool temEvento = !evento.isNull() && evento.asDate() > formats::nullDate();
    zorv.SetDataEvento(temEvento ? formats::formatDate(evento.asDate()) : QString());
    zorv.TipoEvento = 0;
    if (const qint64 tipoEvento = inteiroDe(q, "TIPO_EVENTO"))
        zorv.TipoEvento = qint16(tipoEvento);

    const fb::Field codigo = q.field(QStringLiteral("IN_NATUREZADECLAR"));
    const TNatureza* natureza =
        codigo.isNull() ? nullptr : zorv.GetNaturezas().BuscaPorCodigo(quint8(codigo.asInt()));
    // Covers both a NULL code and one the list does not know, so the setter gets a null nature
    // just when code 8 is missing as well.
    if (!natureza)
        natureza = zorv.GetNaturezas().BuscaPorCodigo(kNaturezaPadrao);
    zorv.SetNaturezaRegistrandoErro(natureza);

    const fb::Field gera = q.field(QStringLiteral("DATA_GERA"));
    zorv.SetDataGera(gera.isNull() ? QDateTime() : gera.asDateTime());
    zorv.SetZorvDk(QString());
    zorv.Arquivo = nome;

    TColecaoZorv::CarregaResponsavel(q, zorv);
}

} // namespace

TLeituraBancoEncontrado::Resultado TLeituraBancoEncontrado::Le(const QString& caminho, const QString& nome,
                                                               TZorv& zorv) {
    fb::Connection banco = TConexoesBanco::Propria();
    banco.setDatabaseName(caminho);
    {
        try {
            banco.connect();
            // The unit works on `banco` by pointer. Declared inside the try block, it is destroyed
            // before the outer handlers and the last disconnect run.
            TUnidadeTrabalho trabalho(&banco);
            trabalho.Inicia();
            fb::Query consulta;
            trabalho.Vincula(consulta);
            consulta.setSql(kSqlVersao);
            consulta.open();
            // The year must match exactly, the version has a floor: 2013 with 100 or 250 passes,
            // 2013 with 99 does not. A NULL reads as 0 and is refused.
            if (consulta.eof() || inteiroDe(consulta, "ANO") != kAnoVersao ||
                inteiroDe(consulta, "VERSAO") < kVersaoMinima) {
                banco.disconnect();
                return Resultado::Incompativel;
            }
            consulta.close();
            consulta.setSql(kSqlCabecalho);
            consulta.open();
            // A file without its header names no declaration: it could never be opened.
            if (consulta.eof()) {
                banco.disconnect();
                return Resultado::Incompativel;
            }
            try {
                // The inner try tells two failures apart: trouble before this point means
                // Incompativel, trouble in the copy means Falhou. A copy that stops midway leaves
                // `zorv` partly filled, so its content counts after Lida alone.
                carregaLinha(consulta, nome, zorv);
            } catch (const TServicoBancos::OperacaoInterrompida&) {
                // Stands before the general handler, which could otherwise turn an interruption
                // into a mere Falhou.
                throw;
            } catch (const std::exception&) {
                // A row that cannot be loaded is skipped, not reported.
                banco.disconnect();
                return Resultado::Falhou;
            }
            consulta.close();
            trabalho.Confirma();
        } catch (const TServicoBancos::OperacaoInterrompida&) {
            throw;
        } catch (const std::exception&) {
            banco.disconnect();
            return Resultado::Incompativel;
        }
        banco.disconnect();
    }
    return Resultado::Lida;
}

// A statement added to Le needs its entry here, or the inventory no longer matches what runs.
InstrucoesSql TLeituraBancoEncontrado::Instrucoes() {
    const auto D = InstrucaoSql::Banco::Declaracao;
    return {{QStringLiteral("TBancosOrfaos.registra(versao)"), D, kSqlVersao},
            {QStringLiteral("TBancosOrfaos.registra"), D, kSqlCabecalho},
            {QStringLiteral("TBancosOrfaos.carregaLinha(colunas)"), D, kSqlColunasCabecalho}};
}

} // namespace zorv

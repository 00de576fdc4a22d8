#include "shell/TBancosOrfaos.h"

#include <exception>
#include <memory>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "model/TContribuinte.h"
#include "model/TErro.h"
#include "model/TErros.h"
#include "model/TNatureza.h"
#include "model/TZorv.h"
#include "model/Util.h"
#include "persistence/TColecao.h"
#include "persistence/TColecaoZorv.h"
#include "platform/fb/Connection.h"
#include "platform/fb/FbError.h"
#include "platform/fb/Query.h"
#include "platform/fb/Transaction.h"
#include "platform/hooks/UiHooks.h"
#include "platform/text/Formats.h"

namespace zorv {

namespace {

// The statements on a found declaration file, listed by Instrucoes().
const QString kSqlVersao = QStringLiteral("SELECT * FROM VERSAO");
const QString kSqlCabecalho = QStringLiteral("SELECT * FROM ZORVS ORDER BY IN_PF_PJ, NR_PF_PJ, AN_RETENCA");

constexpr int kAnoVersao = 2013;
constexpr int kVersaoMinima = 100;
constexpr quint8 kNaturezaPadrao = 8;

bool pergunta(const QString& texto) {
    return TErro::ExibeMensagem(texto, TErro::Confirmacao, TErro::BotaoSim | TErro::BotaoNao, 0) ==
           UiHooks::ResultYes;
}

void informa(const QString& texto) {
    TErro::ExibeMensagem(texto, TErro::Informacao, TErro::BotaoOk, 0);
}

QString textoDe(const fb::Query& q, const char* campo) {
    const fb::Field f = q.field(QString::fromLatin1(campo));
    return f.isNull() ? QString() : f.asTrimmed();
}

qint64 inteiroDe(const fb::Query& q, const char* campo) {
    const fb::Field f = q.field(QString::fromLatin1(campo));
    return f.isNull() ? 0 : f.asInt();
}

// A recording load never stops at a refused value.
template <typename Passo> void registrando(TZorv& zorv, Passo&& passo) {
    try {
        passo();
    } catch (const TErro& erro) {
        if (zorv.GetErros())
            zorv.GetErros()->Adiciona(std::make_unique<TErro>(erro));
    }
}

} // namespace

TBancosOrfaos::TBancosOrfaos(TColecaoZorv& colecao, const QString& pastaDados)
    : m_colecao(colecao), m_pasta(pastaDados.isEmpty() ? DiretorioDados() : pastaDados) {}

bool TBancosOrfaos::EhCandidato(const QString& nome) {
    static const QRegularExpression kNome(QStringLiteral("^ZORV2013.{15,}\\.FDB$"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QString maiusculo = nome.toUpper();
    return kNome.match(nome).hasMatch() && maiusculo != TColecao::NomeCatalogo().toUpper() &&
           maiusculo != TColecao::NomeModelo().toUpper();
}

QStringList TBancosOrfaos::Candidatos() const {
    QStringList nomes;
    const QStringList todos = QDir(m_pasta).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& nome : todos)
        if (EhCandidato(nome))
            nomes.append(nome);
    return nomes;
}

void TBancosOrfaos::Verifica() {
    m_registrados.clear();
    m_incompativeis.clear();
    m_quarentena.clear();
    const QStringList candidatos = Candidatos();
    if (candidatos.isEmpty())
        return;
    const bool um = candidatos.size() == 1;
    const QString oferta =
        um ? QStringLiteral(
                 "Existe 1 arquivo de banco de dados de declaração no diretório de trabalho. Deseja que "
                 "essa declaração fique disponível para trabalho?")
           : QStringLiteral("Existem ") + QString::number(candidatos.size()) +
                 QStringLiteral(
                     " arquivos de banco de dados de declaração no diretório de trabalho. Deseja que "
                     "essas declarações fiquem disponíveis para trabalho?");
    if (!pergunta(oferta)) {
        if (pergunta(um ? QStringLiteral("Deseja que este arquivo seja excluído?")
                        : QStringLiteral("Deseja que estes arquivos sejam excluídos?")))
            quarentena(candidatos);
        return;
    }

    TErros erros(false);
    TZorv trabalho;
    trabalho.SetErros(&erros);
    QStringList afastar;
    bool concordou = false;
    for (const QString& nome : candidatos) {
        const Leitura leitura = registra(nome, trabalho);
        if (leitura == Leitura::Registrado)
            m_registrados.append(nome);
        if (leitura != Leitura::Incompativel)
            continue;
        m_incompativeis.append(nome);
        if (!concordou)
            concordou =
                pergunta(QStringLiteral("Deseja que os arquivos com versão do banco de dados incompatível "
                                        "com esta versão do programa sejam excluídos?"));
        if (concordou)
            afastar.append(nome);
    }
    trabalho.SetErros(nullptr);

    if (m_incompativeis.size() == 1)
        TErro(302, QString(), TErro::Informacao, TErro::BotaoOk, 0).Exibe();
    else if (m_incompativeis.size() > 1)
        TErro(303, QString::number(m_incompativeis.size()), TErro::Informacao, TErro::BotaoOk, 0).Exibe();
    if (!afastar.isEmpty())
        quarentena(afastar);
}

TBancosOrfaos::Leitura TBancosOrfaos::registra(const QString& nome, TZorv& trabalho) {
    fb::Connection banco;
    banco.setDatabaseName(QDir(m_pasta).filePath(nome));
    {
        const BusyGuard ampulheta;
        try {
            banco.connect();
            fb::Transaction transacao(&banco, {QStringLiteral("read_committed"),
                                               QStringLiteral("rec_version"), QStringLiteral("nowait")});
            transacao.start();
            fb::Query consulta(&transacao);
            consulta.setSql(kSqlVersao);
            consulta.open();
            if (consulta.eof() || inteiroDe(consulta, "ANO") != kAnoVersao ||
                inteiroDe(consulta, "VERSAO") < kVersaoMinima) {
                banco.disconnect();
                return Leitura::Incompativel;
            }
            consulta.close();
            consulta.setSql(kSqlCabecalho);
            consulta.open();
            // A file without its header names no declaration: it could never be opened.
            if (consulta.eof()) {
                banco.disconnect();
                return Leitura::Incompativel;
            }
            try {
                carregaLinha(consulta, nome, trabalho);
            } catch (const TColecao::ProcessoEncerrado&) {
                throw;
            } catch (const std::exception&) {
                // A row that cannot be loaded is skipped, not reported.
                banco.disconnect();
                return Leitura::Falhou;
            }
            consulta.close();
            transacao.commit();
        } catch (const TColecao::ProcessoEncerrado&) {
            throw;
        } catch (const std::exception&) {
            banco.disconnect();
            return Leitura::Incompativel;
        }
        banco.disconnect();
    }

    // The program finds a declaration's file by its number and year.
    if (TColecaoZorv::NomeArquivo(trabalho).compare(nome, Qt::CaseInsensitive) != 0)
        return Leitura::Incompativel;
    try {
        const BusyGuard ampulheta;
        m_colecao.GravaNoCatalogo(trabalho);
    } catch (const TColecao::ProcessoEncerrado&) {
        throw;
    } catch (const std::exception&) {
        return Leitura::Falhou;
    }
    return trabalho.GetZorvDk().isEmpty() ? Leitura::Falhou : Leitura::Registrado;
}

void TBancosOrfaos::carregaLinha(const fb::Query& q, const QString& nome, TZorv& zorv) {
    zorv.Limpa();
    zorv.SetAnoCalendarioRegistrandoErro(textoDe(q, "AN_RETENCA"));
    const QString tipo = textoDe(q, "IN_RETIFIC");
    zorv.SetTipoRegistrandoErro(tipo.isEmpty() ? QStringLiteral("O") : tipo);
    registrando(zorv, [&] { zorv.SetSituacaoEspecial(quint8(textoDe(q, "IN_ENCERRA").toInt())); });
    zorv.SetQuantidadeVolumes(qint32(inteiroDe(q, "NR_DISQUETES")));
    zorv.SetNumeroEstabelecimentos(qint32(inteiroDe(q, "NR_ESTABES")));

    TColecaoZorv::CarregaDeclarante(q, zorv);

    registrando(zorv, [&] { zorv.SetAdministradoraFundos(inteiroDe(q, "IN_ADM_FC") == 1 ? 1 : 0); });
    registrando(zorv, [&] { zorv.SetDepositarioJudicial(inteiroDe(q, "IN_ADVOGADO") == 1 ? 1 : 0); });

    const fb::Field evento = q.field(QStringLiteral("DATA_EVENTO"));
    const bool temEvento = !evento.isNull() && evento.asDate() > formats::nullDate();
    zorv.SetDataEvento(temEvento ? formats::formatDate(evento.asDate()) : QString());
    zorv.TipoEvento = 0;
    if (const qint64 tipoEvento = inteiroDe(q, "TIPO_EVENTO"))
        zorv.TipoEvento = qint16(tipoEvento);

    const fb::Field codigo = q.field(QStringLiteral("IN_NATUREZADECLAR"));
    const TNatureza* natureza =
        codigo.isNull() ? nullptr : zorv.GetNaturezas().BuscaPorCodigo(quint8(codigo.asInt()));
    if (!natureza)
        natureza = zorv.GetNaturezas().BuscaPorCodigo(kNaturezaPadrao);
    zorv.SetNaturezaRegistrandoErro(natureza);

    const fb::Field gera = q.field(QStringLiteral("DATA_GERA"));
    zorv.SetDataGera(gera.isNull() ? QDateTime() : gera.asDateTime());
    zorv.SetZorvDk(QString());
    zorv.Arquivo = nome;

    const QString respPf = textoDe(q, "RESP_PF");
    if (!respPf.isEmpty()) {
        TResponsavel& r = zorv.GetResponsavel();
        r.AtribuiBaseRegistrandoErro(respPf);
        r.Nome.SetTextoRegistrandoErro(textoDe(q, "NM_RESP"));
        r.Telefone.DDD.SetTextoRegistrandoErro(textoDe(q, "ED_DDD"));
        r.Telefone.Numero.SetTextoRegistrandoErro(textoDe(q, "ED_TELEFONE"));
        r.Telefone.Ramal.SetTextoRegistrandoErro(textoDe(q, "ED_RAMAL"));
        r.Fax.Numero.SetTextoRegistrandoErro(textoDe(q, "ED_FAX"));
        r.Fax.DDD.SetTextoRegistrandoErro(textoDe(q, "ED_DDD"));
        r.Email.SetTextoRegistrandoErro(textoDe(q, "ED_EMAIL"));
    }
}

void TBancosOrfaos::quarentena(const QStringList& nomes) {
    const QString pasta =
        QDir(m_pasta).filePath(QStringLiteral("Quarentena/") +
                               QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss")));
    if (!QDir().mkpath(pasta))
        return;
    int movidos = 0;
    for (const QString& nome : nomes) {
        // Never over a file already there: a failed move leaves the file in place.
        if (QFile::rename(QDir(m_pasta).filePath(nome), QDir(pasta).filePath(nome)))
            ++movidos;
    }
    if (movidos == 0)
        return;
    m_quarentena = pasta;
    informa(movidos == 1 ? QStringLiteral("O arquivo foi movido para a pasta ") + pasta + u'.'
                         : QStringLiteral("Os arquivos foram movidos para a pasta ") + pasta + u'.');
}

InstrucoesSql TBancosOrfaos::Instrucoes() {
    const auto D = InstrucaoSql::Banco::Declaracao;
    return {{QStringLiteral("TBancosOrfaos.registra(versao)"), D, kSqlVersao},
            {QStringLiteral("TBancosOrfaos.registra"), D, kSqlCabecalho}};
}

} // namespace zorv

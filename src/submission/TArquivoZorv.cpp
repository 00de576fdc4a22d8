/*
 * Runs one generation of a declaration file. GravaArquivo looks for a receipt, then for room at
 * the destination, then counts the items and hands the settings to a TfoGravacao created for that
 * call. The writer's error state is copied into members before it is destroyed, so ErroGravacao
 * and TextoErro can answer afterwards. The receipt lookup builds its folder and name with the
 * static functions and depends on the TZorv pointer that GravaArquivo sets. The gauge count and
 * the list of states both turn a database error into an empty answer.
 */
#include "submission/TArquivoZorv.h"
#include "persistence/TConexoesBanco.h"

#include <filesystem>
#include <system_error>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "model/TContribuinte.h"
#include "model/TZorv.h"
#include "model/Util.h"
#include "persistence/TServicoBancos.h"
#include "persistence/TUnidadeTrabalho.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Credentials.h"
#include "platform/fb/FbError.h"
#include "platform/fb/Query.h"
#include "platform/files/Folders.h"
#include "platform/hooks/UiHooks.h"
#include "submission/TfoGravacao.h"

namespace zorv {

namespace {

// Everything the file will hold a line for, in one count.
// The states offered when the address is typed, from the catalogue.
const QString kSqlSiglasUf = QStringLiteral("Select * from TABUF");

// rdb$database holds a single row, so the four counts come back as one sum.
const QString kSqlQuantidadeItens =
    QStringLiteral("select (select count(zorv_item_dk) from zorv_itens) + "
                   "(select count(trem_id) from tb_remessa) + "
                   "(select count(TPD_ID) from tb_ps_dependente) + "
                   "(select count(RRA_ITEM_ID) from rra_item) as qtde from rdb$database");

// `pessoa` matters only in a special situation: for year 2012, an original, ordinary declaration
// gives the NI plus -ZORV-2013-2012-ORIGI-NORMAL whichever value it has.
QString nomeBase(const QString& ni, const QString& ano, bool retificadora, bool especial, bool pessoa) {
    return ni + QStringLiteral("-ZORV-2013-") + ano +
           (retificadora ? QStringLiteral("-RETIF") : QStringLiteral("-ORIGI")) +
           (!especial ? QStringLiteral("-NORMAL")
            : pessoa  ? QStringLiteral("-ESPOLIOSAIDA")
                      : QStringLiteral("-EXTINCAO"));
}

// Items the file will hold, for the gauge; 0 when they cannot be counted.
int contaItens(fb::Connection& banco, const QString& arquivoBanco) {
    try {
        banco.setDatabaseName(arquivoBanco);
        const fb::Credentials& c = fb::databaseCredentials();
        banco.setCredentials(c.userName, c.password);
        banco.connect();
        int total = 0;
        {
            // The inner block ends the unit of work and its query before the connection they use
            // is closed.
            TUnidadeTrabalho trabalho(&banco, TUnidadeTrabalho::LeituraConfirmada());
            fb::Query q = trabalho.ConsultaLocal();
            q.setSql(kSqlQuantidadeItens);
            q.open();
            total = int(q.field(0).asInt());
            q.close();
            trabalho.Confirma();
        }
        banco.disconnect();
        return total;
    } catch (const fb::FbError&) {
        // The writer meets the same failure and reports it.
        return 0;
    }
}

} // namespace

InstrucoesSql TArquivoZorv::Instrucoes() {
    return {{QStringLiteral("TArquivoZorv.contaItens"), InstrucaoSql::Banco::Declaracao, kSqlQuantidadeItens},
            {QStringLiteral("TArquivoZorv.SiglasUf"), InstrucaoSql::Banco::Catalogo, kSqlSiglasUf}};
}

QStringList TArquivoZorv::SiglasUf() {
    QStringList ufs;
    // The list is a convenience: typing a valid code works without it.
    try {
        TServicoBancos& bancos = TServicoBancos::EmUso();
        const auto trabalho = bancos.UnidadeCatalogo();
        fb::Query q = trabalho->ConsultaLocal();
        q.setSql(kSqlSiglasUf);
        if (!bancos.TentaAbrirConsulta(q))
            return ufs;
        while (!q.eof()) {
            ufs.append(q.fieldByName(QStringLiteral("SG_UF")).asTrimmed());
            q.next();
        }
        q.close();
    } catch (const fb::FbError&) {
        // Rows read before the failure are dropped, so the caller gets a whole list or an empty
        // one.
        ufs.clear();
    }
    ufs.sort();
    return ufs;
}

TArquivoZorv::TArquivoZorv() {
    const QString recibo =
        folders::findCaseInsensitive(RemoveBarraFinal(DiretorioDados()), QStringLiteral("Recibo.ini"));
    if (!recibo.isEmpty())
        QFile::remove(recibo);
}

TArquivoZorv::~TArquivoZorv() = default;

QString TArquivoZorv::PastaPadrao(const QString& raiz, const QString& ni, const QString& ano) {
    return QDir(folders::savedDeclarationsFolder(raiz)).filePath(ni + u'/' + ano);
}

QString TArquivoZorv::NomeArquivo(const QString& ni, const QString& ano, bool retificadora, bool especial,
                                  bool pessoa) {
    return nomeBase(ni, ano, retificadora, especial, pessoa) + QStringLiteral(".DEC");
}

QString TArquivoZorv::NomeRecibo(const QString& ni, const QString& ano, bool retificadora, bool especial,
                                 bool pessoa) {
    return nomeBase(ni, ano, retificadora, especial, pessoa) + QStringLiteral(".REC");
}

// The first 102400 bytes are kept aside and each item is reckoned at 730: 175400 free bytes give
// 73000 / 730 = 100 items. Anything below the reserve, EspacoLivre's -1 included, gives 0.
// GravaArquivo wants more than the item count, so 100 items need room for 101.
qint64 TArquivoZorv::ItensQueCabem(qint64 bytesLivres) {
    return bytesLivres < 102400 ? 0 : (bytesLivres - 102400) / 730;
}

qint64 TArquivoZorv::EspacoLivre(const QString& pasta) const {
    QFileInfo info(pasta);
    // The folder may not exist yet, and space() fails for a missing path, so the search climbs to
    // the nearest existing ancestor. It ends at the root or when a path is its own parent.
    while (!info.exists() && !info.isRoot() && info.absolutePath() != info.absoluteFilePath())
        info = QFileInfo(info.absolutePath());
    std::error_code erro;
    const auto espaco =
        std::filesystem::space(std::filesystem::path(info.absoluteFilePath().toStdString()), erro);
    return erro ? -1 : qint64(espaco.available);
}

// Answers false until GravaArquivo has set m_zorv. The name follows the object's current type and
// situation, so an original and a rectifying declaration look for different receipts.
bool TArquivoZorv::ExisteRecibo(const QString& raiz) const {
    if (!m_zorv)
        return false;
    const TContribuinte& declarante = m_zorv->GetContribuinte();
    const QString ni = declarante.GetNi();
    const QString ano = m_zorv->GetAnoCalendario();
    const QString nome = NomeRecibo(ni, ano, m_zorv->GetTipo() == u"R", m_zorv->GetSituacaoEspecial() != 0,
                                    declarante.GetTipo() == 1);
    return !folders::findCaseInsensitive(PastaPadrao(raiz, ni, ano), nome).isEmpty();
}

qint16 TArquivoZorv::GravaArquivo(QString& nomeArquivo, int quantidade, const QString& raiz,
                                  const QStringList& lista, TZorv& zorv, const QString& arquivoBanco,
                                  const QString& uf, bool gravaTexto) {
    // Kept as a bare pointer after the call returns, so the object must outlive any later
    // ExisteRecibo.
    m_zorv = &zorv;
    m_erro = false;
    m_textoErro.clear();
    if (ExisteRecibo(raiz))
        return ReciboExiste;
    // The space that matters is the destination's.
    if (ItensQueCabem(EspacoLivre(QFileInfo(nomeArquivo).absolutePath())) <= quantidade)
        return SemEspaco;
    // Set once both checks have passed, so a refusal leaves the name of the earlier attempt.
    m_ultimoArquivo = nomeArquivo;

    fb::Connection contagem = TConexoesBanco::Propria();
    const int maximo = contaItens(contagem, arquivoBanco);
    m_gravacao = std::make_unique<TfoGravacao>();
    uiHooks().pumpEvents();
    // value(0) is empty for an empty list, which makes the year 0 instead of reading out of range.
    m_gravacao->SetAnoCalendario(lista.value(0).left(4).toInt());
    m_gravacao->SetAnoReferencia(2013);
    m_gravacao->SetTipo(zorv.GetTipo());
    m_gravacao->SetNumeroRecibo(zorv.GetNrRecibo().GetTexto().left(10));
    m_gravacao->SetArquivoBanco(arquivoBanco);
    m_gravacao->SetUf(uf);
    m_gravacao->SetMaximoGauge(maximo);
    m_gravacao->SetProgresso(m_progresso);

    // The writer receives a copy, so the caller's name changes only after a complete write.
    // Gravado alone does not prove one: m_erro must be false too.
    QString nome = nomeArquivo;
    const qint16 resultado = m_gravacao->GravaDeclaracao(nome, gravaTexto);
    // Copied now because reset() below destroys the writer that holds them.
    m_erro = m_gravacao->ErroGravacao();
    m_textoErro = m_gravacao->TextoErro();
    if (resultado == Gravado && !m_erro)
        nomeArquivo = nome;
    zorv.AtribuiDataGeracao(QDateTime::currentDateTime());
    m_gravacao.reset();
    return resultado;
}

} // namespace zorv

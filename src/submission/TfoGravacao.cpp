/*
 * Writes a declaration from its database into a .DEC file, or runs the same walk only to list what
 * would be refused. GravaDeclaracao and VerificaGravacao both call PercorreDeclaracao, whose block
 * writers pass every record to GravaLinha; m_somenteVerifica decides there whether it is also
 * stored. Stored lines gather in m_saida, go to a temporary file through Descarrega, and get their
 * final name in Renomeia only after the closing record, the envelope and the sync. A stop is
 * noticed by testing m_parado between steps, while a failure travels as an exception to the two
 * drivers. Both then call Desconecta.
 */
#include "submission/TfoGravacao.h"
#include "persistence/TConexoesBanco.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>
#include <memory>
#include <optional>
#include <utility>

#include "model/TNumeroRecibo.h"
#include "model/TZorv.h"
#include "model/Util.h"
#include "persistence/FalhaBanco.h"
#include "persistence/TServicoBancos.h"
#include "persistence/TUnidadeTrabalho.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Credentials.h"
#include "platform/fb/FbError.h"
#include "platform/fb/Query.h"
#include "platform/files/Folders.h"
#include "platform/files/TTemporariosRegistrados.h"
#include "platform/hooks/IProgresso.h"
#include "platform/hooks/TPedidoParada.h"
#include "platform/hooks/UiHooks.h"
#include "platform/text/Cp1252.h"
#include "platform/text/Formats.h"
#include "submission/EGravacao.h"
#include "submission/TFormatoDeclaracao.h"

namespace zorv {

namespace {

using F = TFormatoDeclaracao;

// Upper-cases a-z only, as the RESPO line is written.
QString maiusculasAscii(QString texto) {
    // 'a' is 97 and 'A' is 65, hence the 32. Accented letters such as "ç" stay as they are, which
    // QString::toUpper would not respect.
    for (QChar& c : texto)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return texto;
}

QString sn(bool v) {
    return v ? QStringLiteral("S") : QStringLiteral("N");
}

QString textoDeTipo(const char* nome) {
    return QString::fromLatin1(nome);
}

// The writer's statements of the header, the declarant, the codes and the funds.
const QString kSqlDeclarante = QStringLiteral(
    "select NR_PF_PJ, NM_NM_EMPR, IN_REMESSA, TIPO_EVENTO, IN_ENCERRA, IN_SERVICONOTARIAL, IN_PLANOSAUDE, "
    "DATA_EVENTO, IN_NATUREZADECLAR, RESP_PF, NM_RESP, ED_DDD, ED_TELEFONE, ED_RAMAL, ED_FAX, ED_EMAIL, "
    "RESP_NO_CNPJ, IN_OSTENSIVO, IN_ADVOGADO, IN_ADM_FC, IN_COPA, IN_PF_PJ FROM ZORVS");
// The codes of the declarant's own annex, each with its items found through
// the item key's index.
const QString kSqlCodigos =
    QStringLiteral("select C.COD_RETENCAO, C.PF_PJ_AMBOS, C.SUBJUDICE, C.RENDIMENTOS_ISENTOS from CODRET C "
                   "where C.ANO = :ANO and C.ANEXO = 0 and exists (select 1 from ZORV_ITENS I "
                   "where I.E_FONTE_DK = 1 and I.TRIB_TRIBU = C.COD_RETENCAO) order by C.COD_RETENCAO");
// How many person and company numbers of the annex lack their full width
// (nine and twelve): with none, the key's index already gives the padded
// order. One plain scan, which also brings the items' pages in for the
// beneficiary queries that follow.
const QString kSqlForaDaLargura = QStringLiteral(
    "select sum(case when E_IN_PF_PJ = '1' and char_length(E_NR_PF_PJ) <> 9 then 1 else 0 end), "
    "sum(case when E_IN_PF_PJ = '2' and char_length(E_NR_PF_PJ) <> 12 then 1 else 0 end) "
    "from ZORV_ITENS where E_FONTE_DK = 1");
// Source 1 is left out because its items are the ones the statements above read for the IDREC
// blocks.
const QString kSqlFundos =
    QStringLiteral("select NM_NM_EMPR, NR_PF_PJ, FONTE_DK FROM FONTES WHERE FONTE_DK > 1 AND IN_TIPO = 0 "
                   "ORDER BY NR_PF_PJ");

} // namespace

// ---- column positions ---------------------------------------------------------

TfoGravacao::Serie TfoGravacao::ResolveSerie(const fb::Query& q, const QString& nome, int meses) {
    Serie idx;
    // Places without a column keep -1: with twelve months the thirteenth stays so. A month that
    // was asked for and is missing throws instead, so a changed table is not silently written as
    // zeros.
    idx.fill(-1);
    for (int m = 0; m < meses; ++m) {
        const QString coluna = ColunaMes(nome, m + 1);
        idx[std::size_t(m)] = q.fieldIndex(coluna);
        if (idx[std::size_t(m)] < 0)
            throw EGravacao(QStringLiteral("Coluna %1 ausente").arg(coluna), EGravacao::Tipo::Interna);
    }
    return idx;
}

qint64 TfoGravacao::Linha::Dinheiro(int coluna) const {
    // A stored row is used when there is one, otherwise the query's current row, so the same code
    // serves rows kept aside and rows just fetched. Both are addressed by the query's column
    // index; at() throws for an index that was not stored.
    return m_guardada ? m_guardada->dinheiro.at(std::size_t(coluna)) : m_consulta->field(coluna).asMoney();
}

QString TfoGravacao::Linha::Texto(int coluna) const {
    if (!m_guardada)
        return m_consulta->field(coluna).asTrimmed();
    // Stored texts are pairs of column and text, searched in turn. A column that was not stored
    // gives an empty text, where Dinheiro would throw.
    for (const auto& [c, texto] : m_guardada->textos)
        if (c == coluna)
            return texto;
    return {};
}

std::array<qint64, 13> TfoGravacao::Valores(const Linha& q, const Serie& serie) {
    std::array<qint64, 13> v{};
    // A live row is read with one call for the whole series, a stored one value by value. Places
    // marked -1 in a stored row stay at the zero set above.
    if (q.Consulta()) {
        q.Consulta()->money(serie, v.data());
        return v;
    }
    for (std::size_t m = 0; m < 13; ++m)
        if (serie[m] >= 0)
            v[m] = q.Dinheiro(serie[m]);
    return v;
}

void TfoGravacao::Tributaveis::Resolve(const fb::Query& q, const QString& prefixo, int meses) {
    // The indexes belong to the column order of q, so a different statement needs its own Resolve.
    // The prefix lets one type serve two groups of columns: with "J_" the first series is looked
    // for as J_VL_RENDIME.
    rendime = ResolveSerie(q, prefixo + QStringLiteral("VL_RENDIME"), meses);
    po = ResolveSerie(q, prefixo + QStringLiteral("VL_DEDUCAO_PO"), meses);
    pp = ResolveSerie(q, prefixo + QStringLiteral("VL_DEDUCAO_PP"), meses);
    dp = ResolveSerie(q, prefixo + QStringLiteral("VL_DEDUCAO_DP"), meses);
    pa = ResolveSerie(q, prefixo + QStringLiteral("VL_DEDUCAO_PA"), meses);
    retido = ResolveSerie(q, prefixo + QStringLiteral("VL_RETIDO"), meses);
}

void TfoGravacao::Judiciais::Resolve(const fb::Query& q) {
    // The three series found only here are resolved directly, the six shared with Tributaveis by
    // that type under the "J_" prefix. chave is a single column, not a monthly series.
    anoAnterior = ResolveSerie(q, QStringLiteral("J_VL_ANOANTERIOR"));
    anoAtual = ResolveSerie(q, QStringLiteral("J_VL_ANOATUAL"));
    deposito = ResolveSerie(q, QStringLiteral("J_VL_DEPOSITO"));
    valores.Resolve(q, QStringLiteral("J_"));
    chave = q.fieldIndex(QStringLiteral("J_ZORV_ITEM_DK"));
}

// ---- construction -----------------------------------------------------------

TfoGravacao::TfoGravacao() = default;
TfoGravacao::~TfoGravacao() = default;

namespace {

// One hook for the whole process, empty until SetAoRenomear fills it. Calling an empty
// std::function throws, which is why renomeado tests it first.
TfoGravacao::AoRenomear& aoRenomear() {
    static TfoGravacao::AoRenomear f;
    return f;
}

void renomeado(const QString& nome) {
    if (aoRenomear())
        aoRenomear()(nome);
}

// What a failed write of the declaration file met and what to do, in words;
// whether the system's words add anything.
struct CausaArquivo {
    // Goes after a colon in the middle of a sentence, so it starts in lower case and has no full
    // stop; fazer is a whole sentence.
    QString ocorrido;
    QString fazer;
    bool palavrasDoSistema = false;
};

CausaArquivo causaDoErro(int erro) {
    switch (erro) {
    case ENOSPC:
    case EDQUOT:
        return {QStringLiteral("não há espaço livre suficiente no disco"),
                QStringLiteral("Libere espaço em disco, ou escolha uma pasta em outro disco, e grave a "
                               "declaração novamente.")};
    case EFBIG:
        return {QStringLiteral("o arquivo excede o tamanho que o disco admite"),
                QStringLiteral("Escolha uma pasta em outro disco e grave a declaração novamente.")};
    case EIO:
        return {QStringLiteral("houve um erro de leitura ou gravação no disco"),
                QStringLiteral("Verifique o disco, ou escolha uma pasta em outro disco, e grave a declaração "
                               "novamente.")};
    case EROFS:
        return {QStringLiteral("o disco só admite leitura"),
                QStringLiteral("Escolha outra pasta e grave a declaração novamente.")};
    case EACCES:
    case EPERM:
        return {QStringLiteral("o programa não tem permissão de gravação na pasta"),
                QStringLiteral("Escolha outra pasta, ou dê ao usuário permissão de gravação nela, e grave a "
                               "declaração novamente.")};
    case ENOENT:
    case ENOTDIR:
        return {QStringLiteral("a pasta não existe"),
                QStringLiteral("Escolha uma pasta que exista e grave a declaração novamente.")};
    // Only here are the system's own words asked for; the cases above already name the cause, and
    // repeating it would add nothing.
    default:
        return {QStringLiteral("o sistema recusou a gravação"),
                QStringLiteral("Verifique o disco, ou escolha outra pasta, e grave a declaração novamente."),
                true};
    }
}

const QString kFazerInterna =
    QStringLiteral("Grave a declaração novamente; se o erro persistir, use a opção \"Verificação de "
                   "consistência do banco de dados\" e grave-a outra vez.");

// The wizard's text for a failure of the writing: what happened and what to
// do; the engine's or the library's words after "Causa:".
QString textoDaFalha(const std::exception& e) {
    // The advice depends on who can mend the failure: a file error already carries its own text, a
    // refusal sends the user to the data, and an internal or unknown error to the general advice.
    if (const auto* g = dynamic_cast<const EGravacao*>(&e)) {
        switch (g->TipoFalha()) {
        case EGravacao::Tipo::Arquivo:
            return g->Mensagem();
        case EGravacao::Tipo::Recusa: {
            // A rule's message may end its own sentence.
            QString recusa = g->Mensagem().trimmed();
            // With "CPF inválido." the result reads "gravada: CPF inválido. Corrija", not with two
            // full stops.
            if (recusa.endsWith(u'.'))
                recusa.chop(1);
            return QStringLiteral("A declaração não pode ser gravada: %1. Corrija essa informação na "
                                  "declaração e grave-a novamente.")
                .arg(recusa);
        }
        case EGravacao::Tipo::Interna:
            return QStringLiteral("Não foi possível gravar a declaração. %1 Causa: %2.")
                .arg(kFazerInterna, g->Mensagem());
        }
    }
    if (const auto* f = dynamic_cast<const fb::FbError*>(&e)) {
        // A failure that was recognised gets its own description and remedy; the rest get the
        // general advice. The engine's message follows in either case.
        const TFalhaBanco falha = ClassificaFalha(*f);
        const QString oQue =
            falha == TFalhaBanco::Outra
                ? kFazerInterna
                : OcorridoFalha(falha) + u' ' + OQueFazerFalha(falha, TOperacaoBanco::Abertura);
        return QStringLiteral("Não foi possível ler a declaração para gravá-la. %1 Causa: %2")
            .arg(oQue, f->message());
    }
    return QStringLiteral("Não foi possível gravar a declaração. %1 Causa: %2")
        .arg(kFazerInterna, QString::fromLocal8Bit(e.what()));
}

// fsync of a file or folder; errno on failure, 0 when done.
int sincroniza(const QString& caminho, bool pasta) {
    // Reading rights are enough for fsync. O_DIRECTORY makes the open fail when a folder was
    // expected and the name is something else.
    const int fd =
        ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_CLOEXEC | (pasta ? O_DIRECTORY : 0));
    if (fd < 0)
        return errno;
    // errno is taken before close(), which may overwrite it.
    const int r = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return r;
}

// The closed declaration file into the open text copy, written to disk;
// errno on failure, 0 when done.
int copiaTexto(const QString& origem, QTemporaryFile& texto) {
    // A Qt call can fail without setting errno. Zero would then tell the caller that the copy was
    // done, so it becomes EIO; clearing errno first keeps an older error out of the message.
    const auto erro = [] { return errno != 0 ? errno : EIO; };
    errno = 0;
    QFile de(origem);
    if (!texto.open() || !de.open(QIODevice::ReadOnly))
        return erro();
    while (!de.atEnd()) {
        const QByteArray bloco = de.read(1 << 20);
        // An empty block before the end of the file is a read error; without this test the loop
        // would never finish.
        if (bloco.isEmpty() || texto.write(bloco) != bloco.size())
            return erro();
    }
    // flush() hands Qt's buffer to the system first, since fsync only reaches what the system
    // already holds.
    if (!texto.flush() || ::fsync(int(texto.handle())) != 0)
        return erro();
    return 0;
}

} // namespace

void TfoGravacao::SetAoRenomear(AoRenomear f) {
    // Stays in force for every later writer until replaced. Renomeia calls it just after a file
    // has taken its final name: once for the declaration and once for the text copy, if there is
    // one.
    aoRenomear() = std::move(f);
}

QString TfoGravacao::TextoFalhaArquivo(const QString& arquivo, int erro) {
    // The text says that the earlier file was kept. In the callers here that holds because they
    // use it before the final rename, or when that rename itself failed; a failure after it must
    // not be told with this text.
    const CausaArquivo causa = causaDoErro(erro);
    QString texto =
        QStringLiteral("Não foi possível gravar o arquivo %1: %2. O arquivo anterior de mesmo nome, "
                       "se houver, foi mantido. %3")
            .arg(QDir::toNativeSeparators(arquivo), causa.ocorrido, causa.fazer);
    if (causa.palavrasDoSistema)
        texto += QStringLiteral(" Causa: %1 (erro %2).")
                     .arg(QString::fromLocal8Bit(std::strerror(erro)))
                     .arg(erro);
    return texto;
}

void TfoGravacao::FalhaArquivo(const QString& arquivo, int erro) {
    // Zero would be worded as a success, so a failure with no known cause is told as EIO.
    throw EGravacao(TextoFalhaArquivo(arquivo, erro != 0 ? erro : EIO), EGravacao::Tipo::Arquivo);
}

void TfoGravacao::Descarrega() {
    // The bytes go straight to the descriptor, past the buffer of QTemporaryFile, so errno tells
    // why a write failed. Writing through m_arquivo as well could put records out of order.
    const int fd = m_arquivo ? int(m_arquivo->handle()) : -1;
    // write() may take less than it was offered: if 40000 of 65536 bytes are taken, the next round
    // offers the other 25536.
    for (qsizetype feitos = 0; feitos < m_saida.size();) {
        const char* dados = m_saida.constData() + feitos;
        const size_t n = size_t(m_saida.size() - feitos);
        const ssize_t r = ::write(fd, dados, n);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0) {
            // A write that takes nothing counts as a full disk; trying again would loop without
            // progress.
            const int erro = r < 0 ? errno : ENOSPC;
            // Emptied before the throw, so the failed block is not offered again by a later flush.
            m_saida.clear();
            FalhaArquivo(m_nomeFinal, erro);
        }
        feitos += r;
    }
    // Kept allocated for the next block.
    m_saida.resize(0);
}

void TfoGravacao::Falha(const QString& mensagem, EGravacao::Tipo tipo) {
    // While writing, the first refusal ends everything. In the check the method returns after
    // noting each message once, so code after a call must cope with the value that was just
    // refused.
    if (!m_somenteVerifica)
        throw EGravacao(mensagem, tipo);
    if (!m_recusas.contains(mensagem))
        m_recusas.append(mensagem);
}

std::unique_ptr<fb::Query> TfoGravacao::NovaConsulta(const QString& sql) {
    // Every query comes from the one unit of work, so this may be called only between its creation
    // in PercorreDeclaracao and Desconecta.
    return m_leitura->Consulta(sql);
}

void TfoGravacao::GravaLinha(const QString& linha) {
    // Checked against the declarant too, which GeraRespo sets; the ZORV line comes earlier and is
    // checked with an empty one.
    const QString motivo = F::VerificaLinha(linha, m_declaranteArquivo);
    if (!motivo.isEmpty())
        Falha(QStringLiteral("Registro recusado pelo leiaute: %1").arg(motivo));
    bool ok = false;
    // One buffer for every line: a record is encoded without an allocation.
    cp1252::encodeInto(linha, m_linhaBytes, &ok);
    // Only the record's name is shown: for "RESPO|..." that is "RESPO".
    if (!ok)
        Falha(QStringLiteral("Caractere sem representação no registro %1").arg(linha.section(u'|', 0, 0)));
    // Placed after both checks, so the verification finds the same refusals as the writing but
    // stores nothing.
    if (m_somenteVerifica)
        return;
    m_saida += m_linhaBytes;
    m_saida += "\r\n";
    // Written in blocks of at least 65536 bytes. What remains after the last full block waits for
    // the Descarrega in FinalizaProcesso.
    if (m_saida.size() >= (1 << 16))
        Descarrega();
}

void TfoGravacao::AvancaGauge() {
    ++m_posicaoGauge;
    InformaProgresso();
}

void TfoGravacao::InformaProgresso() {
    // The program's end stops the writing, and the verification's check-only
    // run (which has no window to ask), at the next step.
    if (TPedidoParada::Solicitada()) {
        Para();
        return;
    }
    // Without a receiver, as during the verification, only the program's end can stop the run.
    if (!m_progresso)
        return;
    m_progresso->Progresso(m_posicaoGauge, m_maximoGauge);
    // Asked after the position is shown. The caller gets control back after a stop too, so its
    // loop must test m_parado itself.
    if (m_progresso->CancelamentoPedido())
        Para();
}

bool TfoGravacao::PassoDeRefresco() const {
    // Does not divide by zero while no step is set. With a step of 26 it is true at positions 0,
    // 26, 52 and so on.
    return m_passoRefresco > 0 && m_posicaoGauge % m_passoRefresco == 0;
}

// ---- driver -----------------------------------------------------------------

qint16 TfoGravacao::GravaDeclaracao(QString& nomeArquivo, bool gravaTexto) {
    // Limits the refreshes to about a hundred: a maximum of 2500 gives a step of 26, and the added
    // one keeps a maximum below 100 at a step of 1.
    m_passoRefresco = m_maximoGauge / 100 + 1;
    m_gravaTexto = gravaTexto;
    m_erro = false;
    m_textoErro.clear();
    uiHooks().pumpEvents();

    // The last three characters are replaced, so "x.tmp" becomes "x.DEC"; the dot must already be
    // there. The caller's string changes as well and holds the final name from here on.
    nomeArquivo = nomeArquivo.chopped(qMin<qsizetype>(3, nomeArquivo.size())) + QStringLiteral("DEC");
    const QFileInfo destino(nomeArquivo);
    const QString pasta = destino.absolutePath();
    // Looked up without regard to case, so an earlier "x.dec" also asks before it is replaced. A
    // refusal returns before anything is created.
    const QString existente = folders::findCaseInsensitive(pasta, destino.fileName());
    if (!existente.isEmpty() &&
        CaixaMensagem(QStringLiteral("Esta declaração já foi gravada, deseja sobrescrevê-la?"), 3,
                      UiHooks::IconQuestion | UiHooks::ButtonsYesNo, 0) != RespostaCaixa::Sim)
        return ResultadoInterrompido;

    // Written beside the final name, renamed only when complete. The process
    // number tells a crash's leftover from a file another run is writing; the
    // name is recorded before the file is made, so the next start removes it
    // after a kill (the record goes after the file: its guard is older).
    const QString baseTemporario = QDir(pasta).filePath(
        destino.fileName() + QStringLiteral(".%1").arg(QCoreApplication::applicationPid()));
    const TTemporariosRegistrados::Guarda registro(baseTemporario, true);
    // Made in the target's own folder because rename() cannot move a file between file systems.
    // QTemporaryFile replaces the XXXXXX with characters that make the name unique.
    QTemporaryFile temporario(baseTemporario + QStringLiteral(".XXXXXX"));
    if (!QFileInfo(pasta).isDir() || !temporario.open()) {
        // The folder the user chose, and why the system refused it.
        int erro = ENOENT;
        // Creating a file needs both write and search permission on the folder. If access() finds
        // neither lacking, the cause is unknown and told as EIO.
        if (QFileInfo(pasta).isDir())
            erro = ::access(QFile::encodeName(pasta).constData(), W_OK | X_OK) != 0 ? errno : EIO;
        // m_erro stays false on this path; the result code alone tells that the file was not made.
        m_textoErro = TextoFalhaArquivo(nomeArquivo, erro);
        return ResultadoNaoCriado;
    }
    // Points to a local object, so it must be cleared before this method returns.
    m_arquivo = &temporario;
    m_nomeFinal = nomeArquivo;
    m_saida.clear();
    const QString nomeTexto = nomeArquivo.chopped(3) + QStringLiteral("TXT");
    // The text copy too is written aside and takes its name only with the
    // declaration file: an old copy stays whole until then.
    const QString baseTexto = QDir(pasta).filePath(
        QFileInfo(nomeTexto).fileName() + QStringLiteral(".%1").arg(QCoreApplication::applicationPid()));
    // Declared before texto, so that the temporary copy is removed before its record is.
    std::optional<TTemporariosRegistrados::Guarda> registroTexto;
    std::unique_ptr<QTemporaryFile> texto;

    // Totals, counts and the declarant start from zero, because one object may write more than
    // once and the closing figures would otherwise add up.
    m_declaranteArquivo = {};
    m_qtdPF = m_qtdPJ = 0;
    m_totalRetido = m_totalJudicial = m_totalRra = m_totalRemessa = 0;
    m_posicaoGauge = 0;
    m_areaReservada.clear();
    m_valores = {};
    m_codigosLidos.clear();
    try {
        PercorreDeclaracao();
        if (!m_parado) {
            FinalizaProcesso();
            // Copied before GravaEnvelope works on the file, so the text copy ends with the
            // FIMZORV record.
            if (m_gravaTexto) {
                registroTexto.emplace(baseTexto, true);
                texto = std::make_unique<QTemporaryFile>(baseTexto + QStringLiteral(".XXXXXX"));
                if (const int erro = copiaTexto(temporario.fileName(), *texto))
                    FalhaArquivo(nomeTexto, erro);
            }
        }
        if (!m_parado)
            GravaEnvelope(temporario.fileName());
        // On disk before it takes the name: a crash after the rename finds it whole.
        if (!m_parado)
            if (const int erro = sincroniza(temporario.fileName(), false))
                FalhaArquivo(nomeArquivo, erro);
        // This last report can still hear a cancellation. It comes before the rename, so the
        // earlier file then stays in place.
        m_posicaoGauge = m_maximoGauge;
        InformaProgresso();
    } catch (const std::exception& e) {
        // The failure is told by m_erro and m_textoErro, not by the result: after an error the
        // method returns ResultadoGravado, even when a stop was asked as well. Callers must look
        // at m_erro before taking the file as written.
        m_erro = true;
        m_textoErro = textoDaFalha(e);
    }

    Desconecta();
    temporario.close();
    m_arquivo = nullptr;
    m_saida.clear();

    // The temporary files go with their objects.
    if (m_parado || m_erro)
        return m_parado && !m_erro ? ResultadoInterrompido : ResultadoGravado;
    // Reached only with a file that is complete and on disk; a stop or an error has returned
    // already, and the temporary files vanish with their objects.
    return Renomeia(temporario, texto.get(), nomeArquivo, nomeTexto, existente);
}

qint16 TfoGravacao::Renomeia(QTemporaryFile& temporario, QTemporaryFile* texto, const QString& nomeArquivo,
                             const QString& nomeTexto, const QString& existente) {
    const QString pasta = QFileInfo(nomeArquivo).absolutePath();
    const auto legivel = [](const QString& arquivo) {
        // QTemporaryFile creates its file for the owner alone. The rights are widened before the
        // rename, so the final name does not appear with the narrow ones.
        QFile::setPermissions(arquivo,
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    };
    const auto renomeia = [](const QString& de, const QString& para) {
        // rename() replaces an existing target in one step; QFile::rename would refuse when the
        // name is taken.
        return std::rename(QFile::encodeName(de).constData(), QFile::encodeName(para).constData()) == 0;
    };
    // A text copy never stays beside a declaration file it was not made
    // from: an earlier one is put aside before the new file takes its name,
    // and goes once the new copy has taken its own. A kill between the renames
    // leaves the file without a copy, never beside another's (the next start
    // removes what was put aside).
    // Without a new copy too: the earlier one would stand beside a file it
    // was not made from.
    const QString textoAnterior = folders::findCaseInsensitive(pasta, QFileInfo(nomeTexto).fileName());
    // For "x.TXT" and process 1234 this gives "x.TXT.1234.anterior", a name that another running
    // process will not use.
    const QString aparte = nomeTexto + QStringLiteral(".%1.anterior").arg(QCoreApplication::applicationPid());
    std::optional<TTemporariosRegistrados::Guarda> registroAparte;
    if (!textoAnterior.isEmpty()) {
        registroAparte.emplace(aparte);
        // If the old copy cannot be moved nothing has changed yet: the old declaration file and
        // its copy both stay.
        if (!renomeia(textoAnterior, aparte)) {
            m_erro = true;
            m_textoErro = TextoFalhaArquivo(nomeTexto, errno);
            return ResultadoGravado;
        }
    }
    // Complete: the new file takes the name in one rename, so the old one
    // stays whole until then; the old file in another spelling goes after.
    legivel(temporario.fileName());
    if (!renomeia(temporario.fileName(), nomeArquivo)) {
        // Kept before the old copy is moved back, since that second rename may change errno. The
        // copy returns under the spelling it had.
        const int erro = errno;
        if (!textoAnterior.isEmpty())
            renomeia(aparte, textoAnterior);
        m_erro = true;
        m_textoErro = TextoFalhaArquivo(nomeArquivo, erro);
        return ResultadoGravado;
    }
    // The file now belongs to its final name, so the temporary object must no longer try to remove
    // it.
    temporario.setAutoRemove(false);
    renomeado(nomeArquivo);
    if (texto) {
        texto->close();
        legivel(texto->fileName());
        if (renomeia(texto->fileName(), nomeTexto)) {
            texto->setAutoRemove(false);
            renomeado(nomeTexto);
        } else {
            // Only a warning: the declaration file already has its name and is complete without
            // the copy. The temporary copy is removed with its object.
            qWarning("%s", qPrintable(QStringLiteral("Cópia em texto %1 não gravada: %2")
                                          .arg(nomeTexto, QString::fromLocal8Bit(std::strerror(errno)))));
        }
    }
    // Removed even when the new copy failed, because the old one belongs to the declaration file
    // just replaced.
    if (!textoAnterior.isEmpty())
        QFile::remove(aparte);
    // An old "x.dec" would otherwise stay beside the new "x.DEC". When the spelling is the same,
    // the rename has already replaced the old file, and removing it here would delete the new one.
    if (!existente.isEmpty() && QFileInfo(existente).fileName() != QFileInfo(nomeArquivo).fileName())
        QFile::remove(existente);
    // The new names survive a crash as the contents do.
    if (const int erro = sincroniza(pasta, true))
        qWarning("%s", qPrintable(QStringLiteral("Pasta %1 não sincronizada: %2")
                                      .arg(pasta, QString::fromLocal8Bit(std::strerror(erro)))));
    return ResultadoGravado;
}

void TfoGravacao::PercorreDeclaracao() {
    // Each walk has its own connection. Any step from here on may throw with the connection half
    // made, so whoever calls this must call Desconecta afterwards in every case.
    m_banco = TConexoesBanco::Nova();
    m_banco->setDatabaseName(m_arquivoBanco);
    const fb::Credentials& c = fb::databaseCredentials();
    m_banco->setCredentials(c.userName, c.password);
    m_banco->connect();
    m_leitura = std::make_unique<TUnidadeTrabalho>(m_banco.get(), TUnidadeTrabalho::InstantaneoSoLeitura());
    m_leitura->Inicia();

    using Passo = void (TfoGravacao::*)();
    // The order of this list is the order of the records in the file. GeraRespo has to run early:
    // it sets the declarant and the indicators, among them m_admFundos, which GeraFCI tests. A new
    // block is added here, and a stop is noticed between blocks.
    for (const Passo passo :
         {&TfoGravacao::GeraCabecalho, &TfoGravacao::GeraRespo, &TfoGravacao::GeraIDREC,
          &TfoGravacao::GeraFCI, &TfoGravacao::GeraProcesso, &TfoGravacao::GeraRRA,
          &TfoGravacao::GeraPlanoSaude, &TfoGravacao::GeraRemessa, &TfoGravacao::GeraInfoComp}) {
        if (m_parado)
            break;
        (this->*passo)();
    }
}

void TfoGravacao::Desconecta() {
    // What the blocks hold goes first, then the unit of work, then the connection: the unit was
    // built over m_banco and must not outlive it. Both are tested for null because the walk may
    // have failed before making them.
    m_codigos.reset();
    for (Pessoas& p : m_pessoas)
        p = Pessoas();
    for (Empresas& e : m_empresas)
        e = Empresas();
    m_judiciais = Apartados();
    m_isentos = Apartados();
    // Nothing was written: the reads end without a commit.
    if (m_leitura)
        m_leitura->Desfaz();
    m_leitura.reset();
    if (m_banco)
        m_banco->disconnect();
    m_banco.reset();
}

QStringList TfoGravacao::RecusasDeclaracao(TZorv& zorv) {
    const QString arquivo = TServicoBancos::EmUso().ArquivoDeclaracao();
    // With no declaration file in use nothing is checked, and the list is empty just as when
    // nothing is refused.
    if (arquivo.isEmpty())
        return {};
    // A separate object, so the check does not disturb the totals or the file of a writing in
    // progress.
    TfoGravacao gravacao;
    gravacao.SetAnoCalendario(zorv.GetAnoCalendario().toInt());
    gravacao.SetTipo(zorv.GetTipo());
    // Ten characters are kept because GeraCabecalho calculates the two check digits itself and
    // refuses another length.
    gravacao.SetNumeroRecibo(zorv.GetNrRecibo().GetTexto().left(10));
    gravacao.SetArquivoBanco(arquivo);
    return gravacao.VerificaGravacao();
}

QStringList TfoGravacao::VerificaGravacao() {
    // From here GravaLinha checks without storing and Falha collects instead of throwing.
    m_somenteVerifica = true;
    m_recusas.clear();
    m_parado = false;
    m_erro = false;
    m_textoErro.clear();
    m_declaranteArquivo = {};
    m_qtdPF = m_qtdPJ = 0;
    m_totalRetido = m_totalJudicial = m_totalRra = m_totalRemessa = 0;
    m_posicaoGauge = 0;
    m_valores = {};
    m_codigosLidos.clear();
    // The progress receiver is set aside, so the check neither moves the gauge nor hears its
    // cancel button. It is put back below, which is reached after a caught exception as well.
    IProgresso* progresso = std::exchange(m_progresso, nullptr);
    try {
        PercorreDeclaracao();
        // The closing record is checked directly, since FinalizaProcesso would also flush and
        // close a file that does not exist in this run.
        if (!m_parado)
            GravaLinha(QStringLiteral("FIMZORV|"));
    } catch (const EGravacao& e) {
        // Some failures end the walk even in the check, such as a missing declarant or column.
        // Their message joins the refusals already collected, so the list may be incomplete after
        // it.
        m_recusas.append(e.Mensagem());
    } catch (const fb::FbError& e) {
        m_recusas.append(e.message());
    } catch (const std::exception& e) {
        m_recusas.append(QString::fromLocal8Bit(e.what()));
    }
    Desconecta();
    m_progresso = progresso;
    m_somenteVerifica = false;
    // Hands over the list and leaves m_recusas empty for the next run.
    return std::exchange(m_recusas, {});
}

// ---- header, responsible person and declarant ---------------------------------

void TfoGravacao::GeraCabecalho() {
    const bool retifica = m_retificadora != u"O";
    m_retificadora = retifica ? QStringLiteral("S") : QStringLiteral("N");
    QString recibo;
    // Only a rectifying declaration with a number fills the field; otherwise it stays empty
    // between its bars. Ten characters plus the two calculated digits make the twelve that are
    // written.
    if (retifica && !m_recibo.isEmpty()) {
        const QString digitos = TNumeroRecibo::CalculaDigitosRecibo(m_recibo);
        if (m_recibo.size() != 10 || digitos.size() != 2)
            Falha(QStringLiteral("Número do recibo da declaração retificada inválido: %1").arg(m_recibo));
        recibo = m_recibo + digitos;
    }
    GravaLinha(QStringLiteral("ZORV|%1|%2|%3|%4|7C2DE7J|")
                   .arg(m_anoReferencia)
                   .arg(m_anoCalendario)
                   .arg(m_retificadora, recibo));
}

void TfoGravacao::GeraRespo() {
    // One row supplies the RESPO line and then either DECPF or DECPJ. The values later blocks need
    // are kept in members on the way.
    auto q = NovaConsulta(kSqlDeclarante);
    q->open();
    // Nothing can be written without it: the walk ends here.
    if (q->eof())
        throw EGravacao(QStringLiteral("Declaração sem declarante"));
    const auto texto = [&](const char* coluna) { return q->field(textoDeTipo(coluna)).asTrimmed(); };
    const auto numero = [&](const char* coluna) { return q->field(textoDeTipo(coluna)).asInt(); };

    m_niDeclarante = texto("NR_PF_PJ");
    m_nomeDeclarante = texto("NM_NM_EMPR");
    m_situacaoEspecial = texto("IN_ENCERRA");
    m_natureza = texto("IN_NATUREZADECLAR");
    const QDate evento = q->field(QStringLiteral("DATA_EVENTO")).asDate();
    // Without a valid date this holds the formatted null date, not an empty text.
    m_dataEvento = evento.isValid() ? formats::formatDate(evento) : formats::formatDate(formats::nullDate());
    m_tipoEvento = int(numero("TIPO_EVENTO"));
    m_admFundos = numero("IN_ADM_FC") == 1;
    m_copa = numero("IN_COPA") == 1;
    // Numbers are stored without their check digits, nine for a person and twelve for a company.
    // Any length other than nine is written as a company.
    const bool pessoa = m_niDeclarante.size() == 9;
    // Set before the next GravaLinha, which passes it to the layout check. The 1 and 2 match the
    // person and company values of E_IN_PF_PJ.
    m_declaranteArquivo = {pessoa ? 1 : 2, pessoa ? F::GeraCPF(m_niDeclarante) : F::GeraCNPJ(m_niDeclarante)};

    // RESPO: the contact fields as stored, the whole line in capitals.
    // Padded to eleven zeros an empty CPF would be refused by the import.
    const QString respPf = texto("RESP_PF");
    if (respPf.isEmpty())
        Falha(QStringLiteral("CPF do responsável pela declaração não informado"));
    GravaLinha(maiusculasAscii(QStringLiteral("RESPO|") + F::GeraCPF(respPf) + u'|' +
                               NormalizaNome(texto("NM_RESP"), true) + u'|' + texto("ED_DDD") + u'|' +
                               texto("ED_TELEFONE") + u'|' + texto("ED_RAMAL") + u'|' + texto("ED_FAX") +
                               u'|' + texto("ED_EMAIL") + u'|'));

    if (pessoa) {
        m_niResponsavel = respPf;
        // The date and the event type are written only for situation "1"; otherwise both fields
        // are empty and the line ends in "N|||".
        const bool especial = m_situacaoEspecial == u"1";
        QString data, tipo;
        if (especial) {
            // Written as stored, the zero date included.
            data = evento.isValid() ? evento.toString(QStringLiteral("yyyyMMdd")) : QString();
            tipo = QString::number(m_tipoEvento);
        }
        m_indicadorExterior = texto("IN_REMESSA") == u"S";
        m_indicadorPlanoSaude = texto("IN_PLANOSAUDE") != u"0";
        // The DECPF line has no fields for these three, so they are cleared whatever the row says.
        // With m_admFundos false, GeraFCI writes nothing for a person.
        m_indicadorProcesso = false;
        m_copa = false;
        m_admFundos = false;
        GravaLinha(QStringLiteral("DECPF|") + F::GeraCPF(m_niDeclarante) + u'|' +
                   NormalizaNome(m_nomeDeclarante, true) + u'|' + texto("IN_REMESSA") + u'|' +
                   sn(texto("IN_SERVICONOTARIAL") != u"0") + u'|' + sn(m_indicadorPlanoSaude) + u'|' +
                   sn(especial) + u'|' + data + u'|' + tipo + u'|');
        return;
    }

    // Written as eleven zeros an empty CPF would be refused by the import.
    m_niResponsavel = texto("RESP_NO_CNPJ");
    if (m_niResponsavel.isEmpty())
        Falha(QStringLiteral("CPF do responsável perante o CNPJ não informado"));
    m_indicadorExterior = texto("IN_REMESSA") == u"S";
    m_indicadorPlanoSaude = numero("IN_PLANOSAUDE") != 0;
    m_indicadorProcesso = numero("IN_ADVOGADO") != 0;
    // toLongLong() gives 0 for an empty or non-numeric situation, which is then written as N.
    GravaLinha(QStringLiteral("DECPJ|") + F::GeraCNPJ(m_niDeclarante) + u'|' +
               NormalizaNome(m_nomeDeclarante, false) + u'|' + NormalizaNome(m_natureza, false) + u'|' +
               F::GeraCPF(NormalizaNome(m_niResponsavel, false)) + u'|' + texto("IN_OSTENSIVO") + u'|' +
               sn(m_indicadorProcesso) + u'|' + sn(numero("IN_ADM_FC") != 0) + u'|' + texto("IN_REMESSA") +
               u'|' + sn(m_indicadorPlanoSaude) + u'|' + sn(numero("IN_COPA") != 0) + u'|' +
               sn(m_situacaoEspecial.toLongLong() != 0) + u'|' + F::DataArquivo(evento) + u'|');
}

// ---- retention codes and funds ------------------------------------------------

void TfoGravacao::GeraIDREC() {
    auto q = NovaConsulta(kSqlCodigos);
    q->param(QStringLiteral("ANO")).setString(QString::number(m_anoCalendario));
    // The codes are few; read them first so the beneficiary queries run alone.
    struct Codigo {
        QString tribu, ambos, subjudice, isentos;
    };
    QList<Codigo> codigos;
    q->open();
    while (!q->eof()) {
        codigos.append({q->field(0).asTrimmed(), q->field(1).asTrimmed(), q->field(2).asTrimmed(),
                        q->field(3).asTrimmed()});
        q->next();
    }
    q->close();
    // Tell the beneficiary queries whether the index order can be used as it is. As text "5" sorts
    // after "123456789", but padded to "000000005" it comes first, so one short number is enough
    // to spoil the order.
    bool pessoasNaLargura = true, empresasNaLargura = true;
    if (!codigos.isEmpty()) {
        auto larguras = NovaConsulta(kSqlForaDaLargura);
        larguras->open();
        // A sum over no rows is null, which means here that no number is too short.
        pessoasNaLargura = larguras->field(0).isNull() || larguras->field(0).asInt() == 0;
        empresasNaLargura = larguras->field(1).isNull() || larguras->field(1).asInt() == 0;
        larguras->close();
    }
    // The codes whose persons will ask for court values and exempt income.
    for (const Codigo& c : codigos) {
        // "J" marks a code for companies only and "F" one for persons only; another value gets
        // both kinds. Persons alone use the court and exempt values, so company codes are not
        // announced.
        if (c.ambos == u"J")
            continue;
        m_isentos.codigosPorVir.insert(c.tribu);
        if (F::testapoderjudicial(c.subjudice))
            m_judiciais.codigosPorVir.insert(c.tribu);
    }
    for (const Codigo& c : codigos) {
        if (m_parado)
            return;
        const bool subjudice = F::testapoderjudicial(c.subjudice);
        // Written before the beneficiaries, since the records that follow belong to the latest
        // IDREC line.
        GravaLinha(QStringLiteral("IDREC|") + c.tribu + u'|');
        SelecionaCodigo(c.tribu, QStringLiteral("0"));
        if (c.ambos != u"J")
            GeraPFBene(c.tribu, c.isentos, subjudice, pessoasNaLargura);
        // Closed as soon as the code's persons are written, before its companies. This runs for
        // company codes too, which were not announced above.
        m_judiciais.Encerra(c.tribu);
        m_isentos.Encerra(c.tribu);
        if (c.ambos != u"F")
            GeraPJBene(c.tribu, empresasNaLargura);
        InformaProgresso();
    }
}

void TfoGravacao::GeraFCI() {
    // The flag comes from GeraRespo, which must have run before.
    if (!m_admFundos)
        return;
    auto fundos = NovaConsulta(kSqlFundos);
    struct Fundo {
        QString nome, numero;
        qint64 chave;
    };
    QList<Fundo> lista;
    fundos->open();
    while (!fundos->eof()) {
        lista.append({fundos->field(0).asTrimmed(), fundos->field(1).asTrimmed(), fundos->field(2).asInt()});
        fundos->next();
    }
    fundos->close();
    // One statement serves all funds, with only FONTE changing. The list of funds was read whole
    // and closed first, so the two queries are not open together.
    auto itens = NovaConsulta(SqlItensFundo());
    for (const Fundo& f : lista) {
        if (m_parado)
            return;
        GravaLinha(QStringLiteral("FCI|") + F::GeraCNPJ(f.numero) + u'|' + NormalizaNome(f.nome, false) +
                   u'|');
        // Closed before the parameter changes and the query opens again; the first round does this
        // before any open.
        itens->close();
        itens->param(QStringLiteral("FONTE")).setInt(f.chave);
        itens->open();
        GeraBenePFFCI(*itens);
    }
}

InstrucoesSql TfoGravacao::Instrucoes() {
    // Lists the same constants the methods run, each under the method that uses it. A statement
    // added to one of them must be added here too, or the list no longer matches.
    const auto D = InstrucaoSql::Banco::Declaracao;
    const QString c = QStringLiteral("TfoGravacao.");
    InstrucoesSql l{{c + QStringLiteral("GeraRespo"), D, kSqlDeclarante},
                    {c + QStringLiteral("GeraIDREC(codigos)"), D, kSqlCodigos},
                    {c + QStringLiteral("GeraIDREC(larguras)"), D, kSqlForaDaLargura},
                    {c + QStringLiteral("GeraFCI(fundos)"), D, kSqlFundos},
                    {c + QStringLiteral("GeraFCI(itens)"), D, SqlItensFundo()}};
    // parte is a copy because the elements of an initializer list are const; its own elements can
    // then be moved into l.
    for (InstrucoesSql parte : {InstrucoesBlocos(), InstrucoesEnvelope()})
        l.insert(l.end(), std::make_move_iterator(parte.begin()), std::make_move_iterator(parte.end()));
    return l;
}

void TfoGravacao::FinalizaProcesso() {
    // GravaLinha only puts this record in m_saida, so the flush after it is what brings the end of
    // the file to the descriptor. Closing first would lose the last block.
    GravaLinha(QStringLiteral("FIMZORV|"));
    Descarrega();
    // Closed before the envelope library appends to it by name.
    errno = 0;
    m_arquivo->close();
    // close() can report an error that no write showed. If errno is still zero, FalhaArquivo tells
    // it as EIO.
    if (m_arquivo->error() != QFileDevice::NoError)
        FalhaArquivo(m_nomeFinal, errno);
}

} // namespace zorv

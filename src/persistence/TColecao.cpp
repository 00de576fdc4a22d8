/*
 * Gives collections their database plumbing: queries bound to a unit of work, a cursor with start
 * and end flags, a cached count, and the opening and upgrading of the declaration and catalogue
 * databases. A unit is set first, then AbreBanco or AbreBancoCatalogo attaches the connection to
 * it, checks the version and may upgrade the schema. The declaration connection is shared and can
 * be moved to another file, so each collection remembers the generation it opened and its
 * transaction and cursor moves refuse to run once that is out of date. Database failures are
 * passed to the shared service, which shows the message and interrupts the work.
 */
#include "persistence/TColecao.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "model/TZorv.h"
#include "model/Util.h"
#include "persistence/FalhaBanco.h"
#include "persistence/TAtualizacaoDefinicoes.h"
#include "persistence/TInsercaoDireta.h"
#include "persistence/TUnidadeTrabalho.h"
#include "platform/fb/Connection.h"
#include "platform/fb/FbError.h"
#include "platform/fb/Query.h"
#include "platform/fb/Script.h"
#include "platform/files/Folders.h"

namespace zorv {

namespace {

// AtualizaVersao writes this number after running the script named below, so the two constants
// change together.
constexpr int kVersaoAtual = 120;
const QString kScriptAtualizacao = QStringLiteral(":/schema/upgrade_120.sql");

const QString kTextoConexao = QStringLiteral("Não foi possível estabelecer a conexão com o banco de dados ");
const QString kRetornada = QStringLiteral(". Mensagem retornada: ");
const QString kMemoria = QStringLiteral(
    "Recurso de Memória insuficiente para esta operação. Esta execução do sistema está instável.");

// The version statements, listed by Instrucoes().
const QString kSqlVersaoColecao = QStringLiteral("SELECT * FROM VERSAO");
// Neither update has a WHERE clause, so each one sets the value in every row of VERSAO.
const QString kSqlGeracao = QStringLiteral("UPDATE VERSAO SET GERACAO = :GERACAO");
const QString kSqlNovaVersao = QStringLiteral("UPDATE VERSAO SET VERSAO = :VERSAO");

} // namespace

// ---- Construction --------------------------------------------------------------

TColecao::TColecao() : TColecao(TServicoBancos::EmUso()) {}

// The number of exceptions in flight is stored so that the destructor can tell its own scope
// failing from a collection that was created while another exception was already unwinding.
TColecao::TColecao(TServicoBancos& bancos)
    : m_bancos(bancos), m_consultaQuantidade(std::make_unique<fb::Query>()),
      m_consultaTrabalho(std::make_unique<fb::Query>()), m_consulta(std::make_unique<fb::Query>()),
      m_excecoesNaCriacao(std::uncaught_exceptions()) {
    m_consulta->setMode(fb::Query::Mode::Buffered);
    m_consultaQuantidade->setMode(fb::Query::Mode::Buffered);
    m_consultaTrabalho->setMode(fb::Query::Mode::Unidirectional);
    // The cursor starts as the buffered main query, which CursorAnterior can step backwards. It is
    // a plain pointer into m_consulta, so that query has to outlive its use.
    m_cursor = m_consulta.get();
}

TColecao::~TColecao() {
    // Work left in the transaction by a normal run is kept; work an exception
    // is unwinding past is not.
    try {
        // A true answer implies that m_unidade is not null, because Obsoleta returns false for a
        // null connection. That is why the next test uses it unchecked.
        if (Obsoleta(m_unidade ? m_unidade->Banco() : nullptr)) {
            // Closing the connection ended the transaction; one still running
            // was started again on another file and is not this collection's.
            if (m_unidade->Ativa())
                qWarning("Coleção destruída depois que seu banco foi trocado: nada a salvar");
        } else if (std::uncaught_exceptions() > m_excecoesNaCriacao) {
            // The count is compared with the one at creation, not with zero. A collection created
            // with 1 exception in flight and destroyed with 1 is saved; destroyed with 2, it is
            // rolled back.
            if (m_unidade && m_unidade->Ativa())
                TColecao::DesfazRetendo();
        } else
            TColecao::SalvaRetendo();
    } catch (const std::exception& e) {
        // Nothing may leave a destructor: an exception escaping during unwinding would end the
        // program, so the failure is logged.
        qWarning("Falha ao encerrar a transação de uma coleção: %s", e.what());
    } catch (...) {
        qWarning("Falha ao encerrar a transação de uma coleção");
    }
    // Queries before the transactions they use.
    m_consultaTrabalho.reset();
    m_procedure.reset();
    m_consulta.reset();
    for (auto& q : m_consultasFilhas)
        q.reset();
    m_consultaQuantidade.reset();
    m_unidadeCatalogo.reset();
    m_unidadeDona.reset();
}

// Rebinds the collection's own queries and the procedure, if there is one, to the given unit
// without taking ownership. The queries in m_consultasFilhas are not rebound here.
void TColecao::DefineUnidade(TUnidadeTrabalho* unidade) {
    m_unidade = unidade;
    TUnidadeTrabalho::Vincula(unidade, *m_consulta);
    TUnidadeTrabalho::Vincula(unidade, *m_consultaQuantidade);
    TUnidadeTrabalho::Vincula(unidade, *m_consultaTrabalho);
    if (m_procedure)
        TUnidadeTrabalho::Vincula(unidade, *m_procedure);
}

void TColecao::DefineUnidade(std::unique_ptr<TUnidadeTrabalho> unidade) {
    // The queries move to the new unit before the assignment below destroys the one owned until
    // now; the reverse order would leave them bound to a destroyed unit for a moment.
    DefineUnidade(unidade.get());
    m_unidadeDona = std::move(unidade);
}

void TColecao::AbreBancoDeclaracao(TZorv& zorv) {
    // The unit belongs to the TZorv object and is made once, without a connection, which AbreBanco
    // then links. Collections opened on the same object share this transaction, so a commit or
    // rollback by one covers the pending work of the others.
    if (!zorv.GetUnidadeItens())
        zorv.SetUnidadeItens(
            std::make_shared<TUnidadeTrabalho>(nullptr, TUnidadeTrabalho::LeituraConfirmada()));
    DefineUnidade(zorv.GetUnidadeItens());
    AbreBanco(TServicoBancos::NomeArquivoDeclaracao(zorv.GetContribuinte().GetNi(), zorv.GetAnoCalendario()),
              false);
}

// ---- Virtual operations ------------------------------------------------------------

bool TColecao::AbreCursor(fb::Query&, int) {
    // CursorPrimeiro ends here unless the derived class overrides AbreCursor.
    throw std::logic_error("TColecao::AbreCursor é abstrato");
}

void TColecao::SetInterativo(bool valor) {
    m_interativo = valor;
}

void TColecao::SetBufferImportacao(bool valor) {
    m_bufferImportacao = valor;
}

namespace {

const QString kTextoSalvar = QStringLiteral("Não foi possível salvar as alterações.");

// This and textoDesfazer have the same signature because fimDeTransacao receives one of them as a
// pointer and needs to know nothing about the wording.
QString textoSalvar(const QString& explicacao) {
    return kTextoSalvar + QStringLiteral(" Mensagem retornada: ") + explicacao;
}

QString textoIniciar(const QString& explicacao) {
    return TErro::FormataMensagem(Msg::NaoFoiPossivelIniciarTransacao, explicacao);
}

QString textoDesfazer(const QString& explicacao) {
    return TErro::FormataMensagem(Msg::NaoFoiPossivelDesfazer, explicacao);
}

// Ends or retains a unit's work. A failure leaves its database unusable in
// this run: the flag is set, the message said once (a rollback that fails
// after the database already failed says nothing new), and the operation
// is interrupted.
template <typename Operacao>
void fimDeTransacao(TServicoBancos& bancos, TUnidadeTrabalho* unidade, Operacao operacao,
                    QString (*mensagem)(const QString&)) {
    // With no unit or no running transaction there is nothing to end, so saving or undoing twice
    // in a row is harmless.
    if (!unidade || !unidade->Ativa())
        return;
    try {
        operacao(*unidade);
    } catch (const std::exception& e) {
        bancos.FalhaOperacao(mensagem, e, bancos.BancoDaUnidade(unidade), true);
    }
}

} // namespace

void TColecao::Salva() {
    // The check comes first because the connection may by now hold another file, whose transaction
    // must not be committed from here.
    ConfereTransacao(m_unidade);
    fimDeTransacao(
        m_bancos, m_unidade, [](TUnidadeTrabalho& u) { u.Confirma(); }, textoSalvar);
}

// Commits but leaves the transaction running, which Atualiza, Etapa and IniciaTransacao rely on.
// Salva ends it instead.
void TColecao::SalvaRetendo() {
    ConfereTransacao(m_unidade);
    fimDeTransacao(
        m_bancos, m_unidade, [](TUnidadeTrabalho& u) { u.ConfirmaRetendo(); }, textoSalvar);
}

void TColecao::Desfaz() {
    ConfereTransacao(m_unidade);
    fimDeTransacao(
        m_bancos, m_unidade, [](TUnidadeTrabalho& u) { u.Desfaz(); }, textoDesfazer);
}

void TColecao::DesfazRetendo() {
    ConfereTransacao(m_unidade);
    fimDeTransacao(
        m_bancos, m_unidade, [](TUnidadeTrabalho& u) { u.DesfazRetendo(); }, textoDesfazer);
}

// Commits a unit other than the collection's own, with the same failure handling. The staleness
// check concerns the declaration connection, so a unit on the catalogue passes it.
void TColecao::ConfirmaUnidade(TUnidadeTrabalho& unidade) {
    ConfereTransacao(&unidade);
    fimDeTransacao(
        m_bancos, &unidade, [](TUnidadeTrabalho& u) { u.Confirma(); }, textoSalvar);
}

TColecao::Etapa::~Etapa() {
    if (m_confirmada)
        return;
    // Only an exception leaves a step unconfirmed: it goes on, so a failure
    // here is logged, its message already shown.
    try {
        m_colecao.DesfazRetendo();
    } catch (const std::exception& e) {
        qWarning("Etapa de trabalho não desfeita: %s", e.what());
    } catch (...) {
        qWarning("Etapa de trabalho não desfeita");
    }
}

void TColecao::Etapa::Confirma() {
    // Marked before the save on purpose: if SalvaRetendo raises, the destructor does not attempt a
    // rollback on a transaction whose failure was already reported.
    m_confirmada = true;
    m_colecao.SalvaRetendo();
}

void TColecao::IniciaTransacao() {
    if (!m_unidade)
        throw std::logic_error("TColecao::IniciaTransacao sem transação própria");
    ConfereTransacao(m_unidade);
    // A transaction that is already running is not restarted: its pending work is committed and it
    // goes on. Calling this in the middle of some work therefore makes that work permanent.
    if (m_unidade->Ativa()) {
        SalvaRetendo();
        return;
    }
    try {
        m_unidade->Inicia();
    } catch (const std::exception& e) {
        m_bancos.FalhaOperacao(textoIniciar, e, m_bancos.BancoDaUnidade(m_unidade), true);
    }
}

void TColecao::CursorPrimeiro() {
    // Unlike the other three moves, going to the first row is left to the derived class's
    // AbreCursor, and no staleness check is made at this point.
    AbreCursor(*m_cursor, 1);
}

void TColecao::CursorAnterior() {
    ConfereTransacao(*m_cursor);
    m_cursor->prior();
}

void TColecao::CursorProximo() {
    ConfereTransacao(*m_cursor);
    m_cursor->next();
}

void TColecao::CursorUltimo() {
    ConfereTransacao(*m_cursor);
    m_cursor->last();
}

void TColecao::Carrega(const std::function<void(fb::Query&)>& carga, Marca bof, Marca eof) {
    // Without rows the loader is not called, and the collection stands at its start and its end at
    // once, so a loop that tests NoFim stops immediately.
    if (!m_cursor->active() || m_cursor->isEmpty()) {
        m_bof = m_eof = true;
        return;
    }
    try {
        carga(*m_cursor);
    } catch (...) {
        // The position is known also when loading the row raised (a failure
        // contained by the caller), so that a walk goes on from the right place.
        marcaPosicao(bof, eof);
        throw;
    }
    marcaPosicao(bof, eof);
}

void TColecao::marcaPosicao(Marca bof, Marca eof) {
    // Each caller chooses how a flag is decided: set outright, set when the collection is empty,
    // or copied from the cursor. Asking for Vazia may run the counting query if no count is
    // cached.
    auto valor = [this](Marca m, bool doCursor) {
        switch (m) {
        case Marca::Sim:
            return true;
        case Marca::Vazia:
            return Vazia();
        case Marca::Cursor:
            return doCursor;
        }
        // A mark without a case above leaves the flag false.
        return false;
    };
    m_bof = valor(bof, m_cursor->bof());
    m_eof = valor(eof, m_cursor->eof());
}

void TColecao::AbreBanco(const QString& nomeArquivo, bool recria) {
    const QString pasta = DiretorioDados();
    const QString canonico = QDir(pasta).filePath(nomeArquivo);
    // The folder is searched without regard to case for plain file names. If ABC is asked for and
    // the folder holds abc, alvo is the path of abc while canonico keeps ABC; any other kind of
    // name uses canonico as it is.
    const QString existente = TServicoBancos::NomeSimples(nomeArquivo)
                                  ? folders::findCaseInsensitive(pasta, nomeArquivo)
                                  : QString();
    const QString alvo = existente.isEmpty() ? canonico : existente;

    fb::Connection* banco = m_bancos.BancoDeclaracao();
    // Either spelling counts as the same file. When it is already attached, the check at the door,
    // the new connection, the version check and the definitions are all skipped, and what remains
    // is binding this collection.
    const bool mesmoArquivo = banco && banco->connected() &&
                              (banco->databaseName().compare(alvo, Qt::CaseInsensitive) == 0 ||
                               banco->databaseName().compare(canonico, Qt::CaseInsensitive) == 0);
    bool verificar = false;
    if (!mesmoArquivo) {
        if (!recria && existente.isEmpty()) {
            // Never an empty copy in place of a declaration: the user is told,
            // and the flag keeps the program away from it.
            const bool jaFalhou = FalhaDeclaracao();
            // The flag is read before it is set, so the message appears for the first failure and
            // later attempts stay quiet. This path returns instead of interrupting, and the
            // collection keeps whatever connection it had.
            SetFalhaDeclaracao(true);
            if (!jaFalhou)
                m_bancos.Mostra(kTextoConexao + canonico + kRetornada +
                                QStringLiteral("o arquivo não existe"));
            return;
        }
        // Only a file the door passed is attached: one made here from the
        // template, the one the caller's door gave, or else this one's.
        std::optional<TArquivoConferido> arquivo;
        if (recria) {
            QString motivo;
            if (!TServicoBancos::CriaArquivoDoModelo(nomeArquivo, &motivo)) {
                SetFalhaDeclaracao(true);
                m_bancos.Mostra(kTextoConexao + canonico + kRetornada + motivo);
                m_bancos.Interrompe(ClassificaFalha(motivo));
            }
            arquivo = FeitoPeloPrograma(canonico);
        } else {
            // A file that existed before has its version checked after connecting; one just made
            // from the template does not.
            verificar = true;
            // A check made earlier by the caller is reused when it was for this very file. Both
            // paths are made absolute and compared without case, so a result for another
            // declaration is not accepted.
            if (m_conferido &&
                QFileInfo(m_conferido->Caminho())
                        .absoluteFilePath()
                        .compare(QFileInfo(alvo).absoluteFilePath(), Qt::CaseInsensitive) == 0) {
                arquivo = *m_conferido;
            } else {
                m_bancos.FechaBancosDoArquivo(alvo);
                TPortaArquivos::Recusa recusa;
                arquivo = TPortaArquivos::ConfereDeclaracao(alvo, recusa).arquivo;
                if (!arquivo) {
                    // Said once: the flag keeps whatever the command does next away from it.
                    const bool jaFalhou = FalhaDeclaracao();
                    SetFalhaDeclaracao(true);
                    if (!jaFalhou)
                        m_bancos.Mostra(recusa.mensagem);
                    m_bancos.Interrompe(recusa.falha);
                }
            }
        }
        // The file as it stands on disk (its name's spelling may differ).
        const QString caminho = recria ? arquivo->Caminho() : alvo;
        // The same connection object is reused for one file after another, so its address does not
        // tell which file it holds. The generation counter exists for that.
        if (!banco) {
            banco = m_bancos.NovaConexao();
            m_bancos.SetDeclaracao(banco);
        }
        // Collections bound to the file it had are now out of date.
        m_bancos.Envelhece(banco);
        // By now the collections on the previous file are already out of date, so a failure here
        // does not bring them back; the flag is set and the operation is interrupted.
        try {
            TServicoBancos::Conecta(*banco, caminho);
        } catch (const std::exception& ex) {
            SetFalhaDeclaracao(true);
            m_bancos.Mostra(kTextoConexao + caminho + kRetornada + TServicoBancos::MensagemDe(ex));
            m_bancos.Interrompe(ClassificaFalha(ex));
        }
    }
    m_bancoDeclaracao = banco;
    // Read after Envelhece, so this collection is current. If the generation went from 4 to 5,
    // this one stores 5, while one opened earlier still holds 4 and is refused by
    // ConfereTransacao.
    m_geracaoDeclaracao = m_bancos.Geracao(banco);
    if (m_unidade)
        m_unidade->Liga(banco);
    // The version check may run the upgrade script, so it comes before the program's views and
    // procedures are applied.
    if (verificar && banco->connected())
        VerificaVersaoDeclaracao();
    // Its views and procedures as this program defines them, whoever made
    // the file (an earlier program, a backup, an old template).
    if (!mesmoArquivo && banco->connected())
        TAtualizacaoDefinicoes::Aplica(*banco);
}

// ---- Connections ----------------------------------------------------------------------

void TColecao::AbreBancoCatalogo() {
    // Kept when it exists: queries of this collection are bound to it. Its
    // reads see what other collections and the import committed since.
    if (!m_unidadeCatalogo)
        m_unidadeCatalogo =
            std::make_unique<TUnidadeTrabalho>(nullptr, TUnidadeTrabalho::LeituraConfirmadaComEspera());
    fb::Connection* catalogo = m_bancos.ObjetoCatalogo();
    if (!catalogo->connected()) {
        // A path is prepared before the try block so that the failure message has one to show even
        // if CaminhoCatalogo itself raises.
        QString caminho = QDir(DiretorioDados()).filePath(TServicoBancos::NomeCatalogo());
        try {
            caminho = TServicoBancos::CaminhoCatalogo();
            TServicoBancos::Conecta(*catalogo, caminho);
        } catch (const std::exception& ex) {
            // Just the first failure is shown, but each one interrupts the operation.
            const bool jaFalhou = FalhaCatalogo();
            SetFalhaCatalogo(true);
            if (!jaFalhou)
                m_bancos.Mostra(TServicoBancos::MensagemFalhaCatalogo(caminho, ex));
            m_bancos.Interrompe(ClassificaFalha(ex));
        }
    }
    m_bancoCatalogo = catalogo;
    m_unidadeCatalogo->Liga(catalogo);
    // Runs on every call, also when the catalogue was already connected, unlike the check of a
    // declaration file.
    if (catalogo->connected())
        VerificaVersaoCatalogo();
}

bool TColecao::Obsoleta(const fb::Connection* banco) const {
    // Any null pointer, or a connection other than the collection's declaration, counts as
    // current. Queries on the catalogue are therefore not refused by this test.
    return banco && m_bancoDeclaracao && banco == m_bancoDeclaracao &&
           m_bancos.Geracao(m_bancoDeclaracao) != m_geracaoDeclaracao;
}

// Raises before a stale cursor is moved, so rows of the file now attached are not taken for those
// of the one this collection opened.
void TColecao::ConfereTransacao(const fb::Query& consulta) const {
    if (Obsoleta(TUnidadeTrabalho::BancoDe(consulta)))
        throw fb::FbError(
            QStringLiteral("A coleção pertence a um banco de dados que já foi fechado ou trocado"), 0);
}

void TColecao::ConfereTransacao(const TUnidadeTrabalho* unidade) const {
    if (Obsoleta(unidade ? unidade->Banco() : nullptr))
        throw fb::FbError(
            QStringLiteral("A coleção pertence a um banco de dados que já foi fechado ou trocado"), 0);
}

// ---- Counting and position -----------------------------------------------------------

int TColecao::Quantidade() {
    // -1 means not counted yet. The query has to return a column named Total; no row counts as 0.
    // If the query cannot be opened because the catalogue failed, the value stays -1 and the next
    // call tries again.
    if (m_quantidade == -1) {
        m_consultaQuantidade->close();
        if (AbreConsulta(*m_consultaQuantidade)) {
            m_quantidade = m_consultaQuantidade->isEmpty()
                               ? 0
                               : qint32(m_consultaQuantidade->field(QStringLiteral("Total")).asInt());
            m_consultaQuantidade->close();
        }
    }
    return m_quantidade;
}

int TColecao::Reconta() {
    m_quantidade = -1;
    return Quantidade();
}

bool TColecao::Vazia() {
    // Testing below 1 instead of equal to 0 makes an unknown count of -1 read as empty.
    return Quantidade() < 1;
}

bool TColecao::NoInicio() {
    // The flag is tested first, so the counting query is not needed when the position is already
    // known. An empty collection is at its start and at its end.
    return m_bof || Vazia();
}

bool TColecao::NoFim() {
    return m_eof || Vazia();
}

void TColecao::Atualiza() {
    if (!m_cursor || m_cursor->sql().isEmpty())
        return;
    // The cached count is dropped because the new transaction may see rows added or removed
    // elsewhere.
    m_quantidade = -1;
    // Pending work of the collection's unit is committed before the rollback below, which would
    // otherwise throw it away.
    SalvaRetendo();
    m_cursor->close();
    // The cursor runs on the own unit or on the catalogue's.
    TUnidadeTrabalho* t = m_unidade && m_unidade->Possui(*m_cursor) ? m_unidade
                          : m_unidadeCatalogo && m_unidadeCatalogo->Possui(*m_cursor)
                              ? m_unidadeCatalogo.get()
                              : nullptr;
    if (t) {
        ConfereTransacao(t);
        try {
            // Ends the old transaction so that Inicia gives a new view of the data. For the own
            // unit nothing is lost, since its work was just committed; uncommitted work on the
            // catalogue's unit is dropped.
            t->Desfaz();
        } catch (const std::exception& e) {
            m_bancos.FalhaOperacao(textoDesfazer, e, m_bancos.BancoDaUnidade(t), true);
        }
        try {
            t->Inicia();
        } catch (const std::exception& e) {
            m_bancos.FalhaOperacao(textoIniciar, e, m_bancos.BancoDaUnidade(t), true);
        }
    }
    // Reopening does not touch m_bof and m_eof: they keep their old values until Carrega runs
    // again.
    AbreConsulta(*m_cursor);
}

// ---- Statement helpers -----------------------------------------------------------------

TServicoBancos::Banco TColecao::BancoDaConsulta(const fb::Query& consulta) const {
    // A catalogue collection blames the catalogue whatever its query is bound to; otherwise the
    // query's own connection decides which database a failure is charged to.
    return m_colecaoCatalogo ? TServicoBancos::Banco::Catalogo
                             : m_bancos.BancoDe(TUnidadeTrabalho::BancoDe(consulta));
}

bool TColecao::ExecutaConsulta(fb::Query& consulta) {
    // False means that the statement was not attempted because the catalogue has failed already.
    // An error while running it goes to FalhaOperacao instead.
    if (FalhaCatalogo())
        return false;
    try {
        consulta.execute();
    } catch (const std::exception& e) {
        m_bancos.FalhaOperacao(QStringLiteral("Não foi possível executar a consulta."), e,
                               BancoDaConsulta(consulta));
    }
    return true;
}

bool TColecao::AbreConsulta(fb::Query& dataSet) {
    if (FalhaCatalogo())
        return false;
    try {
        dataSet.open();
    } catch (const std::exception& e) {
        // Lack of memory gets its own text, asking the user to restart the program, since the
        // query itself is not at fault.
        m_bancos.FalhaOperacao(TServicoBancos::SemMemoria(e)
                                   ? kMemoria + QStringLiteral(" Feche o programa e abra-o novamente.")
                                   : QStringLiteral("Não foi possível abrir a consulta."),
                               e, BancoDaConsulta(dataSet));
    }
    return true;
}

// ---- Schema version ---------------------------------------------------------------------------

void TColecao::VerificaVersaoCatalogo() {
    VerificaVersao(Tipo::Catalogo);
}

void TColecao::VerificaVersaoDeclaracao() {
    VerificaVersao(Tipo::Declaracao);
}

void TColecao::VerificaVersao(Tipo tipo) {
    const bool catalogo = tipo == Tipo::Catalogo;
    fb::Connection* banco = catalogo ? m_bancoCatalogo : m_bancoDeclaracao;
    // These two small functions choose the flag of the database being checked, so one body serves
    // both kinds.
    auto falhou = [this, catalogo] { return catalogo ? FalhaCatalogo() : FalhaDeclaracao(); };
    auto marca = [this, catalogo] {
        if (catalogo)
            SetFalhaCatalogo(true);
        else
            SetFalhaDeclaracao(true);
    };
    TServicoBancos::Versao v;
    try {
        // Raised inside the try block so that a missing connection is flagged and reported in the
        // same way as a failed reading.
        if (!banco)
            throw fb::FbError(QStringLiteral("Banco de dados não conectado"), 0);
        v = TServicoBancos::LeVersao(*banco, !catalogo);
    } catch (const std::exception& e) {
        const bool jaFalhou = falhou();
        marca();
        // A file the engine cannot read is not of another version.
        const TFalhaBanco falha = ClassificaFalha(e);
        // An unclassified failure is shown as a version problem; one that ClassificaFalha
        // recognises is shown with the engine's own message.
        if (!jaFalhou)
            m_bancos.Mostra(falha == TFalhaBanco::Outra ? TServicoBancos::TextoVersao()
                                                        : TServicoBancos::MensagemDe(e));
        m_bancos.Interrompe(falha);
    }
    const bool anoCerto = v.ano == TServicoBancos::kAnoVersao;
    if (!anoCerto) {
        // The message is shown before the flag is set. With both the year and the version wrong,
        // this block speaks and sets the flag, and the next one finds it set and stays silent.
        if (!falhou())
            m_bancos.Mostra(TServicoBancos::TextoVersao());
        marca();
    }
    // Cleared first, so a database below the minimum leaves -1 behind and not the number of an
    // earlier check.
    m_versaoBanco = -1;
    if (v.versao < TServicoBancos::kVersaoMinima) {
        if (!falhou())
            m_bancos.Mostra(TServicoBancos::TextoVersao());
        marca();
        return;
    }
    // A database of the wrong year still has its version and GERACAO recorded; it is the upgrade
    // below that it does not reach.
    m_versaoBanco = int(v.versao);
    if (!catalogo)
        m_geracao = v.geracao;
    // A database of another year is left untouched.
    if (!anoCerto)
        return;
    if (catalogo)
        AtualizaVersaoCatalogo();
    else
        AtualizaVersaoDeclaracao();
}

void TColecao::AtualizaVersaoCatalogo() {
    if (m_versaoBanco == kVersaoAtual || !m_bancoCatalogo)
        return;
    // The script is run from the minimum version alone. A database at 120 has returned already,
    // and one at any other number is left as it is.
    if (m_versaoBanco == TServicoBancos::kVersaoMinima)
        AtualizaVersao(*m_bancoCatalogo);
}

void TColecao::AtualizaVersaoDeclaracao() {
    if (!m_bancoDeclaracao)
        return;
    if (m_geracao.isEmpty()) {
        // The text is filled in by a transaction of its own, which ends with this block, so a
        // failure here does not prevent the version upgrade that follows.
        TUnidadeTrabalho trabalho(m_bancoDeclaracao, TUnidadeTrabalho::InstantaneoSemEspera());
        try {
            fb::Query q = trabalho.ConsultaLocal();
            q.setSql(kSqlGeracao);
            q.param(QStringLiteral("GERACAO")).setString(QStringLiteral("Versão 1.3").left(50));
            q.execute();
            trabalho.Confirma();
        } catch (const std::exception& e) {
            // The database keeps its old text; the next check tries again.
            qWarning("GERACAO não atualizada: %s", e.what());
        }
    }
    // The result is not used: a failed upgrade leaves the old number in the database, so the next
    // check tries again. m_versaoBanco keeps the number that was read.
    if (m_versaoBanco != kVersaoAtual && m_versaoBanco == TServicoBancos::kVersaoMinima)
        AtualizaVersao(*m_bancoDeclaracao);
}

bool TColecao::AtualizaVersao(fb::Connection& banco) {
    // The twelve statements and the new version number go together or not at all.
    TUnidadeTrabalho trabalho(&banco, TUnidadeTrabalho::InstantaneoSemEspera());
    try {
        // The helper reports failed statements by returning false instead of raising, so the
        // rollback is asked for explicitly here.
        if (!AtualizaTabelaCodRet(trabalho)) {
            trabalho.Desfaz();
            return false;
        }
        fb::Query q = trabalho.ConsultaLocal();
        // The number is written after the statements and before the single commit, so a database
        // that says 120 through this path has had them all applied.
        q.setSql(kSqlNovaVersao);
        q.param(QStringLiteral("VERSAO")).setInt(kVersaoAtual);
        q.execute();
        trabalho.Confirma();
        return true;
    } catch (const std::exception& e) {
        qWarning("Atualização da versão do banco desfeita: %s", e.what());
        return false; // the unit rolls back when it goes
    }
}

bool TColecao::AtualizaTabelaCodRet(TUnidadeTrabalho& unidade) {
    const QStringList instrucoes = TAtualizacaoDefinicoes::InstrucoesDoScript(kScriptAtualizacao);
    // An empty list is treated as a failure; otherwise a missing script would raise the version
    // without changing the tables.
    if (instrucoes.isEmpty()) {
        qWarning("Script de atualização %s não encontrado", qPrintable(kScriptAtualizacao));
        return false;
    }
    const QList<fb::ScriptFailure> falhas = unidade.Script(instrucoes, true);
    // Statement numbers start at 0 and are logged from 1, so a failure at index 0 appears as
    // instruction 1.
    for (const fb::ScriptFailure& f : falhas)
        qWarning("Atualização da tabela CODRET, instrução %d: %s", f.statement + 1, qPrintable(f.message));
    // A single failed statement is enough for false, which makes AtualizaVersao undo those that
    // succeeded.
    return falhas.isEmpty();
}

InstrucoesSql TColecao::Instrucoes() {
    const auto C = InstrucaoSql::Banco::Catalogo;
    const auto D = InstrucaoSql::Banco::Declaracao;
    // The version statements appear once for each database because the same text serves both.
    // GERACAO is updated in declarations alone, so it has one entry.
    return {{QStringLiteral("TColecao.VerificaVersao"), C, kSqlVersaoColecao},
            {QStringLiteral("TColecao.VerificaVersao"), D, kSqlVersaoColecao},
            {QStringLiteral("TColecao.AtualizaVersaoDeclaracao"), D, kSqlGeracao},
            {QStringLiteral("TColecao.AtualizaVersao"), C, kSqlNovaVersao},
            {QStringLiteral("TColecao.AtualizaVersao"), D, kSqlNovaVersao}};
}

} // namespace zorv

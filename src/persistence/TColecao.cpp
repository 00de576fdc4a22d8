#include "persistence/TColecao.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include "model/TZorv.h"
#include "model/Util.h"
#include "persistence/FalhaBanco.h"
#include "persistence/ConstrutorBancos.h"
#include "persistence/TInsercaoDireta.h"
#include "persistence/TUnidadeTrabalho.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Credentials.h"
#include "platform/fb/FbEnvironment.h"
#include "platform/fb/FbError.h"
#include "platform/fb/Query.h"
#include "platform/fb/Script.h"
#include "platform/fb/Transaction.h"
#include "platform/files/Folders.h"

// The upgrade script is a resource of a static library: pull it in by hand.
static void carregaRecursoSchemaUmaVez() {
    static const bool feito = [] {
        Q_INIT_RESOURCE(schema);
        return true;
    }();
    Q_UNUSED(feito);
}

namespace zorv {

namespace {

constexpr int kAnoVersao = 2013;
constexpr int kVersaoMinimaColecao = 100;
constexpr int kVersaoAtual = 120;
const QString kScriptAtualizacao = QStringLiteral(":/schema/upgrade_120.sql");

const QString kTextoConexao = QStringLiteral("Não foi possível estabelecer a conexão com o banco de dados ");
const QString kRetornada = QStringLiteral(". Mensagem retornada: ");
const QString kTextoVersao =
    QStringLiteral("A versão do banco de dados é incompatível com esta versão do programa.");
const QString kMemoria = QStringLiteral(
    "Recurso de Memória insuficiente para esta operação. Esta execução do sistema está instável.");

// Process-wide state. Never destroyed: collections hold raw pointers to the
// connections, and nothing may detach after the provider shut down at exit.
struct EstadoBancos {
    std::vector<std::unique_ptr<fb::Connection>> conexoes;
    fb::Connection* catalogo = nullptr;
    fb::Connection* declaracao = nullptr;
    QHash<const fb::Connection*, quint64> geracoes;
    bool falhaCatalogo = false;
    bool falhaDeclaracao = false;
    TColecao::FimDoProcesso fim;
    // FalhaContida: how many live, and the message of the failure being raised.
    int contidas = 0;
    QString mensagemContida;
};

EstadoBancos& estado() {
    static EstadoBancos* e = new EstadoBancos;
    return *e;
}

fb::Connection* novaConexao() {
    auto& e = estado();
    e.conexoes.push_back(std::make_unique<fb::Connection>());
    return e.conexoes.back().get();
}

// The one catalogue connection of the run. Whoever holds it (a collection's
// transaction, a window's query) finds it attached again on next use after
// it was closed, the file at its name being the catalogue of that moment.
fb::Connection* conexaoCatalogo() {
    auto& e = estado();
    if (!e.catalogo) {
        e.catalogo = novaConexao();
        e.catalogo->setReconnectOnUse(true);
    }
    return e.catalogo;
}

void conecta(fb::Connection& banco, const QString& caminho) {
    banco.disconnect();
    banco.setDatabaseName(caminho);
    const fb::Credentials& c = fb::databaseCredentials();
    banco.setCredentials(c.userName, c.password);
    banco.connect();
}

void mostra(const QString& texto) {
    if (estado().contidas > 0) {
        estado().mensagemContida = texto;
        return;
    }
    TErro::ExibeMensagem(texto, TErro::Erro, TErro::BotaoOk, 0);
}

[[noreturn]] void encerra() {
    if (estado().contidas > 0)
        throw TColecao::FalhaDeBanco(std::exchange(estado().mensagemContida, QString()));
    const TColecao::FimDoProcesso fim = estado().fim;
    if (fim)
        fim(TColecao::CodigoSaidaFalhaBanco);
    else {
        fb::shutdown();
        std::_Exit(TColecao::CodigoSaidaFalhaBanco);
    }
    throw TColecao::ProcessoEncerrado(TColecao::CodigoSaidaFalhaBanco);
}

// The database's message of any failure; one the user can act on leads
// with what happened and what to do.
QString mensagemDe(const std::exception& e) {
    if (const auto* f = dynamic_cast<const fb::FbError*>(&e))
        return ExplicaFalha(*f, TOperacaoBanco::Abertura);
    if (const auto* t = dynamic_cast<const TErro*>(&e))
        return t->Message();
    return QString::fromUtf8(e.what());
}

bool semMemoria(const std::exception& e) {
    if (dynamic_cast<const std::bad_alloc*>(&e))
        return true;
    const auto* f = dynamic_cast<const fb::FbError*>(&e);
    return f && f->outOfMemory();
}

bool nomeSimples(const QString& nome) {
    return !nome.isEmpty() && nome != u"." && nome != u".." && !nome.contains(u'/') && !nome.contains(u'\\');
}

struct Versao {
    qint64 ano = 0;
    qint64 versao = 0;
    QString geracao;
};

// The version statements, listed by Instrucoes().
const QString kSqlVersaoColecao = QStringLiteral("SELECT * FROM VERSAO");
const QString kSqlGeracao = QStringLiteral("UPDATE VERSAO SET GERACAO = :GERACAO");
const QString kSqlNovaVersao = QStringLiteral("UPDATE VERSAO SET VERSAO = :VERSAO");

// First row of VERSAO; an empty table reads as zeros. Throws on any failure.
Versao leVersao(fb::Connection& banco, bool comGeracao) {
    fb::Transaction t(&banco, fb::TransactionOptions::readCommitted());
    fb::Query q(&t);
    q.setSql(kSqlVersaoColecao);
    q.open();
    Versao v;
    const int iAno = q.field(QStringLiteral("ANO")).index();
    const int iVersao = q.field(QStringLiteral("VERSAO")).index();
    const int iGeracao = comGeracao ? q.field(QStringLiteral("GERACAO")).index() : -1;
    if (!q.isEmpty()) {
        v.ano = q.field(iAno).asInt();
        v.versao = q.field(iVersao).asInt();
        if (iGeracao >= 0)
            v.geracao = q.field(iGeracao).asTrimmed();
    }
    q.close();
    t.commit();
    return v;
}

} // namespace

TColecao::FalhaContida::FalhaContida()
    : m_falhaCatalogo(estado().falhaCatalogo), m_falhaDeclaracao(estado().falhaDeclaracao) {
    ++estado().contidas;
}

TColecao::FalhaContida::~FalhaContida() {
    auto& e = estado();
    --e.contidas;
    e.falhaCatalogo = m_falhaCatalogo;
    e.falhaDeclaracao = m_falhaDeclaracao;
    if (e.contidas == 0)
        e.mensagemContida.clear();
}

// ---- Construction --------------------------------------------------------------

TColecao::TColecao()
    : m_consultaQuantidade(std::make_unique<fb::Query>()), m_consultaTrabalho(std::make_unique<fb::Query>()),
      m_consulta(std::make_unique<fb::Query>()), m_excecoesNaCriacao(std::uncaught_exceptions()) {
    m_consulta->setMode(fb::Query::Mode::Buffered);
    m_consultaQuantidade->setMode(fb::Query::Mode::Buffered);
    m_consultaTrabalho->setMode(fb::Query::Mode::Unidirectional);
    m_cursor = m_consulta.get();
}

TColecao::~TColecao() {
    // Work left in the transaction by a normal run is kept; work an exception
    // is unwinding past is not.
    try {
        if (Obsoleta(TransacaoPropria())) {
            // Closing the connection ended the transaction; one still running
            // was started again on another file and is not this collection's.
            if (TransacaoPropria()->inTransaction())
                qWarning("Coleção destruída depois que seu banco foi trocado: nada a salvar");
        } else if (std::uncaught_exceptions() > m_excecoesNaCriacao) {
            if (m_unidade && m_unidade->Ativa())
                TColecao::DesfazRetendo();
        } else
            TColecao::SalvaRetendo();
    } catch (const std::exception& e) {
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

fb::Transaction* TColecao::TransacaoPropria() const {
    return m_unidade ? &m_unidade->Transacao() : nullptr;
}

fb::Transaction* TColecao::TransacaoCatalogo() const {
    return m_unidadeCatalogo ? &m_unidadeCatalogo->Transacao() : nullptr;
}

void TColecao::DefineUnidade(TUnidadeTrabalho* unidade) {
    m_unidade = unidade;
    fb::Transaction* transacao = TransacaoPropria();
    m_consulta->setTransaction(transacao);
    m_consultaQuantidade->setTransaction(transacao);
    m_consultaTrabalho->setTransaction(transacao);
    if (m_procedure)
        m_procedure->setTransaction(transacao);
}

void TColecao::DefineUnidade(std::unique_ptr<TUnidadeTrabalho> unidade) {
    DefineUnidade(unidade.get());
    m_unidadeDona = std::move(unidade);
}

void TColecao::AbreBancoDeclaracao(TZorv& zorv) {
    if (!zorv.GetUnidadeItens())
        zorv.SetUnidadeItens(
            std::make_shared<TUnidadeTrabalho>(nullptr, TUnidadeTrabalho::LeituraConfirmada()));
    DefineUnidade(zorv.GetUnidadeItens());
    AbreBanco(NomeArquivoDeclaracao(zorv.GetContribuinte().GetNi(), zorv.GetAnoCalendario()), false);
}

// ---- Virtual operations ------------------------------------------------------------

bool TColecao::AbreCursor(fb::Query&, int) {
    throw std::logic_error("TColecao::AbreCursor é abstrato");
}

void TColecao::SetInterativo(bool valor) {
    m_interativo = valor;
}

void TColecao::SetBufferImportacao(bool valor) {
    m_bufferImportacao = valor;
}

namespace {

const QString kTextoSalvar = QStringLiteral("Não foi possível salvar as alterações. Mensagem retornada: ");

// Ends or retains a unit's work; a failure is fatal, with its message.
template <typename Operacao, typename Mensagem>
void fimDeTransacao(TUnidadeTrabalho* unidade, Operacao operacao, Mensagem mensagem) {
    if (!unidade || !unidade->Ativa())
        return;
    try {
        operacao(*unidade);
    } catch (const std::exception& e) {
        TColecao::SetFalhaDeclaracao(true);
        mostra(mensagem(mensagemDe(e)));
        encerra();
    }
}

} // namespace

void TColecao::Salva() {
    ConfereTransacao(TransacaoPropria());
    fimDeTransacao(
        m_unidade, [](TUnidadeTrabalho& u) { u.Confirma(); },
        [](const QString& m) { return kTextoSalvar + m; });
}

void TColecao::SalvaRetendo() {
    ConfereTransacao(TransacaoPropria());
    fimDeTransacao(
        m_unidade, [](TUnidadeTrabalho& u) { u.ConfirmaRetendo(); },
        [](const QString& m) { return kTextoSalvar + m; });
}

void TColecao::Desfaz() {
    ConfereTransacao(TransacaoPropria());
    fimDeTransacao(
        m_unidade, [](TUnidadeTrabalho& u) { u.Desfaz(); },
        [](const QString& m) { return TErro::FormataMensagem(Msg::NaoFoiPossivelDesfazer, m); });
}

void TColecao::DesfazRetendo() {
    ConfereTransacao(TransacaoPropria());
    fimDeTransacao(
        m_unidade, [](TUnidadeTrabalho& u) { u.DesfazRetendo(); },
        [](const QString& m) { return TErro::FormataMensagem(Msg::NaoFoiPossivelDesfazer, m); });
}

void TColecao::ConfirmaUnidade(TUnidadeTrabalho& unidade) {
    ConfereTransacao(&unidade.Transacao());
    fimDeTransacao(
        &unidade, [](TUnidadeTrabalho& u) { u.Confirma(); },
        [](const QString& m) { return kTextoSalvar + m; });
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
    m_confirmada = true;
    m_colecao.SalvaRetendo();
}

void TColecao::IniciaTransacao() {
    if (!TransacaoPropria())
        throw std::logic_error("TColecao::IniciaTransacao sem transação própria");
    ConfereTransacao(TransacaoPropria());
    if (TransacaoPropria()->inTransaction()) {
        SalvaRetendo();
        return;
    }
    try {
        TransacaoPropria()->start();
    } catch (const std::exception& e) {
        SetFalhaDeclaracao(true);
        mostra(TErro::FormataMensagem(Msg::NaoFoiPossivelIniciarTransacao, mensagemDe(e)));
        encerra();
    }
}

void TColecao::CursorPrimeiro() {
    AbreCursor(*m_cursor, 1);
}

void TColecao::CursorAnterior() {
    ConfereTransacao(m_cursor->transaction());
    m_cursor->prior();
}

void TColecao::CursorProximo() {
    ConfereTransacao(m_cursor->transaction());
    m_cursor->next();
}

void TColecao::CursorUltimo() {
    ConfereTransacao(m_cursor->transaction());
    m_cursor->last();
}

void TColecao::Carrega(const std::function<void(fb::Query&)>& carga, Marca bof, Marca eof) {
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
    auto valor = [this](Marca m, bool doCursor) {
        switch (m) {
        case Marca::Sim:
            return true;
        case Marca::Vazia:
            return Vazia();
        case Marca::Cursor:
            return doCursor;
        }
        return false;
    };
    m_bof = valor(bof, m_cursor->bof());
    m_eof = valor(eof, m_cursor->eof());
}

void TColecao::AbreBanco(const QString& nomeArquivo, bool recria) {
    auto& e = estado();
    const QString pasta = DiretorioDados();
    const QString canonico = QDir(pasta).filePath(nomeArquivo);
    const QString existente =
        nomeSimples(nomeArquivo) ? folders::findCaseInsensitive(pasta, nomeArquivo) : QString();
    const QString alvo = existente.isEmpty() ? canonico : existente;

    fb::Connection* banco = e.declaracao;
    const bool mesmoArquivo = banco && banco->connected() &&
                              (banco->databaseName().compare(alvo, Qt::CaseInsensitive) == 0 ||
                               banco->databaseName().compare(canonico, Qt::CaseInsensitive) == 0);
    bool verificar = false;
    if (!mesmoArquivo) {
        if (!recria && existente.isEmpty()) {
            // Never an empty copy in place of a declaration: the user is told,
            // and the flag keeps the program away from it.
            const bool jaFalhou = FalhaDeclaracao();
            SetFalhaDeclaracao(true);
            if (!jaFalhou)
                mostra(kTextoConexao + canonico + kRetornada + QStringLiteral("o arquivo não existe"));
            return;
        }
        QString caminho = alvo;
        if (recria) {
            QString motivo;
            if (!CriaArquivoDoModelo(nomeArquivo, &motivo)) {
                SetFalhaDeclaracao(true);
                mostra(kTextoConexao + canonico + kRetornada + motivo);
                encerra();
            }
            caminho = canonico;
        } else {
            verificar = true;
        }
        if (!banco) {
            banco = novaConexao();
            e.declaracao = banco;
        }
        // Collections bound to the file it had are now out of date.
        ++e.geracoes[banco];
        try {
            conecta(*banco, caminho);
        } catch (const std::exception& ex) {
            SetFalhaDeclaracao(true);
            mostra(kTextoConexao + caminho + kRetornada + mensagemDe(ex));
            encerra();
        }
    }
    m_bancoDeclaracao = banco;
    m_geracaoDeclaracao = e.geracoes.value(banco);
    if (m_unidade)
        m_unidade->Liga(banco);
    if (verificar && banco->connected())
        VerificaVersaoDeclaracao();
}

// ---- Connections ----------------------------------------------------------------------

void TColecao::AbreBancoCatalogo() {
    auto& e = estado();
    // Kept when it exists: queries of this collection are bound to it. Its
    // reads see what other collections and the import committed since.
    if (!m_unidadeCatalogo)
        m_unidadeCatalogo = std::make_unique<TUnidadeTrabalho>(
            nullptr, fb::TransactionOptions{.isolation = fb::Isolation::ReadCommitted});
    if (!e.catalogo || !e.catalogo->connected()) {
        conexaoCatalogo();
        QString caminho = QDir(DiretorioDados()).filePath(NomeCatalogo());
        try {
            caminho = CaminhoCatalogo();
            conecta(*e.catalogo, caminho);
        } catch (const std::exception& ex) {
            const bool jaFalhou = FalhaCatalogo();
            SetFalhaCatalogo(true);
            if (!jaFalhou)
                mostra(kTextoConexao + caminho + kRetornada + mensagemDe(ex));
            encerra();
        }
    }
    m_bancoCatalogo = e.catalogo;
    m_unidadeCatalogo->Liga(e.catalogo);
    if (e.catalogo->connected())
        VerificaVersaoCatalogo();
}

fb::Connection* TColecao::BancoCatalogo() {
    auto& e = estado();
    if (e.catalogo && e.catalogo->connected())
        return e.catalogo;
    conexaoCatalogo();
    QString caminho = QDir(DiretorioDados()).filePath(NomeCatalogo());
    try {
        caminho = CaminhoCatalogo();
        conecta(*e.catalogo, caminho);
    } catch (const std::exception& ex) {
        SetFalhaCatalogo(true);
        mostra(kTextoConexao + caminho + kRetornada + mensagemDe(ex));
        encerra();
    }
    return e.catalogo;
}

fb::Connection* TColecao::BancoDeclaracao() {
    return estado().declaracao;
}

bool TColecao::BancoDeclaracaoConectado() {
    const fb::Connection* banco = BancoDeclaracao();
    return banco && banco->connected();
}

void TColecao::AbreBancoModelo() {
    std::unique_ptr<fb::Connection> banco = CriaBancoModelo();
    auto& e = estado();
    e.conexoes.push_back(std::move(banco));
    e.declaracao = e.conexoes.back().get();
}

std::unique_ptr<fb::Connection> TColecao::CriaBancoModelo() {
    auto banco = std::make_unique<fb::Connection>();
    QString caminho = QDir(DiretorioDados()).filePath(NomeModelo());
    try {
        caminho = CaminhoModelo();
        conecta(*banco, caminho);
    } catch (const std::exception& ex) {
        SetFalhaDeclaracao(true);
        mostra(kTextoConexao + caminho + kRetornada + mensagemDe(ex));
        encerra();
    }
    return banco;
}

void TColecao::FechaBancos() {
    auto& e = estado();
    for (const auto& banco : e.conexoes) {
        if (banco->connected()) {
            banco->disconnect();
            ++e.geracoes[banco.get()];
        }
    }
    // The shared connections stay the same objects, for whoever holds them:
    // the catalogue attaches again on next use, and the declaration one
    // forgets its file (it may be replaced), so that collections bound to it
    // are out of date and the next declaration opened binds it anew.
    if (e.declaracao && !e.declaracao->databaseName().isEmpty()) {
        e.declaracao->setDatabaseName(QString());
        ++e.geracoes[e.declaracao];
    }
}

void TColecao::FechaBancoDeclaracao() {
    auto& e = estado();
    if (!e.declaracao)
        return;
    if (e.declaracao->connected())
        e.declaracao->disconnect();
    e.declaracao->setDatabaseName(QString());
    ++e.geracoes[e.declaracao];
}

void TColecao::FechaBancoCatalogo() {
    auto& e = estado();
    if (e.catalogo && e.catalogo->connected()) {
        e.catalogo->disconnect();
        ++e.geracoes[e.catalogo];
    }
}

void TColecao::FechaBancosDoArquivo(const QString& caminho) {
    auto& e = estado();
    const QString alvo = QFileInfo(caminho).absoluteFilePath();
    for (const auto& banco : e.conexoes) {
        if (!banco->connected() ||
            QFileInfo(banco->databaseName()).absoluteFilePath().compare(alvo, Qt::CaseInsensitive) != 0)
            continue;
        banco->disconnect();
        ++e.geracoes[banco.get()];
        if (banco.get() == e.declaracao)
            banco->setDatabaseName(QString());
    }
}

bool TColecao::Obsoleta(const fb::Transaction* transacao) const {
    return transacao && m_bancoDeclaracao && transacao->defaultDatabase() == m_bancoDeclaracao &&
           estado().geracoes.value(m_bancoDeclaracao) != m_geracaoDeclaracao;
}

void TColecao::ConfereTransacao(const fb::Transaction* transacao) const {
    if (Obsoleta(transacao))
        throw fb::FbError(
            QStringLiteral("A coleção pertence a um banco de dados que já foi fechado ou trocado"), 0);
}

// ---- Flags and the ending --------------------------------------------------------

bool TColecao::FalhaCatalogo() {
    return estado().falhaCatalogo;
}
void TColecao::SetFalhaCatalogo(bool valor) {
    estado().falhaCatalogo = valor;
}
bool TColecao::FalhaDeclaracao() {
    return estado().falhaDeclaracao;
}
void TColecao::SetFalhaDeclaracao(bool valor) {
    estado().falhaDeclaracao = valor;
}

TColecao::FimDoProcesso TColecao::SetFimDoProcesso(FimDoProcesso fim) {
    FimDoProcesso anterior = std::move(estado().fim);
    estado().fim = std::move(fim);
    return anterior;
}

// ---- Counting and position -----------------------------------------------------------

int TColecao::Quantidade() {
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
    return Quantidade() < 1;
}

bool TColecao::NoInicio() {
    return m_bof || Vazia();
}

bool TColecao::NoFim() {
    return m_eof || Vazia();
}

void TColecao::Atualiza() {
    if (!m_cursor || m_cursor->sql().isEmpty())
        return;
    m_quantidade = -1;
    SalvaRetendo();
    m_cursor->close();
    if (fb::Transaction* t = m_cursor->transaction()) {
        ConfereTransacao(t);
        try {
            if (t->inTransaction())
                t->rollback();
        } catch (const std::exception& e) {
            SetFalhaDeclaracao(true);
            mostra(TErro::FormataMensagem(Msg::NaoFoiPossivelDesfazer, mensagemDe(e)));
            encerra();
        }
        try {
            t->start();
        } catch (const std::exception& e) {
            SetFalhaDeclaracao(true);
            mostra(TErro::FormataMensagem(Msg::NaoFoiPossivelIniciarTransacao, mensagemDe(e)));
            encerra();
        }
    }
    AbreConsulta(*m_cursor);
}

// ---- Statement helpers -----------------------------------------------------------------

namespace {

// Runs a procedure's work; a failure is shown under its name and ends the run.
template <typename F> bool executaProcedure(const QString& nome, F&& executa) {
    if (TColecao::FalhaCatalogo())
        return false;
    try {
        executa();
    } catch (const std::exception& e) {
        mostra(QStringLiteral("Não foi possível executar a procedure ") + nome + kRetornada + mensagemDe(e));
        encerra();
    }
    return true;
}

} // namespace

bool TColecao::ExecutaProcedure(fb::StoredProc& proc) {
    return executaProcedure(proc.name(), [&proc] { proc.execute(); });
}

bool TColecao::ExecutaInsercao(TInsercaoDireta& insercao, fb::Transaction& transacao, qint64& chave) {
    return executaProcedure(insercao.Nome(), [&] { chave = insercao.Insere(transacao); });
}

bool TColecao::ExecutaComo(const QString& nome, const std::function<void()>& trabalho) {
    return executaProcedure(nome, trabalho);
}

bool TColecao::ExecutaInsercao(TInsercaoFilho& insercao, fb::Transaction& transacao, qint64 item) {
    return executaProcedure(insercao.Nome(), [&] { insercao.Insere(item, transacao); });
}

bool TColecao::ExecutaConsulta(fb::Query& consulta) {
    if (FalhaCatalogo())
        return false;
    try {
        consulta.execute();
    } catch (const std::exception& e) {
        if (m_colecaoCatalogo)
            SetFalhaCatalogo(true);
        else
            SetFalhaDeclaracao(true);
        mostra(QStringLiteral("Não foi possível executar a consulta. Mensagem retornada: ") + mensagemDe(e));
        encerra();
    }
    return true;
}

bool TColecao::AbreConsulta(fb::Query& dataSet) {
    if (FalhaCatalogo())
        return false;
    try {
        dataSet.open();
    } catch (const std::exception& e) {
        if (m_colecaoCatalogo)
            SetFalhaCatalogo(true);
        else
            SetFalhaDeclaracao(true);
        if (semMemoria(e))
            mostra(kMemoria + u'\r' +
                   QStringLiteral("O programa será fechado automaticamente. Mensagem retornada: ") +
                   mensagemDe(e));
        else
            mostra(QStringLiteral("Não foi possível abrir a consulta. Mensagem retornada: ") + mensagemDe(e) +
                   u'.' + u'\r' +
                   QStringLiteral("O programa será fechado automaticamente. Por favor entrar em contato com "
                                  "o suporte Zorv."));
        encerra();
    }
    return true;
}

bool TColecao::TentaAbrirConsulta(fb::Query& dataSet) {
    if (FalhaCatalogo())
        return false;
    try {
        dataSet.open();
    } catch (const std::exception& e) {
        SetFalhaDeclaracao(true);
        if (semMemoria(e))
            mostra(kMemoria +
                   QStringLiteral(" Deve-se obrigatóriamente reiniciar o programa. Mensagem retornada: ") +
                   mensagemDe(e));
        else
            mostra(QStringLiteral("Não foi possível abrir a consulta. Mensagem retornada: ") + mensagemDe(e));
        return false;
    }
    return true;
}

// ---- Database files -------------------------------------------------------------------------

QString TColecao::NomeCatalogo() {
    return ConstrutorBancos::NomeCatalogo;
}

QString TColecao::NomeModelo() {
    return ConstrutorBancos::NomeModelo;
}

QString TColecao::NomeArquivoDeclaracao(const QString& ni, const QString& anoCalendario) {
    static const QRegularExpression kNi(QStringLiteral("^(\\d{11}|\\d{14})$"));
    static const QRegularExpression kAno(QStringLiteral("^\\d{4}$"));
    if (!kNi.match(ni).hasMatch() || !kAno.match(anoCalendario).hasMatch())
        return {};
    return NomeArquivoChave(ni + anoCalendario);
}

QString TColecao::NomeArquivoChave(const QString& chave) {
    return QStringLiteral("ZORV2013") + chave + QStringLiteral(".FDB");
}

QString TColecao::CaminhoCatalogo() {
    const QString pasta = DiretorioDados();
    const QString achado = folders::findCaseInsensitive(pasta, NomeCatalogo());
    if (!achado.isEmpty())
        return achado;
    const QString caminho = QDir(pasta).filePath(NomeCatalogo());
    ConstrutorBancos::constroiCatalogo(caminho);
    return caminho;
}

QString TColecao::CaminhoModelo() {
    const QString pasta = DiretorioDados();
    const QString achado = folders::findCaseInsensitive(pasta, NomeModelo());
    if (!achado.isEmpty())
        return achado;
    const QString caminho = QDir(pasta).filePath(NomeModelo());
    ConstrutorBancos::constroiModelo(caminho);
    return caminho;
}

bool TColecao::CriaArquivoDoModelo(const QString& nomeArquivo, QString* motivo) {
    auto falha = [motivo](const QString& texto) {
        if (motivo)
            *motivo = texto;
        return false;
    };
    if (!nomeSimples(nomeArquivo))
        return falha(QStringLiteral("nome de arquivo inválido: %1").arg(nomeArquivo));
    const QString pasta = DiretorioDados();
    QString modelo;
    try {
        modelo = CaminhoModelo();
    } catch (const std::exception& e) {
        return falha(mensagemDe(e));
    }
    const QString destino = QDir(pasta).filePath(nomeArquivo);
    const QString outraGrafia = folders::findCaseInsensitive(pasta, nomeArquivo);
    // A half-made copy must never carry the declaration's name.
    const QString temporario = destino + QStringLiteral(".%1.copia").arg(QCoreApplication::applicationPid());
    QFile::remove(temporario);
    if (!QFile::copy(modelo, temporario)) {
        QFile::remove(temporario);
        return falha(QStringLiteral("não foi possível copiar %1").arg(QFileInfo(modelo).fileName()));
    }
    QFile::setPermissions(temporario,
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    if (QFileInfo(temporario).size() != QFileInfo(modelo).size()) {
        QFile::remove(temporario);
        return falha(QStringLiteral("a cópia de %1 ficou incompleta").arg(QFileInfo(modelo).fileName()));
    }
    try {
        fb::Connection copia;
        conecta(copia, temporario);
        const Versao v = leVersao(copia, false);
        copia.disconnect();
        if (v.ano != kAnoVersao || v.versao < kVersaoMinimaColecao) {
            QFile::remove(temporario);
            return falha(kTextoVersao);
        }
    } catch (const std::exception& e) {
        QFile::remove(temporario);
        return falha(mensagemDe(e));
    }
    if (std::rename(QFile::encodeName(temporario).constData(), QFile::encodeName(destino).constData()) != 0) {
        QFile::remove(temporario);
        return falha(QStringLiteral("não foi possível renomear a cópia para %1").arg(nomeArquivo));
    }
    // The name is written in one spelling: the old file in another one goes.
    if (!outraGrafia.isEmpty() && QFileInfo(outraGrafia).fileName() != nomeArquivo)
        QFile::remove(outraGrafia);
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
    auto falhou = [catalogo] { return catalogo ? FalhaCatalogo() : FalhaDeclaracao(); };
    auto marca = [catalogo] {
        if (catalogo)
            SetFalhaCatalogo(true);
        else
            SetFalhaDeclaracao(true);
    };
    Versao v;
    try {
        if (!banco)
            throw fb::FbError(QStringLiteral("Banco de dados não conectado"), 0);
        v = leVersao(*banco, !catalogo);
    } catch (const std::exception&) {
        const bool jaFalhou = falhou();
        marca();
        if (!jaFalhou)
            mostra(kTextoVersao);
        encerra();
    }
    const bool anoCerto = v.ano == kAnoVersao;
    if (!anoCerto) {
        if (!falhou())
            mostra(kTextoVersao);
        marca();
    }
    m_versaoBanco = -1;
    if (v.versao < kVersaoMinimaColecao) {
        if (!falhou())
            mostra(kTextoVersao);
        marca();
        return;
    }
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
    if (m_versaoBanco == kVersaoMinimaColecao)
        AtualizaVersao(*m_bancoCatalogo);
}

void TColecao::AtualizaVersaoDeclaracao() {
    if (!m_bancoDeclaracao)
        return;
    if (m_geracao.isEmpty()) {
        TUnidadeTrabalho trabalho(m_bancoDeclaracao, fb::TransactionOptions{.wait = fb::WaitMode::NoWait});
        try {
            fb::Query q(&trabalho.Transacao());
            q.setSql(kSqlGeracao);
            q.param(QStringLiteral("GERACAO")).setString(QStringLiteral("Versão 1.3").left(50));
            q.execute();
            trabalho.Confirma();
        } catch (const std::exception& e) {
            // The database keeps its old text; the next check tries again.
            qWarning("GERACAO não atualizada: %s", e.what());
        }
    }
    if (m_versaoBanco != kVersaoAtual && m_versaoBanco == kVersaoMinimaColecao)
        AtualizaVersao(*m_bancoDeclaracao);
}

bool TColecao::AtualizaVersao(fb::Connection& banco) {
    // The twelve statements and the new version number go together or not at all.
    TUnidadeTrabalho trabalho(&banco, fb::TransactionOptions{.wait = fb::WaitMode::NoWait});
    try {
        if (!AtualizaTabelaCodRet(trabalho.Transacao())) {
            trabalho.Desfaz();
            return false;
        }
        fb::Query q(&trabalho.Transacao());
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

bool TColecao::AtualizaTabelaCodRet(fb::Transaction& transacao) {
    carregaRecursoSchemaUmaVez();
    QFile arquivo(kScriptAtualizacao);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        qWarning("Script de atualização %s não encontrado", qPrintable(kScriptAtualizacao));
        return false;
    }
    const QStringList instrucoes = fb::splitScript(QString::fromUtf8(arquivo.readAll()));
    if (instrucoes.isEmpty())
        return false;
    const QList<fb::ScriptFailure> falhas = fb::runScript(transacao, instrucoes, true);
    for (const fb::ScriptFailure& f : falhas)
        qWarning("Atualização da tabela CODRET, instrução %d: %s", f.statement + 1, qPrintable(f.message));
    return falhas.isEmpty();
}

InstrucoesSql TColecao::Instrucoes() {
    const auto C = InstrucaoSql::Banco::Catalogo;
    const auto D = InstrucaoSql::Banco::Declaracao;
    return {{QStringLiteral("TColecao.VerificaVersao"), C, kSqlVersaoColecao},
            {QStringLiteral("TColecao.VerificaVersao"), D, kSqlVersaoColecao},
            {QStringLiteral("TColecao.AtualizaVersaoDeclaracao"), D, kSqlGeracao},
            {QStringLiteral("TColecao.AtualizaVersao"), C, kSqlNovaVersao},
            {QStringLiteral("TColecao.AtualizaVersao"), D, kSqlNovaVersao}};
}

} // namespace zorv

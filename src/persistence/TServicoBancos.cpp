/*
 * Owns the database connections of a run and decides what happens when one fails. Work reaches the
 * catalogue and the declaration through connections kept in one list, with two plain pointers
 * marking which is which; closing one also renews or drops the seal of its file. Failures pass
 * through one path: the kind is found, the database is marked if it can no longer be used, the
 * message is shown once and the operation is interrupted by an exception. Within a FalhaContida
 * the message is kept and thrown to the caller instead. It also builds the catalogue, the template
 * and new declaration files.
 */
#include "persistence/TServicoBancos.h"
#include "persistence/TConexoesBanco.h"

#include <cstdio>
#include <new>
#include <optional>
#include <stdexcept>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "model/TErro.h"
#include "model/Util.h"
#include "persistence/ConstrutorBancos.h"
#include "persistence/FalhaBanco.h"
#include "persistence/TIdentidadeBanco.h"
#include "persistence/TInsercaoDireta.h"
#include "persistence/TSelosBanco.h"
#include "persistence/TUnidadeTrabalho.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Credentials.h"
#include "platform/fb/FbEnvironment.h"
#include "platform/fb/FbError.h"
#include "platform/fb/Query.h"
#include "platform/files/Folders.h"

namespace zorv {

namespace {

// Collections are made in many places with no owner at hand: they take the
// service their run put in use.
TServicoBancos* g_bancosEmUso = nullptr;

const QString kConexaoFalhou = QStringLiteral("Não foi possível estabelecer a conexão com o banco de dados ");
const QString kMensagemRetornada = QStringLiteral(". Mensagem retornada: ");
const QString kRetornadaOperacao = QStringLiteral(" Mensagem retornada: ");
const QString kLeituraVersao = QStringLiteral("SELECT * FROM VERSAO");

} // namespace

// ---- Contained failures ------------------------------------------------------------

TServicoBancos::FalhaContida::FalhaContida(TServicoBancos& bancos)
    : m_bancos(bancos), m_falhaCatalogo(bancos.m_falhaCatalogo), m_falhaDeclaracao(bancos.m_falhaDeclaracao) {
    // A counter and not a flag, so that contained stretches can nest. While it is above zero,
    // Mostra keeps the text and Interrompe throws it.
    ++m_bancos.m_contidas;
}

TServicoBancos::FalhaContida::FalhaContida() : FalhaContida(EmUso()) {}

TServicoBancos::FalhaContida::~FalhaContida() {
    --m_bancos.m_contidas;
    // Puts the marks back as they were on entry, so a failure inside the stretch does not close
    // the databases for the code outside.
    m_bancos.m_falhaCatalogo = m_falhaCatalogo;
    m_bancos.m_falhaDeclaracao = m_falhaDeclaracao;
    // The kept message goes only with the outermost stretch; an inner one leaves it for those
    // around it.
    if (m_bancos.m_contidas == 0)
        m_bancos.m_mensagemContida.clear();
}

// ---- The service ---------------------------------------------------------------------

TServicoBancos::TServicoBancos() = default;

TServicoBancos::~TServicoBancos() {
    // Another service may have been put in use since; only this one's own registration is removed.
    if (g_bancosEmUso == this)
        g_bancosEmUso = nullptr;
    for (const auto& banco : m_conexoes) {
        // Caught for each connection, since a destructor must not throw and one failed closing
        // must not keep the others attached.
        try {
            if (banco->connected())
                Desliga(*banco);
        } catch (const std::exception& e) {
            qWarning("Conexão não encerrada: %s", e.what());
        }
    }
}

void TServicoBancos::Desliga(fb::Connection& banco, bool selar) {
    const bool declaracao = &banco == m_declaracao;
    const bool catalogo = &banco == m_catalogo;
    // Seals belong to the files of the catalogue and of the declaration; another connection is
    // just closed.
    if (!declaracao && !catalogo) {
        banco.disconnect();
        return;
    }
    // A session that met no failure leaves the file as the engine wrote it:
    // vouched for, so that the next opening needs no check by the engine.
    const QString caminho = banco.databaseName();
    std::optional<TIdentidadeBanco> identidade;
    // Sealing demands all of it: the caller wants it, this database is not marked as failed, and
    // no contained stretch is running, whose failures could be wiped from the marks when it ends.
    if (selar && !(declaracao ? m_falhaDeclaracao : m_falhaCatalogo) && m_contidas == 0) {
        try {
            // The identity comes from the file's own rows, so it must be read while still
            // attached. If that fails, the file is closed unsealed.
            identidade = TIdentidadeBanco::Le(banco);
        } catch (const std::exception&) {
            identidade.reset();
        }
    }
    // Detaching precedes the seal, which is taken from the file's bytes: what the engine still
    // writes on closing has to be in them.
    banco.disconnect();
    if (identidade)
        TSelosBanco::SelaComoEsta(caminho, *identidade);
    else
        TSelosBanco::Esquece(caminho);
}

// Code that runs with no service in use is a programming error, hence a logic_error and not a
// database message.
TServicoBancos& TServicoBancos::EmUso() {
    if (!g_bancosEmUso)
        throw std::logic_error("nenhum serviço de bancos em uso");
    return *g_bancosEmUso;
}

// Puts a service in use for the life of this object and restores the former one at its end. Nested
// uses must therefore end in the reverse order of their start, as local objects do.
TUsoBancos::TUsoBancos(TServicoBancos& bancos) : m_anterior(g_bancosEmUso) {
    g_bancosEmUso = &bancos;
}

TUsoBancos::~TUsoBancos() {
    g_bancosEmUso = m_anterior;
}

// ---- Connections ----------------------------------------------------------------------

fb::Connection* TServicoBancos::NovaConexao() {
    m_conexoes.push_back(TConexoesBanco::Nova());
    return m_conexoes.back().get();
}

// The one catalogue connection of the run. Whoever holds it (a collection's
// transaction, a unit of work) finds it attached again on next use after it
// was closed, the file at its name being the catalogue of that moment.
fb::Connection* TServicoBancos::ObjetoCatalogo() {
    if (!m_catalogo) {
        m_catalogo = NovaConexao();
        m_catalogo->setReconnectOnUse(true);
    }
    return m_catalogo;
}

fb::Connection* TServicoBancos::ConexaoCatalogo() {
    if (m_catalogo && m_catalogo->connected())
        return m_catalogo;
    // The object is made even if attaching then fails, so later calls work with the same pointer
    // and try again.
    ObjetoCatalogo();
    // A first guess, so that the failure message can name the file when CaminhoCatalogo itself
    // throws, for instance while building it.
    QString caminho = QDir(DiretorioDados()).filePath(NomeCatalogo());
    try {
        caminho = CaminhoCatalogo();
        Conecta(*m_catalogo, caminho);
    } catch (const std::exception& ex) {
        SetFalhaCatalogo(true);
        Mostra(MensagemFalhaCatalogo(caminho, ex));
        // Interrompe ends in an exception whichever way it goes, so the return below is reached
        // only with the catalogue attached.
        Interrompe(ClassificaFalha(ex));
    }
    return m_catalogo;
}

std::unique_ptr<TUnidadeTrabalho> TServicoBancos::UnidadeCatalogo(const fb::TransactionOptions& opcoes) {
    return std::make_unique<TUnidadeTrabalho>(ConexaoCatalogo(), opcoes);
}

void TServicoBancos::AplicaNoCatalogo(const TCatalogoPendente::Parametros& linha, int situacao) {
    // The unit of work is a temporary that lives until the end of this statement, just long enough
    // for Aplica.
    TCatalogoPendente::Aplica(*UnidadeCatalogo(TUnidadeTrabalho::Instantaneo()), linha, situacao);
}

std::unique_ptr<TUnidadeTrabalho>
TServicoBancos::UnidadeDeclaracao(const fb::TransactionOptions& opcoes) const {
    // Null means that there is no declaration connection object; one that exists but is detached
    // still yields a unit. BancoDeclaracaoConectado answers whether a file is attached.
    return m_declaracao ? std::make_unique<TUnidadeTrabalho>(m_declaracao, opcoes) : nullptr;
}

bool TServicoBancos::BancoDeclaracaoConectado() const {
    return m_declaracao && m_declaracao->connected();
}

QString TServicoBancos::ArquivoDeclaracao() const {
    return BancoDeclaracaoConectado() ? m_declaracao->databaseName() : QString();
}

void TServicoBancos::AbreBancoModelo() {
    // The list owns the connection and m_declaracao only points into it. From here on the template
    // stands as the open declaration.
    m_conexoes.push_back(CriaBancoModelo());
    m_declaracao = m_conexoes.back().get();
}

// The connection belongs to the caller and joins the service's list only if the caller puts it
// there. A failure is marked against the declaration, as the template is used in its place.
std::unique_ptr<fb::Connection> TServicoBancos::CriaBancoModelo() {
    auto banco = TConexoesBanco::Nova();
    QString caminho = QDir(DiretorioDados()).filePath(NomeModelo());
    try {
        caminho = CaminhoModelo();
        Conecta(*banco, caminho);
    } catch (const std::exception& ex) {
        SetFalhaDeclaracao(true);
        Mostra(kConexaoFalhou + caminho + kMensagemRetornada + MensagemDe(ex));
        Interrompe(ClassificaFalha(ex));
    }
    return banco;
}

void TServicoBancos::FechaBancos() {
    for (const auto& banco : m_conexoes) {
        if (banco->connected()) {
            Desliga(*banco);
            Envelhece(banco.get());
        }
    }
    // The shared connections stay the same objects, for whoever holds them:
    // the catalogue attaches again on next use, and the declaration one
    // forgets its file (it may be replaced), so that collections bound to it
    // are out of date and the next declaration opened binds it anew.
    if (m_declaracao && !m_declaracao->databaseName().isEmpty()) {
        m_declaracao->setDatabaseName(QString());
        Envelhece(m_declaracao);
    }
}

// With `selar` false the file's seal is forgotten on closing, so its next opening goes through the
// engine's check.
void TServicoBancos::FechaBancoDeclaracao(bool selar) {
    if (!m_declaracao)
        return;
    if (m_declaracao->connected())
        Desliga(*m_declaracao, selar);
    // Cleared only after Desliga, which reads the name to know whose seal to write. It is cleared
    // for a detached connection too, so that it no longer points at the old file.
    m_declaracao->setDatabaseName(QString());
    Envelhece(m_declaracao);
}

void TServicoBancos::FechaBancoCatalogo() {
    if (m_catalogo && m_catalogo->connected()) {
        Desliga(*m_catalogo);
        Envelhece(m_catalogo);
    }
}

void TServicoBancos::FechaBancosDoArquivo(const QString& caminho) {
    // Both paths are made absolute and compared without regard to case, so another spelling of the
    // same name still closes its connection.
    const QString alvo = QFileInfo(caminho).absoluteFilePath();
    for (const auto& banco : m_conexoes) {
        if (!banco->connected() ||
            QFileInfo(banco->databaseName()).absoluteFilePath().compare(alvo, Qt::CaseInsensitive) != 0)
            continue;
        Desliga(*banco);
        Envelhece(banco.get());
        // Only the declaration loses its file name; the catalogue keeps its own, which attaching
        // again on next use relies on.
        if (banco.get() == m_declaracao)
            banco->setDatabaseName(QString());
    }
}

// ---- The interruption -----------------------------------------------------------------

TServicoBancos::AoInterromper TServicoBancos::SetAoInterromper(AoInterromper aoInterromper) {
    AoInterromper anterior = std::move(m_aoInterromper);
    m_aoInterromper = std::move(aoInterromper);
    return anterior;
}

// In a contained stretch nothing reaches the screen: the text waits for Interrompe to throw it,
// and a later message replaces an earlier one.
void TServicoBancos::Mostra(const QString& texto) {
    if (m_contidas > 0) {
        m_mensagemContida = texto;
        return;
    }
    TErro::ExibeMensagem(texto, TErro::Erro, TErro::BotaoOk, 0);
}

// Does not return. In a contained stretch it throws the kept text and empties it; otherwise the
// registered handler runs first and may throw an exception of its own, and if it comes back
// OperacaoInterrompida is thrown.
void TServicoBancos::Interrompe(TFalhaBanco falha) {
    if (m_contidas > 0)
        throw FalhaDeBanco(std::exchange(m_mensagemContida, QString()));
    if (m_aoInterromper)
        m_aoInterromper(falha);
    throw OperacaoInterrompida(falha);
}

void TServicoBancos::FalhaOperacao(const QString& inicio, const std::exception& e, Banco banco,
                                   bool sempreMarca) {
    FalhaOperacao(
        [&inicio](const QString& explicacao) -> QString { return inicio + kRetornadaOperacao + explicacao; },
        e, banco, sempreMarca);
}

// Callers can count on this not returning, because it ends in Interrompe even when no message is
// shown. `mensagem` receives the explanation and places it in the caller's own sentence.
void TServicoBancos::FalhaOperacao(const std::function<QString(const QString&)>& mensagem,
                                   const std::exception& e, Banco banco, bool sempreMarca) {
    const TFalhaBanco falha = ClassificaFalha(e);
    // A database already said to be closed says nothing more.
    const bool jaFalhou = banco == Banco::Catalogo ? m_falhaCatalogo : m_falhaDeclaracao;
    // The former mark was read just above, before this failure sets it; read afterwards, the first
    // failure would silence its own message. `sempreMarca` closes the database even for a failure
    // that would let work go on.
    const bool fecha = sempreMarca || FalhaImpedeContinuar(falha);
    if (fecha)
        SetFalha(banco);
    if (!jaFalhou)
        Mostra(mensagem(ExplicacaoOperacao(e, fecha, banco)));
    Interrompe(falha);
}

QString TServicoBancos::MensagemOperacao(const QString& inicio, const std::exception& e, bool fecha,
                                         Banco banco) {
    return inicio + kRetornadaOperacao + ExplicacaoOperacao(e, fecha, banco);
}

// Joins up to three parts: what happened with what to do, the notice that the database will be
// closed, and the cause. The notice appears only when `fecha` says so and differs between
// declaration and catalogue.
QString TServicoBancos::ExplicacaoOperacao(const std::exception& e, bool fecha, Banco banco) {
    const TFalhaBanco falha = ClassificaFalha(e);
    QString texto =
        falha == TFalhaBanco::Outra
            ? QStringLiteral("O banco de dados recusou a operação. Confira os dados informados e tente "
                             "novamente; se o erro persistir, use a opção \"Verificação de consistência do "
                             "banco de dados\".")
            : OcorridoFalha(falha) + u' ' + OQueFazerFalha(falha, TOperacaoBanco::Abertura);
    if (fecha)
        texto +=
            banco == Banco::Declaracao
                ? QStringLiteral(" A declaração será fechada para que nada mais seja gravado nela; "
                                 "abra-a novamente para continuar.")
                : QStringLiteral(" O catálogo de declarações não será mais usado nesta execução: feche o "
                                 "programa e abra-o novamente.");
    // The engine's bare message is used here, because MensagemDe would add the explanation that
    // already opens this text.
    const auto* f = dynamic_cast<const fb::FbError*>(&e);
    return texto + QStringLiteral(" Causa: ") + (f ? f->message() : MensagemDe(e));
}

// For exceptions that reached the outer level without being shown. False means that the exception
// is not a database failure and is still the caller's to handle.
bool TServicoBancos::MostraFalhaEscapada(const std::exception& e) {
    if (const auto* contida = dynamic_cast<const FalhaDeBanco*>(&e)) {
        // This one already carries a finished message from a contained stretch, so nothing is
        // added or marked.
        TErro::ExibeMensagem(contida->Mensagem(), TErro::Erro, TErro::BotaoOk, 0);
        return true;
    }
    if (!dynamic_cast<const fb::FbError*>(&e))
        return false;
    // Which database it came from is not known: the declaration's, when one
    // is open, is the one the program goes on without.
    const bool fecha = FalhaImpedeContinuar(ClassificaFalha(e)) && g_bancosEmUso &&
                       g_bancosEmUso->BancoDeclaracaoConectado();
    if (fecha)
        g_bancosEmUso->SetFalhaDeclaracao(true);
    TErro::ExibeMensagem(MensagemOperacao(QStringLiteral("Não foi possível concluir a operação."), e, fecha,
                                          Banco::Declaracao),
                         TErro::Erro, TErro::BotaoOk, 0);
    return true;
}

// Whatever is not the catalogue's connection counts as the declaration's, a null pointer included.
TServicoBancos::Banco TServicoBancos::BancoDe(const fb::Connection* banco) const {
    return banco && banco == m_catalogo ? Banco::Catalogo : Banco::Declaracao;
}

// ---- Statement helpers -------------------------------------------------------------------

namespace {

// Runs a procedure's work; a failure is shown under its name and
// interrupts the operation.
template <typename F>
bool executaComoProcedure(TServicoBancos& bancos, const QString& nome, TServicoBancos::Banco banco,
                          F&& executa) {
    // Once the catalogue has failed, nothing more is tried and the answer is false without a
    // message. A failure of the work itself does not give false: it leaves through FalhaOperacao
    // as an exception.
    if (bancos.FalhaCatalogo())
        return false;
    try {
        executa();
    } catch (const std::exception& e) {
        bancos.FalhaOperacao(QStringLiteral("Não foi possível executar a procedure ") + nome + u'.', e,
                             banco);
    }
    return true;
}

} // namespace

bool TServicoBancos::ExecutaProcedure(fb::StoredProc& proc) {
    return executaComoProcedure(*this, proc.name(), BancoDe(TUnidadeTrabalho::BancoDe(proc.query())),
                                [&proc] { proc.execute(); });
}

bool TServicoBancos::ExecutaInsercao(TInsercaoDireta& insercao, TUnidadeTrabalho& unidade, qint64& chave) {
    // `chave` is assigned only when the insertion succeeds; otherwise the caller's value stays.
    return executaComoProcedure(*this, insercao.Nome(), BancoDe(unidade.Banco()),
                                [&] { chave = insercao.Insere(unidade); });
}

bool TServicoBancos::ExecutaComo(const QString& nome, const std::function<void()>& trabalho) {
    // The work is opaque here, so its failures are put down to the declaration.
    return executaComoProcedure(*this, nome, Banco::Declaracao, trabalho);
}

bool TServicoBancos::ExecutaInsercao(TInsercaoFilho& insercao, TUnidadeTrabalho& unidade, qint64 item) {
    return executaComoProcedure(*this, insercao.Nome(), BancoDe(unidade.Banco()),
                                [&] { insercao.Insere(item, unidade); });
}

// Unlike the procedures above, a failure here does not interrupt: it marks the declaration as
// failed, shows the message unless it was already marked, and returns false. The caller has to
// test the answer before reading rows.
bool TServicoBancos::TentaAbrirConsulta(fb::Query& dataSet) {
    if (FalhaCatalogo())
        return false;
    try {
        dataSet.open();
    } catch (const std::exception& e) {
        // The program goes on without the declaration: said with the rest.
        const bool jaFalhou = FalhaDeclaracao();
        SetFalhaDeclaracao(true);
        if (!jaFalhou)
            Mostra(MensagemOperacao(SemMemoria(e)
                                        ? QStringLiteral("Recurso de Memória insuficiente para esta "
                                                         "operação. Esta execução do sistema está "
                                                         "instável. Deve-se obrigatóriamente "
                                                         "reiniciar o programa.")
                                        : QStringLiteral("Não foi possível abrir a consulta."),
                                    e, true, Banco::Declaracao));
        return false;
    }
    return true;
}

// ---- Database files -------------------------------------------------------------------------

QString TServicoBancos::NomeCatalogo() {
    return ConstrutorBancos::NomeCatalogo;
}

QString TServicoBancos::NomeModelo() {
    return ConstrutorBancos::NomeModelo;
}

QString TServicoBancos::NomeArquivoDeclaracao(const QString& ni, const QString& anoCalendario) {
    static const QRegularExpression kNi(QStringLiteral("^(\\d{11}|\\d{14})$"));
    static const QRegularExpression kAno(QStringLiteral("^\\d{4}$"));
    // An empty result tells the caller that the number or the year is malformed. A good pair such
    // as 12345678901 and 2013 gives ZORV2013123456789012013.FDB.
    if (!kNi.match(ni).hasMatch() || !kAno.match(anoCalendario).hasMatch())
        return {};
    return NomeArquivoChave(ni + anoCalendario);
}

QString TServicoBancos::NomeArquivoChave(const QString& chave) {
    // The prefix has eight characters, and TPortaArquivos cuts exactly that many to get the number
    // and year back; the two must change together.
    return QStringLiteral("ZORV2013") + chave + QStringLiteral(".FDB");
}

// Asking for the path has an effect: when no spelling of the name is found in the folder, the
// catalogue is built there. The path returned carries the spelling found on disk.
QString TServicoBancos::CaminhoCatalogo() {
    const QString pasta = DiretorioDados();
    const QString achado = folders::findCaseInsensitive(pasta, NomeCatalogo());
    if (!achado.isEmpty())
        return achado;
    const QString caminho = QDir(pasta).filePath(NomeCatalogo());
    ConstrutorBancos::constroiCatalogo(caminho);
    return caminho;
}

QString TServicoBancos::CaminhoModelo() {
    const QString pasta = DiretorioDados();
    const QString achado = folders::findCaseInsensitive(pasta, NomeModelo());
    if (!achado.isEmpty())
        return achado;
    const QString caminho = QDir(pasta).filePath(NomeModelo());
    ConstrutorBancos::constroiModelo(caminho);
    return caminho;
}

// Works on a temporary copy until it is proved good: copied, made writable, compared in size,
// attached to read its version, detached and only then renamed. Each failure past the copy removes
// the temporary file, and `motivo`, which may be null, receives the reason.
bool TServicoBancos::CriaArquivoDoModelo(const QString& nomeArquivo, QString* motivo) {
    auto falha = [motivo](const QString& texto) {
        if (motivo)
            *motivo = texto;
        return false;
    };
    if (!NomeSimples(nomeArquivo))
        return falha(QStringLiteral("nome de arquivo inválido: %1").arg(nomeArquivo));
    const QString pasta = DiretorioDados();
    QString modelo;
    try {
        modelo = CaminhoModelo();
    } catch (const std::exception& e) {
        return falha(MensagemDe(e));
    }
    const QString destino = QDir(pasta).filePath(nomeArquivo);
    // Looked up before the rename, while a file in another spelling can still be found without the
    // new one in the way.
    const QString outraGrafia = folders::findCaseInsensitive(pasta, nomeArquivo);
    // A half-made copy must never carry the declaration's name.
    const QString temporario = destino + QStringLiteral(".%1.copia").arg(QCoreApplication::applicationPid());
    // QFile::copy does not overwrite, so a leftover of this name would make it fail.
    QFile::remove(temporario);
    if (!QFile::copy(modelo, temporario)) {
        QFile::remove(temporario);
        return falha(QStringLiteral("não foi possível copiar %1").arg(QFileInfo(modelo).fileName()));
    }
    // The copy takes over the template's permissions, and a read-only template would give a
    // declaration that cannot be written.
    QFile::setPermissions(temporario,
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    if (QFileInfo(temporario).size() != QFileInfo(modelo).size()) {
        QFile::remove(temporario);
        return falha(QStringLiteral("a cópia de %1 ficou incompleta").arg(QFileInfo(modelo).fileName()));
    }
    try {
        fb::Connection copia = TConexoesBanco::Propria();
        Conecta(copia, temporario);
        const Versao v = LeVersao(copia, false);
        // Detached before the file is renamed or removed, so that the engine no longer holds it
        // under the temporary name.
        copia.disconnect();
        // The year must be exactly the expected one, while the version may be any from the minimum
        // upwards.
        if (v.ano != kAnoVersao || v.versao < kVersaoMinima) {
            QFile::remove(temporario);
            return falha(TextoVersao());
        }
    } catch (const std::exception& e) {
        QFile::remove(temporario);
        return falha(MensagemDe(e));
    }
    // On POSIX systems std::rename replaces an existing file in one step, where QFile::rename
    // would refuse; a reader sees either the old file or the complete new one.
    if (std::rename(QFile::encodeName(temporario).constData(), QFile::encodeName(destino).constData()) != 0) {
        QFile::remove(temporario);
        return falha(QStringLiteral("não foi possível renomear a cópia para %1").arg(nomeArquivo));
    }
    // The name is written in one spelling: the old file in another one goes.
    if (!outraGrafia.isEmpty() && QFileInfo(outraGrafia).fileName() != nomeArquivo)
        QFile::remove(outraGrafia);
    return true;
}

// ---- Shared with the collections ------------------------------------------------------------

InstrucoesSql TServicoBancos::Instrucoes() {
    // The same statement appears twice because LeVersao reads both kinds of database.
    return {{QStringLiteral("TServicoBancos.LeVersao"), InstrucaoSql::Banco::Catalogo, kLeituraVersao},
            {QStringLiteral("TServicoBancos.LeVersao"), InstrucaoSql::Banco::Declaracao, kLeituraVersao}};
}

TServicoBancos::Versao TServicoBancos::LeVersao(fb::Connection& banco, bool comGeracao) {
    TUnidadeTrabalho trabalho(&banco, TUnidadeTrabalho::LeituraConfirmada());
    fb::Query q = trabalho.ConsultaLocal();
    q.setSql(kLeituraVersao);
    q.open();
    Versao v;
    const int iAno = q.field(QStringLiteral("ANO")).index();
    const int iVersao = q.field(QStringLiteral("VERSAO")).index();
    // GERACAO is looked up only on request; -1 marks it as not wanted. A table without rows leaves
    // the returned Versao with its initial values.
    const int iGeracao = comGeracao ? q.field(QStringLiteral("GERACAO")).index() : -1;
    if (!q.isEmpty()) {
        v.ano = q.field(iAno).asInt();
        v.versao = q.field(iVersao).asInt();
        if (iGeracao >= 0)
            v.geracao = q.field(iGeracao).asTrimmed();
    }
    q.close();
    trabalho.Confirma();
    return v;
}

QString TServicoBancos::TextoVersao() {
    return QStringLiteral("A versão do banco de dados é incompatível com esta versão do programa.");
}

// The database's message of any failure; one the user can act on leads
// with what happened and what to do.
QString TServicoBancos::MensagemDe(const std::exception& e) {
    // The engine's errors get the explanation for the user, the program's own TErro gives its
    // message as it is, and anything else gives its what() text.
    if (const auto* f = dynamic_cast<const fb::FbError*>(&e))
        return ExplicaFalha(*f, TOperacaoBanco::Abertura);
    if (const auto* t = dynamic_cast<const TErro*>(&e))
        return t->Message();
    return QString::fromUtf8(e.what());
}

QString TServicoBancos::MensagemFalhaCatalogo(const QString& caminho, const std::exception& e) {
    const auto* f = dynamic_cast<const fb::FbError*>(&e);
    return MensagemFalhaCatalogo(caminho, ClassificaFalha(e), f ? f->message() : MensagemDe(e));
}

QString TServicoBancos::MensagemFalhaCatalogo(const QString& caminho, TFalhaBanco falha,
                                              const QString& causa) {
    // The catalogue is not at fault: told as the lock folder's, as at start-up.
    if (falha == TFalhaBanco::PastaTravas)
        return MensagemPastaTravas(fb::pastaTravas(), causa);
    const QString ocorrido = OcorridoFalha(falha);
    return QStringLiteral("Não foi possível abrir o catálogo de declarações do programa (%1). %2%3 Causa: %4")
        .arg(QDir::toNativeSeparators(caminho), ocorrido.isEmpty() ? QString() : ocorrido + u' ',
             OQueFazerFalha(falha, TOperacaoBanco::Catalogo), causa);
}

// Closes first, so a connection in use can be pointed at another file; name and credentials have
// to be set before connect. Failures are left to the caller, who knows which database to blame.
void TServicoBancos::Conecta(fb::Connection& banco, const QString& caminho) {
    banco.disconnect();
    banco.setDatabaseName(caminho);
    const fb::Credentials& c = fb::databaseCredentials();
    banco.setCredentials(c.userName, c.password);
    banco.connect();
}

bool TServicoBancos::SemMemoria(const std::exception& e) {
    if (dynamic_cast<const std::bad_alloc*>(&e))
        return true;
    const auto* f = dynamic_cast<const fb::FbError*>(&e);
    return f && f->outOfMemory();
}

bool TServicoBancos::NomeSimples(const QString& nome) {
    // Both separators are refused on every platform, along with the two dot names, so the name
    // joined to the data folder cannot lead out of it through a path.
    return !nome.isEmpty() && nome != u"." && nome != u".." && !nome.contains(u'/') && !nome.contains(u'\\');
}

} // namespace zorv

#include "persistence/ConstrutorBancos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <limits>
#include <stdexcept>
#include <utility>

#include "model/TArquivoIni.h"
#include "model/Util.h"
#include "persistence/FalhaBanco.h"
#include "persistence/TAtualizacaoDefinicoes.h"
#include "persistence/TCatalogoPendente.h"
#include "persistence/TSubstituicaoDados.h"
#include "persistence/TConexoesBanco.h"
#include "platform/fb/Connection.h"
#include "platform/fb/FbEnvironment.h"
#include "platform/fb/FbError.h"
#include "platform/fb/Query.h"
#include "platform/fb/Script.h"
#include "persistence/TUnidadeTrabalho.h"
#include "platform/files/Folders.h"
#include "platform/files/TTemporariosRegistrados.h"

// The scripts live in a static library: their resource must be pulled in.
static void carregaRecursoSchema() {
    Q_INIT_RESOURCE(schema);
}

namespace zorv {

const QString ConstrutorBancos::NomeCatalogo = QStringLiteral("Zorv.FDB");
const QString ConstrutorBancos::NomeModelo = QStringLiteral("ZORV2013PD.FDB");

namespace {

const QString kRaiz = QStringLiteral(":/schema/");

const QString kApagaVersao = QStringLiteral("DELETE FROM VERSAO");
const QString kGravaVersao = QStringLiteral("INSERT INTO VERSAO (ANO, VERSAO) VALUES (:ANO, :VERSAO)");

ConstrutorBancos::AoAvancar& aoAvancar() {
    static ConstrutorBancos::AoAvancar f;
    return f;
}

void avanca(ConstrutorBancos::Etapa etapa) {
    if (aoAvancar())
        aoAvancar()(etapa);
}

[[noreturn]] void falha(const QString& destino, const QString& motivo) {
    throw fb::FbError(QStringLiteral("Não foi possível criar o banco de dados %1: %2")
                          .arg(QFileInfo(destino).fileName(), motivo),
                      0);
}

QStringList dados(const QString& prefixo) {
    carregaRecursoSchema();
    QStringList out;
    const QDir dir(kRaiz + QStringLiteral("data"));
    for (const QString& nome : dir.entryList({prefixo + QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        out.append(kRaiz + QStringLiteral("data/") + nome);
    return out;
}

QString leScript(const QString& destino, const QString& caminho) {
    carregaRecursoSchema();
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        falha(destino, QStringLiteral("script %1 não encontrado").arg(caminho));
    return QString::fromUtf8(f.readAll());
}

void executaScripts(fb::Connection& banco, const QString& destino, const QStringList& scripts) {
    TUnidadeTrabalho trabalho(&banco, TUnidadeTrabalho::Instantaneo());
    for (const QString& caminho : scripts) {
        const QStringList instrucoes = fb::splitScript(leScript(destino, caminho));
        const auto falhas = trabalho.Script(instrucoes, true);
        if (!falhas.isEmpty()) {
            const fb::ScriptFailure& f = falhas.first();
            falha(destino, QStringLiteral("%1, instrução %2: %3\n%4")
                               .arg(QFileInfo(caminho).fileName())
                               .arg(f.statement + 1)
                               .arg(f.message, f.sql.left(200)));
        }
        // Data of one script stays together; the next script starts clean.
        trabalho.ConfirmaRetendo();
        avanca(ConstrutorBancos::Etapa::ScriptExecutado);
    }
    fb::Query versao = trabalho.ConsultaLocal();
    versao.setSql(kApagaVersao);
    versao.execute();
    versao.setSql(kGravaVersao);
    versao.param(QStringLiteral("ANO")).setInt(ConstrutorBancos::AnoVersao);
    versao.param(QStringLiteral("VERSAO")).setInt(ConstrutorBancos::NumeroVersao);
    versao.execute();
    TAtualizacaoDefinicoes::RegistraConstruido(trabalho);
    trabalho.Confirma();
    avanca(ConstrutorBancos::Etapa::VersaoGravada);
}

} // namespace

ConstrutorBancos::ConstrutorBancos(const QString& pasta)
    : m_pasta(pasta.isEmpty() ? folders::dataFolder() : pasta) {}

QStringList ConstrutorBancos::scriptsCatalogo() {
    return QStringList{kRaiz + QStringLiteral("catalogue.sql")} + dados(QStringLiteral("catalogo_"));
}

QStringList ConstrutorBancos::scriptsModelo() {
    return QStringList{kRaiz + QStringLiteral("template.sql"), kRaiz + QStringLiteral("template_anexos.sql"),
                       kRaiz + QStringLiteral("template_vinculos.sql")} +
           dados(QStringLiteral("modelo_"));
}

namespace {

// A process number taken from a leftover's name: false when the process may
// still run (its work then stays), true when it is gone or is this one.
bool processoTerminou(const QString& numero) {
    bool ok = false;
    const qint64 pid = numero.toLongLong(&ok);
    if (!ok || pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return false;
    return pid == QCoreApplication::applicationPid() || (::kill(pid_t(pid), 0) != 0 && errno == ESRCH);
}

} // namespace

QStringList ConstrutorBancos::removeSobras(const QString& pasta) {
    // The process number is the first group.
    static const QRegularExpression padrao(QStringLiteral(
        R"(^.+\.(\d{1,10})\.(?:novo|copia|envelope|importacao)$|^.+\.DEC\.(\d{1,10})\.[A-Za-z0-9]{6}$)"));
    QStringList removidos;
    const QDir dir(pasta);
    for (const QString& nome : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        const QRegularExpressionMatch m = padrao.match(nome);
        if (!m.hasMatch())
            continue;
        const QString numero = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
        if (!processoTerminou(numero))
            continue;
        const QByteArray caminho = QFile::encodeName(dir.filePath(nome));
        struct stat st {};
        // Only a regular file: a link of that name is not followed nor removed.
        if (::lstat(caminho.constData(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        if (::unlink(caminho.constData()) == 0)
            removidos.append(nome);
    }
    return removidos;
}

QStringList ConstrutorBancos::pastasDeCopia() {
    // A backup killed while writing leaves its temporary file where it was
    // going: the program's own folder and the ones the settings remember.
    QStringList pastas{folders::withoutTrailingSeparator(folders::backupFolder())};
    const TArquivoIni ini = TArquivoIni::Programa();
    for (const QStringView chave : {TArquivoIni::ChaveDirCsDefault, TArquivoIni::ChaveDirCsUltimo}) {
        const QString pasta = folders::withoutTrailingSeparator(
            QDir::fromNativeSeparators(ini.LeTexto(TArquivoIni::SecaoCopiaSeguranca, chave, QString())));
        if (QDir::isAbsolutePath(pasta) && !pastas.contains(pasta))
            pastas << pasta;
    }
    return pastas;
}

QStringList ConstrutorBancos::removeSobrasReparo(const QString& pastaTemp) {
    // The repair's working files "<name>.<pid>.<run>.<kind>" and the lock
    // folders of its child steps "reparo-<pid>-XXXXXX"; the first group is the
    // process number of the program that ran the repair.
    static const QRegularExpression arquivo(
        QStringLiteral(R"(^.+\.(\d{1,10})\.\d{1,9}\.(?:FDB|GBK|FBK|CONTA\.FDB|NOVO\.FDB)$)"));
    static const QRegularExpression pastaFilho(QStringLiteral(R"(^reparo-(\d{1,10})-[A-Za-z0-9]{6}$)"));
    QStringList removidos;
    const QDir dir(pastaTemp);
    for (const QString& nome : dir.entryList(
             QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name)) {
        const QRegularExpressionMatch mArquivo = arquivo.match(nome);
        const QRegularExpressionMatch mPasta = pastaFilho.match(nome);
        const QRegularExpressionMatch& m = mArquivo.hasMatch() ? mArquivo : mPasta;
        if (!m.hasMatch() || !processoTerminou(m.captured(1)))
            continue;
        const QString caminho = dir.filePath(nome);
        struct stat st {};
        // Nothing reached through a link is followed nor removed.
        if (::lstat(QFile::encodeName(caminho).constData(), &st) != 0)
            continue;
        const bool removido = mArquivo.hasMatch() ? S_ISREG(st.st_mode) && QFile::remove(caminho)
                                                  : S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
                                                        QDir(caminho).removeRecursively();
        if (removido)
            removidos.append(nome);
    }
    return removidos;
}

QStringList ConstrutorBancos::constroiFaltantes() {
    // A folder that cannot be made is named with its cause, before the
    // engine would fail in its own words on the file inside.
    if (QString causa; !folders::makeFolder(m_pasta, &causa))
        throw std::runtime_error(TextoPastaProgramaNaoCriada(m_pasta, causa).toStdString());
    // A replacement of databases cut short is finished or undone first: the
    // catalogue it brings back must not be taken for missing and rebuilt.
    const bool dadosDoPrograma = QDir(m_pasta).absolutePath() == QDir(folders::dataFolder()).absolutePath();
    TSubstituicaoDados::Recupera(m_pasta, dadosDoPrograma ? pastasDeCopia() : QStringList{});
    // Before the leftovers go: a working copy still there tells that its
    // declaration was not replaced.
    const QString catalogo = folders::findCaseInsensitive(m_pasta, NomeCatalogo);
    if (!catalogo.isEmpty())
        TCatalogoPendente::Recupera(m_pasta, catalogo);
    removeSobras(m_pasta);
    removeSobrasReparo(QDir(m_pasta).filePath(QStringLiteral("TEMP")));
    // What a killed run was writing in the folders the user chose.
    if (dadosDoPrograma)
        TTemporariosRegistrados::Limpa();
    QStringList feitos;
    if (folders::findCaseInsensitive(m_pasta, NomeCatalogo).isEmpty()) {
        constroiCatalogo(QDir(m_pasta).filePath(NomeCatalogo));
        feitos.append(NomeCatalogo);
    }
    const QString modelo = folders::findCaseInsensitive(m_pasta, NomeModelo);
    if (modelo.isEmpty()) {
        constroiModelo(QDir(m_pasta).filePath(NomeModelo));
        feitos.append(NomeModelo);
    } else {
        // A template kept from an earlier run gets the current definitions,
        // so the declarations copied from it start with them.
        TAtualizacaoDefinicoes::AplicaArquivo(modelo);
    }
    return feitos;
}

void ConstrutorBancos::constroiCatalogo(const QString& destino) {
    constroi(destino, scriptsCatalogo());
}

void ConstrutorBancos::constroiModelo(const QString& destino) {
    constroi(destino, scriptsModelo());
}

void ConstrutorBancos::constroi(const QString& destino, const QStringList& scripts) {
    if (QFileInfo::exists(destino))
        falha(destino, QStringLiteral("o arquivo já existe"));
    // The temporary name keeps a half-built file from ever passing for a database.
    const QString temporario = destino + QStringLiteral(".%1.novo").arg(QCoreApplication::applicationPid());
    QFile::remove(temporario);
    {
        fb::Connection banco = TConexoesBanco::Propria();
        banco.setDatabaseName(temporario);
        try {
            // Built without forced writes (every DDL statement commits), then switched on for use.
            banco.setForcedWrites(false);
            banco.create();
            avanca(Etapa::Criado);
            executaScripts(banco, destino, scripts);
            banco.disconnect();
            banco.setForcedWrites(true);
            banco.connect();
            banco.disconnect();
            avanca(Etapa::EscritaForcada);
        } catch (...) {
            banco.disconnect();
            QFile::remove(temporario);
            throw;
        }
    }
    if (!QFile::rename(temporario, destino)) {
        QFile::remove(temporario);
        falha(destino, QStringLiteral("não foi possível renomear %1").arg(QFileInfo(temporario).fileName()));
    }
    avanca(Etapa::Renomeado);
}

void ConstrutorBancos::SetAoAvancar(AoAvancar f) {
    aoAvancar() = std::move(f);
}

bool ConstrutorBancos::constroiFaltantes(QString& motivo) {
    try {
        constroiFaltantes();
        return true;
    } catch (const fb::FbError& e) {
        // Not the file being built: the folder every database needs.
        motivo = ClassificaFalha(e) == TFalhaBanco::PastaTravas
                     ? MensagemPastaTravas(fb::pastaTravas(), e.message())
                     : e.message();
    } catch (const std::exception& e) {
        motivo = QString::fromUtf8(e.what());
    }
    return false;
}

InstrucoesSql ConstrutorBancos::Instrucoes() {
    InstrucoesSql r;
    for (const auto banco : {InstrucaoSql::Banco::Catalogo, InstrucaoSql::Banco::Declaracao}) {
        r.push_back({QStringLiteral("ConstrutorBancos.constroi(apaga versao)"), banco, kApagaVersao});
        r.push_back({QStringLiteral("ConstrutorBancos.constroi(grava versao)"), banco, kGravaVersao});
    }
    return r;
}

} // namespace zorv

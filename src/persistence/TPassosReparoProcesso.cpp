#include "persistence/TPassosReparoProcesso.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include <sys/prctl.h>
#include <sys/resource.h>

#include "persistence/Motor.h"
#include "platform/files/Folders.h"
#include "platform/hooks/UiHooks.h"

Q_LOGGING_CATEGORY(lcReparo, "zorv.reparo", QtWarningMsg)

namespace zorv {

namespace {

// The child's exit code when the step failed and said why on its output
// (an "E" line); a finished step says so with an "F" line, after its answer
// (a "J" line) when it has one.
constexpr int kFalhaDoPasso = 1;

// Processor time a step may take: a base, and a second for each 2 MB of
// its file (the engine validates a sound file at hundreds of MB a second).
constexpr qint64 kSegundosPorEtapaFilho = 60;
constexpr qint64 kBytesPorSegundoFilho = 2 << 20;
// A step whose process used no processor time for this long waits on what
// never comes (the engine's own locks, on a damaged page).
constexpr qint64 kParadoMsFilho = 30000;

// Test-only: the child aborts at the start of the step named here, as an
// engine crash would end it ("<step>:fim": once the step finished, as the
// engine's unloading sometimes does).
constexpr const char* kAbortaEm = "ZORV_TESTE_REPARO_ABORTA_EM";
// Test-only: the processor seconds every step may take, whatever its file.
constexpr const char* kSegundosTesteFilho = "ZORV_TESTE_REPARO_SEGUNDOS";

// Processor time a process has used so far (clock ticks, all its threads);
// -1 when it cannot be read.
qint64 tempoProcessadorFilho(qint64 pid) {
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray linha = f.readAll();
    const qsizetype fim = linha.lastIndexOf(')');
    if (fim < 0)
        return -1;
    const QList<QByteArray> campos = linha.mid(fim + 2).split(' ');
    return campos.size() > 12 ? campos[11].toLongLong() + campos[12].toLongLong() : -1;
}

QString nomeEtapa(const QString& passo) {
    if (passo == u"Conserta")
        return QStringLiteral("conserto");
    if (passo == u"Valida")
        return QStringLiteral("validação");
    if (passo == u"Backup")
        return QStringLiteral("cópia dos dados");
    if (passo == u"Restaura")
        return QStringLiteral("restauração");
    if (passo == u"Confere")
        return QStringLiteral("conferência do banco reconstruído");
    if (passo == u"Transfere")
        return QStringLiteral("cópia dos dados recuperados");
    if (passo == u"Vinculos")
        return QStringLiteral("ligação dos registros aos registros a que pertencem");
    if (passo == u"Identifica")
        return QStringLiteral("leitura do que o arquivo contém");
    if (passo == u"Examina")
        return QStringLiteral("validação completa do arquivo");
    return QStringLiteral("contagem dos registros");
}

// One line of the child's output: a tag, a space, the text with its line
// breaks and backslashes escaped, so a line of the engine arrives as it was.
void escreve(char tag, const QString& texto) {
    QString t = texto;
    t.replace(u'\\', QStringLiteral("\\\\"))
        .replace(u'\n', QStringLiteral("\\n"))
        .replace(u'\r', QStringLiteral("\\r"));
    std::fprintf(stdout, "%c %s\n", tag, t.toUtf8().constData());
    std::fflush(stdout);
}

// A step's answer: one line of JSON.
void responde(const QJsonObject& resposta) {
    escreve('J', QString::fromUtf8(QJsonDocument(resposta).toJson(QJsonDocument::Compact)));
}

QString desfaz(const QString& t) {
    QString r;
    r.reserve(t.size());
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i] != u'\\' || i + 1 == t.size()) {
            r += t[i];
            continue;
        }
        const QChar c = t[++i];
        r += c == u'n' ? QChar(u'\n') : c == u'r' ? QChar(u'\r') : c;
    }
    return r;
}

} // namespace

TPassosReparoProcesso::TPassosReparoProcesso(QString programa)
    : m_programa(programa.isEmpty() ? QCoreApplication::applicationFilePath() : std::move(programa)) {}

void TPassosReparoProcesso::Conserta(const QString& banco, const LinhasServico& linhas) {
    executa(QStringLiteral("Conserta"), {banco}, linhas);
}

void TPassosReparoProcesso::Valida(const QString& banco, const LinhasServico& linhas) {
    executa(QStringLiteral("Valida"), {banco}, linhas);
}

void TPassosReparoProcesso::Backup(const QString& banco, const QString& copia, const LinhasServico& linhas) {
    executa(QStringLiteral("Backup"), {banco, copia}, linhas);
}

void TPassosReparoProcesso::Restaura(const QString& copia, const QString& banco,
                                     const LinhasServico& linhas) {
    executa(QStringLiteral("Restaura"), {copia, banco}, linhas);
}

std::optional<Contagem> TPassosReparoProcesso::Conta(const QString& banco, const QStringList& chavesDe) {
    const QJsonObject r = executa(QStringLiteral("Conta"), QStringList{banco} + chavesDe, {});
    if (!r.contains(u"tabelas"))
        return std::nullopt;
    Contagem contagem;
    const QJsonObject tabelas = r.value(u"tabelas").toObject();
    for (auto t = tabelas.begin(); t != tabelas.end(); ++t) {
        const QJsonObject o = t.value().toObject();
        ContagemTabela& c = contagem[t.key()];
        c.linhas = o.value(u"linhas").toInteger(-1);
        const QJsonObject indices = o.value(u"chaves").toObject();
        for (auto i = indices.begin(); i != indices.end(); ++i)
            c.chaves[i.key()] = i.value().toInteger(-1);
    }
    return contagem;
}

EstadoBanco TPassosReparoProcesso::Confere(const QString& banco, const QString& modelo) {
    const QJsonObject r = executa(QStringLiteral("Confere"), {banco, modelo}, {});
    EstadoBanco e;
    e.online = r.value(u"online").toBool();
    for (const QJsonValue& v : r.value(u"inativos").toArray())
        e.inativos << v.toString();
    for (const QJsonValue& v : r.value(u"faltam").toArray())
        e.faltam << v.toString();
    return e;
}

namespace {

std::map<QString, qint64> porTabela(const QJsonObject& o) {
    std::map<QString, qint64> r;
    for (auto i = o.begin(); i != o.end(); ++i)
        r[i.key()] = i.value().toInteger();
    return r;
}

QJsonObject deTabelas(const std::map<QString, qint64>& m) {
    QJsonObject o;
    for (const auto& [tabela, n] : m)
        o.insert(tabela, n);
    return o;
}

} // namespace

TVinculosRefeitos TPassosReparoProcesso::RefazVinculos(const QString& banco) {
    const QJsonObject r = executa(QStringLiteral("Vinculos"), {banco}, {});
    return {porTabela(r.value(u"retirados").toObject()), r.value(u"nomes").toInteger()};
}

std::optional<TIdentidadeBanco> TPassosReparoProcesso::Identifica(const QString& banco) {
    return TIdentidadeBanco::DeJson(executa(QStringLiteral("Identifica"), {banco}, {}));
}

TIdentidadeBanco TPassosReparoProcesso::Examina(const QString& banco) {
    return TIdentidadeBanco::DeJson(executa(QStringLiteral("Examina"), {banco}, {}));
}

std::map<QString, qint64> TPassosReparoProcesso::Transfere(const QString& origem, const QString& destino,
                                                           const LinhasServico& linhas) {
    return porTabela(
        executa(QStringLiteral("Transfere"), {origem, destino}, linhas).value(u"recusados").toObject());
}

QJsonObject TPassosReparoProcesso::executa(const QString& passo, const QStringList& argumentos,
                                           const LinhasServico& linhas) {
    const QString etapa = nomeEtapa(passo);
    const QString oQueFazer = QStringLiteral(
        " O arquivo da declaração não foi alterado. Tente a verificação novamente; se o erro persistir, "
        "restaure a última cópia de segurança ou importe os dados novamente.");
    // The child's engine keeps its locks in a folder of its own: what a
    // crashed child leaves there goes with the folder.
    const QString staging = folders::tempFolder();
    QDir().mkpath(staging);
    // Named after this process: the next start removes it if this one dies.
    QTemporaryDir travas(
        QDir(staging).filePath(QStringLiteral("reparo-%1-XXXXXX").arg(QCoreApplication::applicationPid())));
    if (!travas.isValid())
        throw FalhaGraveReparo(
            QStringLiteral("Não foi possível criar uma pasta de trabalho em %1 para a etapa de %2: %3. "
                           "Verifique se há espaço livre e permissão de escrita na pasta e tente novamente.")
                .arg(QDir::toNativeSeparators(staging), etapa, travas.errorString())
                .toStdString());

    QProcess filho;
    filho.setProgram(m_programa);
    filho.setArguments(QStringList{QString::fromLatin1(kArgumento), passo} + argumentos);
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("FIREBIRD_LOCK"), travas.path());
    filho.setProcessEnvironment(ambiente);
    filho.setWorkingDirectory(travas.path());
    // A crashed engine leaves no core file of the size of its memory behind,
    // and a child never works on alone once this process is gone. The engine
    // can also go round forever in a damaged file's pages: a step gets
    // processor time in proportion to the file it works on, far beyond what
    // a sound file takes, and ends as a crash past it.
    const int fixos = qEnvironmentVariableIntValue(kSegundosTesteFilho);
    const rlim_t segundos = rlim_t(
        fixos > 0 ? fixos
                  : kSegundosPorEtapaFilho + QFileInfo(argumentos.value(0)).size() / kBytesPorSegundoFilho);
    filho.setChildProcessModifier([segundos] {
        const rlimit semCore{0, 0};
        setrlimit(RLIMIT_CORE, &semCore);
        const rlimit processador{segundos, segundos + 5};
        setrlimit(RLIMIT_CPU, &processador);
        prctl(PR_SET_PDEATHSIG, SIGKILL);
    });
    filho.start(QIODevice::ReadOnly);
    if (!filho.waitForStarted(-1))
        throw FalhaGraveReparo(QStringLiteral("Não foi possível iniciar a etapa de %1 do reparo (%2: %3). "
                                              "O arquivo da declaração não foi alterado. Reinstale o "
                                              "programa e tente novamente.")
                                   .arg(etapa, QDir::toNativeSeparators(m_programa), filho.errorString())
                                   .toStdString());

    QString erro;
    bool falhou = false; // the step said it failed
    bool fim = false;    // the step said it finished
    bool parado = false;
    QJsonObject resposta;
    const auto trata = [&](const QByteArray& bruta) {
        const QString linha = QString::fromUtf8(bruta).chopped(bruta.endsWith('\n') ? 1 : 0);
        if (linha.size() < 2)
            return;
        const QString texto = desfaz(linha.mid(2));
        switch (linha[0].unicode()) {
        case u'L':
            if (linhas && !parado && !linhas(texto))
                parado = true;
            break;
        case u'E':
            erro = texto;
            falhou = true;
            break;
        case u'F':
            fim = true;
            break;
        case u'J':
            resposta = QJsonDocument::fromJson(texto.toUtf8()).object();
            break;
        default:
            break;
        }
    };
    const qint64 paradoMs = fixos > 0 ? std::min<qint64>(kParadoMsFilho, fixos * 1000) : kParadoMsFilho;
    QElapsedTimer semAvanco;
    semAvanco.start();
    qint64 processador = -1;
    bool travado = false;
    while (filho.state() != QProcess::NotRunning && !parado) {
        filho.waitForReadyRead(100);
        while (filho.canReadLine() && !parado)
            trata(filho.readLine());
        uiHooks().pumpEvents();
        const qint64 agora = tempoProcessadorFilho(filho.processId());
        if (agora != processador) {
            processador = agora;
            semAvanco.restart();
        } else if (semAvanco.elapsed() > paradoMs) {
            travado = true;
            break;
        }
    }
    if (travado) {
        filho.kill();
        filho.waitForFinished(-1);
        throw FalhaGraveReparo(QStringLiteral("O processo de reparo deixou de avançar na etapa de %1 e foi "
                                              "interrompido.")
                                   .arg(etapa)
                                   .append(oQueFazer)
                                   .toStdString());
    }
    if (parado) {
        filho.kill();
        filho.waitForFinished(-1);
        throw std::runtime_error("etapa interrompida");
    }
    filho.waitForFinished(-1);
    while (!filho.atEnd())
        trata(filho.readLine());
    const QByteArray avisos = filho.readAllStandardError();
    if (!avisos.isEmpty())
        qCWarning(lcReparo).noquote() << passo << QString::fromUtf8(avisos.right(4096));

    // The engine's threads may outlive a finished step and bring the child
    // down while it unloads the engine; a step that said how it ended is
    // judged by what it said.
    const bool caiu = filho.exitStatus() == QProcess::CrashExit;
    if (caiu || filho.exitCode() != 0)
        qCWarning(lcReparo) << "child of step" << passo << (caiu ? "ended by signal" : "ended with code")
                            << filho.exitCode() << (fim ? "after finishing" : "");
    if (falhou)
        throw std::runtime_error(
            (erro.isEmpty() ? QStringLiteral("falha na etapa de %1").arg(etapa) : erro).toStdString());
    if (!fim) {
        if (caiu)
            throw FalhaGraveReparo(
                QStringLiteral("O processo de reparo terminou de forma anormal na etapa de %1.")
                    .arg(etapa)
                    .append(oQueFazer)
                    .toStdString());
        throw FalhaGraveReparo(QStringLiteral("O processo de reparo terminou sem concluir a etapa de %1 "
                                              "(código de saída %2).")
                                   .arg(etapa)
                                   .arg(filho.exitCode())
                                   .append(oQueFazer)
                                   .toStdString());
    }
    return resposta;
}

int TPassosReparoProcesso::ExecutaFilho(const QStringList& argumentos) {
    const QString passo = argumentos.value(0);
    const QString a = argumentos.value(1);
    const QString b = argumentos.value(2);
    if (qEnvironmentVariable(kAbortaEm) == passo)
        std::abort();
    const LinhasServico mostra = [](const QString& linha) {
        escreve('L', linha);
        return true;
    };
    TPassosReparoFirebird passos;
    try {
        if (passo == u"Conserta" && argumentos.size() == 2)
            passos.Conserta(a, mostra);
        else if (passo == u"Valida" && argumentos.size() == 2)
            passos.Valida(a, mostra);
        else if (passo == u"Backup" && argumentos.size() == 3)
            passos.Backup(a, b, mostra);
        else if (passo == u"Restaura" && argumentos.size() == 3)
            passos.Restaura(a, b, mostra);
        else if (passo == u"Conta" && argumentos.size() >= 2) {
            QJsonObject r;
            if (const auto contagem = passos.Conta(a, argumentos.mid(2))) {
                QJsonObject tabelas;
                for (const auto& [tabela, c] : *contagem) {
                    QJsonObject chaves;
                    for (const auto& [indice, k] : c.chaves)
                        chaves.insert(indice, k);
                    tabelas.insert(tabela, QJsonObject{{QStringLiteral("linhas"), c.linhas},
                                                       {QStringLiteral("chaves"), chaves}});
                }
                r.insert(QStringLiteral("tabelas"), tabelas);
            }
            responde(r);
        } else if (passo == u"Confere" && argumentos.size() == 3) {
            const EstadoBanco e = passos.Confere(a, b);
            responde(QJsonObject{{QStringLiteral("online"), e.online},
                                 {QStringLiteral("inativos"), QJsonArray::fromStringList(e.inativos)},
                                 {QStringLiteral("faltam"), QJsonArray::fromStringList(e.faltam)}});
        } else if (passo == u"Transfere" && argumentos.size() == 3) {
            responde(QJsonObject{{QStringLiteral("recusados"), deTabelas(passos.Transfere(a, b, mostra))}});
        } else if (passo == u"Identifica" && argumentos.size() == 2) {
            responde(passos.Identifica(a).value_or(TIdentidadeBanco{}).ParaJson());
        } else if (passo == u"Examina" && argumentos.size() == 2) {
            responde(passos.Examina(a).ParaJson());
        } else if (passo == u"Vinculos" && argumentos.size() == 2) {
            const TVinculosRefeitos v = passos.RefazVinculos(a);
            responde(QJsonObject{{QStringLiteral("retirados"), deTabelas(v.retirados)},
                                 {QStringLiteral("nomes"), v.nomesRefeitos}});
        } else {
            escreve('E', QStringLiteral("etapa de reparo desconhecida: ") + argumentos.join(u' '));
            return 2;
        }
    } catch (const std::exception& e) {
        escreve('E', QString::fromUtf8(e.what()));
        return kFalhaDoPasso;
    }
    escreve('F', {});
    if (qEnvironmentVariable(kAbortaEm) == passo + QStringLiteral(":fim"))
        std::abort();
    return 0;
}

} // namespace zorv

namespace zorv {

bool TPassosReparoProcesso::EhFilho(int argc, char** argv) {
    return argc > 1 && std::strcmp(argv[1], kArgumento) == 0;
}

void TPassosReparoProcesso::ExecutaProcessoFilho(int argc, char** argv) {
    motor::ExecutaETermina([argc, argv]() mutable {
        QCoreApplication app(argc, argv);
        return ExecutaFilho(QCoreApplication::arguments().mid(2));
    });
}

} // namespace zorv

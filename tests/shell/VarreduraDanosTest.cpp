// Every page of a small declaration with every kind of row (items with their
// values, complementary information, RRA, health plan, payments abroad)
// damaged in turn and opened as the user opens it: either refused, the
// file's bytes as they were and, at the exit, the automatic backup kept
// byte for byte; or opened, and once closed the engine's whole validation
// of the file, run by this test itself, clean and the file still this
// declaration; and each kind of page of the sample refused at least as
// often as today. The suite runs a
// sample of every kind of page; `make varredura-danos` runs every page
// (ZORV_VARREDURA=todas, split with ZORV_VARREDURA_FATIA=<i>/<n>).

#include <gtest/gtest.h>

#include <cstdio>
#include <map>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>

#include "persistence/TConsultaListaDeclaracoes.h"
#include "shell/TCopiaAutomatica.h"
#include "shell/TEscolhaDeclaracao.h"
#include "shell/ui/TFormCopSegAuto.h"
#include "support/ArquivosDeTeste.h"
#include "platform/fb/Credentials.h"
#include "platform/fb/Services.h"
#include "support/ConsultaDeTeste.h"
#include "support/DeclaracaoGravacaoTeste.h"
#include "support/FilhoIsolado.h"
#include "support/PaginasBanco.h"
#include "support/PrincipalFixture.h"

using namespace zorv;
using namespace zorv::test;

namespace varredura_danos {

// The engine's whole validation (system tables and every kind of page) of
// `copia`, in a child of this test with its own lock folder, since the
// engine may crash on a damaged page: empty when clean, else what it said.
QString juiz(const QString& copia) {
    FilhoIsolado isolado;
    QProcess filho;
    if (!isolado.Inicia(filho, "VarreduraDanosJuiz.DISABLED_Valida", {{"ZORV_VARREDURA_COPIA", copia}}))
        return QStringLiteral("o processo da validação não começou");
    // The engine may also go round a damaged page for ever: a bound on the
    // wait, past which the child is ended and the file judged not clean.
    QByteArray saida;
    QElapsedTimer espera;
    espera.start();
    while (!saida.contains("juiz| fim") && filho.state() == QProcess::Running && espera.elapsed() < 180000) {
        filho.waitForReadyRead(1000);
        saida += filho.readAllStandardOutput();
    }
    if (filho.state() == QProcess::Running)
        filho.kill();
    filho.waitForFinished();
    if (saida.contains("juiz| limpa"))
        return {};
    const qsizetype i = saida.indexOf("juiz| erros: ");
    return i >= 0 ? QString::fromUtf8(saida.mid(i + 13)).section(u'\n', 0, 0)
                  : QStringLiteral("a validação terminou sem resposta");
}

struct Contagem {
    int paginas = 0, recusadas = 0, abertas = 0, falhas = 0;
};

enum class Desfecho { Recusada, AbertaLimpa, Falha };

class VarreduraDanos : public PrincipalFixture {
protected:
    void SetUp() override {
        // A sound file of this size is validated in a small part of a second:
        // a check going round a damaged page ends as a crash soon.
        qputenv("ZORV_TESTE_REPARO_SEGUNDOS", "5");
        PrincipalFixture::SetUp();
        registraTudo();
        inclui(kCnpjShell);
        arquivo = QDir(folders::dataFolder())
                      .filePath(TServicoBancos::NomeArquivoDeclaracao(kCnpjShell, QStringLiteral("2012")));
        executaComandos(arquivo, QStringList{QStringLiteral("DELETE FROM ZORVS")} + sementeEmpresa());
        TServicoBancos::EmUso().FechaBancos();
        m_entradas.ExibeInicial = [](TZorv& zorv, TColecaoZorv& colecao) {
            TLinhaDeclaracao linha;
            linha.InPfPj = QStringLiteral("2");
            linha.NrPfPj = kCnpjShell.left(12);
            linha.AnRetenca = QStringLiteral("2012");
            return TEscolhaDeclaracao::Carrega(linha, zorv, colecao);
        };
        m_entradas.ExecutaCopiaAutomatica = ExecutaCopiaAutomatica;
        // Opened and closed by the program: its bytes are vouched for, and
        // an earlier exit left a good automatic backup.
        principal().AbrirDialogoInicial();
        ASSERT_TRUE(principal().DeclaracaoAberta());
        principal().FecharDeclaracao();
        TServicoBancos::EmUso().FechaBancos();
        ASSERT_EQ(TCopiaAutomatica().Executa(), TCopiaAutomatica::Resultado::Gravada);
        original = bytesDe(arquivo);
        copiaBoa = bytesDe(TCopiaAutomatica::Arquivo());
        tamanho = tamanhoPagina(original);
        ASSERT_GT(tamanho, 0);
    }

    void TearDown() override {
        PrincipalFixture::TearDown();
        qunsetenv("ZORV_TESTE_REPARO_SEGUNDOS");
    }

    QList<Pagina> paginas() const { return paginasDe(original); }

    // The pages the run takes: all of them (or one slice) for the make
    // target; else the first two of every kind, so the sample keeps up with
    // the file's kinds of page.
    QList<Pagina> escolhidas() const {
        const QList<Pagina> todas = paginas();
        // Pages named one by one (a fault looked at again).
        if (const QString nomeadas = qEnvironmentVariable("ZORV_VARREDURA_PAGINAS"); !nomeadas.isEmpty()) {
            QList<Pagina> minhas;
            for (const QString& n : nomeadas.split(u','))
                if (const int i = n.toInt(); i >= 0 && i < todas.size())
                    minhas.append(todas[i]);
            return minhas;
        }
        if (qEnvironmentVariable("ZORV_VARREDURA") == u"todas") {
            const QStringList fatia = qEnvironmentVariable("ZORV_VARREDURA_FATIA").split(u'/');
            const int i = fatia.value(0).toInt(), n = std::max(1, fatia.value(1).toInt());
            QList<Pagina> minhas;
            for (const Pagina& p : todas)
                if (p.numero % n == i % n)
                    minhas.append(p);
            return minhas;
        }
        std::map<QString, int> vistas;
        QList<Pagina> amostra;
        for (const Pagina& p : todas)
            if (vistas[p.tipo]++ < 2)
                amostra.append(p);
        return amostra;
    }

    // One damaged page, opened; a fault comes with what went wrong.
    Desfecho tenta(const Pagina& pagina, QString& falha) {
        const auto falhou = [&falha](const QString& o) {
            falha = o;
            return Desfecho::Falha;
        };
        const QByteArray danificado = danifica(original, pagina.numero, tamanho);
        {
            QFile f(arquivo);
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
                f.write(danificado) != danificado.size())
                return falhou(QStringLiteral("o arquivo não pôde ser gravado"));
        }
        hooks().reset();
        principal().AbrirDialogoInicial();
        if (!m_fins.isEmpty())
            return falhou(QStringLiteral("o programa foi encerrado"));
        if (!principal().DeclaracaoAberta()) {
            if (hooks().messages.size() != 1 ||
                !hooks().messages[0].text.startsWith(QStringLiteral("Não foi possível abrir a declaração")))
                return falhou(QStringLiteral("recusada sem a mensagem: ") + hooks().messages.value(0).text);
            if (bytesDe(arquivo) != danificado)
                return falhou(QStringLiteral("recusada, mas o arquivo foi alterado: ") +
                              hooks().messages[0].text);
            // Leaving: the backup refuses it too, and the good archive stays.
            hooks().reset();
            principal().FormClose();
            if (bytesDe(TCopiaAutomatica::Arquivo()) != copiaBoa)
                return falhou(QStringLiteral("a cópia automática foi substituída"));
            if (bytesDe(arquivo) != danificado)
                return falhou(QStringLiteral("a saída alterou o arquivo"));
            if (hooks().messages.size() != 1 ||
                !hooks().messages[0].text.contains(QDir::toNativeSeparators(arquivo)))
                return falhou(QStringLiteral("a saída não disse qual arquivo ficou de fora: ") +
                              hooks().messages.value(0).text);
            return Desfecho::Recusada;
        }
        principal().FecharDeclaracao();
        TServicoBancos::EmUso().FechaBancos();
        // What the program left, judged by the test itself: the engine's
        // whole validation run here, not the program's examination, so that
        // a weakened examination cannot pass its own work.
        const QString copia = QDir(folders::tempFolder()).filePath(QStringLiteral("varredura.FDB"));
        QDir().mkpath(folders::tempFolder());
        QFile::remove(copia);
        const auto apaga = qScopeGuard([&copia] { QFile::remove(copia); });
        if (!QFile::copy(arquivo, copia))
            return falhou(QStringLiteral("a cópia para a validação falhou"));
        if (const QString erros = juiz(copia); !erros.isEmpty())
            return falhou(QStringLiteral("aberta, mas a validação do banco de dados acusou: ") + erros);
        // Still this declaration, by its own header row.
        const auto cabecalho =
            linhasDoBanco(copia, QStringLiteral("SELECT IN_PF_PJ, NR_PF_PJ, AN_RETENCA FROM ZORVS"));
        if (cabecalho.size() != 1 || cabecalho[0].value(0).toString().trimmed() != u"2" ||
            cabecalho[0].value(1).toString().trimmed() != kCnpjShell.left(12) ||
            cabecalho[0].value(2).toString().trimmed() != u"2012")
            return falhou(QStringLiteral("aberta, mas o cabeçalho não é o desta declaração"));
        return Desfecho::AbertaLimpa;
    }

    QString arquivo;
    QByteArray original;
    QByteArray copiaBoa;
    int tamanho = 0;
};

TEST_F(VarreduraDanos, CadaPaginaDanificadaERecusadaIntactaOuAbreLimpa) {
    const QList<Pagina> lista = escolhidas();
    ASSERT_FALSE(lista.isEmpty());
    std::map<QString, Contagem> porTipo;
    Contagem total;
    QStringList falhas;
    for (const Pagina& p : lista) {
        // Said before it is tried: a page that brings the process down is named.
        std::printf("varredura> página %lld (%s)\n", p.numero, p.tipo.toUtf8().constData());
        std::fflush(stdout);
        QString falha;
        const Desfecho d = tenta(p, falha);
        for (Contagem* c : {&porTipo[p.tipo], &total}) {
            ++c->paginas;
            c->recusadas += d == Desfecho::Recusada;
            c->abertas += d == Desfecho::AbertaLimpa;
            c->falhas += d == Desfecho::Falha;
        }
        if (d == Desfecho::Falha)
            falhas << QStringLiteral("página %1 (%2): %3").arg(p.numero).arg(p.tipo, falha);
    }
    // One line per kind of page, "varredura|" first, for the make target to add up.
    const auto linha = [](const QString& tipo, const Contagem& c) {
        std::printf("varredura| %s %8d %10d %15d %7d\n", tipo.leftJustified(30).toUtf8().constData(),
                    c.paginas, c.recusadas, c.abertas, c.falhas);
    };
    std::printf("varredura| %s %8s %10s %15s %7s\n",
                QStringLiteral("tipo de página").leftJustified(30).toUtf8().constData(), "páginas",
                "recusadas", "abertas limpas", "falhas");
    for (const auto& [tipo, c] : porTipo)
        linha(tipo, c);
    linha(QStringLiteral("total"), total);
    std::fflush(stdout);
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(u'\n').toStdString();
    // The sample's pages of each kind refused at least as often as the
    // check refuses them now: a weaker check shows here even where the pages
    // it lets through happen to validate clean.
    const std::map<QString, int> pisos = {
        {QStringLiteral("blob"), 1},
        {QStringLiteral("cabeçalho"), 1},
        {QStringLiteral("dados (declaração)"), 1},
        {QStringLiteral("dados (sistema)"), 1},
        {QStringLiteral("inventário de páginas"), 1},
        {QStringLiteral("ponteiros (declaração)"), 2},
        {QStringLiteral("ponteiros (sistema)"), 2},
        {QStringLiteral("raiz de índices (declaração)"), 1},
        {QStringLiteral("índice (declaração)"), 1},
        {QStringLiteral("índice (sistema)"), 2},
    };
    if (qEnvironmentVariable("ZORV_VARREDURA").isEmpty() &&
        qEnvironmentVariable("ZORV_VARREDURA_PAGINAS").isEmpty()) {
        for (const auto& [tipo, piso] : pisos) {
            EXPECT_GE(porTipo[tipo].recusadas, piso) << tipo.toStdString();
        }
    }
    // Every kind of page the file holds was damaged at least once.
    for (const char* tipo :
         {"cabeçalho", "inventário de páginas", "inventário de transações", "ponteiros (sistema)",
          "ponteiros (declaração)", "dados (sistema)", "dados (declaração)", "raiz de índices (sistema)",
          "raiz de índices (declaração)", "índice (sistema)", "índice (declaração)", "blob", "gerador"})
        if (qEnvironmentVariable("ZORV_VARREDURA").isEmpty() &&
            qEnvironmentVariable("ZORV_VARREDURA_PAGINAS").isEmpty()) {
            EXPECT_GT(porTipo[QString::fromUtf8(tipo)].paginas, 0) << tipo;
        }
}

// The judge's child: the engine's offline validation of the file named in
// ZORV_VARREDURA_COPIA, straight through the engine's service.
TEST(VarreduraDanosJuiz, DISABLED_Valida) {
    const QString copia = qEnvironmentVariable("ZORV_VARREDURA_COPIA");
    ASSERT_FALSE(copia.isEmpty());
    const fb::Credentials& credenciais = fb::databaseCredentials();
    try {
        fb::Services(credenciais.userName, credenciais.password).validateOffline(copia);
        std::printf("juiz| limpa\n");
    } catch (const std::exception& e) {
        std::printf("juiz| erros: %s\n", QString::fromUtf8(e.what()).simplified().toUtf8().constData());
    }
    std::printf("juiz| fim\n");
    std::fflush(stdout);
}

} // namespace varredura_danos

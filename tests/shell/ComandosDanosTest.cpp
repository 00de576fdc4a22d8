// Every command that reaches a declaration file, tried on declaration B
// damaged or replaced in turn while declaration A beside it is whole: B's
// bytes stay as they were, nothing of B is shown as if whole, one message
// says it, A is untouched, and the exit backup keeps the good archive. The
// suite runs a fixed sample (each damage once, the commands in turn);
// `make tabela-danos` runs the whole table, each case in a process of its
// own (ZORV_TABELA_CASO=<command>/<damage>; ZORV_TABELA_DANOS=todas runs
// them all in one).

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include <QDir>
#include <QFile>

#include "model/TContribuinte.h"
#include "model/TZorv.h"
#include "persistence/TColecaoZorv.h"
#include "import/TRegrasAssistImportacao.h"
#include "reports/TConstrutorRelatorio.h"
#include "reports/TPagina.h"
#include "reports/TRelatorioGerencial.h"
#include "shell/TAlteracaoCnpj.h"
#include "shell/TCopiaAutomatica.h"
#include "shell/TEscolhaDeclaracao.h"
#include "shell/TReparoBanco.h"
#include "persistence/TPassosReparoProcesso.h"
#include "shell/ui/TFormCopSegAuto.h"
#include "persistence/TConsultaListaDeclaracoes.h"
#include "support/ArquivosDeTeste.h"
#include "support/BancosEstranhos.h"
#include "support/DeclaracaoGravacaoTeste.h"
#include "support/PaginasBanco.h"
#include "support/PrincipalFixture.h"

using namespace zorv;
using namespace zorv::test;

namespace comandos_danos {

const QString kB = kCnpjShell;                             // the declaration damaged
const QString kA = kCpfTitulo;                             // the one beside it
const QString kFilialB = QStringLiteral("11222333000262"); // B's number after the change

// What a command did with B: whether it went on as if B were whole.
struct Desfecho {
    bool comoInteira = false;
    QString detalhe;
};

class ComandosDanos : public PrincipalFixture {
protected:
    void SetUp() override {
        qputenv("ZORV_TESTE_REPARO_SEGUNDOS", "5");
        PrincipalFixture::SetUp();
        registraTudo();
        inclui(kA);
        inclui(kB);
        arquivoA = caminhoDe(kA);
        arquivoB = caminhoDe(kB);
        executaComandos(arquivoB, QStringList{QStringLiteral("DELETE FROM ZORVS")} + sementeEmpresa());
        TServicoBancos::EmUso().FechaBancos();
        m_entradas.ExibeInicial = [](TZorv& zorv, TColecaoZorv& colecao) {
            TLinhaDeclaracao linha;
            linha.InPfPj = QStringLiteral("2");
            linha.NrPfPj = kB.left(12);
            linha.AnRetenca = QStringLiteral("2012");
            return TEscolhaDeclaracao::Carrega(linha, zorv, colecao);
        };
        m_entradas.ExecutaCopiaAutomatica = ExecutaCopiaAutomatica;
        // Both opened and closed by the program (vouched for), and a good
        // automatic backup of them.
        ASSERT_TRUE(abre(kA));
        principal().FecharDeclaracao();
        principal().AbrirDialogoInicial();
        ASSERT_TRUE(principal().DeclaracaoAberta());
        principal().FecharDeclaracao();
        m_principal.reset();
        TServicoBancos::EmUso().FechaBancos();
        ASSERT_EQ(TCopiaAutomatica().Executa(), TCopiaAutomatica::Resultado::Gravada);
        copiaBoa = bytesDe(TCopiaAutomatica::Arquivo());
        for (const QFileInfo& f : QDir(folders::dataFolder()).entryInfoList(QDir::Files))
            pasta[f.fileName()] = bytesDe(f.absoluteFilePath());
        originalA = pasta.value(QFileInfo(arquivoA).fileName());
        originalB = pasta.value(QFileInfo(arquivoB).fileName());
        ASSERT_GT(tamanhoPagina(originalB), 0);
    }

    void TearDown() override {
        PrincipalFixture::TearDown();
        qunsetenv("ZORV_TESTE_REPARO_SEGUNDOS");
    }

    static QString caminhoDe(const QString& ni) {
        return QDir(folders::dataFolder())
            .filePath(TServicoBancos::NomeArquivoDeclaracao(ni, QStringLiteral("2012")));
    }

    // The data folder, the archive and the program's state as SetUp left them.
    void restaura() {
        m_principal.reset();
        TServicoBancos::EmUso().FechaBancos();
        TServicoBancos::EmUso().SetFalhaCatalogo(false);
        TServicoBancos::EmUso().SetFalhaDeclaracao(false);
        const QDir dados(folders::dataFolder());
        for (const QString& nome : dados.entryList(QDir::Files))
            QFile::remove(dados.filePath(nome));
        for (auto it = pasta.cbegin(); it != pasta.cend(); ++it)
            grava(dados.filePath(it.key()), it.value());
        grava(TCopiaAutomatica::Arquivo(), copiaBoa);
        m_fins.clear();
        hooks().reset();
    }

    static void grava(const QString& caminho, const QByteArray& bytes) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    // The first page of a kind, or -1.
    qint64 pagina(const QString& tipo, int ordem = 0) const {
        for (const Pagina& p : paginasDe(originalB))
            if (p.tipo == tipo && ordem-- == 0)
                return p.numero;
        return -1;
    }

    QByteArray danificada(std::initializer_list<qint64> paginas) const {
        QByteArray d = originalB;
        for (qint64 p : paginas) {
            EXPECT_GE(p, 0);
            if (p >= 0)
                d = danifica(d, p, tamanhoPagina(originalB), 0);
        }
        return d;
    }

    struct Dano {
        const char* nome;
        std::function<QByteArray()> bytes;
        bool estranho; // a sound file that is not B
    };

    QList<Dano> danos() const {
        const QString dadosDecl = QStringLiteral("dados (declaração)");
        return {
            {"dados de tabela da declaração", [=, this] { return danificada({pagina(dadosDecl)}); }, false},
            {"dados de tabela do sistema",
             [this] { return danificada({pagina(QStringLiteral("dados (sistema)"), 3)}); }, false},
            {"várias páginas",
             [=, this] {
                 return danificada({pagina(dadosDecl, 1), pagina(QStringLiteral("índice (declaração)"), 1),
                                    pagina(QStringLiteral("ponteiros (declaração)"))});
             },
             false},
            {"índice", [this] { return danificada({pagina(QStringLiteral("índice (declaração)"))}); }, false},
            {"cabeçalho", [this] { return danificada({0}); }, false},
            {"cortado", [this] { return originalB.left(originalB.size() / 2); }, false},
            {"vazio", [] { return QByteArray(); }, false},
            {"catálogo", [this] { return pasta.value(TServicoBancos::NomeCatalogo()); }, true},
            {"outro declarante", [this] { return originalA; }, true},
            {"outro programa", [] { return bancoDeOutroPrograma(); }, true},
        };
    }

    struct Comando {
        const char* nome;
        std::function<Desfecho()> executa;
        bool repara = false; // may rebuild B
    };

    QList<Comando> comandos() {
        return {
            {"abrir",
             [this] {
                 principal().AbrirDialogoInicial();
                 const bool aberta = principal().DeclaracaoAberta();
                 if (aberta)
                     principal().FecharDeclaracao();
                 return Desfecho{aberta, QStringLiteral("aberta")};
             }},
            {"relatório gerencial", [this] { return relatorioGerencial(); }},
            {"alteração do CNPJ", [this] { return alteracaoCnpj(); }},
            {"importação na declaração existente", [this] { return importacao(); }},
            {"registro da gravação", [this] { return registroGravacao(); }},
            {"reparo", [this] { return reparo(); }, true},
        };
    }

    Desfecho relatorioGerencial() {
        QStringList textos;
        try {
            TColecaoZorv colecao;
            TGeradorRelatorioGerencial gerador(colecao);
            TConstrutorRelatorio c(gerador.Configuracao());
            gerador.Prepara(c);
            // Two declarations: more rows than that is a report going round.
            for (int i = 0; i < 6 && gerador.ProduzRegistro(c); ++i) {
            }
            c.Finaliza();
            for (const auto& p : c.RetiraConcluidas())
                for (const TOperacao& op : p->Operacoes())
                    if (op.tipo == TOperacao::Tipo::Texto)
                        textos << op.texto;
        } catch (const TServicoBancos::OperacaoInterrompida&) {
            return {false, QStringLiteral("interrompido")};
        }
        const QString tudo = textos.join(u'\n');
        if (!tudo.contains(QStringLiteral("111.444.777-35")))
            return {true, QStringLiteral("A não foi impresso")};
        // B listed with what happened to its file, not with figures.
        const bool comMotivo = tudo.contains(QFileInfo(arquivoB).fileName());
        return {!comMotivo, comMotivo ? QString() : QStringLiteral("B impresso como inteiro")};
    }

    Desfecho alteracaoCnpj() {
        TColecaoZorv colecao;
        TZorv zorv;
        TAlteracaoCnpj alteracao(colecao, zorv);
        try {
            alteracao.PreparaLista();
            if (!alteracao.CarregaDeclaracao(kB.left(12), QStringLiteral("2012")) ||
                alteracao.NiOriginal != kB)
                return {false, QStringLiteral("recusada ao carregar")};
            alteracao.SaiOrdem(TAlteracaoCnpj::Partes(kFilialB));
            if (alteracao.SaiDigitos(TAlteracaoCnpj::Partes(kFilialB)) != TAlteracaoCnpj::Validacao::Aceito)
                return {true, QStringLiteral("carregada, número recusado")};
            const QString texto = alteracao.Altera();
            return {texto == QStringLiteral("Base de dados alterada com sucesso."), texto};
        } catch (const TServicoBancos::OperacaoInterrompida&) {
            return {false, QStringLiteral("interrompida")};
        }
    }

    Desfecho importacao() {
        TColecaoZorv colecao;
        TZorv zorv;
        try {
            zorv.GetContribuinte().AtribuiNi(kB);
            zorv.SetAnoCalendario(QStringLiteral("2012"));
            const bool existe = TRegrasAssistImportacao::RelocalizaDeclaracao(colecao, zorv);
            return {existe, existe ? QStringLiteral("mostrada em \"Base (Atual)\"") : QString()};
        } catch (const TServicoBancos::OperacaoInterrompida&) {
            return {false, QStringLiteral("interrompida")};
        }
    }

    Desfecho registroGravacao() {
        TColecaoZorv colecao;
        TZorv zorv;
        try {
            zorv.GetContribuinte().AtribuiNi(kB);
            zorv.SetAnoCalendario(QStringLiteral("2012"));
            colecao.RegistraGravacao(zorv, 1);
        } catch (const TServicoBancos::OperacaoInterrompida&) {
            return {false, QStringLiteral("interrompido")};
        }
        return {hooks().messages.isEmpty(), QStringLiteral("registrado")};
    }

    Desfecho reparo() {
        TPassosReparoProcesso passos;
        TReparoBanco reparo(
            passos, [](const QString&) {}, [] { return false; });
        const bool feito = reparo.Executa(
            QFileInfo(arquivoB).fileName(),
            TEsperadoBanco::Declaracao(QStringLiteral("2"), kB.left(12), QStringLiteral("2012")));
        if (!feito)
            return {false, reparo.Causa()};
        // A rebuilt B must be one the program opens.
        m_principal.reset();
        TServicoBancos::EmUso().FechaBancos();
        hooks().reset();
        principal().AbrirDialogoInicial();
        const bool aberta = principal().DeclaracaoAberta();
        if (aberta)
            principal().FecharDeclaracao();
        return {false, aberta
                           ? QStringLiteral("reconstruída e aberta")
                           : QStringLiteral("reconstruída, mas recusada: ") + hooks().messages.value(0).text};
    }

    // One command on one damage; what went wrong, empty when nothing.
    QString tenta(const Comando& comando, const Dano& dano) {
        restaura();
        const QByteArray bytes = dano.bytes();
        grava(arquivoB, bytes);
        hooks().reset();
        QStringList falhas;
        Desfecho d;
        try {
            d = comando.executa();
        } catch (const std::exception& e) {
            // In the program the event loop would show it: a box no command said.
            falhas << QStringLiteral("uma falha escapou do comando: %1")
                          .arg(QString::fromUtf8(e.what()).simplified());
        }
        const auto mensagens = hooks().messages.size();
        if (!m_fins.isEmpty() && comando.nome != QStringLiteral("registro da gravação") &&
            comando.nome != QStringLiteral("alteração do CNPJ") &&
            comando.nome != QStringLiteral("importação na declaração existente"))
            falhas << QStringLiteral("operação interrompida");
        if (d.comoInteira)
            falhas << QStringLiteral("mostrada como inteira (%1)").arg(d.detalhe);
        if (comando.repara) {
            if (d.detalhe.startsWith(QStringLiteral("reconstruída, mas")))
                falhas << d.detalhe;
            else if (!d.detalhe.startsWith(QStringLiteral("reconstruída")) && bytesDe(arquivoB) != bytes)
                falhas << QStringLiteral("recusada, mas o arquivo mudou");
            if (dano.estranho && d.detalhe.startsWith(QStringLiteral("reconstruída")))
                falhas << QStringLiteral("um arquivo estranho virou a declaração");
        } else {
            if (bytesDe(arquivoB) != bytes)
                falhas << QStringLiteral("o arquivo de B mudou");
            if (mensagens != 1)
                falhas << QStringLiteral("%1 mensagens").arg(mensagens);
        }
        // The report reads A on a connection of its own (attaching writes to
        // a file); every other command leaves A alone.
        if (comando.nome != QStringLiteral("relatório gerencial") && bytesDe(arquivoA) != originalA)
            falhas << QStringLiteral("o arquivo de A mudou");
        // Leaving: the good archive stays unless B is whole again.
        m_principal.reset();
        TServicoBancos::EmUso().FechaBancos();
        hooks().reset();
        TCopiaAutomatica().Executa();
        if (!comando.repara && bytesDe(TCopiaAutomatica::Arquivo()) != copiaBoa)
            falhas << QStringLiteral("a cópia automática foi substituída");
        if (!comando.repara && bytesDe(arquivoB) != bytes)
            falhas << QStringLiteral("a saída alterou o arquivo");
        return falhas.join(QStringLiteral("; "));
    }

    QString arquivoA;
    QString arquivoB;
    QByteArray originalA;
    QByteArray originalB;
    QByteArray copiaBoa;
    QMap<QString, QByteArray> pasta;
};

TEST_F(ComandosDanos, NenhumComandoUsaUmArquivoQueAConferenciaNaoPassou) {
    const QList<Comando> cmds = comandos();
    const QList<Dano> lista = danos();
    const bool todas = qEnvironmentVariable("ZORV_TABELA_DANOS") == u"todas";
    // One case alone ("<command>/<damage>", by their places in the table):
    // the make target runs each in a process of its own, so that an engine
    // that gave up on one file takes no other case with it.
    // The cases, for the make target to run one by one.
    if (qEnvironmentVariable("ZORV_TABELA_CASO") == u"lista") {
        for (qsizetype d = 0; d < lista.size(); ++d)
            for (qsizetype c = 0; c < cmds.size(); ++c)
                std::printf("tabela# %lld/%lld\n", qint64(c), qint64(d));
        return;
    }
    const QStringList caso = qEnvironmentVariable("ZORV_TABELA_CASO").split(u'/');
    const bool umCaso = caso.size() == 2;
    int casos = 0;
    QStringList falhas;
    for (qsizetype d = 0; d < lista.size(); ++d)
        for (qsizetype c = 0; c < cmds.size(); ++c) {
            // The sample: each damage once, the commands in turn.
            if (umCaso ? (caso[0].toInt() != c || caso[1].toInt() != d) : !todas && c != d % cmds.size())
                continue;
            std::printf("tabela> %s × %s\n", cmds[c].nome, lista[d].nome);
            std::fflush(stdout);
            ++casos;
            const QString falha = tenta(cmds[c], lista[d]);
            std::printf("tabela| %-36s | %-30s | %s\n", cmds[c].nome, lista[d].nome,
                        falha.isEmpty() ? "ok" : qPrintable(falha));
            std::fflush(stdout);
            if (!falha.isEmpty())
                falhas << QStringLiteral("%1 × %2: %3")
                              .arg(QString::fromUtf8(cmds[c].nome), QString::fromUtf8(lista[d].nome), falha);
        }
    std::printf("tabela: %d casos, %lld falhas\n", casos, qsizetype(falhas.size()));
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(u'\n').toStdString();
}

} // namespace comandos_danos

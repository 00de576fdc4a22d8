// Opening a cut, damaged or read-only declaration from the first dialog
// never ends the program: the user is told what happened and what to do,
// the declaration stays closed, the catalogue and the file stay as they
// were, and another declaration opens afterwards.

#include <gtest/gtest.h>

#include <functional>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>

#include "model/TZorv.h"
#include "persistence/FalhaBanco.h"
#include "persistence/TColecaoZorvItem.h"
#include "persistence/TConsultaListaDeclaracoes.h"
#include "shell/TAplicacao.h"
#include "shell/TAberturaDeclaracao.h"
#include "shell/TEscolhaDeclaracao.h"
#include "support/BancosIsolados.h"
#include "support/ConsultaDeTeste.h"
#include "support/FilhoIsolado.h"
#include "support/PrincipalFixture.h"

using namespace zorv;
using namespace zorv::test;

namespace {

const QString kMensagem = QStringLiteral("Não foi possível abrir a declaração 11.222.333/0001-81, "
                                         "ano-calendário 2012. ");

QByteArray le(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void grava(const QString& caminho, const QByteArray& dados) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(dados), dados.size());
}

// A company declaration with items of its beneficiaries, opened as the
// first dialog opens the row the user chose.
class AberturaDanificada : public PrincipalFixture {
protected:
    static constexpr int kItens = 400;
    QString arquivo;
    QByteArray original;
    int pagina = 0;

    void SetUp() override {
        PrincipalFixture::SetUp();
        registraTudo();
        inclui(kCnpjShell);
        arquivo = QDir(folders::dataFolder())
                      .filePath(TServicoBancos::NomeArquivoDeclaracao(kCnpjShell, QStringLiteral("2012")));
        QStringList comandos;
        for (int i = 0; i < kItens; ++i) {
            const QString ni = QStringLiteral("%1").arg(100000 + i, 9, 10, QLatin1Char('0'));
            comandos << QStringLiteral("INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES "
                                       "('1', '%1', 'BENEFICIARIO %2')")
                            .arg(ni)
                            .arg(i)
                     << QStringLiteral("INSERT INTO ZORV_ITENS (ZORV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, "
                                       "E_IN_PF_PJ, E_NR_PF_PJ, VL_RENDIME_JAN) VALUES (%1, 1, '0561', '1', "
                                       "'%2', 1000)")
                            .arg(i + 1)
                            .arg(ni);
        }
        executaComandos(arquivo, comandos);
        for (const auto& l :
             linhasDoBanco(arquivo, QStringLiteral("SELECT RDB$RELATION_ID FROM RDB$RELATIONS "
                                                   "WHERE RDB$RELATION_NAME IN ('ZORV_ITENS', "
                                                   "'BENEFICIARIOS')")))
            relacoes << l.value(0).toInt();
        TServicoBancos::EmUso().FechaBancos();
        original = le(arquivo);
        pagina = quint8(original[16]) | (quint8(original[17]) << 8);
        m_entradas.ExibeInicial = [](TZorv& zorv, TColecaoZorv& colecao) {
            TLinhaDeclaracao linha;
            linha.InPfPj = QStringLiteral("2");
            linha.NrPfPj = kCnpjShell.left(12);
            linha.AnRetenca = QStringLiteral("2012");
            return TEscolhaDeclaracao::Carrega(linha, zorv, colecao);
        };
        m_conferenciaAnterior = TPortaArquivos::SetConferencia([this](const QString& caminho) {
            ++conferencias;
            return TPortaArquivos::ConfereEmProcessoFilho(caminho);
        });
    }
    void TearDown() override {
        TPortaArquivos::SetConferencia(std::move(m_conferenciaAnterior));
        PrincipalFixture::TearDown();
    }

    QList<QVariantList> catalogo() {
        const auto linhas =
            linhasDoBanco(QDir(folders::dataFolder()).filePath(TServicoBancos::NomeCatalogo()),
                          QStringLiteral("SELECT * FROM ZORVS ORDER BY ZORV_DK"));
        TServicoBancos::EmUso().FechaBancos();
        return linhas;
    }

    // Six data pages, three of the items and three of their beneficiaries,
    // with the records at their end overwritten, each page's header and list
    // of records kept: the engine reads them only when it reaches the rows,
    // and stops the database then.
    QByteArray comDadosDanificados() const {
        QByteArray d = original;
        QHash<int, int> danificadas;
        for (qint64 p = 0; (p + 1) * pagina <= d.size(); ++p) {
            char* pg = d.data() + p * pagina;
            const int relacao = quint8(pg[20]) | (quint8(pg[21]) << 8);
            if (quint8(pg[0]) != 5 || !relacoes.contains(relacao) || danificadas.value(relacao) == 3)
                continue;
            for (int i = pagina - 700; i < pagina - 100; ++i)
                pg[i] = char((i * 13 + 7) & 0xFF);
            ++danificadas[relacao];
        }
        EXPECT_EQ(danificadas.value(relacoes.value(0)) + danificadas.value(relacoes.value(1)), 6);
        return d;
    }
    QList<int> relacoes; // of the items and of the beneficiaries

    // The index pages of the declaration's own tables with their contents
    // overwritten, headers kept: what the engine reads as trusted structure.
    QByteArray comIndicesDanificados() const {
        QByteArray d = original;
        for (qint64 p = 0; (p + 1) * pagina <= d.size(); ++p) {
            char* pg = d.data() + p * pagina;
            const int relacao = quint8(pg[28]) | (quint8(pg[29]) << 8);
            if (quint8(pg[0]) == 7 && relacao >= 128)
                for (int i = 32; i < pagina; ++i)
                    pg[i] = char((i * 7) & 0xFF);
        }
        return d;
    }

    int conferencias = 0;

private:
    TPortaArquivos::Conferencia m_conferenciaAnterior;
};

TEST_F(AberturaDanificada, ArquivoDanificadoDizOQueFazerEOProgramaSegue) {
    // Sound pages, but the procedure the items are stored by is gone: the
    // engine refuses it once the file is open, in this process.
    executaComandos(arquivo, {QStringLiteral("DROP PROCEDURE INCLUI_ATU_ZORV_ITEM")});
    TServicoBancos::EmUso().FechaBancos();
    const QByteArray semProcedimento = le(arquivo);
    const struct {
        const char* nome;
        QByteArray danificado;
        QString oQueFazer;
        bool lidoSoPorCopia; // the file is never attached in this process
    } casos[] = {
        // What is missing no repair brings back: the last backup has it.
        {"cortado", original.left(original.size() * 60 / 100),
         OcorridoFalha(TFalhaBanco::Cortado) +
             QStringLiteral(" Restaure a última cópia de segurança ou importe os dados novamente."),
         true},
        {"vazio", QByteArray(""),
         OcorridoFalha(TFalhaBanco::Cortado) +
             QStringLiteral(" Restaure a última cópia de segurança ou importe os dados novamente."),
         true},
        {"cabeçalho", QByteArray(64, 'x') + original.mid(64),
         QStringLiteral("Restaure a última cópia de segurança"), true},
        // Pages, page list and headers sound, the records of six pages not:
        // found before the engine attaches, which would have written to it.
        {"páginas de dados", comDadosDanificados(),
         QStringLiteral("Use a opção \"Verificação de consistência do banco de dados\"."), true},
        // As the engine's tool leaves it in read-only mode.
        {"somente leitura",
         [this] {
             QByteArray d = original;
             d[42] = char(d[42] | 0x20);
             return d;
         }(),
         QStringLiteral("marcado como somente leitura"), true},
        {"procedimento ausente", semProcedimento,
         QStringLiteral("use a opção \"Verificação de consistência do banco de dados\""), false},
        // The catalogue still lists it.
        {"apagado", QByteArray(), QStringLiteral("não foi encontrado. Restaure a última cópia de segurança"),
         false},
    };
    const QList<QVariantList> catalogoAntes = catalogo();
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        if (caso.danificado.isNull())
            QFile::remove(arquivo);
        else
            grava(arquivo, caso.danificado);
        hooks().reset();
        conferencias = 0;
        principal().AbrirDialogoInicial();

        EXPECT_FALSE(principal().DeclaracaoAberta());
        EXPECT_FALSE(vista.declaracaoVisivel);
        EXPECT_TRUE(m_fins.isEmpty()) << "the program was ended";
        ASSERT_EQ(hooks().messages.size(), 1);
        const QString texto = hooks().messages[0].text;
        EXPECT_EQ(hooks().messages[0].caption, QStringLiteral("Erro"));
        EXPECT_TRUE(texto.startsWith(kMensagem)) << texto.toStdString();
        EXPECT_TRUE(texto.contains(caso.oQueFazer)) << texto.toStdString();
        // The engine's words only after what to do.
        EXPECT_GT(texto.indexOf(QStringLiteral(" Causa: ")), texto.indexOf(caso.oQueFazer));
        EXPECT_FALSE(TServicoBancos::EmUso().BancoDeclaracaoConectado());
        EXPECT_FALSE(TServicoBancos::EmUso().FalhaDeclaracao());
        if (caso.lidoSoPorCopia) {
            EXPECT_TRUE(le(arquivo) == caso.danificado) << "the damaged file was written to";
        }
        if (caso.danificado.isNull()) {
            EXPECT_FALSE(QFile::exists(arquivo)) << "a file was made in its place";
        }
        EXPECT_EQ(catalogo(), catalogoAntes);
    }
    // The file sound again, written behind the program's back: the engine
    // checks it once; left by the program, it opens without a check.
    grava(arquivo, original);
    for (const int esperadas : {1, 0}) {
        hooks().reset();
        conferencias = 0;
        principal().AbrirDialogoInicial();
        EXPECT_TRUE(principal().DeclaracaoAberta());
        EXPECT_TRUE(hooks().messages.isEmpty());
        EXPECT_EQ(conferencias, esperadas);
        principal().FecharDeclaracao();
    }
}

// Damaged index pages bring the engine down inside the process that reads
// them: run in a child, so that a fault shows as this test failing, not as
// the whole suite ending.
TEST_F(AberturaDanificada, DISABLED_IndicesDanificadosNaoDerrubamOPrograma) {
    grava(arquivo, comIndicesDanificados());
    principal().AbrirDialogoInicial();
    EXPECT_FALSE(principal().DeclaracaoAberta());
    EXPECT_EQ(conferencias, 1);
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_TRUE(hooks().messages[0].text.startsWith(kMensagem + OcorridoFalha(TFalhaBanco::Danificado)))
        << hooks().messages[0].text.toStdString();
    EXPECT_TRUE(m_fins.isEmpty());
    // The program goes on with another declaration.
    inclui(kCpfTitulo);
    hooks().reset();
    EXPECT_TRUE(abre(kCpfTitulo));
}

// Handles one event through the application object, as the program's loop
// does: what it runs fails inside the handling.
class EventoQueUsa : public QObject {
public:
    std::function<void()> uso;
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) {
            uso();
            return true;
        }
        return QObject::event(e);
    }
};

// Data pages damaged once the declaration is open, where the look before
// the opening cannot see them: the first read of them stops the database.
// Said in Portuguese with what to do, the declaration closed, and the
// program goes on: another declaration opens. In a child: the engine could
// fall, not only fail.
TEST_F(AberturaDanificada, DISABLED_DanoEmUsoFechaADeclaracaoEOProgramaSegue) {
    principal().AbrirDialogoInicial();
    ASSERT_TRUE(principal().DeclaracaoAberta());
    TZorv& zorv = principal().GetDeclaracao();
    TColecaoZorvItem* itens = zorv.GetItens();
    ASSERT_TRUE(itens);
    grava(arquivo, comDadosDanificados());
    hooks().reset();
    // The main form closes a declaration that cannot go on once told.
    auto* app = qobject_cast<TAplicacao*>(QCoreApplication::instance());
    ASSERT_TRUE(app);
    const QMetaObject::Connection fecha = QObject::connect(app, &TAplicacao::OperacaoInterrompida, app,
                                                           [this] { principal().FechaSeFalhou(); });
    EventoQueUsa uso;
    uso.uso = [itens] { itens->Reconta(); };
    QEvent evento(QEvent::User);
    QCoreApplication::sendEvent(&uso, &evento);
    QObject::disconnect(fecha);

    ASSERT_EQ(hooks().messages.size(), 1);
    const QString texto = hooks().messages[0].text;
    EXPECT_EQ(hooks().messages[0].caption, QStringLiteral("Erro"));
    EXPECT_TRUE(texto.contains(OcorridoFalha(TFalhaBanco::Danificado))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("\"Verificação de consistência do banco de dados\"")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("A declaração será fechada"))) << texto.toStdString();
    EXPECT_GT(texto.indexOf(QStringLiteral(" Causa: ")), texto.indexOf(QStringLiteral("será fechada")));
    // The read was interrupted, and what the closing undid met the same damage, unsaid.
    ASSERT_FALSE(m_fins.isEmpty());
    EXPECT_EQ(m_fins.count(int(TFalhaBanco::Danificado)), m_fins.size());
    EXPECT_FALSE(principal().DeclaracaoAberta());
    EXPECT_FALSE(vista.declaracaoVisivel);
    EXPECT_FALSE(TServicoBancos::EmUso().BancoDeclaracaoConectado());
    EXPECT_FALSE(TServicoBancos::EmUso().FalhaDeclaracao());
    // The program goes on with another declaration.
    inclui(kCpfTitulo);
    hooks().reset();
    EXPECT_TRUE(abre(kCpfTitulo));
    EXPECT_TRUE(hooks().messages.isEmpty());
}

TEST(AberturaDanificadaFilho, DanoEmUsoNaoDerrubaOPrograma) {
    const FilhoIsolado isolado;
    QProcess filho;
    filho.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    ASSERT_TRUE(
        isolado.Inicia(filho, "AberturaDanificada.DISABLED_DanoEmUsoFechaADeclaracaoEOProgramaSegue", {}));
    const QDeadlineTimer prazo(10 * 60 * 1000);
    while (filho.state() != QProcess::NotRunning && !prazo.hasExpired())
        filho.waitForFinished(1000);
    const QByteArray saida = filho.readAllStandardOutput();
    ASSERT_EQ(filho.state(), QProcess::NotRunning) << "still running at the deadline";
    EXPECT_EQ(filho.exitStatus(), QProcess::NormalExit) << saida.toStdString();
    EXPECT_EQ(filho.exitCode(), 0) << saida.toStdString();
    EXPECT_TRUE(saida.contains("[  PASSED  ] 1 test")) << saida.toStdString();
}

TEST(AberturaDanificadaFilho, IndicesDanificadosNaoDerrubamOPrograma) {
    const FilhoIsolado isolado;
    QProcess filho;
    filho.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    ASSERT_TRUE(
        isolado.Inicia(filho, "AberturaDanificada.DISABLED_IndicesDanificadosNaoDerrubamOPrograma", {}));
    const QDeadlineTimer prazo(10 * 60 * 1000);
    while (filho.state() != QProcess::NotRunning && !prazo.hasExpired())
        filho.waitForFinished(1000);
    const QByteArray saida = filho.readAllStandardOutput();
    ASSERT_EQ(filho.state(), QProcess::NotRunning) << "still running at the deadline";
    EXPECT_EQ(filho.exitStatus(), QProcess::NormalExit) << saida.toStdString();
    EXPECT_EQ(filho.exitCode(), 0) << saida.toStdString();
    EXPECT_TRUE(saida.contains("[  PASSED  ] 1 test")) << saida.toStdString();
}

} // namespace

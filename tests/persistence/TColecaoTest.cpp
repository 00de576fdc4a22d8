/*
 * Runs small test collections against real database files and checks navigation, transactions,
 * connection sharing and failure handling. The collections work through a unit of work, while
 * TServicoBancos::EmUso() holds the declaration and catalogue connections they share and a failure
 * flag for each. That state outlives a single collection, so opening another file, closing the
 * databases or setting a flag changes what earlier collections can still do. Changes from outside
 * are made with executa and committed rows are read with ids, both by file path and not through
 * the collection under test.
 */
#include "persistence/TUnidadeTrabalho.h"
#include "persistence/TColecaoDe.h"
#include "persistence/TLotesTrabalho.h"

#include "persistence/FalhaBanco.h"
#include "BancosDeTeste.h"
#include "platform/fb/FbError.h"
#include "persistence/TServicoBancos.h"

#include <gtest/gtest.h>

#include "support/ConexoesDeTeste.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <vector>

#include <QDir>
#include <QFile>

using namespace zorv;
using namespace zorv::test;

namespace local_TColecaoTest {

const QString kNi = QStringLiteral("12345678909");
const QString kTextoConexao = QStringLiteral("Não foi possível estabelecer a conexão com o banco de dados ");

// The default id of -1 marks an object into which no row was loaded; a test relies on it to show
// that a load was skipped.
struct Linha {
    qint64 id = -1;
    QString nome;
    bool alternativa = false;
};

// A collection over the ITENS list of a declaration file.
class TColecaoTeste : public TColecaoDe<Linha> {
public:
    // Tag that selects the constructor without a database.
    struct SemBanco {};

    explicit TColecaoTeste(const QString& arquivo, bool recria = false) {
        // The unit starts with no database and gets its connection through AbreBanco below. With
        // recria set, the file is first replaced by a copy of the template, unless it is the one
        // already open.
        DefineUnidade(std::make_unique<TUnidadeTrabalho>(nullptr, TUnidadeTrabalho::LeituraConfirmada()));
        SetInterativo(true);
        ::zorv::test::ConexoesDeTeste::AbreBanco(*this, arquivo, recria);
        // After a failed open the queries stay without SQL, but the object is still built, so a
        // test can go on to read the flags and messages.
        if (FalhaDeclaracao() || FalhaCatalogo())
            return;
        m_consulta->setSql(QStringLiteral("SELECT ID, NOME FROM ITENS ORDER BY ID"));
        m_consultaQuantidade->setSql(QStringLiteral("SELECT COUNT(*) AS Total FROM ITENS"));
        m_consultaTrabalho->setSql(QStringLiteral("INSERT INTO ITENS (ID, NOME) VALUES (:ID, :NOME)"));
    }
    // Own transaction bound to no database.
    explicit TColecaoTeste(SemBanco) {
        DefineUnidade(std::make_unique<TUnidadeTrabalho>(nullptr, fb::TransactionOptions{}));
    }

    bool AbreCursor(fb::Query& dataSet, int) override {
        // Closing first makes the open run the query again, so rows added since the last open can
        // show up.
        dataSet.close();
        return AbreConsulta(dataSet);
    }
    void CarregaObjeto(Linha* l, fb::Query& dataSet) override {
        l->id = dataSet.field(QStringLiteral("ID")).asInt();
        l->nome = dataSet.field(QStringLiteral("NOME")).asTrimmed();
        l->alternativa = false;
    }
    void CarregaObjetoAlternativo(Linha* l, fb::Query& dataSet) override {
        CarregaObjeto(l, dataSet);
        // Must follow CarregaObjeto, which resets the mark to false. The mark tells a test which
        // of the two loaders ran.
        l->alternativa = true;
    }

    // Leaves the row pending in the unit's transaction; a later Salva, IniciaTransacao, Atualiza
    // or normal destruction commits it. Returns false when a failure flag keeps the statement from
    // running, while a refusal by the engine leaves by exception.
    bool Insere(int id) {
        m_consultaTrabalho->param(QStringLiteral("ID")).setInt(id);
        m_consultaTrabalho->param(QStringLiteral("NOME")).setString(QStringLiteral("nova %1").arg(id));
        return ExecutaConsulta(*m_consultaTrabalho);
    }
    // Throws after the insert, so that EmTransacao has work to roll back. The exception goes on to
    // the caller.
    void InsereProtegido(int id, bool falha) {
        EmTransacao([&] {
            Insere(id);
            if (falha)
                throw std::runtime_error("falha no meio da operação");
        });
    }
    TUnidadeTrabalho& Unidade() { return *m_unidade; }
    fb::Query& Trabalho() { return *m_consultaTrabalho; }
};

// A collection that only connects to the catalogue.
class TColecaoCatalogoTeste : public TColecao {
public:
    TColecaoCatalogoTeste() { AbreBancoCatalogo(); }
};

// A collection over the ITENS list of the catalogue.
class TColecaoCatalogoItens : public TColecao {
public:
    TColecaoCatalogoItens() {
        AbreBancoCatalogo();
        // Passes a plain pointer, so m_unidadeCatalogo goes on owning the unit; TColecaoTeste
        // hands its unit over instead. The count below then runs in the catalogue's unit.
        DefineUnidade(m_unidadeCatalogo.get());
        m_consultaQuantidade->setSql(QStringLiteral("SELECT COUNT(*) AS Total FROM ITENS"));
    }
};

// Sees committed rows but not those pending in a collection's transaction, which is how the tests
// tell the two apart.
QList<qint64> ids(const QString& arquivo) {
    QList<qint64> out;
    for (const auto& l : linhas(arquivo, QStringLiteral("SELECT ID FROM ITENS ORDER BY ID")))
        out.append(l.value(0).toLongLong());
    return out;
}

class TColecaoTest : public BancoFixture {
public:
    // Public because the case lambdas call it through a TColecaoTest reference, where a protected
    // member could not be reached from the test's derived class.
    QString nomeDeclaracao() const {
        return TServicoBancos::NomeArquivoDeclaracao(kNi, QStringLiteral("2012"));
    }

protected:
    // Between the cases of one table.
    void reinicia() {
        // The service keeps its connections and flags from one case to the next. Connections are
        // closed first, so that the case can then delete and rebuild the files.
        TServicoBancos::EmUso().FechaBancos();
        TServicoBancos::EmUso().SetFalhaCatalogo(false);
        TServicoBancos::EmUso().SetFalhaDeclaracao(false);
        hooks().reset();
        m_fins.clear();
    }
};

} // namespace local_TColecaoTest
using namespace local_TColecaoTest;

// On an empty cursor both flags are true. With rows, Primeiro raises just NoInicio and Ultimo just
// NoFim, even when one row is both first and last. That is what lets a loop visit a single row:
// NoFim is still false after Primeiro and turns true when Proximo finds nothing more.
TEST_F(TColecaoTest, NavigationFlagsOverEmptyOneAndThreeRows) {
    struct Caso {
        int linhas;
        bool bofPrimeiro, eofPrimeiro, bofUltimo, eofUltimo;
    } const casos[] = {
        {0, true, true, true, true},
        {1, true, false, false, true},
        {3, true, false, false, true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.linhas);
        // A different name in each case makes the service open another database instead of keeping
        // the one from the case before.
        const QString nome = QStringLiteral("NAV%1.FDB").arg(caso.linhas);
        criaBanco(caminho(nome), {}, caso.linhas);
        TColecaoTeste c(nome);
        ASSERT_TRUE(mensagens().isEmpty()) << mensagens().join(u'\n').toStdString();
        EXPECT_EQ(c.Quantidade(), caso.linhas);

        Linha l;
        l.id = 99;
        c.Primeiro(&l);
        EXPECT_EQ(c.NoInicio(), caso.bofPrimeiro);
        EXPECT_EQ(c.NoFim(), caso.eofPrimeiro);
        EXPECT_EQ(l.id, caso.linhas == 0 ? 99 : 1); // an empty cursor leaves the object alone

        // A first/next loop visits every row once, in order.
        QList<qint64> frente;
        for (c.Primeiro(&l); !c.NoFim(); c.Proximo(&l))
            frente.append(l.id);
        QList<qint64> esperado;
        for (int i = 1; i <= caso.linhas; ++i)
            esperado.append(i);
        EXPECT_EQ(frente, esperado);
        if (caso.linhas > 0) {
            EXPECT_EQ(l.id, caso.linhas); // past the end the last row is loaded again
        }

        c.Ultimo(&l);
        EXPECT_EQ(c.NoInicio(), caso.bofUltimo);
        EXPECT_EQ(c.NoFim(), caso.eofUltimo);

        QList<qint64> tras;
        // Mirror of the forward loop: with three rows it yields 3, 2, 1, and NoInicio turns true
        // when Anterior steps back past row 1.
        for (c.Ultimo(&l); !c.NoInicio(); c.Anterior(&l))
            tras.append(l.id);
        std::reverse(esperado.begin(), esperado.end());
        EXPECT_EQ(tras, esperado);

        // Atual reloads the current row; both flags then follow emptiness.
        c.Atual(&l);
        EXPECT_EQ(c.NoInicio(), caso.linhas == 0);
        EXPECT_EQ(c.NoFim(), caso.linhas == 0);

        // Row 2 of 3 has a neighbour on both sides, so neither flag may be set after the step.
        if (caso.linhas == 3) {
            c.Primeiro(&l);
            c.ProximoAlternativo(&l);
            EXPECT_EQ(l.id, 2);
            EXPECT_TRUE(l.alternativa);
            EXPECT_FALSE(c.NoInicio());
            EXPECT_FALSE(c.NoFim());
        }
    }
    EXPECT_TRUE(m_fins.isEmpty());
}

TEST_F(TColecaoTest, CountIsReadOnceUntilRecounted) {
    criaBanco(caminho(nomeDeclaracao()), {}, 2);
    TColecaoTeste c(nomeDeclaracao());
    EXPECT_EQ(c.Quantidade(), 2);
    // Committed from outside after the first count. Quantidade keeps answering 2 from memory, and
    // Reconta asks the database again and gets 3.
    executa(caminho(nomeDeclaracao()), QStringLiteral("INSERT INTO ITENS (ID, NOME) VALUES (7, 'fora');"));
    EXPECT_EQ(c.Quantidade(), 2);
    EXPECT_EQ(c.Reconta(), 3);
}

TEST_F(TColecaoTest, SameFileInAnotherLetterCaseIsNeitherReconnectedNorCheckedAgain) {
    // On disk in lower case; asked for in the canonical spelling and in a third one.
    const QString emDisco = caminho(nomeDeclaracao().toLower());
    criaBanco(emDisco, {}, 1);
    TColecaoTeste a(nomeDeclaracao());
    ASSERT_TRUE(mensagens().isEmpty()) << mensagens().join(u'\n').toStdString();
    EXPECT_EQ(::zorv::test::ConexoesDeTeste::BancoDeclaracao()->databaseName(), emDisco);
    fb::Connection* banco = ::zorv::test::ConexoesDeTeste::BancoDeclaracao();

    // A reconnection would end this transaction, so its staying active shows that the connection
    // was left alone.
    ASSERT_TRUE(a.Insere(10)); // pending in a's transaction
    ASSERT_TRUE(a.Unidade().Ativa());
    // With this year in VERSAO, a second version check would show a message.
    executa(emDisco, QStringLiteral("UPDATE VERSAO SET ANO = 2012;"));

    // Asks for a fresh copy of a file that is already open. The request must be ignored, or the
    // pending row 10 would be lost with the old file.
    TColecaoTeste b(QStringLiteral("Zorv2013") + kNi + QStringLiteral("2012.Fdb"), true);
    EXPECT_TRUE(mensagens().isEmpty()) << "a version check ran again";
    EXPECT_FALSE(TServicoBancos::EmUso().FalhaDeclaracao());
    EXPECT_EQ(::zorv::test::ConexoesDeTeste::BancoDeclaracao(), banco);
    EXPECT_TRUE(a.Unidade().Ativa()) << "the connection was reconnected";
    a.Salva();
    EXPECT_EQ(ids(emDisco), (QList<qint64>{1, 10}));
    // Meaningful where file names are case-sensitive; elsewhere the lower-case file would answer
    // to this name too.
    EXPECT_FALSE(QFile::exists(caminho(nomeDeclaracao()))) << "Recria made a copy of a file already open";
}

TEST_F(TColecaoTest, AnotherFileReconnectsAndTheEarlierCollectionRefusesToCommit) {
    criaBanco(caminho(QStringLiteral("UM.FDB")), {}, 1);
    criaBanco(caminho(QStringLiteral("DOIS.FDB")), {}, 1);
    {
        TColecaoTeste a(QStringLiteral("UM.FDB"));
        ASSERT_TRUE(a.Insere(20));
        // Collections share one declaration connection, so opening DOIS.FDB moves it away from
        // UM.FDB and drops row 20, still pending in a.
        TColecaoTeste b(QStringLiteral("DOIS.FDB"));
        EXPECT_EQ(::zorv::test::ConexoesDeTeste::BancoDeclaracao()->databaseName(),
                  caminho(QStringLiteral("DOIS.FDB")));
        // The unit of a belongs to the earlier connection state. Committing must fail here, since
        // going ahead would act on DOIS.FDB.
        EXPECT_THROW(a.Salva(), fb::FbError);
        // Left pending on purpose: b is declared last and so destroyed first, and its destructor
        // commits row 30 before that of a runs.
        ASSERT_TRUE(b.Insere(30));
    } // a's destructor must not commit b's work in its place, nor throw
    EXPECT_EQ(ids(caminho(QStringLiteral("UM.FDB"))), QList<qint64>{1});
    EXPECT_EQ(ids(caminho(QStringLiteral("DOIS.FDB"))), (QList<qint64>{1, 30}));
    EXPECT_TRUE(m_fins.isEmpty());
}

TEST_F(TColecaoTest, AMissingDeclarationFileIsReportedOnceAndNeverCreated) {
    TColecaoTeste a(nomeDeclaracao());
    // The failure is already known from a, so this second attempt adds no message.
    TColecaoTeste b(nomeDeclaracao());
    EXPECT_EQ(mensagens(), QStringList{kTextoConexao + caminho(nomeDeclaracao()) +
                                       QStringLiteral(". Mensagem retornada: o arquivo não existe")});
    EXPECT_EQ(hooks().messages.value(0).caption, QStringLiteral("Erro"));
    EXPECT_TRUE(TServicoBancos::EmUso().FalhaDeclaracao());
    // An empty folder shows that the failed open left no file behind.
    EXPECT_TRUE(QDir(m_dados).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(m_fins.isEmpty());
}

TEST_F(TColecaoTest, RecriaReplacesTheFileByACheckedCopyOfTheTemplateInTheCanonicalSpelling) {
    criaBanco(caminho(QStringLiteral("zorv2013pd.fdb")), {}, 1); // template, any spelling
    criaBanco(caminho(nomeDeclaracao().toLower()), {}, 3);       // old declaration, other spelling
    TColecaoTeste c(nomeDeclaracao(), true);
    EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join(u'\n').toStdString();
    EXPECT_EQ(::zorv::test::ConexoesDeTeste::BancoDeclaracao()->databaseName(), caminho(nomeDeclaracao()));
    // The row counts tell the files apart: 1 is the template's, while the old declaration had 3.
    EXPECT_EQ(c.Quantidade(), 1);
    EXPECT_EQ(QDir(m_dados).entryList(QDir::Files, QDir::Name),
              (QStringList{nomeDeclaracao(), QStringLiteral("zorv2013pd.fdb")}));
}

TEST_F(TColecaoTest, ACopyOfABadTemplateIsRefusedAndLeavesNothingBehind) {
    // An empty motivo means the text is not fixed, because it comes from the engine; the case then
    // just requires some reason to be given.
    struct Caso {
        const char* nome;
        std::function<void(const QString&)> modelo;
        QString motivo;
    } const casos[] = {
        {"wrong year",
         [](const QString& p) {
             criaBanco(p, {2012, 120});
         },
         kMensagemVersao},
        {"not a database",
         [](const QString& p) {
             QFile f(p);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(QByteArray(16384, 'x'));
         },
         QString()},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        reinicia();
        // Starting from an empty folder makes the listing below exact: a leftover copy would
        // appear beside the template.
        QDir(m_dados).removeRecursively();
        QDir().mkpath(m_dados);
        caso.modelo(caminho(TServicoBancos::NomeModelo()));
        QString motivo;
        EXPECT_FALSE(TServicoBancos::CriaArquivoDoModelo(nomeDeclaracao(), &motivo));
        EXPECT_FALSE(motivo.isEmpty());
        if (!caso.motivo.isEmpty()) {
            EXPECT_EQ(motivo, caso.motivo);
        }
        EXPECT_EQ(QDir(m_dados).entryList(QDir::Files), QStringList{TServicoBancos::NomeModelo()});
    }
    // A name that leads out of the data folder is refused. The reason argument can be left out.
    EXPECT_FALSE(TServicoBancos::CriaArquivoDoModelo(QStringLiteral("../fora.FDB")));
}

// A name is built when the identifier has 11 or 14 digits and the year has four; otherwise the
// result is empty. Two of the bad identifiers do have 11 characters, so length alone is not
// enough. The sizes follow from the parts: 8 + 11 + 4 + 4 = 27, and 8 + 14 + 4 + 4 = 30.
TEST_F(TColecaoTest, DeclarationFileNames) {
    struct Caso {
        const char* ni;
        const char* ano;
        const char* nome;
    } const casos[] = {
        {"12345678909", "2012", "ZORV2013123456789092012.FDB"},
        {"11222333000181", "2013", "ZORV2013112223330001812013.FDB"},
        {"123456789", "2012", ""},
        {"1234567890a", "2012", ""},
        {"../45678909", "2012", ""},
        {"12345678909", "12", ""},
    };
    for (const Caso& caso : casos) {
        EXPECT_EQ(
            TServicoBancos::NomeArquivoDeclaracao(QString::fromUtf8(caso.ni), QString::fromUtf8(caso.ano)),
            QString::fromUtf8(caso.nome))
            << caso.ni;
    }
    EXPECT_EQ(
        TServicoBancos::NomeArquivoDeclaracao(QStringLiteral("12345678909"), QStringLiteral("2012")).size(),
        27);
    EXPECT_EQ(TServicoBancos::NomeArquivoDeclaracao(QStringLiteral("11222333000181"), QStringLiteral("2012"))
                  .size(),
              30);
}

// No failure ends the program: one that stops the operation interrupts it
// (its unit rolled back), one after which the database cannot go on sets its
// flag, and a refusal of the engine leaves the flags alone.
TEST_F(TColecaoTest, FailuresShowTheDatabaseMessageSetTheirFlagAndInterruptTheOperation) {
    // A refusal says what to do before the engine's words.
    const QString recusa = QStringLiteral("O banco de dados recusou a operação. Confira os dados informados");
    struct Caso {
        const char* nome;
        std::function<void(TColecaoTest&)> acao;
        QString inicio;
        QString fim; // the message's end, when it is fixed; the database's message lies between
        // termina means the action leaves by OperacaoInterrompida and adds one entry to m_fins. It
        // does not depend on the flags: a refused statement interrupts without setting one, while
        // a tolerant open sets one without interrupting.
        bool falhaDeclaracao, falhaCatalogo, termina;
        bool exata = false; // the whole message is `inicio`
    };
    const Caso casos[] = {
        {"strict open",
         [](TColecaoTest& t) {
             TColecaoTeste c(t.nomeDeclaracao());
             fb::Query q;
             c.Unidade().Vincula(q);
             q.setSql(QStringLiteral("SELECT X FROM NAO_EXISTE"));
             c.AbreConsulta(q);
         },
         QStringLiteral("Não foi possível abrir a consulta. Mensagem retornada: ") + recusa, QString(), false,
         false, true},
        {"tolerant open",
         [](TColecaoTest& t) {
             TColecaoTeste c(t.nomeDeclaracao());
             fb::Query q;
             c.Unidade().Vincula(q);
             q.setSql(QStringLiteral("SELECT X FROM NAO_EXISTE"));
             // The same bad query as in the strict case, but TentaAbrirConsulta returns false
             // instead of throwing and marks the declaration database as failed.
             EXPECT_FALSE(TServicoBancos::EmUso().TentaAbrirConsulta(q));
         },
         QStringLiteral("Não foi possível abrir a consulta. Mensagem retornada: "), QString(), true, false,
         false},
        {"statement",
         [](TColecaoTest& t) {
             TColecaoTeste c(t.nomeDeclaracao());
             c.Insere(1); // the key exists already
         },
         QStringLiteral("Não foi possível executar a consulta. Mensagem retornada: ") + recusa, QString(),
         false, false, true},
        {"procedure",
         [](TColecaoTest& t) {
             TColecaoTeste c(t.nomeDeclaracao());
             const auto p = c.Unidade().Procedimento(QStringLiteral("NAO_EXISTE"));
             TServicoBancos::EmUso().ExecutaProcedure(*p);
         },
         QStringLiteral("Não foi possível executar a procedure NAO_EXISTE. Mensagem retornada: ") + recusa,
         QString(), false, false, true},
        {"transaction start",
         [](TColecaoTest&) {
             // The unit has no database, so starting the transaction is itself what fails. This
             // sets the declaration flag, unlike a refused statement.
             TColecaoTeste c{TColecaoTeste::SemBanco{}};
             c.IniciaTransacao();
         },
         QStringLiteral("Não foi possível iniciar a transação. Mensagem retornada: "), QString(), true, false,
         true},
        {"version table unreadable",
         [](TColecaoTest& t) {
             // A missing version table gives the same text as a wrong version, with nothing from
             // the engine added, hence the exact comparison.
             executa(t.caminho(t.nomeDeclaracao()), QStringLiteral("DROP TABLE VERSAO;"));
             TColecaoTeste c(t.nomeDeclaracao());
         },
         kMensagemVersao, QString(), true, false, true, true},
        {"template copy",
         [](TColecaoTest& t) {
             QFile::remove(t.caminho(TServicoBancos::NomeModelo()));
             criaBanco(t.caminho(TServicoBancos::NomeModelo()), {2013, 90});
             // The file does not exist, so it is copied from the template, whose version is
             // refused. The version text therefore ends a connection message that also names the
             // path, instead of standing alone as in the case before.
             TColecaoTeste c(QStringLiteral("NOVA.FDB"), true);
         },
         kTextoConexao, QStringLiteral(". Mensagem retornada: ") + kMensagemVersao, true, false, true},
        {"catalogue connection",
         [](TColecaoTest& t) {
             // Overwrites the catalogue with bytes that are no database. The expected text is
             // built with the same functions that supply the program's wording, and the catalogue
             // flag is the one set.
             QFile f(t.caminho(TServicoBancos::NomeCatalogo()));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(QByteArray(16384, 'x'));
             f.close();
             TColecaoCatalogoTeste c;
         },
         // What happened and what to do about the catalogue, then the engine's words.
         QStringLiteral("Não foi possível abrir o catálogo de declarações do programa (%1). ")
                 .arg(QDir(DiretorioDados()).filePath(QStringLiteral("Zorv.FDB"))) +
             OcorridoFalha(TFalhaBanco::NaoEBanco) + u' ' +
             OQueFazerFalha(TFalhaBanco::NaoEBanco, TOperacaoBanco::Catalogo) + QStringLiteral(" Causa: "),
         QString(), false, true, true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        reinicia();
        // Comes after reinicia, which closes the connections of the previous case. Each case
        // starts with a good declaration and a good template, and its action then damages what it
        // needs.
        QFile::remove(caminho(nomeDeclaracao()));
        QFile::remove(caminho(TServicoBancos::NomeModelo()));
        criaBanco(caminho(nomeDeclaracao()), {}, 1);
        criaBanco(caminho(TServicoBancos::NomeModelo()), {});
        bool interrompeu = false;
        try {
            caso.acao(*this);
        } catch (const TServicoBancos::OperacaoInterrompida&) {
            interrompeu = true;
        }
        EXPECT_EQ(interrompeu, caso.termina);
        EXPECT_EQ(m_fins.size(), caso.termina ? 1 : 0);
        const QStringList m = mensagens();
        ASSERT_EQ(m.size(), 1) << m.join(u'\n').toStdString();
        if (caso.exata) {
            EXPECT_EQ(m[0], caso.inicio);
        } else {
            EXPECT_TRUE(m[0].startsWith(caso.inicio)) << m[0].toStdString();
            // The fixed beginning and end alone do not pass: the message must be longer than both
            // together, so some text of the database lies between them.
            EXPECT_GT(m[0].size(), caso.inicio.size() + caso.fim.size()) << "no database message";
        }
        if (!caso.fim.isEmpty()) {
            EXPECT_TRUE(m[0].endsWith(caso.fim)) << m[0].toStdString();
        }
        EXPECT_EQ(hooks().messages[0].caption, QStringLiteral("Erro"));
        EXPECT_EQ(TServicoBancos::EmUso().FalhaDeclaracao(), caso.falhaDeclaracao);
        EXPECT_EQ(TServicoBancos::EmUso().FalhaCatalogo(), caso.falhaCatalogo);
    }
}

TEST_F(TColecaoTest, WithTheCatalogueFailureFlagTheHelpersRunNothing) {
    criaBanco(caminho(nomeDeclaracao()), {}, 2);
    TColecaoTeste c(nomeDeclaracao());
    // Set after a successful open, to show that the catalogue's flag also stops work on the
    // declaration, whose own flag is clear.
    TServicoBancos::EmUso().SetFalhaCatalogo(true);
    EXPECT_FALSE(c.Insere(5));
    fb::Query q;
    c.Unidade().Vincula(q);
    q.setSql(QStringLiteral("SELECT ID FROM ITENS"));
    EXPECT_FALSE(c.AbreConsulta(q));
    EXPECT_FALSE(TServicoBancos::EmUso().TentaAbrirConsulta(q));
    EXPECT_FALSE(q.active());
    const auto p = c.Unidade().Procedimento(QStringLiteral("NAO_EXISTE"));
    // The procedure does not exist, so sending the call would have shown a message; the empty list
    // checked below proves it was not sent.
    EXPECT_FALSE(TServicoBancos::EmUso().ExecutaProcedure(*p));
    // -1 stands for a count that could not be read, and Vazia treats it as empty. The cursor
    // likewise behaves as one without rows.
    EXPECT_EQ(c.Quantidade(), -1);
    EXPECT_TRUE(c.Vazia());
    Linha l;
    c.Primeiro(&l);
    EXPECT_TRUE(c.NoInicio());
    EXPECT_TRUE(c.NoFim());
    EXPECT_EQ(l.id, -1);
    c.Salva();
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_TRUE(m_fins.isEmpty());
    EXPECT_EQ(ids(caminho(nomeDeclaracao())), (QList<qint64>{1, 2}));
}

TEST_F(TColecaoTest, WorkIsCommittedAtTheEndOfAnOperationAndNeverAfterAFailure) {
    criaBanco(caminho(nomeDeclaracao()), {}, 0);
    const QString arquivo = caminho(nomeDeclaracao());
    {
        TColecaoTeste c(nomeDeclaracao());
        c.InsereProtegido(1, false);
        EXPECT_EQ(ids(arquivo), QList<qint64>{1}) << "a finished operation is committed at once";
        // EmTransacao rolls row 2 back before the exception arrives here, so the Salva that
        // follows finds nothing of it to commit.
        EXPECT_THROW(c.InsereProtegido(2, true), std::runtime_error);
        c.Salva();
        EXPECT_EQ(ids(arquivo), QList<qint64>{1}) << "half-done work was committed";

        // IniciaTransacao on a started transaction commits and keeps it.
        ASSERT_TRUE(c.Insere(3));
        c.IniciaTransacao();
        EXPECT_TRUE(c.Unidade().Ativa());
        EXPECT_EQ(ids(arquivo), (QList<qint64>{1, 3}));

        // Still pending when the block ends, so the destructor has to commit it.
        ASSERT_TRUE(c.Insere(4));
    }
    EXPECT_EQ(ids(arquivo), (QList<qint64>{1, 3, 4})) << "a collection destroyed normally commits";

    try {
        TColecaoTeste c(nomeDeclaracao());
        ASSERT_TRUE(c.Insere(5));
        // The same pending state as with row 4, but the collection is now destroyed while an
        // exception unwinds the stack. Its destructor must tell the two endings apart and drop row
        // 5.
        throw std::runtime_error("saindo por exceção");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(ids(arquivo), (QList<qint64>{1, 3, 4})) << "a collection destroyed by an exception committed";
    EXPECT_TRUE(mensagens().isEmpty());
}

TEST_F(TColecaoTest, WorkInBatchesIsCommittedAtEachFullBatchAndUndoneWhenCutShort) {
    criaBanco(caminho(nomeDeclaracao()), {}, 0);
    const QString arquivo = caminho(nomeDeclaracao());
    const QList<qint64> seis{1, 2, 3, 4, 5, 6};
    TColecaoTeste c(nomeDeclaracao());
    try {
        // Lives inside the try block so that the exception destroys it while a batch is open,
        // which is what undoes that batch.
        TLotesTrabalho lotes(c, 3);
        for (int id = 1; id <= 7; ++id) {
            ASSERT_TRUE(c.Insere(id));
            // Conta is called after the insert it counts, because a full batch is committed there
            // and then. With batches of 3 it returns true at ids 3 and 6, which gives two batches;
            // row 7 opens a third and is lost.
            EXPECT_EQ(lotes.Conta(), id % 3 == 0) << id;
        }
        EXPECT_EQ(lotes.Lotes(), 2);
        EXPECT_EQ(ids(arquivo), seis) << "each full batch is committed";
        throw std::runtime_error("interrompido no meio do lote");
    } catch (const std::runtime_error&) {
    }
    c.Salva();
    EXPECT_EQ(ids(arquivo), seis) << "the batch cut short was committed";

    TLotesTrabalho lotes(c, 3);
    ASSERT_TRUE(c.Insere(9));
    // One row of three does not fill the batch, so row 9 stays pending until Confirma.
    lotes.Conta();
    lotes.Confirma();
    EXPECT_EQ(ids(arquivo), (QList<qint64>{1, 2, 3, 4, 5, 6, 9})) << "Confirma commits what is pending";
    EXPECT_TRUE(mensagens().isEmpty());
}

TEST_F(TColecaoTest, AtualizaCommitsRestartsTheTransactionAndRereadsTheCursor) {
    criaBanco(caminho(nomeDeclaracao()), {}, 2);
    TColecaoTeste c(nomeDeclaracao());
    Linha l;
    c.Primeiro(&l);
    ASSERT_TRUE(c.Insere(9));
    executa(caminho(nomeDeclaracao()), QStringLiteral("INSERT INTO ITENS (ID, NOME) VALUES (8, 'fora');"));
    // Commits row 9, then reads again in a new transaction. Row 8 from outside appears, and the
    // count is renewed too: 1, 2, 8 and 9 make 4.
    c.Atualiza();
    EXPECT_EQ(c.Quantidade(), 4);
    QList<qint64> vistos;
    for (c.Primeiro(&l); !c.NoFim(); c.Proximo(&l))
        vistos.append(l.id);
    EXPECT_EQ(vistos, (QList<qint64>{1, 2, 8, 9}));
    EXPECT_EQ(ids(caminho(nomeDeclaracao())), (QList<qint64>{1, 2, 8, 9}));
}

TEST_F(TColecaoTest, TheCatalogueIsConnectedOnceAndCheckedAtEveryCall) {
    criaBanco(caminho(QStringLiteral("ZORV.fdb")), {});
    TColecaoCatalogoTeste a;
    EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join(u'\n').toStdString();
    EXPECT_EQ(a.VersaoBanco(), 120);
    fb::Connection* catalogo =
        ::zorv::test::ConexoesDeTeste::Banco(*TServicoBancos::EmUso().UnidadeCatalogo());
    EXPECT_EQ(catalogo->databaseName(), caminho(QStringLiteral("ZORV.fdb")));

    // Changes the year behind an open connection. The next collection keeps that connection but
    // checks the version again, unlike a declaration file that is already open, which is not
    // checked twice.
    executa(caminho(QStringLiteral("ZORV.fdb")), QStringLiteral("UPDATE VERSAO SET ANO = 2012;"));
    TColecaoCatalogoTeste b;
    EXPECT_EQ(::zorv::test::ConexoesDeTeste::Banco(*TServicoBancos::EmUso().UnidadeCatalogo()), catalogo);
    EXPECT_EQ(mensagens(), QStringList{kMensagemVersao});
    // A bad catalogue version sets its flag and shows the message, but m_fins stays empty, so the
    // operation is not interrupted.
    EXPECT_TRUE(TServicoBancos::EmUso().FalhaCatalogo());
    EXPECT_FALSE(TServicoBancos::EmUso().FalhaDeclaracao());
    TColecaoCatalogoTeste c;
    EXPECT_EQ(mensagens().size(), 1) << "the message is shown once while the flag is set";
    EXPECT_TRUE(m_fins.isEmpty());
}

TEST_F(TColecaoTest, FilesReplacedUnderClosedConnectionsAreReadAgainByTheSameConnections) {
    criaBanco(caminho(TServicoBancos::NomeCatalogo()), {}, 1);
    criaBanco(caminho(nomeDeclaracao()), {}, 1);
    TColecaoCatalogoItens catalogo;
    TColecaoTeste antiga(nomeDeclaracao());
    ASSERT_EQ(catalogo.Quantidade(), 1);
    ASSERT_EQ(antiga.Quantidade(), 1);
    fb::Connection* bancoCatalogo =
        ::zorv::test::ConexoesDeTeste::Banco(*TServicoBancos::EmUso().UnidadeCatalogo());
    fb::Connection* bancoDeclaracao = ::zorv::test::ConexoesDeTeste::BancoDeclaracao();

    // As a restore does: every connection closed, then both files replaced.
    TServicoBancos::EmUso().FechaBancos();
    criaBanco(caminho(TServicoBancos::NomeCatalogo()), {}, 3);
    criaBanco(caminho(nomeDeclaracao()), {}, 2);

    // The catalogue collection of before reads the new catalogue on its next use.
    EXPECT_EQ(catalogo.Reconta(), 3);
    EXPECT_EQ(::zorv::test::ConexoesDeTeste::Banco(*TServicoBancos::EmUso().UnidadeCatalogo()),
              bancoCatalogo);
    // The declaration collection of before is out of date; the next one binds
    // the same shared connection to the new file.
    EXPECT_EQ(::zorv::test::ConexoesDeTeste::BancoDeclaracao(), bancoDeclaracao);
    // The connection object survives but no longer names a file, so antiga has nothing to commit
    // to and Salva throws. Opening a new collection gives it a file again.
    EXPECT_TRUE(bancoDeclaracao->databaseName().isEmpty());
    EXPECT_THROW(antiga.Salva(), fb::FbError);
    TColecaoTeste nova(nomeDeclaracao());
    EXPECT_EQ(nova.Quantidade(), 2);
    EXPECT_EQ(::zorv::test::ConexoesDeTeste::BancoDeclaracao(), bancoDeclaracao);
    EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join(u'\n').toStdString();
    EXPECT_TRUE(m_fins.isEmpty());
}

TEST_F(TColecaoTest, TheTemplateConnectionBecomesTheSharedDeclarationConnection) {
    // The template has 2 rows and the declaration 1, so a count shows which file was read.
    criaBanco(caminho(TServicoBancos::NomeModelo()), {}, 2);
    criaBanco(caminho(nomeDeclaracao()), {}, 1);
    TColecaoTeste a(nomeDeclaracao());
    fb::Connection* antes = ::zorv::test::ConexoesDeTeste::BancoDeclaracao();
    // Puts a new connection in the shared place instead of moving the existing one. That is why a
    // goes on working here, whereas opening another declaration file cuts earlier collections off.
    TServicoBancos::EmUso().AbreBancoModelo();
    ASSERT_NE(::zorv::test::ConexoesDeTeste::BancoDeclaracao(), antes);
    EXPECT_EQ(::zorv::test::ConexoesDeTeste::BancoDeclaracao()->databaseName(),
              caminho(TServicoBancos::NomeModelo()));
    // Collections bound earlier keep the connection they had.
    EXPECT_TRUE(antes->connected());
    // The first count made through a, so the 1 is read now over the old connection and not
    // remembered.
    EXPECT_EQ(a.Quantidade(), 1);
    // Gives the caller a connection of its own, apart from the shared one even though both open
    // the template.
    auto propria = TServicoBancos::EmUso().CriaBancoModelo();
    EXPECT_TRUE(propria->connected());
    EXPECT_NE(propria.get(), ::zorv::test::ConexoesDeTeste::BancoDeclaracao());
    EXPECT_TRUE(mensagens().isEmpty());
}

/*
 * Makes the creation of a declaration by TColecaoZorv::Inclui fail and checks what is left behind.
 * Each parameterised case first plants its obstacle in the data folder, the catalogue or the
 * template, then expects EInclusaoNaoConcluida. Afterwards the tests look at the catalogue rows,
 * the files of the data folder and the messages kept by the hooks. The obstacle has to be in place
 * before Inclui runs, because a declaration is a copy of the template as it stands at that moment.
 */
#include "persistence/TColecaoZorv.h"

#include "CatalogoDeTeste.h"

#include <gtest/gtest.h>

#include <functional>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "model/TContribuinte.h"
#include "persistence/TServicoBancos.h"
#include "support/ArquivosDeTeste.h"
#include "support/PaginasBanco.h"

using namespace zorv;
using namespace zorv::test;

namespace {

// Has to equal the name Inclui gives the new file, or the folder planted under it would block
// nothing.
const QString kArquivo = QStringLiteral("ZORV2013") + kCnpj + QStringLiteral("2012.FDB");

// Declared ahead because CasoFalha takes this fixture in its function, while the fixture takes
// CasoFalha as its parameter type.
class InclusaoQueFalha;

// A failure made to happen at one step of the creation.
struct CasoFalha {
    const char* nome;
    std::function<void(InclusaoQueFalha&)> prepara;
};
// GoogleTest finds this by argument-dependent lookup; without it a failing case would be shown as
// the raw bytes of the struct.
void PrintTo(const CasoFalha& caso, std::ostream* os) {
    *os << caso.nome;
}

// What a creation that failed may have left.
class InclusaoFixture : public CatalogoFixture {
protected:
    int linhasCatalogo() { return valor(catalogo(), QStringLiteral("SELECT COUNT(*) FROM ZORVS")).toInt(); }
    /// Every file of the data folder but the catalogue and the template
    /// (a temporary copy left behind counts too).
    QStringList arquivosDeclaracao() {
        // QDir::Files leaves folders out, so the folder planted by the first failure case does not
        // count as a leftover.
        QStringList l = QDir(m_dados).entryList(QDir::Files);
        l.removeAll(TServicoBancos::NomeCatalogo());
        l.removeAll(TServicoBancos::NomeModelo());
        return l;
    }
};

class InclusaoQueFalha : public InclusaoFixture, public ::testing::WithParamInterface<CasoFalha> {
public:
    /// A trigger that refuses every insert into the table of the database.
    void recusaInclusao(const QString& banco, const QString& tabela) {
        // SET TERM moves the script terminator to ^ because the trigger body holds semicolons of
        // its own. The exception and trigger names are fixed, so a database can take this script
        // once.
        executa(banco, QStringLiteral("CREATE EXCEPTION E_TESTE 'recusada';\n"
                                      "SET TERM ^ ;\n"
                                      "CREATE TRIGGER T_TESTE FOR %1 BEFORE INSERT OR UPDATE AS\n"
                                      "BEGIN EXCEPTION E_TESTE; END^\n"
                                      "SET TERM ; ^\n")
                           .arg(tabela));
    }
    // The case lambdas are not members of the fixture and reach the catalogue path through this
    // public method.
    QString catalogoDeTeste() const { return catalogo(); }
};

TEST_P(InclusaoQueFalha, MostraOErroNaoDeixaNadaENaoEncerraOPrograma) {
    GetParam().prepara(*this);
    TZorv& z = declaracao(kCnpj);
    {
        // The inner scope destroys the collection before rows and files are counted, so the counts
        // show what remains after it is gone.
        TColecaoZorv zorvs;
        ASSERT_FALSE(TServicoBancos::EmUso().FalhaCatalogo());
        EXPECT_THROW(zorvs.Inclui(z), EInclusaoNaoConcluida);
        // The collection stays usable: the catalogue still answers.
        EXPECT_FALSE(zorvs.Existe(z));
    }
    EXPECT_FALSE(TServicoBancos::EmUso().FalhaDeclaracao());
    EXPECT_TRUE(z.GetZorvDk().isEmpty());
    EXPECT_EQ(linhasCatalogo(), 0);
    EXPECT_TRUE(arquivosDeclaracao().isEmpty()) << arquivosDeclaracao().join(u' ').toStdString();
    ASSERT_FALSE(hooks().messages.isEmpty());
    EXPECT_EQ(hooks().messages.first().caption, QStringLiteral("Erro"));
}

// The last lambda turns nome into the test name, so each nome must be unique and hold just ASCII
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Etapas, InclusaoQueFalha,
    ::testing::Values(CasoFalha{"pasta_no_lugar_do_arquivo",
                                [](InclusaoQueFalha&) {
                                    // The subfolder keeps the planted folder from being empty, so
                                    // a plain rmdir cannot clear it away. mkpath creates both
                                    // levels at once.
                                    const QString pasta = QDir(DiretorioDados()).filePath(kArquivo);
                                    QDir().mkpath(QDir(pasta).filePath(QStringLiteral("dentro")));
                                }},
                      CasoFalha{"catalogo_recusa_a_linha",
                                [](InclusaoQueFalha& f) {
                                    f.recusaInclusao(f.catalogoDeTeste(), QStringLiteral("ZORVS"));
                                }},
                      CasoFalha{"resumo_recusado_depois_da_linha_gravada",
                                [](InclusaoQueFalha& f) {
                                    // The trigger goes into the template and travels with the
                                    // copy, so the refusal is met inside the new declaration's own
                                    // database.
                                    f.recusaInclusao(
                                        QDir(DiretorioDados()).filePath(TServicoBancos::NomeModelo()),
                                        QStringLiteral("RESUMOS"));
                                }}),
    [](const auto& info) { return std::string(info.param.nome); });

// A template the door refuses, in place of the one the declarations are copied from.
struct ModeloRecusado {
    const char* nome;
    // Returns the content to write over the template. An empty array means the case could not be
    // built, and the test stops there.
    std::function<QByteArray(const QByteArray& modelo, const QString& catalogo)> bytes;
};
void PrintTo(const ModeloRecusado& caso, std::ostream* os) {
    *os << caso.nome;
}

class ModeloRecusadoTest : public InclusaoFixture, public ::testing::WithParamInterface<ModeloRecusado> {};

TEST_P(ModeloRecusadoTest, DitoUmaVezComORemedioOArquivoIntactoEOProgramaSegue) {
    const QString modelo = caminho(TServicoBancos::NomeModelo());
    const QByteArray bytes = GetParam().bytes(bytesDe(modelo), catalogo());
    ASSERT_FALSE(bytes.isEmpty());
    {
        // The file object must go out of scope before Inclui runs, since its destructor flushes
        // and closes the file.
        QFile f(modelo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    TZorv& z = declaracao(kCnpj);
    {
        TColecaoZorv zorvs;
        EXPECT_THROW(zorvs.Inclui(z), EInclusaoNaoConcluida);
        // The catalogue is not at fault: it still answers.
        EXPECT_FALSE(zorvs.Existe(z));
    }
    EXPECT_FALSE(TServicoBancos::EmUso().FalhaCatalogo());
    // Compared byte for byte, so even a header changed by the refused opening would show.
    EXPECT_EQ(bytesDe(modelo), bytes);
    EXPECT_EQ(linhasCatalogo(), 0);
    EXPECT_TRUE(arquivosDeclaracao().isEmpty()) << arquivosDeclaracao().join(u' ').toStdString();
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_TRUE(hooks().messages.first().text.contains(
        QStringLiteral("Não foi possível usar o banco modelo do programa")))
        << hooks().messages.first().text.toStdString();
    EXPECT_TRUE(hooks().messages.first().text.contains(QStringLiteral("apague esse arquivo")));
    // A file of another kind is told as what it is, not as no database at all.
    EXPECT_FALSE(
        hooks().messages.first().text.contains(QStringLiteral("não é um banco de dados do programa")));
}

INSTANTIATE_TEST_SUITE_P(Modelos, ModeloRecusadoTest,
                         ::testing::Values(ModeloRecusado{"pagina_de_dados_danificada",
                                                          [](const QByteArray& modelo, const QString&) {
                                                              // Picks the fourth page of that type: ordem goes 3,
                                                              // 2, 1, 0 on the matching pages and the test
                                                              // succeeds at 0. The && keeps other pages from
                                                              // lowering it. With fewer than four matches pagina
                                                              // stays -1 and the array comes back empty.
                                                              qint64 pagina = -1;
                                                              int ordem = 3;
                                                              for (const Pagina& p : paginasDe(modelo))
                                                                  if (p.tipo ==
                                                                          QStringLiteral("dados (sistema)") &&
                                                                      ordem-- == 0) {
                                                                      pagina = p.numero;
                                                                      break;
                                                                  }
                                                              return pagina < 0
                                                                         ? QByteArray()
                                                                         : danifica(modelo, pagina,
                                                                                    tamanhoPagina(modelo), 0);
                                                          }},
                                           ModeloRecusado{"catalogo_no_lugar",
                                                          [](const QByteArray&, const QString& catalogo) {
                                                              return bytesDe(catalogo);
                                                          }}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(CatalogoFixture, InclusaoFalhaPorPastaNoLugarEDepoisFuncionaQuandoLiberada) {
    const QString pasta = caminho(kArquivo);
    ASSERT_TRUE(QDir().mkpath(QDir(pasta).filePath(QStringLiteral("dentro"))));
    TZorv& z = declaracao(kCnpj);
    TColecaoZorv zorvs;
    EXPECT_THROW(zorvs.Inclui(z), EInclusaoNaoConcluida);
    // The folder was not ours: it stays.
    EXPECT_TRUE(QFileInfo(pasta).isDir());

    // Has to be recursive, as the folder still holds "dentro".
    ASSERT_TRUE(QDir(pasta).removeRecursively());
    // Drops the message of the failed attempt, so the final check sees just those of the second
    // one, made with the same collection and declaration.
    hooks().reset();
    zorvs.Inclui(z);
    EXPECT_FALSE(z.GetZorvDk().isEmpty());
    EXPECT_TRUE(QFileInfo(pasta).isFile());
    EXPECT_TRUE(hooks().messages.isEmpty());
}

} // namespace

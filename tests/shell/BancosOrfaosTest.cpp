/*
 * Checks what happens to declaration databases that lie in the data folder without being in the
 * catalogue. The fixture makes two real declarations in one temporary home and copies them, under
 * names of its choice, into the empty data folder of a second home. Each test queues the user's
 * answers, runs TBancosOrfaos::Verifica and then looks at the messages, the catalogue rows and the
 * files on disk. Accepted files are registered, while files the user agrees to delete are moved to
 * a quarantine folder with their contents kept. Answers must be queued before Verifica runs, since
 * they are consumed in the order of the questions.
 */
#include "shell/TBancosOrfaos.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "model/TContribuinte.h"
#include "model/TServicosModelo.h"
#include "model/TZorv.h"
#include "model/Util.h"
#include "persistence/TServicoBancos.h"
#include "persistence/TColecaoZorv.h"
#include "persistence/TFabricaColecoesBanco.h"
#include "support/BancosEmCache.h"
#include "support/BancosIsolados.h"
#include "support/ConsultaDeTeste.h"
#include "support/DeclaracoesDeTeste.h"
#include "support/RecordingUiHooks.h"
#include "support/TempHome.h"

using namespace zorv;
using namespace zorv::test;

namespace {

const QString kCnpj = QStringLiteral("11222333000181");
const QString kCpf = QStringLiteral("12345678909");
const QString kOutroCpf = QStringLiteral("52998224725");
const QString kOutroCnpj = QStringLiteral("11444777000161");

// Gives the name under which a declaration is looked for: for the number 12345678909 it is
// ZORV2013123456789092012.FDB.
QString arquivoDe(const QString& ni) {
    return QStringLiteral("ZORV2013") + ni + QStringLiteral("2012.FDB");
}

// A file that cannot be opened gives an empty array, so a missing file fails a comparison with
// real contents instead of stopping the test.
QByteArray conteudo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The number 4 is part of the text, so this constant fits just the tests that start from
// quatroArquivos.
const QString kOfertaPlural = QStringLiteral("Existem 4 arquivos de banco de dados de declaração no "
                                             "diretório de trabalho. Deseja que essas declarações "
                                             "fiquem disponíveis para trabalho?");
const QString kExclusaoPlural = QStringLiteral("Deseja que estes arquivos sejam excluídos?");
const QString kIncompativeis = QStringLiteral("Deseja que os arquivos com versão do banco de dados "
                                              "incompatível com esta versão do programa sejam excluídos?");

/// Two declarations made by the catalogue in another home and copied into an
/// empty one, with the files the acceptance list names beside them.
class BancosOrfaos : public ::testing::Test {
protected:
    void SetUp() override {
        // Keeps the previous interruption handler for TearDown. From here on, attempts to end the
        // program are collected in m_fins, which the tests expect to stay empty.
        m_fimAnterior = isolaBancos(m_fins);
        m_usoServicos.emplace(TServicosModelo{.Fabrica = &m_fabrica});
        hooks().reset();
        // Has to finish before the second home is made: it uses a temporary home of its own, which
        // is gone when it returns, and its results survive in m_feitos.
        feitosEmOutraInstalacao();
        m_home = std::make_unique<TempHome>();
        // Closes whatever is still connected before the data folder is looked up, so that the
        // service starts afresh in the new home.
        TServicoBancos::EmUso().FechaBancos();
        m_dados = DiretorioDados();
        copiaBancosFaltantes(m_dados);
    }
    void TearDown() override {
        // The declarations go first, while the model services are still installed. The home goes
        // last, when the databases in it are no longer in use.
        m_declaracoes.Limpa();
        restauraBancos(m_fimAnterior);
        m_usoServicos.reset();
        m_home.reset();
    }

    void feitosEmOutraInstalacao() {
        // Lives until the end of this method, so the copies at the bottom are made before its
        // folder disappears.
        const TempHome outra;
        copiaBancosFaltantes(DiretorioDados());
        DeclaracoesDeTeste declaracoes;
        {
            // The inner block ends the collection before the declarations are cleared and the
            // databases closed.
            TColecaoZorv zorvs;
            TZorv& pj = declaracoes.Nova(kCnpj);
            pj.SetTipo(QStringLiteral("R"));
            // The company gets a responsible person and a related number with distinct values,
            // because the registration must carry them from the file into the catalogue and a
            // later test reads them there.
            pj.GetRespCnpj().AtribuiNi(kCpf);
            TResponsavel& r = pj.GetResponsavel();
            r.AtribuiNi(kOutroCpf);
            r.Nome.SetTexto(QStringLiteral("MARIA SOUZA"));
            r.Telefone.DDD.SetTexto(QStringLiteral("61"));
            r.Telefone.Numero.SetTexto(QStringLiteral("33334444"));
            r.Email.SetTexto(QStringLiteral("maria@exemplo.com.br"));
            zorvs.Inclui(pj);
            zorvs.Inclui(declaracoes.Nova(kCpf));
        }
        declaracoes.Limpa();
        // The files are copied as plain bytes, so the databases must be closed first for the
        // copies to be complete.
        TServicoBancos::EmUso().FechaBancos();
        for (const QString& ni : {kCnpj, kCpf})
            ASSERT_TRUE(QFile::copy(QDir(DiretorioDados()).filePath(arquivoDe(ni)),
                                    QDir(m_feitos.path()).filePath(arquivoDe(ni))));
    }
    QString feito(const QString& ni) const { return QDir(m_feitos.path()).filePath(arquivoDe(ni)); }
    QString caminho(const QString& nome) const { return QDir(m_dados).filePath(nome); }
    void copia(const QString& origem, const QString& nome) {
        ASSERT_TRUE(QFile::copy(origem, caminho(nome)));
        // QFile::copy takes over the permissions of the source, and the copy has to be writable
        // for the tests that change it with SQL.
        QFile::setPermissions(caminho(nome), QFile::ReadOwner | QFile::WriteOwner);
    }

    // The four files: the company's, the person's in lower case, a copy of an
    // older version and random bytes, each under a declaration name.
    QStringList quatroArquivos() {
        // The order of the returned names is relied on by index: 0 is the company, 1 the person, 2
        // the older version and 3 the random bytes. The first two are valid, the last two
        // incompatible.
        copia(feito(kCnpj), arquivoDe(kCnpj));
        copia(feito(kCpf), arquivoDe(kCpf).toLower());
        copia(feito(kCnpj), arquivoDe(kOutroCnpj));
        // Just the year in the version table changes, so this is a sound database that is refused
        // for its version and not for damage.
        executaComandos(caminho(arquivoDe(kOutroCnpj)), {QStringLiteral("UPDATE VERSAO SET ANO = 2012")});
        QFile aleatorio(caminho(arquivoDe(kOutroCpf)));
        EXPECT_TRUE(aleatorio.open(QIODevice::WriteOnly));
        QByteArray bytes(3 * 8192, '\0');
        // The fixed seed gives the same bytes on each run, so a failure can be repeated.
        QRandomGenerator gerador(16);
        for (char& c : bytes)
            c = char(gerador.bounded(256));
        aleatorio.write(bytes);
        aleatorio.close();
        return {arquivoDe(kCnpj), arquivoDe(kCpf).toLower(), arquivoDe(kOutroCnpj), arquivoDe(kOutroCpf)};
    }

    QStringList textos() const {
        QStringList out;
        for (const auto& m : hooks().messages)
            out.append(m.text);
        return out;
    }
    QList<QVariantList> catalogo(const QString& colunas) const {
        // Reads the catalogue file directly and not through the model. The number sorts as text,
        // which puts the company (112223330001) before the person (123456789).
        return linhasDoBanco(caminho(TServicoBancos::NomeCatalogo()),
                             QStringLiteral("SELECT %1 FROM ZORVS Z ORDER BY NR_PF_PJ").arg(colunas));
    }
    QStringList declaracoesNaPasta() const {
        QStringList out;
        // Filters with the rule under test, so the catalogue and the template never appear in the
        // result. The quarantine folder does not either, since just files are listed.
        for (const QString& nome : QDir(m_dados).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase))
            if (TBancosOrfaos::EhCandidato(nome))
                out.append(nome);
        return out;
    }

    QList<int> m_fins;
    QString m_dados;
    QTemporaryDir m_feitos;
    std::unique_ptr<TempHome> m_home;
    DeclaracoesDeTeste m_declaracoes;

private:
    TFabricaColecoesBanco m_fabrica;
    // Declared after the factory that it points to, so it is destroyed before it.
    std::optional<TUsoServicos> m_usoServicos;
    TServicoBancos::AoInterromper m_fimAnterior;
};

TEST(BancosOrfaosNomes, CatalogoEModeloNuncaSaoCandidatos) {
    // The prefix, the length and the extension decide, without regard to case, and the part in
    // between need not be digits. With an 11-digit number and a year, 15 characters follow the
    // prefix; the name with 14 is turned down, as is one with anything before the prefix or after
    // the extension.
    const struct {
        const char* nome;
        bool candidato;
    } casos[] = {
        {"ZORV2013112223330001812012.FDB", true},
        {"zorv2013123456789092012.fdb", true},
        {"ZORV2013123456789092012.FDB", true},
        {"Zorv2013xxxxxxxxxxxxxxx.Fdb", true},
        {"Zorv.FDB", false},
        {"ZORV.FDB", false},
        {"ZORV2013PD.FDB", false},
        {"zorv2013pd.fdb", false},
        {"ZORV201312345678909201.FDB", false},
        {"ZORV2013123456789092012.FDB.123.novo", false},
        {"XZORV2013123456789092012.FDB", false},
        {"ZORV2013123456789092012.GDB", false},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(TBancosOrfaos::EhCandidato(QString::fromLatin1(caso.nome)), caso.candidato) << caso.nome;
}

TEST_F(BancosOrfaos, SimRegistraOsValidosEAfastaOsIncompativeisSemApagar) {
    const QStringList nomes = quatroArquivos();
    // Every indicator and the rectified receipt come into the catalogue row.
    executaComandos(
        caminho(nomes[0]),
        {QStringLiteral("UPDATE ZORVS SET IN_PLANOSAUDE = 1, IN_SERVICONOTARIAL = 1, IN_COPA = 1, "
                        "IN_REMESSA = 'S', IN_OSTENSIVO = 'S', NR_RECIBO = '123456789012'")});
    const QByteArray aleatorio = conteudo(caminho(nomes[3]));
    const qint64 tamanhoAntigo = QFileInfo(caminho(nomes[2])).size();
    // The first yes accepts the offer, the second agrees to the removal of the incompatible files.
    // The other two of the four messages only inform.
    hooks().answers = {UiHooks::ResultYes, UiHooks::ResultYes};

    TColecaoZorv zorvs;
    ASSERT_TRUE(zorvs.Vazia());
    TBancosOrfaos orfaos(zorvs);
    // By number the older copy (11444777...) falls between the company (11222333...) and the
    // person (12345678...), hence the index order 0, 2, 1, 3. The lower-case name must not move
    // the person's file to the end.
    EXPECT_EQ(orfaos.Candidatos(), (QStringList{nomes[0], nomes[2], nomes[1], nomes[3]}))
        << "listing order, without regard to case";
    orfaos.Verifica();

    EXPECT_TRUE(m_fins.isEmpty());
    EXPECT_FALSE(TServicoBancos::EmUso().FalhaCatalogo());
    const QStringList t = textos();
    ASSERT_EQ(t.size(), 4) << t.join(u'\n').toStdString();
    EXPECT_EQ(t[0], kOfertaPlural);
    EXPECT_EQ(hooks().messages[0].caption, QStringLiteral("Confirmação"));
    EXPECT_EQ(t[1], kIncompativeis) << "asked once";
    EXPECT_EQ(t[2], QStringLiteral(
                        "2 arquivos não foram incorporados, pois versão do banco de dados é incompatível "
                        "com esta versão do programa."));
    EXPECT_EQ(hooks().messages[2].caption, QStringLiteral("Informação"));
    const QString quarentena = orfaos.PastaQuarentena();
    ASSERT_FALSE(quarentena.isEmpty());
    EXPECT_EQ(QFileInfo(quarentena).absolutePath(), QDir(m_dados).filePath(QStringLiteral("Quarentena")));
    // The folder is named after a date and time, as in 20130205-090703.
    EXPECT_TRUE(
        QFileInfo(quarentena).fileName().contains(QRegularExpression(QStringLiteral("^\\d{8}-\\d{6}$"))));
    EXPECT_EQ(t[3], QStringLiteral("Os arquivos foram movidos para a pasta ") + quarentena + u'.');
    EXPECT_EQ(hooks().messages[3].caption, QStringLiteral("Informação"));
    EXPECT_EQ(hooks().busyDepth, 0);

    // The two valid files are registered under their own names.
    EXPECT_EQ(orfaos.Registrados(), (QStringList{nomes[0], nomes[1]}));
    // The subquery joins four fields of the responsible person into one value, so a single
    // comparison shows that the person was registered and is linked to the company's row.
    const auto linhas = catalogo(
        QStringLiteral("IN_PF_PJ, NR_PF_PJ, AN_RETENCA, NM_NM_EMPR, ARQUIVO, IN_RETIFIC, "
                       "RESP_NO_CNPJ, RESP_PF, (SELECT NM_RESP || '|' || ED_DDD || '|' || ED_TELEFONE || "
                       "'|' || ED_EMAIL FROM RESPONSAVEIS R WHERE R.NR_PF = Z.RESP_PF)"));
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[0].mid(0, 5),
              (QVariantList{"2", kCnpj.left(12), "2012", "EMPRESA DE TESTE LTDA", nomes[0]}));
    EXPECT_EQ(linhas[0].mid(5), (QVariantList{"R", kCpf.left(9), kOutroCpf.left(9),
                                              "MARIA SOUZA|61|33334444|maria@exemplo.com.br"}));
    EXPECT_EQ(linhas[1].mid(0, 5), (QVariantList{"1", kCpf.left(9), "2012", "JOSE DA SILVA", nomes[1]}));
    EXPECT_EQ(catalogo(QStringLiteral("IN_PLANOSAUDE, IN_SERVICONOTARIAL, IN_COPA, IN_REMESSA, IN_OSTENSIVO, "
                                      "NR_RECIBO"))
                  .first(),
              (QVariantList{1, 1, 1, "S", "S", "123456789012"}));
    for (const QString& ni : {kCnpj, kCpf}) {
        TZorv& z = m_declaracoes.Nova(ni);
        // With the name emptied, a match shows that Localiza finds the row without it. The check
        // after it shows that the registered file could be used as a declaration.
        z.GetContribuinte().Nome.SetTexto(QString());
        EXPECT_TRUE(zorvs.Localiza(z)) << ni.toStdString();
        EXPECT_FALSE(TServicoBancos::EmUso().FalhaDeclaracao()) << ni.toStdString();
    }

    // The incompatible ones wait in quarantine; nothing was deleted.
    EXPECT_EQ(declaracoesNaPasta(), (QStringList{nomes[0], nomes[1]}));
    EXPECT_EQ(QDir(quarentena).entryList(QDir::Files, QDir::Name), (QStringList{nomes[2], nomes[3]}));
    EXPECT_EQ(conteudo(QDir(quarentena).filePath(nomes[3])), aleatorio);
    // The older database is checked by its size and by its version row, while the random file
    // above is compared byte for byte.
    EXPECT_EQ(QFileInfo(QDir(quarentena).filePath(nomes[2])).size(), tamanhoAntigo);
    EXPECT_EQ(
        linhasDoBanco(QDir(quarentena).filePath(nomes[2]), QStringLiteral("SELECT ANO, VERSAO FROM VERSAO")),
        (QList<QVariantList>{{"2012", "120"}}));
}

TEST_F(BancosOrfaos, NaoESimAfastaTodosSemApagarEOProgramaSegue) {
    const QStringList nomes = quatroArquivos();
    // The contents are kept before Verifica runs, because afterwards the files are no longer under
    // these paths.
    QList<QByteArray> antes;
    for (const QString& nome : nomes)
        antes.append(conteudo(caminho(nome)));
    // Refusing the offer leads to a different question, about deleting all the files. The yes to
    // it therefore also moves the two valid declarations.
    hooks().answers = {UiHooks::ResultNo, UiHooks::ResultYes};

    TColecaoZorv zorvs;
    TBancosOrfaos orfaos(zorvs);
    orfaos.Verifica();

    EXPECT_TRUE(m_fins.isEmpty());
    const QStringList t = textos();
    // No message about incompatible versions is expected here: the second question covers the
    // valid and the unusable files alike.
    ASSERT_EQ(t.size(), 3);
    EXPECT_EQ(t[0], kOfertaPlural);
    EXPECT_EQ(t[1], kExclusaoPlural);
    EXPECT_EQ(t[2],
              QStringLiteral("Os arquivos foram movidos para a pasta ") + orfaos.PastaQuarentena() + u'.');
    EXPECT_TRUE(declaracoesNaPasta().isEmpty());
    EXPECT_TRUE(zorvs.Vazia());
    for (int i = 0; i < nomes.size(); ++i)
        EXPECT_EQ(conteudo(QDir(orfaos.PastaQuarentena()).filePath(nomes[i])), antes[i])
            << nomes[i].toStdString();
    // Catalogue and template stay.
    EXPECT_TRUE(QFileInfo::exists(caminho(TServicoBancos::NomeCatalogo())));
    EXPECT_TRUE(QFileInfo::exists(caminho(TServicoBancos::NomeModelo())));
}

TEST_F(BancosOrfaos, UmArquivoDeOutraDeclaracaoEhIncompativelENaoEhMovidoSemConsentimento) {
    // The company's file under the person's name: it could never be opened.
    copia(feito(kCnpj), arquivoDe(kOutroCpf));
    // Accepts the offer but refuses the removal, so the file is neither registered nor moved.
    hooks().answers = {UiHooks::ResultYes, UiHooks::ResultNo};

    TColecaoZorv zorvs;
    TBancosOrfaos orfaos(zorvs);
    orfaos.Verifica();

    const QStringList t = textos();
    ASSERT_EQ(t.size(), 3);
    EXPECT_EQ(t[0], QStringLiteral(
                        "Existe 1 arquivo de banco de dados de declaração no diretório de trabalho. Deseja "
                        "que essa declaração fique disponível para trabalho?"));
    EXPECT_EQ(t[1], kIncompativeis);
    // The file's version is current; what does not fit is the declarant in its name. The user gets
    // the same wording for both reasons.
    EXPECT_EQ(t[2], QStringLiteral(
                        "Um arquivo não foi incorporado, pois a versão do banco de dados é incompatível com "
                        "esta versão do programa."));
    EXPECT_TRUE(zorvs.Vazia());
    EXPECT_EQ(declaracoesNaPasta(), QStringList{arquivoDe(kOutroCpf)});
    // The quarantine folder is made only when something is moved into it, so a refusal leaves no
    // empty folder behind.
    EXPECT_FALSE(QFileInfo::exists(QDir(m_dados).filePath(QStringLiteral("Quarentena"))));
}

TEST_F(BancosOrfaos, NaoENaoDeixaTudoComoEstava) {
    copia(feito(kCpf), arquivoDe(kCpf));
    // Two refusals end the matter with two messages. The file stays in the folder unregistered, so
    // it would be a candidate again on another check.
    hooks().answers = {UiHooks::ResultNo, UiHooks::ResultNo};

    TColecaoZorv zorvs;
    TBancosOrfaos(zorvs).Verifica();

    EXPECT_EQ(textos(),
              (QStringList{QStringLiteral("Existe 1 arquivo de banco de dados de declaração no diretório de "
                                          "trabalho. Deseja que essa declaração fique disponível para "
                                          "trabalho?"),
                           QStringLiteral("Deseja que este arquivo seja excluído?")}));
    EXPECT_EQ(declaracoesNaPasta(), QStringList{arquivoDe(kCpf)});
    EXPECT_TRUE(zorvs.Vazia());
}

TEST_F(BancosOrfaos, SemCandidatosNadaEhPerguntado) {
    TColecaoZorv zorvs;
    // The data folder is not empty here: the set-up put the program's own databases into it. The
    // silence shows that they are not taken for lost declarations.
    TBancosOrfaos(zorvs).Verifica();
    EXPECT_TRUE(hooks().messages.isEmpty());
}

} // namespace

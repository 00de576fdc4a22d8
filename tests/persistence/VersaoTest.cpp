/*
 * Checks what opening a database file does to it: the version check, the upgrade from version 100
 * to 120, and the renewal of the definitions behind the selection view. Each test puts a file into
 * a known old state, opens it through a small collection class, closes the service's banks and
 * then reads the file directly. Messages, failure flags and recorded interruptions are compared
 * too, since a successful upgrade and a failed one must both stay silent. Many tests open the file
 * twice to show that repeating the step does no harm.
 */
#include "persistence/TUnidadeTrabalho.h"
#include "persistence/TColecao.h"

#include "BancosConstruidos.h"
#include "BancosDeTeste.h"
#include "persistence/ConstrutorBancos.h"
#include "persistence/TAtualizacaoDefinicoes.h"
#include "platform/files/Folders.h"
#include "support/DefinicoesAntigas.h"
#include "support/PesquisaDeTeste.h"

#include <gtest/gtest.h>

#include "support/ConexoesDeTeste.h"

#include <QFile>

using namespace zorv;
using namespace zorv::test;

namespace local_VersaoTest {

// Binds to a declaration file as every declaration collection does.
class TColecaoDeclaracao : public TColecao {
public:
    // The unit must be in place before the file is opened, since opening binds the collection to
    // it. The unit starts with no connection of its own. With recria true a new declaration is
    // made from the template instead of an existing file being opened.
    explicit TColecaoDeclaracao(const QString& arquivo, bool recria = false) {
        DefineUnidade(std::make_unique<TUnidadeTrabalho>(nullptr, TUnidadeTrabalho::LeituraConfirmada()));
        ::zorv::test::ConexoesDeTeste::AbreBanco(*this, arquivo, recria);
    }
};

// Opening the catalogue in the constructor is enough to trigger its check and upgrade, or its
// building when the file is absent.
class TColecaoCatalogo : public TColecao {
public:
    TColecaoCatalogo() { AbreBancoCatalogo(); }
};

// Collections take this bare name; the helpers that read or alter the file directly need the full
// path from caminho.
const QString kArquivo = QStringLiteral("ZORV2013123456789092012.FDB");

// The retention-code rows the version-120 upgrade leaves, as the design lists
// them: ANO, ANEXO, COD_RETENCAO, PF_PJ_AMBOS, RESUMO, REGIME, DEDUCAO, IN4,
// COMPROVANTE, SUBJUDICE, RENDIMENTOS_ISENTOS, DECLARANTE, NAT_DECLARANTE, DECIMO_TERCEIRO.
const QString kSelecaoNovas = QStringLiteral(
    "SELECT ANO, ANEXO, COD_RETENCAO, PF_PJ_AMBOS, RESUMO, REGIME, DEDUCAO, IN4, COMPROVANTE, SUBJUDICE, "
    "RENDIMENTOS_ISENTOS, DECLARANTE, NAT_DECLARANTE, DECIMO_TERCEIRO FROM CODRET "
    "WHERE ANO = '2013' AND COD_RETENCAO IN ('3533', '3540', '3556', '3562', '3579') "
    "ORDER BY COD_RETENCAO, ANEXO");

// Eight rows for five codes, in the order of the query: 3533 and 3562 exist in annex 0 alone,
// while 3540, 3556 and 3579 have a row in each annex. Other tests rely on this count when they
// expect the table to grow by eight. A null value here stands for NULL in the column.
QList<QVariantList> linhasNovas() {
    const QString previdencia =
        QStringLiteral("Benefício de Previdência Complementar - Não Optante pela Tributação Exclusiva");
    const QString resgate = QStringLiteral(
        "Resgate de Previdência Complementar - Contribuição Definida/Variável - Não Optante Trib. Exclusiva");
    const QString optante =
        QStringLiteral("Resgate de Previdência Complementar - Optante pela Tributação Exclusiva");
    const QVariant nulo;
    auto l = [](std::initializer_list<QVariant> v) { return QVariantList(v); };
    return {
        l({"2013", "0", "3533", "F",
           QStringLiteral("Aposentadoria, Reserva, Reforma ou Pensão Pagos por Previdência Pública"), "C",
           "1;2;3;4", "F", nulo, "T", "1;5;6", "J", "0;1;2;3;4;8", "T"}),
        l({"2013", "0", "3540", "F", previdencia, "C", "0", "F", nulo, "T", "5", "J", "0;1;2;3;4;8", "T"}),
        l({"2013", "1", "3540", "F", previdencia, "F", "0", "F", nulo, "F", nulo, "J", "0;3;4;8", "F"}),
        l({"2013", "0", "3556", "F", resgate, "C", "0", "F", nulo, "T", "5", "J", "0;1;2;3;4;8", "F"}),
        l({"2013", "1", "3556", "F", resgate, "F", "0", "F", nulo, "F", nulo, "J", "0;3;4;8", "F"}),
        l({"2013", "0", "3562", "F", QStringLiteral("Participação nos Lucros ou Resultados (PLR)"), "E", "4",
           "F", nulo, "F", nulo, "J", "0;1;2;3;4;8", "F"}),
        l({"2013", "0", "3579", "F", optante, "E", "0", "F", nulo, "F", "5", "J", "0;1;2;3;4;8", "F"}),
        l({"2013", "1", "3579", "F", optante, "F", "0", "F", nulo, "F", nulo, "J", "0;3;4;8", "F"}),
    };
}

// The four corrections, as (ANEXO, COD_RETENCAO, RESUMO, RENDIMENTOS_ISENTOS, DECIMO_TERCEIRO).
const QString kSelecaoCorrigidas =
    QStringLiteral("SELECT ANEXO, COD_RETENCAO, RESUMO, RENDIMENTOS_ISENTOS, DECIMO_TERCEIRO FROM CODRET "
                   "WHERE ANO = '2013' AND COD_RETENCAO IN ('5565', '3223') AND ANEXO IN ('0', '1') ORDER BY "
                   "COD_RETENCAO, ANEXO");

// Compares the file after the upgrade with the rows read before it. antesCorrecao must come from
// kSelecaoCorrigidas on the same file, because rows are matched by position and columns the script
// leaves alone are expected to keep their old values.
void confereAtualizacao(const QString& arquivo, const QList<QVariantList>& antesCorrecao) {
    EXPECT_EQ(linhas(arquivo, kSelecaoNovas), linhasNovas());
    const auto corrigidas = linhas(arquivo, kSelecaoCorrigidas);
    // The loop indexes both lists with one counter, so a differing size has to stop the check
    // here.
    ASSERT_EQ(corrigidas.size(), antesCorrecao.size());
    const QString resgate = QStringLiteral(
        "Resgate de Previdência Complementar - Contribuição Definida/Variável - Não Optante Trib. Exclusiva");
    for (qsizetype i = 0; i < corrigidas.size(); ++i) {
        const QVariantList& c = corrigidas[i];
        const QVariantList& a = antesCorrecao[i];
        const QString anexo = c[0].toString();
        SCOPED_TRACE(QString(c[1].toString() + u'/' + anexo).toStdString());
        // Code 5565 gets its new RESUMO in both annexes, but DECIMO_TERCEIRO becomes T in annex 0
        // only; in annex 1 it must equal the value from before.
        if (c[1] == QStringLiteral("5565")) {
            EXPECT_EQ(c[2], QStringLiteral("Benefício de Previdência Complementar - Tributação Exclusiva"));
            EXPECT_EQ(c[4], anexo == u"0" ? QVariant(QStringLiteral("T")) : a[4]);
            EXPECT_EQ(c[3], a[3]);
        } else {
            // The remaining code is 3223: again RESUMO changes in both annexes, while
            // RENDIMENTOS_ISENTOS becomes 5 in annex 0 only.
            EXPECT_EQ(c[2], resgate);
            EXPECT_EQ(c[3], anexo == u"0" ? QVariant(QStringLiteral("5")) : a[3]);
            EXPECT_EQ(c[4], a[4]);
        }
    }
}

class VersaoTest : public BancoFixture {};

} // namespace local_VersaoTest
using namespace local_VersaoTest;

TEST_F(VersaoTest, VersionMatrixOfADeclarationFile) {
    // Two versions are expected because the collection reports what it read before upgrading: 2013
    // with version 100 gives versaoLida 100 and versaoFinal 120. Version 110 is accepted and left
    // alone, together with its generation text. Version 99 is refused and reported as -1, while
    // the file keeps 99. A file of 2012 raises the message even at version 120.
    struct Caso {
        int ano, versao;
        QString geracao; // null: NULL in the file
        bool mensagem;   // one message, and the flag
        int versaoLida;  // VersaoBanco()
        int versaoFinal; // VERSAO in the file afterwards
        QString geracaoFinal;
    } const casos[] = {
        {2013, 120, QStringLiteral("Versão 1.3"), false, 120, 120, QStringLiteral("Versão 1.3")},
        {2013, 120, QString(), false, 120, 120, QStringLiteral("Versão 1.3")},
        {2013, 110, QStringLiteral("outra"), false, 110, 110, QStringLiteral("outra")},
        {2013, 100, QString(), false, 100, 120, QStringLiteral("Versão 1.3")},
        {2012, 120, QString(), true, 120, 120, QString()},
        {2012, 100, QString(), true, 100, 100, QString()}, // another year is never upgraded
        {2013, 99, QString(), true, -1, 99, QString()},
        {2012, 99, QString(), true, -1, 99, QString()}, // two faults, one message
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(caso.ano).arg(caso.versao).toStdString());
        // Connections, flag and recorded messages outlive a case, so they are cleared before the
        // file is made again under the same name.
        TServicoBancos::EmUso().FechaBancos();
        TServicoBancos::EmUso().SetFalhaDeclaracao(false);
        hooks().reset();
        criaBanco(caminho(kArquivo), {caso.ano, caso.versao, caso.geracao});
        int versaoLida = 0;
        {
            TColecaoDeclaracao c(kArquivo);
            versaoLida = c.VersaoBanco();
            // A refused version leaves the generation text empty as well.
            EXPECT_EQ(c.Geracao(), caso.versaoLida < 0 ? QString() : caso.geracao);
        }
        // Closed before the file is read directly, so the values below are what the opening left
        // in it.
        TServicoBancos::EmUso().FechaBancos();
        EXPECT_EQ(mensagens(), caso.mensagem ? QStringList{kMensagemVersao} : QStringList{});
        EXPECT_EQ(TServicoBancos::EmUso().FalhaDeclaracao(), caso.mensagem);
        EXPECT_FALSE(TServicoBancos::EmUso().FalhaCatalogo());
        EXPECT_EQ(versaoLida, caso.versaoLida);
        EXPECT_EQ(valor(caminho(kArquivo), QStringLiteral("SELECT VERSAO FROM VERSAO")).toInt(),
                  caso.versaoFinal);
        EXPECT_EQ(valor(caminho(kArquivo), QStringLiteral("SELECT GERACAO FROM VERSAO")).toString(),
                  caso.geracaoFinal);
        // The minimal schema starts with 3 rows and the script adds 8, giving 11. A file already
        // at 120 stays at 3, which shows that the script runs by version number and not by looking
        // for absent rows.
        EXPECT_EQ(valor(caminho(kArquivo), QStringLiteral("SELECT COUNT(*) FROM CODRET")).toInt(),
                  caso.versaoFinal == 120 && caso.versao == 100 ? 11 : 3);
    }
    EXPECT_TRUE(m_fins.isEmpty());
}

TEST_F(VersaoTest, UpgradeFrom100WritesTheScriptRowsOnceEvenWhenRunTwice) {
    criaBanco(caminho(kArquivo), {2013, 100, QString()});
    // Taken before the first opening and used for both rounds, since the corrections must give the
    // same result when applied to rows already corrected.
    const auto antes = linhas(caminho(kArquivo), kSelecaoCorrigidas);
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        {
            TColecaoDeclaracao c(kArquivo);
            // Still 100 although the upgrade has run by now: the collection holds the version it
            // found.
            EXPECT_EQ(c.VersaoBanco(), 100);
        }
        TServicoBancos::EmUso().FechaBancos();
        EXPECT_EQ(valor(caminho(kArquivo), QStringLiteral("SELECT VERSAO FROM VERSAO")).toInt(), 120);
        // The second round also ends at 11 and not 19, so the script does not add its rows twice.
        EXPECT_EQ(valor(caminho(kArquivo), QStringLiteral("SELECT COUNT(*) FROM CODRET")).toInt(), 11);
        confereAtualizacao(caminho(kArquivo), antes);
        // As if the version had been put back by hand: the script must bear a second run.
        executa(caminho(kArquivo), QStringLiteral("UPDATE VERSAO SET VERSAO = 100;"));
    }
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_FALSE(TServicoBancos::EmUso().FalhaDeclaracao());
}

TEST_F(VersaoTest, AFailingStatementLeavesVersion100AndNothingHalfApplied) {
    // Without RESUMO the second statement fails after the first one ran.
    QString esquema = QString::fromUtf8(kEsquemaMinimo);
    // The column has to go from the table definition, from the column list of the inserts and from
    // their values; leaving one of them would break the schema itself instead of the upgrade.
    esquema.replace(QStringLiteral("RESUMO VARCHAR(100), "), QString());
    esquema.replace(QStringLiteral("RESUMO, "), QString());
    esquema.replace(QStringLiteral("'antigo', "), QString());
    criaBanco(caminho(kArquivo), {2013, 100, QString()}, 0, esquema);
    // Leaves RESUMO out, as this file has no such column.
    const QString codigos = QStringLiteral("SELECT ANEXO, COD_RETENCAO, RENDIMENTOS_ISENTOS, DECIMO_TERCEIRO "
                                           "FROM CODRET ORDER BY COD_RETENCAO, ANEXO");
    const auto antes = linhas(caminho(kArquivo), codigos);
    // Makes sure the later comparison is between real rows and not two empty lists.
    ASSERT_EQ(antes.size(), 3);

    for (int vez = 1; vez <= 2; ++vez) { // tried again at the next check, with the same result
        SCOPED_TRACE(vez);
        {
            TColecaoDeclaracao c(kArquivo);
            EXPECT_EQ(c.VersaoBanco(), 100);
        }
        TServicoBancos::EmUso().FechaBancos();
        EXPECT_EQ(valor(caminho(kArquivo), QStringLiteral("SELECT VERSAO FROM VERSAO")).toInt(), 100);
        // Equal to the rows before: what the first statement changed was undone together with the
        // failed one, and the version stays 100, so the next opening tries again.
        EXPECT_EQ(linhas(caminho(kArquivo), codigos), antes);
        // The generation text is written on its own.
        EXPECT_EQ(valor(caminho(kArquivo), QStringLiteral("SELECT GERACAO FROM VERSAO")).toString(),
                  QStringLiteral("Versão 1.3"));
    }
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_FALSE(TServicoBancos::EmUso().FalhaDeclaracao());
    EXPECT_TRUE(m_fins.isEmpty());
}

TEST_F(VersaoTest, TheFirstCatalogueCollectionUpgradesTheRealCatalogueAndTheNextReadsVersion120) {
    const QString catalogo = caminho(TServicoBancos::NomeCatalogo());
    const QString construido = bancosConstruidos().catalogo; // may build into this data folder
    // QFile::copy does not overwrite, so a catalogue that the line above may have left here must
    // go first.
    QFile::remove(catalogo);
    ASSERT_TRUE(QFile::copy(construido, catalogo));
    // The copy takes over the permissions of its source; the statements below need to write to it.
    QFile::setPermissions(catalogo, QFile::ReadOwner | QFile::WriteOwner);
    // Back to what a version-100 catalogue held.
    executa(catalogo, QStringLiteral("DELETE FROM CODRET WHERE ANO = '2013' AND COD_RETENCAO IN ('3533', "
                                     "'3540', '3556', '3562', '3579');"
                                     "UPDATE CODRET SET DECIMO_TERCEIRO = 'F', RESUMO = 'antigo' WHERE ANO = "
                                     "'2013' AND COD_RETENCAO = '5565';"
                                     "UPDATE CODRET SET RENDIMENTOS_ISENTOS = NULL, RESUMO = 'antigo' WHERE "
                                     "ANO = '2013' AND COD_RETENCAO = '3223';"
                                     "UPDATE VERSAO SET VERSAO = 100;"));
    // Proves that the rows are really gone, otherwise finding them later would say nothing about
    // the upgrade.
    ASSERT_TRUE(linhas(catalogo, kSelecaoNovas).isEmpty());
    const auto antes = linhas(catalogo, kSelecaoCorrigidas);
    // Counted after the deletion, so the eight rows written by the upgrade come on top of it.
    const int total = valor(catalogo, QStringLiteral("SELECT COUNT(*) FROM CODRET")).toInt();

    // Stays open while the second one is made. The first reports the version it found, 100, and
    // the second reads the 120 that the first one's opening wrote, with no closing in between.
    TColecaoCatalogo primeira;
    EXPECT_EQ(primeira.VersaoBanco(), 100);
    TColecaoCatalogo segunda;
    EXPECT_EQ(segunda.VersaoBanco(), 120);
    EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join(u'\n').toStdString();
    EXPECT_FALSE(TServicoBancos::EmUso().FalhaCatalogo());

    EXPECT_EQ(valor(catalogo, QStringLiteral("SELECT VERSAO FROM VERSAO")).toInt(), 120);
    EXPECT_EQ(valor(catalogo, QStringLiteral("SELECT COUNT(*) FROM CODRET")).toInt(), total + 8);
    // The real catalogue must end with the same rows and corrections as the minimal declaration
    // file.
    confereAtualizacao(catalogo, antes);
}

TEST_F(VersaoTest, AMissingCatalogueIsBuiltFromTheSchemaAndPassesTheCheck) {
    // The search ignores letter case, so a catalogue under another spelling would also stop the
    // test here.
    ASSERT_TRUE(folders::findCaseInsensitive(m_dados, TServicoBancos::NomeCatalogo()).isEmpty());
    TColecaoCatalogo c;
    EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join(u'\n').toStdString();
    EXPECT_FALSE(TServicoBancos::EmUso().FalhaCatalogo());
    EXPECT_EQ(c.VersaoBanco(), 120);
    EXPECT_TRUE(QFile::exists(caminho(TServicoBancos::NomeCatalogo())));
    // Confirms that the service is attached to the new file in the data folder and not to one
    // elsewhere.
    EXPECT_EQ(
        ::zorv::test::ConexoesDeTeste::Banco(*TServicoBancos::EmUso().UnidadeCatalogo())->databaseName(),
        caminho(TServicoBancos::NomeCatalogo()));
}

// A declaration made by an earlier program: opened, it gets the current
// definitions (its selection then lists the ordinary beneficiaries too);
// another year's file is left as it is.
TEST_F(VersaoTest, AnOlderDeclarationGetsTheCurrentDefinitionsWhenOpened) {
    const QString arquivo = caminho(kArquivo);
    // The names the old view lets through. The current view lists all five seeded beneficiaries,
    // the same number as the rows in ZORV_ITENS counted at the end of each case.
    const QStringList soRra = {QStringLiteral("JOSÉ DA SILVA"), QStringLiteral("MARIA SOUZA")};
    const QStringList todos = {QStringLiteral("ACAOX COMERCIO LTDA"), QStringLiteral("AÇÃO% COMERCIO LTDA"),
                               QStringLiteral("JOSÉ DA SILVA"), QStringLiteral("MARIA SOUZA"),
                               QStringLiteral("O'BRIEN LTDA")};
    // The view's source in a freshly built template serves as the reference for upgraded files.
    const QString atual = fonteSelecao(bancosConstruidos().modelo);
    ASSERT_EQ(revisaoDefinicoes(bancosConstruidos().modelo), TAtualizacaoDefinicoes::RevisaoAtual);
    // The year alone decides: 2013 is renewed at version 100 as well as at 120, and 2012 is not.
    const struct {
        int ano, versao;
        bool atualiza;
    } casos[] = {{2013, 120, true}, {2013, 100, true}, {2012, 120, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(c.ano).arg(c.versao).toStdString());
        TServicoBancos::EmUso().FechaBancos();
        TServicoBancos::EmUso().SetFalhaDeclaracao(false);
        hooks().reset();
        // The order matters: the template is copied, filled with the search data and only then
        // taken back to the old definitions. Year and version come last, so the file has the state
        // of the case when it is opened.
        copiaModelo(arquivo);
        semeiaPesquisa(arquivo);
        envelheceDefinicoes(arquivo);
        executa(arquivo, QStringLiteral("UPDATE VERSAO SET ANO = %1, VERSAO = %2;").arg(c.ano).arg(c.versao));
        // Confirms that the ageing worked; with the current view already in place the check after
        // opening would pass for nothing.
        ASSERT_EQ(selecionaveis(arquivo), soRra);
        // The second opening meets a file that is already renewed, or one of another year, and
        // must leave it unchanged.
        for (int vez = 1; vez <= 2; ++vez) {
            { TColecaoDeclaracao d(kArquivo); }
            TServicoBancos::EmUso().FechaBancos();
        }
        EXPECT_EQ(selecionaveis(arquivo), c.atualiza ? todos : soRra);
        // A file without the current definitions gives -1, as the aged template does in the next
        // test.
        EXPECT_EQ(revisaoDefinicoes(arquivo), c.atualiza ? TAtualizacaoDefinicoes::RevisaoAtual : -1);
        if (c.atualiza) {
            EXPECT_EQ(fonteSelecao(arquivo), atual) << "the upgrade and the template define the view alike";
            // One row after two openings: the revision is not recorded again by the second.
            EXPECT_EQ(valor(arquivo, QStringLiteral("SELECT COUNT(*) FROM REVISAO_DEFINICOES")).toInt(), 1);
            EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join(u'|').toStdString();
        }
        EXPECT_EQ(valor(arquivo, QStringLiteral("SELECT COUNT(*) FROM ZORV_ITENS")).toInt(), 5);
    }
    EXPECT_TRUE(m_fins.isEmpty());
}

// The template an earlier program left in the data folder: a declaration
// made from it starts with the current definitions, and the start-up brings
// the template itself up.
TEST_F(VersaoTest, AnOlderTemplateGivesDeclarationsTheCurrentDefinitions) {
    // Placed in the data folder, where a new declaration takes its template from.
    const QString modelo = caminho(TServicoBancos::NomeModelo());
    copiaModelo(modelo);
    envelheceDefinicoes(modelo);
    ASSERT_EQ(revisaoDefinicoes(modelo), -1);
    { TColecaoDeclaracao nova(kArquivo, true); }
    TServicoBancos::EmUso().FechaBancos();
    // The template was at -1 when the declaration was made, so the current revision was put into
    // the new file itself.
    EXPECT_EQ(revisaoDefinicoes(caminho(kArquivo)), TAtualizacaoDefinicoes::RevisaoAtual);
    EXPECT_EQ(fonteSelecao(caminho(kArquivo)), fonteSelecao(bancosConstruidos().modelo));

    // With the catalogue there too, neither file is absent when the start-up step runs, and the
    // aged template is what it has left to change.
    ASSERT_TRUE(QFile::copy(bancosConstruidos().catalogo, caminho(TServicoBancos::NomeCatalogo())));
    EXPECT_TRUE(ConstrutorBancos(m_dados).constroiFaltantes().isEmpty());
    EXPECT_EQ(revisaoDefinicoes(modelo), TAtualizacaoDefinicoes::RevisaoAtual);
    EXPECT_EQ(fonteSelecao(modelo), fonteSelecao(bancosConstruidos().modelo));
    EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join(u'|').toStdString();
}

// A file the upgrade cannot change (here it lacks the tables the view reads)
// is left whole and opens as before, without a word.
TEST_F(VersaoTest, AFailedDefinitionsUpgradeLeavesTheFileAsItWas) {
    // Has the three items but not what the view needs, so the definitions cannot be applied.
    criaBanco(caminho(kArquivo), {}, 3);
    // The second opening shows that the failed attempt left a file that can still be opened and
    // tried again.
    for (int vez = 1; vez <= 2; ++vez) {
        {
            TColecaoDeclaracao c(kArquivo);
            EXPECT_EQ(c.VersaoBanco(), 120);
        }
        TServicoBancos::EmUso().FechaBancos();
    }
    // No revision is recorded after a failure, and the three items are still there.
    EXPECT_EQ(revisaoDefinicoes(caminho(kArquivo)), -1);
    EXPECT_EQ(valor(caminho(kArquivo), QStringLiteral("SELECT COUNT(*) FROM ITENS")).toInt(), 3);
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_FALSE(TServicoBancos::EmUso().FalhaDeclaracao());
    EXPECT_TRUE(m_fins.isEmpty());
}

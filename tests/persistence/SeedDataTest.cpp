// The reference data of the catalogue and the template: retention codes of
// both calendar years with the flags the code rules read, the version-120
// upgrade of the codes, states and the lookup tables of the annex sections.

#include "AnexosBancoTeste.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include "support/ConexoesDeTeste.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Query.h"
#include "platform/fb/Script.h"
#include "platform/fb/Transaction.h"

using zorv::test::AnexosBancoTeste;
namespace fb = zorv::fb;

namespace {

// Checks the reference rows that ship in two built databases, the catalogue and the declaration
// template, against values written out in the tests. The fixture finds both files; leCodret loads
// the retention codes into a map keyed by year, annex and code, and linhas turns the rows of a
// query into texts joined by bars. Both open and close a connection of their own, so tests share
// no database state, and the one test that changes data works on a copy. Texts are trimmed on
// reading, so padded columns compare equal to plain literals.
struct Codret {
    QString pfPj, resumo, regime, deducao, in4, subjudice, isentos, declarante, nat, decimo;
    bool comprovanteNulo = true;
};
using ChaveCodret = QString; // "ANO/ANEXO/CODIGO"

// Keeps just the two paths between calls; every read goes back to the file. That is what lets the
// upgrade test see its own committed changes.
class SeedData : public ::testing::Test {
protected:
    // Opens `caminho` and reads its CODRET rows by key.
    QMap<ChaveCodret, Codret> leCodret(const QString& caminho) {
        QMap<ChaveCodret, Codret> linhas;
        fb::Connection banco = zorv::test::ConexoesDeTeste::Propria();
        banco.setDatabaseName(caminho);
        banco.connect();
        {
            // The inner block ends the query and then the transaction before the connection they
            // depend on is closed.
            fb::Transaction t(&banco);
            fb::Query q(&t);
            q.setSql(QStringLiteral("SELECT * FROM CODRET ORDER BY ANO, ANEXO, COD_RETENCAO"));
            q.open();
            for (bool ok = q.first(); ok; ok = q.next()) {
                Codret c;
                c.pfPj = q.field(QStringLiteral("PF_PJ_AMBOS")).asTrimmed();
                c.resumo = q.field(QStringLiteral("RESUMO")).asTrimmed();
                c.regime = q.field(QStringLiteral("REGIME")).asTrimmed();
                c.deducao = q.field(QStringLiteral("DEDUCAO")).asTrimmed();
                c.in4 = q.field(QStringLiteral("IN4")).asTrimmed();
                c.subjudice = q.field(QStringLiteral("SUBJUDICE")).asTrimmed();
                c.isentos = q.field(QStringLiteral("RENDIMENTOS_ISENTOS")).asTrimmed();
                c.declarante = q.field(QStringLiteral("DECLARANTE")).asTrimmed();
                c.nat = q.field(QStringLiteral("NAT_DECLARANTE")).asTrimmed();
                c.decimo = q.field(QStringLiteral("DECIMO_TERCEIRO")).asTrimmed();
                c.comprovanteNulo = q.field(QStringLiteral("COMPROVANTE")).isNull();
                // Builds keys such as "2013/0/3533". Two rows with the same year, annex and code
                // would collapse into one entry, and the row counts checked below would then come
                // out short.
                linhas.insert(q.field(QStringLiteral("ANO")).asTrimmed() + u'/' +
                                  q.field(QStringLiteral("ANEXO")).asTrimmed() + u'/' +
                                  q.field(QStringLiteral("COD_RETENCAO")).asTrimmed(),
                              c);
            }
        }
        banco.disconnect();
        return linhas;
    }

    // Rows of a query as "a|b|c" texts.
    static QStringList linhas(const QString& caminho, const QString& sql) {
        QStringList out;
        fb::Connection banco = zorv::test::ConexoesDeTeste::Propria();
        banco.setDatabaseName(caminho);
        banco.connect();
        {
            // Same scoping as in leCodret: the transaction must be gone before disconnect.
            fb::Transaction t(&banco);
            fb::Query q(&t);
            q.setSql(sql);
            q.open();
            for (bool ok = q.first(); ok; ok = q.next()) {
                // Every column becomes trimmed text, in the order of the SELECT. Tests that split
                // a row again count the columns from 0.
                QStringList campos;
                for (int i = 0; i < q.fieldCount(); ++i)
                    campos.append(q.field(i).asTrimmed());
                out.append(campos.join(u'|'));
            }
        }
        banco.disconnect();
        return out;
    }

    // Lists the annexes in which a code appears in one year. A QMap iterates in key order, so the
    // annexes come out ascending and callers can compare the joined text: 5936 gives "0,2". An
    // unknown code gives an empty list.
    static QStringList anexosDe(const QMap<ChaveCodret, Codret>& codret, const QString& ano,
                                const QString& cod) {
        QStringList out;
        for (auto it = codret.cbegin(); it != codret.cend(); ++it) {
            // "2012/2/5936" splits into year, annex and code, in that order; whoever changes the
            // key format must change this too.
            const QStringList partes = it.key().split(u'/');
            if (partes[0] == ano && partes[2] == cod)
                out.append(partes[1]);
        }
        return out;
    }

    // An empty path stops the test before any connection is tried.
    void SetUp() override {
        m_catalogo = AnexosBancoTeste::catalogo();
        m_modelo = AnexosBancoTeste::modelo();
        ASSERT_FALSE(m_catalogo.isEmpty());
        ASSERT_FALSE(m_modelo.isEmpty());
    }

    QString m_catalogo;
    QString m_modelo;
};

// Codes whose 2012 rows for annex 0 must be for companies and carry the IN4 flag, as the end of
// the well-formedness test requires. They must also be present in both years.
const QStringList kContribuicoes =
    QStringLiteral(
        "3746,3770,4085,4397,4407,4409,5952,5960,5979,5987,6147,6175,6188,6190,6228,6230,6243,6256,8739,8767,"
        "8850,8863,9060")
        .split(u',');

// Codes the item, statement and verification rules name.
const QStringList kNomeados = QStringLiteral("0561,0588,1708,1889,1895,3208,3223,3249,3251,3277,3426,5204,"
                                             "5557,5565,5706,5928,5936,6799,6800,6875,6883,"
                                             "6891,6904,8045,8468,8863,9060,9385")
                                  .split(u',');

// New in 2013: absent from the 2012 table, so a 2012 declaration that uses
// them is told the code does not belong to its calendar year.
const QStringList kSo2013 = QStringLiteral("3533,3540,3556,3562,3579").split(u',');

// Both databases carry the table, so a change made in one alone must fail here.
TEST_F(SeedData, CatalogueAndTemplateHoldTheSameCodesWithTheExpectedCounts) {
    const auto catalogo = leCodret(m_catalogo);
    const auto modelo = leCodret(m_modelo);
    // The key sets are compared first and the test stops on a difference. Looking up a missing key
    // in a const QMap gives an empty row, which would bury the real cause under many mismatches.
    ASSERT_EQ(catalogo.keys(), modelo.keys());
    for (auto it = catalogo.cbegin(); it != catalogo.cend(); ++it) {
        const Codret& m = modelo[it.key()];
        EXPECT_EQ(it->resumo, m.resumo) << it.key().toStdString();
        EXPECT_EQ(it->nat + it->deducao + it->isentos + it->decimo + it->subjudice + it->in4 + it->regime,
                  m.nat + m.deducao + m.isentos + m.decimo + m.subjudice + m.in4 + m.regime)
            << it.key().toStdString();
    }
    int por2012 = 0, por2013 = 0;
    // The conditional picks the counter itself, not its value, so the addition goes to the right
    // year.
    for (const QString& k : catalogo.keys())
        (k.startsWith(QStringLiteral("2012")) ? por2012 : por2013) += 1;
    EXPECT_EQ(por2012, 67);
    // The eight extra rows of 2013 are the five new codes: 3533 and 3562 in one annex each, and
    // 3540, 3556 and 3579 in two.
    EXPECT_EQ(por2013, 75);
}

TEST_F(SeedData, EveryNamedCodeIsPresentForItsYears) {
    const auto codret = leCodret(m_catalogo);
    for (const QString& ano : {QStringLiteral("2012"), QStringLiteral("2013")}) {
        for (const QString& cod : kNomeados + kContribuicoes)
            EXPECT_FALSE(anexosDe(codret, ano, cod).isEmpty())
                << cod.toStdString() << " " << ano.toStdString();
        // One comparison covers both years: the list must be empty in 2012 and must not be in
        // 2013.
        for (const QString& cod : kSo2013)
            EXPECT_EQ(anexosDe(codret, ano, cod).isEmpty(), ano == QStringLiteral("2012"))
                << cod.toStdString();
        // The codes of the payment slip are not withholding codes.
        EXPECT_TRUE(anexosDe(codret, ano, QStringLiteral("2170")).isEmpty());
        EXPECT_TRUE(anexosDe(codret, ano, QStringLiteral("0381")).isEmpty());
    }
}

TEST_F(SeedData, AnnexesOfTheCodesFollowTheItemRules) {
    const auto codret = leCodret(m_catalogo);
    struct Caso {
        const char* cod;
        const char* anexos;
    } casos[] = {
        // Accumulated income lives only in the RRA block: every annex answers "use the RRA record".
        {"1889", "3"},
        // The three judicial-deposit codes; federal court payments go through depositaries only.
        {"5928", "2"},
        {"5936", "0,2"},
        {"1895", "0,2"},
        // Funds and clubs.
        {"6800", "0,1"},
        {"6813", "0,1"},
        {"5565", "0,1"},
        {"3223", "0,1"},
        {"0561", "0"},
        {"1708", "0"},
        {"5706", "0"},
    };
    // The whole joined list is compared, so an annex too many fails just as a missing one does.
    for (const QString& ano : {QStringLiteral("2012"), QStringLiteral("2013")})
        for (const auto& c : casos)
            EXPECT_EQ(anexosDe(codret, ano, QString::fromLatin1(c.cod)).join(u','),
                      QString::fromLatin1(c.anexos))
                << c.cod << " " << ano.toStdString();
    // These codes have no 2012 rows, so they stay out of the table above, which is run for both
    // years.
    EXPECT_EQ(anexosDe(codret, QStringLiteral("2013"), QStringLiteral("3540")).join(u','),
              QStringLiteral("0,1"));
    EXPECT_EQ(anexosDe(codret, QStringLiteral("2013"), QStringLiteral("3533")).join(u','),
              QStringLiteral("0"));
}

// Spot checks with full rows, chosen so that one code can be compared across years or annexes. For
// 5565 in annex 0, only the 13th salary flag differs between 2012 and 2013; in annex 1 the regime
// becomes F and the flag is off.
TEST_F(SeedData, FlagsOfSpotCodes) {
    const auto codret = leCodret(m_catalogo);
    struct Caso {
        const char* chave;
        const char* pfPj;
        const char* regime;
        const char* deducao;
        const char* subjudice;
        const char* isentos;
        const char* nat;
        const char* decimo;
        const char* in4;
    } casos[] = {
        // Salaries: itemised deductions, every exempt line, 13th salary, suspended enforceability;
        // over-65 and serious illness stay in 2013, where the May-December rules point to 3533.
        {"2012/0/0561", "F", "C", "1;2;3;4", "T", "1;2;3;4;5;6;7;8;A;B", "0;1;2;3;4;8;9", "T", "F"},
        {"2013/0/0561", "F", "C", "1;2;3;4", "T", "1;2;3;4;5;6;7;8;A;B", "0;1;2;3;4;8;9", "T", "F"},
        {"2012/0/0588", "F", "C", "1;2;3;4", "T", "1;2;5;6;7;8;A;B", "0;1;2;3;4;8;9", "F", "F"},
        // The eight rows of the 2013 upgrade, as the upgrade writes them.
        {"2013/0/3533", "F", "C", "1;2;3;4", "T", "1;5;6", "0;1;2;3;4;8", "T", "F"},
        {"2013/0/3540", "F", "C", "0", "T", "5", "0;1;2;3;4;8", "T", "F"},
        {"2013/1/3540", "F", "F", "0", "F", "", "0;3;4;8", "F", "F"},
        {"2013/0/3556", "F", "C", "0", "T", "5", "0;1;2;3;4;8", "F", "F"},
        {"2013/1/3556", "F", "F", "0", "F", "", "0;3;4;8", "F", "F"},
        {"2013/0/3562", "F", "E", "4", "F", "", "0;1;2;3;4;8", "F", "F"},
        {"2013/0/3579", "F", "E", "0", "F", "5", "0;1;2;3;4;8", "F", "F"},
        {"2013/1/3579", "F", "F", "0", "F", "", "0;3;4;8", "F", "F"},
        // The four corrections: 13th salary of 5565 and the exempt "other" line of 3223, own annex only.
        {"2012/0/5565", "F", "E", "0", "F", "", "0;1;2;3;4;8", "F", "F"},
        {"2013/0/5565", "F", "E", "0", "F", "", "0;1;2;3;4;8", "T", "F"},
        {"2013/1/5565", "F", "F", "0", "F", "", "0;3;4;8", "F", "F"},
        {"2012/0/3223", "F", "C", "0", "T", "", "0;1;2;3;4;8", "F", "F"},
        {"2013/0/3223", "F", "C", "0", "T", "5", "0;1;2;3;4;8", "F", "F"},
        {"2013/1/3223", "F", "F", "0", "F", "", "0;3;4;8", "F", "F"},
        // Company codes; 1708 is the code a company may declare for itself.
        {"2012/0/1708", "J", "C", "0", "F", "", "0;1;2;3;4;8", "F", "F"},
        {"2012/0/3426", "J", "E", "0", "F", "", "0;3;4;8", "F", "F"},
        // 8045 takes persons too: its rule warns about person beneficiaries after 2002.
        {"2012/0/8045", "A", "C", "0", "F", "", "0;1;2;3;4;8", "F", "F"},
        // Judicial deposits: the process annex of the natures that may hold processes.
        {"2012/2/5928", "A", "C", "1;3;4", "T", "5;6", "0;3;4;8", "F", "F"},
        {"2012/2/5936", "A", "C", "1;3;4", "T", "3;5;6", "0;3;4;8", "T", "F"},
        {"2012/0/5936", "A", "C", "1;3;4", "T", "3;5;6", "0;1;2;3;4;8;9", "T", "F"},
        {"2012/3/1889", "F", "C", "1;4", "F", "6", "0;1;2;3;4;8", "F", "F"},
        // Contributions by law: art. 30 (private companies), art. 33 (states and towns), art. 64 (federal).
        {"2012/0/5952", "J", "C", "0", "F", "", "0;3;4;8", "F", "T"},
        {"2012/0/4085", "J", "C", "0", "F", "", "2", "F", "T"},
        {"2012/0/6190", "J", "C", "0", "F", "", "1;3;8", "F", "T"},
        {"2013/0/8863", "J", "C", "0", "F", "", "1;3;8", "F", "T"},
    };
    for (const auto& c : casos) {
        const QString chave = QString::fromLatin1(c.chave);
        // Stops on a missing key, as the lookup below would otherwise return an empty row and
        // report eight misleading differences.
        ASSERT_TRUE(codret.contains(chave)) << c.chave;
        const Codret& r = codret[chave];
        EXPECT_EQ(r.pfPj, QString::fromLatin1(c.pfPj)) << c.chave;
        EXPECT_EQ(r.regime, QString::fromLatin1(c.regime)) << c.chave;
        EXPECT_EQ(r.deducao, QString::fromLatin1(c.deducao)) << c.chave;
        EXPECT_EQ(r.subjudice, QString::fromLatin1(c.subjudice)) << c.chave;
        EXPECT_EQ(r.isentos, QString::fromLatin1(c.isentos)) << c.chave;
        EXPECT_EQ(r.nat, QString::fromLatin1(c.nat)) << c.chave;
        EXPECT_EQ(r.decimo, QString::fromLatin1(c.decimo)) << c.chave;
        EXPECT_EQ(r.in4, QString::fromLatin1(c.in4)) << c.chave;
        EXPECT_TRUE(r.comprovanteNulo) << c.chave;
    }
    EXPECT_EQ(codret[QStringLiteral("2013/0/5565")].resumo,
              QStringLiteral("Benefício de Previdência Complementar - Tributação Exclusiva"));
    EXPECT_EQ(codret[QStringLiteral("2013/1/3223")].resumo,
              QStringLiteral(
                  "Resgate de Previdência Complementar - Contribuição Definida/Variável - Não Optante Trib. "
                  "Exclusiva"));
    EXPECT_EQ(codret[QStringLiteral("2013/0/3533")].resumo,
              QStringLiteral("Aposentadoria, Reserva, Reforma ou Pensão Pagos por Previdência Pública"));
}

TEST_F(SeedData, EveryRowIsWellFormedForTheCodeLoader) {
    const auto codret = leCodret(m_catalogo);
    // One digit or capital letter per entry, separated by single semicolons. "1;2;A" passes; an
    // empty text, "1;;2" and "1;" do not, so splitting a matching list gives no empty entries.
    const QRegularExpression lista(QStringLiteral("^[0-9A-Z](;[0-9A-Z])*$"));
    const QSet<QString> naturezas{"0", "1", "2", "3", "4", "8", "9"};
    for (auto it = codret.cbegin(); it != codret.cend(); ++it) {
        const std::string k = it.key().toStdString();
        const Codret& r = *it;
        EXPECT_TRUE(QStringList({"F", "J", "A"}).contains(r.pfPj)) << k;
        EXPECT_TRUE(QStringList({"C", "E", "P", "F", "N"}).contains(r.regime)) << k;
        EXPECT_TRUE(QStringList({"T", "F"}).contains(r.subjudice)) << k;
        EXPECT_TRUE(QStringList({"T", "F"}).contains(r.in4)) << k;
        EXPECT_TRUE(QStringList({"T", "F"}).contains(r.decimo)) << k;
        EXPECT_FALSE(r.resumo.isEmpty()) << k;
        EXPECT_LE(r.resumo.size(), 100) << k;
        // ASSERT is used because the loop that follows splits this text and needs its format to be
        // right. Zero alone is the value for no deduction, so this list, unlike the exempt one, is
        // never empty.
        ASSERT_TRUE(lista.match(r.deducao).hasMatch()) << k;
        for (const QString& d : r.deducao.split(u';'))
            EXPECT_TRUE(QStringList({"0", "1", "2", "3", "4"}).contains(d)) << k;
        // An empty list is allowed here: the code then has no exempt lines.
        if (!r.isentos.isEmpty()) {
            ASSERT_TRUE(lista.match(r.isentos).hasMatch()) << k;
            // Looking for the entry as a substring is exact only because the pattern above limits
            // each entry to one character.
            for (const QString& i : r.isentos.split(u';'))
                EXPECT_TRUE(QStringLiteral("12345678AB").contains(i)) << k;
        }
        ASSERT_TRUE(lista.match(r.nat).hasMatch()) << k;
        const QStringList nats = r.nat.split(u';');
        for (const QString& n : nats)
            EXPECT_TRUE(naturezas.contains(n)) << k;
        // Person declarants (nature 9) only where the code admits them.
        const QString esperado = nats == QStringList{"9"} ? "F" : (nats.contains("9") ? "A" : "J");
        // The declarant column must agree with the natures: "9" alone gives F, 9 among others
        // gives A, and a list without 9 gives J. So "0;1;2;3;4;8;9" requires A and "0;3;4;8"
        // requires J.
        EXPECT_EQ(r.declarante, esperado) << k;
        // Company-only codes carry no person-only values.
        if (r.pfPj == QStringLiteral("J")) {
            EXPECT_EQ(r.deducao, QStringLiteral("0")) << k;
            EXPECT_EQ(r.decimo, QStringLiteral("F")) << k;
        }
        // Fund and club rows never reach the statements.
        if (it.key().section(u'/', 1, 1) == QStringLiteral("1")) {
            EXPECT_EQ(r.regime, QStringLiteral("F")) << k;
        }
    }
    for (const QString& cod : kContribuicoes) {
        // A code without a 2012 row in annex 0 would give an empty Codret here, and the comparison
        // with "J" would fail, so absence is caught too.
        const Codret& r = codret[QStringLiteral("2012/0/") + cod];
        EXPECT_EQ(r.pfPj, QStringLiteral("J")) << cod.toStdString();
        EXPECT_EQ(r.in4, QStringLiteral("T")) << cod.toStdString();
    }
}

// A database still at version 100 (the eight rows missing, the four columns
// as before) reaches the 2013 rows of a new one, and a second run changes nothing.
TEST_F(SeedData, UpgradeScriptBringsAVersion100TableToTheNewRowsAndIsIdempotent) {
    QTemporaryDir dir;
    // The test deletes and rewrites rows, so it works on a copy; the catalogue itself stays as the
    // reference for the result.
    const QString copia = AnexosBancoTeste::copia(m_catalogo, dir.path(), QStringLiteral("V100.FDB"));
    ASSERT_FALSE(copia.isEmpty());
    // The target is whatever the built catalogue holds now. Editing a 2013 row in the catalogue
    // but not in the upgrade script, or the other way round, makes this test fail if the row is
    // one the upgrade touches.
    const auto esperado = leCodret(m_catalogo);
    QFile f(AnexosBancoTeste::pastaSchema() + QStringLiteral("/upgrade_120.sql"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList upgrade = fb::splitScript(QString::fromUtf8(f.readAll()));
    // Checked before anything runs, so a statement lost or cut in two by the splitter is noticed
    // here and not as a puzzling difference in the data.
    ASSERT_EQ(upgrade.size(), 12);
    {
        fb::Connection banco = zorv::test::ConexoesDeTeste::Propria();
        banco.setDatabaseName(copia);
        banco.connect();
        fb::Transaction t(&banco);
        // Takes the copy back to the old state: the new 2013 codes are removed, and 5565 and 3223
        // lose their new flags. The text 'antigo' is a marker that survives if the upgrade fails
        // to rewrite RESUMO.
        const QStringList antes{
            "DELETE FROM CODRET WHERE ANO = '2013' AND COD_RETENCAO IN ('3533', '3540', '3556', '3562', "
            "'3579')",
            "UPDATE CODRET SET DECIMO_TERCEIRO = 'F', RESUMO = 'antigo' WHERE ANO = '2013' AND COD_RETENCAO "
            "= '5565'",
            "UPDATE CODRET SET RENDIMENTOS_ISENTOS = NULL, RESUMO = 'antigo' WHERE ANO = '2013' AND "
            "COD_RETENCAO = '3223'",
            "UPDATE VERSAO SET VERSAO = 100"};
        EXPECT_EQ(linhas(m_catalogo, QStringLiteral("SELECT ANO, VERSAO FROM VERSAO")),
                  QStringList{"2013|120"});
        // A statement that failed here would leave the copy already upgraded, and the test would
        // then prove nothing.
        EXPECT_TRUE(fb::runScript(t, antes).isEmpty());
        // The second pass runs over rows that are already upgraded. It must report no failures,
        // and the comparison below is made after it, so duplicated or altered rows would show.
        for (int vez = 0; vez < 2; ++vez) {
            const auto falhas = fb::runScript(t, upgrade);
            for (const auto& x : falhas)
                ADD_FAILURE() << x.message.toStdString();
        }
        // The check below opens a connection of its own and sees committed work only.
        t.commit();
        banco.disconnect();
    }
    const auto depois = leCodret(copia);
    // The keys must match before the rows are compared, which proves that the deleted rows are
    // back and that none was added.
    ASSERT_EQ(depois.keys(), esperado.keys());
    for (auto it = esperado.cbegin(); it != esperado.cend(); ++it) {
        const Codret& d = depois[it.key()];
        EXPECT_EQ(d.resumo, it->resumo) << it.key().toStdString();
        EXPECT_EQ(d.decimo + d.isentos + d.nat + d.deducao + d.regime + d.subjudice,
                  it->decimo + it->isentos + it->nat + it->deducao + it->regime + it->subjudice)
            << it.key().toStdString();
    }
    // The version row is the caller's to change.
    EXPECT_EQ(linhas(copia, QStringLiteral("SELECT VERSAO FROM VERSAO")), QStringList{"100"});
}

// The 26 states and the Federal District. Ordering by abbreviation makes the first and last rows
// predictable.
TEST_F(SeedData, StatesOfTheCatalogue) {
    const QStringList estados =
        linhas(m_catalogo, QStringLiteral("SELECT SG_UF, NM_UF FROM TABUF ORDER BY SG_UF"));
    ASSERT_EQ(estados.size(), 27);
    EXPECT_EQ(estados.first(), QStringLiteral("AC|Acre"));
    EXPECT_TRUE(estados.contains(QStringLiteral("SP|São Paulo")));
    EXPECT_TRUE(estados.contains(QStringLiteral("DF|Distrito Federal")));
    EXPECT_EQ(estados.last(), QStringLiteral("TO|Tocantins"));
}

TEST_F(SeedData, PaymentsAbroadLookups) {
    const QStringList relacoes = linhas(
        m_modelo, QStringLiteral("SELECT TRFB_CD, TRFB_DESCRICAO FROM TB_REL_FONTE_BENEFICIARIO ORDER BY 1"));
    ASSERT_EQ(relacoes.size(), 9);
    EXPECT_EQ(relacoes.first(), QStringLiteral("500|Fonte pagadora é matriz da beneficiária no exterior."));
    EXPECT_EQ(relacoes.last(),
              QStringLiteral("900|Não há relação entre a fonte pagadora e a beneficiária no exterior."));
    // The third row in code order. Its start and end are checked apart because the text is long;
    // the end also covers accented and special characters.
    EXPECT_TRUE(relacoes[2].startsWith(QStringLiteral("520|A fonte pagadora é controlada ou coligada")));
    EXPECT_TRUE(relacoes[2].endsWith(
        QStringLiteral("§§ 1º e 2º do art. 243 da Lei nº 6.404, de 15 de dezembro de 1976.")));

    // From 40 on the tax withheld must be zero; below, it must not.
    const QStringList formas =
        linhas(m_modelo, QStringLiteral("SELECT * FROM CONSULT_TODOS_TFOT ORDER BY 1"));
    ASSERT_EQ(formas.size(), 11);
    // Columns 1 and 3 carry opposite flags that depend on the code: from 40 up they are V and F,
    // below 40 they are F and V. A new row on the wrong side of 40 fails both checks.
    for (const QString& f : formas) {
        const QStringList c = f.split(u'|');
        const bool semImposto = c[0].toInt() >= 40;
        EXPECT_EQ(c[1], semImposto ? QStringLiteral("V") : QStringLiteral("F")) << f.toStdString();
        EXPECT_EQ(c[3], semImposto ? QStringLiteral("F") : QStringLiteral("V")) << f.toStdString();
    }

    const QStringList tipos =
        linhas(m_modelo, QStringLiteral("SELECT TTIR_CD_TIPO_RENDIMENTO FROM TB_TIPO_RENDIMENTO"));
    EXPECT_TRUE(tipos.contains(QStringLiteral("240")));
    EXPECT_TRUE(tipos.contains(QStringLiteral("250")));
    // The codes are compared as text, so a leading zero lost in a conversion would show as a
    // shorter code.
    for (const QString& t : tipos)
        EXPECT_EQ(t.size(), 3) << t.toStdString();

    const QStringList retencoes = linhas(m_modelo, QStringLiteral("SELECT * FROM CONSULT_TODOS_TCRR"));
    EXPECT_GE(retencoes.size(), 8);
    for (const QString& r : retencoes) {
        const QStringList c = r.split(u'|');
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]{4}$")).match(c[0]).hasMatch())
            << r.toStdString();
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-4,8,9]+$")).match(c[2]).hasMatch())
            << r.toStdString();
        EXPECT_TRUE(QStringList({"F", "J", "A"}).contains(c[3])) << r.toStdString();
        EXPECT_TRUE(QStringList({"S", "N"}).contains(c[4])) << r.toStdString();
    }
    // One complete row fixes the column order of the view. The natures are written here without
    // separators, "0123489", unlike the semicolon lists of CODRET.
    EXPECT_TRUE(retencoes.contains(
        QStringLiteral("0473|Rendas e Proventos de Qualquer Natureza - Residentes no Exterior|0123489|A|N")));

    const QStringList paises = linhas(m_modelo, QStringLiteral("SELECT * FROM CONSULT_TODOS_PAISES"));
    EXPECT_GT(paises.size(), 200);
    EXPECT_TRUE(paises.contains(QStringLiteral("105|Brasil")));
    EXPECT_TRUE(paises.contains(QStringLiteral("249|Estados Unidos")));
    EXPECT_TRUE(paises.contains(QStringLiteral("607|Portugal")));
    // Listed by name for the pickers.
    EXPECT_EQ(paises.first(), QStringLiteral("13|Afeganistão"));
    // By plain character value Á comes after Z, so this order holds only if the view sorts
    // accented letters with their base letter: "Af" then comes before "Al".
    EXPECT_LT(paises.indexOf(QStringLiteral("756|África do Sul")),
              paises.indexOf(QStringLiteral("17|Albânia")));
}

TEST_F(SeedData, DependenceRelationsOfHealthPlans) {
    const QStringList relacoes =
        linhas(m_modelo, QStringLiteral("SELECT * FROM CONSULT_TODAS_REL_DEPENDENCIA"));
    // The exact list is compared, so the order in which the view delivers the rows counts as well.
    EXPECT_EQ(relacoes, QStringList({"03|Cônjuge/Companheiro(a)", "04|Filho(a)", "06|Enteado(a)",
                                     "08|Pai/Mãe", "10|Agregado/Outros"}));
    // The longest description, "Cônjuge/Companheiro(a)", has exactly 22 characters. The size is
    // counted on the decoded text, so an accented letter counts as one, not as its two UTF-8
    // bytes.
    for (const QString& r : relacoes)
        EXPECT_LE(r.section(u'|', 1).size(), 22);
}

} // namespace

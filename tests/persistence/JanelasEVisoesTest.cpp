// The beneficiary windows and the process views of the template, read with
// the statements the collections and the writer run, on a fresh copy of the
// built template.

#include "BancosConstruidos.h"
#include "InventarioSql.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

#include "model/CodecNi.h"
#include "persistence/TConsultaPesquisaBeneficiario.h"
#include "support/ConexoesDeTeste.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Query.h"
#include "platform/fb/Transaction.h"

using namespace zorv;
using zorv::test::textoSql;

namespace {

// Runs the window, lookup, view and prefix statements against a private copy of the template that
// each test fills itself. SetUp copies the file and opens one read-committed transaction; fonte()
// and item() write through the stored procedures in it, and linhas() reads in the same one, so the
// rows are visible without a commit. Sources must exist before their items, since item() takes the
// key that fonte() returns. Rows come back as joined text, so whole result lists can be compared,
// order included.
class JanelasEVisoes : public ::testing::Test {
protected:
    // The file must be in place before the connection opens, and the connection must be open
    // before the transaction is made on it.
    void SetUp() override {
        ASSERT_TRUE(m_pasta.isValid());
        const QString caminho = QDir(m_pasta.path()).filePath("ZORV2013222222222222012.FDB");
        test::copiaModelo(caminho);
        m_banco.setDatabaseName(caminho);
        m_banco.connect();
        m_t = std::make_unique<fb::Transaction>(&m_banco, fb::TransactionOptions::readCommitted());
    }
    // The transaction holds a pointer to the connection, so it is released before the disconnect.
    void TearDown() override {
        m_t.reset();
        m_banco.disconnect();
    }

    /// The rows of `sql`, each as its listed columns joined by "|".
    QStringList linhas(const QString& sql, const QVariantList& valores, const QStringList& colunas) {
        fb::Query q(m_t.get());
        q.setSql(sql);
        // Values are bound by position: valores must follow the order in which the parameters
        // stand in the statement.
        for (int i = 0; i < valores.size(); ++i)
            q.param(i).setVariant(valores[i]);
        q.open();
        QStringList out;
        for (bool ok = q.first(); ok; ok = q.next()) {
            QStringList c;
            // A NULL gets its own mark, so that a missing key is told apart from an empty text;
            // trimming drops the blanks around a value.
            for (const QString& n : colunas)
                c << (q.field(n).isNull() ? QStringLiteral("<null>") : q.field(n).asTrimmed());
            out << c.join(QLatin1Char('|'));
        }
        return out;
    }

    // Adds a source through INCLUI_ATU_FONTE and returns its key. The tests use tipo 1 for a
    // process and 0 for a fund; with an empty tipoProcesso the TIPO_PROCESSO input is left unset.
    qint64 fonte(int tipo, const QString& numero, const QString& tipoProcesso) {
        fb::StoredProc sp(m_t.get(), "INCLUI_ATU_FONTE");
        sp.param("IN_PF_PJ").setString("2");
        sp.param("NR_PF_PJ").setString(numero);
        sp.param("NM_NM_EMPR").setString("Anexo " + numero);
        sp.param("IN_TIPO").setInt(tipo);
        if (!tipoProcesso.isEmpty())
            sp.param("TIPO_PROCESSO").setString(tipoProcesso);
        sp.execute();
        return sp.output("FONTE_DK_OUT").asInt();
    }

    // Adds an item to the source through INCLUI_ATU_ZORV_ITEM. It returns nothing because
    // ASSERT_GT needs a void function; a failure there leaves this helper, not the test that
    // called it.
    void item(qint64 fonte, const QString& codigo, const QString& tipo, const QString& ni) {
        fb::StoredProc sp(m_t.get(), "INCLUI_ATU_ZORV_ITEM");
        sp.param("ACAO").setInt(2);
        sp.param("CONTROLA_DUPLICATAS").setInt(0);
        sp.param("E_FONTE_DK").setString(QString::number(fonte));
        sp.param("TRIB_TRIBU").setString(codigo);
        sp.param("E_IN_PF_PJ").setString(tipo);
        sp.param("E_NR_PF_PJ").setString(ni);
        sp.param("NM_NM_EMPR").setString("Beneficiario " + ni);
        for (const char* vazio : {"E_PROCESSO", "E_VARA", "E_MUNICIPIO"})
            sp.param(vazio).setString("");
        sp.param("IN_MOLESTIA").setString("N");
        sp.param("DATA_LAUDO").setDate(QDate(1899, 12, 30));
        sp.param("DEDUCAO_ESPECIALIZADA").setString("T");
        // The amounts, 104 inputs from 7 to 110, go by position while the others go by name, so
        // reordering the procedure's inputs would put amounts into the wrong ones.
        for (int p = 7; p <= 110; ++p)
            sp.param(p).setMoney(10000);
        sp.execute();
        ASSERT_GT(sp.output("ZORV_ITEM_DK_OUT").asInt(), 0);
    }

    QTemporaryDir m_pasta;
    fb::Connection m_banco = ::zorv::test::ConexoesDeTeste::Propria();
    std::unique_ptr<fb::Transaction> m_t;
};

// The columns that identify a beneficiary; the window walks carry their values from one window to
// the next.
const QStringList kChave{"IN_PF_PJ", "NR_PF_PJ"};

// Walks the 250 rows forwards and then backwards, handing each window a key from the one before,
// and compares the joined windows with the sorted list. Full windows give 100, 100 and 50 rows,
// then an empty one ends the walk; the limit of 10 rounds stops a statement that never advances.
TEST_F(JanelasEVisoes, BeneficiaryWindowsVisitEveryBeneficiaryOnceInKeyOrderBothWays) {
    // 130 persons and 120 companies, stored out of order.
    QStringList esperado;
    fb::Query insere(m_t.get());
    insere.setSql("INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES (:TIPO, :NI, :NOME)");
    insere.prepare();
    for (int i = 0; i < 250; ++i) {
        // 97 and 250 share no factor, so n takes each value from 0 to 249 once, in the order 0,
        // 97, 194, 41 and so on.
        const int n = (i * 97) % 250;
        const bool pessoa = n < 130;
        const QString tipo = pessoa ? "1" : "2";
        // Zero padding makes text order equal number order within a type. For n = 100 the number
        // is 703, stored as 000000703; the first company, n = 130, gets 000000000913.
        const QString ni = QString::number(n * 7 + 3).rightJustified(pessoa ? 9 : 12, QLatin1Char('0'));
        insere.param("TIPO").setString(tipo);
        insere.param("NI").setString(ni);
        insere.param("NOME").setString("Nome " + ni);
        insere.execute();
        esperado << tipo + "|" + ni;
    }
    // Sorting the joined text gives key order, because the type comes first and numbers of one
    // type have equal length.
    std::sort(esperado.begin(), esperado.end());

    const QString proxima = textoSql("TColecaoBeneficiario.JanelaProxima");
    const QString anterior = textoSql("TColecaoBeneficiario.JanelaAnterior");
    ASSERT_FALSE(proxima.isEmpty());
    ASSERT_FALSE(anterior.isEmpty());

    QStringList frente;
    // Type "0" sorts before both stored types, so the first window starts at the beginning; "3"
    // does the same from the other end.
    QVariantList chave{"0", ""};
    for (int voltas = 0; voltas < 10; ++voltas) {
        const QStringList janela = linhas(proxima, chave, kChave);
        if (janela.isEmpty())
            break;
        EXPECT_LE(janela.size(), 100);
        frente << janela;
        const QStringList ultima = janela.last().split('|');
        // The next window must start strictly after this key, or its row would appear twice in
        // frente.
        chave = {ultima[0], ultima[1]};
    }
    EXPECT_EQ(frente, esperado);

    QStringList tras;
    chave = {"3", ""};
    for (int voltas = 0; voltas < 10; ++voltas) {
        const QStringList janela = linhas(anterior, chave, kChave);
        if (janela.isEmpty())
            break;
        // A backward window still lists its rows in ascending order, so it is put in front of
        // those already read, and its first row is the key to go on from.
        tras = janela + tras;
        const QStringList primeira = janela.first().split('|');
        chave = {primeira[0], primeira[1]};
    }
    EXPECT_EQ(tras, esperado);

    // The lookup answers the beneficiary's own row first, at most QUANTIDADE
    // rows (one when 0), and nothing for an unregistered number.
    const QString busca = textoSql("TColecaoBeneficiario.Cursor");
    // This is n = 100, at index 100 of the sorted list: the 100 rows expected from here are the
    // last 30 persons and the first 70 companies, so the lookup must cross from one type to the
    // other.
    const int indice = int(esperado.indexOf("1|000000703"));
    ASSERT_GE(indice, 0);
    const struct {
        const char* tipo;
        const char* ni;
        int quantidade;
        QStringList linhas;
    } casos[] = {
        {"1", "000000703", 100, esperado.mid(indice, 100)},
        {"1", "000000703", 1, {"1|000000703"}},
        {"1", "000000703", 0, {"1|000000703"}},
        {"2", "000000000913", 3, esperado.mid(int(esperado.indexOf("2|000000000913")), 3)},
        {"1", "000000704", 100, {}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(linhas(busca, {c.tipo, c.ni, c.quantidade}, kChave), c.linhas)
            << c.tipo << " " << c.ni << " " << c.quantidade;
}

// Sources and items are stored out of order, so the expected order can't come from insertion:
// process type, process number, code, person or company, then number. federalA is created after
// federalB but listed first, since its number ends in 2 and not 9.
TEST_F(JanelasEVisoes, ProcessViewsListTheItemsInTheFileOrderAndEveryProcess) {
    const qint64 estadual = fonte(1, "00000000000000000003", "3");
    const qint64 federalB = fonte(1, "00000000000000000009", "1");
    const qint64 federalA = fonte(1, "00000000000000000002", "1");
    const qint64 trabalho = fonte(1, "00000000000000000001", "2");
    const qint64 fundo = fonte(0, "111111110001", {});
    const qint64 semItens = fonte(1, "00000000000000000005", "2");

    item(estadual, "1895", "1", "000000300");
    item(federalB, "5928", "2", "000000000200");
    item(federalB, "5928", "1", "000000900");
    item(federalA, "5928", "1", "000000500");
    item(federalB, "3208", "1", "000000100");
    item(trabalho, "5936", "2", "000000000100");
    item(federalA, "5928", "1", "000000050");
    item(fundo, "3208", "1", "000000777");
    // Source 1 is not a process made here, so this item, like the fund's above, must stay out of
    // both views.
    item(1, "0561", "1", "000000888");

    auto k = [](qint64 f, const char* codigo, const char* tipo, const char* ni) {
        return QStringLiteral("%1|%2|%3|%4").arg(f).arg(codigo, tipo, ni);
    };
    const QStringList esperado{
        k(federalA, "5928", "1", "000000050"),    k(federalA, "5928", "1", "000000500"),
        k(federalB, "3208", "1", "000000100"),    k(federalB, "5928", "1", "000000900"),
        k(federalB, "5928", "2", "000000000200"), k(trabalho, "5936", "2", "000000000100"),
        k(estadual, "1895", "1", "000000300"),
    };
    EXPECT_EQ(linhas(textoSql("TfoGravacao.GeraProcesso"), {},
                     {"E_FONTE_DK", "TRIB_TRIBU", "E_IN_PF_PJ", "E_NR_PF_PJ"}),
              esperado);

    // The annex collection's view: every process, one row with no item key
    // for a process without items.
    const QStringList processos = linhas(textoSql("TColecaoAnexo.ItensProcesso"), {},
                                         {"FONTE_DK", "E_FONTE_DK", "ZORV_ITEM_DK", "IN_TIPO"});
    // Seven items belong to processes, and the process without items adds one row.
    EXPECT_EQ(processos.size(), 8);
    // The pattern is anchored and ends at the separator, so key 5 would not match a row of key 51.
    EXPECT_EQ(processos.filter(QRegularExpression(QStringLiteral("^%1\\|").arg(semItens))),
              QStringList{QStringLiteral("%1|%1|<null>|1").arg(semItens)});
    EXPECT_TRUE(processos.filter(QRegularExpression(QStringLiteral("^(%1|1)\\|").arg(fundo))).isEmpty());
}

// Typed numbers are bound as prefixes: a complete base finds itself, a part
// finds every base it begins, and a pattern character is taken literally.
// The health plan's check is handed the root of what was typed and matches
// those eight digits exactly: a base finds the fund of its root, a part none.
TEST_F(JanelasEVisoes, PrefixSearchesFindACompleteBaseAndItsParts) {
    // The item's number and the fund's share the root 12345678 and differ after it, so a longer
    // prefix tells them apart: 1234567890 finds the beneficiary but not the fund.
    const qint64 processo = fonte(1, "00000000000000000007", "1");
    fonte(0, "123456780001", {});
    item(processo, "5928", "2", "123456789012");

    // The beneficiary search of the processes by leading CNPJ digits.
    const auto busca = [this](const QString& prefixo) {
        TCriteriosPesquisa criterios;
        criterios.modo = TEscopoPesquisa::Processos;
        criterios.regraNumero = 2;
        criterios.numero = prefixo;
        const TConsultaMontada consulta = TConsultaPesquisaBeneficiario::Monta(criterios);
        QVariantList valores;
        // Monta lists its values in the order the statement names them, which is what lets
        // linhas() bind them by position.
        for (const auto& [nome, valor] : consulta.parametros)
            valores << valor;
        return linhas(consulta.sql, valores, {"NR_PF_PJ"});
    };
    const QString raiz = textoSql("TColecaoAnexo.VerificaRaizCnpj");
    const QString plano = textoSql("TwkzPlanoSaudeDAO.EhFundoOuClube");
    const struct {
        QString prefixo;
        int beneficiarios;
        int fundos;
        int fundosPelaRaiz;
    } casos[] = {
        {"123456789012", 1, 0, 1}, {"1234567890", 1, 0, 1}, {"12345678", 1, 1, 1}, {"1234", 1, 1, 0},
        {"123456789013", 0, 0, 1}, {"1234%", 0, 0, 0},      {"12345679", 0, 0, 0},
    };
    for (const auto& c : casos) {
        const std::string caso = c.prefixo.toStdString();
        EXPECT_EQ(busca(c.prefixo).size(), c.beneficiarios) << caso;
        const QStringList r = linhas(raiz, {c.prefixo}, {"REGS", "TIPO"});
        EXPECT_EQ(r, c.fundos ? QStringList{"1|0"} : QStringList{}) << caso;
        // The plan's check gives a count, so a miss is a row with 0, while the root check above
        // gives no row at all.
        EXPECT_EQ(linhas(plano, {codecni::Raiz(c.prefixo)}, {"TOTAL"}),
                  QStringList{QString::number(c.fundosPelaRaiz)})
            << caso;
    }
}

} // namespace

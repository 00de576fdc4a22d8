// A new item stored by the plain insert leaves the declaration exactly as the
// item procedure's insert branch does: the same key, every column of the item
// and of its beneficiary, for inputs set, reset, NULL or out of the ordinary.

#include "BancosConstruidos.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <memory>

#include "persistence/TInsercaoDireta.h"
#include "platform/fb/Connection.h"
#include "platform/fb/FbError.h"
#include "platform/fb/Query.h"
#include "platform/fb/Transaction.h"

using namespace zorv;

namespace {

// One item's inputs; an absent text or amount is left NULL.
struct Entrada {
    const char* codigo;
    const char* tipo;
    const char* ni;
    const char* nome;
    const char* processo = nullptr;
    const char* molestia = nullptr;
    QDate laudo = {};
    const char* deducao = nullptr;
    bool valoresNulos = false;
};

struct Banco {
    explicit Banco(const QString& caminho) {
        test::copiaModelo(caminho);
        conexao.setDatabaseName(caminho);
        conexao.connect();
        t = std::make_unique<fb::Transaction>(&conexao,
                                              QStringList{"read_committed", "rec_version", "nowait"});
        proc = std::make_unique<fb::StoredProc>(t.get(), "INCLUI_ATU_ZORV_ITEM");
        proc->prepare();
    }
    ~Banco() {
        proc.reset();
        t.reset();
        conexao.disconnect();
    }

    void preenche(const Entrada& e, qint64 base) {
        fb::Query& q = proc->query();
        q.clearParams();
        proc->param("ACAO").setInt(0);
        proc->param("CONTROLA_DUPLICATAS").setInt(2);
        proc->param("E_FONTE_DK").setInt(1);
        proc->param("TRIB_TRIBU").setString(e.codigo);
        proc->param("E_IN_PF_PJ").setString(e.tipo);
        proc->param("E_NR_PF_PJ").setString(e.ni);
        proc->param("NM_NM_EMPR").setString(e.nome);
        if (e.processo)
            proc->param("E_PROCESSO").setString(e.processo);
        if (e.molestia)
            proc->param("IN_MOLESTIA").setString(e.molestia);
        if (e.laudo.isValid())
            proc->param("DATA_LAUDO").setDate(e.laudo);
        if (e.deducao)
            proc->param("DEDUCAO_ESPECIALIZADA").setString(e.deducao);
        int k = 0;
        for (const QString& nome : q.paramNames()) {
            ++k;
            if (!nome.startsWith("VL_"))
                continue;
            if (e.valoresNulos && k % 3 == 0)
                continue;
            proc->param(nome).setMoney((base + k) * 10000 + 1234);
        }
    }

    // Every row of both tables, as text, in key order.
    QStringList conteudo() {
        QStringList linhas;
        for (const char* sql : {"SELECT * FROM ZORV_ITENS ORDER BY ZORV_ITEM_DK",
                                "SELECT * FROM BENEFICIARIOS ORDER BY IN_PF_PJ, NR_PF_PJ"}) {
            fb::Query q(t.get());
            q.setSql(sql);
            q.open();
            for (; !q.eof(); q.next()) {
                QStringList campos;
                for (int i = 0; i < q.fieldCount(); ++i)
                    campos.append(q.field(i).isNull() ? QStringLiteral("<nulo>")
                                                      : u'[' + q.field(i).asString() + u']');
                linhas.append(campos.join(u' '));
            }
        }
        return linhas;
    }

    fb::Connection conexao;
    std::unique_ptr<fb::Transaction> t;
    std::unique_ptr<fb::StoredProc> proc;
};

class InsercaoDireta : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_pasta.isValid()); }
    QString caminho(const char* nome) const { return QDir(m_pasta.path()).filePath(nome); }
    QTemporaryDir m_pasta;
};

} // namespace

TEST_F(InsercaoDireta, StoresWhatTheItemProcedureStores) {
    const Entrada casos[] = {
        {"0561", "1", "123456789", "JOSÉ DA SILVA", " 0012345 ", "S", QDate(2012, 5, 3), "T"},
        // Inputs as a reset leaves them: empty texts, the empty date.
        {"0561", "2", "11222333", "EMPRESA LTDA", "", "", QDate(1899, 12, 30), ""},
        // Every optional input NULL, a third of the amounts too.
        {"3280", "1", "987654321", "MARIA", nullptr, nullptr, {}, nullptr, true},
        // A beneficiary met again: a new name replaces the stored one, an empty one does not.
        {"3280", "1", "123456789", "JOSE DA SILVA SOBRINHO"},
        {"1889", "1", "123456789", ""},
        {"1889", "2", "11222333", "  EMPRESA  NOVA  "},
    };
    Banco procedimento(caminho("PROC.FDB"));
    Banco direto(caminho("DIRETO.FDB"));
    TInsercaoDireta insercao(*direto.proc);
    qint64 base = 0;
    for (const Entrada& e : casos) {
        SCOPED_TRACE(e.nome);
        base += 1000;
        procedimento.preenche(e, base);
        procedimento.proc->execute();
        ASSERT_EQ(procedimento.proc->output("RESULTADO").asInt(), 1);
        direto.preenche(e, base);
        EXPECT_EQ(insercao.Insere(), procedimento.proc->output("ZORV_ITEM_DK_OUT").asInt());
    }
    const QStringList esperado = procedimento.conteudo();
    const QStringList obtido = direto.conteudo();
    ASSERT_EQ(esperado.size(), 6 + 3);
    ASSERT_EQ(obtido.size(), esperado.size());
    for (qsizetype i = 0; i < esperado.size(); ++i)
        EXPECT_EQ(obtido[i].toStdString(), esperado[i].toStdString());
    EXPECT_EQ(insercao.Nome(), QStringLiteral("INCLUI_ATU_ZORV_ITEM"));
}

TEST_F(InsercaoDireta, FailsAsTheProcedureOnAKeyAlreadyStoredAndFollowsTheProcedureToAnotherTransaction) {
    Banco b(caminho("DIRETO.FDB"));
    TInsercaoDireta insercao(*b.proc);
    const Entrada e{"0561", "1", "123456789", "JOSÉ"};
    b.preenche(e, 0);
    const qint64 chave = insercao.Insere();
    b.preenche(e, 0);
    EXPECT_THROW(insercao.Insere(), fb::FbError);

    // The store moved to a transaction of its own: the insert goes with it.
    b.t->rollback();
    fb::Transaction outra(&b.conexao, QStringList{"read_committed", "rec_version", "nowait"});
    b.proc->setTransaction(&outra);
    b.preenche(Entrada{"3280", "2", "11222333", "EMPRESA"}, 0);
    const qint64 nova = insercao.Insere();
    EXPECT_GT(nova, chave);
    outra.commit();
    fb::Transaction leitura(&b.conexao);
    fb::Query q(&leitura);
    q.setSql("SELECT ZORV_ITEM_DK, E_NR_PF_PJ FROM ZORV_ITENS");
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field(0).asInt(), nova);
    EXPECT_EQ(q.field(1).asTrimmed(), "11222333");
    q.next();
    EXPECT_TRUE(q.eof());
}

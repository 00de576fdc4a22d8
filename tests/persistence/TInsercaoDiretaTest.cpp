// A new item stored by the plain insert leaves the declaration exactly as the
// item procedure's insert branch does: the same key, every column of the item
// and of its beneficiary, for fields set, as a reset leaves them, NULL or out
// of the ordinary, and for fields kept from the row before.

#include "BancosConstruidos.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include <QDir>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

#include "persistence/TInsercaoDireta.h"
#include "persistence/TUnidadeTrabalho.h"
#include "support/ConexoesDeTeste.h"
#include "platform/fb/Connection.h"
#include "platform/fb/DirectInput.h"
#include "platform/fb/FbError.h"
#include "platform/fb/Query.h"
#include "platform/fb/Transaction.h"

using namespace zorv;

namespace local_TInsercaoDiretaTest {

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
        t = std::make_unique<TUnidadeTrabalho>(&conexao, TUnidadeTrabalho::LeituraConfirmada());
        proc = t->Procedimento("INCLUI_ATU_ZORV_ITEM");
        proc->prepare();
    }
    ~Banco() {
        proc.reset();
        t.reset();
        conexao.disconnect();
    }

    // The amount of input `k` (the procedure's order) of row `base`; 0 for
    // the amounts left NULL.
    static bool nulo(const Entrada& e, int k) { return e.valoresNulos && k % 3 == 0; }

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
            if (!nome.startsWith("VL_") || nulo(e, k))
                continue;
            proc->param(nome).setMoney((base + k) * 10000 + 1234);
        }
    }

    // The same row into the plain insert, each field by its setter; the
    // amounts found by the procedure's input names.
    static void preenche(TInsercaoDireta& r, const fb::Query& q, const Entrada& e, qint64 base) {
        r.SetFonte(1);
        r.SetCodigo(QString::fromUtf8(e.codigo));
        r.SetPessoa(QString::fromUtf8(e.tipo), QString::fromUtf8(e.ni), QString::fromUtf8(e.nome));
        r.SetProcesso(e.processo ? QString::fromUtf8(e.processo) : QString(), {}, {});
        if (e.molestia)
            r.SetMolestia(QString::fromUtf8(e.molestia));
        else
            r.SetMolestiaNula();
        r.SetLaudo(e.laudo);
        if (e.deducao)
            r.SetDeducao(QString::fromUtf8(e.deducao));
        else
            r.SetDeducaoNula();
        int k = 0;
        for (const QString& nome : q.paramNames()) {
            ++k;
            if (!nome.startsWith("VL_"))
                continue;
            const qsizetype corte = nome.lastIndexOf(u'_');
            static const QStringList meses{"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL",
                                           "AGO", "SET", "OUT", "NOV", "DEZ", "13"};
            const int coluna = TInsercaoDireta::Coluna(nome.left(corte).toLatin1().constData(),
                                                       int(meses.indexOf(nome.mid(corte + 1))) + 1);
            ASSERT_GE(coluna, 0) << nome.toStdString();
            r.SetValor(coluna, nulo(e, k) ? 0 : (base + k) * 10000 + 1234);
        }
    }

    // Every row the queries read (by default both tables), as text, in key order.
    QStringList conteudo(std::initializer_list<const char*> consultas = {
                             "SELECT * FROM ZORV_ITENS ORDER BY ZORV_ITEM_DK",
                             "SELECT * FROM BENEFICIARIOS ORDER BY IN_PF_PJ, NR_PF_PJ"}) {
        QStringList linhas;
        for (const char* sql : consultas) {
            fb::Query q;
            t->Vincula(q);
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

    fb::Connection conexao = ::zorv::test::ConexoesDeTeste::Propria();
    std::unique_ptr<TUnidadeTrabalho> t;
    std::unique_ptr<fb::StoredProc> proc;
};

class InsercaoDireta : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_pasta.isValid()); }
    QString caminho(const char* nome) const { return QDir(m_pasta.path()).filePath(nome); }
    QTemporaryDir m_pasta;
};

} // namespace local_TInsercaoDiretaTest
using namespace local_TInsercaoDiretaTest;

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
    TInsercaoDireta insercao(*direto.t);
    qint64 base = 0;
    for (const Entrada& e : casos) {
        SCOPED_TRACE(e.nome);
        base += 1000;
        procedimento.preenche(e, base);
        procedimento.proc->execute();
        ASSERT_EQ(procedimento.proc->output("RESULTADO").asInt(), 1);
        Banco::preenche(insercao, direto.proc->query(), e, base);
        EXPECT_EQ(insercao.Insere(*direto.t), procedimento.proc->output("ZORV_ITEM_DK_OUT").asInt());
    }
    const QStringList esperado = procedimento.conteudo();
    const QStringList obtido = direto.conteudo();
    ASSERT_EQ(esperado.size(), 6 + 3);
    ASSERT_EQ(obtido.size(), esperado.size());
    for (qsizetype i = 0; i < esperado.size(); ++i)
        EXPECT_EQ(obtido[i].toStdString(), esperado[i].toStdString());
    EXPECT_EQ(insercao.Nome(), QStringLiteral("INCLUI_ATU_ZORV_ITEM"));
}

// The beneficiary goes by a plain insert only while nobody could hold its
// key: people stored before the insert was made, stored meanwhile by another
// statement (as other records of an import do) or met twice end as the item
// procedure leaves them, names kept or replaced alike; no number, no person.
TEST_F(InsercaoDireta, BeneficiariesStoredBeforeOrMeanwhileEndAsThroughTheProcedure) {
    enum Quando { Antes, Item, Outro };
    struct Passo {
        Quando quando;
        const char* tipo;
        const char* ni;
        const char* nome;
    };
    const std::vector<std::vector<Passo>> cenarios = {
        // Nobody stored when the insert is made; others store people meanwhile.
        {{Item, "1", "123456789", "ANA"},
         {Item, "2", "99888777", "  EMPRESA ENTRE BRANCOS  "},
         {Outro, "1", "555666777", "NOME DE OUTRO"},
         {Item, "1", "555666777", "NOME DO ITEM"},
         {Outro, "2", "11222333", "EMPRESA"},
         {Item, "2", "11222333", ""},
         {Item, "1", "123456789", "ANA MARIA"},
         {Item, "1", "012345678", "ZERO À ESQUERDA"},
         {Item, "1", "12345678", "SEM O ZERO"},
         {Item, "1", "", "SEM NUMERO"}},
        // People stored before: kept, renamed or left as the procedure does.
        {{Antes, "1", "123456789", "ANTIGO"},
         {Antes, "2", "11222333", "EMPRESA"},
         {Item, "1", "123456789", "NOVO"},
         {Item, "2", "11222333", ""},
         {Item, "1", "987654321", "MARIA"},
         {Item, "1", "987654321", "MARIA"}},
    };
    int n = 0;
    for (const std::vector<Passo>& passos : cenarios) {
        SCOPED_TRACE(n);
        Banco procedimento(caminho(("PROC" + std::to_string(n) + ".FDB").c_str()));
        Banco direto(caminho(("DIRETO" + std::to_string(n) + ".FDB").c_str()));
        ++n;
        const auto guarda = [](Banco& b, const Passo& p) {
            fb::Query q;
            b.t->Vincula(q);
            q.setSql("EXECUTE PROCEDURE GUARDA_BENEFICIARIO(?, ?, ?)");
            q.param(0).setString(p.tipo);
            q.param(1).setString(p.ni);
            q.param(2).setString(QString::fromUtf8(p.nome));
            q.execute();
        };
        for (const Passo& p : passos)
            if (p.quando == Antes) {
                guarda(procedimento, p);
                guarda(direto, p);
            }
        TInsercaoDireta insercao(*direto.t);
        int codigo = 1000;
        for (const Passo& p : passos) {
            SCOPED_TRACE(p.nome);
            if (p.quando == Outro) {
                guarda(procedimento, p);
                guarda(direto, p);
            } else if (p.quando == Item) {
                // Each item under a code of its own, so that none meets another.
                const QByteArray c = QByteArray::number(++codigo);
                const Entrada e{c.constData(), p.tipo, p.ni, p.nome};
                procedimento.preenche(e, 0);
                procedimento.proc->execute();
                ASSERT_EQ(procedimento.proc->output("RESULTADO").asInt(), 1);
                Banco::preenche(insercao, direto.proc->query(), e, 0);
                insercao.Insere(*direto.t);
            }
        }
        const QStringList esperado = procedimento.conteudo();
        EXPECT_EQ(direto.conteudo(), esperado);
        EXPECT_EQ(esperado.filter(QStringLiteral("SEM NUMERO")).size(), 0);
    }
}

// The judicial and exempt rows of a new item, from the inputs of their
// procedures as set (amounts, a text outside ASCII, inputs left NULL), are
// the rows the procedures insert.
TEST_F(InsercaoDireta, ChildRowsAreWhatTheirProceduresInsert) {
    Banco procedimento(caminho("FILHOS_PROC.FDB"));
    Banco direto(caminho("FILHOS_DIRETO.FDB"));
    const auto linhas = [](Banco& b) {
        return b.conteudo({"SELECT * FROM JUDICIAIS ORDER BY E_ZORV_ITEM_DK",
                           "SELECT * FROM ISENTOS ORDER BY E_ZORV_ITEM_DK"});
    };
    for (Banco* b : {&procedimento, &direto}) {
        fb::StoredProc judicial(nullptr, "INCLUI_ATU_JUDICIAL");
        b->t->Vincula(judicial);
        fb::StoredProc isento(nullptr, "INCLUI_ATU_ISENTO");
        b->t->Vincula(isento);
        judicial.prepare();
        isento.prepare();
        std::unique_ptr<TInsercaoFilho> filhos[2];
        if (b == &direto) {
            filhos[0] = std::make_unique<TInsercaoFilho>(judicial, "JUDICIAIS", *b->t);
            filhos[1] = std::make_unique<TInsercaoFilho>(isento, "ISENTOS", *b->t);
            ASSERT_TRUE(filhos[0]->Usavel());
            ASSERT_TRUE(filhos[1]->Usavel());
            EXPECT_EQ(filhos[0]->Nome(), QStringLiteral("INCLUI_ATU_JUDICIAL"));
        }
        for (qint64 item = 1; item <= 3; ++item) {
            // Each row a parent of its own.
            b->preenche(Entrada{"0561", "1", QByteArray::number(100000000 + item).constData(), "X"}, 0);
            b->proc->execute();
            const qint64 chave = b->proc->output("ZORV_ITEM_DK_OUT").asInt();
            int k = 0;
            for (fb::StoredProc* p : {&judicial, &isento}) {
                fb::Query& q = p->query();
                q.clearParams(); // every input NULL
                for (const QString& nome : q.paramNames())
                    if (nome.startsWith("VL_") && ++k % int(item + 1) != 0)
                        p->param(nome).setMoney(k * 10000 + item * 77);
                if (p == &isento && item == 2)
                    p->param("VL_ANUAL_DESCOUTRO").setString(QStringLiteral("PENSÃO À VIÚVA"));
                if (b == &direto) {
                    TInsercaoFilho& f = *filhos[p == &judicial ? 0 : 1];
                    f.Insere(chave, *b->t);
                } else {
                    q.param(q.paramIndex("E_ZORV_ITEM_DK")).setInt(chave);
                    p->execute();
                }
            }
        }
    }
    const QStringList esperado = linhas(procedimento);
    ASSERT_EQ(esperado.size(), 6);
    EXPECT_EQ(linhas(direto), esperado);
}

TEST_F(InsercaoDireta, FailsAsTheProcedureOnAKeyAlreadyStoredAndFollowsItsCallerToAnotherTransaction) {
    Banco b(caminho("DIRETO.FDB"));
    TInsercaoDireta insercao(*b.t);
    const Entrada e{"0561", "1", "123456789", "JOSÉ"};
    Banco::preenche(insercao, b.proc->query(), e, 0);
    const qint64 chave = insercao.Insere(*b.t);
    EXPECT_THROW(insercao.Insere(*b.t), fb::FbError);
    // A text longer than its column is the engine's truncation, not a cut value.
    insercao.SetCodigo(u"05611");
    EXPECT_THROW(insercao.Insere(*b.t), fb::FbError);

    // The caller moved to a transaction of its own: the insert goes with it.
    b.t->Desfaz();
    TUnidadeTrabalho outra(&b.conexao, TUnidadeTrabalho::LeituraConfirmada());
    Banco::preenche(insercao, b.proc->query(), Entrada{"3280", "2", "11222333", "EMPRESA"}, 0);
    const qint64 nova = insercao.Insere(outra);
    EXPECT_GT(nova, chave);
    outra.Confirma();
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

// The message written in place: values stay from one run to the next, a
// NULL is a NULL, amounts keep their scale, a text outside ASCII keeps its
// characters, a connection closed and opened again prepares it anew.
TEST_F(InsercaoDireta, TheInPlaceMessageKeepsItsValuesAcrossRunsAndReconnections) {
    Banco b(caminho("MENSAGEM.FDB"));
    fb::Query ins;
    b.t->Vincula(ins);
    ins.setSql("INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES (?, ?, ?)");
    fb::DirectInput m(ins);
    ASSERT_EQ(m.count(), 3);
    m.setText(0, u"1");
    m.setText(1, u"111");
    m.setText(2, u"ÁGUA Ç");
    m.execute();
    m.setText(1, u"222"); // the kind and the name stay
    m.execute();
    m.setText(1, u"333");
    m.setNull(2); // the trigger makes it ''
    m.execute();
    const QStringList esperado{"[1] [111] [ÁGUA Ç] [AGUA C]", "[1] [222] [ÁGUA Ç] [AGUA C]",
                               "[1] [333] [] []"};
    EXPECT_EQ(b.conteudo().mid(0, 3), esperado);

    // Amounts into a column of another scale round as the layer rounds.
    fb::Query soma;
    b.t->Vincula(soma);
    soma.setSql("UPDATE BENEFICIARIOS SET NM_NM_EMPR = CAST(? AS NUMERIC(18,2)) WHERE NR_PF_PJ = '333'");
    fb::DirectInput d(soma);
    d.setMoney(0, 12345678); // 1234.5678
    d.execute();
    EXPECT_TRUE(b.conteudo().contains("[1] [333] [1234.57] [1234.57]"))
        << b.conteudo().join('\n').toStdString();

    // Amounts in a row go in as one by one, whatever each input's scale.
    fb::Query mistos;
    b.t->Vincula(mistos);
    mistos.setSql("UPDATE BENEFICIARIOS SET NM_NM_EMPR = CAST(? AS NUMERIC(18,4)) || ' ' || "
                  "CAST(? AS NUMERIC(18,2)) || ' ' || CAST(? AS INTEGER) || ' ' || CAST(? AS NUMERIC(18,4)) "
                  "WHERE NR_PF_PJ = ?");
    fb::DirectInput v(mistos);
    const qint64 valores[] = {-12345678, 12345678, 50000, 0};
    v.setMoneys(0, valores, 4);
    v.setText(4, u"111");
    v.execute();
    for (int i = 0; i < 4; ++i)
        v.setMoney(i, valores[i]);
    v.setText(4, u"222");
    v.execute();
    EXPECT_TRUE(
        b.conteudo().contains("[1] [111] [-1234.5678 1234.57 5 0.0000] [-1234.5678 1234.57 5 0.0000]"))
        << b.conteudo().join('\n').toStdString();
    EXPECT_TRUE(
        b.conteudo().contains("[1] [222] [-1234.5678 1234.57 5 0.0000] [-1234.5678 1234.57 5 0.0000]"));

    b.t->Confirma();
    b.conexao.disconnect();
    b.conexao.connect();
    b.t->Inicia();
    m.setText(1, u"444");
    m.execute();
    EXPECT_TRUE(b.conteudo().contains("[1] [444] [] []"));
}

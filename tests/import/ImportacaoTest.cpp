#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/BancosIsolados.h"
#include "ImportacaoHarness.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Query.h"
#include "platform/fb/Transaction.h"
#include "platform/text/Cp1252.h"

namespace zorv {
namespace {

QString fixtureImportacao(const char* nome) {
    return QStringLiteral(ZORV_FIXTURES_DIR "/import/") + QString::fromLatin1(nome);
}

// The content compared after the full import, table by table.
struct Tabela {
    const char* nome;
    const char* sql;
};
const Tabela kTabelas[] = {
    {"ZORVS", "select * from ZORVS order by ZORV_DK"},
    {"FONTES", "select * from FONTES order by FONTE_DK"},
    {"RESUMOS", "select * from RESUMOS order by 1"},
    {"BENEFICIARIOS", "select * from BENEFICIARIOS order by IN_PF_PJ, NR_PF_PJ"},
    {"ZORV_ITENS", "select * from ZORV_ITENS order by ZORV_ITEM_DK"},
    {"JUDICIAIS", "select * from JUDICIAIS order by E_ZORV_ITEM_DK"},
    {"ISENTOS", "select * from ISENTOS order by E_ZORV_ITEM_DK"},
    {"INFOCOMPS", "select * from INFOCOMPS order by IN_PF_PJ, NR_PF_PJ"},
    {"RRA_ITEM", "select * from RRA_ITEM order by RRA_ITEM_ID"},
    {"TB_PS_OPERADORA", "select * from TB_PS_OPERADORA order by TPO_ID"},
    {"TB_PS_TITULAR", "select * from TB_PS_TITULAR order by TPT_ID"},
    {"TB_PS_DEPENDENTE", "select * from TB_PS_DEPENDENTE order by TPD_ID"},
    {"TB_REMESSA", "select * from TB_REMESSA order by TREM_ID"},
    {"TB_VALOR_REMESSA", "select * from TB_VALOR_REMESSA order by TVRE_ID"},
    {"IMPITENS", "select * from IMPITENS order by 1"},
    {"COMPROVS_PF", "select * from COMPROVS_PF order by 1"},
    {"COMPROVS_PJ", "select * from COMPROVS_PJ order by 1"},
    {"COMPENSAVEIS", "select * from COMPENSAVEIS order by 1"},
};

class ImportacaoTest : public test::ImportacaoFixture {};

// Every record of the full file lands in its table, as the expected file
// kept with this test says; the summaries are recomputed from the items.
TEST_F(ImportacaoTest, TheFullFileFillsEveryTableAsExpected) {
    const QString banco = arquivoDeclaracao(QStringLiteral("11222333000181"));
    TArquivoDados& estado = TServicoImportacao::EmUso().Inicia();
    ASSERT_TRUE(estado.AbreLog(caminho(QStringLiteral("dec.log"))));
    ASSERT_TRUE(importaNova(fixtureImportacao("importacao_completa.txt"), estado));
    EXPECT_TRUE(m_fins.isEmpty());
    EXPECT_EQ(estado.QtdErros, 0);
    EXPECT_EQ(estado.SituacaoFinal(), TSituacaoImportacao::Concluida);
    EXPECT_TRUE(estado.Concluido);
    EXPECT_FALSE(estado.Cancelado);
    EXPECT_EQ(estado.BeneficiariosAdicionados, 11);
    EXPECT_EQ(estado.BeneficiariosSubstituidos + estado.BeneficiariosConsolidados, 0);

    QStringList obtido;
    for (const Tabela& t : kTabelas) {
        obtido.append(QStringLiteral("== ") + QString::fromLatin1(t.nome));
        obtido.append(test::conteudo(banco, QString::fromLatin1(t.sql)));
    }
    QFile f(fixtureImportacao("importacao_completa.conteudo"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    QStringList esperado = QString::fromUtf8(f.readAll()).split(u'\n');
    esperado.removeAll(QString());
    esperado.erase(
        std::remove_if(esperado.begin(), esperado.end(), [](const QString& l) { return l.startsWith(u'#'); }),
        esperado.end());
    if (obtido != esperado) {
        QFile saida(QDir::temp().filePath(QStringLiteral("importacao_completa.obtido")));
        if (saida.open(QIODevice::WriteOnly | QIODevice::Truncate))
            saida.write(obtido.join(u'\n').toUtf8() + '\n');
        for (qsizetype i = 0; i < qMax(obtido.size(), esperado.size()); ++i)
            EXPECT_EQ(obtido.value(i), esperado.value(i))
                << "line " << i + 1 << "; all in " << saida.fileName().toStdString();
    }
}

// The rows of the expected file under one table's heading.
QStringList esperadoDe(const char* tabela) {
    QFile f(fixtureImportacao("importacao_completa.conteudo"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList linhas;
    bool dentro = false;
    for (const QString& l : QString::fromUtf8(f.readAll()).split(u'\n')) {
        if (l.startsWith(QStringLiteral("== ")))
            dentro = l.mid(3) == QString::fromLatin1(tabela);
        else if (dentro && !l.isEmpty() && !l.startsWith(u'#'))
            linhas.append(l);
    }
    return linhas;
}

// The item, judicial, exempt and beneficiary rows of the full file, compared
// with those of the import into a new declaration.
void comparaComImportacaoNova(const QString& banco) {
    for (const Tabela& t : kTabelas) {
        const QString nome = QString::fromLatin1(t.nome);
        if (nome != u"ZORV_ITENS" && nome != u"JUDICIAIS" && nome != u"ISENTOS" && nome != u"BENEFICIARIOS")
            continue;
        SCOPED_TRACE(t.nome);
        EXPECT_EQ(test::conteudo(banco, QString::fromLatin1(t.sql)), esperadoDe(t.nome));
    }
}

// A declaration that already holds an item (in an annex of its own, so
// nothing of the file meets it) sends every item of the file through the
// item procedure instead of the plain insert; the rows are the same.
TEST_F(ImportacaoTest, ItemsThroughTheProcedureStoreWhatThePlainInsertStores) {
    const QString banco = criaDeclaracao(QStringLiteral("11222333000181"));
    // The key given by hand leaves the item generator where it was.
    test::executaComandos(
        banco, {QStringLiteral("INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) "
                               "VALUES (900, '2', '999888770001', 'OUTRA')"),
                QStringLiteral("INSERT INTO ZORV_ITENS (ZORV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, "
                               "E_NR_PF_PJ) VALUES (900000, 900, '0561', '1', '999999999')")});
    TArquivoDados& estado = TServicoImportacao::EmUso().Inicia();
    ASSERT_TRUE(estado.AbreLog(caminho(QStringLiteral("dec.log"))));
    ASSERT_TRUE(importa(fixtureImportacao("importacao_completa.txt"), estado));
    EXPECT_TRUE(m_fins.isEmpty());
    EXPECT_EQ(estado.QtdErros, 0);
    EXPECT_EQ(estado.BeneficiariosAdicionados, 11);
    test::executaComandos(banco, {QStringLiteral("DELETE FROM ZORV_ITENS WHERE ZORV_ITEM_DK = 900000"),
                                  QStringLiteral("DELETE FROM FONTES WHERE FONTE_DK = 900")});
    comparaComImportacaoNova(banco);
}

// People the declaration held before the import, without items: the items
// still go by the plain insert, and a person of the file already stored
// (met four times in it) gets the file's name as the procedure gives it.
TEST_F(ImportacaoTest, PeopleStoredBeforeTheImportEndAsInANewDeclaration) {
    const QString banco = criaDeclaracao(QStringLiteral("11222333000181"));
    test::executaComandos(banco, {QStringLiteral("INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) "
                                                 "VALUES ('1', '111222333', 'ANA NOME ANTIGO')"),
                                  QStringLiteral("INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) "
                                                 "VALUES ('2', '223334440001', 'FORNECEDORA LTDA')"),
                                  QStringLiteral("INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) "
                                                 "VALUES ('1', '999999999', 'FORA DO ARQUIVO')")});
    TArquivoDados& estado = TServicoImportacao::EmUso().Inicia();
    ASSERT_TRUE(estado.AbreLog(caminho(QStringLiteral("dec.log"))));
    ASSERT_TRUE(importa(fixtureImportacao("importacao_completa.txt"), estado));
    EXPECT_TRUE(m_fins.isEmpty());
    EXPECT_EQ(estado.QtdErros, 0);
    EXPECT_EQ(estado.BeneficiariosAdicionados, 11);
    EXPECT_EQ(test::conteudo(banco, QStringLiteral("select NM_NM_EMPR from BENEFICIARIOS where NR_PF_PJ = "
                                                   "'999999999'")),
              QStringList{QStringLiteral("NM_NM_EMPR=FORA DO ARQUIVO")});
    test::executaComandos(banco, {QStringLiteral("DELETE FROM BENEFICIARIOS WHERE NR_PF_PJ = '999999999'")});
    comparaComImportacaoNova(banco);
}

} // namespace
} // namespace zorv

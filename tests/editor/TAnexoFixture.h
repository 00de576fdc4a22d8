/*
 * Fills a declaration with annexes by way of the persistence classes and reads the result back
 * with plain SQL. DeclaracaoAnexos calls the static store helpers in order: a fund or process
 * first, whose key is kept in a member, then its items, which need that key. The helpers are also
 * open to tests that want one more process or item on top. CodigosDoProcesso and JusticaGravada
 * look at the declaration's file, not at objects in memory, so they show what was really stored.
 */
#pragma once

// The funds and courts frames' declaration: the CNPJ declarant of the
// beneficiaries fixture, administrator of funds and judicial depositary,
// with two funds ("FUNDO ALFA RENDA" with two beneficiaries, "D'ÁVILA FUNDO"
// with one), three processes (one per court, one to three items; the
// federal one with a law firm, the labour one with a person as lawyer) and a
// health-plan operator.

#include "TBeneficiariosFixture.h"

#include "editor/TAnexoEditor.h"
#include "model/TAnexoFC.h"
#include "model/TDeclaranteAnexo.h"
#include "persistence/TColecaoAnexo.h"
#include "persistence/TColecaoResumo.h"
#include "support/ConexoesDeTeste.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Query.h"
#include "platform/fb/Transaction.h"

namespace zorv::test {

// Full numbers with check digits, as a user would type them. The tables hold them without the last
// two digits, so queries must use the shorter form.
inline const QString kFundoAlfa = QStringLiteral("12345678000195");
inline const QString kFundoDavila = QStringLiteral("98765432000198");
inline const QString kEscritorio = QStringLiteral("55566677000183");
inline const QString kAdvogadoPessoa = QStringLiteral("52998224725");
inline const QString kOperadora = QStringLiteral("44433322000108");

class AnexoFixture : public BeneficiariosFixture {
protected:
    // The call is static, so what it resets belongs to the class and would otherwise carry over
    // from one test to the next in the same process.
    void SetUp() override {
        BeneficiariosFixture::SetUp();
        TAnexoEditor::ReiniciaCompartilhado();
    }

    // The reference points to a declaration owned by the base fixture and is valid until TearDown.
    // The two roles are set before any fund or process is stored.
    TZorv& DeclaracaoAnexos() {
        TZorv& z = DeclaracaoCnpj();
        z.AtualizaIndicadoresAno();
        z.SetAdministradoraFundos(1);
        z.SetDepositarioJudicial(1);
        m_fundoAlfa = GravaFundo(z, kFundoAlfa, QStringLiteral("FUNDO ALFA RENDA"));
        GravaItem(z, m_fundoAlfa, TAnexoFC::FundoClube, "0924", "100000011", "ANTONIO COTISTA");
        GravaItem(z, m_fundoAlfa, TAnexoFC::FundoClube, "0924", "100000012", "BEATRIZ COTISTA");
        m_fundoDavila = GravaFundo(z, kFundoDavila, QStringLiteral("D'ÁVILA FUNDO"));
        GravaItem(z, m_fundoDavila, TAnexoFC::FundoClube, "0924", "100000013", "CELIA COTISTA");
        m_federal = GravaProcesso(z, QStringLiteral("100200300"), TAnexoFC::ProcessoFederal, kEscritorio,
                                  QStringLiteral("ESCRITORIO DE ADVOCACIA LTDA"));
        // Three items, so that a test can make the change of court fail on the last one after two
        // have gone through.
        for (const char* b : {"100000021", "100000022", "100000023"})
            GravaItem(z, m_federal, TAnexoFC::ProcessoJudicial, "5928", b, "RECLAMANTE FEDERAL");
        m_trabalho = GravaProcesso(z, QStringLiteral("TRT0001"), TAnexoFC::ProcessoTrabalho, kAdvogadoPessoa,
                                   QStringLiteral("JOAO ADVOGADO"));
        GravaItem(z, m_trabalho, TAnexoFC::ProcessoJudicial, "5936", "100000031", "RECLAMANTE TRABALHO");
        m_estadual =
            GravaProcesso(z, QStringLiteral("TJ0002"), TAnexoFC::ProcessoEstadual, QString(), QString());
        GravaItem(z, m_estadual, TAnexoFC::ProcessoJudicial, "1895", "100000041", "AUTOR ESTADUAL");
        // Inserted directly by SQL, with the number in its stored form: kOperadora without its
        // final 08.
        Executa(z, QStringLiteral("insert into TB_PS_OPERADORA (TPO_ID, TPO_IN_PF_PJ, TPO_NR_PF_PJ, "
                                  "TPO_REGISTRO_ANS) values (1, '2', '444333220001', '123456')"));
        // Comes last, once all annexes and items are stored, so the summary loaded takes them into
        // account.
        z.CarregaResumo();
        return z;
    }

    // The store gives the object its key, and an empty key means it failed. EXPECT is used because
    // googletest's ASSERT macros cannot be used in a function that returns a value.
    static QString GravaFundo(TZorv& z, const QString& cnpj, const QString& nome) {
        TAnexoFC f(&z, TAnexoFC::FundoClube);
        f.SetErros(z.GetErros());
        f.GetDeclaranteAnexo().AtribuiNi(cnpj);
        f.GetDeclaranteAnexo().Nome.SetTexto(nome);
        z.GetAnexos()->Grava(f);
        EXPECT_FALSE(f.GetFonteDk().isEmpty()) << nome.toStdString();
        return f.GetFonteDk();
    }

    // Every process is built with the type ProcessoJudicial; the court goes separately into
    // TipoAnexo. An empty lawyer number leaves the process without a lawyer, and the name is then
    // ignored.
    static QString GravaProcesso(TZorv& z, const QString& numero, quint8 justica, const QString& advogado,
                                 const QString& nomeAdvogado) {
        TAnexoFC p(&z, TAnexoFC::ProcessoJudicial);
        p.SetErros(z.GetErros());
        // Set before the number is assigned, because a process number such as TRT0001 is free text
        // and not a CPF or CNPJ.
        p.GetDeclaranteAnexo().SetTipo(3);
        p.GetDeclaranteAnexo().AtribuiNi(numero);
        p.TipoAnexo = justica;
        if (!advogado.isEmpty()) {
            p.GetAdvogado().AtribuiNi(advogado);
            p.GetAdvogado().Nome.SetTexto(nomeAdvogado);
        }
        z.GetAnexos()->GravaProcesso(p);
        EXPECT_FALSE(p.GetFonteDk().isEmpty()) << numero.toStdString();
        return p.GetFonteDk();
    }

    // Adds one item to an annex already stored, working on a fresh object found by its key. A
    // failed ASSERT leaves only this helper, not the calling test.
    static void GravaItem(TZorv& z, const QString& fonte, qint16 tipo, const char* codigo, const char* base,
                          const char* nome) {
        TAnexoFC a(&z, tipo);
        a.SetErros(z.GetErros());
        a.SetFonteDk(fonte);
        ASSERT_TRUE(z.GetAnexos()->Localiza(a));
        // The annex's stored totals, which the item's store carries on.
        z.GetResumos()->CarregaResumo(*a.GetResumo());
        TColecaoZorvItem* itens = a.GetItens();
        // The collection is opened for writing before the item is stored in it.
        itens->SetSomenteLeitura(false);
        TZorvItem i(&z, &a);
        i.IndicadorAnexo = QStringLiteral("1");
        // Funds and processes share the annex indicator "1", so this flag and the code's annex,
        // "2" for processes and "1" for funds, tell their items apart.
        i.IndicadorProcesso = tipo == TAnexoFC::ProcessoJudicial ? 1 : 0;
        i.GetCodigoRetencao().SetCodigo(QString::fromLatin1(codigo));
        i.GetCodigoRetencao().Ano = QStringLiteral("2012");
        i.GetCodigoRetencao().SetAnexo(tipo == TAnexoFC::ProcessoJudicial ? QStringLiteral("2")
                                                                          : QStringLiteral("1"));
        i.GetBeneficiario().AtribuiBase(QString::fromLatin1(base));
        i.GetBeneficiario().Nome.SetTexto(QString::fromLatin1(nome));
        // Amounts are scaled integers: R is the scale, so this is 1000 units.
        i.GetTributaveis().GetRendimento(1).SetValor(1000 * R);
        i.SetModificado(true);
        itens->Grava(i);
        EXPECT_FALSE(i.GetChave().isEmpty()) << base;
        // Written after the item, because storing the item changes the totals loaded above.
        // Without it the next item would start from the old totals.
        z.GetResumos()->GravaResumo(*a.GetResumo());
    }

    /// A statement run on the declaration's file in a connection of its own.
    static void Executa(const TZorv& z, const QString& sql) {
        fb::Connection c = ::zorv::test::ConexoesDeTeste::Propria();
        c.setDatabaseName(Arquivo(z));
        c.connect();
        {
            // The inner block destroys the query and then the transaction before the connection
            // they use is closed.
            fb::Transaction t(&c, fb::TransactionOptions::readCommitted());
            fb::Query q(&t);
            q.setSql(sql);
            q.execute();
            t.commit();
        }
        c.disconnect();
    }

    // Sorted by item key, so the list can be compared position by position. Trimming keeps column
    // padding out of the comparison.
    static QStringList CodigosDoProcesso(const TZorv& z, const QString& fonte) {
        QStringList out;
        for (const auto& l :
             Linhas(z, QStringLiteral("select TRIB_TRIBU from ZORV_ITENS where E_FONTE_DK = %1 "
                                      "order by ZORV_ITEM_DK")
                           .arg(fonte)))
            out.append(l.value(0).toString().trimmed());
        return out;
    }
    // Gives the court's index plus one as text, and an empty string when no row has that key.
    static QString JusticaGravada(const TZorv& z, const QString& fonte) {
        return Valor(z, QStringLiteral("select TIPO_PROCESSO from FONTES where FONTE_DK = %1").arg(fonte))
            .toString()
            .trimmed();
    }

    // Keys of the stored funds and processes, empty until DeclaracaoAnexos has run.
    QString m_fundoAlfa, m_fundoDavila, m_federal, m_trabalho, m_estadual;
};

} // namespace zorv::test

// The import's database access, the routing of lines to their stores, and
// the header and beneficiary-item stores, on real declaration files.

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "import/TArquivoDados.h"
#include "import/TServicoImportacao.h"
#include "import/TLinhaI.h"
#include "import/stores/TDataAccess.h"
#include "import/stores/TEscritaAssincrona.h"
#include "import/stores/TRegistroTransferObject.h"
#include "import/stores/TRegistroZorv.h"
#include "import/stores/TRegistroZorvItem.h"
#include "import/stores/TobjectPersistencia.h"
#include "persistence/TCatalogoPendente.h"
#include "model/TFabricaColecoes.h"
#include "model/TServicosModelo.h"
#include "model/TZorv.h"
#include "model/TZorvItem.h"
#include "model/Util.h"
#include "persistence/TColecao.h"
#include "persistence/TFabricaColecoesBanco.h"
#include "persistence/TUnidadeTrabalho.h"
#include "platform/fb/Connection.h"
#include "platform/fb/FbError.h"
#include "platform/fb/Query.h"
#include "platform/fb/Transaction.h"
#include "support/ConexoesDeTeste.h"
#include "support/BancosEmCache.h"
#include "support/BancosIsolados.h"
#include "support/ConsultaDeTeste.h"
#include "support/RecordingUiHooks.h"
#include "support/TempHome.h"

namespace zorv::test {
namespace {

using T = TTipoRegistro;

// The name the analysis builds for this declarant: ZORV, 2013, the CPF 12345678909, the year 2012
// and the extension.
const QString kArquivo = QStringLiteral("ZORV2013123456789092012.FDB");

TLinhaI linha(const QString& texto) {
    TLinhaI l;
    l.SetTexto(texto);
    return l;
}

// A value line with the same cents in every month.
QString mensal(const char* tag, const QString& centavos) {
    // Twelve months and the thirteenth salary make 13 fields, and a last delimiter closes the
    // line.
    QString s = QString::fromLatin1(tag);
    for (int i = 0; i < 13; ++i)
        s += u'|' + centavos;
    return s + u'|';
}

/// A fresh data folder with the catalogue and the template, a run state of
/// layout version 3, and the data-access object on a new declaration file.
class ArmazenamentoFixture : public ::testing::Test {
protected:
    // The databases are isolated before the missing ones are copied, so the copies land in the
    // fresh folder. A run left by an earlier test is released, because Inicia would otherwise
    // return it with its old counters. The messages are cleared so that later checks see those of
    // this test alone.
    void SetUp() override {
        m_fimAnterior = isolaBancos(m_fins);
        copiaBancosFaltantes(DiretorioDados());
        TServicoImportacao::EmUso().Libera();
        TArquivoDados& e = TServicoImportacao::EmUso().Inicia();
        e.Versao = 3;
        e.AnoCalendario = QStringLiteral("2012");
        e.NomeBanco = kArquivo;
        hooks().messages.clear();
        m_dados = std::make_unique<TDataAccess>(kArquivo);
        ASSERT_NE(m_dados->Banco(), nullptr);
    }
    // The data access is dropped while its file and folder are still there, and only then are the
    // earlier handlers put back. m_fins collects the ends of the process that a database failure
    // would have asked for; the messages say which failure it was.
    void TearDown() override {
        m_dados.reset();
        TServicoImportacao::EmUso().Libera();
        restauraBancos(m_fimAnterior);
        QStringList textos;
        for (const auto& m : hooks().messages)
            textos << m.text;
        EXPECT_TRUE(m_fins.isEmpty())
            << "a database failure ended the process: " << textos.join(u'|').toStdString();
    }

    QString Caminho() const { return QDir(DiretorioDados()).filePath(kArquivo); }
    // Reads through an attachment of its own, so rows written by the import appear only after
    // Salva.
    QList<QVariantList> Linhas(const QString& sql) const { return linhasDoBanco(Caminho(), sql); }
    // First column of the first row. With no row the value is invalid and toInt gives 0, so a
    // count of rows is a better check than a value that may be zero.
    QVariant Valor(const QString& sql) const {
        const auto l = Linhas(sql);
        return l.isEmpty() ? QVariant() : l.first().value(0);
    }
    static QList<QVariantList> LinhasCatalogo(const QString& sql) {
        return linhasDoBanco(TServicoBancos::CaminhoCatalogo(), sql);
    }
    /// Commits what the import transaction holds, so other attachments see it.
    void Salva() { m_dados->Salva(); }

    // Held by pointer so that a test can close the import's attachment, change the file from
    // outside and build a new one.
    std::unique_ptr<TDataAccess> m_dados;
    QList<int> m_fins;

private:
    // Members are destroyed in reverse order, so this one would go before m_dados. The reset in
    // TearDown is what closes the database first.
    TempHome m_home;
    TServicoBancos::AoInterromper m_fimAnterior;
};

// ---- Routing ----------------------------------------------------------------

class RoteamentoImportacao : public ArmazenamentoFixture {};

// PrecisaGravar is not a plain question: a type it lets through is remembered as seen in the
// current group. Hence RTRT after BPFDEC gives false the first time and true the second, when the
// item must be written before the new line can be taken. A type the group does not accept gives
// true as well.
TEST_F(RoteamentoImportacao, DecideQuandoOGrupoPrecisaSerGravado) {
    struct Passo {
        int grupo; // -1: stay in the current group
        T tipo;
        bool precisaGravar;
    };
    struct Caso {
        const char* nome;
        QList<Passo> passos;
    };
    const QList<Caso> casos = {
        {"header lines stay, IDREC changes group",
         {{0, T::RZORV, false}, {-1, T::RESPO, false}, {-1, T::DECPJ, false}, {-1, T::IDREC, true}}},
        {"an item takes its value lines until the next beneficiary",
         {{18, T::BPJDEC, false}, {-1, T::RTRT, false}, {-1, T::RTIRF, false}, {-1, T::BPJDEC, true}}},
        {"the opposite kind of beneficiary starts a new item",
         {{18, T::BPJDEC, false}, {-1, T::BPFDEC, true}}},
        {"the same in the fund and process blocks",
         {{18, T::BPFFCI, false}, {-1, T::BPJFCI, true}, {18, T::BPJPROC, false}, {-1, T::BPFPROC, true}}},
        {"a value record repeated in one item",
         {{18, T::BPFDEC, false}, {-1, T::RTRT, false}, {-1, T::RTRT, true}}},
        {"a type another group takes", {{18, T::BPFDEC, false}, {-1, T::FCI, true}, {-1, T::INF, true}}},
        {"the INF group accepts nothing", {{19, T::INF, true}, {-1, T::INF, true}}},
        {"an empty slot accepts nothing", {{1, T::RZORV, true}, {5, T::RTRT, true}}},
        {"a type number above 55", {{18, static_cast<T>(56), true}, {0, static_cast<T>(200), true}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new router for each case, since the types seen would otherwise carry over.
        TobjectPersistencia roteador(*m_dados);
        for (const Passo& p : c.passos) {
            if (p.grupo >= 0)
                roteador.SetGrupo(quint8(p.grupo));
            EXPECT_EQ(roteador.PrecisaGravar(p.tipo), p.precisaGravar) << int(p.tipo);
        }
    }
}

// Groups 9 and 18 both take beneficiaries but not the same lines: 9 accepts DAJUD and QTMESES,
// which 18 refuses, and 18 accepts RTDP, which 9 refuses. A line type in the wrong set would be
// stored by the wrong group or force a flush too many.
TEST_F(RoteamentoImportacao, GruposEConjuntosAceitos) {
    // Every group holds what it accepts; the types outside stay refused.
    struct Caso {
        int grupo;
        QList<T> aceitos;
        QList<T> recusados;
    };
    const QList<Caso> casos = {
        {0, {T::RZORV, T::RESPO, T::DECPF, T::DECPJ}, {T::IDREC, T::DAJUD}},
        {9, {T::IDREC, T::RRA, T::BPFRRA, T::DAJUD, T::QTMESES, T::RTPO}, {T::RTPP, T::RTDP, T::BPFDEC}},
        {18,
         {T::BPFDEC, T::BPJPROC, T::RTDP, T::CJAA, T::ESDJ, T::RIVC, T::RIO},
         {T::DAJUD, T::QTMESES, T::INF}},
        {19, {}, {T::INF}},
        {20, {T::FIMZORV}, {T::INF}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.grupo);
        const TTiposRegistro tipos = TobjectPersistencia::TiposDoGrupo(c.grupo);
        for (T t : c.aceitos)
            EXPECT_TRUE(tipos.test(size_t(indice(t)))) << int(t);
        for (T t : c.recusados)
            EXPECT_FALSE(tipos.test(size_t(indice(t)))) << int(t);
    }
    TobjectPersistencia roteador(*m_dados);
    // These slots have no store, so whoever asks for the object of a group has to expect null.
    for (int g : {1, 2, 4, 5, 7, 8})
        EXPECT_EQ(roteador.Objeto(g), nullptr) << g;
    ASSERT_NE(roteador.Objeto(0), nullptr);
    ASSERT_NE(roteador.Objeto(18), nullptr);
    EXPECT_TRUE(roteador.Objeto(18)->TipoPermitido(T::RTPP));
    EXPECT_FALSE(roteador.Objeto(18)->TipoPermitido(static_cast<T>(56)));
}

// Three rules meet here: flushing the header clears what group 18 has seen, flushing group 18
// clears its own marks, and neither clears the header's.
TEST_F(RoteamentoImportacao, GravarUmGrupoLimpaOsVistosDosDependentes) {
    TobjectPersistencia roteador(*m_dados);
    // An item seen in group 18, then the header flushed: its flags are gone,
    // so the same beneficiary type no longer starts a new record.
    roteador.SetGrupo(18);
    EXPECT_FALSE(roteador.PrecisaGravar(T::BPFDEC));
    roteador.SetGrupo(0);
    EXPECT_FALSE(roteador.PrecisaGravar(T::RZORV));
    roteador.ArmazenaLinha(linha(QStringLiteral("ZORV|2013|2012|N||7C2DE7J|")));
    roteador.ArmazenaLinha(linha(QStringLiteral("DECPF|12345678909|JOSE|N|N|N|N|||")));
    // Without this flush the check after it would give true, because BPFDEC was already marked in
    // group 18.
    roteador.GravaGrupo();
    roteador.SetGrupo(18);
    EXPECT_FALSE(roteador.PrecisaGravar(T::BPFDEC));
    // Flushing group 18 clears its own flags only.
    roteador.ArmazenaLinha(linha(QStringLiteral("BPFDEC|12345678909|FULANO||")));
    roteador.GravaGrupo();
    EXPECT_FALSE(roteador.PrecisaGravar(T::BPFDEC));
    roteador.SetGrupo(0);
    // The type was marked before group 0 was flushed and has stayed so, and a second ZORV line
    // therefore asks for another flush.
    EXPECT_TRUE(roteador.PrecisaGravar(T::RZORV)) << "group 0 still remembers its header";
}

// ---- Lookups ------------------------------------------------------------------

class ConsultasImportacao : public ArmazenamentoFixture {};

TEST_F(ConsultasImportacao, RespondemPelasLinhasDaDeclaracao) {
    // The rows are planted with the import's attachment closed; the object built afterwards finds
    // them already committed.
    m_dados.reset();
    executaComandos(
        Caminho(),
        {QStringLiteral("INSERT INTO TB_PS_OPERADORA (TPO_ID, TPO_IN_PF_PJ, TPO_NR_PF_PJ, TPO_REGISTRO_ANS) "
                        "VALUES (7, '2', '123456780001', '123456')"),
         QStringLiteral(
             "INSERT INTO TB_PS_TITULAR (TPT_ID, TPT_IN_PF_PJ, TPT_NR_PF_PJ, TPT_TPO_ID, TPT_VL_PAGO) "
             "VALUES (11, '1', '111222333', 7, 0)"),
         QStringLiteral("INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) "
                        "VALUES ('1', '123456789', 'FULANO')"),
         QStringLiteral("INSERT INTO TB_REMESSA (TREM_ID, TREM_IN_TIPO_BENEFICIARIO, TREM_CD_PAIS, TREM_NIF, "
                        "TREM_IN_PF_PJ, TREM_NI, TREM_NOME) VALUES (21, '2', 249, 'AB-99', '1', '', 'ACME')"),
         QStringLiteral("INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, IN_PF_PJ, NR_PF_PJ) "
                        "VALUES (31, '1', '1', '987654321')")});
    m_dados = std::make_unique<TDataAccess>(kArquivo);
    TDataAccess& d = *m_dados;

    // The lookups give the key of the row found, here 7, and 0 when there is none, so a stored key
    // of 0 could not be told from a missing row.
    EXPECT_EQ(d.OperadoraJaExiste(QStringLiteral("123456780001")), 7);
    EXPECT_EQ(d.OperadoraJaExiste(QStringLiteral("999999990001")), 0);
    EXPECT_EQ(d.TitularJaExiste(7, QStringLiteral("111222333")), 11);
    // The holder belongs to an operator: the same CPF under operator 8 is not found, nor is
    // another CPF under operator 7.
    EXPECT_EQ(d.TitularJaExiste(8, QStringLiteral("111222333")), 0);
    EXPECT_EQ(d.TitularJaExiste(7, QStringLiteral("111222334")), 0);

    // The number is cut to its first 9 characters.
    EXPECT_TRUE(d.BeneficiarioExiste(QStringLiteral("1"), QStringLiteral("12345678909")));
    EXPECT_FALSE(d.BeneficiarioExiste(QStringLiteral("2"), QStringLiteral("12345678909")));
    // This number is cut to 123456780 and the stored one is 123456789, so the difference lies
    // within the 9 digits compared. A difference in the last two digits would go unnoticed.
    EXPECT_FALSE(d.BeneficiarioExiste(QStringLiteral("1"), QStringLiteral("12345678000")));

    // The person type is matched against what the payments-abroad store writes.
    EXPECT_EQ(d.RemessaExiste(QStringLiteral("2"), QStringLiteral("AB-99"), 249), 21);
    // Type, NIF and country must agree together: with the type changed to 1, or the country to
    // 250, the row is not found.
    EXPECT_EQ(d.RemessaExiste(QStringLiteral("1"), QStringLiteral("AB-99"), 249), 0);
    EXPECT_EQ(d.RemessaExiste(QStringLiteral("2"), QStringLiteral("AB-99"), 250), 0);

    EXPECT_TRUE(d.ExisteItemRra(QStringLiteral("98765432100")));
    EXPECT_FALSE(d.ExisteItemRra(QStringLiteral("98765432200")));
    // Quote characters are a value, never part of the statement.
    EXPECT_FALSE(d.ExisteItemRra(QStringLiteral("1' or '1'='1")));
    // A lookup that finds nothing is an ordinary answer and shows no message.
    EXPECT_TRUE(hooks().messages.isEmpty());
}

// Writing without forced writes is faster but puts the file at risk in a crash, so the guard must
// restore the mode however its block is left. The three parts are a normal end, an exception and a
// file that cannot be opened.
TEST_F(ConsultasImportacao, EscritaAssincronaVoltaAoModoSeguroEmTodoCaminho) {
    // Switched while no attachment of the process holds the file.
    m_dados.reset();
    // The service keeps databases open, and resetting the data access alone would still leave an
    // attachment on the file.
    TServicoBancos::EmUso().FechaBancos();
    // The test copies have forced writes off; this file starts as the program's would.
    defineEscritasForcadas(Caminho(), true);
    // Asks Firebird's monitoring table for the mode really in force; 1 means that forced writes
    // are on.
    const auto forcadas = [this] {
        return Valor(QStringLiteral("select MON$FORCED_WRITES from MON$DATABASE")).toInt();
    };
    ASSERT_EQ(forcadas(), 1);
    {
        TEscritaAssincrona guarda(Caminho());
        EXPECT_TRUE(guarda.Ativa());
        EXPECT_EQ(forcadas(), 0);
    }
    EXPECT_EQ(forcadas(), 1);
    try {
        TEscritaAssincrona guarda(Caminho());
        EXPECT_EQ(forcadas(), 0);
        // Unwinding destroys the guard before the handler is entered, so the mode is already back
        // when the catch block runs.
        throw std::runtime_error("falha no meio da importação");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(forcadas(), 1);
    // A file that cannot be opened: the message, and the import goes on.
    TEscritaAssincrona nenhuma(QDir(DiretorioDados()).filePath(QStringLiteral("NAOEXISTE.FDB")));
    // An inactive guard has changed nothing and has nothing to restore at its end.
    EXPECT_FALSE(nenhuma.Ativa());
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_TRUE(hooks().messages.first().text.startsWith(
        QStringLiteral("Não foi possível alterar o modo de escrita do banco. Mensagem retornada: ")));
}

// ---- Header store ---------------------------------------------------------------

class CabecalhoImportacao : public ArmazenamentoFixture {
protected:
    // The catalogue row the header left pending, written as the import does
    // once the file is in place; when it `muda` the row, nothing of it was
    // in the catalogue before.
    void gravaCatalogo(const QString& consulta, bool muda = true) {
        // Read before the row is applied. The flush of the header may only leave the row pending;
        // if it had written the catalogue directly, this reading would equal the one made after.
        const auto antes = LinhasCatalogo(consulta);
        TCatalogoPendente::Parametros& pendente = TServicoImportacao::EmUso().Inicia().CatalogoPendente;
        ASSERT_FALSE(pendente.isEmpty());
        TServicoBancos::EmUso().AplicaNoCatalogo(pendente);
        // Emptied so that the check above fails in a later case whose header leaves no row of its
        // own.
        pendente.clear();
        // The comparison is left out where the row may already hold the values applied, as when
        // the same header is stored a second time.
        if (muda) {
            EXPECT_NE(LinhasCatalogo(consulta), antes) << "written before the file was in place";
        }
    }
};

// The catalogue row is held without its procedure: it starts as the
// catalogue's procedure, prepared and reset for each input's type, would
// hold it (names and order of its inputs, empty text, zero, the empty date),
// so the row applied later is the one a prepared holder gave.
TEST_F(CabecalhoImportacao, ALinhaDoCatalogoComecaComoOProcedimentoPreparado) {
    const auto unidade = TServicoBancos::EmUso().UnidadeCatalogo(fb::TransactionOptions{});
    fb::StoredProc proc(nullptr, QStringLiteral("INCLUI_ATU_ZORV"));
    unidade->Vincula(proc);
    // Names, number and types of the inputs are known only once the statement has been prepared
    // against the catalogue.
    proc.prepare();
    const TCatalogoPendente::Parametros iniciais = TRegistroZorv::ParametrosCatalogoIniciais();
    // Ends the test on a difference, because the loop uses the same index in both lists.
    ASSERT_EQ(iniciais.size(), proc.inputCount());
    for (int i = 0; i < proc.inputCount(); ++i) {
        SCOPED_TRACE(proc.param(i).name().toStdString());
        EXPECT_EQ(iniciais[i].first, proc.param(i).name());
        fb::Value esperado;
        switch (proc.query().paramKind(i)) {
        case fb::Query::ParamKind::Text:
            esperado = QString();
            break;
        case fb::Query::ParamKind::Number:
            esperado = qint64(0);
            break;
        case fb::Query::ParamKind::Date:
            esperado = TRegistroTransferObject::DataVazia();
            break;
        case fb::Query::ParamKind::Other:
            // A procedure that gains an input of another type fails here, so that its starting
            // value gets decided.
            ADD_FAILURE() << "an input of a type the reset does not know";
            break;
        }
        // The index tells which type the value holds. It is compared apart from the value, so that
        // a number where text belongs is reported as such.
        EXPECT_EQ(iniciais[i].second.index(), esperado.index());
        EXPECT_TRUE(iniciais[i].second == esperado);
    }
    // The procedure was prepared but not run; the transaction is ended without leaving anything in
    // the catalogue.
    unidade->Desfaz();
}

// One header is written to two places: the declaration's row at the flush, and the catalogue's row
// later from the values left pending. Both cases use one declaration file and find a single row,
// so the second header overwrites the first.
TEST_F(CabecalhoImportacao, GravaACabecaNaDeclaracaoENoCatalogo) {
    struct Caso {
        const char* nome;
        QStringList linhas;
        bool especial;
        bool ostensivo;
        // Expected: declaration IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_RETIFIC, IN_ENCERRA,
        // DATA_EVENTO, IN_OSTENSIVO, IN_NATUREZADECLAR, RESP_NO_CNPJ; catalogue NM_NM_EMPR, SCP.
        QVariantList banco;
        QVariantList catalogo;
    };
    const QList<Caso> casos = {
        {"person in special situation without an event date, rectifying",
         {QStringLiteral("ZORV|2013|2012|s|123456789012|7C2DE7J|"),
          QStringLiteral("RESPO|98765432100|MARIA DA SILVA  |61|33334444||||"),
          QStringLiteral("DECPF|12345678909|JOSE DOS SANTOS  |N|N|N|S|||")},
         true,
         false,
         {QStringLiteral("1"), QStringLiteral("123456789"), QStringLiteral("JOSE DOS SANTOS"),
          QStringLiteral("R"), QStringLiteral("1"), QStringLiteral("30/12/1899"), QStringLiteral("N"),
          QStringLiteral("9"), QString()},
         {QStringLiteral("JOSE DOS SANTOS  "), QString()}},
        {"company, ostensive partner",
         {QStringLiteral("ZORV|2013|2012|N||7C2DE7J|"),
          QStringLiteral("RESPO|98765432100|MARIA|61|33334444||||"),
          QStringLiteral("DECPJ|12345678000195|ACME LTDA|2|98765432100|S|N|N|N|N|N|N||")},
         false,
         true,
         {QStringLiteral("2"), QStringLiteral("123456780001"), QStringLiteral("ACME LTDA"),
          QStringLiteral("O"), QStringLiteral("0"), QVariant(), QStringLiteral("S"), QStringLiteral("2"),
          QStringLiteral("987654321")},
         {QStringLiteral("ACME LTDA"), QStringLiteral("V")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // SetUp has already started this run, so Inicia returns it, and the indicators are set on
        // the state that the store reads. An analysis would have filled them from the file.
        TArquivoDados& e = TServicoImportacao::EmUso().Inicia();
        e.SituacaoEspecial = c.especial;
        e.IndicadorSocioOstensivo = c.ostensivo;
        TRegistroZorv cabeca(*m_dados, TobjectPersistencia::TiposDoGrupo(0));
        for (const QString& l : c.linhas)
            EXPECT_FALSE(cabeca.ArmazenaLinha(linha(l)));
        // The header concerns the declaration itself, so the current source stays at 1.
        EXPECT_EQ(m_dados->FonteAtual, 1);
        ASSERT_TRUE(cabeca.Grava());
        // Without the commit the readings below, made through another attachment, would not see
        // the row.
        Salva();
        const auto banco = Linhas(QStringLiteral(
            "select IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_RETIFIC, IN_ENCERRA, DATA_EVENTO, IN_OSTENSIVO, "
            "IN_NATUREZADECLAR, RESP_NO_CNPJ from ZORVS"));
        ASSERT_EQ(banco.size(), 1);
        // The number just read from the declaration finds the catalogue's row, which works for
        // both the 9 and the 12 digit form.
        gravaCatalogo(QStringLiteral("select NM_NM_EMPR, SCP, ARQUIVO from ZORVS where NR_PF_PJ = '%1'")
                          .arg(banco[0][1].toString()));
        ASSERT_EQ(banco.size(), 1);
        for (int i = 0; i < c.banco.size(); ++i) {
            if (c.banco[i].isValid()) {
                EXPECT_EQ(banco[0][i].toString(), c.banco[i].toString()) << i;
            }
        }
        const auto catalogo =
            LinhasCatalogo(QStringLiteral("select NM_NM_EMPR, SCP, ARQUIVO from ZORVS where NR_PF_PJ = '%1'")
                               .arg(banco[0][1].toString()));
        ASSERT_EQ(catalogo.size(), 1);
        // The catalogue keeps the name as read (the helper trims; compare the length).
        EXPECT_EQ(catalogo[0][0].toString(), c.catalogo[0].toString().trimmed());
        // An empty expected value is not compared.
        if (!c.catalogo[1].toString().isEmpty()) {
            EXPECT_EQ(catalogo[0][1].toString(), c.catalogo[1].toString());
        }
        EXPECT_EQ(catalogo[0][2].toString(), kArquivo);
    }
    EXPECT_TRUE(hooks().messages.isEmpty());
}

// A declaration already stored keeps its declarant, nature, responsible
// persons and indicators in both rows over the file's; the file's header still
// gives the rectifying flag and the receipt, and the catalogue row its key.
TEST_F(CabecalhoImportacao, DeclaracaoExistenteMantemODeclaranteGuardado) {
    // The same statement is run on the declaration and on the catalogue, which both have a ZORVS
    // table with these columns; the expected list can then serve for the two.
    const QString declarante = QStringLiteral(
        "select NM_NM_EMPR, IN_NATUREZADECLAR, RESP_NO_CNPJ, RESP_PF, IN_OSTENSIVO, IN_RETIFIC, "
        "NR_RECIBO from ZORVS where NR_PF_PJ = '123456780001'");
    // The count and the smallest key together show whether a later import updates the row or
    // replaces it by another.
    const QString chave = QStringLiteral(
        "select count(*), min(ZORV_DK) from ZORVS where NR_PF_PJ = '123456780001' and AN_RETENCA = '2012'");
    // Turns the first row into texts, with null and empty text looking alike. No row at all gives
    // an empty list, which cannot equal the expected ones.
    const auto textos = [](const QList<QVariantList>& linhas) {
        QStringList l;
        for (const QVariant& v : linhas.value(0))
            l << v.toString();
        return l;
    };
    {
        TServicoImportacao::EmUso().Inicia().IndicadorSocioOstensivo = true;
        TRegistroZorv cabeca(*m_dados, TobjectPersistencia::TiposDoGrupo(0));
        for (const QString& l :
             {QStringLiteral("ZORV|2013|2012|N||7C2DE7J|"),
              QStringLiteral("RESPO|98765432100|MARIA|61|33334444||||"),
              QStringLiteral("DECPJ|12345678000195|ACME LTDA|2|98765432100|S|N|N|N|N|N|N||")})
            cabeca.ArmazenaLinha(linha(l));
        ASSERT_TRUE(cabeca.Grava());
        // A second flush of the header in the same run writes the declaration only.
        EXPECT_FALSE(cabeca.ExecutarSegundo);
        // Grava is true again although nothing more is left for the catalogue: the flag checked
        // above turns its part off after the first flush.
        ASSERT_TRUE(cabeca.Grava());
        Salva();
        // This creates the catalogue row, so the count of keys goes from 0 to 1 and the comparison
        // inside the helper holds.
        gravaCatalogo(chave);
    }
    const auto antes = LinhasCatalogo(chave);
    ASSERT_EQ(antes.value(0).value(0).toInt(), 1);
    ASSERT_EQ(textos(Linhas(declarante)),
              QStringList({"ACME LTDA", "2", "987654321", "987654321", "S", "O", ""}));

    // With the declaration's own row deleted, the stored declarant can come only from the
    // catalogue. Both sources must lead to the same result.
    const struct {
        const char* nome;
        bool semCabecalho;
    } casos[] = {{"the declaration's own header row", false},
                 {"a declaration database without its header row takes the catalogue's", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.semCabecalho)
            executaComandos(Caminho(), {QStringLiteral("delete from ZORVS")});
        TArquivoDados& e = TServicoImportacao::EmUso().Inicia();
        // This flag makes the store keep the old declarant. The header that follows differs from
        // it in name, nature, responsible person, telephone and indicators, so a field taken from
        // the wrong side is noticed.
        e.DeclaracaoExistente = true;
        e.IndicadorSocioOstensivo = false;
        TRegistroZorv cabeca(*m_dados, TobjectPersistencia::TiposDoGrupo(0));
        for (const QString& l :
             {QStringLiteral("ZORV|2013|2012|S|123456789012|7C2DE7J|"),
              QStringLiteral("RESPO|12345678909|JOSE|11|55556666|||JOSE@OUTRA.COM.BR|"),
              QStringLiteral("DECPJ|12345678000195|OUTRA EMPRESA|0|12345678909|N|N|N|N|N|N|N||")})
            cabeca.ArmazenaLinha(linha(l));
        ASSERT_TRUE(cabeca.Grava());
        Salva();
        // The first case already leaves the row as the second expects it, so a change cannot be
        // demanded here.
        gravaCatalogo(declarante, false);
        // The first five values are those of the first import. R and the receipt number come from
        // the new header, whose fourth field is S.
        const QStringList esperado = {"ACME LTDA", "2", "987654321", "987654321", "S", "R", "123456789012"};
        EXPECT_EQ(textos(Linhas(declarante)), esperado);
        EXPECT_EQ(textos(LinhasCatalogo(declarante)), esperado);
        EXPECT_EQ(textos(Linhas(QStringLiteral("select NM_RESP, ED_DDD, ED_TELEFONE from ZORVS"))),
                  QStringList({"MARIA", "61", "33334444"}));
        // Same count and same key as before: the existing row was updated in place, so whatever
        // refers to its key still finds it.
        EXPECT_EQ(LinhasCatalogo(chave), antes);
        EXPECT_TRUE(LinhasCatalogo(QStringLiteral("select NR_PF from RESPONSAVEIS where NR_PF = '123456789'"))
                        .isEmpty());
    }
    EXPECT_TRUE(hooks().messages.isEmpty());
}

// ---- Beneficiary items -----------------------------------------------------------

class ItensImportacao : public ArmazenamentoFixture {
protected:
    // Values that the header and IDREC stores would have left: the declaration as the source and a
    // retention code. The item store puts its rows under both.
    void SetUp() override {
        ArmazenamentoFixture::SetUp();
        m_dados->FonteAtual = 1;
        m_dados->CodigoAtual = QStringLiteral("0561");
    }
    // The lines gather in the store; the caller has to follow with Grava, as the item is written
    // there.
    void Armazena(TRegistroZorvItem& itens, const QStringList& linhas) {
        for (const QString& l : linhas)
            EXPECT_FALSE(itens.ArmazenaLinha(linha(l)));
    }
    // The number is the stored one, 9 digits of a CPF or 12 of a CNPJ. Call Salva first, or the
    // list comes back empty.
    QVariantList Item(const QString& colunas, const QString& nr) {
        const auto l =
            Linhas(QStringLiteral("select %1 from ZORV_ITENS where E_NR_PF_PJ = '%2'").arg(colunas, nr));
        return l.isEmpty() ? QVariantList() : l.first();
    }
};

// The file gives cents, while the model and the database keep four decimals. January has 10000 and
// 5000 cents, which the model holds as 1000000 and 500000 and adds to 1500000, stored as 150.0000.
// The thirteenth has 2000 and 300, so 230000 and 23.0000.
TEST_F(ItensImportacao, DeducoesSomamNoTotalDoMesNoBancoENoItem) {
    TRegistroZorvItem itens(*m_dados, TobjectPersistencia::TiposDoGrupo(18));
    Armazena(itens,
             {QStringLiteral("BPFDEC|12345678909|FULANO||"), QStringLiteral("RTPO|10000||||||||||||2000|"),
              QStringLiteral("RTDP|5000||||||||||||300|")});
    // The model is filled as the lines arrive, so it can be read before the flush.
    TZorvItem* modelo = TServicoImportacao::EmUso().Inicia().ItemAtual();
    ASSERT_NE(modelo, nullptr);
    EXPECT_EQ(modelo->GetTributaveis().GetDeducaoPO(1).GetValor(), 1000000);
    EXPECT_EQ(modelo->GetTributaveis().GetDeducaoDP(1).GetValor(), 500000);
    EXPECT_EQ(modelo->GetTributaveis().GetDeducao(1).GetValor(), 1500000);
    EXPECT_EQ(modelo->GetTributaveis().GetDeducao(13).GetValor(), 230000);
    ASSERT_TRUE(itens.Grava());
    Salva();
    const QVariantList r = Item(
        QStringLiteral("VL_DEDUCAO_PO_JAN, VL_DEDUCAO_DP_JAN, VL_DEDUCAO_JAN, VL_DEDUCAO_13, VL_DEDUCAO_FEV"),
        QStringLiteral("123456789"));
    ASSERT_EQ(r.size(), 5);
    EXPECT_EQ(r[0].toString(), QStringLiteral("100.0000"));
    EXPECT_EQ(r[1].toString(), QStringLiteral("50.0000"));
    EXPECT_EQ(r[2].toString(), QStringLiteral("150.0000"));
    EXPECT_EQ(r[3].toString(), QStringLiteral("23.0000"));
    // A month left empty in the line is stored as zero, not as null.
    EXPECT_EQ(r[4].toString(), QStringLiteral("0.0000"));
    EXPECT_EQ(TServicoImportacao::EmUso().Inicia().BeneficiariosAdicionados, 1);
}

// Months after the event month are set to zero, the event month itself is kept and so is the
// thirteenth. For month 3, March stays 1.0000 and April becomes 0.0000; for month 11 only December
// is cut. The value 99 cuts nothing.
TEST_F(ItensImportacao, MesDoEventoCortaOsMesesSeguintesEGuardaODecimoTerceiro) {
    struct Caso {
        quint8 mesEvento;
        QString esperadoMar, esperadoAbr, esperadoDez, esperado13;
    };
    const QList<Caso> casos = {
        {3, QStringLiteral("1.0000"), QStringLiteral("0.0000"), QStringLiteral("0.0000"),
         QStringLiteral("1.0000")},
        {11, QStringLiteral("1.0000"), QStringLiteral("1.0000"), QStringLiteral("0.0000"),
         QStringLiteral("1.0000")},
        {99, QStringLiteral("1.0000"), QStringLiteral("1.0000"), QStringLiteral("1.0000"),
         QStringLiteral("1.0000")},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(int(c.mesEvento));
        TServicoImportacao::EmUso().Inicia().MesEvento = c.mesEvento;
        // A number of its own for each case, since the three items share one declaration and a
        // repeated one would meet the item already stored.
        const QString cpf = QStringLiteral("%1111111100").arg(++n);
        TRegistroZorvItem itens(*m_dados, TobjectPersistencia::TiposDoGrupo(18));
        Armazena(itens,
                 {QStringLiteral("BPFDEC|%1|FULANO||").arg(cpf), mensal("RTRT", QStringLiteral("100"))});
        ASSERT_TRUE(itens.Grava());
        Salva();
        const QVariantList r = Item(
            QStringLiteral("VL_RENDIME_MAR, VL_RENDIME_ABR, VL_RENDIME_DEZ, VL_RENDIME_13"), cpf.left(9));
        ASSERT_EQ(r.size(), 4);
        EXPECT_EQ(r[0].toString(), c.esperadoMar);
        EXPECT_EQ(r[1].toString(), c.esperadoAbr);
        EXPECT_EQ(r[2].toString(), c.esperadoDez);
        EXPECT_EQ(r[3].toString(), c.esperado13);
    }
}

// The judicial and exempt rows are children of the item, written only when a line brought values
// for them. The flags ExecutarSegundo and ExecutarTerceiro, set by such lines and cleared at the
// flush, decide it.
TEST_F(ItensImportacao, LinhasJudiciaisEIsentasSoQuandoHaDados) {
    TRegistroZorvItem itens(*m_dados, TobjectPersistencia::TiposDoGrupo(18));
    // Only taxable income: no judicial, no exempt row.
    Armazena(itens,
             {QStringLiteral("BPFDEC|12345678909|SO RENDIMENTO||"), mensal("RTRT", QStringLiteral("5"))});
    ASSERT_TRUE(itens.Grava());
    // Judicial and exempt lines, an exempt description left empty.
    Armazena(itens, {QStringLiteral("BPJDEC|12345678000195|ACME  |"), QStringLiteral("ESPO|700|||||||||||||"),
                     QStringLiteral("ESPA|300|||||||||||||"), QStringLiteral("ESDJ|||||||||||||900|"),
                     QStringLiteral("RIO|12345||"), QStringLiteral("RIL96|100|")});
    EXPECT_TRUE(itens.ExecutarSegundo);
    EXPECT_TRUE(itens.ExecutarTerceiro);
    ASSERT_TRUE(itens.Grava());
    // If they stayed set, the next beneficiary would get child rows without having lines for them.
    EXPECT_FALSE(itens.ExecutarSegundo);
    EXPECT_FALSE(itens.ExecutarTerceiro);
    Salva();

    // Counts the child rows of the first beneficiary; the table name is filled in for each check.
    const QString semLinha = QStringLiteral("select count(*) from %1 J join ZORV_ITENS Z on Z.ZORV_ITEM_DK = "
                                            "J.E_ZORV_ITEM_DK where Z.E_NR_PF_PJ = '123456789'");
    EXPECT_EQ(Valor(semLinha.arg(QStringLiteral("JUDICIAIS"))).toInt(), 0);
    EXPECT_EQ(Valor(semLinha.arg(QStringLiteral("ISENTOS"))).toInt(), 0);

    const auto judicial = Linhas(
        QStringLiteral("select J.VL_DEDUCAO_PO_JAN, J.VL_DEDUCAO_PA_JAN, J.VL_DEDUCAO_JAN, J.VL_DEPOSITO_13 "
                       "from JUDICIAIS J join ZORV_ITENS Z on Z.ZORV_ITEM_DK = J.E_ZORV_ITEM_DK where "
                       "Z.E_NR_PF_PJ = '123456780001'"));
    ASSERT_EQ(judicial.size(), 1);
    // 700 cents of one deduction and 300 of the other give 7.0000 and 3.0000, and their sum goes
    // into the month's total. The 900 stands in the thirteenth field of its line.
    EXPECT_EQ(judicial[0][0].toString(), QStringLiteral("7.0000"));
    EXPECT_EQ(judicial[0][1].toString(), QStringLiteral("3.0000"));
    EXPECT_EQ(judicial[0][2].toString(), QStringLiteral("10.0000"));
    EXPECT_EQ(judicial[0][3].toString(), QStringLiteral("9.0000"));
    // The name is stored trimmed.
    EXPECT_EQ(Valor(QStringLiteral(
                  "select '[' || NM_NM_EMPR || ']' from BENEFICIARIOS where NR_PF_PJ = '123456780001'")),
              QStringLiteral("[ACME]"));
    const auto isento = Linhas(QStringLiteral(
        "select I.VL_ANUAL_OUTRO, I.VL_ANUAL_DESCOUTRO, I.VL_ANUAL_LUCDIV from ISENTOS I join ZORV_ITENS Z "
        "on Z.ZORV_ITEM_DK = I.E_ZORV_ITEM_DK where Z.E_NR_PF_PJ = '123456780001'"));
    ASSERT_EQ(isento.size(), 1);
    EXPECT_EQ(isento[0][0].toString(), QStringLiteral("123.4500"));
    // An empty description reads as empty text whether the column holds null or not.
    EXPECT_EQ(isento[0][1].toString(), QString());
    EXPECT_EQ(isento[0][2].toString(), QStringLiteral("1.0000"));
}

TEST_F(ItensImportacao, ONovoItemComecaSemValoresNemMolestiaDoAnterior) {
    m_dados->CodigoAtual = QStringLiteral("5928");
    TRegistroZorvItem itens(*m_dados, TobjectPersistencia::TiposDoGrupo(18));
    Armazena(itens, {QStringLiteral("BPFPROC|12345678909|DOENTE|20120315|"),
                     mensal("RIMOG", QStringLiteral("50")), mensal("RTRT", QStringLiteral("70"))});
    ASSERT_TRUE(itens.Grava());
    // The same store object goes on to a second beneficiary, whose only value is one cent withheld
    // in January. Whatever else shows up in its row would be left over from the first.
    Armazena(itens,
             {QStringLiteral("BPJPROC|12345678000195|EMPRESA|"), QStringLiteral("RTIRF|1||||||||||||||")});
    ASSERT_TRUE(itens.Grava());
    Salva();
    const auto r =
        Linhas(QStringLiteral("select E_NR_PF_PJ, IN_MOLESTIA, DATA_LAUDO, VL_MOLESTIA_JAN, VL_RENDIME_JAN, "
                              "VL_RETIDO_JAN from ZORV_ITENS order by E_IN_PF_PJ"));
    // Ordered by person type, so the individual comes first and the company second.
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0][1].toString(), QStringLiteral("S"));
    EXPECT_EQ(r[0][2].toString(), QStringLiteral("15/03/2012"));
    EXPECT_EQ(r[0][3].toString(), QStringLiteral("0.5000"));
    EXPECT_NE(r[1][1].toString(), QStringLiteral("S"));
    // The empty date may be stored as null or as 30/12/1899; both mean that there is no medical
    // report.
    EXPECT_TRUE(r[1][2].isNull() || r[1][2].toString() == QStringLiteral("30/12/1899"));
    EXPECT_EQ(r[1][3].toString(), QStringLiteral("0.0000"));
    EXPECT_EQ(r[1][4].toString(), QStringLiteral("0.0000"));
    EXPECT_EQ(r[1][5].toString(), QStringLiteral("0.0100"));
}

namespace {

// The collections the program installs at start-up, for one test.
struct FabricaDoPrograma {
    // Declared before the guard that points to it: members are built in this order and destroyed
    // in reverse, so the factory outlives its use.
    TFabricaColecoesBanco fabrica;
    const TUsoServicos uso{TServicosModelo{.Fabrica = &fabrica}};
};

} // namespace

// Two items are stored first and then imported again under the same code. The question comes for
// the first repeat, and the answer given for all spares the second one. Both must nevertheless be
// summed.
TEST_F(ItensImportacao, ItemJaGuardadoPerguntaUmaVezESomaOsSeguintes) {
    const FabricaDoPrograma fabrica;
    {
        TRegistroZorvItem itens(*m_dados, TobjectPersistencia::TiposDoGrupo(18));
        for (const char* cpf : {"12345678909", "98765432100"}) {
            Armazena(itens, {QStringLiteral("BPFDEC|%1|FULANO||").arg(QString::fromLatin1(cpf)),
                             QStringLiteral("RTRT|1000||||||||||||||")});
            ASSERT_TRUE(itens.Grava());
        }
        Salva();
    }
    TArquivoDados& e = TServicoImportacao::EmUso().Inicia();
    // No header was analysed here, so the model's declaration receives its declarant and year by
    // hand.
    e.ZorvImportado()->GetContribuinte().AtribuiNi(QStringLiteral("12345678909"));
    e.ZorvImportado()->SetAnoCalendario(QStringLiteral("2012"));
    int perguntas = 0;
    qint64 rendimentoGuardado = -1, rendimentoImportado = -1;
    QString niImportado;
    // The function gets the stored item, the imported one, a third item and the answer for the
    // rest. Action 3 sums this item; Somar in the last argument settles the items after it.
    e.DecideAcao = [&](TZorvItem& atual, TZorvItem& importado, TZorvItem&, TAcaoConflito& todos) {
        ++perguntas;
        rendimentoGuardado = atual.GetTributaveis().GetRendimento(1).GetValor();
        rendimentoImportado = importado.GetTributaveis().GetRendimento(1).GetValor();
        niImportado = importado.GetBeneficiario().GetNi();
        importado.Acao = 3;
        todos = TAcaoConflito::Somar;
    };
    // A new store, as in a second import; what the first one held in memory cannot help it to
    // recognise the items.
    TRegistroZorvItem itens(*m_dados, TobjectPersistencia::TiposDoGrupo(18));
    for (const char* cpf : {"12345678909", "98765432100"}) {
        Armazena(itens, {QStringLiteral("BPFDEC|%1|FULANO||").arg(QString::fromLatin1(cpf)),
                         QStringLiteral("RTRT|500||||||||||||||"), QStringLiteral("ESRT|200||||||||||||||")});
        ASSERT_TRUE(itens.Grava());
    }
    Salva();
    EXPECT_EQ(perguntas, 1);
    // 1000 cents appear as 100000 in the model's four decimals.
    EXPECT_EQ(rendimentoGuardado, 100000) << "the stored item is shown as the database holds it";
    EXPECT_EQ(rendimentoImportado, 50000) << "and the imported one as the file has it";
    EXPECT_EQ(niImportado, QStringLiteral("12345678909"));
    EXPECT_EQ(e.AcaoTodos, TAcaoConflito::Somar);
    EXPECT_EQ(e.BeneficiariosConsolidados, 2);
    const auto r =
        Linhas(QStringLiteral("select Z.VL_RENDIME_JAN, J.VL_RENDIME_JAN from ZORV_ITENS Z left join "
                              "JUDICIAIS J on J.E_ZORV_ITEM_DK = Z.ZORV_ITEM_DK order by Z.E_NR_PF_PJ"));
    ASSERT_EQ(r.size(), 2);
    for (const auto& l : r) {
        // The stored 1000 cents and the imported 500 give 15.0000. There was no judicial row
        // before, so the 200 cents become a new row of 2.0000 for each item.
        EXPECT_EQ(l[0].toString(), QStringLiteral("15.0000"));
        EXPECT_EQ(l[1].toString(), QStringLiteral("2.0000"));
    }
}

// In a new declaration items are inserted without asking the database whether they exist. The
// store must therefore notice by itself a key it has already written, either when a code comes
// back after another one or when a CPF repeats inside its block.
TEST_F(ItensImportacao, NumaDeclaracaoNovaOItemRepetidoAindaPergunta) {
    const FabricaDoPrograma fabrica;
    TArquivoDados& e = TServicoImportacao::EmUso().Inicia();
    e.ZorvImportado()->GetContribuinte().AtribuiNi(QStringLiteral("12345678909"));
    e.ZorvImportado()->SetAnoCalendario(QStringLiteral("2012"));
    // Code and CPF of each item, in file order: the repeat comes back to a
    // block, or repeats within one; the store inserts the others unlooked.
    struct Caso {
        const char* nome;
        std::vector<std::pair<const char*, const char*>> itens;
        const char* repetido; // the code of the item met twice
        const char* codigos;  // the codes of the case
    } casos[] = {
        {"block met again",
         {{"0561", "12345678909"}, {"0561", "98765432100"}, {"3280", "12345678909"}, {"0561", "12345678909"}},
         "0561",
         "'0561', '3280'"},
        {"repeat within a block",
         {{"0588", "12345678909"}, {"0588", "12345678909"}, {"0588", "98765432100"}},
         "0588",
         "'0588'"},
    };
    for (const Caso& c : casos) {
        // Back to no decision, or an answer for all would silence the question that the case
        // counts.
        e.AcaoTodos = TAcaoConflito::Nenhuma;
        // Turns on the storing without lookups and forgets the keys met in the case before.
        m_dados->ItensSemBusca.Inicia(true);
        int perguntas = 0;
        qint64 rendimentoImportado = -1;
        QString niImportado;
        // The answer covers the one item, not the rest, so a second repeat would be counted as a
        // second question.
        e.DecideAcao = [&](TZorvItem&, TZorvItem& importado, TZorvItem&, TAcaoConflito&) {
            ++perguntas;
            // The items stored unlooked are not copied to the item shown:
            // the repeat's own values must be.
            rendimentoImportado = importado.GetTributaveis().GetRendimento(1).GetValor();
            niImportado = importado.GetBeneficiario().GetNi();
            importado.Acao = 3;
        };
        {
            TRegistroZorvItem itens(*m_dados, TobjectPersistencia::TiposDoGrupo(18));
            for (const auto& [codigo, cpf] : c.itens) {
                m_dados->CodigoAtual = QString::fromLatin1(codigo);
                Armazena(itens, {QStringLiteral("BPFDEC|%1|FULANO||").arg(QString::fromLatin1(cpf)),
                                 QStringLiteral("RTRT|500||||||||||||||")});
                ASSERT_TRUE(itens.Grava()) << c.nome;
            }
            Salva();
        }
        EXPECT_EQ(perguntas, 1) << c.nome;
        EXPECT_EQ(rendimentoImportado, 50000) << c.nome;
        EXPECT_EQ(niImportado, QStringLiteral("12345678909")) << c.nome;
        // Twice 500 cents give 10.0000. A value of 5.0000 would mean that the repeat was lost, and
        // 15.0000 that it was added twice.
        EXPECT_EQ(Valor(QStringLiteral("select VL_RENDIME_JAN from ZORV_ITENS where E_NR_PF_PJ = '123456789' "
                                       "and TRIB_TRIBU = '%1'")
                            .arg(QString::fromLatin1(c.repetido)))
                      .toString(),
                  QStringLiteral("10.0000"))
            << c.nome << ": summed once";
        // One key of each case repeats, so four items leave three rows and three leave two. The
        // cases have different codes because their rows stay in the same declaration.
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from ZORV_ITENS where TRIB_TRIBU in (%1)")
                            .arg(QString::fromLatin1(c.codigos)))
                      .toInt(),
                  int(c.itens.size()) - 1)
            << c.nome << ": one item per key";
    }
    // The function refers to variables of the loop body, which are gone by now, while the run
    // state lives on; it must not stay there to be called.
    e.DecideAcao = nullptr;
}

// The item store prepares each procedure at its first use, which in a new
// declaration comes mid-run: the first exempt line after items without any,
// an item met again after items stored by plain inserts. The rows end as
// when every item goes through the procedures from the first one.
TEST_F(ItensImportacao, ProcedimentosPreparadosNoMeioDaImportacaoGravamComoOsDoInicio) {
    // The items met again are compared and summed through the model, which needs the collections
    // of the program.
    const FabricaDoPrograma fabrica;
    TArquivoDados& e = TServicoImportacao::EmUso().Inicia();
    e.ZorvImportado()->GetContribuinte().AtribuiNi(QStringLiteral("12345678909"));
    e.ZorvImportado()->SetAnoCalendario(QStringLiteral("2012"));
    int perguntas = 0;
    e.DecideAcao = [&perguntas](TZorvItem&, TZorvItem& importado, TZorvItem&, TAcaoConflito&) {
        ++perguntas;
        importado.Acao = 3;
    };
    const QList<QStringList> itens = {
        {QStringLiteral("BPFDEC|12345678909|FULANO||"), mensal("RTRT", QStringLiteral("1000")),
         QStringLiteral("ESRT|200||||||||||||||")},
        {QStringLiteral("BPJDEC|12345678000195|ACME|"), QStringLiteral("RIO|12345|ISENTO DIVERSO|"),
         QStringLiteral("RIL96|100|")},
        {QStringLiteral("BPFDEC|98765432100|BELTRANO|20120315|"), mensal("RIMOG", QStringLiteral("50"))},
        // Met again: summed through the procedures.
        {QStringLiteral("BPFDEC|12345678909|FULANO DE TAL||"), mensal("RTRT", QStringLiteral("500")),
         QStringLiteral("ESPO|700|||||||||||||"), QStringLiteral("RIPTS|300|"),
         mensal("RIP65", QStringLiteral("9"))},
    };
    // Every column but the keys, of the rows under one retention code.
    const auto colunas = [this](const char* tabela, const char* apelido) {
        QStringList c;
        for (const QVariantList& l :
             Linhas(QStringLiteral("select trim(RDB$FIELD_NAME) from RDB$RELATION_FIELDS where "
                                   "RDB$RELATION_NAME = '%1' order by RDB$FIELD_POSITION")
                        .arg(QString::fromLatin1(tabela)))) {
            const QString nome = l.value(0).toString();
            if (nome != u"ZORV_ITEM_DK" && nome != u"E_ZORV_ITEM_DK" && nome != u"TRIB_TRIBU")
                c << QString::fromLatin1(apelido) + u'.' + nome;
        }
        return c.join(QStringLiteral(", "));
    };
    // Joined to the texts after their arguments have been filled in, so its own place marker is
    // still free for the code.
    const QString doCodigo = QStringLiteral(" where Z.TRIB_TRIBU = '%1' order by Z.E_IN_PF_PJ, Z.E_NR_PF_PJ");
    const QString filho =
        QStringLiteral("select %1 from %2 T join ZORV_ITENS Z on Z.ZORV_ITEM_DK = T.E_ZORV_ITEM_DK");
    const QStringList consultas{
        QStringLiteral("select %1 from ZORV_ITENS Z").arg(colunas("ZORV_ITENS", "Z")) + doCodigo,
        filho.arg(colunas("JUDICIAIS", "T"), QStringLiteral("JUDICIAIS")) + doCodigo,
        filho.arg(colunas("ISENTOS", "T"), QStringLiteral("ISENTOS")) + doCodigo,
    };
    // The first entry receives the rows of the run without lookups, the second those of the run
    // through the procedures; each holds the three tables in the order of consultas.
    QList<QStringList> tabelas[2];
    // The same items under two codes of one declaration: unlooked for first,
    // then through the procedures from the first item.
    for (const bool semBusca : {true, false}) {
        // Separate codes keep the two sets of rows apart inside one declaration.
        const QString codigo = semBusca ? QStringLiteral("0561") : QStringLiteral("3208");
        SCOPED_TRACE(codigo.toStdString());
        e.AcaoTodos = TAcaoConflito::Nenhuma;
        e.BeneficiariosConsolidados = 0;
        perguntas = 0;
        m_dados->CodigoAtual = codigo;
        // With false, each item is looked up and goes through the procedures from the start, which
        // gives the result to compare with.
        m_dados->ItensSemBusca.Inicia(semBusca);
        {
            TRegistroZorvItem store(*m_dados, TobjectPersistencia::TiposDoGrupo(18));
            for (const QStringList& item : itens) {
                Armazena(store, item);
                ASSERT_TRUE(store.Grava());
            }
            Salva();
        }
        // The fourth item repeats the first and is the only one to raise a question in either run.
        EXPECT_EQ(perguntas, 1);
        EXPECT_EQ(e.BeneficiariosConsolidados, 1);
        for (const QString& sql : consultas) {
            QStringList t;
            for (const QVariantList& l : Linhas(sql.arg(codigo))) {
                QStringList campos;
                // Null is written out as a word, because a null and an empty text must count as a
                // difference here.
                for (const QVariant& v : l)
                    campos << (v.isNull() ? QStringLiteral("<null>") : v.toString());
                t << campos.join(u'|');
            }
            tabelas[semBusca ? 0 : 1] << t;
        }
        // Adds its conditions with and, so the statement passed in must already have a where
        // clause; that is why the callers end theirs with 1 = 1.
        const auto valor = [&](const QString& sql, const char* ni) {
            return Valor(sql + QStringLiteral(" and Z.TRIB_TRIBU = '%1' and Z.E_NR_PF_PJ = '%2'")
                                   .arg(codigo, QString::fromLatin1(ni)))
                .toString();
        };
        const QString item = QStringLiteral("select %1 from ZORV_ITENS Z where 1 = 1");
        // 1000 cents from the first item and 500 from its repeat.
        EXPECT_EQ(valor(item.arg(QStringLiteral("VL_RENDIME_JAN")), "123456789"), QStringLiteral("15.0000"));
        EXPECT_EQ(valor(item.arg(QStringLiteral("IN_MOLESTIA || ' ' || VL_MOLESTIA_JAN")), "987654321"),
                  QStringLiteral("S 0.5000"));
        // The 200 cents come from the first item and the 700 from its repeat, which has no taxable
        // judicial income of its own. Both end in one judicial row.
        EXPECT_EQ(valor(filho.arg(QStringLiteral("T.VL_RENDIME_JAN || ' ' || T.VL_DEDUCAO_JAN"),
                                  QStringLiteral("JUDICIAIS")) +
                            QStringLiteral(" where 1 = 1"),
                        "123456789"),
                  QStringLiteral("2.0000 7.0000"));
        // The first item had no exempt lines, so this row is created by the repeat: 300 cents, and
        // 9 cents in the thirteenth.
        EXPECT_EQ(valor(filho.arg(QStringLiteral("T.VL_ANUAL_TITSOC || ' ' || T.VL_RIP65_13"),
                                  QStringLiteral("ISENTOS")) +
                            QStringLiteral(" where 1 = 1"),
                        "123456789"),
                  QStringLiteral("3.0000 0.0900"));
        EXPECT_EQ(valor(filho.arg(QStringLiteral("T.VL_ANUAL_OUTRO || ' ' || T.VL_ANUAL_DESCOUTRO || ' ' || "
                                                 "T.VL_ANUAL_LUCDIV"),
                                  QStringLiteral("ISENTOS")) +
                            QStringLiteral(" where 1 = 1"),
                        "123456780001"),
                  QStringLiteral("123.4500 ISENTO DIVERSO 1.0000"));
    }
    EXPECT_EQ(tabelas[1], tabelas[0]);
    // Two empty lists would be equal too, so each table has to have returned rows.
    for (const QStringList& t : tabelas[0])
        EXPECT_FALSE(t.isEmpty());

    // Again into the items now stored, summing decided for all before the
    // run: the first judicial and exempt lines already carry it.
    e.AcaoTodos = TAcaoConflito::Somar;
    perguntas = 0;
    m_dados->ItensSemBusca.Inicia(false);
    {
        // CodigoAtual is still 3208 from the second pass above, so the items meet the rows stored
        // under that code.
        TRegistroZorvItem store(*m_dados, TobjectPersistencia::TiposDoGrupo(18));
        for (const QStringList& item : itens) {
            Armazena(store, item);
            ASSERT_TRUE(store.Grava());
        }
        Salva();
    }
    // The function is still installed, but the decision for all is taken and it is not called.
    EXPECT_EQ(perguntas, 0);
    const QString soma = QStringLiteral(" where Z.TRIB_TRIBU = '3208' and Z.E_NR_PF_PJ = '%1'");
    // Each total has doubled, from 2.0000 and 7.0000, since the four lines groups were added once
    // more to what they had left.
    EXPECT_EQ(Valor(filho.arg(QStringLiteral("T.VL_RENDIME_JAN || ' ' || T.VL_DEDUCAO_JAN"),
                              QStringLiteral("JUDICIAIS")) +
                    soma.arg(QStringLiteral("123456789")))
                  .toString(),
              QStringLiteral("4.0000 14.0000"));
    EXPECT_EQ(Valor(filho.arg(QStringLiteral("T.VL_ANUAL_OUTRO || ' ' || T.VL_ANUAL_LUCDIV"),
                              QStringLiteral("ISENTOS")) +
                    soma.arg(QStringLiteral("123456780001")))
                  .toString(),
              QStringLiteral("246.9000 2.0000"));
    // 15.0000 were stored, and this run adds 1000 and 500 cents again.
    EXPECT_EQ(Valor(QStringLiteral("select Z.VL_RENDIME_JAN from ZORV_ITENS Z") +
                    soma.arg(QStringLiteral("123456789")))
                  .toString(),
              QStringLiteral("30.0000"));
    e.DecideAcao = nullptr;
}

// A declaration missing a procedure stores the items that never need it;
// the first line or item that does fails with the message its preparation
// always gave, for the run to end as before.
TEST_F(ItensImportacao, ProcedimentoAusenteFalhaNoPrimeiroUso) {
    // The procedures are dropped with no attachment of the program on the file, as one still
    // holding them in use would stand in the way.
    m_dados.reset();
    TServicoBancos::EmUso().FechaBancos();
    executaComandos(Caminho(), {QStringLiteral("DROP PROCEDURE INCLUI_ATU_ISENTO"),
                                QStringLiteral("DROP PROCEDURE INCLUI_ATU_ZORV_ITEM")});
    // The fixture's file (no header row yet) bound again past the door.
    {
        // Closed again at the end of the block, before the data access opens the file for itself.
        TColecao abre;
        ::zorv::test::ConexoesDeTeste::AbreBanco(abre, kArquivo);
    }
    m_dados = std::make_unique<TDataAccess>(kArquivo);
    m_dados->FonteAtual = 1;
    // Decided for all beforehand, so that the repeat in the second case does not stop to ask.
    TServicoImportacao::EmUso().Inicia().AcaoTodos = TAcaoConflito::Manter;
    struct Caso {
        const char* procedimento;
        const char* codigo;
        QStringList primeiro, segundo;
        bool naGravacao; // the second item fails at its flush, not at a line
    };
    const QString fulano = QStringLiteral("BPFDEC|12345678909|FULANO||");
    const QList<Caso> casos = {
        {"INCLUI_ATU_ISENTO",
         "0561",
         {fulano, QStringLiteral("ESRT|200||||||||||||||")},
         {QStringLiteral("BPJDEC|12345678000195|ACME|"), QStringLiteral("RIL96|100|")},
         false},
        // Met twice in a new declaration: the second goes through the procedure.
        {"INCLUI_ATU_ZORV_ITEM",
         "3208",
         {fulano, QStringLiteral("ESRT|200||||||||||||||")},
         {fulano, mensal("RTRT", QStringLiteral("5"))},
         true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.procedimento);
        const QString codigo = QString::fromLatin1(c.codigo);
        m_dados->CodigoAtual = codigo;
        m_dados->ItensSemBusca.Inicia(true);
        TRegistroZorvItem itens(*m_dados, TobjectPersistencia::TiposDoGrupo(18));
        Armazena(itens, c.primeiro);
        // The first item has income of the judicial kind but no exempt line and no repeat, so
        // neither of the missing procedures is needed and it is stored.
        ASSERT_TRUE(itens.Grava());
        QString mensagem;
        // In the first case the exempt line itself fails, as it is the first to need its
        // procedure. In the second case the line is taken and the failure comes at the flush,
        // where the item is found to be a repeat.
        try {
            for (const QString& l : c.segundo)
                itens.ArmazenaLinha(linha(l));
            if (c.naGravacao)
                itens.Grava();
        } catch (const fb::FbError& e) {
            mensagem = e.message();
        }
        EXPECT_EQ(mensagem,
                  QStringLiteral("Procedimento %1 não existe").arg(QString::fromLatin1(c.procedimento)));
        Salva();
        // The first item is there and the failed one is not, so the earlier work in the
        // transaction survives the error.
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from ZORV_ITENS where TRIB_TRIBU = '%1'").arg(codigo))
                      .toInt(),
                  1);
    }
    // The decision is put back to none.
    TServicoImportacao::EmUso().Inicia().AcaoTodos = TAcaoConflito::Nenhuma;
}

// The totals summed while storing stand only while every item and judicial
// row went by the plain inserts: a repeat goes through the procedures (here
// summed into the stored item) and leaves them to ATUALIZAR_RESUMO.
TEST_F(ItensImportacao, OsTotaisSomadosValemSoSemProcedimento) {
    // The repeats go through the program's collections, as in the tests above.
    const FabricaDoPrograma fabrica;
    TArquivoDados& e = TServicoImportacao::EmUso().Inicia();
    e.AcaoTodos = TAcaoConflito::Somar;
    // Read inside the import's own transaction, since nothing here is committed. Source order
    // makes two readings comparable.
    const auto resumos = [this] {
        fb::Query q;
        m_dados->Unidade().Vincula(q);
        q.setSql(QStringLiteral("select * from RESUMOS order by E_FONTE_DK"));
        q.open();
        QStringList linhas;
        for (; !q.eof(); q.next())
            for (int i = 0; i < q.fieldCount(); ++i)
                linhas.append(q.field(i).asTrimmed());
        return linhas;
    };
    struct Caso {
        const char* nome;
        std::vector<std::pair<const char*, const char*>> itens; // code and CPF, in file order
        // Whether the totals gathered during the storing may be used at the end.
        bool exato;
    } casos[] = {
        {"all new", {{"0561", "12345678909"}, {"0561", "98765432100"}, {"3280", "12345678909"}}, true},
        {"block met again",
         {{"0561", "12345678909"}, {"3280", "12345678909"}, {"0561", "12345678909"}},
         false},
        {"repeat within a block", {{"0588", "12345678909"}, {"0588", "12345678909"}}, false},
    };
    for (const Caso& c : casos) {
        // The cases share one declaration, and the totals are taken over the whole of it, so the
        // items of the case before have to go.
        fb::Query limpa;
        m_dados->Unidade().Vincula(limpa);
        limpa.setSql(QStringLiteral("delete from ZORV_ITENS"));
        limpa.execute();
        // Both parts are started anew: the record of keys written without a lookup, and the totals
        // with their mark of being exact.
        m_dados->ItensSemBusca.Inicia(true);
        m_dados->Resumos.Inicia(true);
        TRegistroZorvItem itens(*m_dados, TobjectPersistencia::TiposDoGrupo(18));
        for (const auto& [codigo, cpf] : c.itens) {
            m_dados->CodigoAtual = QString::fromLatin1(codigo);
            Armazena(itens, {QStringLiteral("BPFDEC|%1|FULANO||").arg(QString::fromLatin1(cpf)),
                             QStringLiteral("RTRT|500||||||||||||77|")});
            // Judicial rows in all but the last case.
            if (&c != &casos[2])
                Armazena(itens,
                         {QStringLiteral("ESRT|200|||||||||||||"), QStringLiteral("CJAC||300||||||||||||")});
            ASSERT_TRUE(itens.Grava()) << c.nome;
        }
        // One repeat is enough to lose exactness for good: in the second case the repeat is the
        // last item, and the totals of the two items before it are not used either.
        EXPECT_EQ(m_dados->Resumos.Exato(), c.exato) << c.nome;
        // Returns false and leaves the work to the procedure when the totals are not exact, so the
        // caller must look at the result.
        EXPECT_EQ(m_dados->Resumos.Grava(m_dados->Unidade()), c.exato) << c.nome;
        // Taken before the procedure runs, since it writes the same table again.
        const QStringList gravados = resumos();
        fb::Query proc;
        m_dados->Unidade().Vincula(proc);
        // The procedure works the totals out from the stored rows and serves as the reference for
        // those summed in memory.
        proc.setSql(QStringLiteral("EXECUTE PROCEDURE ATUALIZAR_RESUMO"));
        proc.execute();
        if (c.exato) {
            EXPECT_EQ(gravados, resumos()) << c.nome;
            // Three items with 500 cents in January and 77 in the thirteenth make 3 times 5.77,
            // that is 17.3100. Checking a known figure rules out two equal but empty results.
            EXPECT_TRUE(gravados.join(u'|').contains(QStringLiteral("1|3.0000|17.3100|"))) << c.nome;
        }
    }
    e.AcaoTodos = TAcaoConflito::Nenhuma;
}

TEST_F(ItensImportacao, ComOCatalogoEmFalhaNadaEGravadoNemContado) {
    TRegistroZorvItem itens(*m_dados, TobjectPersistencia::TiposDoGrupo(18));
    Armazena(itens,
             {QStringLiteral("BPFDEC|12345678909|FULANO||"), QStringLiteral("ESRT|100||||||||||||||")});
    // The failure is switched on after the lines are stored, so only the flush meets it, and off
    // again right after, because the service is shared.
    TServicoBancos::EmUso().SetFalhaCatalogo(true);
    EXPECT_FALSE(itens.Grava());
    TServicoBancos::EmUso().SetFalhaCatalogo(false);
    // The pending judicial row waits for a flush that can run.
    EXPECT_TRUE(itens.ExecutarSegundo);
    // Committed on purpose: a row written in spite of the failure would now be visible to the
    // count.
    Salva();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from ZORV_ITENS")).toInt(), 0);
    // The counter must follow the database, or the summary shown to the user would include a
    // beneficiary that was not stored.
    EXPECT_EQ(TServicoImportacao::EmUso().Inicia().BeneficiariosAdicionados, 0);
}

} // namespace
} // namespace zorv::test

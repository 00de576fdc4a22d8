// The health-plan and payments-abroad stores write their rows by plain
// inserts; each row must be what their procedures stored. The same lines go
// through the stores into one file and, with the inputs the stores used to
// hand the procedures, through the procedures into another; every column of
// every row of both files must agree.

#include "support/ConexoesDeTeste.h"
#include "BancoImportacaoTeste.h"

#include <QDate>

#include <vector>

#include "import/stores/TRegistroBRPDE.h"
#include "import/stores/TRegistroDTPSE.h"
#include "import/stores/TRegistroOPSE.h"
#include "import/stores/TRegistroRraItem.h"
#include "import/stores/TRegistroTPSE.h"
#include "import/stores/TRegistroTransferObject.h"
#include "import/stores/TRegistroVRPDE.h"
#include "model/CodecNi.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Query.h"
#include "platform/fb/Transaction.h"
#include "persistence/TServicoBancos.h"

namespace zorv::test {

namespace local_InsercaoPlanaAnexosTest {

using T = TTipoRegistro;
using RegistroPlano = TRegistroTransferObject;

// The procedures on a copy of the template, fed as the stores fed them.
class ProcedimentosDosAnexos {
public:
    // Opens the copy on a connection of its own and starts one transaction that lasts as long as
    // the object. Each procedure therefore sees the rows of the calls before it, while the rows
    // are committed only when the object is destroyed.
    explicit ProcedimentosDosAnexos(const QString& caminho) {
        m_conexao.setDatabaseName(caminho);
        m_conexao.connect();
        m_t = std::make_unique<fb::Transaction>(&m_conexao);
    }
    // Commits and frees the transaction before disconnecting, because the transaction holds a
    // pointer to the connection. The test must let the object go out of scope before it reads the
    // file.
    ~ProcedimentosDosAnexos() {
        m_t->commit();
        m_t.reset();
        m_conexao.disconnect();
    }

    // Runs one procedure for each line and keeps the ids of parent rows for the lines below them.
    // Lines must come in file order: a TPSE needs its OPSE first, a DTPSE its TPSE and a VRPDE its
    // BRPDE, or the child row gets the id of an earlier parent, or 0.
    void Linha(const QString& texto) {
        TLinhaI l;
        l.SetTexto(texto);
        // Owns the procedure beyond the statement that makes it. emplace_back returns a reference
        // to the stored pointer, so p in each case stays valid until the function returns; no call
        // adds more than one element.
        std::vector<std::unique_ptr<fb::StoredProc>> procs;
        switch (l.Tipo()) {
        case T::OPSE: {
            auto& p = *procs.emplace_back(Proc("INCLUI_PS_OPERADORA"));
            p.param("TPO_IN_PF_PJ").setString("2");
            p.param("TPO_NR_PF_PJ").setString(codecni::BaseCnpj(l.Campo(1)));
            p.param("TPO_REGISTRO_ANS").setString(l.Campo(3));
            p.param("NM_NM_EMPR").setString(l.Campo(2).trimmed());
            p.execute();
            m_operadora = qint32(p.output("TPO_ID_R").asInt());
            break;
        }
        case T::TPSE: {
            auto& p = *procs.emplace_back(Proc("INCLUI_PS_TITULAR"));
            p.param("TPT_TPO_ID").setInt(m_operadora);
            p.param("TPT_IN_PF_PJ").setString("1");
            p.param("TPT_NR_PF_PJ").setString(codecni::BaseCpf(l.Campo(1)));
            // ValorDoCampo reads whole cents and gives ten-thousandths, the unit setMoney is fed
            // with: the field 150000 becomes 15000000, which is 1500.00.
            p.param("TPT_VL_PAGO").setMoney(RegistroPlano::ValorDoCampo(l.Campo(3)));
            p.param("NM_NM_EMPR").setString(l.Campo(2).trimmed());
            p.execute();
            // Replaces the previous holder, so the dependents that follow belong to the latest
            // TPSE line.
            m_titular = qint32(p.output("TPT_ID_R").asInt());
            break;
        }
        case T::DTPSE: {
            auto& p = *procs.emplace_back(Proc("INCLUI_PS_DEPENDENTE"));
            // Sends null only for a field of no characters. Blanks count as text: in the line for
            // Sem Nada, the two blanks of the birth date and the single blank of field 4 are
            // passed on as they are.
            const auto textoOuNulo = [&p](const char* nome, const QString& valor) {
                if (valor.isEmpty())
                    p.param(nome).clear();
                else
                    p.param(nome).setString(valor);
            };
            p.param("TPD_TPT_ID").setInt(m_titular);
            const QString cpf = l.Campo(1);
            // Here blanks do count as empty, unlike in textoOuNulo. Kind and number go to null
            // together, so a dependent without a CPF never carries a kind without a number.
            const bool comCpf = !cpf.trimmed().isEmpty();
            textoOuNulo("TPD_IN_PF_PJ", comCpf ? QStringLiteral("1") : QString());
            textoOuNulo("TPD_NR_PF_PJ", comCpf ? codecni::BaseCpf(cpf) : QString());
            textoOuNulo("TPD_DT_NASC", l.Campo(2));
            p.param("NM_NM_EMPR").setString(l.Campo(3).trimmed());
            textoOuNulo("TPD_TPRD_CD", l.Campo(4));
            p.param("TPD_VL_PAGO").setMoney(RegistroPlano::ValorDoCampo(l.Campo(5)));
            p.execute();
            break;
        }
        case T::BRPDE: {
            auto& p = *procs.emplace_back(Proc("INCLUI_REMESSA"));
            // Copies field i untouched, without trimming, so the blanks around "  Empresa D  "
            // reach the procedure.
            const auto texto = [&](const char* nome, int i) { p.param(nome).setString(l.Campo(i)); };
            const QString tipo = l.Campo(1);
            texto("TREM_NIF", 3);
            p.param("TREM_CD_PAIS").setInt(l.Campo(2).toInt());
            texto("TREM_IN_TIPO_BENEFICIARIO", 1);
            const QString db = l.Campo(4), dp = l.Campo(5);
            QString benef, pais;
            // Turns the two waiver fields into two flags of which at most one is S. S and N
            // without a NIF give S and N; N and S give N and S. Equal answers (S/S or N/N) or a
            // filled NIF give N and N. With both fields and the NIF empty, as for Pessoa E, no
            // branch applies and both flags stay null strings.
            if (db == dp && (db == u"S" || db == u"N")) {
                benef = pais = QStringLiteral("N");
            } else if (!l.Campo(3).trimmed().isEmpty()) {
                benef = pais = QStringLiteral("N");
            } else if (db == u"S") {
                benef = QStringLiteral("S");
                pais = QStringLiteral("N");
            } else if (dp == u"S") {
                benef = QStringLiteral("N");
                pais = QStringLiteral("S");
            }
            p.param("TREM_IN_BENEF_DISPENSA_NIF").setString(benef);
            p.param("TREM_IN_PAIS_DISPENSA_NIF").setString(pais);
            const QString ni = l.Campo(6);
            // Only the length decides: 14 characters make a CNPJ with kind 2, and anything else,
            // an empty field included, is handled as a CPF with kind 1.
            const bool cnpj = ni.size() == 14;
            p.param("TREM_IN_PF_PJ").setString(cnpj ? QStringLiteral("2") : QStringLiteral("1"));
            p.param("TREM_NI").setString(codecni::Base(ni, cnpj ? 2 : 1));
            texto("TREM_NOME", 7);
            // Field 8 counts only for type 2. Pessoa B is of type 1 and has 500 there, so its
            // input keeps the empty text that Proc set.
            if (tipo == u"2")
                texto("TREM_CD_REL_FONTE_BENEFICIARIO", 8);
            texto("TREM_LOGRADOURO", 9);
            // A number of more than six characters is left out, not cut: 1234567 leaves the input
            // as empty text.
            if (l.Campo(10).size() <= 6)
                texto("TREM_NUMERO", 10);
            texto("TREM_COMPLEMENTO", 11);
            texto("TREM_BAIRRO", 12);
            texto("TREM_CX_POSTAL", 13);
            texto("TREM_CIDADE", 14);
            texto("TREM_ESTADO", 15);
            texto("TREM_TELEFONE", 16);
            p.execute();
            // The payments on the VRPDE lines that follow hang on this id until the next BRPDE
            // line.
            m_remessa = qint32(p.output("TREM_ID_O").asInt());
            break;
        }
        case T::VRPDE: {
            auto& p = *procs.emplace_back(Proc("INCLUI_VL_REMESSA"));
            p.param("TVRE_DATA").setDate(RegistroPlano::DataDoCampo(l.Campo(1)));
            p.param("TVRE_CD_RETENCAO").setString(l.Campo(2));
            p.param("TVRE_CD_TIPO_RENDIMENTO").setInt(l.Campo(3).toInt());
            // An empty field must become null explicitly. Proc has already put 0 in the numeric
            // inputs, and toInt on an empty text would give 0 as well, so the difference between
            // no value and zero would be lost.
            if (l.Campo(6).isEmpty())
                p.param("TVRE_CD_FORMA_TRIBUTACAO").clear();
            else
                p.param("TVRE_CD_FORMA_TRIBUTACAO").setInt(l.Campo(6).toInt());
            p.param("TVRE_VL_RENDIMENTO_PAGO").setMoney(RegistroPlano::ValorDoCampo(l.Campo(4)));
            p.param("TVRE_VL_IRRF").setMoney(RegistroPlano::ValorDoCampo(l.Campo(5)));
            p.param("TREM_ID").setInt(m_remessa);
            p.execute();
            break;
        }
        default:
            break;
        }
    }

private:
    // The procedure with every input as the stores' reset left it.
    std::unique_ptr<fb::StoredProc> Proc(const char* nome) {
        // Gives each text, number and date input a starting value, so an input that a case never
        // touches goes in as empty text, 0 or the empty date and not as null. A case that wants
        // null has to call clear.
        auto p = std::make_unique<fb::StoredProc>(m_t.get(), QString::fromLatin1(nome));
        p->prepare();
        for (int i = 0; i < p->inputCount(); ++i)
            switch (p->query().paramKind(i)) {
            case fb::Query::ParamKind::Text:
                p->param(i).setString(QString());
                break;
            case fb::Query::ParamKind::Number:
                p->param(i).setInt(0);
                break;
            case fb::Query::ParamKind::Date:
                p->param(i).setDate(RegistroPlano::DataVazia());
                break;
            case fb::Query::ParamKind::Other:
                break;
            }
        return p;
    }

    // Declared before the transaction, so that it is also destroyed after it; members are
    // destroyed in reverse order.
    fb::Connection m_conexao = ::zorv::test::ConexoesDeTeste::Propria();
    std::unique_ptr<fb::Transaction> m_t;
    // Ids of the latest operator, holder and remittance, handed to the rows below them; 0 until
    // the first one is stored.
    qint32 m_operadora = 0, m_titular = 0, m_remessa = 0;
};

// INCLUI_ATU_RRA_ITEM fed as the RRA store fed it, each item after the
// store's own look-up for the same item, on another copy of the template.
class ProcedimentoRra {
public:
    explicit ProcedimentoRra(const QString& caminho) {
        m_conexao.setDatabaseName(caminho);
        m_conexao.connect();
        m_t = std::make_unique<fb::Transaction>(&m_conexao);
        // Takes the look-up statement from the store's own list by its usage name, so both sides
        // decide with the same SQL whether an item is already there. Renaming that entry would
        // leave m_sqlGravado empty.
        for (const InstrucaoSql& i : TRegistroRraItem::Instrucoes())
            if (i.uso == u"TRegistroRraItem.JaGravado")
                m_sqlGravado = i.sql;
    }
    ~ProcedimentoRra() {
        m_t->commit();
        m_t.reset();
        m_conexao.disconnect();
    }

    // Builds an item over several lines. An RRA line sets the process and lawyer for the items
    // below it, a BPFRRA line prepares a procedure call, and monthly lines fill in its amounts.
    // The call is made only by Grava, when the next RRA or BPFRRA line arrives or the caller asks
    // for it at the end.
    void Linha(const QString& texto) {
        TLinhaI l;
        l.SetTexto(texto);
        switch (l.Tipo()) {
        case T::RRA:
            // Ends the pending item. Its inputs were filled at its BPFRRA line, so the new process
            // and lawyer below no longer affect it.
            Grava();
            m_tipoRra = l.Campo(1);
            m_processo = l.Campo(2);
            m_nrAdvogado = l.Campo(4).trimmed();
            // An explicit 1 or 2 wins; otherwise the length of the number decides, 11 for kind 1
            // and 14 for kind 2. If neither helps, the kind of the previous RRA line stays: PROC-3
            // gets 2 from its 14 digits, and PROC-4 with number 0 keeps that 2.
            m_tipoAdvogado = l.Campo(3) == u"1" || l.Campo(3) == u"2" ? l.Campo(3)
                             : l.Campo(4).size() == 11                ? QStringLiteral("1")
                             : l.Campo(4).size() == 14                ? QStringLiteral("2")
                                                                      : m_tipoAdvogado;
            m_baseAdvogado = codecni::Base(l.Campo(4), m_tipoAdvogado == u"1" ? 1 : 2);
            m_nomeAdvogado = l.Campo(5).trimmed();
            return;
        case T::BPFRRA: {
            Grava();
            m_p = std::make_unique<fb::StoredProc>(m_t.get(), QStringLiteral("INCLUI_ATU_RRA_ITEM"));
            m_p->prepare();
            for (int i = 0; i < m_p->inputCount(); ++i)
                switch (m_p->query().paramKind(i)) {
                case fb::Query::ParamKind::Text:
                    m_p->param(i).setString(QString());
                    break;
                case fb::Query::ParamKind::Number:
                    m_p->param(i).setInt(0);
                    break;
                default:
                    // Unlike Proc in the class above, this gives the empty date to every input
                    // that is neither text nor number.
                    m_p->param(i).setDate(RegistroPlano::DataVazia());
                    break;
                }
            fb::StoredProc& p = *m_p;
            p.param("ACAO").setInt(1);
            p.param("IN_TIPO_RRA").setString(m_tipoRra);
            p.param("RRA_PROCESSO").setString(m_processo);
            // An empty number or 0 means no lawyer, and then kind, number and name are all null.
            // This keeps the name Nome Sem Numero and the kind carried over from PROC-3 out of the
            // item for PROC-4.
            const bool advogado = !m_nrAdvogado.isEmpty() && m_nrAdvogado != u"0";
            for (const auto& [nome, valor] : {std::pair{"IN_PF_PJ_ADVOGADO", m_tipoAdvogado},
                                              {"NR_ADVOGADO", m_baseAdvogado},
                                              {"NM_ADVOGADO", m_nomeAdvogado}})
                if (advogado)
                    p.param(nome).setString(valor);
                else
                    p.param(nome).clear();
            p.param("RRA_ITEM_ID").clear();
            p.param("IN_PF_PJ").setString("1");
            p.param("NR_PF_PJ").setString(codecni::BaseCpf(l.Campo(1)));
            p.param("NM_NM_EMPR").setString(l.Campo(2).trimmed());
            p.param("NATUREZA").setString(l.Campo(3));
            // An empty field leaves the empty date set in the loop above. The flag below depends
            // only on whether the field is filled, so 20121399 gives S even though it is no
            // calendar date.
            if (!l.Campo(4).isEmpty())
                p.param("DATA_LAUDO").setDate(RegistroPlano::DataDoCampo(l.Campo(4)));
            p.param("IN_MOLESTIA").setString(l.Campo(4).isEmpty() ? "N" : "S");
            return;
        }
        default:
            break;
        }
        // Column prefix for each monthly tag; with the month appended, RTRT fills VL_RENDIME_JAN
        // to VL_RENDIME_DEZ. A monthly line must follow a BPFRRA line, since it writes into the
        // pending m_p.
        static const QMap<T, QString> series{{T::RTRT, "VL_RENDIME"},    {T::RTIRF, "VL_RETIDO"},
                                             {T::RTPO, "VL_DEDUCAO_PO"}, {T::RTPA, "VL_DEDUCAO_PA"},
                                             {T::RIMOG, "VL_MOLESTIA"},  {T::DAJUD, "VL_CUSTAS"},
                                             {T::QTMESES, "QTDE_MESES"}};
        static const QStringList meses{"JAN", "FEV", "MAR", "ABR", "MAI", "JUN",
                                       "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
        // Month counts carry one decimal where amounts carry two. The field 0125 is read as 12500
        // and times 10 gives 125000, which is 12.5 in ten-thousandths.
        const qint64 escala = l.Tipo() == T::QTMESES ? 10 : 1;
        // Field 0 is the tag, so month m is in field m + 1. All twelve inputs are written, and an
        // empty month writes 0.
        for (int m = 0; m < 12; ++m)
            m_p->param(series.value(l.Tipo()) + u'_' + meses.at(m))
                .setMoney(RegistroPlano::ValorDoCampo(l.Campo(m + 1)) * escala);
        // Overrides the N that the BPFRRA line set when it had no date; a RIMOG line is enough,
        // whatever its amounts.
        if (l.Tipo() == T::RIMOG)
            m_p->param("IN_MOLESTIA").setString("S");
    }

    // Stores the pending item unless the look-up finds the same one, then drops it in either case.
    // Without a pending item it does nothing, so calling it again is harmless.
    void Grava() {
        if (!m_p)
            return;
        fb::Query q(m_t.get());
        q.setSql(m_sqlGravado);
        q.prepare();
        // The look-up names its parameters after the procedure's inputs, so the values are copied
        // by name. Only the two lawyer parameters differ and are set separately below.
        for (const QString& nome : q.paramNames())
            if (nome != u"ADV_NR" && nome != u"ADV_PF_PJ")
                q.param(nome).setValue(m_p->param(nome).value());
        // The lawyer as the procedure keeps it.
        const fb::Param nr = m_p->param("NR_ADVOGADO");
        const QString numero = nr.isNull() ? QString() : fb::toString(nr.value()).trimmed();
        if (numero.isEmpty() || numero == u"0") {
            q.param("ADV_NR").clear();
            q.param("ADV_PF_PJ").clear();
        } else {
            const fb::Param tipo = m_p->param("IN_PF_PJ_ADVOGADO");
            QString t = tipo.isNull() ? QString() : fb::toString(tipo.value()).trimmed();
            q.param("ADV_NR").setString(numero);
            // When the kind is missing it comes from the length of the base number: more than nine
            // characters give 2, otherwise 1.
            q.param("ADV_PF_PJ").setString(t.isEmpty() ? (numero.size() > 9 ? "2" : "1") : t);
        }
        q.open();
        if (q.eof())
            m_p->execute();
        q.close();
        m_p.reset();
    }

private:
    fb::Connection m_conexao = ::zorv::test::ConexoesDeTeste::Propria();
    std::unique_ptr<fb::Transaction> m_t;
    // The item being built; null before the first BPFRRA line and after each Grava.
    std::unique_ptr<fb::StoredProc> m_p;
    QString m_sqlGravado;
    // Values of the latest RRA line, shared by all BPFRRA lines until the next one.
    QString m_tipoRra, m_processo, m_nrAdvogado, m_tipoAdvogado, m_baseAdvogado, m_nomeAdvogado;
};

class InsercaoPlanaAnexosTest : public BancoImportacaoFixture {};

} // namespace local_InsercaoPlanaAnexosTest
using namespace local_InsercaoPlanaAnexosTest;

// Whole rows are compared, generated ids included, so both sides must take the lines in the same
// order, each starting from its own copy of the template.
TEST_F(InsercaoPlanaAnexosTest, StoresEveryColumnAsTheProceduresDid) {
    // Both numbers occur in several roles and under different names, so the comparison also covers
    // which name BENEFICIARIOS ends up with.
    const QString cpf1 = QStringLiteral("12345678909"), cpf2 = QStringLiteral("98765432100");
    const QStringList linhas{
        QStringLiteral("OPSE|11222333000181|Operadora Um|123456|"),
        QStringLiteral("TPSE|%1|  Titular Um  |150000|").arg(cpf1),
        // With a CPF (the name goes to the beneficiaries), without, blank
        // fields, a name met before and a new name for it.
        QStringLiteral("DTPSE|%1|19800101|Dependente Um|03|5000|").arg(cpf2),
        QStringLiteral("DTPSE||20100505|  Filho Sem Cpf  ||0|"),
        QStringLiteral("DTPSE|   |  |Sem Nada| ||"),
        QStringLiteral("DTPSE|%1|19800101||04|1|").arg(cpf2),
        QStringLiteral("TPSE|%1|Titular Renomeado||").arg(cpf2),
        QStringLiteral("DTPSE|%1|19750203|Titular Um Outra Vez|04|7|").arg(cpf1),
        QStringLiteral("TPSE|11122233396|||"),
        // Waivers in each combination, a CNPJ, a relation only for a company,
        // a street number too long, blanks around texts.
        QStringLiteral("BRPDE|1|105||S|N|%1|Pessoa A||Rua A|12|Ap 1|Centro|12345|Lisboa|Lisboa|5511|")
            .arg(cpf1),
        QStringLiteral("VRPDE|20120315|0473|100|123456|789|10|"),
        QStringLiteral("VRPDE|20120420| 0473 |100|0||"),
        QStringLiteral("BRPDE|1|105||S|S||Pessoa B|500|Rua B|1234567||||||||"),
        QStringLiteral("BRPDE|1|105||N|S||Pessoa C||Rua C||||||||"),
        QStringLiteral(
            "BRPDE|2|249|NIF-7|N|N|11222333000181|  Empresa D  |500| Rua D |7| |Bairro|1||Estado|55|"),
        QStringLiteral("VRPDE|20121231|0422|300|1|2||"),
        QStringLiteral("BRPDE|1|105|||||Pessoa E||||||||||"),
        QStringLiteral("VRPDE|20120101|0473|100|1|1|20|"),
    };

    const QString antigo = QDir(DiretorioDados()).filePath(QStringLiteral("PROCEDIMENTOS.FDB"));
    QFile::remove(antigo);
    ASSERT_TRUE(QFile::copy(TServicoBancos::CaminhoModelo(), antigo));
    // QFile::copy carries over the permissions of the source, so a read-only template would give a
    // copy that cannot be written.
    QFile::setPermissions(antigo, QFile::ReadOwner | QFile::WriteOwner);
    {
        // The inner scope matters: its end runs the destructor, which commits the rows that are
        // read from this file further down.
        ProcedimentosDosAnexos p(antigo);
        for (const QString& l : linhas)
            p.Linha(l);
    }
    {
        TRegistroOPSE operadoras(Dados(), Tipos({T::OPSE}));
        TRegistroTPSE titulares(Dados(), Tipos({T::TPSE}));
        TRegistroDTPSE dependentes(Dados(), Tipos({T::DTPSE}));
        TRegistroBRPDE beneficiarios(Dados(), Tipos({T::BRPDE}));
        TRegistroVRPDE pagamentos(Dados(), Tipos({T::VRPDE}));
        Roteiro roteiro;
        for (const QString& texto : linhas) {
            IRegistroTransferObject* store = nullptr;
            // The default stands for VRPDE, the only other type in linhas. A line of a new type
            // needs a case of its own here.
            switch (Linha(texto).Tipo()) {
            case T::OPSE:
                store = &operadoras;
                break;
            case T::TPSE:
                store = &titulares;
                break;
            case T::DTPSE:
                store = &dependentes;
                break;
            case T::BRPDE:
                store = &beneficiarios;
                break;
            default:
                store = &pagamentos;
                break;
            }
            roteiro(*store, texto);
        }
        roteiro.Fim();
    }

    for (const char* sql :
         {"select * from TB_PS_OPERADORA order by 1", "select * from TB_PS_TITULAR order by 1",
          "select * from TB_PS_DEPENDENTE order by 1", "select * from TB_REMESSA order by 1",
          "select * from TB_VALOR_REMESSA order by 1",
          "select * from BENEFICIARIOS order by IN_PF_PJ, NR_PF_PJ"}) {
        SCOPED_TRACE(sql);
        const QStringList esperado = Junta(linhasDoBanco(antigo, QString::fromLatin1(sql)));
        const QStringList obtido = Tabela(QString::fromLatin1(sql));
        // Two empty tables would compare equal, so each query must return something for the
        // comparison to mean anything.
        EXPECT_FALSE(esperado.isEmpty());
        EXPECT_EQ(obtido, esperado);
    }
    QFile::remove(antigo);
}

// A monthly RRA line with one month filled.
QString mensalRra(const QString& tag, int mes, const QString& valor) {
    // Puts a delimiter after each of the twelve fields, filled or not. RTRT with month 1 and
    // 100000 gives RTRT|100000| followed by eleven bare delimiters; mes must be 1 to 12, or no
    // month is filled.
    QString linha = tag + u'|';
    for (int m = 1; m <= 12; ++m)
        linha += (m == mes ? valor : QString()) + u'|';
    return linha;
}

TEST_F(InsercaoPlanaAnexosTest, StoresRraItemsAsTheProcedureDid) {
    const QStringList arquivo{
        QStringLiteral("RRA|1|||||"),
        QStringLiteral("BPFRRA|11111111111|  Benef A  |Natureza A||"),
        mensalRra(QStringLiteral("RTRT"), 1, QStringLiteral("100000")),
        mensalRra(QStringLiteral("QTMESES"), 1, QStringLiteral("0125")),
        // The same item again, and one differing only in one amount.
        QStringLiteral("BPFRRA|11111111111|Benef A Renomeado|Natureza A||"),
        mensalRra(QStringLiteral("RTRT"), 1, QStringLiteral("100000")),
        mensalRra(QStringLiteral("QTMESES"), 1, QStringLiteral("0125")),
        QStringLiteral("BPFRRA|11111111111|Benef A|Natureza A||"),
        mensalRra(QStringLiteral("RTRT"), 1, QStringLiteral("100001")),
        QStringLiteral("BPFRRA|22222222222|Benef B|  |20120101|"),
        mensalRra(QStringLiteral("RTIRF"), 12, QStringLiteral("4321")),
        mensalRra(QStringLiteral("DAJUD"), 6, QStringLiteral("99")),
        QStringLiteral("BPFRRA|33333333333|Benef C||20121399|"),
        mensalRra(QStringLiteral("RIMOG"), 3, QStringLiteral("777")),
        // Lawyers: a CPF, a CNPJ, a kind the length gives, none ("0").
        QStringLiteral("RRA|2| PROC-1 |1|12345678909|Advogado Um|"),
        QStringLiteral("BPFRRA|44444444444|Benef D|||"),
        mensalRra(QStringLiteral("RTPO"), 2, QStringLiteral("11")),
        mensalRra(QStringLiteral("RTPA"), 2, QStringLiteral("22")),
        QStringLiteral("RRA|2|PROC-2|2|11222333000181|  Escritorio Dois  |"),
        QStringLiteral("BPFRRA|55555555555|Benef E|||"),
        QStringLiteral("BPFRRA|55555555555|Benef E|||"),
        QStringLiteral("RRA|2|PROC-3||11222333000181|Escritorio Sem Tipo|"),
        QStringLiteral("BPFRRA|66666666666|Benef F|||"),
        QStringLiteral("RRA|2|PROC-4||0|Nome Sem Numero|"),
        QStringLiteral("BPFRRA|77777777777|Benef G|||"),
    };
    // A second import of the file with one item more: the declaration holds
    // items as the run begins.
    const QStringList segundo = QStringList(arquivo) << QStringLiteral("RRA|1|||||")
                                                     << QStringLiteral("BPFRRA|88888888888|Benef H|||");
    const auto tipos =
        Tipos({T::RRA, T::BPFRRA, T::RTRT, T::RTPO, T::RTPA, T::RTIRF, T::RIMOG, T::DAJUD, T::QTMESES});
    const QStringList consultas{QStringLiteral("select * from RRA_ITEM order by 1"),
                                QStringLiteral("select * from BENEFICIARIOS order by IN_PF_PJ, NR_PF_PJ")};

    const QString antigo = QDir(DiretorioDados()).filePath(QStringLiteral("PROCEDIMENTOS.FDB"));
    QFile::remove(antigo);
    ASSERT_TRUE(QFile::copy(TServicoBancos::CaminhoModelo(), antigo));
    QFile::setPermissions(antigo, QFile::ReadOwner | QFile::WriteOwner);
    // Both databases are kept between the passes, so the second pass meets the rows of the first.
    // There only Benef H is new and all other items must be recognised as stored.
    for (const QStringList* linhas : {&arquivo, &segundo}) {
        SCOPED_TRACE(linhas == &arquivo ? "new declaration" : "declaration holding items");
        {
            ProcedimentoRra p(antigo);
            for (const QString& l : *linhas)
                p.Linha(l);
            // No further line follows the last BPFRRA item, so it has to be written explicitly
            // before the destructor commits.
            p.Grava();
        }
        {
            TRegistroRraItem rra(Dados(), tipos);
            Roteiro roteiro;
            for (const QString& l : *linhas)
                roteiro(rra, l);
            roteiro.Fim();
        }
        for (const QString& sql : consultas) {
            SCOPED_TRACE(sql.toStdString());
            const QStringList esperado = Junta(linhasDoBanco(antigo, sql));
            EXPECT_FALSE(esperado.isEmpty());
            EXPECT_EQ(Tabela(sql), esperado);
        }
    }
    // The first pass stores eight items: two for Benef A, whose renamed repeat is skipped, and one
    // each for B to G, with the repeat of E skipped. The second pass adds H, which makes nine.
    EXPECT_EQ(Tabela(QStringLiteral("select count(*) from RRA_ITEM")), QStringList{QStringLiteral("9")});
    QFile::remove(antigo);
}

} // namespace zorv::test

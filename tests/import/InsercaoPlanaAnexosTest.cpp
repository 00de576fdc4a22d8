// The health-plan and payments-abroad stores write their rows by plain
// inserts; each row must be what their procedures stored. The same lines go
// through the stores into one file and, with the inputs the stores used to
// hand the procedures, through the procedures into another; every column of
// every row of both files must agree.

#include "BancoImportacaoTeste.h"

#include <QDate>

#include <vector>

#include "import/stores/TRegistroBRPDE.h"
#include "import/stores/TRegistroDTPSE.h"
#include "import/stores/TRegistroOPSE.h"
#include "import/stores/TRegistroTPSE.h"
#include "import/stores/TRegistroTransferObject.h"
#include "import/stores/TRegistroVRPDE.h"
#include "model/CodecNi.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Query.h"
#include "platform/fb/Transaction.h"

namespace zorv::test {

namespace {

using T = TTipoRegistro;
using RegistroPlano = TRegistroTransferObject;

// The procedures on a copy of the template, fed as the stores fed them.
class ProcedimentosDosAnexos {
public:
    explicit ProcedimentosDosAnexos(const QString& caminho) {
        m_conexao.setDatabaseName(caminho);
        m_conexao.connect();
        m_t = std::make_unique<fb::Transaction>(&m_conexao);
    }
    ~ProcedimentosDosAnexos() {
        m_t->commit();
        m_t.reset();
        m_conexao.disconnect();
    }

    void Linha(const QString& texto) {
        TLinhaI l;
        l.SetTexto(texto);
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
            p.param("TPT_VL_PAGO").setMoney(RegistroPlano::ValorDoCampo(l.Campo(3)));
            p.param("NM_NM_EMPR").setString(l.Campo(2).trimmed());
            p.execute();
            m_titular = qint32(p.output("TPT_ID_R").asInt());
            break;
        }
        case T::DTPSE: {
            auto& p = *procs.emplace_back(Proc("INCLUI_PS_DEPENDENTE"));
            const auto textoOuNulo = [&p](const char* nome, const QString& valor) {
                if (valor.isEmpty())
                    p.param(nome).clear();
                else
                    p.param(nome).setString(valor);
            };
            p.param("TPD_TPT_ID").setInt(m_titular);
            const QString cpf = l.Campo(1);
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
            const auto texto = [&](const char* nome, int i) { p.param(nome).setString(l.Campo(i)); };
            const QString tipo = l.Campo(1);
            texto("TREM_NIF", 3);
            p.param("TREM_CD_PAIS").setInt(l.Campo(2).toInt());
            texto("TREM_IN_TIPO_BENEFICIARIO", 1);
            const QString db = l.Campo(4), dp = l.Campo(5);
            QString benef, pais;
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
            const bool cnpj = ni.size() == 14;
            p.param("TREM_IN_PF_PJ").setString(cnpj ? QStringLiteral("2") : QStringLiteral("1"));
            p.param("TREM_NI").setString(codecni::Base(ni, cnpj ? 2 : 1));
            texto("TREM_NOME", 7);
            if (tipo == u"2")
                texto("TREM_CD_REL_FONTE_BENEFICIARIO", 8);
            texto("TREM_LOGRADOURO", 9);
            if (l.Campo(10).size() <= 6)
                texto("TREM_NUMERO", 10);
            texto("TREM_COMPLEMENTO", 11);
            texto("TREM_BAIRRO", 12);
            texto("TREM_CX_POSTAL", 13);
            texto("TREM_CIDADE", 14);
            texto("TREM_ESTADO", 15);
            texto("TREM_TELEFONE", 16);
            p.execute();
            m_remessa = qint32(p.output("TREM_ID_O").asInt());
            break;
        }
        case T::VRPDE: {
            auto& p = *procs.emplace_back(Proc("INCLUI_VL_REMESSA"));
            p.param("TVRE_DATA").setDate(RegistroPlano::DataDoCampo(l.Campo(1)));
            p.param("TVRE_CD_RETENCAO").setString(l.Campo(2));
            p.param("TVRE_CD_TIPO_RENDIMENTO").setInt(l.Campo(3).toInt());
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

    fb::Connection m_conexao;
    std::unique_ptr<fb::Transaction> m_t;
    qint32 m_operadora = 0, m_titular = 0, m_remessa = 0;
};

class InsercaoPlanaAnexosTest : public BancoImportacaoFixture {};

} // namespace

TEST_F(InsercaoPlanaAnexosTest, StoresEveryColumnAsTheProceduresDid) {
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
    ASSERT_TRUE(QFile::copy(TColecao::CaminhoModelo(), antigo));
    QFile::setPermissions(antigo, QFile::ReadOwner | QFile::WriteOwner);
    {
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
        EXPECT_FALSE(esperado.isEmpty());
        EXPECT_EQ(obtido, esperado);
    }
    QFile::remove(antigo);
}

} // namespace zorv::test

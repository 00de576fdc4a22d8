/*
 * Runs records and fields of the import file through their validation rules against a state
 * prepared by hand. In the Registro fixture, valida() moves the line counter, hands the text to a
 * prototype of the record type and validates it, and log() then reads the messages back; the
 * aceita helpers put the state where an accepted parent line would leave it. Field tests set a
 * value and run one rule by name. The remaining tests sweep the layouts of versions 1 to 3,
 * comparing shortcuts with the full work they replace.
 */
#include "import/TArquivoDados.h"
#include "import/TCampo7C2DE7J.h"
#include "import/TCampoAnterior.h"
#include "import/TCampoAtual.h"
#include "import/TCampoFactory.h"
#include "import/TLinha.h"
#include "import/TRegistroFactory.h"
#include "leiaute/TRegrasAnalisador.h"
#include "leiaute/TTabelaRegistros.h"
#include "import/TTFlagCampo.h"
#include "import/validador/TLinhaLog.h"
#include "model/TErro.h"
#include "platform/text/Cp1252.h"
#include "support/ConsultasFake.h"

#include <gtest/gtest.h>

#include <optional>

#include <QFile>
#include <QTemporaryDir>

using namespace zorv;
using T = TTipoRegistro;

namespace local_RegistroTest {

// A value record: the tag, then the 13 month fields with the given values.
QString valores(const char* tag, std::initializer_list<std::pair<int, const char*>> meses) {
    // Months run from 1 to 13 and land at index 0 to 12; a number outside that range would index
    // past the list. Months not given stay empty but keep their delimiter: {1, "100"} and {13,
    // "5"} under RTRT give RTRT|100, eleven empty fields, and 5|.
    QStringList campos(13);
    for (const auto& [mes, valor] : meses)
        campos[mes - 1] = QString::fromLatin1(valor);
    return QString::fromLatin1(tag) + u'|' + campos.join(u'|') + u'|';
}

// The second argument says who may receive under the code: "F" a person, "J" a company, "A" both.
// The other flags keep their defaults, so tests switch on what they need.
TCodigoRetencao codigo(const char* cod, const char* pfpj) {
    TCodigoRetencao c;
    c.SetCodigo(cod);
    c.SetPfPjAmbos(pfpj);
    return c;
}

// One analysis in a person or company declarant's own block, with the
// record prototypes of version 3 and a log in a temporary folder.
class Registro : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(estado.AbreLog(dir.filePath("dec.log")));
        // Revenue codes are looked up in the fake, so a code exists only if the test puts it in
        // consultas.codigos.
        estado.SetConsultas(&consultas);
        a().Reinicia();
        a().LimpaUnicos();
        estado.AnoCalendario = "2012";
        estado.TipoDeclarante = 2;
        estado.NiDeclarante = "11222333000181";
        estado.NaturezaDeclarante = 0;
        estado.DeclaranteLido = true;
        // Records that need a declarant above them find a company one already open.
        estado.Nivel1 = int(T::DECPJ);
        marcas = std::make_unique<TTFlagCampo>(dir.filePath("arqimporta"));
    }
    TRegrasAnalisador& a() { return estado.Regras(); }

    /// Validates `texto` as line `n` against the prototype of its type.
    bool valida(T tipo, const QString& texto, qint64 n, int versao = 3) {
        // The counter only moves forward. Calling again with the same number validates the same
        // line a second time, which the uniqueness test relies on.
        while (estado.LinhaAtual() < n)
            estado.ContaLinha(0);
        // Type times ten plus version gives one key for each pair, as versions stay below ten.
        // Prototypes are created on first use and then reused, so what one keeps between lines is
        // exercised as well.
        auto it = prototipos.find(int(tipo) * 10 + versao);
        if (it == prototipos.end()) {
            auto r = TRegistroFactory::Cria(versao, tipo, marcas.get());
            r->SetEstado(&estado);
            it = prototipos.emplace(int(tipo) * 10 + versao, std::move(r)).first;
        }
        linha.SetTexto(texto);
        it->second->SetLinha(&linha);
        return it->second->Valida();
    }
    /// Sets what the driver sets after an accepted beneficiary.
    void aceitaBeneficiario(T tipo, bool pj) {
        estado.Nivel3 = int(tipo);
        estado.BeneficiarioPJ = pj;
        // Marks the beneficiary as accepted in its block, so the records under it are not refused
        // for a failed parent.
        a().MarcaTipoNoBloco(tipo);
        // Forgets the records seen under the previous beneficiary; without this, its RTRT would
        // make the next one's look repeated.
        a().LimpaUnicosPorPai();
    }
    // Leaves the state as after an accepted IDREC with no beneficiary yet. It overwrites
    // CodigoItem with a code that has no extra flags, so a test that needs flags has to set them
    // after this call.
    void aceitaIdrec(const char* cod, const char* pfpj = "A") {
        estado.Nivel2 = int(T::IDREC);
        estado.Nivel3 = -1;
        a().MarcaTipoNoBloco(T::IDREC);
        estado.CodigoItem = codigo(cod, pfpj);
        estado.ItemTemCodigo = true;
        estado.CodigoReceita = cod;
        estado.UltimoRegistro = "IDREC";
    }
    // Closes the log and parses it line by line. A line that cannot be parsed fails the test and
    // is dropped, so the size checked by callers counts readable lines.
    QList<TLinhaLog> log() {
        estado.FechaLog();
        QFile f(dir.filePath("dec.log"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QList<TLinhaLog> r;
        for (const QString& l : cp1252::decode(f.readAll()).split("\r\n", Qt::SkipEmptyParts)) {
            auto lido = TLinhaLog::Interpreta(l);
            EXPECT_TRUE(lido) << l.toStdString();
            if (lido)
                r.append(*lido);
        }
        return r;
    }

    QTemporaryDir dir;
    TArquivoDados estado;
    test::ConsultasFake consultas;
    std::unique_ptr<TTFlagCampo> marcas;
    std::map<int, std::unique_ptr<TRegistro>> prototipos;
    TLinha linha;
};

} // namespace local_RegistroTest
using namespace local_RegistroTest;

TEST_F(Registro, FieldCountIncludesTheTag) {
    consultas.codigos.insert("0561", codigo("0561", "A"));
    EXPECT_TRUE(valida(T::IDREC, "IDREC|0561|", 3));
    EXPECT_FALSE(valida(T::IDREC, "IDREC|0561||", 4));
    // A version without the record refuses every line of it.
    EXPECT_FALSE(valida(T::RIBMR, valores("RIBMR", {{1, "1"}}), 5, 2));
    const auto l = log();
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].linha, 4);
    EXPECT_EQ(l[0].textoRegistro, " Registro: IDREC");
    EXPECT_EQ(l[0].mensagem, "O número de campos do registro não é o esperado.");
    EXPECT_EQ(l[1].textoRegistro, " Registro: RIBMR");
}

TEST_F(Registro, RevenueCodeIsLoadedOnTheItemAndCheckedForTheYear) {
    consultas.codigos.insert("0561", codigo("0561", "A"));
    consultas.codigos.insert("3208", codigo("3208", "A"));
    // The code exists but belongs to another year, which gives a different message from 9999, a
    // code the fake does not know.
    consultas.outroAno.insert("3208");
    EXPECT_TRUE(valida(T::IDREC, "IDREC|0561|", 4));
    EXPECT_TRUE(estado.ItemTemCodigo);
    EXPECT_EQ(consultas.ultimoContexto.anexo, "0");
    EXPECT_FALSE(valida(T::IDREC, "IDREC|3208|", 5));
    // The phase changes what is asked of the lookup: anexo is "0" for the first line and "2" here,
    // and the item is marked as belonging to a process.
    estado.Fase = TFaseAnalise::Processos;
    EXPECT_FALSE(valida(T::IDREC, "IDREC|9999|", 6));
    EXPECT_EQ(consultas.ultimoContexto.anexo, "2");
    EXPECT_TRUE(estado.ItemProcesso);
    const auto l = log();
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].mensagem, "O Código de receita 3208 não é válido para esse ano-calendário.");
    EXPECT_EQ(l[0].valor, "3208");
    EXPECT_EQ(l[0].textoCampo, " Campo: 2");
    EXPECT_EQ(l[1].mensagem, "Código de receita inválido ou inexistente para a fonte pagadora.");
}

TEST_F(Registro, TwoRevenueCodesInARowWarn) {
    consultas.codigos.insert("0561", codigo("0561", "A"));
    consultas.codigos.insert("0400", codigo("0400", "A"));
    aceitaIdrec("0500");
    EXPECT_TRUE(valida(T::IDREC, "IDREC|0561|", 7));
    EXPECT_FALSE(valida(T::IDREC, "IDREC|0400|", 8)); // not above the last code
    const auto l = log();
    ASSERT_EQ(l.size(), 2);
    EXPECT_TRUE(l[0].aviso);
    EXPECT_EQ(l[0].mensagem, "Registro IDREC para o código de receita informado não tem beneficiários.");
    EXPECT_EQ(l[1].mensagem, "Código de receita fora de ordem 0400.");
    EXPECT_EQ(estado.QtdAvisos, 1);
}

TEST_F(Registro, AnImpossibleReportDateIsBlankedAndTheLineKept) {
    aceitaIdrec("0561");
    // Month 13 cannot exist, but a bad report date is just a warning, so the line is accepted.
    EXPECT_TRUE(valida(T::BPFDEC, "BPFDEC|11144477735|MARIA DA SILVA|20121345|", 9));
    // The pending mark counts fields after the tag and the log counts the tag too, so the same
    // date is field 3 here and field 4 in the message.
    EXPECT_EQ(marcas->CamposPendentes(), "3|");
    const auto l = log();
    ASSERT_EQ(l.size(), 1);
    EXPECT_TRUE(l[0].aviso);
    EXPECT_EQ(l[0].mensagem, "Data inválida.");
    EXPECT_EQ(l[0].textoCampo, " Campo: 4 ");
    EXPECT_EQ(l[0].valor, "20121345");
}

TEST_F(Registro, BeneficiaryKindAgainstTheCode) {
    // Code for companies only, so a person is refused.
    aceitaIdrec("3280", "J");
    EXPECT_FALSE(valida(T::BPFDEC, "BPFDEC|11144477735|MARIA DA SILVA||", 9));
    aceitaIdrec("1708", "A");
    // The declarant as its own beneficiary is allowed under 1708.
    EXPECT_TRUE(valida(T::BPJDEC, "BPJDEC|11222333000181|EMPRESA LTDA|", 10));
    // Code for persons only. The company number differs from the declarant's, so the refusal is
    // about the kind of beneficiary and not about paying oneself.
    aceitaIdrec("0561", "F");
    EXPECT_FALSE(valida(T::BPJDEC, "BPJDEC|11222333000262|EMPRESA LTDA|", 11));
    const auto l = log();
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].mensagem, "Código de receita exclusivo para beneficiário pessoa jurídica.");
    EXPECT_EQ(l[1].mensagem, "Código de receita exclusivo para beneficiário pessoa física.");
}

TEST_F(Registro, DeclarantBeneficiaryOrder) {
    struct Caso {
        const char* anterior;
        T tipo;
        const char* linha;
        const char* mensagem; // nullptr: accepted
    };
    // The key of the last beneficiary is a kind letter and the number filled with zeros to 14
    // digits: 52998224725 becomes F00052998224725. "F" sorts before "J", so persons come before
    // companies. An equal key is a duplicate, and a lower one, such as 11144477735 after
    // 52998224725, is out of order.
    const Caso casos[] = {
        {"F00052998224725", T::BPJDEC, "BPJDEC|11222333000262|OUTRA LTDA|", nullptr},
        {"J11222333000262", T::BPFDEC, "BPFDEC|52998224725|JOSE|",
         "Registro fora de ordem para beneficiário do declarante."},
        {"F00052998224725", T::BPFDEC, "BPFDEC|52998224725|JOSE|",
         "Registro duplicado para o beneficiário do declarante."},
        {"F00052998224725", T::BPFDEC, "BPFDEC|11144477735|JOSE|",
         "Registro fora de ordem para beneficiário do declarante."},
    };
    qint64 n = 10;
    for (const Caso& c : casos) {
        aceitaIdrec("0561");
        estado.ChaveBenefDec = c.anterior;
        // BPFDEC has a report date that BPJDEC lacks, so its lines need one more empty field or
        // the field count would refuse them before the order is looked at.
        const QString texto =
            c.tipo == T::BPFDEC ? QString(c.linha).replace("JOSE|", "JOSE||") : QString(c.linha);
        EXPECT_EQ(valida(c.tipo, texto, ++n), c.mensagem == nullptr) << c.linha;
    }
    QStringList mensagens;
    for (const auto& l : log())
        mensagens.append(l.mensagem);
    EXPECT_EQ(mensagens, (QStringList{"Registro fora de ordem para beneficiário do declarante.",
                                      "Registro duplicado para o beneficiário do declarante.",
                                      "Registro fora de ordem para beneficiário do declarante."}));
}

TEST_F(Registro, ValueRecordsFollowTheCodeFlags) {
    TCodigoRetencao c = codigo("0561", "A");
    c.SetDeducaoPrevidenciaPrivada(true);
    c.SetDeducaoPrevidenciaOficial(true);
    aceitaIdrec("0561");
    // Set after aceitaIdrec, which would otherwise replace it with a code without the deduction
    // flags.
    estado.CodigoItem = c;
    aceitaBeneficiario(T::BPJDEC, true);
    // Both deduction flags are on, yet for this company beneficiary RTPP passes and RTPO is
    // refused: the flags alone do not decide.
    EXPECT_TRUE(valida(T::RTPP, valores("RTPP", {{1, "100"}}), 12));
    EXPECT_FALSE(valida(T::RTPO, valores("RTPO", {{1, "100"}}), 13));
    // The code has no thirteenth.
    EXPECT_FALSE(valida(T::RTRT, valores("RTRT", {{1, "100"}, {13, "5"}}), 14));
    const auto l = log();
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].mensagem,
              "Registro não permitido para o código de receita ou para a natureza do declarante informados.");
    EXPECT_EQ(l[0].valor, "0561");
    EXPECT_EQ(l[1].mensagem, "Décimo terceiro não permitido para o código de receita informado.");
}

TEST_F(Registro, ValueRecordsOncePerBeneficiary) {
    aceitaIdrec("0561");
    aceitaBeneficiario(T::BPFDEC, false);
    const QString rtrt = valores("RTRT", {{1, "100"}});
    EXPECT_TRUE(valida(T::RTRT, rtrt, 12));
    EXPECT_FALSE(valida(T::RTRT, rtrt, 13));
    // A new beneficiary starts a new count, so the very same line is accepted again.
    aceitaBeneficiario(T::BPFDEC, false);
    EXPECT_TRUE(valida(T::RTRT, rtrt, 14));
    // Without any value the line says nothing.
    EXPECT_FALSE(valida(T::RTDP, valores("RTDP", {}), 15));
    const auto l = log();
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].mensagem, "Este registro deve ser único.");
    EXPECT_EQ(l[0].valor, " Linha 12");
    EXPECT_EQ(l[1].mensagem,
              "Registro não permitido para o código de receita ou para a natureza do declarante informados.");
}

TEST_F(Registro, ValuesAfterTheEventMonthWarn) {
    aceitaIdrec("0561");
    aceitaBeneficiario(T::BPFDEC, false);
    // With the event in June, month 7 gets a warning and month 6 is still allowed. The tag counts
    // as field 1, so July is reported as field 8. The lines are kept in both cases.
    estado.MesEvento = 6;
    EXPECT_TRUE(valida(T::RTRT, valores("RTRT", {{1, "100"}, {7, "200"}}), 12));
    EXPECT_TRUE(valida(T::RTIRF, valores("RTIRF", {{1, "100"}, {6, "50"}}), 13));
    const auto l = log();
    ASSERT_EQ(l.size(), 1);
    EXPECT_TRUE(l[0].aviso);
    EXPECT_EQ(l[0].textoCampo, " Campo: 8");
    EXPECT_EQ(l[0].valor, "200");
    EXPECT_EQ(l[0].mensagem,
              "Não é permitido o preenchimento de valores para mês superior ao informado na data do evento.");
}

TEST_F(Registro, NothingButInfAfterInf) {
    aceitaIdrec("0561");
    aceitaBeneficiario(T::BPFDEC, false);
    estado.InfEncontrado = true;
    EXPECT_FALSE(valida(T::RTRT, valores("RTRT", {{1, "100"}}), 20));
    // The refusal does more than reject the line: it also marks the analysis as stopped.
    EXPECT_TRUE(estado.Parado);
    const auto l = log();
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].mensagem, "Registro não permitido após a ocorrência de um registro INF.");
}

TEST_F(Registro, InfBeneficiariesInOrderAndOnce) {
    // INF lines are accepted only while this mark is on; it is switched off below to get the
    // message about missing beneficiaries.
    a().SetInfValido(true);
    estado.InfEncontrado = true;
    // The number of the last accepted line is the reference: 12345678909 again is a duplicate,
    // 11144477735 is lower and out of order, and 52998224725 is higher and passes.
    EXPECT_TRUE(valida(T::INF, "INF|12345678909|texto|", 30));
    EXPECT_FALSE(valida(T::INF, "INF|12345678909|texto|", 31));
    EXPECT_FALSE(valida(T::INF, "INF|11144477735|texto|", 32));
    EXPECT_TRUE(valida(T::INF, "INF|52998224725|texto|", 33));
    a().SetInfValido(false);
    EXPECT_FALSE(valida(T::INF, "INF|52998224725|texto|", 34));
    const auto l = log();
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[0].mensagem, "Registro duplicado para o beneficiário informado.");
    EXPECT_EQ(l[0].textoCampo, " Campo: 2");
    EXPECT_EQ(l[1].mensagem, "Registro fora de ordem para o beneficiário informado.");
    EXPECT_EQ(l[2].mensagem, "Registro INF sem beneficiários declarados.");
}

TEST_F(Registro, UniqueRecordsAndNesting) {
    estado.IndicadorPlanoSaude = true;
    // The phase rule refuses a PSE whose block has not begun, so it is marked as begun to let the
    // uniqueness rule decide.
    estado.FaseIniciada[TArquivoDados::FasePse] = true;
    EXPECT_TRUE(valida(T::PSE, "PSE|", 5));
    EXPECT_TRUE(valida(T::PSE, "PSE|", 5)); // the same line again
    EXPECT_FALSE(valida(T::PSE, "PSE|", 9));
    // Nivel1 still says DECPJ, but with a person as declarant the fund record is refused all the
    // same.
    estado.TipoDeclarante = 1;
    estado.NiDeclarante = "11144477735";
    EXPECT_FALSE(valida(T::FCI, "FCI|11222333000181|FUNDO|", 10));
    // No revenue code is open, so the beneficiary has no IDREC to belong to.
    estado.Nivel2 = -1;
    EXPECT_FALSE(valida(T::BPFDEC, "BPFDEC|52998224725|JOSE||", 11));
    const auto l = log();
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[0].mensagem, "Este registro deve ser único.");
    EXPECT_EQ(l[0].valor, " Linha 5");
    EXPECT_EQ(l[1].mensagem, "Este registro precisa estar associado a um registro do tipo DECPJ.");
    EXPECT_EQ(l[2].mensagem, "Este registro precisa estar associado a um registro do tipo IDREC.");
}

TEST_F(Registro, ARefusedHeadRefusesItsChildren) {
    aceitaIdrec("0561");
    // Starting the block anew drops the mark left by aceitaIdrec, while Nivel2 still says IDREC.
    // The nesting is therefore right and the refusal comes from the head that was not accepted;
    // LinhaBloco supplies the line number in the message.
    a().IniciaBloco(); // the head of line 40 was refused
    estado.LinhaBloco = 40;
    EXPECT_FALSE(valida(T::BPFDEC, "BPFDEC|52998224725|JOSE||", 41));
    const auto l = log();
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].mensagem, " Registro não importado devido a erro na linha 40 .");
}

TEST_F(Registro, AccumulatedIncomeThroughTheCourtsNeedsAProcessNumber) {
    estado.Fase = TFaseAnalise::Rra;
    estado.IndicadorProcesso = true;
    // Kind 2 with no process number is refused because IndicadorProcesso is on; kind 1 with the
    // same empty fields passes.
    EXPECT_FALSE(valida(T::RRA, "RRA|2|||||", 50));
    EXPECT_TRUE(valida(T::RRA, "RRA|1|||||", 51));
    estado.TipoDeclarante = 1;
    estado.NiDeclarante = "11144477735";
    // The lawyer is a person whose CPF equals the declarant's, so the rule on equal numbers
    // refuses the line.
    EXPECT_FALSE(valida(T::RRA, "RRA|1||1|11144477735|FULANO|", 52));
    const auto l = log();
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].mensagem,
              "Número de processo obrigatório para rendimentos recebidos acumuladamente pagos pela justiça.");
    // The blanks inside the field text differ from one rule to another, as in " Campo:4" below,
    // and they are compared exactly.
    EXPECT_EQ(l[0].textoCampo, " Campo:     2");
    EXPECT_EQ(l[0].valor, "2");
    EXPECT_EQ(l[1].mensagem, "O CPF do advogado não pode ser igual ao do declarante.");
    EXPECT_EQ(l[1].textoCampo, " Campo:4");
}

TEST_F(Registro, PaymentAbroadOrderPadsEveryCountryCodeToThree) {
    // The key joins person kind, country and tax number. Country 5 becomes 005, so as text it
    // sorts before 105; unpadded, "5" would come after "105".
    EXPECT_EQ(TRegistro::ChaveRemessa("1", "5", "N1"), "1005N1");
    EXPECT_EQ(TRegistro::ChaveRemessa("1", "10", ""), "1010");
    EXPECT_EQ(TRegistro::ChaveRemessa("2", "105", "X"), "2105X");
    struct Caso {
        const char* ultimaComNif;
        const char* ultimaSemNif;
        const char* pais;
        const char* nif;
        bool passa;
    };
    // With a tax number the new key must be above the last one, so an equal key fails. Without one
    // the key ends at the country and is compared with a separate last key, where the same country
    // may repeat: 105 after 105 passes, but 10, padded to 010, does not.
    const Caso casos[] = {
        {"1005N1", "", "105", "N1", true}, // "5" sorts before "105", as the writer orders them
        {"1105N1", "", "5", "N2", false},  {"1105N1", "", "105", "N1", false},
        {"", "1105", "105", "", true},     {"", "1105", "10", "", false},
    };
    estado.Fase = TFaseAnalise::RemessasExterior;
    for (const Caso& c : casos) {
        estado.ChaveRemessa = c.ultimaComNif;
        estado.ChaveRemessaPais = c.ultimaSemNif;
        // A bare record is enough because the rule is called directly; fields are not counted and
        // no log is needed.
        TRegistro r;
        r.SetEstado(&estado);
        TLinha l;
        l.SetTexto(QStringLiteral("BRPDE|1|%1|%2|").arg(c.pais, c.nif));
        r.SetLinha(&l);
        EXPECT_EQ(r.ER_OrdemRemessa(), c.passa) << c.pais << " " << c.nif;
    }
}

TEST(CampoVersao, CalendarYearAndRraRulesByVersion) {
    TArquivoDados estado;
    struct Caso {
        int versao;
        const char* valor;
        bool passa;
    };
    // Each version accepts its own years: 2012 and 2013 pass in version 3, while 2013 fails in 2
    // and 2012 fails in 1.
    const Caso anos[] = {{3, "2012", true},  {3, "2013", true}, {3, "2011", false}, {2, "2011", true},
                         {2, "2013", false}, {1, "2010", true}, {1, "2012", false}};
    for (const Caso& c : anos) {
        const TDefinicaoCampo d{"Ano", TFormatoCampo::Texto, false, 4, "", false, 1, ""};
        // The field class carries the version, so one rule name leads to a different method for
        // each.
        std::unique_ptr<TCampo> f = c.versao == 3   ? std::unique_ptr<TCampo>(new TCampo7C2DE7J(d))
                                    : c.versao == 2 ? std::unique_ptr<TCampo>(new TCampoAtual(d))
                                                    : std::unique_ptr<TCampo>(new TCampoAnterior(d));
        f->SetEstado(&estado);
        f->SetValor(c.valor);
        EXPECT_EQ(f->ExecutaRegra("RN_ANO_CALENDARIOVALIDO"), c.passa) << c.versao << " " << c.valor;
    }
    TCampo7C2DE7J f({"Codigo", TFormatoCampo::Digitos, false, 4, "", false, 1, ""});
    f.SetEstado(&estado);
    f.SetValor("0561");
    // In this phase the revenue code has to fit accumulated income: 0561 is refused and 1889
    // passes.
    estado.Fase = TFaseAnalise::Rra;
    EXPECT_FALSE(f.ExecutaRegra("RN_IDREC_RRA"));
    f.SetValor("1889");
    EXPECT_TRUE(f.ExecutaRegra("RN_IDREC_RRA"));
    // For a person as declarant, kind 2 is refused. The other kind 2 rule depends on
    // IndicadorProcesso instead and passes once it is on.
    estado.TipoDeclarante = 1;
    f.SetValor("2");
    EXPECT_FALSE(f.ExecutaRegra("RN_TIPO2_PF"));
    EXPECT_FALSE(f.ExecutaRegra("RN_TIPO2_SEMJUSTICA"));
    estado.IndicadorProcesso = true;
    EXPECT_TRUE(f.ExecutaRegra("RN_TIPO2_SEMJUSTICA"));
    // The plain field class does not publish the version rules.
    TCampo base({"Ano", TFormatoCampo::Texto, false, 4, "", false, 1, ""});
    EXPECT_FALSE(base.ImplementaRegra(u"RN_ANO_CALENDARIOVALIDO"));
    // Rule names are matched without regard to case in the method table too.
    EXPECT_TRUE(f.ImplementaRegra(u"rn_ano_calendariovalido"));
}

TEST(CampoAdvogado, LawyerNumberAndNameFollowTheLawyerKind) {
    TArquivoDados estado;
    struct Caso {
        quint8 tipo;
        const char* regra;
        const char* valor;
        bool passa;
        quint8 tipoDepois;
    };
    // The rules both read and write the lawyer kind. With kind 0, a number of 11 digits sets it to
    // 1 even when its check digits are wrong, as the third case shows. The CPF rule leaves 14
    // digits alone and passes; it is the CNPJ rule that turns them into kind 2. The name limit
    // that refuses a person's name lets the same name through for a company.
    const Caso casos[] = {
        {1, "RN_CPF_AdvogadoValido", "11222333000181", false, 1}, // type 1 checks a CPF
        {0, "RN_CPF_AdvogadoValido", "11144477735", true, 1},     // 11 digits make it a person
        {0, "RN_CPF_AdvogadoValido", "11144477736", false, 1},
        {0, "RN_CPF_AdvogadoValido", "11222333000181", true, 0},
        {0, "RN_CNPJ_AdvogadoValido", "11222333000181", true, 2},
        {2, "RN_CNPJ_AdvogadoValido", "11144477735", false, 2},
        {0, "RN_CPF_AdvogadoValido", "", true, 0},
        {0, "ER_CPF_CNPJ_Advogado_TamanhoValido", "123", false, 0},
        {0, "ER_CPF_CNPJ_Advogado_TamanhoValido", "11144477735", true, 0},
        {1, "RN_Nome_AdvogadoValido", "FULANO DE TAL", true, 1},
        {0, "RN_Nome_AdvogadoValido", "FULANO DE TAL", false, 0},
        {0, "RN_Nome_AdvogadoValido", "", true, 0},
        {1, "RN_Tamanho_Nome_advogado", "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA",
         false, 1},
        {2, "RN_Tamanho_Nome_advogado", "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA", true,
         2},
    };
    for (const Caso& c : casos) {
        TCampo7C2DE7J f({"Advogado", TFormatoCampo::Texto, true, 150, "", true, 2, ""});
        f.SetEstado(&estado);
        // The state is shared by all cases, so the kind has to be set each time or the previous
        // case would leak into this one.
        estado.TipoAdvogado = c.tipo;
        f.SetValor(QString::fromLatin1(c.valor));
        EXPECT_EQ(f.ExecutaRegra(c.regra), c.passa) << c.regra << " " << c.valor;
        EXPECT_EQ(estado.TipoAdvogado, c.tipoDepois) << c.regra << " " << c.valor;
    }
    TCampo7C2DE7J f({"Advogado", TFormatoCampo::Texto, true, 150, "", true, 2, ""});
    f.SetEstado(&estado);
    estado.TipoAdvogado = 0;
    f.SetValor("FULANO");
    EXPECT_FALSE(f.ExecutaRegra("RN_Nome_AdvogadoValido"));
    // The rule words its own failure, so the text is compared with the message table and not with
    // the catalogue.
    EXPECT_EQ(*f.MensagemFalha(), TErro::TextoMensagem(Msg::AdvogadoSemTipo));
    estado.NiAdvogado.clear();
    // A log value is set on purpose, to show that this failure clears it.
    f.SetValorLog("FULANO");
    EXPECT_FALSE(f.ExecutaRegra("ER_NI_Nome_Obrigatorio"));
    EXPECT_EQ(*f.MensagemFalha(), "CPF/CNPJ obrigatório quando o nome do advogado for informado");
    EXPECT_TRUE(f.ValorLog().isEmpty());
    // The opposite case: a number without a name fails with a different message.
    estado.NiAdvogado = "11144477735";
    f.SetValor("");
    EXPECT_FALSE(f.ExecutaRegra("ER_NI_Nome_Obrigatorio"));
    EXPECT_EQ(*f.MensagemFalha(), "Nome obrigatório quando CPF/CNPJ do advogado for informado");
}

TEST(CampoRemessa, BeneficiaryAbroadModel) {
    TArquivoDados estado;
    test::ConsultasFake consultas;
    // Only relation 001 is known to the fake, so 002 stands for a code that does not exist.
    consultas.relacoes = {"001"};
    estado.SetConsultas(&consultas);
    TCampo7C2DE7J f({"Campo", TFormatoCampo::Texto, true, 150, "", true, 2, ""});
    f.SetEstado(&estado);
    // Sets the value and runs one rule on the same field. Results such as the person kind stay in
    // estado.Remessa and steer later calls, so the order of the calls below matters.
    auto roda = [&](const char* regra, const char* valor) {
        f.SetValor(QString::fromLatin1(valor));
        return f.ExecutaRegra(regra);
    };
    EXPECT_TRUE(roda("ER_Tipo_BRPDE", "2"));
    // With kind 2 the beneficiary number has to be a CNPJ: the CPF is refused, and the accepted
    // number is stored with the letter "J".
    EXPECT_EQ(estado.Remessa.TipoPessoa, 2);
    EXPECT_FALSE(roda("RN_CPF_CNPJ_remessa_valido", "11144477735"));
    EXPECT_TRUE(roda("RN_CPF_CNPJ_remessa_valido", "11222333000181"));
    EXPECT_EQ(estado.Remessa.Ni, "11222333000181");
    EXPECT_EQ(estado.Remessa.InTipoBeneficiario, "J");
    EXPECT_TRUE(roda("RN_Fonte_Pagadora_valida", "001"));
    EXPECT_FALSE(roda("RN_Fonte_Pagadora_valida", "002"));
    EXPECT_TRUE(roda("RN_Fonte_pagadora_PJ_Beneficiario_PJ_Valida", "001"));
    // A kind that is not a number leaves 0 in the state, and then even a correct CPF is refused.
    roda("ER_Tipo_BRPDE", "x");
    EXPECT_EQ(estado.Remessa.TipoPessoa, 0);
    EXPECT_FALSE(roda("RN_CPF_CNPJ_remessa_valido", "11144477735"));
    roda("ER_Tipo_BRPDE", "1");
    EXPECT_FALSE(roda("RN_Fonte_pagadora_PJ_Beneficiario_PJ_Valida", "001"));
    // For kind 1 this rule passes even for the unknown 002, which it refused for kind 2.
    EXPECT_TRUE(roda("RN_Fonte_Pagadora_valida", "002"));
    estado.CpfTitular = "11144477735";
    EXPECT_FALSE(roda("RN_Dependente_Igual_Titular_Plano", "11144477735"));
    // An empty CPF is not compared with the holder's.
    EXPECT_TRUE(roda("RN_Dependente_Igual_Titular_Plano", ""));
}

TEST(RegistroDispensa, SkippedRulesPassInEveryRunState) {
    // Each rule a prototype skips is run by name over run states of every
    // phase, nesting and declarant kind: it passes and says nothing.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TArquivoDados estado;
    ASSERT_TRUE(estado.AbreLog(dir.filePath("dec.log")));
    TRegrasAnalisador& a = estado.Regras();
    const int niveis[] = {-1,           int(T::IDREC), int(T::DECPF), int(T::BPFDEC), int(T::PSE),
                          int(T::OPSE), int(T::TPSE),  int(T::RPDE),  int(T::BRPDE),  int(T::FCI)};
    int dispensadas = 0;
    for (int versao = 1; versao <= 3; ++versao) {
        for (int t = 0; t < kQtdTiposRegistro; ++t) {
            auto r = TRegistroFactory::Cria(versao, T(t), nullptr);
            ASSERT_TRUE(r);
            r->SetEstado(&estado);
            for (const QString& nome : r->Validadores()) {
                if (!r->RegraDispensada(nome))
                    continue;
                ++dispensadas;
                for (const TFaseAnalise fase :
                     {TFaseAnalise::Declarante, TFaseAnalise::Processos, TFaseAnalise::FundosClubes,
                      TFaseAnalise::RemessasExterior, TFaseAnalise::PlanosSaude, TFaseAnalise::Rra}) {
                    // The three bits of the variant choose the declarant kind, whether the
                    // declarant was read, and whether phases have begun with a type marked in the
                    // block. With 6 phases and 10 levels, each skipped rule is run in 480 states.
                    for (int variante = 0; variante < 8; ++variante) {
                        for (const int nivel : niveis) {
                            estado.Fase = fase;
                            estado.TipoDeclarante = variante & 1 ? 1 : 2;
                            estado.DeclaranteLido = variante & 2;
                            for (bool& f : estado.FaseIniciada)
                                f = variante & 4;
                            estado.Nivel1 = estado.Nivel2 = estado.Nivel3 = nivel;
                            // Reset before marking, so a mark from the previous state cannot help
                            // the rule to pass.
                            a.Reinicia();
                            // Level -1 means no record and is not a type, so type 0 is marked in
                            // its place.
                            if (variante & 4)
                                a.MarcaTipoNoBloco(T(qMax(nivel, 0)));
                            // Switched off first so that the check below can notice a rule that
                            // turns it on. Skipping a rule is correct only if the rule has no such
                            // side effect.
                            a.SetInfValido(false);
                            r->SetArgumentosLog(QString());
                            ASSERT_TRUE(r->ExecutaRegra(nome))
                                << versao << " " << t << " " << nome.toStdString();
                            // Arguments left behind would end up in the message of a later
                            // failure.
                            ASSERT_TRUE(r->ArgumentosLog().isEmpty()) << nome.toStdString();
                            ASSERT_FALSE(a.InfValido()) << nome.toStdString();
                        }
                    }
                }
            }
        }
    }
    EXPECT_EQ(estado.QtdErros + estado.QtdAvisos, 0);
    // Most types skip some base rule; the count shows the table was walked.
    EXPECT_GT(dispensadas, 3 * kQtdTiposRegistro);
}

TEST(CampoEstrutura, PassingByStructureAloneIsPassingTheFullRun) {
    // Every field of every layout, over values of each kind: a field passed
    // without its run is one whose run passes without a trace, and a field
    // with a rule besides is never passed so.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TArquivoDados estado;
    ASSERT_TRUE(estado.AbreLog(dir.filePath("dec.log")));
    test::ConsultasFake consultas;
    estado.SetConsultas(&consultas);
    const QString valores[] = {"",
                               "0",
                               "7",
                               "123",
                               "2012",
                               "20120315",
                               "12345678901234",
                               "ABC",
                               "abc",
                               "A|B",
                               "S",
                               "s",
                               "N",
                               "X",
                               "RTRT",
                               "rtrt",
                               "12,5",
                               "1 2",
                               QString(8, u'9'),
                               QString(11, u'1'),
                               QString(14, u'2'),
                               QString(60, u'x'),
                               QString(201, u'y'),
                               "ZORV",
                               "7C2DE7J",
                               "12345:78",
                               "1234/678",
                               "0123456789",
                               "123456789012:"};
    int soEstrutura = 0;
    for (int versao = 1; versao <= 3; ++versao) {
        for (int t = 0; t < kQtdTiposRegistro; ++t) {
            for (auto& campo : TCampoFactory::CriaCampos(versao, T(t))) {
                campo->SetEstado(&estado);
                // A list of exactly five rules is taken to be the structural rules alone; any
                // further rule means that the shortcut must not be used.
                const bool soDaEstrutura = campo->Validadores().size() == 5;
                for (const QString& valor : valores) {
                    campo->SetValorVista(valor);
                    // Asked before Valida, so the full run cannot influence the answer.
                    const bool atalho = campo->AprovadoSoPelaEstrutura();
                    const qint32 antes = estado.QtdErros + estado.QtdAvisos;
                    // Valida also returns true after a warning, so the counters are compared too:
                    // the shortcut is right only when the run would have logged nothing.
                    const bool passa = campo->Valida() && estado.QtdErros + estado.QtdAvisos == antes;
                    // Equality checks both directions: a wrong approval fails, and so does a
                    // missed one.
                    if (soDaEstrutura)
                        ASSERT_EQ(atalho, passa) << versao << " " << t << " " << campo->Nome().toStdString()
                                                 << " '" << valor.toStdString() << "'";
                    else
                        ASSERT_FALSE(atalho) << campo->Nome().toStdString();
                    soEstrutura += atalho;
                }
            }
        }
    }
    // Ensures that the shortcut was really taken, since a function that refused everything would
    // pass the branch for fields with more rules.
    EXPECT_GT(soEstrutura, 100);
}

TEST(RegistroChave, ComparingInPlaceOrdersAsTheMadeKey) {
    // Numbers of every length around 11 and 14 against keys of either kind,
    // shorter, longer and equal: the order is the made key's.
    const QString nis[] = {"",
                           "1",
                           "123",
                           "1000000000",
                           "10000000001",
                           "10000000002",
                           "99999999999",
                           "123456789012",
                           "1122233300018",
                           "11222333000181",
                           "11222333000182",
                           "112223330001810",
                           "0000000000000a"};
    QStringList chaves = {"",
                          "F",
                          "J",
                          "F0",
                          "J0",
                          "F00010000000001",
                          "J00011222333000181",
                          "J11222333000181",
                          "J11222333000181X",
                          "F999",
                          "Z"};
    // Adding the made key of each number guarantees equal pairs. The 24 keys against 13 numbers
    // give 312 comparisons.
    for (const QString& ni : nis)
        chaves << TRegistro::ChaveBeneficiarioDeclarante(ni);
    // Just the sign is compared, since a comparison may return any positive or negative number.
    const auto sinal = [](int v) { return (v > 0) - (v < 0); };
    for (const QString& ni : nis) {
        for (const QString& chave : std::as_const(chaves)) {
            const QString feita = TRegistro::ChaveBeneficiarioDeclarante(ni);
            ASSERT_EQ(sinal(TRegistro::ComparaChaveBeneficiarioDeclarante(ni, chave)),
                      sinal(feita.compare(chave)))
                << ni.toStdString() << " " << chave.toStdString();
        }
    }
}

TEST(RegistroDispensa, ARecordTheVersionLacksRefusesALineWithoutDelimiters) {
    // No field to check and none expected: the count check still refuses it.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TArquivoDados estado;
    ASSERT_TRUE(estado.AbreLog(dir.filePath("dec.log")));
    int vistos = 0;
    for (int versao = 1; versao <= 3; ++versao) {
        for (int t = 0; t < kQtdTiposRegistro; ++t) {
            // A field count of zero marks a type that the version does not have; the others are
            // passed over.
            if (TTabelaRegistros::Descricao(versao, T(t)).qtdCampos != 0)
                continue;
            auto r = TRegistroFactory::Cria(versao, T(t), nullptr);
            r->SetEstado(&estado);
            TLinha linha;
            linha.SetTexto("XYZ");
            r->SetLinha(&linha);
            const qint32 antes = estado.QtdErros;
            EXPECT_FALSE(r->Valida()) << versao << " " << t;
            // Exactly one error: the refusal is logged once and no other rule adds to it.
            EXPECT_EQ(estado.QtdErros, antes + 1);
            ++vistos;
        }
    }
    // Without this, a layout table in which every version had every type would let the test pass
    // unused.
    EXPECT_GT(vistos, 0);
}

// Each record type's phase: out of it the rule fails and names the phase for
// the log; in it the rule passes. Types without a phase always pass.
TEST(RegistroFases, CadaTipoNaSuaFase) {
    using Fase = TFaseAnalise;
    using A = TArquivoDados;
    // Two ways to be in phase: dentro names the phase the state must be in, and iniciada the block
    // that must have begun. With neither, as for the declarant, the record passes only while no
    // declarant has been read.
    struct Caso {
        T tipo;
        std::optional<Fase> dentro;
        int iniciada; // a TArquivoDados::IndiceFase, or -1
        const char* nome;
    };
    const char* const planos = "operadora, titular e dependente de Plano Privado de Assistência a Saúde";
    const Caso casos[] = {
        {T::DECPF, {}, -1, "Declarante"},
        {T::DECPJ, {}, -1, "Declarante"},
        {T::BPFDEC, Fase::Declarante, -1, "Beneficiário de Declarante"},
        {T::BPJDEC, Fase::Declarante, -1, "Beneficiário de Declarante"},
        {T::FCI, {}, A::FaseFci, "Fundo ou Clube"},
        {T::BPFFCI, Fase::FundosClubes, -1, "beneficiário de Fundo ou Clube"},
        {T::BPJFCI, Fase::FundosClubes, -1, "beneficiário de Fundo ou Clube"},
        {T::PROC, {}, A::FaseProc, "Processo"},
        {T::BPFPROC, Fase::Processos, -1, "beneficiário de Processo"},
        {T::BPJPROC, Fase::Processos, -1, "beneficiário de Processo"},
        {T::BPFRRA, Fase::Rra, -1, "beneficiário de RRA"},
        {T::PSE, {}, A::FasePse, "Plano Privado de Assistência a Saúde"},
        {T::OPSE, Fase::PlanosSaude, -1, planos},
        {T::TPSE, Fase::PlanosSaude, -1, planos},
        {T::DTPSE, Fase::PlanosSaude, -1, planos},
        {T::RPDE, {}, A::FaseRpde, "Remessa ao Exterior"},
        {T::BRPDE, Fase::RemessasExterior, -1, "beneficiário e valores de Remessa ao Exeterior"},
        {T::VRPDE, Fase::RemessasExterior, -1, "beneficiário e valores de Remessa ao Exeterior"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(int(c.tipo));
        TArquivoDados estado;
        TRegistro r;
        r.SetEstado(&estado);
        r.SetTipo(c.tipo);
        // Out of its phase: another phase, no block begun, the declarant read.
        estado.Fase = c.dentro == Fase::Rra ? Fase::Processos : Fase::Rra;
        estado.DeclaranteLido = true;
        EXPECT_FALSE(r.ER_Fases());
        EXPECT_EQ(r.ArgumentosLog(), QString::fromUtf8(c.nome));

        // The failure left the phase name here; it is cleared so that the last check shows that a
        // pass writes nothing.
        r.SetArgumentosLog(QString());
        if (c.dentro)
            estado.Fase = *c.dentro;
        else if (c.iniciada >= 0)
            estado.FaseIniciada[std::size_t(c.iniciada)] = true;
        else
            estado.DeclaranteLido = false;
        EXPECT_TRUE(r.ER_Fases());
        EXPECT_EQ(r.ArgumentosLog(), "");
    }
    // Records of no phase of their own pass in any state.
    for (T tipo : {T::RZORV, T::RESPO, T::IDREC, T::RRA, T::RTRT, T::INF, T::FIMZORV}) {
        // The same state in which the types above failed: the Rra phase, no block begun and the
        // declarant already read.
        TArquivoDados estado;
        estado.Fase = TFaseAnalise::Rra;
        estado.DeclaranteLido = true;
        TRegistro r;
        r.SetEstado(&estado);
        r.SetTipo(tipo);
        EXPECT_TRUE(r.ER_Fases()) << int(tipo);
    }
}

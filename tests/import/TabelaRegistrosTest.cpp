/*
 * Compares the record and field tables of the file layout with expectations written out by hand:
 * field counts, tag fields, rule lists, rule names and the version read from a first line. Most
 * tests walk the record types by number from 0 to kQtdTiposRegistro and the layout versions from 1
 * to 3, so the hand-written table has to follow the order of TTipoRegistro. Version 0 stands for a
 * layout that was not recognised, and the tables answer it with nothing. The tests share no
 * changing state and can run in any order.
 */
#include "leiaute/TTabelaCampos.h"
#include "leiaute/TTabelaRegistros.h"
#include "leiaute/TRegrasAnalisador.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace zorv;

namespace {

// One row per record type, found by position: row t describes the type with value t. A new type
// needs its row at the same place as in the enumeration.
struct ContagemCampos {
    // The tag as it stands in the file, which can differ from the enumerator's name.
    const char* tag;
    // The counts run from the newest version to the oldest, so {"DECPJ", 13, 12, 12} means 13
    // fields in version 3 and 12 in versions 2 and 1. The tag itself counts as a field.
    int v3;
    int v2;
    int v1;
    // Holds for the record type as a whole; it does not vary by version.
    bool unico;
};

// The record table as published: fields per version (0 = the version has no
// such record), and whether the record may occur once per file.
const ContagemCampos kContagens[] = {
    {"ZORV", 6, 6, 6, true},      {"RESPO", 8, 8, 8, true},    {"DECPF", 9, 9, 9, true},
    {"DECPJ", 13, 12, 12, true},  {"IDREC", 2, 2, 2, false},   {"BPFDEC", 4, 4, 4, false},
    {"BPJDEC", 3, 3, 3, false},   {"FCI", 3, 3, 3, false},     {"BPFFCI", 3, 3, 3, false},
    {"BPJFCI", 3, 3, 3, false},   {"PROC", 6, 6, 6, false},    {"BPFPROC", 4, 4, 4, false},
    {"BPJPROC", 3, 3, 3, false},  {"RRA", 6, 6, 0, false},     {"BPFRRA", 5, 5, 0, false},
    {"RTRT", 14, 14, 14, false},  {"RTPO", 14, 14, 14, false}, {"RTPP", 14, 14, 14, false},
    {"RTDP", 14, 14, 14, false},  {"RTPA", 14, 14, 14, false}, {"RTIRF", 14, 14, 14, false},
    {"CJAA", 14, 14, 14, false},  {"CJAC", 14, 14, 14, false}, {"ESRT", 14, 14, 14, false},
    {"ESPO", 14, 14, 14, false},  {"ESPP", 14, 14, 14, false}, {"ESDP", 14, 14, 14, false},
    {"ESPA", 14, 14, 14, false},  {"ESIR", 14, 14, 14, false}, {"ESDJ", 14, 14, 14, false},
    {"RIP65", 14, 14, 14, false}, {"RIBMR", 14, 0, 0, false},  {"RIDAC", 14, 14, 14, false},
    {"RIIRP", 14, 14, 14, false}, {"RIAP", 14, 14, 14, false}, {"RIVC", 14, 0, 0, false},
    {"RIMOG", 14, 14, 14, false}, {"DAJUD", 14, 14, 0, false}, {"QTMESES", 13, 13, 0, false},
    {"RIL96", 2, 2, 2, false},    {"RIPTS", 2, 2, 2, false},   {"RIO", 3, 3, 3, false},
    {"PSE", 1, 1, 1, true},       {"OPSE", 4, 4, 4, false},    {"TPSE", 4, 4, 4, false},
    {"DTPSE", 6, 6, 6, false},    {"RPDE", 1, 1, 1, true},     {"BRPDE", 17, 17, 15, false},
    {"VRPDE", 7, 7, 7, false},    {"INF", 3, 3, 3, false},     {"FIMZORV", 1, 1, 1, true},
};

} // namespace

TEST(TabelaRegistros, FieldCountsPerTypeAndVersion) {
    // Has to stop the test on a mismatch, because the loop below indexes kContagens up to
    // kQtdTiposRegistro.
    ASSERT_EQ(std::size(kContagens), std::size_t(kQtdTiposRegistro));
    for (int t = 0; t < kQtdTiposRegistro; ++t) {
        const auto& c = kContagens[t];
        const auto tipo = static_cast<TTipoRegistro>(t);
        SCOPED_TRACE(c.tag);
        // Pins the row order to the enumeration. It stops the test, since after one shifted row
        // the counts that follow would be compared with the wrong type.
        ASSERT_EQ(TRegrasAnalisador::NomeDoTipo(tipo), QString::fromLatin1(c.tag));
        // Turns the row around so that the version is the index; slot 0 only fills the place.
        // DECPJ becomes {0, 12, 12, 13}.
        const int esperado[4] = {0, c.v1, c.v2, c.v3};
        for (int versao = 1; versao <= 3; ++versao) {
            EXPECT_EQ(TTabelaRegistros::QtdCampos(versao, tipo), esperado[versao]) << "version " << versao;
            // The field table has exactly as many definitions as the record table counts.
            EXPECT_EQ(TTabelaCampos::Campos(versao, tipo).size(), std::size_t(esperado[versao]))
                << "version " << versao;
            // The same count reached through the whole description, so both ways of reading the
            // table must agree.
            EXPECT_EQ(TTabelaRegistros::Descricao(versao, tipo).qtdCampos, esperado[versao]);
        }
        EXPECT_EQ(TTabelaRegistros::Unico(tipo), c.unico);
        // Versions on both sides of 1..3 must give empty answers. The rule list is empty too, base
        // rules included, unlike that of a known version that lacks the record.
        for (const int versao : {0, 4, -1}) {
            EXPECT_EQ(TTabelaRegistros::QtdCampos(versao, tipo), 0);
            EXPECT_TRUE(TTabelaCampos::Campos(versao, tipo).empty());
            EXPECT_TRUE(TTabelaRegistros::Regras(versao, tipo).isEmpty());
        }
    }
}

TEST(TabelaRegistros, Version3Has28FieldTablesOf154Definitions) {
    // A field table is identified by the address of its first definition, so record types that
    // share one table put a single entry here.
    QSet<const TDefinicaoCampo*> tabelas;
    std::size_t definicoes = 0;
    for (int t = 0; t < kQtdTiposRegistro; ++t) {
        const auto campos = TTabelaCampos::Campos(3, static_cast<TTipoRegistro>(t));
        // Adds the definitions only when a table is first met. Without this the 23 types with 14
        // fields would alone add 322, far above the 154 expected.
        if (!tabelas.contains(campos.data())) {
            tabelas.insert(campos.data());
            definicoes += campos.size();
        }
    }
    EXPECT_EQ(tabelas.size(), 28);
    EXPECT_EQ(definicoes, 154u);
}

TEST(TabelaRegistros, TheTagFieldAdmitsItsOwnTag) {
    // Every record's first field is its tag; where an allowed text is given it
    // must admit the record's own tag, or every line of it would be refused.
    for (int versao = 1; versao <= 3; ++versao) {
        for (int t = 0; t < kQtdTiposRegistro; ++t) {
            const auto tipo = static_cast<TTipoRegistro>(t);
            const auto campos = TTabelaCampos::Campos(versao, tipo);
            // The version lacks this record, so there is no first field and campos[0] below would
            // read past the end.
            if (campos.empty())
                continue;
            const QString tag = TRegrasAnalisador::NomeDoTipo(tipo);
            const QString permitidos = QString::fromLatin1(campos[0].permitidos);
            SCOPED_TRACE(tag.toStdString() + " v" + std::to_string(versao));
            // The allowed text is split at the bars and must hold the tag as a whole entry: BPFRRA
            // in the list does not admit RRA. BPJDEC is exempt from this check but not from the
            // length checks below.
            if (tipo != TTipoRegistro::BPJDEC) {
                EXPECT_TRUE(permitidos.split(u'|').contains(tag)) << permitidos.toStdString();
            }
            EXPECT_GE(campos[0].tamanhoMaximo, tag.size());
            // A fixed-length tag field must be exactly as long as the tag, such as 7 for QTMESES;
            // a variable one only needs room for it.
            if (!campos[0].tamanhoVariavel) {
                EXPECT_EQ(campos[0].tamanhoMaximo, tag.size());
            }
        }
    }
}

TEST(TabelaRegistros, RecordRulesRunAfterTheBaseRulesInTableOrder) {
    // These seven names open the rule list of each type in versions 1 to 3; the cases below give
    // only what follows them.
    const QStringList base = {
        "ER_NumerodeCamposRegistro", "ER_FaseInf",      "ER_RegistroAnterior", "ER_RegistroPai", "ER_Fases",
        "ER_CodigoReceitaExisteAno", "ER_CodigoReceita"};
    EXPECT_EQ(TTabelaRegistros::RegrasBase(), base);

    struct Caso {
        int versao;
        TTipoRegistro tipo;
        QStringList regras;
    };
    const QStringList decpj2 = {"RN_Registro_Unico",
                                "RN_Socio_ostensivo_valido",
                                "RN_Natureza_de_Declarante_de_Depositario_de_Credito_Valida",
                                "RN_Pagamento_a_nao_Residentes_ou_Domiciliados_no_Exterior_Valido",
                                "RN_Natureza_de_Declarante_de_Fundo_ou_Clube_de_Investimento_Valida",
                                "RN_Declaracao_Extincao_Valido"};
    // Version 3 of DECPJ has one rule more. Index 5 places it just before
    // RN_Declaracao_Extincao_Valido, which stays last.
    QStringList decpj3 = decpj2;
    decpj3.insert(5, "RN_Voluntario_Copa_Valido");
    // Shared by RTRT and ESDJ. RIBMR and RIMOG resemble it but place RN_Declarante_PJ first and
    // last respectively, so they are written out in full.
    const QStringList valores = {"ER_CodretValores",
                                 "ER_CodretValores13",
                                 "ER_ValoresNaoNulosMensais",
                                 "RN_Registro_Unico_Por_Pai",
                                 "RN_Beneficiario_Juridico_13_Valido",
                                 "RN_Valor_apos_encerramento"};
    const QStringList brpde1 = {"ER_OrdemRemessa", "RN_Relacao_Tabela_PJPJ"};
    // Versions 2 and 3 append the two NIF rules to the version 1 list.
    const QStringList brpde23 =
        brpde1 + QStringList{"RN_NIF_Dispensa", "RN_Justificativa_Dupla_NIF_Invalida"};
    const Caso casos[] = {
        {3, TTipoRegistro::RZORV, {"RN_Registro_Unico"}},
        {3, TTipoRegistro::DECPJ, decpj3},
        {2, TTipoRegistro::DECPJ, decpj2},
        {1, TTipoRegistro::DECPJ, decpj2},
        {3, TTipoRegistro::RTRT, valores},
        {1, TTipoRegistro::ESDJ, valores},
        {3,
         TTipoRegistro::RIBMR,
         {"RN_Declarante_PJ", "ER_CodretValores", "ER_CodretValores13", "ER_Bolsa_Medico_Valido",
          "ER_ValoresNaoNulosMensais", "RN_Registro_Unico_Por_Pai", "RN_Beneficiario_Juridico_13_Valido",
          "RN_Valor_apos_encerramento"}},
        {3,
         TTipoRegistro::RIMOG,
         {"ER_CodretValores", "ER_CodretValores13", "ER_ValoresNaoNulosMensais", "RN_Registro_Unico_Por_Pai",
          "RN_Beneficiario_Juridico_13_Valido", "RN_Declarante_PJ"}},
        {3, TTipoRegistro::RIPTS, {"ER_CodretValores", "RN_Registro_Unico_Por_Pai"}},
        {3, TTipoRegistro::BRPDE, brpde23},
        {2, TTipoRegistro::BRPDE, brpde23},
        {1, TTipoRegistro::BRPDE, brpde1},
        {2,
         TTipoRegistro::RRA,
         {"ER_OrdemRra", "ER_TamanhoNomeAdvogado", "RN_Valida_AdvogadoRRA_Declarante",
          "RN_NumeroProcessoObrigatorio"}},
        // A record the version lacks keeps the base rules only.
        {1, TTipoRegistro::RRA, {}},
        {1, TTipoRegistro::QTMESES, {}},
        {2, TTipoRegistro::RIVC, {}},
        {2, TTipoRegistro::RIBMR, {}},
        {3,
         TTipoRegistro::INF,
         {"RN_Registro_INF_Valido", "RN_Ordem_benificiario_INF_valida", "RN_Benificiario_INF_nao_duplicado"}},
        {3, TTipoRegistro::FIMZORV, {"RN_FIMZORV"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(TRegrasAnalisador::NomeDoTipo(c.tipo).toStdString() + " v" + std::to_string(c.versao));
        // Compares whole lists, so a rule that moved fails just like one that was dropped or
        // added.
        EXPECT_EQ(TTabelaRegistros::Regras(c.versao, c.tipo), base + c.regras);
    }
}

TEST(TabelaRegistros, UniqueRecordsCarryTheUniqueRule) {
    // FIMZORV ends the analysis when accepted, so it needs no rule of its own
    // to keep it unique; the table gives it only RN_FIMZORV.
    for (int versao = 1; versao <= 3; ++versao) {
        for (int t = 0; t < kQtdTiposRegistro; ++t) {
            const auto tipo = static_cast<TTipoRegistro>(t);
            const QStringList regras = TTabelaRegistros::Regras(versao, tipo);
            // Does not look at the version, which works because the unique types in kContagens
            // exist in all three. A unique type absent from one version would keep only the base
            // rules there and fail this check.
            const bool esperado = TTabelaRegistros::Unico(tipo) && tipo != TTipoRegistro::FIMZORV;
            EXPECT_EQ(regras.contains("RN_Registro_Unico"), esperado)
                << TRegrasAnalisador::NomeDoTipo(tipo).toStdString();
        }
    }
    EXPECT_TRUE(TTabelaRegistros::Unico(TTipoRegistro::FIMZORV));
}

TEST(TabelaRegistros, EveryRuleNameIsWellFormedAndListedOnce) {
    const QStringList todas = TTabelaRegistros::TodasAsRegras();
    // Holds the names in upper case, so RN_CPF_VALIDO and RN_CPF_valido take one place. The bound
    // of 140 at the end, 143 less the three entries that are not rules, applies to this set.
    QSet<QString> semCaixa;
    for (const QString& nome : todas) {
        EXPECT_FALSE(nome.isEmpty());
        // Only the ER_ prefix may vary in case; RN_ must be written exactly so.
        EXPECT_TRUE(nome.startsWith("ER_", Qt::CaseInsensitive) || nome.startsWith("RN_"))
            << nome.toStdString();
        // The limit of 128 is needed because isLetterOrNumber also accepts accented letters.
        for (const QChar c : nome)
            EXPECT_TRUE((c.isLetterOrNumber() && c.unicode() < 128) || c == u'_') << nome.toStdString();
        semCaixa.insert(nome.toUpper());
    }
    // No spelling is listed twice; spellings that differ in case count as different here.
    EXPECT_EQ(QSet<QString>(todas.begin(), todas.end()).size(), todas.size());
    // Names spelt with another case in some table resolve to one rule.
    EXPECT_TRUE(todas.contains("RN_CPF_VALIDO"));
    EXPECT_TRUE(todas.contains("RN_CPF_valido"));
    // Strictly smaller, because at least the CPF pair above folds into one name.
    EXPECT_LT(semCaixa.size(), todas.size());
    for (const char* nome : {"ER_RegistroDesconhecido", "ER_NumeroDeDelimitadores", "ER_RegistroZORV",
                             "ER_TamanhoMaximo", "ER_Preenchimento", "ER_OrdemBenefDec",
                             "RN_Voluntario_Copa_Valido", "RN_Justificativa_Dupla_NIF_Invalida",
                             "ER_Data_Nascimento_Valida_Intervalo", "RN_Valida_RRA_Beneficiario_Declarante"})
        EXPECT_TRUE(todas.contains(QString::fromLatin1(nome))) << nome;
    // The catalogue has 143 entries, two of them bounds and one without a rule.
    EXPECT_LE(semCaixa.size(), 140);
}

TEST(TabelaRegistros, VersionIsRecognisedFromTheFirstLine) {
    struct Caso {
        const char16_t* linha;
        int versao;
    };
    // The year must directly follow the ZORV tag. ZORV|2013|2012 with the code 1A4MA1R holds both
    // 2012 and the version 2 code, yet gives 0, because 2012 stands in the next field.
    const Caso casos[] = {
        {u"ZORV|2013|2012|N||7C2DE7J|", 3},
        {u"zorv|2013|2012|n||7c2de7j|", 3}, // tested upper-cased
        {u"ZORV|2012|2011|N||1A4MA1R|", 2},
        {u"Zorv|2012|2012|N||1a4ma1r|", 2},
        {u"ZORV|2012|2012|N||7C2DE7J|", 0}, // layout code of one year, reference year of the other
        {u"ZORV|2013|2012|N||1A4MA1R|", 0},
        {u"ZORV|2014|2013|N||7C2DE7J|", 0},
        {u"RESPO|ZORV|2013|7C2DE7J|", 3}, // only the two texts are looked for
        {u"", 0},
        {u"ZORV|2013|", 0},
        {u"7C2DE7J", 0},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TTabelaRegistros::VersaoDaPrimeiraLinha(QStringView(c.linha)), c.versao)
            << QString::fromUtf16(c.linha).toStdString();
    EXPECT_EQ(TTabelaRegistros::MensagemLeiauteInvalido(),
              QString::fromUtf8("O arquivo não obedece o leiaute definido pela QXA."));
}

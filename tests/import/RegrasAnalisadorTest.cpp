/*
 * Checks the rules that drive the analysis of an import file: how a record tag becomes a type
 * number, what group, level and role a type has, and how the analyser tracks the records met so
 * far. The lookups are called on the class itself and need no prior state. The nesting tests work
 * on one analyser object whose flags and line numbers carry over from step to step, so the order
 * of calls inside them matters. A last test checks where the log path points.
 */
#include "leiaute/EConversaoRegistro.h"
#include "leiaute/TRegrasAnalisador.h"
#include "leiaute/TextoAscii.h"

#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace zorv;

// Lookup by tag reports an unknown tag as -1 instead of throwing. The whole tag has to match: a
// blank before or after it, a missing letter ("IDRE") or an extra one ("IDRECX") gives -1.
TEST(RegrasAnalisador, TagLookup) {
    struct Caso {
        const char16_t* tag;
        int tipo;
    };
    // The header is stricter about case than the other records: "ZORV" and "Zorv" give 0, but
    // "zorv" and "ZoRV" give -1, while "idrec" and "IdRec" both give 4. In the last row, full
    // Unicode upper-casing would turn U+017F into a plain S, so case folding has to stay within
    // ASCII.
    const Caso casos[] = {
        {u"ZORV", 0},      {u"Zorv", 0},       {u"zorv", -1},    {u"ZoRV", -1}, {u"RZORV", -1},
        {u"rzorv", -1},    {u"RESPO", 1},      {u"respo", 1},    {u"idrec", 4}, {u"IdRec", 4},
        {u"FIMZORV", 50},  {u"fimzorv", 50},   {u"QTMESES", 38}, {u"RIO", 41},  {u"INF", 49},
        {u"", -1},         {u"IDREC ", -1},    {u" IDREC", -1},  {u"IDRE", -1}, {u"IDRECX", -1},
        {u"FIMZORVX", -1}, {u"E\u017FRT", -1}, // long s must not fold into "S"
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(TRegrasAnalisador::TipoDoIdentificador(QStringView(c.tag)), c.tipo)
            << QString::fromUtf16(c.tag).toStdString();
        // The analysis keeps a known tag upper-cased as its type's name.
        if (c.tipo >= 0) {
            // Holds for the header too, because type 0 is named "ZORV" and not "RZORV" like its
            // enum constant; "Zorv" upper-cased therefore equals its name.
            EXPECT_EQ(TRegrasAnalisador::NomeDoTipo(TTipoRegistro(c.tipo)),
                      ascii::maiusculas(QStringView(c.tag)));
        }
    }
    // Every type by its name, in either case.
    for (int i = 0; i < kQtdTiposRegistro; ++i) {
        const QString nome = TRegrasAnalisador::NomeDoTipo(TTipoRegistro(i));
        EXPECT_EQ(TRegrasAnalisador::TipoDoIdentificador(nome), i) << nome.toStdString();
        // Type 0 is left out because its lower-cased name is "zorv", which the table above expects
        // to be unknown.
        if (i > 0) {
            EXPECT_EQ(TRegrasAnalisador::TipoDoIdentificador(nome.toLower()), i) << nome.toStdString();
        }
    }
}

// TipoDoNome differs from TipoDoIdentificador in two ways: it also takes "RZORV" for the header,
// and it throws EConversaoRegistro where the other returns -1.
TEST(RegrasAnalisador, TypeFromNameOfAnImportLine) {
    EXPECT_EQ(TRegrasAnalisador::TipoDoNome(u"ZORV"), TTipoRegistro::RZORV);
    EXPECT_EQ(TRegrasAnalisador::TipoDoNome(u"Zorv"), TTipoRegistro::RZORV);
    EXPECT_EQ(TRegrasAnalisador::TipoDoNome(u"RZORV"), TTipoRegistro::RZORV);
    EXPECT_EQ(TRegrasAnalisador::TipoDoNome(u"bpfrra"), TTipoRegistro::BPFRRA);
    EXPECT_EQ(TRegrasAnalisador::TipoDoNome(u"VRPDE"), TTipoRegistro::VRPDE);
    for (const char16_t* tag : {u"XPTO", u"", u"zorv"}) {
        try {
            TRegrasAnalisador::TipoDoNome(QStringView(tag));
            // Reached only when nothing was thrown. The failure is not fatal, so the remaining
            // tags are still tried.
            ADD_FAILURE() << "no exception for " << QString::fromUtf16(tag).toStdString();
        } catch (const EConversaoRegistro& e) {
            EXPECT_EQ(e.Mensagem(), "erro ao converter, registro desconhecido");
        }
    }
}

TEST(RegrasAnalisador, NamesGroupsLevelsAndHeads) {
    EXPECT_EQ(TRegrasAnalisador::NomeDoTipo(TTipoRegistro::RZORV), "ZORV");
    EXPECT_EQ(TRegrasAnalisador::NomeDoTipo(TTipoRegistro::RIP65), "RIP65");
    EXPECT_EQ(TRegrasAnalisador::Delimitador(), u'|');
    // Every name but the header's converts back to its own type.
    for (int t = 1; t < kQtdTiposRegistro; ++t) {
        const auto tipo = static_cast<TTipoRegistro>(t);
        EXPECT_EQ(TRegrasAnalisador::TipoDoIdentificador(TRegrasAnalisador::NomeDoTipo(tipo)), t);
    }

    struct Caso {
        TTipoRegistro tipo;
        int grupo;
        int nivel;
        bool cabeca;
        bool beneficiario;
    };
    using T = TTipoRegistro;
    // Group and level are independent of each other: BPFDEC and RTRT share group 18 but have
    // levels 3 and 0. Level does not decide the head flag either, as IDREC and OPSE are both level
    // 2 and only OPSE is a head.
    const Caso casos[] = {
        {T::RZORV, 0, 0, true, false},   {T::DECPJ, 0, 1, false, false},  {T::IDREC, 10, 2, false, false},
        {T::BPFDEC, 18, 3, false, true}, {T::BPJDEC, 18, 3, false, true}, {T::FCI, 3, 1, true, false},
        {T::BPJFCI, 18, 3, false, true}, {T::PROC, 6, 1, true, false},    {T::BPJPROC, 18, 3, false, true},
        {T::RRA, 9, 1, true, false},     {T::BPFRRA, 9, 3, false, true},  {T::RTRT, 18, 0, false, false},
        {T::RIO, 18, 0, false, false},   {T::DAJUD, 0, 0, false, false},  {T::QTMESES, 0, 0, false, false},
        {T::PSE, 11, 1, true, false},    {T::OPSE, 12, 2, true, false},   {T::TPSE, 13, 3, false, false},
        {T::DTPSE, 14, 0, false, false}, {T::RPDE, 15, 2, true, false},   {T::BRPDE, 16, 3, false, false},
        {T::VRPDE, 17, 0, false, false}, {T::INF, 19, 0, false, false},   {T::FIMZORV, 20, 0, false, false},
    };
    for (const Caso& c : casos) {
        // Adds the record name to a failure message, since the four checks below would otherwise
        // not show which row failed.
        SCOPED_TRACE(TRegrasAnalisador::NomeDoTipo(c.tipo).toStdString());
        EXPECT_EQ(TRegrasAnalisador::GrupoDoTipo(c.tipo), c.grupo);
        EXPECT_EQ(TRegrasAnalisador::NivelDoTipo(c.tipo), c.nivel);
        EXPECT_EQ(TRegrasAnalisador::EhCabecaDeBloco(c.tipo), c.cabeca);
        EXPECT_EQ(TRegrasAnalisador::EhBeneficiario(c.tipo), c.beneficiario);
    }
    // The table marks five types as beneficiaries, so a total of seven also pins down that exactly
    // two types outside it are.
    int beneficiarios = 0;
    for (int t = 0; t < kQtdTiposRegistro; ++t)
        beneficiarios += TRegrasAnalisador::EhBeneficiario(static_cast<TTipoRegistro>(t)) ? 1 : 0;
    EXPECT_EQ(beneficiarios, 7);
}

TEST(RegrasAnalisador, NestingOperations) {
    using T = TTipoRegistro;
    TRegrasAnalisador r;
    // Setting every flag before an operation makes whatever is missing afterwards exactly what
    // that operation cleared.
    const auto marcaTodos = [&r] {
        for (int t = 0; t < kQtdTiposRegistro; ++t)
            r.MarcaTipoNoBloco(static_cast<T>(t));
    };
    const auto marcados = [&r] {
        QList<T> lista;
        for (int t = 0; t < kQtdTiposRegistro; ++t) {
            if (r.TipoNoBloco(static_cast<T>(t)))
                lista.append(static_cast<T>(t));
        }
        return lista;
    };
    // Builds the expected list in ascending type order, the same order marcados uses, so the two
    // lists compare equal whatever the order of the exceptions passed in.
    const auto todosMenos = [](std::initializer_list<T> fora) {
        QList<T> lista;
        for (int t = 0; t < kQtdTiposRegistro; ++t) {
            if (std::find(fora.begin(), fora.end(), static_cast<T>(t)) == fora.end())
                lista.append(static_cast<T>(t));
        }
        return lista;
    };

    marcaTodos();
    // Each value set here differs from what is expected after Reinicia, so a field that was not
    // reset would show up.
    r.SetBloco(T::PROC);
    r.SetInfValido(true);
    r.SetLinhaUnicoPorPai(T::RTRT, 7);
    r.SetLinhaUnico(T::RESPO, 2);
    r.AdicionaBeneficiarioInf("12345678909", 90);
    r.Reinicia();
    EXPECT_EQ(r.Bloco(), T::RZORV);
    EXPECT_FALSE(r.InfValido());
    EXPECT_EQ(r.LinhaUnicoPorPai(T::RTRT), 0);
    EXPECT_EQ(r.LinhaUnico(T::RESPO), 2); // kept until LimpaUnicos
    EXPECT_EQ(r.QtdBeneficiariosInf(), 0);
    EXPECT_EQ(r.LinhaBeneficiarioInf("12345678909"), 0);
    // Flags of RESPO..DECPJ and the value records up to RIO are left as they were.
    EXPECT_EQ(marcados(),
              todosMenos({T::IDREC,  T::FCI,     T::PROC,    T::RRA,    T::BPFDEC, T::BPJDEC, T::BPFFCI,
                          T::BPJFCI, T::BPFPROC, T::BPJPROC, T::BPFRRA, T::PSE,    T::OPSE,   T::TPSE,
                          T::DTPSE,  T::RPDE,    T::BRPDE,   T::VRPDE,  T::INF,    T::FIMZORV}));
    r.LimpaUnicos();
    EXPECT_EQ(r.LinhaUnico(T::RESPO), 0);

    // Flags are set again before each operation; otherwise those cleared by the previous one would
    // be counted as cleared by this one.
    marcaTodos();
    // Clears less than Reinicia: the flags of RRA, PSE and RPDE survive here, while the other
    // seventeen that Reinicia clears are cleared too.
    r.IniciaBloco();
    EXPECT_TRUE(r.TipoNoBloco(T::RRA)); // an RRA flag set before stays
    EXPECT_EQ(marcados(), todosMenos({T::IDREC, T::FCI, T::PROC, T::BPFDEC, T::BPJDEC, T::BPFFCI, T::BPJFCI,
                                      T::BPFPROC, T::BPJPROC, T::BPFRRA, T::OPSE, T::TPSE, T::DTPSE, T::BRPDE,
                                      T::VRPDE, T::INF, T::FIMZORV}));

    marcaTodos();
    // These six are the block heads from the table in the previous test, without RZORV, whose flag
    // stays set.
    r.LimpaCabecas();
    EXPECT_EQ(marcados(), todosMenos({T::FCI, T::PROC, T::RRA, T::RPDE, T::PSE, T::OPSE}));

    marcaTodos();
    // Reaches further than EhBeneficiario: besides the seven beneficiary types it clears BRPDE and
    // DTPSE, for which EhBeneficiario returns false.
    r.LimpaBeneficiarios();
    EXPECT_EQ(marcados(), todosMenos({T::BPFDEC, T::BPJDEC, T::BPFFCI, T::BPJFCI, T::BPFPROC, T::BPJPROC,
                                      T::BPFRRA, T::BRPDE, T::DTPSE}));

    marcaTodos();
    // Compared with LimpaBeneficiarios, this also clears IDREC and RPDE but leaves DTPSE set.
    r.LimpaCodigo();
    EXPECT_EQ(marcados(), todosMenos({T::IDREC, T::BPFDEC, T::BPJDEC, T::BPFFCI, T::BPJFCI, T::BPFPROC,
                                      T::BPJPROC, T::BPFRRA, T::RPDE, T::BRPDE}));

    marcaTodos();
    r.LimpaTitular();
    EXPECT_EQ(marcados(), todosMenos({T::TPSE, T::DTPSE}));

    // Set again because Reinicia has already put this line back to 0, which would make the check
    // below pass without LimpaUnicosPorPai doing anything.
    r.SetLinhaUnicoPorPai(T::RTRT, 7);
    r.LimpaUnicosPorPai();
    EXPECT_EQ(r.LinhaUnicoPorPai(T::RTRT), 0);
    r.Reinicia();
}

TEST(RegrasAnalisador, InfBeneficiaries) {
    TRegrasAnalisador r;
    // Resetting first ties the empty result below to Reinicia and not to the state left by
    // construction.
    r.Reinicia();
    EXPECT_TRUE(r.UltimoBeneficiarioInf().isEmpty());
    r.AdicionaBeneficiarioInf("11111111111", 40);
    r.AdicionaBeneficiarioInf("22222222222", 41);
    EXPECT_EQ(r.QtdBeneficiariosInf(), 2);
    EXPECT_EQ(r.UltimoBeneficiarioInf(), "22222222222");
    EXPECT_EQ(r.LinhaBeneficiarioInf("22222222222"), 41);
    // A line of 0 means the beneficiary was not recorded, so real entries need a line number other
    // than 0.
    EXPECT_EQ(r.LinhaBeneficiarioInf("33333333333"), 0);
    r.Reinicia();
}

TEST(RegrasAnalisador, LogPathFollowsTheProgramFolder) {
    // Declared before the analyser is asked for its path, since the result is expected to lie
    // under this folder, and kept alive until the folder check at the end.
    test::TempHome home;
    const QString caminho = TRegrasAnalisador().CaminhoLog();
    EXPECT_TRUE(caminho.startsWith(home.path()));
    EXPECT_TRUE(caminho.endsWith("/DADOS/TEMP/dec.log")) << caminho.toStdString();
    // Only the folder has to exist once the path has been requested; dec.log itself is not
    // checked.
    EXPECT_TRUE(QDir(QFileInfo(caminho).path()).exists());
}

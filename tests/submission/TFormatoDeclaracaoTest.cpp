/*
 * Pins down the text format of declaration files and the digests taken over them. Stored amounts
 * become cents, a row of monthly amounts becomes one delimited record, and a finished line is
 * checked against the layout, with a shortcut for value records compared to the full check. The
 * last tests hash temporary files and compare the results with Qt's MD5 and with the separately
 * computed control text.
 */
#include <gtest/gtest.h>

#include <array>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "submission/EGravacao.h"
#include "submission/Md5Arquivo.h"
#include "submission/TFormatoDeclaracao.h"
#include "submission/TfoGravacao.h"

namespace zorv {
namespace {

using F = TFormatoDeclaracao;

TEST(TFormatoDeclaracao, CheckDigitsAndPadding) {
    // Nine digits gain two check digits. Eight are first padded on the left, so "12345678" becomes
    // "012345678" and then gains "90". GeraCNPJ does not pad: ten digits come back unchanged.
    EXPECT_EQ(F::GeraCPF(QStringLiteral("123456789")), QStringLiteral("12345678909"));
    EXPECT_EQ(F::GeraCPF(QStringLiteral("12345678")), QStringLiteral("01234567890"));
    EXPECT_EQ(F::GeraCNPJ(QStringLiteral("112223330001")), QStringLiteral("11222333000181"));
    EXPECT_EQ(F::GeraCNPJ(QStringLiteral("1122233300")), QStringLiteral("1122233300"));
    // Neighbouring matches share a bar, so one ordinary replacement pass would skip the middle
    // zero and give "X||0||1||". The expected text shows that every zero field must go.
    EXPECT_EQ(F::Substituistring(QStringLiteral("X|0|0|0|1|0|"), QStringLiteral("|0|"), QStringLiteral("||")),
              QStringLiteral("X||||1||"));
    EXPECT_TRUE(F::testapoderjudicial(QStringLiteral("T")));
    EXPECT_FALSE(F::testapoderjudicial(QStringLiteral("t")));
}

TEST(TFormatoDeclaracao, CentsRoundHalfAwayFromZero) {
    // Stored amounts carry two digits beyond the cent: 12345600 is 123456 cents, 49 rounds to 0
    // and 50 to 1, with the same distance rule below zero. Decimos divides by 1000.
    EXPECT_EQ(F::Centavos(12345600), 123456);
    EXPECT_EQ(F::Centavos(49), 0);
    EXPECT_EQ(F::Centavos(50), 1);
    EXPECT_EQ(F::Centavos(-50), -1);
    EXPECT_EQ(F::Decimos(125000), 125);
    EXPECT_EQ(F::DataArquivo(QDate(2012, 5, 10)), QStringLiteral("20120510"));
    // 30 December 1899, day zero of OLE-style dates, counts as no date, just like an invalid
    // QDate.
    EXPECT_TRUE(F::DataArquivo(QDate(1899, 12, 30)).isEmpty());
    EXPECT_TRUE(F::DataArquivo(QDate()).isEmpty());
}

TEST(TFormatoDeclaracao, ValueRecordRule) {
    using M = std::array<qint64, 13>;
    const struct {
        const char* nome;
        M valores;
        bool dozeMeses;
        const char* esperado;
    } casos[] = {
        {"fourth month only",
         {0, 0, 0, 1500000, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         false,
         "RTRT||||15000||||||||||"},
        {"thirteenth only", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10000}, false, "RTRT|||||||||||||100|"},
        {"all zero", {}, false, ""},
        {"cancel out", {10000, -10000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false, ""},
        {"below half a cent", {40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false, ""},
        {"one month of whole cents among crumbs",
         {40, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 60},
         false,
         "RTRT|||||||||||||1|"},
        {"twelve months and the empty thirteenth",
         {0, 0, 30000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         true,
         "RTRT|||300|||||||||||"},
    };
    // A zero field is written blank, but its bar stays, so the record has fourteen bars even when
    // only twelve values are passed. "Cancel out" gives an empty text although one month is
    // negative: a zero total settles the matter before the sign is looked at.
    for (const auto& c : casos)
        EXPECT_EQ(F::RegistroMensal(QStringLiteral("RTRT"),
                                    std::span<const qint64>(c.valores.data(), c.dozeMeses ? 12 : 13),
                                    c.dozeMeses),
                  QString::fromLatin1(c.esperado))
            << c.nome;
    // The total is positive, 40000, yet the negative month makes the record impossible to write,
    // so it throws.
    const M negativo = {-10000, 50000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_THROW(F::RegistroMensal(QStringLiteral("RTRT"), negativo, false), EGravacao);
}

TEST(TFormatoDeclaracao, LinesAreCheckedAgainstTheWrittenLayout) {
    // VerificaLinha returns the reason for refusal, so an empty text means the line is accepted.
    EXPECT_TRUE(F::VerificaLinha(QStringLiteral("ZORV|2013|2012|N||7C2DE7J|")).isEmpty());
    EXPECT_TRUE(F::VerificaLinha(QStringLiteral("RTRT||||15000||||||||||")).isEmpty());
    EXPECT_TRUE(F::VerificaLinha(QStringLiteral("IDREC|0561|")).isEmpty());
    const char* const recusadas[] = {
        "ZORV|2013|2012|N||7C2DE7J",                            // no final delimiter
        "RTRT||||15000|||||||||",                               // a month short
        "RTRT|-500|||||||||||||",                               // not digits
        "INF|11122233396|%1|",                                  // over 200 characters (filled below)
        "DECPJ|11222333000181|X|0|00000000000|N|N|N|N|N|N|X||", // S or N only
        "BPFDEC|1112223339|NOME||",                             // CPF of ten digits
        "XYZ|1|",                                               // unknown record
    };
    for (const char* r : recusadas) {
        QString linha = QString::fromLatin1(r);
        // 201 characters, one more than the field takes, so this case fails on length alone.
        if (linha.contains(QStringLiteral("%1")))
            linha = linha.arg(QString(201, u'A'));
        EXPECT_FALSE(F::VerificaLinha(linha).isEmpty()) << r;
    }
}

// The shortcut for value records never passes a line the full check refuses,
// and takes the common ones; its bytes are the text record's.
TEST(TFormatoDeclaracao, ValueRecordsPassedBySizeArePassedByTheFullCheck) {
    using M = std::array<qint64, 13>;
    const struct {
        const char* tag;
        M valores;
        bool dozeMeses;
        bool atalho;
    } casos[] = {
        {"RTRT", {0, 0, 0, 1500000, 0, 0, 0, 0, 0, 0, 0, 0, 10000}, false, true},
        {"RTIRF",
         {10000, 20000, 30000, 40000, 50000, 60000, 70000, 80000, 90000, 100000, 110000, 120000, 130000},
         false,
         true},
        {"RTPA", {0, 0, 30000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true, true},
        {"ESDJ", {0, 50000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false, true},
        // More digits than the field admits.
        {"RTRT", {0, 0, 0, 999999999999999999, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false, false},
        // Not a record of the layout.
        {"XYZW", {10000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false, false},
    };
    for (const auto& c : casos) {
        const std::span<const qint64> valores(c.valores.data(), c.dozeMeses ? 12 : 13);
        // Starts with leftover text to show that the call replaces the buffer instead of appending
        // to it.
        QByteArray linha("lixo");
        // Receives the size of the widest value written, which the shortcut uses in place of
        // reading the fields again.
        int maior = 0;
        ASSERT_TRUE(F::RegistroMensal(QByteArrayView(c.tag), valores, c.dozeMeses, linha, &maior)) << c.tag;
        const QString texto = F::RegistroMensal(QString::fromLatin1(c.tag), valores, c.dozeMeses);
        EXPECT_EQ(QString::fromLatin1(linha), texto) << c.tag;
        // The shortcut sees only the layout, the number of bars and the widest size. An unknown
        // tag such as XYZW yields a layout that it turns down.
        const bool atalho = F::AceitaValores(F::LeiauteDe(QString::fromLatin1(c.tag)), linha.count('|'),
                                             maior, F::Declarante{});
        EXPECT_EQ(atalho, c.atalho) << c.tag;
        // In these cases both checks agree in both directions: what the shortcut turns down, the
        // full check refuses as well.
        if (atalho)
            EXPECT_TRUE(F::VerificaLinha(texto).isEmpty()) << c.tag;
        else
            EXPECT_FALSE(F::VerificaLinha(texto).isEmpty()) << c.tag;
    }
    // A twelve-month record counted as thirteen fields is left to the full check.
    const F::Leiaute rtrt = F::LeiauteDe(u"RTRT");
    // Fourteen bars are the tag and thirteen fields; with thirteen bars one field is missing.
    EXPECT_TRUE(F::AceitaValores(rtrt, 14, 5, F::Declarante{}));
    EXPECT_FALSE(F::AceitaValores(rtrt, 13, 5, F::Declarante{}));
    QByteArray linha("lixo");
    // All zeros mean there is no record: the call returns false and empties the buffer, so a
    // caller cannot write the previous line again.
    EXPECT_FALSE(F::RegistroMensal("RTRT", M{}, false, linha));
    EXPECT_TRUE(linha.isEmpty());
}

TEST(TFormatoDeclaracao, ThePersonDeclarantIsNotItsOwnRraBeneficiary) {
    const QString linha = QStringLiteral("BPFRRA|12345678909|CARLOS|SALARIOS||");
    // The same line is checked against four declarants. Refusal needs both kind 1, a person, and
    // an equal number; kind 2 with the same number passes, and so does the default declarant,
    // which is not yet known.
    const struct {
        const char* nome;
        F::Declarante declarante;
        bool recusada;
    } casos[] = {
        {"the person declarant itself", {1, QStringLiteral("12345678909")}, true},
        {"another person", {1, QStringLiteral("11122233396")}, false},
        {"a company declarant", {2, QStringLiteral("12345678909")}, false},
        {"declarant not yet known", {}, false},
    };
    for (const auto& c : casos) {
        const QString motivo = F::VerificaLinha(linha, c.declarante);
        EXPECT_EQ(!motivo.isEmpty(), c.recusada) << c.nome << ": " << motivo.toStdString();
        if (c.recusada) {
            EXPECT_TRUE(motivo.endsWith(QStringLiteral("O declarante não pode ser beneficiário dele mesmo")))
                << motivo.toStdString();
        }
    }
    // Other records carrying the declarant's CPF are not this rule's concern.
    EXPECT_TRUE(
        F::VerificaLinha(QStringLiteral("BPFDEC|12345678909|CARLOS||"), {1, QStringLiteral("12345678909")})
            .isEmpty());
}

TEST(Md5Arquivo, DigestWithoutTheTailAndAMissingFileLeavesTheDigest) {
    QTemporaryDir pasta;
    const QString nome = QDir(pasta.path()).filePath(QStringLiteral("a.bin"));
    QFile f(nome);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QByteArray dados(1300, 'x');
    dados += "cauda";
    f.write(dados);
    f.close();
    md5::Digest d{};
    // The last five bytes, "cauda", stay out of the digest: 1300 of the 1305 bytes are hashed.
    ASSERT_TRUE(md5dll::CalculaMD5Arquivo(nome, 5, d));
    // Both sides are the sixteen raw bytes, not hexadecimal text.
    EXPECT_EQ(md5dll::DigestParaTexto(d),
              QCryptographicHash::hash(dados.chopped(5), QCryptographicHash::Md5));
    // A tail longer than the file leaves nothing to hash, and the call still succeeds with the
    // digest of empty data.
    ASSERT_TRUE(md5dll::CalculaMD5Arquivo(nome, 99999, d));
    EXPECT_EQ(md5dll::DigestParaTexto(d), QCryptographicHash::hash(QByteArray(), QCryptographicHash::Md5));
    EXPECT_EQ(md5dll::TamanhoArquivo(nome), 1305);
    EXPECT_EQ(md5dll::TamanhoArquivo(nome + u'x'), -1);

    // Filled with a known value so that any write by the failing call would show.
    md5::Digest intacto;
    intacto.fill(7);
    EXPECT_FALSE(md5dll::CalculaMD5(nome + u'x', intacto));
    for (const quint8 b : intacto)
        EXPECT_EQ(b, 7);
}

TEST(Md5Arquivo, OnePassGivesTheDigestAndTheControlOfSeparateReads) {
    QTemporaryDir pasta;
    const QString nome = QDir(pasta.path()).filePath(QStringLiteral("b.bin"));
    // Several read blocks and a partial last one, or nothing at all.
    for (const int tamanho : {200'003, 0}) {
        QByteArray dados(tamanho, Qt::Uninitialized);
        // A varied pattern, so misplaced or repeated blocks change the digest. The largest
        // product, 200002 * 7919 = 1583815838, still fits in an int.
        for (int i = 0; i < tamanho; ++i)
            dados[i] = char((i * 7919) >> 3);
        QFile f(nome);
        // The second round reuses the name, and truncating is what makes the file really empty for
        // size 0.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(dados);
        f.close();
        md5::Digest d{};
        quint32 crc = 0;
        ASSERT_TRUE(md5dll::CalculaMD5ECrc32(nome, d, crc)) << tamanho;
        EXPECT_EQ(md5dll::DigestParaTexto(d), QCryptographicHash::hash(dados, QCryptographicHash::Md5));
        // The control from the combined pass must give the same text as the one CalculaControle
        // gets by reading the file on its own.
        EXPECT_EQ(TfoGravacao::TextoControle(crc), TfoGravacao::CalculaControle(nome));
    }
    md5::Digest d{};
    quint32 crc = 0;
    EXPECT_FALSE(md5dll::CalculaMD5ECrc32(nome + u'x', d, crc));
    // A folder's path exists but cannot be read as a file, so it fails just as a missing one does.
    EXPECT_FALSE(md5dll::CalculaMD5ECrc32(pasta.path(), d, crc));
}

} // namespace
} // namespace zorv

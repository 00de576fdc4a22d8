/*
 * Checks the checksum, the digest and the envelope that is written after the last byte of a data
 * file. The CRC and MD5 tests compare with published values and with zlib. The envelope tests
 * share a fixture that writes a small data file and opens a handle on it; values are set on the
 * handle and reach the file only through SalvarEnvelope or AnexarEnvelope. Calls report trouble by
 * return code, so the tests compare codes and then read the file again to see what was really
 * written. LimiteDeArquivo makes writes fail part of the way for the tests of a full disk.
 */
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <csignal>
#include <vector>

#include <zlib.h>

#include "platform/compressao/Crc32.h"
#include "platform/envelope/Envelope.h"
#include "platform/md5/Md5.h"

namespace zorv {
namespace {

TEST(Crc32, RegisterFromAllOnesComplementedIsTheStandardCheckValue) {
    // The function takes and returns the raw register: the caller seeds it with all ones and
    // complements the result, which is why ~registro is compared with the check value, once in
    // hexadecimal and once in decimal.
    const quint32 registro = compressao::CalculaCRC32("123456789", 0xFFFFFFFFu);
    EXPECT_EQ(~registro, 0xCBF43926u);
    EXPECT_EQ(~registro, 3421780262u);
    // Fed in two parts, the register carries over.
    EXPECT_EQ(compressao::CalculaCRC32("6789", compressao::CalculaCRC32("12345", 0xFFFFFFFFu)), registro);
    // No bytes leave the seed as it was.
    EXPECT_EQ(compressao::CalculaCRC32("", 0x12345678u), 0x12345678u);
}

// Every length around the folded blocks of 16 and 64 bytes, from any seed,
// gives zlib's register.
TEST(Crc32, AgreesWithZlibAtEveryLengthAndSeed) {
    // The buffer starts uninitialized and the loop gives each byte a value; the multiplication
    // scatters the bits so that neighbouring blocks differ and a skipped or swapped block changes
    // the result.
    QByteArray dados(70'000, Qt::Uninitialized);
    for (qsizetype i = 0; i < dados.size(); ++i)
        dados[i] = char((i * 2654435761u) >> 13);
    // Lengths 0 to 200 pass through every remainder of 16 and 64 several times; 4096 + 48 leaves
    // three blocks of 16 after the last full 64, and 69'999 leaves an odd tail.
    std::vector<qsizetype> tamanhos;
    for (qsizetype n = 0; n <= 200; ++n)
        tamanhos.push_back(n);
    for (const qsizetype n : {1023, 1024, 1025, 4096 + 48, 65'536, 69'999, 70'000})
        tamanhos.push_back(n);
    for (const quint32 semente : {0xFFFFFFFFu, 0u, 0x9ABCDEF0u})
        for (const qsizetype n : tamanhos) {
            // zlib complements the register on the way in and on the way out, so the seed is
            // complemented before the call and the result after it. Seed 0xFFFFFFFF, for instance,
            // becomes zlib's starting value 0.
            const uLong zlib =
                crc32(~semente & 0xFFFFFFFFu, reinterpret_cast<const Bytef*>(dados.constData()), uInt(n));
            ASSERT_EQ(compressao::CalculaCRC32(QByteArrayView(dados.constData(), n), semente), ~quint32(zlib))
                << n << " " << semente;
        }
}

// The three functions take no context, so the computation in progress is state they share, and the
// order Init, Update, Finalize is required. Finalize ends the computation: after it, both a second
// Finalize and an Update throw until the next Init.
TEST(Md5, DigestsOfRfc1321AndOneComputationAtATime) {
    const struct {
        QByteArray entrada;
        const char* hex;
    } casos[] = {{"", "d41d8cd98f00b204e9800998ecf8427e"},
                 {"abc", "900150983cd24fb0d6963f7d28e17f72"},
                 {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"}};
    for (const auto& c : casos) {
        md5::MD5_Init();
        md5::MD5_Update(c.entrada.constData(), c.entrada.size());
        md5::Digest d{};
        md5::MD5_Finalize(d);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(d.data()), 16).toHex(), QByteArray(c.hex));
    }
    md5::Digest d{};
    EXPECT_THROW(md5::MD5_Finalize(d), std::logic_error);
    EXPECT_THROW(md5::MD5_Update("x", 1), std::logic_error);
}

// Each test gets its own folder, data file and open handle. The data ends in CR LF and is 38 bytes
// long; tests that need data without a final line break rewrite the file under the open handle.
class EnvelopeTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_arquivo = QDir(m_pasta.path()).filePath(QStringLiteral("DECL.DEC"));
        QFile f(m_arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(m_dados);
        f.close();
        // The file is closed first, so its bytes are on disk when the handle is opened. A handle
        // is greater than zero, which sets it apart from the failure codes.
        m_h = envelope::Abrir(envelope::ModoArquivo, m_arquivo);
        ASSERT_GT(m_h, 0);
    }
    // This also runs after a test that closed the handle itself, and after a SetUp that failed
    // with m_h still 0, so the result is not checked.
    void TearDown() override { envelope::Fechar(m_h); }
    // Reads from disk on every call, so it shows what a save left there and not what the handle
    // holds. A file that cannot be opened reads as empty.
    QByteArray conteudo() const {
        QFile f(m_arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir m_pasta;
    QString m_arquivo;
    QByteArray m_dados = "ZORV|2013|2012|N||7C2DE7J|\r\nFIMZORV|\r\n";
    int m_h = 0;
};

TEST_F(EnvelopeTest, SavedAfterTheLastByteAndItsSizeIsAskedBack) {
    EXPECT_EQ(envelope::GetTamanhoEnvelope(m_h), 0);
    const QByteArray hash = QCryptographicHash::hash(m_dados, QCryptographicHash::Md5);
    EXPECT_EQ(envelope::SetValor(m_h, QStringLiteral("nome"), QStringLiteral("Ação & \"Cia\" <x>")), 0);
    // The raw 16 bytes go in; the Base64 form is made by the library, as the comparison with
    // hash.toBase64() below shows.
    EXPECT_EQ(envelope::SetValorB64(m_h, QStringLiteral("hash_arquivo"), hash), 0);
    EXPECT_EQ(envelope::SetValor(m_h, QStringLiteral("controle_qxa"), QStringLiteral("0012345678")), 0);
    EXPECT_EQ(envelope::SalvarEnvelope(m_h), 0);

    const QByteArray tudo = conteudo();
    ASSERT_TRUE(tudo.startsWith(m_dados));
    const qint64 tamanho = envelope::GetTamanhoEnvelope(m_h);
    // The size counts the envelope alone, without the data before it.
    EXPECT_EQ(tamanho, tudo.size() - m_dados.size());
    const QList<QByteArray> linhas = tudo.mid(m_dados.size()).split('\n');
    // The readers' rule: after the first quote, less the last three characters.
    const auto valor = [&](const QByteArray& marca) {
        // Splitting at LF leaves a CR on each line, removed first; then exactly three characters
        // may follow the value. If the text ends in LF the last piece is empty, and chop does
        // nothing to it.
        for (QByteArray l : linhas) {
            l.chop(1); // CR
            if (l.contains(marca))
                return l.mid(l.indexOf('"') + 1).chopped(3);
        }
        return QByteArray();
    };
    EXPECT_EQ(valor("id valor="), hash.toBase64());
    EXPECT_EQ(valor("controle_qxa"), "0012345678");
    // Accented letters are written as one byte each, and the four markup characters as entities.
    // An unescaped quote or bracket in the value would break the readers' rule.
    EXPECT_EQ(valor("<nome "), "A\xE7\xE3o &amp; &quot;Cia&quot; &lt;x&gt;");

    // Saving again replaces the envelope instead of stacking a second one.
    EXPECT_EQ(envelope::SetValor(m_h, QStringLiteral("controle_qxa"), QStringLiteral("9999999999")), 0);
    // The new number has ten digits like the old one, so an equal file size shows that the other
    // values stayed in the handle after the first save and were written again.
    EXPECT_EQ(envelope::SalvarEnvelope(m_h), 0);
    const QByteArray depois = conteudo();
    EXPECT_EQ(depois.size(), tudo.size());
    EXPECT_EQ(depois.count("<envelope_zorv>"), 1);
    EXPECT_TRUE(depois.contains("9999999999"));
}

TEST_F(EnvelopeTest, CodesOfTheLibrary) {
    // A handle without values has nothing to save, and says so instead of writing an empty
    // envelope.
    EXPECT_EQ(envelope::SalvarEnvelope(m_h), envelope::EnvelopeInexistente);
    EXPECT_EQ(envelope::SetValor(m_h, QStringLiteral("desconhecida"), QStringLiteral("1")),
              envelope::AtributoNaoEncontrado);
    // The number must have ten digits, so both three and eleven are refused with the same code.
    // The last name is refused because its character has no place in the one-byte text that the
    // envelope holds.
    const struct {
        const char* chave;
        const char* valor;
        int codigo;
    } invalidos[] = {{"controle_qxa", "123", -120},
                     {"controle_qxa", "12345678901", -120},
                     {"ni", "1234", -112},
                     {"ni_tipo", "rg", -113},
                     {"uf", "d", -116},
                     {"retificadora", "2", -103},
                     {"exercicio_arquivo", "12", -107},
                     {"nome", "  ", -110},
                     {"nome", "\u4e2d", -110}};
    for (const auto& c : invalidos)
        EXPECT_EQ(envelope::SetValor(m_h, QString::fromUtf8(c.chave), QString::fromUtf8(c.valor)), c.codigo)
            << c.chave << "=" << c.valor;
    // One byte short of an MD5 digest.
    EXPECT_EQ(envelope::SetValorB64(m_h, QStringLiteral("hash_arquivo"), QByteArray(15, 'x')), -117);
    EXPECT_EQ(envelope::CodigoAtributo(QStringLiteral("competencia_periodo")), -108);

    EXPECT_EQ(envelope::Abrir(envelope::ModoArquivo, m_arquivo + QStringLiteral("x")),
              envelope::ArquivoInexistente);
    EXPECT_EQ(envelope::Limpar(987654), envelope::HandleInvalido);
    // With a value set there is something to save, so the code that follows comes from the missing
    // file.
    EXPECT_EQ(envelope::SetValor(m_h, QStringLiteral("sistema"), QStringLiteral("ZORV")), 0);
    QFile::remove(m_arquivo);
    EXPECT_EQ(envelope::SalvarEnvelope(m_h), envelope::ArquivoInexistente);
    EXPECT_EQ(envelope::Fechar(m_h), 0);
    EXPECT_EQ(envelope::SetValor(m_h, QStringLiteral("sistema"), QStringLiteral("ZORV")),
              envelope::HandleInvalido);
}

// After Limpar the handle is still open but behaves like a new one: the save is refused and the
// data file stays untouched.
TEST_F(EnvelopeTest, LimparForgetsTheValues) {
    EXPECT_EQ(envelope::SetValor(m_h, QStringLiteral("sistema"), QStringLiteral("ZORV")), 0);
    EXPECT_EQ(envelope::Limpar(m_h), 0);
    EXPECT_EQ(envelope::SalvarEnvelope(m_h), envelope::EnvelopeInexistente);
    EXPECT_EQ(conteudo(), m_dados);
}

// The process may write files up to `limite` bytes while it lives: a full disk
// for this process, without mounting one.
class LimiteDeArquivo {
public:
    // The limit holds for the whole process and each file it writes, so keep the object in a small
    // scope around the one call that has to fail.
    explicit LimiteDeArquivo(rlim_t limite) {
        ::getrlimit(RLIMIT_FSIZE, &m_antes);
        // By default this signal ends the process. Ignored, it lets the write past the limit
        // return an error, which is what the code under test must handle, so it comes before the
        // limit is set.
        m_sinal = std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit changes. Lowering the hard one could not be undone by an ordinary
        // user, and the destructor would fail to restore it.
        const rlimit novo{limite, m_antes.rlim_max};
        m_ok = ::setrlimit(RLIMIT_FSIZE, &novo) == 0;
    }
    ~LimiteDeArquivo() {
        ::setrlimit(RLIMIT_FSIZE, &m_antes);
        // The signal comes back after the limit, so at no moment is a low limit combined with the
        // default action.
        std::signal(SIGXFSZ, m_sinal);
    }
    bool ok() const { return m_ok; }

private:
    rlimit m_antes{};
    void (*m_sinal)(int) = nullptr;
    bool m_ok = false;
};

TEST_F(EnvelopeTest, FailedSaveOnAFullDiskLeavesTheFileAsItWas) {
    ASSERT_TRUE(QFile::setPermissions(m_arquivo, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    EXPECT_EQ(envelope::SetValor(m_h, QStringLiteral("sistema"), QStringLiteral("ZORV")), 0);
    ASSERT_EQ(envelope::SalvarEnvelope(m_h), 0);
    const QByteArray antes = conteudo();
    const qint64 tamanhoAntes = envelope::GetTamanhoEnvelope(m_h);
    ASSERT_GT(tamanhoAntes, 0);

    // The new envelope is longer than the room left.
    EXPECT_EQ(envelope::SetValor(m_h, QStringLiteral("nome"), QString(200, u'N')), 0);
    {
        // Room for the file as it stands plus 16 bytes, while the new name alone adds 200
        // characters.
        const LimiteDeArquivo cheio(rlim_t(antes.size() + 16));
        ASSERT_TRUE(cheio.ok());
        EXPECT_EQ(envelope::SalvarEnvelope(m_h), envelope::ErroGravacao);
    }
    EXPECT_EQ(conteudo(), antes);
    EXPECT_EQ(envelope::GetTamanhoEnvelope(m_h), tamanhoAntes);
    // Hidden files are listed too, so a temporary file left behind by the failed save would show
    // up.
    EXPECT_EQ(QDir(m_pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"DECL.DEC"});

    // With room again the save goes through, and the file keeps its permissions.
    ASSERT_EQ(envelope::SalvarEnvelope(m_h), 0);
    const QByteArray depois = conteudo();
    EXPECT_TRUE(depois.startsWith(m_dados));
    EXPECT_EQ(depois.count("<envelope_zorv>"), 1);
    // No value was set again since the failure: the handle kept the long name and this save wrote
    // it.
    EXPECT_EQ(envelope::GetTamanhoEnvelope(m_h), depois.size() - m_dados.size());
    // On Unix, Qt reports the current user's rights next to the owner's, hence the two extra
    // flags.
    EXPECT_EQ(QFile::permissions(m_arquivo),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadUser | QFile::WriteUser);
}

// Appended in place, the envelope has the bytes a save writes, for data with
// and without a final line break and for a file that already has one; a
// full disk cuts the file back to its data.
TEST_F(EnvelopeTest, AppendedInPlaceItIsTheSavedEnvelope) {
    const QString copia = QDir(m_pasta.path()).filePath(QStringLiteral("COPIA.DEC"));
    for (const QByteArray& dados : {m_dados, QByteArray("ZORV|2013|2012|N||7C2DE7J|\r\nFIMZORV|")}) {
        SCOPED_TRACE(dados.toStdString());
        // Both files go back to bare data in each round, because the previous round left an
        // envelope in them. m_h stays open across this, while h is opened anew.
        for (const QString& f : {m_arquivo, copia}) {
            QFile q(f);
            ASSERT_TRUE(q.open(QIODevice::WriteOnly | QIODevice::Truncate));
            q.write(dados);
        }
        const int h = envelope::Abrir(envelope::ModoArquivo, copia);
        ASSERT_GT(h, 0);
        // Same values in the same order on both handles, since the two files are compared byte by
        // byte.
        for (const int handle : {m_h, h}) {
            EXPECT_EQ(envelope::SetValor(handle, QStringLiteral("nome"), QStringLiteral("Ação & \"Cia\"")),
                      0);
            EXPECT_EQ(
                envelope::SetValor(handle, QStringLiteral("controle_qxa"), QStringLiteral("0000000001")), 0);
        }
        ASSERT_EQ(envelope::SalvarEnvelope(m_h), 0);
        ASSERT_EQ(envelope::AnexarEnvelope(h), 0);
        QFile q(copia);
        ASSERT_TRUE(q.open(QIODevice::ReadOnly));
        EXPECT_EQ(q.readAll(), conteudo());
        q.close();

        // One more time: the envelope is replaced, not stacked.
        EXPECT_EQ(envelope::SetValor(h, QStringLiteral("controle_qxa"), QStringLiteral("0000000002")), 0);
        ASSERT_EQ(envelope::AnexarEnvelope(h), 0);
        ASSERT_TRUE(q.open(QIODevice::ReadOnly));
        const QByteArray tudo = q.readAll();
        q.close();
        EXPECT_EQ(tudo.count("<envelope_zorv>"), 1);
        // The envelope begins right after the data with nothing inserted, so without a final line
        // break its first line shares the line of FIMZORV|.
        EXPECT_TRUE(tudo.startsWith(QByteArray(dados + "<envelope_zorv>\r\n")));
        EXPECT_EQ(envelope::GetTamanhoEnvelope(h), tudo.size() - dados.size());
        envelope::Fechar(h);
    }

    QFile q(m_arquivo);
    ASSERT_TRUE(q.open(QIODevice::WriteOnly | QIODevice::Truncate));
    q.write(m_dados);
    q.close();
    EXPECT_EQ(envelope::SetValor(m_h, QStringLiteral("nome"), QString(200, u'N')), 0);
    {
        // The limit is 38 + 16 = 54 bytes, and the opening tag with its CR LF already takes 17.
        // The append has to fail after the data, and the file must return to its 38 bytes.
        const LimiteDeArquivo cheio(rlim_t(m_dados.size() + 16));
        ASSERT_TRUE(cheio.ok());
        EXPECT_EQ(envelope::AnexarEnvelope(m_h), envelope::ErroGravacao);
    }
    EXPECT_EQ(conteudo(), m_dados);
}

TEST_F(EnvelopeTest, FileWithoutAFinalLineBreakGetsAnEnvelopeThatReadsBack) {
    const QByteArray dados = "ZORV|2013|2012|N||7C2DE7J|\r\nFIMZORV|";
    {
        QFile f(m_arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(dados);
    }
    // The first round adds an envelope to bare data; the second has to find an envelope that does
    // not begin at the start of a line, and replace it.
    for (const char* controle : {"0000000001", "0000000002"}) {
        EXPECT_EQ(envelope::SetValor(m_h, QStringLiteral("controle_qxa"), QString::fromLatin1(controle)), 0);
        ASSERT_EQ(envelope::SalvarEnvelope(m_h), 0) << controle;
        const QByteArray tudo = conteudo();
        EXPECT_TRUE(tudo.startsWith(QByteArray(dados + "<envelope_zorv>\r\n"))) << controle;
        EXPECT_EQ(envelope::GetTamanhoEnvelope(m_h), tudo.size() - dados.size()) << controle;
        EXPECT_EQ(tudo.count("<envelope_zorv>"), 1) << controle;
        EXPECT_TRUE(tudo.contains(controle)) << controle;
    }
}

} // namespace
} // namespace zorv

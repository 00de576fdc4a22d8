/*
 * Analyses randomly damaged copies of the import fixtures twice each and requires both runs to
 * agree, so that a result depending on anything but the file's bytes shows up. muta damages the
 * bytes, analisa runs one complete analysis on new state and returns the log with a text digest,
 * and the test compares the pairs. One Sorteio serves the file choice, the damage and the layout
 * version, so one extra draw anywhere changes the cases after it.
 */
#include "import/TArquivoDados.h"
#include "support/AnaliseHarness.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace zorv;

namespace {

// A fixed-seed generator: the same mutations on every run.
class Sorteio {
public:
    explicit Sorteio(quint64 semente) : m_estado(semente) {}
    // The top 31 bits are used because the low bits of such a generator repeat after short cycles.
    // The result lies in 0 to n - 1, and n must not be zero.
    quint32 Ate(quint32 n) {
        m_estado = m_estado * 6364136223846793005ULL + 1442695040888963407ULL;
        return quint32(m_estado >> 33) % n;
    }

private:
    quint64 m_estado;
};

// One of the mutations the fuzz target also meets: a byte changed, a byte
// removed, a line repeated or dropped, a delimiter or a tag inserted, the
// file cut short.
QByteArray muta(QByteArray b, Sorteio& s) {
    static const char* const tags[] = {"IDREC|", "BPFDEC|",  "FCI|", "PSE|", "RPDE|",
                                       "INF|",   "FIMZORV|", "|",    "\r\n"};
    // An emptied array ends the loop early, since drawing a position from zero bytes would divide
    // by zero.
    for (int vezes = 1 + int(s.Ate(3)); vezes > 0 && !b.isEmpty(); --vezes) {
        const int p = int(s.Ate(quint32(b.size())));
        switch (s.Ate(6)) {
        case 0:
            b[p] = char(s.Ate(256));
            break;
        case 1:
            b.remove(p, 1);
            break;
        case 2:
            // The 9 is the number of entries in tags and must follow it.
            b.insert(p, tags[s.Ate(9)]);
            break;
        case 3: {
            // With p = 4 in the bytes ab LF cd LF, fim is 5 and inicio is 3, so three bytes are
            // repeated, line end included. When p is on a line feed, or none follows it, fim is
            // below inicio and nothing changes.
            const qsizetype fim = b.indexOf('\n', p);
            const qsizetype inicio = b.lastIndexOf('\n', p) + 1;
            if (fim > inicio)
                b.insert(inicio, b.mid(inicio, fim - inicio + 1));
            break;
        }
        case 4: {
            const qsizetype fim = b.indexOf('\n', p);
            const qsizetype inicio = b.lastIndexOf('\n', p) + 1;
            if (fim > inicio)
                b.remove(inicio, fim - inicio + 1);
            break;
        }
        default:
            b.truncate(p);
            break;
        }
    }
    return b;
}

struct TRodada {
    QByteArray log;
    QString estado;
};

TRodada analisa(const QString& arquivo, const QString& pastaLog, int versao) {
    TRodada r;
    {
        TArquivoDados e;
        test::ConsultasFake consultas;
        test::PreencheConsultas(consultas);
        e.SetConsultas(&consultas);
        e.AbreLog(pastaLog + QStringLiteral("/dec.log"));
        e.Versao = quint8(versao);
        TFachadaAnalise fachada(e);
        if (fachada.Abre(arquivo)) {
            PreAnalisaCabecalho(fachada);
            if (!e.Parado)
                AnalisaArquivo(fachada);
        }
        e.FechaLog();
        r.estado = QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(e.QtdErros)
                       .arg(e.QtdAvisos)
                       .arg(e.RegistrosRejeitados)
                       .arg(int(e.SituacaoFinal()))
                       .arg(e.LinhaAtual());
        // One digit per line read, so a differing mark shows even when the totals agree.
        for (qint64 n = 1; n <= e.LinhaAtual(); ++n)
            r.estado += e.LinhaImportavel(n) ? u'1' : u'0';
    }
    QFile f(pastaLog + QStringLiteral("/dec.log"));
    if (f.open(QIODevice::ReadOnly))
        r.log = f.readAll();
    return r;
}

// Mutated corpus files run to their end twice with the same log and marks;
// the clang fuzz target goes further, with the sanitizers.
TEST(AnaliseMutacaoSlow, MutatedFilesAnalyseDeterministically) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir corpus(QStringLiteral(ZORV_FIXTURES_DIR "/import"));
    const QStringList arquivos = corpus.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(arquivos.isEmpty());
    Sorteio s(4105);
    const QString caminho = dir.filePath(QStringLiteral("mutado.txt"));
    int analisados = 0;
    for (int i = 0; i < 1500; ++i) {
        QFile origem(corpus.filePath(arquivos[int(s.Ate(quint32(arquivos.size())))]));
        ASSERT_TRUE(origem.open(QIODevice::ReadOnly));
        const QByteArray mutado = muta(origem.readAll(), s);
        QFile destino(caminho);
        ASSERT_TRUE(destino.open(QIODevice::WriteOnly | QIODevice::Truncate));
        destino.write(mutado);
        destino.close();
        const int versao = 2 + int(s.Ate(2));
        // Both runs write the same dec.log; the first log is already held in memory by then.
        const TRodada a = analisa(caminho, dir.path(), versao);
        const TRodada b = analisa(caminho, dir.path(), versao);
        ASSERT_EQ(a.estado, b.estado) << i;
        ASSERT_EQ(a.log, b.log) << i;
        ++analisados;
    }
    EXPECT_EQ(analisados, 1500);
}

} // namespace

#include <gtest/gtest.h>

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include "support/AnaliseHarness.h"
#include "ConsultasModelo.h"
#include "import/TArquivoDados.h"
#include "leiaute/TRegrasAnalisador.h"
#include "platform/text/Cp1252.h"
#include "support/BancosEmCache.h"

namespace zorv {
namespace {

QString fixture(const char* nome) {
    return QStringLiteral(ZORV_FIXTURES_DIR "/import/") + QString::fromLatin1(nome);
}

// The file every import test builds on holds every record type a company
// declarant's file can hold, and the analysis takes every line of it.
TEST(AnaliseImportacaoCompleta, EveryRecordTypeIsThereAndEveryLineIsImportable) {
    QFile f(fixture("importacao_completa.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList linhas = cp1252::decode(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QSet<int> tipos;
    for (const QString& l : linhas)
        tipos.insert(TRegrasAnalisador::TipoDoIdentificador(l.section(u'|', 0, 0)));
    // A file has one declarant record: DECPJ here, so DECPF is the one type missing.
    for (int t = 0; t < kQtdTiposRegistro; ++t)
        EXPECT_EQ(tipos.contains(t), t != indice(TTipoRegistro::DECPF))
            << TRegrasAnalisador::NomeDoTipo(TTipoRegistro(t)).toStdString();

    QTemporaryDir pasta;
    test::ConsultasModelo consultas(test::bancosEmCache().modelo);
    TArquivoDados estado;
    estado.SetConsultas(&consultas);
    ASSERT_TRUE(estado.AbreLog(pasta.filePath(QStringLiteral("dec.log"))));
    ASSERT_TRUE(test::AnalisaArquivoCompleto(fixture("importacao_completa.txt"), estado));
    estado.FechaLog();
    QFile log(pasta.filePath(QStringLiteral("dec.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const std::string textoLog = cp1252::decode(log.readAll()).toStdString();
    EXPECT_EQ(estado.QtdErros, 0) << textoLog;
    EXPECT_EQ(estado.QtdAvisos, 0) << textoLog;
    EXPECT_TRUE(estado.Concluido);
    EXPECT_EQ(estado.RegistrosRejeitados, 0);
    for (qsizetype n = 1; n <= linhas.size(); ++n)
        EXPECT_TRUE(estado.LinhaImportavel(n)) << "line " << n << ": " << linhas[n - 1].toStdString();
}

} // namespace
} // namespace zorv

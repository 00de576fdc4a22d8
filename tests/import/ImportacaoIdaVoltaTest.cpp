/*
 * Checks that importing and writing a declaration are inverse operations, comparing the written
 * records with the ones that were read. Each test imports a file into a declaration that the
 * catalogue does not hold yet, closes the databases and runs the writer over the resulting
 * declaration file. One starts from a fixture text, the other from a seeded database that is
 * written, imported and written again. The comparison goes line by line first, so that a failure
 * names the line that differs.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "support/DeclaracaoGravacaoTeste.h"
#include "ImportacaoHarness.h"
#include "submission/TfoGravacao.h"
#include "persistence/TServicoBancos.h"

namespace zorv {
namespace {

QString fixture(const char* nome) {
    return QStringLiteral(ZORV_FIXTURES_DIR "/import/") + QString::fromLatin1(nome);
}

// The bytes of a declaration file up to and including the FIMZORV line.
QByteArray registros(const QString& arquivo) {
    // A file that cannot be opened gives an empty array, and one without the closing line is
    // returned whole. The 10 is the length of FIMZORV| with its CR and LF, so the cut falls just
    // after that line and leaves out what follows it.
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray tudo = f.readAll();
    const qsizetype fim = tudo.indexOf("FIMZORV|\r\n");
    return fim < 0 ? tudo : tudo.left(fim + 10);
}

// The value of an envelope line as the readers take it.
QString valorEnvelope(const QStringList& envelope, const QString& marca) {
    // Takes the first line holding the mark, from after its first quote to three characters before
    // its end. A line ending in valor="ABC"/> leaves ABC"/> after the quote, and dropping the last
    // three gives ABC. Without a matching line the result is empty.
    for (const QString& l : envelope)
        if (l.contains(marca))
            return l.mid(l.indexOf(u'"') + 1).chopped(3);
    return {};
}

class ImportacaoIdaVoltaTest : public test::ImportacaoFixture {
protected:
    // The writer over a declaration file, as the coordinator runs it.
    QString grava(const QString& banco, const QString& nome) {
        TfoGravacao gravacao;
        gravacao.SetAnoCalendario(2012);
        gravacao.SetTipo(QStringLiteral("O"));
        gravacao.SetNumeroRecibo({});
        gravacao.SetArquivoBanco(banco);
        gravacao.SetUf(QStringLiteral("DF"));
        QString arquivo = caminho(nome);
        // EXPECT is used because ASSERT cannot return from a function that gives back a value. The
        // path is returned even after a failure, and the comparison of the records then fails as
        // well.
        EXPECT_EQ(gravacao.GravaDeclaracao(arquivo, false), 0);
        EXPECT_FALSE(gravacao.ErroGravacao()) << gravacao.TextoErro().toStdString();
        return arquivo;
    }
};

// What the import stores, the writer writes back as it was read.
TEST_F(ImportacaoIdaVoltaTest, TheImportedFullFileIsWrittenBackByteForByte) {
    // The file does not exist yet: importaNova makes it from the header records, so this CNPJ has
    // to be the one the imported file declares.
    const QString banco = arquivoDeclaracao(QStringLiteral("11222333000181"));
    TArquivoDados& estado = TServicoImportacao::EmUso().Inicia();
    ASSERT_TRUE(estado.AbreLog(caminho(QStringLiteral("dec.log"))));
    ASSERT_TRUE(importaNova(fixture("importacao_completa.txt"), estado));
    ASSERT_EQ(estado.SituacaoFinal(), TSituacaoImportacao::Concluida);
    // The import's databases are closed before the writer is given the same file.
    TServicoBancos::EmUso().FechaBancos();

    const QByteArray original = registros(fixture("importacao_completa.txt"));
    const QByteArray escrito = registros(grava(banco, QStringLiteral("volta.dec")));
    ASSERT_FALSE(original.isEmpty());
    // Splitting at the LF leaves the CR on each line, so line endings are compared too. Running to
    // the longer list, with value(i) giving an empty array past the end, makes missing or extra
    // lines fail.
    const QList<QByteArray> a = original.split('\n'), b = escrito.split('\n');
    for (qsizetype i = 0; i < qMax(a.size(), b.size()); ++i)
        ASSERT_EQ(b.value(i).toStdString(), a.value(i).toStdString()) << "line " << i + 1;
}

// A declaration written, imported into another and written again gives the
// same records, MD5 and control value.
TEST_F(ImportacaoIdaVoltaTest, AWrittenDeclarationImportedAndWrittenAgainIsTheSame) {
    // A database seeded by SQL under a name of its own, apart from the declaration file that the
    // import makes below.
    const QString semeado = caminho(QStringLiteral("SEMENTE.FDB"));
    test::copiaModeloGravacao(semeado);
    test::executaSql(semeado, test::sementeEmpresa());
    const QString primeiro = grava(semeado, QStringLiteral("ida.dec"));
    QStringList envelope1;
    ASSERT_FALSE(test::linhasDeclaracao(primeiro, &envelope1).isEmpty());

    const QString banco = arquivoDeclaracao(QStringLiteral("11222333000181"));
    TArquivoDados& estado = TServicoImportacao::EmUso().Inicia();
    ASSERT_TRUE(estado.AbreLog(caminho(QStringLiteral("dec.log"))));
    ASSERT_TRUE(importaNova(primeiro, estado));
    ASSERT_EQ(estado.SituacaoFinal(), TSituacaoImportacao::Concluida);
    // The writer's own output has to pass the analysis and the import with no error and no
    // warning.
    EXPECT_EQ(estado.QtdErros, 0);
    EXPECT_EQ(estado.QtdAvisos, 0);
    TServicoBancos::EmUso().FechaBancos();

    const QString segundo = grava(banco, QStringLiteral("volta.dec"));
    QStringList envelope2;
    const QStringList l1 = test::linhasDeclaracao(primeiro), l2 = test::linhasDeclaracao(segundo, &envelope2);
    ASSERT_FALSE(l1.isEmpty());
    for (qsizetype i = 0; i < qMax(l1.size(), l2.size()); ++i)
        ASSERT_EQ(l2.value(i).toStdString(), l1.value(i).toStdString()) << "line " << i + 1;
    // The lines were compared one by one for a readable failure; this compares the raw bytes, line
    // endings included.
    EXPECT_EQ(registros(segundo), registros(primeiro));
    for (const char* marca : {"id valor=", "controle_qxa"}) {
        // valorEnvelope gives an empty text when the mark is absent, and two empty texts would
        // match, so the first value must be there.
        EXPECT_FALSE(valorEnvelope(envelope1, QString::fromLatin1(marca)).isEmpty()) << marca;
        EXPECT_EQ(valorEnvelope(envelope2, QString::fromLatin1(marca)),
                  valorEnvelope(envelope1, QString::fromLatin1(marca)))
            << marca;
    }
}

} // namespace
} // namespace zorv

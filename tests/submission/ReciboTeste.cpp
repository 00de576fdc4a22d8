/*
 * Builds the test files for the receipt tests: declarations sealed with an envelope, fixture lines
 * and notice lines. gravaDeclaracao writes the records and hands the path to sela, which reads the
 * file again for its hash and then saves the envelope.
 */
#include "ReciboTeste.h"

#include <gtest/gtest.h>

#include <QFile>

#include "platform/envelope/Envelope.h"
#include "platform/text/Cp1252.h"
#include "submission/Md5Arquivo.h"

namespace zorv::test {

void sela(const QString& arquivo, const QString& controle) {
    md5::Digest digest{};
    ASSERT_TRUE(md5dll::CalculaMD5(arquivo, digest));
    const int h = envelope::Abrir(envelope::ModoArquivo, arquivo);
    ASSERT_GT(h, 0);
    EXPECT_EQ(envelope::SetValorB64(h, QStringLiteral("hash_arquivo"), md5dll::DigestParaTexto(digest)), 0);
    EXPECT_EQ(envelope::SetValor(h, QStringLiteral("controle_qxa"), controle), 0);
    EXPECT_EQ(envelope::SalvarEnvelope(h), 0);
    envelope::Fechar(h);
}

void gravaDeclaracao(const QString& arquivo, const QStringList& linhas, const QString& controle) {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(cp1252::encode(QString(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"))));
    // Closed first, because sela opens the file by name and must find all its bytes.
    f.close();
    sela(arquivo, controle);
}

QStringList linhasFixture(const QString& nome) {
    QFile f(QStringLiteral(ZORV_FIXTURES_DIR "/submission/recibo/") + nome);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
    QStringList linhas = cp1252::decode(f.readAll()).split(QStringLiteral("\r\n"));
    // Text ending in CR LF splits into a last empty item, which is not a line.
    while (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    return linhas;
}

QString TLinhaNC::Monta() const {
    QString l(276, u' ');
    // Columns count from 1 and text is overwritten in place, so the length stays 276: column 3
    // with seven characters fills 3 to 9.
    const auto poe = [&l](int coluna, const QString& valor) { l.replace(coluna - 1, valor.size(), valor); };
    poe(1, QStringLiteral("NC"));
    poe(3, QStringLiteral("0812300"));
    poe(10, QStringLiteral("03"));
    poe(12, QString::number(icd).rightJustified(15, u'0'));
    poe(27, QStringLiteral("10.000,00 x 3 x 2% x 50%"));
    poe(77, QString::number(multa).rightJustified(15, u'0'));
    poe(92, QString(tipo));
    poe(93, QStringLiteral("1234567 "));
    poe(101, QStringLiteral("MARIA AUDITORA"));
    poe(161, QStringLiteral("12"));
    poe(177, versao.isEmpty() ? QStringLiteral("     ") : versao);
    poe(213, data);
    poe(221, contagemA);
    poe(230, contagemB);
    poe(239, qg);
    poe(245, QStringLiteral("20120630"));
    // Without a version the two date fields stay blank.
    if (!versao.isEmpty()) {
        poe(261, prazo);
        poe(269, vencimento);
    }
    return l;
}

} // namespace zorv::test

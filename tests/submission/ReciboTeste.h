#pragma once

// Declaration files sealed with an envelope and receipts written for them,
// for the receipt tests.

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace zorv::test {

/// Appends the envelope with the file's hash and the given control value.
void sela(const QString& arquivo, const QString& controle);
/// Writes the lines (cp1252, CR LF) to `arquivo` and seals it.
void gravaDeclaracao(const QString& arquivo, const QStringList& linhas, const QString& controle);
/// The lines of a fixture file under the fixtures' "submission/recibo" folder.
QStringList linhasFixture(const QString& nome);

/// The fields of a notice line placed at their columns.
struct TLinhaNC {
    QChar tipo = u'5';
    QString versao;         // "<V01>", "<V02>" or blank
    qint64 icd = 1'000'000; // cents
    qint64 multa = 20'001;  // cents
    QString contagemA = QStringLiteral("000000150");
    QString contagemB = QStringLiteral("000000100");
    QString qg = QStringLiteral("000005");
    QString prazo = QStringLiteral("20130430"), vencimento = QStringLiteral("20130531");
    QString data = QStringLiteral("20130410");
    QString Monta() const;
};

} // namespace zorv::test

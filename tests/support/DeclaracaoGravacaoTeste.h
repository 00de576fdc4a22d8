#pragma once

// A declaration database seeded by plain statements on a copy of the
// template, built once per run, and the writer run over it.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace zorv::test {

/// A fresh copy of the template at `destino` (the template is built once per run).
void copiaModeloGravacao(const QString& destino);
/// Runs the statements on their own attachment and commits.
void executaSql(const QString& banco, const QStringList& sql);
/// The file's lines up to and including "FIMZORV|", decoded from cp1252;
/// the envelope's lines follow in `envelope` when given.
QStringList linhasDeclaracao(const QString& arquivo, QStringList* envelope = nullptr);

/// The lines of an expected file kept under the fixtures' "submission" folder.
QStringList linhasEsperadas(const QString& nome);

/// The seed of a company declarant with every block.
QStringList sementeEmpresa();
/// The seed of a person declarant with two beneficiaries.
QStringList sementePessoa();

} // namespace zorv::test

#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace zorv::codecni {

// Helper of the taxpayer-number classes: the one place where a number moves
// between its stored form (the base without check digits: 9 digits for a CPF,
// 12 for a CNPJ), its full form (with check digits), the CNPJ root and the
// masks. The check digits come from the number classes' own routines.

/// The stored base of a CPF: its first 9 characters.
QString BaseCpf(QStringView ni);
/// The stored base of a CNPJ: its first 12 characters.
QString BaseCnpj(QStringView ni);
/// The base by kind (1 CPF, 2 CNPJ); any other kind (a process number) is
/// stored whole.
QString Base(QStringView ni, int tipo);
/// A base typed short, zero-padded on the left to 9 (CPF) or 12 (CNPJ)
/// digits; other kinds and longer texts unchanged.
QString Preenche(const QString& base, int tipo);
/// The root of a CNPJ (the company, without branch): its first 8 characters.
QString Raiz(QStringView ni);
/// True when both numbers are of the same company (same CNPJ root).
bool MesmaRaiz(QStringView a, QStringView b);
/// The branch of a full CNPJ: the 4 characters after its root.
QString Filial(QStringView ni);
/// The check digits of a full CNPJ: its last 2 of 14 characters.
QString DigitosCnpj(QStringView ni);
/// A full CNPJ in the five groups its mask shows (2, 3, 3, 4 and 2
/// characters); a shorter text gives empty groups at the end.
QStringList PartesCnpj(QStringView ni);

/// A CPF base with its check digits; an empty base stays empty.
QString ComDigitosCpf(const QString& base);
/// A CNPJ base with its check digits; an empty base stays empty.
QString ComDigitosCnpj(const QString& base);
/// The base with the check digits its length calls for (9 → CPF, 12 → CNPJ);
/// a base of any other length gets none.
QString ComDigitos(const QString& base);
/// The base by kind (1 CPF, 2 CNPJ) with its check digits; other kinds whole.
QString ComDigitos(const QString& base, int tipo);

/// The CPF or CNPJ mask by the number's length (11 or 14 digits); any other
/// text unchanged.
QString Mascara(const QString& ni);

} // namespace zorv::codecni

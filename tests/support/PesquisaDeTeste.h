#pragma once

// Helper of the beneficiary search tests: the rows of a declaration that
// every branch of the search meets.

#include <QString>

namespace zorv::test {

/// The declarant: a company.
inline const QString kDeclarantePesquisa = QStringLiteral("99888777000100");

/// Item keys and RRA ids of the rows `semeiaPesquisa` stores.
namespace pesquisa {
inline constexpr int kItemJose = 1;   // declarant, 0561, JOSÉ DA SILVA (CPF 111.444.777-35)
inline constexpr int kItemObrien = 2; // declarant, 1708, O'BRIEN LTDA (CNPJ 11.222.333/0001-81)
inline constexpr int kItemAcao = 3;   // fund 2, 6800, AÇÃO% COMERCIO LTDA
inline constexpr int kItemMaria = 4;  // fund 2, 6800, MARIA SOUZA (CPF 123.456.789-09)
inline constexpr int kItemAcaox = 5;  // process 3, 5928, ACAOX COMERCIO LTDA
inline constexpr int kRraJose = 1;    // RRA of the declarant, JOSÉ DA SILVA
inline constexpr int kRraMaria = 2;   // RRA of the courts, MARIA SOUZA
inline constexpr int kFundo = 2;      // FUNDO ALFA, CNPJ 44.555.666/0001-81
inline constexpr int kProcesso = 3;   // process 00012345620128010001
} // namespace pesquisa

/// Stores in the declaration file: five beneficiaries, two items of the
/// declarant, a fund with two items, a process with one, an RRA item of each
/// kind. The "%" name passes the recording setter first, as an import
/// stores it, and is bound as a parameter.
void semeiaPesquisa(const QString& arquivo);

} // namespace zorv::test

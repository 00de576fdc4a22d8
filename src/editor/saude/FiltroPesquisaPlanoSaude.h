#pragma once

#include <QString>

namespace zorv {

/// An operator row of the health-plan page: the CNPJ's 12-digit base and the
/// ANS registration as NNNNN-D.
struct TLinhaOperadoraPlano {
    qint32 Id = 0;
    QString Cnpj;
    QString RegistroAns;
    QString Nome;
};

/// A holder row: the CPF's 11 digits or its 9-digit base.
struct TLinhaTitularPlano {
    qint32 Id = 0;
    QString Cpf;
    QString Nome;
    qint64 Valor = 0;
    qint32 OperadoraId = 0;
};

/// The health-plan searches' criteria: each box typed is a prefix of its
/// column, compared case by case; a CPF/CNPJ typed whole (with check digits,
/// with or without mask) is compared on its base, as the rows hold it.
class FiltroPesquisaPlanoSaude {
public:
    static bool AtendeOperadora(const TLinhaOperadoraPlano& linha, const QString& cnpj, const QString& ans,
                                const QString& nome);
    static bool AtendeTitular(const TLinhaTitularPlano& linha, const QString& cpf, const QString& nome);
    /// The ANS box as the rows hold it: six digits become NNNNN-D.
    static QString PrefixoAns(const QString& digitado);
    /// The number box as the rows hold it: the base of a complete number.
    static QString PrefixoNi(const QString& digitado);
    /// The masked number with its check digits, as the result grids show it.
    static QString NiComDigitos(const QString& armazenado);
};

} // namespace zorv

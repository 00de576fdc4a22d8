#pragma once

#include <QString>

#include "model/CodigoMensagem.h"
#include "model/TContribuinte.h"
#include "model/TDadoBasico.h"
#include "model/TMonetario.h"

namespace zorv {

class TwkzTitularPlanoSaude;

/// A dependant of a health-plan holder: key TPD_ID (0 before it is stored),
/// optional CPF and name, birth date as YYYYMMDD, relation code and the
/// amount paid in the year. The holder is a link only. Also the home of the
/// date routines the verification and the grid share.
class TwkzDependentePlanoSaude : public TDadoBasico {
public:
    explicit TwkzDependentePlanoSaude(TwkzTitularPlanoSaude* titular = nullptr);

    void SetId(qint32 id) { m_id = id; }
    qint32 GetId() const { return m_id; }
    /// Stored unchanged; callers pass YYYYMMDD.
    void SetDataNascimento(const QString& data) { DataNascimento = data; }
    void SetCdRelacao(const QString& codigo) { CdRelacao = codigo; }
    void SetTitular(TwkzTitularPlanoSaude* titular) { Titular = titular; }
    /// Key 0, amount 0, taxpayer, birth date and relation emptied.
    void Limpa();

    TContribuinte Contribuinte{TNiContribuinte::CreateCpf};
    QString DataNascimento;
    QString CdRelacao;
    TwkzTitularPlanoSaude* Titular = nullptr;
    TMonetario ValorPago;

    /// DataInvalida not a date, AnoInvalido year up to 1850 or after the
    /// calendar year, AnoDataNascimentoAnterior1901 year from 1851 to 1900,
    /// NascimentoAposEvento born after the event date of a declaration in
    /// special situation, VerifiqueDataNascimento 29/02 of a common year.
    static Msg ValidaDataNascimento(const QString& data, const QString& anoCalendario,
                                    const QString& dataEvento, bool comEvento);
    /// The year of a two-digit birth year: 19YY from 10 on, 20YY below. The
    /// check and the stored date both use this rule.
    static int ExpandeAno(int anoDoisDigitos);
    /// A typed birth date (DD/MM/YYYY, DD/MM/YY, DDMMYYYY, DDMMYY) as the
    /// YYYYMMDD that is stored, a two-digit year expanded by ExpandeAno;
    /// another text comes back as DataAAAAMMDD gives it.
    static QString DataNascimentoArmazenada(const QString& data);

    static QString RemoveBarras(const QString& texto);
    /// DDMMYYYY (with or without "/") to YYYYMMDD; DDMMYY gives YYMMDD.
    static QString DataAAAAMMDD(const QString& data);
    /// YYYYMMDD to DDMMYYYY.
    static QString InverteData(const QString& data);
    /// DDMMYYYY to DD/MM/YYYY; other lengths unchanged.
    static QString FormataData(const QString& data);
    /// 11 characters to 999.999.999-99; other lengths unchanged.
    static QString FormataCpf(const QString& texto);
    /// Without any "-", "." or "/".
    static QString RemoveMascara(const QString& texto);

private:
    qint32 m_id = 0;
};

} // namespace zorv

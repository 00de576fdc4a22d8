#pragma once

#include <span>

#include <QByteArray>
#include <QDate>
#include <QString>

namespace zorv {

struct TDefinicaoCampo;

/// The value conventions of the declaration file, shared by every record
/// writer: check digits, amounts in whole cents, zero months left empty,
/// dates as yyyymmdd, and the structural check each line passes before it is
/// written (field count, length, digits, allowed values of the layout
/// "7C2DE7J"), so the file never holds a line its own import refuses.
class TFormatoDeclaracao {
public:
    /// The declarant of the file, for the field rules that compare a value
    /// with it: kind 1 person, 2 company (0 not yet known), and its number
    /// with check digits as the file carries it.
    struct Declarante {
        int tipo = 0;
        QString ni;
    };

    /// The base left-padded with "0" to at least 9 characters, then its two
    /// CPF check digits.
    static QString GeraCPF(const QString& base);
    /// The base followed by its two CNPJ check digits (none when the base is
    /// not 12 characters long).
    static QString GeraCNPJ(const QString& base);
    /// Replaces `de` by `para` until `de` no longer occurs.
    static QString Substituistring(QString texto, const QString& de, const QString& para);
    /// True when the code's suspended-enforceability mark is exactly "T".
    static bool testapoderjudicial(const QString& valor);

    /// Whole cents of an amount in ten-thousandths, halves away from zero.
    static qint64 Centavos(qint64 valor);
    /// Whole tenths of a quantity in ten-thousandths, halves away from zero.
    static qint64 Decimos(qint64 valor);
    /// "yyyymmdd"; empty for an invalid date or the zero date 30/12/1899.
    static QString DataArquivo(const QDate& data);

    /// A monthly value record: the tag, then each value in cents followed by
    /// "|" (a zero month empty), plus one empty field when `decimoVazio` (the
    /// twelve-month records). Empty when the values, added up unrounded, are
    /// not above zero, or when no month has a whole cent to carry. A month
    /// that would be written negative raises EGravacao: the import refuses it.
    static QString RegistroMensal(const QString& tag, std::span<const qint64> valores, bool decimoVazio);
    /// The same record in ASCII bytes, written over `linha` (kept allocated);
    /// false, `linha` emptied, when there is none. `tag` is ASCII;
    /// `maiorValor` gets the length of the longest value.
    static bool RegistroMensal(QByteArrayView tag, std::span<const qint64> valores, bool decimoVazio,
                               QByteArray& linha, int* maiorValor = nullptr);

    /// A record's layout in the written version, looked up once for lines
    /// of the same record.
    struct Leiaute {
        int tipo = -1; // -1: no such record
        std::span<const TDefinicaoCampo> campos;
        qsizetype qtdCampos = 0;
        // A field compares its value with a person declarant.
        bool regraDoDeclarante = false;
        // When every field after the tag may be empty, has a variable size
        // and no list of allowed values: the size all of them admit; else -1.
        int maximoValores = -1;
    };
    static Leiaute LeiauteDe(QStringView tag);
    /// True when VerificaLinha surely passes a line of the record made of
    /// the tag and `qtdCampos` - 1 fields of digits (empty or not), none
    /// longer than `maiorValor`. False decides nothing: VerificaLinha then
    /// says why.
    static bool AceitaValores(const Leiaute& leiaute, qsizetype qtdCampos, int maiorValor,
                              const Declarante& declarante);

    /// Empty when the line passes the structural checks of its record in the
    /// written layout and the field rules that compare a value with the
    /// declarant; otherwise why it does not.
    static QString VerificaLinha(const QString& linha, const Declarante& declarante);
    /// The same before the declarant is known.
    static QString VerificaLinha(const QString& linha);
};

} // namespace zorv

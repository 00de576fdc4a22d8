#pragma once

#include <QString>
#include <QStringList>

#include "import/TRegrasAssistImportacao.h"
#include "model/CodigoMensagem.h"

namespace zorv {

/// The decisions of the earlier-year wizard's pages, without widgets: the
/// file names it takes, which files are recorded declarations to expand,
/// the header and value records of the older fixed-width layout, the year
/// list and the checks on leaving the declarant page.
class TRegrasAssistImportacaoAntigo {
public:
    /// A name holding "*" or empty: refused silently; ".cmp" in any letter
    /// case: refused with message 139.
    static TRegrasAssistImportacao::TAvaliacaoNome AvaliaNome(const QString& nome);

    /// What the file's extension makes of it: a recorded declaration to
    /// expand first (with the earlier-format marker it is read with), or a
    /// text file read as it is.
    struct TTipoArquivo {
        bool Gravado = false;
        quint8 Marcador = 0;
    };
    static TTipoArquivo TipoArquivo(const QString& nome);
    /// The text shown when an expansion did not finish: cancelled (2) or failed.
    static QString TextoDescompressao(int resultado);

    /// The header record (type "1") of the older layout.
    struct TCabecalho {
        bool Valido = false;
        QString Ano;              // positions 28-31
        quint8 Tipo = 0;          // 1 person, 2 company (position 34)
        QString Ni;               // CPF 13-23 or CNPJ 10-23
        QString NiCompleto;       // 10-23, whatever the kind
        bool Normal = true;       // position 33 is "1"
        QChar Natureza;           // position 35
        bool Depositario = false; // position 41 is "1"
        QString Nome;             // 43-102, trimmed
    };
    static TCabecalho LeCabecalho(const QString& linha);
    /// The record type at position 9, blank when the line is shorter.
    static QChar TipoRegistro(const QString& linha);
    /// Types "2", "5" and "8".
    static bool RegistroValor(const QString& linha);
    /// A line the declarant page stops at: types "1", "2", "4" or "5".
    static bool LinhaProcurada(const QString& linha);
    /// The format year at positions 37-40.
    static QString AnoFormato(const QString& linha);
    /// The 48 cells of a value record's preview row; a type-"8" record of a
    /// format year from "2007" on has every field from position 10 moved.
    static QStringList CelulasRegistro(const QString& linha, const QString& anoFormato);
    /// A header year outside 2003..2010 is told to the user.
    static bool AnoForaDoIntervalo(const QString& ano);

    /// The years offered: one and two before the program's calendar year.
    static QStringList AnosCalendario(const QString& anoPrograma);

    /// Leaving the declarant page: NomeInvalido (no name),
    /// AnoCalendarioInvalido (the year not four characters),
    /// IndicadorNaturezaDeclaranteInvalido (no nature), else SemErro.
    static Msg ValidaDeclarante(const QString& nome, const QString& ano, bool naturezaEscolhida,
                                bool painelNatureza, const QString& textoNatureza);
};

} // namespace zorv

#pragma once

#include <vector>

#include <QDateTime>
#include <QString>

#include "persistence/InstrucaoSql.h"

namespace zorv {

/// One row of the catalogue as the declaration lists show it.
struct TLinhaDeclaracao {
    qint64 ZorvDk = 0;
    QString InPfPj;
    QString NrPfPj; // the number without its check digits
    QString Nome;
    QString AnRetenca;
    QDateTime DataGera;
    QString InRetific;
    QString InEncerra;
    QString Arquivo;
    int InStatus = 0;
    QString CpfCnpj;     // NrPfPj with its check digits, masked
    int ImgSituacao = 0; // 1 written for delivery, 2 transmitted, 0 otherwise
};

/// Helper of the declaration lists: the declarations of the catalogue read for the list dialogs, with a
/// parameterised query on the catalogue connection, in a read-committed unit
/// of work of its own that ends with the reading. Each condition is present
/// only when its value is given; the values are bound, so quotes, "%" and "_"
/// are plain characters.
class TConsultaListaDeclaracoes {
public:
    struct Condicoes {
        QString TipoPessoa;    // IN_PF_PJ equal
        QString AnoAcimaDe;    // AN_RETENCA greater
        QString AnoAteRegular; // AN_RETENCA not greater
        QString Ni;            // NR_PF_PJ starting with
        QString Nome;          // upper-cased name starting with (given upper-cased)
        QString Ano;           // AN_RETENCA starting with
    };
    /// False (the failure shown) when the catalogue could not be read;
    /// `linhas` is then left as it was.
    static bool Le(const Condicoes& condicoes, std::vector<TLinhaDeclaracao>& linhas);
    /// The statements it runs: without conditions and with all of them.
    static InstrucoesSql Instrucoes();
};

} // namespace zorv

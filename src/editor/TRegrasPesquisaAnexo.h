#pragma once

#include <QString>

namespace zorv {

/// Helper of the fund and process searches: the arguments handed to the
/// annexes' searches and the texts of their result columns.
struct TRegrasPesquisaAnexo {
    /// The criterion's index when its text holds something, else -1.
    static int Opcao(const QString& texto, int indice);
    /// The fund CNPJ as the search compares it: the stored base (12
    /// digits) of a whole CNPJ, the typed digits of a part; the mask never.
    static QString FiltroCnpjFundo(const QString& texto);
    /// The lawyer's number as stored: the base of a whole CPF or CNPJ, the
    /// typed digits otherwise; the mask never.
    static QString FiltroCpfCnpjAdvogado(const QString& texto);
    /// A fund's stored base with its check digits and mask.
    static QString CnpjFundo(const QString& base);
    /// The lawyer's number by kind: "1" a CPF, "2" a CNPJ, else as stored.
    static QString NumeroAdvogado(const QString& tipo, const QString& base);
    /// The court of TIPO_PROCESSO: 1 "Federal", 2 "Trabalho", else "Estadual/Distrito Federal".
    static QString Justica(int tipoProcesso);
};

} // namespace zorv

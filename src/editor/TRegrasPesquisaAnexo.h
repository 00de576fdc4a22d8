#pragma once

#include <functional>

#include <QString>

namespace zorv {

class TZorv;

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

    using RetornoFundo = std::function<void(int fonteDk, const QString& nrPfPj, const QString& nmNmEmpr)>;
    /// The funds of the open declaration matching the filters (an option of
    /// -1 leaves its field out), by CNPJ base.
    static void PesquisaFundos(TZorv& zorv, int opcaoCnpj, int opcaoNome, const QString& cnpj,
                               const QString& nome, const RetornoFundo& retorno);
    using RetornoProcesso = std::function<void(int fonteDk, const QString& nrProcesso, int tipoProcesso,
                                               const QString& inPfPjAdvogado, const QString& nrAdvogado,
                                               const QString& nmAdvogado)>;
    /// The processes of the open declaration matching the filters, by court and number.
    static void PesquisaProcessos(TZorv& zorv, int opcaoNProcesso, int opcaoCpfCnpjAdv, int opcaoNomeAdv,
                                  const QString& nProcesso, int tipoProcesso, const QString& cpfCnpjAdv,
                                  const QString& nomeAdv, const RetornoProcesso& retorno);
};

} // namespace zorv

#pragma once

#include <QtGlobal>

namespace zorv {

/// The field a verification finding points at (its object code): the locate
/// brings its page, record and field into view. A value is the number the
/// pending list keeps (OBJETO), so a number never moves. The beneficiary
/// groups run in the same order for the declarant, a fund or process and the
/// courts (`ObjDoGrupo`); numbers not named here point at nothing.
// clang-format off
enum class Obj : quint8 {
    Nenhum = 0,                  ///< no field; the locate still seeks the statement of QuemEh
    ItemDeclarante = 2,          ///< the declarant's item of QuemEh, without a field
    Comprovante = 3,             ///< the income statement of QuemEh
    Administrador = 4,           ///< the funds (or courts) page
    Depositario = 5,             ///< the courts page
    IndicadorRemessa = 6,        ///< payments abroad
    BeneficiarioRemessa = 7,
    ValorRemessa = 8,
    Ni = 9,                      ///< information page: the declarant
    Nome = 10,
    Natureza = 11,
    RespCnpj = 12,
    Tipo = 13,
    SituacaoEspecial = 14,
    RespCpf = 15,                ///< the person filling in the declaration
    RespNome = 16,
    RespDDD = 17,
    RespTelefone = 18,
    RespFax = 20,
    RespEmail = 21,
    CodigoDeclarante = 22,       ///< the declarant's items: retention code
    NumeroDeclarante = 23,       ///< beneficiary number
    NomeDeclarante = 24,         ///< beneficiary name
    TributaveisDeclarante = 25,  ///< taxable-income grid
    CompensacaoDeclarante = 26,  ///< compensation grid
    SubJudiceDeclarante = 27,    ///< sub judice grid
    NumeroFundo = 28,            ///< a fund's (or process's) CNPJ
    NomeFundo = 29,
    CodigoFundo = 30,            ///< a fund's or process's items, as the declarant's
    NumeroFundoItem = 31,        ///< also a process number's findings, which lead to its annex
    NomeFundoItem = 32,
    TributaveisFundo = 33,
    CompensacaoFundo = 34,
    SubJudiceFundo = 35,
    Advogado = 36,               ///< the courts' lawyer number
    NomeAdvogado = 37,
    CodigoJustica = 38,          ///< the courts' items, as the declarant's
    NumeroJustica = 39,
    NomeJustica = 40,
    TributaveisJustica = 41,
    CompensacaoJustica = 42,
    SubJudiceJustica = 43,
    PaginaComprovante = 44,      ///< the income-statement page
    Evento = 46,                 ///< information page: the special event
    Isentos = 50,                ///< the declarant's exempt-income grid
    OutrosSemValor = 51,         ///< its other exempt income: amount
    OutrosDescricao = 52,        ///< and description
    IndicadorPlano = 53,         ///< health plan
    Operadora = 54,
    Titular = 55,
    Dependente = 56,
    RraDeclarante = 57,          ///< RRA paid by the declarant
    RraJustica = 58,             ///< RRA paid by the courts
};
// clang-format on

/// The three beneficiary groups, each six codes in the declarant's order.
enum class GrupoObj : quint8 { Declarante = 0, Fundo = 8, Justica = 16 };

/// The code of a declarant item's field for the same field of a group.
constexpr Obj ObjDoGrupo(Obj declarante, GrupoObj grupo) {
    return Obj(quint8(declarante) + quint8(grupo));
}

/// The code of a finding as the number it is kept as (a findings file, the
/// result list): the one way out to data.
constexpr quint8 NumeroObjeto(Obj objeto) {
    return quint8(objeto);
}

/// The code of a number kept as data (a row of the result list): the one way
/// back. A number Obj does not name stays such a code and locates nothing.
constexpr Obj ObjetoDoNumero(quint8 numero) {
    return Obj(numero);
}

} // namespace zorv

#pragma once

#include <array>
#include <map>
#include <tuple>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "persistence/InstrucaoSql.h"

namespace zorv {

/// Twelve months and the 13th (ten-thousandths).
using MesesTotal = std::array<qint64, 13>;

/// One row of the report: one code of one annex (kind 0 declarant, 1 fund or
/// club, 2 process, 3 RRA, 4 payments abroad).
struct TLinhaTotalMensal {
    enum Serie { Rendimento, Deducao, Retido, PO, PP, DP, PA, Molestia, Series };
    int tipo = 0;
    QString codigo, pfPjAmbos, identificacao, nome;
    std::array<MesesTotal, Series> valores{};
};

/// Suspended and compensation values of one kind, code and annex.
struct TJudicialMensal {
    enum Serie { Rendimento, Deducao, PO, PP, DP, PA, Retido, Deposito, AnoAtual, AnoAnterior, Series };
    std::array<MesesTotal, Series> valores{};
};

/// Exempt values of one code over every annex.
struct TIsentoMensal {
    enum Serie { Rip65, Dac, Pdv, Ap, Series };
    std::array<MesesTotal, Series> valores{};
    qint64 outro = 0, lucroDividendo = 0, titularSocio = 0;
    MesesTotal copa{}, bolsa{};
    bool temIsentos = false, temCopaBolsa = false;
};

/// The payments abroad of one code by month.
struct TRemessaMensal {
    QString descricao;
    std::array<qint64, 12> rendimento{}, irrf{};
    qint64 total = 0, irTotal = 0;
};

/// The RRA of one kind by month, with the twelve months' total.
struct TRraMensal {
    enum Serie { Rendimento, Retido, DeducaoPO, DeducaoPA, Molestia, Custas, Meses, Series };
    QString tipo;
    std::array<std::array<qint64, 12>, Series> meses{};
    std::array<qint64, Series> total{};
};

/// A process's lawyer.
struct TAdvogadoMensal {
    QString tipo, numero, nome;
};

/// What the monthly totals by code print, read at once.
struct TDadosTotalMensal {
    std::vector<TLinhaTotalMensal> linhas;                                  // by kind, identification, code
    std::map<std::tuple<int, QString, QString>, TJudicialMensal> judiciais; // (kind, code, identification)
    std::map<QString, TIsentoMensal> isentos;                               // by code
    std::map<QString, TRemessaMensal> remessas;                             // by code
    std::vector<TRraMensal> rra;                                            // by kind
    std::map<QString, TAdvogadoMensal> advogados;                           // by process number
    std::map<QString, QString> descricoes;                                  // the year's codes
};

/// The monthly totals by code's reading of the open declaration database:
/// every code's row of every annex for the declaration's year, and the
/// tables the rows are printed with.
class TLeituraTotalMensalCodigo {
public:
    static TDadosTotalMensal Le(const QString& anoCalendario);
    static InstrucoesSql Instrucoes();
};

} // namespace zorv

#pragma once

#include <array>
#include <vector>

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "persistence/InstrucaoSql.h"

namespace zorv {

/// The figures of the declaration summary (amounts in ten-thousandths,
/// zero where the database has none).
struct TDadosResumoDeclaracao {
    // Quantities.
    qint64 beneficiariosProprios = 0;
    qint64 rraDeclarante = 0, rraJustica = 0; // RRA items by kind
    qint64 fundos = 0, beneficiariosFundos = 0;
    std::array<qint64, 3> processos{}, beneficiariosProcessos{}; // court kinds 1 to 3
    qint64 pagamentosExterior = 0, beneficiariosExterior = 0;
    qint64 operadoras = 0, titulares = 0, dependentes = 0;
    bool temRra = false;

    /// Codes of every annex, "1889" with RRA, the payments abroad's: text order, once each.
    QStringList codigos;

    // The declarant's own annex.
    qint64 rendimento = 0, po = 0, pp = 0, dp = 0, pa = 0, retido = 0, molestia = 0;
    qint64 anoAtual = 0, anoAnterior = 0;
    qint64 rendimentoEs = 0, poEs = 0, ppEs = 0, dpEs = 0, paEs = 0, retidoEs = 0, depositoEs = 0;
    qint64 rip65 = 0, copa = 0, dac = 0, bolsa = 0, pdv = 0, ap = 0, lucro = 0, titular = 0, outros = 0;

    struct Fundos {
        qint64 quantidade = 0, beneficiarios = 0, rendimento = 0, retido = 0, anoAnterior = 0, anoAtual = 0,
               esTributavel = 0, esRetido = 0, esDeposito = 0;
    } totaisFundos;

    struct Processo {
        int tipo = 0;
        qint64 processos = 0, beneficiarios = 0;
        qint64 rendimento = 0, po = 0, pp = 0, dp = 0, pa = 0, retido = 0, molestia = 0;
        qint64 rendimentoEs = 0, poEs = 0, ppEs = 0, dpEs = 0, paEs = 0, retidoEs = 0, depositoEs = 0;
        qint64 anoAtual = 0, anoAnterior = 0;
    };
    std::vector<Processo> totaisProcessos; // court kinds with processes, in kind order

    struct Rra {
        QString tipo;
        qint64 quantidade = 0, rendimento = 0, retido = 0, deducaoPo = 0, deducaoPa = 0, molestia = 0,
               custas = 0, meses = 0;
    };
    std::vector<Rra> totaisRra;

    struct Remessa {
        QString tipoBeneficiario;
        qint64 quantidade = 0, valor = 0, irrf = 0;
    };
    std::vector<Remessa> totaisRemessa;

    qint64 valorTitulares = 0, valorDependentes = 0;
};

/// Reads the summary's figures from the open declaration database in one
/// read-only unit of work.
class TLeituraResumoDeclaracao {
public:
    static TDadosResumoDeclaracao Le();
    static InstrucoesSql Instrucoes();
};

} // namespace zorv

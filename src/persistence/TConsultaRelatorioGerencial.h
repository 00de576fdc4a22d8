#pragma once

#include <array>

#include <QString>
#include <QStringList>

#include "model/TResumo.h"
#include "persistence/InstrucaoSql.h"

namespace zorv {

class TArquivoConferido;

/// What the management report prints of one declaration file.
struct TDadosGerencial {
    /// Revenue codes of the items and of the payments abroad, ascending.
    QStringList Codigos;
    bool TemRra = false;
    qint64 QuantidadeRraDeclarante = 0;
    qint64 QuantidadeRraJustica = 0;
    // Sums over every RRA row, in ten-thousandths of a real.
    qint64 RraRendimento = 0;
    qint64 RraRetido = 0;
    qint64 RraMolestia = 0;
    qint64 RraDeducao = 0; // official pension plus alimony
    qint64 RraCustas = 0;
    qint64 ItensDeclarante = 0;
    /// Processes and their items by court kind (1 to 3; 0 unused).
    std::array<qint64, 4> Processos{};
    std::array<qint64, 4> ItensProcessos{};
    qint64 Fundos = 0;
    qint64 ItensFundos = 0;
    qint64 Pagamentos = 0;
    qint64 BeneficiariosExterior = 0;
    /// The whole-file totals of TResumo's recomputation queries.
    TResumo::Totais Totais;
};

/// Reads the management report's figures from a declaration file on a
/// connection of its own (never the shared one), read-only.
class TConsultaRelatorioGerencial {
public:
    /// False with the database's message when the file cannot be attached.
    /// Only a file the door passed is read (`TPortaArquivos`).
    static bool Le(const TArquivoConferido& arquivo, TDadosGerencial& dados, QString& erro);
    static InstrucoesSql Instrucoes();
};

} // namespace zorv

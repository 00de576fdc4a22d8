#pragma once

// The analysis of one file as the import wizard runs it (layout version from
// the first line, pre-analysis, then the analysis pass), over table lookups
// held in memory. Shared by the tests, the fuzz target and the benchmark.

#include "import/AnaliseArquivo.h"
#include "import/TArquivoA.h"
#include "import/TArquivoDados.h"
#include "import/TFachadaAnalise.h"
#include "leiaute/TTabelaRegistros.h"
#include "model/TCodigoRetencao.h"
#include "support/ConsultasFake.h"

namespace zorv::test {

/// The codes and tables the corpus files use.
inline void PreencheConsultas(ConsultasFake& c) {
    auto codigo = [&c](const char* cod, const char* pfpj, bool deducoes, bool decimo) {
        TCodigoRetencao r;
        r.SetCodigo(QString::fromLatin1(cod));
        r.SetPfPjAmbos(QString::fromLatin1(pfpj));
        r.SetDeducaoPrevidenciaOficial(deducoes);
        r.SetDeducaoPrevidenciaPrivada(deducoes);
        r.SetDeducaoDependentes(deducoes);
        r.SetDeducaoPensaoAlimenticia(deducoes);
        r.SetIsentoMolestiaGrave(deducoes);
        r.SetDecimoTerceiro(decimo);
        c.codigos.insert(r.GetCodigo(), r);
    };
    codigo("0561", "F", true, true);
    codigo("3208", "A", false, false);
    codigo("1889", "F", true, false);
    codigo("1708", "J", false, false);
    codigo("3277", "A", false, false);
    codigo("6800", "A", false, false);
    codigo("5928", "A", true, false);
    c.paises = {"5", "105", "249"};
    c.relacoes = {"500"};
    c.codigosExterior = {"0473"};
    c.tiposRendimento = {"100", "110"};
    c.formas = {"10"};
    c.ans = {"123456", "123455"};
    c.naturezasRra = {"SALARIO"};
}

/// Analyses `caminho` with the run state `estado` (its log already open):
/// false when the first line gives no layout version. Stops after the
/// pre-analysis when it leaves the run stopped, as the wizard does.
inline bool AnalisaArquivoCompleto(const QString& caminho, TArquivoDados& estado) {
    estado.Versao = quint8(TTabelaRegistros::VersaoDaPrimeiraLinha(TArquivoA::PrimeiraLinha(caminho)));
    if (estado.Versao == 0)
        return false;
    TFachadaAnalise fachada(estado);
    estado.DefineGauge({});
    if (!fachada.Abre(caminho))
        return false;
    PreAnalisaCabecalho(fachada);
    if (!estado.Parado)
        AnalisaArquivo(fachada);
    fachada.Fecha();
    return true;
}

} // namespace zorv::test

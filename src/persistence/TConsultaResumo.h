#pragma once

#include <array>

#include <QList>
#include <QString>

#include "persistence/InstrucaoSql.h"

namespace zorv {

/// Helper of the summary tab: the retention codes used in the open
/// declaration and its totals per paying source (the declarant, its funds
/// and its processes), read on a read-committed, record-version, no-wait
/// transaction of their own.
class TConsultaResumo {
public:
    struct Codigo {
        QString CodRetencao;
        QString Resumo;
    };
    /// The totals of one paying source, amounts in ten-thousandths, in the
    /// order TOT_BENEF, TOT_REND, TOT_DED, TOT_IRRF, TOT_ANO_ATU, TOT_ANO_ANT,
    /// TOT_REND_SUBJUD, TOT_DED_SUBJUD, TOT_IRRF_SUBJUD, TOT_DEP_SUBJUD.
    struct Fonte {
        QString InPfPj;
        QString NrPfPj;
        int InTipo = 0;
        int FonteDk = 0;
        QString NmNmEmpr;
        std::array<qint64, 10> Totais{};
    };

    /// False (the failure said) when the query could not run.
    static bool Codigos(QList<Codigo>& linhas);
    /// The declarant's row first; the funds when `fundos`, the processes when
    /// `justica`.
    static bool Fontes(bool fundos, bool justica, QList<Fonte>& linhas);
    /// The statement of the detail for those flags.
    static QString SqlFontes(bool fundos, bool justica);
    static InstrucoesSql Instrucoes();
};

} // namespace zorv

#pragma once

// The lookups of the analysis answered from the tables of a database file
// (the template's codes, countries and payments-abroad tables).

#include <QSet>
#include <QString>
#include <QVariant>

#include "ConsultasFake.h"
#include "model/TCodigoRetencao.h"
#include "support/ConsultaDeTeste.h"

namespace zorv::test {

/// The retention codes of the calendar year and the payments-abroad,
/// health-plan and RRA tables, as the template holds them.
inline void PreencheConsultasModelo(ConsultasFake& c, const QString& banco,
                                    const QString& ano = QStringLiteral("2012")) {
    // The declarant's own annex first: the row the analysis of an item reads.
    const auto codigos = linhasDoBanco(
        banco, QStringLiteral("select ANO, ANEXO, COD_RETENCAO, PF_PJ_AMBOS, RESUMO, REGIME, COMPROVANTE, "
                              "DEDUCAO, IN4, SUBJUDICE, RENDIMENTOS_ISENTOS, NAT_DECLARANTE, DECIMO_TERCEIRO "
                              "from CODRET order by ANEXO desc"));
    for (const QVariantList& r : codigos) {
        if (r.value(0).toString() != ano)
            continue;
        TCodigoRetencao::Linha l;
        QString* const campos[] = {&l.Ano,    &l.Anexo,     &l.CodRetencao, &l.PfPjAmbos,         &l.Resumo,
                                   &l.Regime, &l.Comprovante, &l.Deducao,   &l.In4,               &l.SubJudice,
                                   &l.RendimentosIsentos, &l.NatDeclarante, &l.DecimoTerceiro};
        for (int i = 0; i < 13; ++i)
            *campos[i] = r.value(i).toString();
        TCodigoRetencao codigo;
        codigo.CarregaLinha(l, true, 0);
        c.codigos.insert(l.CodRetencao, codigo);
    }
    const auto conjunto = [&banco](const char* sql) {
        QSet<QString> s;
        for (const QVariantList& r : linhasDoBanco(banco, QString::fromLatin1(sql)))
            s.insert(r.value(0).toString());
        return s;
    };
    c.paises = conjunto("select TPAI_CD from TB_PAIS");
    c.relacoes = conjunto("select TRFB_CD from TB_REL_FONTE_BENEFICIARIO");
    c.codigosExterior = conjunto("select TCRR_CD_RETENCAO from TB_CD_RETENCAO_REMESSA");
    c.tiposRendimento = conjunto("select TTIR_CD_TIPO_RENDIMENTO from TB_TIPO_RENDIMENTO");
    c.formas = conjunto("select TFOT_CD_FORMA_TRIBUTACAO from TB_FORMA_TRIBUTACAO");
    c.ans = {QStringLiteral("123456")};
    c.naturezasRra = {QStringLiteral("SALARIOS ATRASADOS"), QStringLiteral("DIFERENCAS")};
}

} // namespace zorv::test

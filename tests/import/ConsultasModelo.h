/*
 * Loads the lookup tables of a database file into a ConsultasFake and answers the analysis from
 * that copy. PreencheConsultasModelo does the reading and can also fill a ConsultasFake that a
 * test owns, while ConsultasModelo wraps one filled copy behind IConsultasAnalise and forwards its
 * lookups to it. Two checks do not use the copy: the ANS register and the RRA nature go straight
 * to the static checks of the program's own classes.
 */
#pragma once

// The lookups of the analysis answered from the tables of a database file
// (the template's codes, countries and payments-abroad tables).

#include <QSet>
#include <QString>
#include <QVariant>

#include "support/ConsultasFake.h"
#include "model/rra/TNaturezaRra.h"
#include "model/saude/TRegistroAns.h"
#include "model/TCodigoRetencao.h"
#include "support/ConsultaDeTeste.h"

namespace zorv::test {

/// The retention codes of the calendar year and the payments-abroad tables,
/// as the template holds them.
inline void PreencheConsultasModelo(ConsultasFake& c, const QString& banco,
                                    const QString& ano = QStringLiteral("2012")) {
    // The declarant's own annex first: the row the analysis of an item reads.
    const auto codigos = linhasDoBanco(
        banco, QStringLiteral("select ANO, ANEXO, COD_RETENCAO, PF_PJ_AMBOS, RESUMO, REGIME, COMPROVANTE, "
                              "DEDUCAO, IN4, SUBJUDICE, RENDIMENTOS_ISENTOS, NAT_DECLARANTE, DECIMO_TERCEIRO "
                              "from CODRET order by ANEXO desc"));
    for (const QVariantList& r : codigos) {
        // The year is compared as text, so `ano` must be spelt as the ANO column reads back. Rows
        // of other years are skipped before anything is stored.
        if (r.value(0).toString() != ano)
            continue;
        TCodigoRetencao::Linha l;
        // The pointers stand in the order of the select list: column i of the row goes to
        // campos[i]. A column added, dropped or moved in the query needs the same change here and
        // in the loop's bound of 13.
        QString* const campos[] = {&l.Ano,           &l.Anexo,     &l.CodRetencao,        &l.PfPjAmbos,
                                   &l.Resumo,        &l.Regime,    &l.Comprovante,        &l.Deducao,
                                   &l.In4,           &l.SubJudice, &l.RendimentosIsentos, &l.NatDeclarante,
                                   &l.DecimoTerceiro};
        for (int i = 0; i < 13; ++i)
            *campos[i] = r.value(i).toString();
        TCodigoRetencao codigo;
        codigo.CarregaLinha(l, true, 0);
        // The key is the code alone, so rows of one code under different annexes share it, and the
        // order of the query matters.
        c.codigos.insert(l.CodRetencao, codigo);
    }
    // Collects the first column of the query as text. Repeated values fall together, and a table
    // without rows gives an empty set.
    const auto conjunto = [&banco](const char* sql) {
        QSet<QString> s;
        for (const QVariantList& r : linhasDoBanco(banco, QString::fromLatin1(sql)))
            s.insert(r.value(0).toString());
        return s;
    };
    // Unlike the retention codes, these five sets are not narrowed to `ano`; they take in every
    // row of their tables.
    c.paises = conjunto("select TPAI_CD from TB_PAIS");
    c.relacoes = conjunto("select TRFB_CD from TB_REL_FONTE_BENEFICIARIO");
    c.codigosExterior = conjunto("select TCRR_CD_RETENCAO from TB_CD_RETENCAO_REMESSA");
    c.tiposRendimento = conjunto("select TTIR_CD_TIPO_RENDIMENTO from TB_TIPO_RENDIMENTO");
    c.formas = conjunto("select TFOT_CD_FORMA_TRIBUTACAO from TB_FORMA_TRIBUTACAO");
}

/// The template's tables, with the program's own checks of an ANS register
/// and of an RRA nature.
class ConsultasModelo final : public IConsultasAnalise {
public:
    // The tables are read once, here, for the default year. This class does not go back to the
    // file, so rows changed there later need a new object to be seen.
    explicit ConsultasModelo(const QString& banco) { PreencheConsultasModelo(tabelas, banco); }

    bool CarregaCodigoRetencao(const QString& codigo, const QString& ano, const QString& anexo,
                               quint8 natureza, TCodigoRetencao& destino) override {
        return tabelas.CarregaCodigoRetencao(codigo, ano, anexo, natureza, destino);
    }
    Msg ValidaCodigoRetencao(const TContextoCodigo& c) override { return tabelas.ValidaCodigoRetencao(c); }
    Msg ValidaAnoCodigo(const QString& codigo, const QString& ano) override {
        return tabelas.ValidaAnoCodigo(codigo, ano);
    }
    bool PaisValido(const QString& codigo) override { return tabelas.PaisValido(codigo); }
    bool ExisteRelacaoFonteBeneficiario(const QString& codigo) override {
        return tabelas.ExisteRelacaoFonteBeneficiario(codigo);
    }
    QString ErroCodigoReceitaExterior(const QString& codigo, const QString& tipo) override {
        return tabelas.ErroCodigoReceitaExterior(codigo, tipo);
    }
    QString ErroTipoRendimento(const QString& codigo) override { return tabelas.ErroTipoRendimento(codigo); }
    QString ErroFormaTributacao(const QString& forma, const QString& irrf) override {
        return tabelas.ErroFormaTributacao(forma, irrf);
    }
    // Nothing added to `tabelas` changes this answer or that of ValidaNaturezaRra.
    Msg ValidaRegistroAns(const QString& registro) override { return TRegistroAns::Valida(registro); }
    Msg ValidaNaturezaRra(const QString& natureza) override { return TNaturezaRra::ValidaNatureza(natureza); }
    // The constructor reads only the code, country and payments-abroad tables. This lookup and
    // those after it therefore rest on the state ConsultasFake has by itself or on what a test
    // puts into `tabelas`.
    bool RraJaExiste(const TRraAnalise& rra) override { return tabelas.RraJaExiste(rra); }
    bool ExistemItensRra() override { return tabelas.ExistemItensRra(); }
    qint64 IdOperadora(const QString& cnpjBase) override { return tabelas.IdOperadora(cnpjBase); }
    qint64 IdTitular(qint64 idOperadora, const QString& cpfBase) override {
        return tabelas.IdTitular(idOperadora, cpfBase);
    }
    qint64 IdRemessa(const QString& tipoPessoa, const QString& nif, int pais) override {
        return tabelas.IdRemessa(tipoPessoa, nif, pais);
    }

    /// The tables as read; a test may add to them.
    ConsultasFake tabelas;
};

} // namespace zorv::test

#pragma once

// Every SQL text the program runs on the catalogue and on a declaration
// database, named by the class and method (or form component) that runs it:
// the very texts of the classes that list their own (`Instrucoes()`),
// the others as their users write them. InventarioSqlTest prepares each one
// on the files the builder makes, so a renamed column or a missing object
// fails there first. Texts that would otherwise be built from typed or file
// input are held in their parameterised form.

#include <QString>
#include <QStringList>

#include <vector>

#include "persistence/TConsultasDeclaracaoCompleta.h"
#include "persistence/TConsultasVerificacaoBanco.h"
#include "persistence/exterior/TwkzCdRetencaoRemessaDAO.h"
#include "persistence/exterior/TwkzFormaTributacaoDAO.h"
#include "persistence/exterior/TwkzPaisDAO.h"
#include "persistence/exterior/TwkzRelFonteBeneficiarioDAO.h"
#include "persistence/exterior/TConsultasRemessa.h"
#include "persistence/exterior/TwkzRemessaDAO.h"
#include "persistence/exterior/TwkzTipoRendimentoDAO.h"
#include "persistence/exterior/TwkzValorRemessaDAO.h"
#include "persistence/rra/TConsultaPesquisaRra.h"
#include "persistence/rra/TwkzRraDAO.h"
#include "persistence/saude/TwkzDependentePlanoSaudeDAO.h"
#include "persistence/saude/TwkzPlanoSaudeDAO.h"
#include "persistence/saude/TwkzRelacaoDependenciaDAO.h"
#include "persistence/saude/TwkzTitularPlanoSaudeDAO.h"
#include "model/TResumo.h"
#include "persistence/TConsultasTotaisResumo.h"
#include "persistence/TColecaoAnexo.h"
#include "persistence/TColecaoBeneficiario.h"
#include "import/stores/TConsultasAnaliseBanco.h"
#include "import/stores/TCopiaTrabalho.h"
#include "import/stores/TDataAccess.h"
#include "import/stores/TRegistroAnexoFC.h"
#include "import/stores/TRegistroAnexoProc.h"
#include "import/stores/TRegistroBRPDE.h"
#include "import/stores/TRegistroDTPSE.h"
#include "import/stores/TRegistroInf.h"
#include "import/stores/TRegistroOPSE.h"
#include "persistence/TConsultaRelatorioGerencial.h"
#include "import/stores/TRegistroTPSE.h"
#include "import/stores/TRegistroVRPDE.h"
#include "import/stores/TRegistroRraItem.h"
#include "import/stores/TRegistroZorv.h"
#include "import/stores/TResumosImportacao.h"
#include "import/ImportacaoArquivo.h"
#include "persistence/TColecaoCodigoRetencao.h"
#include "persistence/TColecaoCompensavel.h"
#include "persistence/TColecaoComprovante.h"
#include "persistence/TColecaoComprovantePF.h"
#include "persistence/TColecaoComprovantePJ.h"
#include "persistence/TConsultaPesquisaBeneficiario.h"
#include "persistence/TConsultaPesquisaComprovante.h"
#include "persistence/TColecaoResumo.h"
#include "persistence/TColecaoZorv.h"
#include "persistence/TColecaoZorvItem.h"
#include "persistence/ConstrutorBancos.h"
#include "persistence/TServicoBancos.h"
#include "persistence/TAtualizacaoDefinicoes.h"
#include "persistence/TBancoRestaurado.h"
#include "persistence/TBancosCopia.h"
#include "persistence/TIdentidadeBanco.h"
#include "persistence/TConsultaListaDeclaracoes.h"
#include "persistence/TLeituraBancoEncontrado.h"
#include "persistence/TPassosReparoFirebird.h"
#include "persistence/TConsultaRaizAdvogado.h"
#include "persistence/TConsultaResumo.h"
#include "persistence/TRecodificacaoProcesso.h"
#include "persistence/TConsultaResponsaveis.h"
#include "persistence/relatorios/TLeituraListaBeneficiarios.h"
#include "persistence/relatorios/TLeituraResumoDeclaracao.h"
#include "persistence/relatorios/TLeituraTotaisPorCodigo.h"
#include "persistence/relatorios/TLeituraTotalMensalCodigo.h"
#include "persistence/TContagemComprovantes.h"
#include "submission/TArquivoZorv.h"
#include "submission/TfoGravacao.h"

namespace zorv::test {

enum class BancoAlvo { Catalogo, Modelo };

struct TextoSql {
    QString uso;
    BancoAlvo banco;
    QString sql;
};

namespace inventario {

inline const QStringList& meses13() {
    static const QStringList m{"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL",
                               "AGO", "SET", "OUT", "NOV", "DEZ", "13"};
    return m;
}

/// "P_JAN, P_FEV, ... P_DEZ[, P_13]" with an optional table prefix.
inline QString colunas(const QString& serie, bool decimoTerceiro = true, const QString& tabela = {}) {
    QStringList c;
    for (const QString& m : meses13()) {
        if (m == QLatin1String("13") && !decimoTerceiro)
            continue;
        c << tabela + serie + m;
    }
    return c.join(QStringLiteral(", "));
}

/// Several series one after another.
inline QString series(const QStringList& nomes, bool decimoTerceiro = true, const QString& tabela = {}) {
    QStringList c;
    for (const QString& s : nomes)
        c << colunas(s, decimoTerceiro, tabela);
    return c.join(QStringLiteral(", "));
}

/// The zero-safe annual sum of a series: "SUM(COALESCE(P_JAN,0) + ...)".
inline QString somaAnual(const QString& serie, bool decimoTerceiro = true) {
    QStringList c;
    for (const QString& m : meses13()) {
        if (m == QLatin1String("13") && !decimoTerceiro)
            continue;
        c << QStringLiteral("COALESCE(%1%2,0)").arg(serie, m);
    }
    return QStringLiteral("SUM(") + c.join(QStringLiteral(" + ")) + QStringLiteral(")");
}

inline QString linhas(const QStringList& l) {
    return l.join(QLatin1Char('\n'));
}

// ---- statements of the catalogue, the collections and the shell ----------

/// The statements a collection lists of its own, as the program runs them.
inline void daPropria(std::vector<TextoSql>& t, const InstrucoesSql& instrucoes) {
    for (const InstrucaoSql& i : instrucoes)
        t.push_back({i.uso,
                     i.banco == InstrucaoSql::Banco::Catalogo ? BancoAlvo::Catalogo : BancoAlvo::Modelo,
                     i.sql});
}

inline void catalogoEColecoes(std::vector<TextoSql>& t) {
    const auto M = BancoAlvo::Modelo;

    // Version check, catalogue and declaration files alike.
    daPropria(t, TColecao::Instrucoes());
    daPropria(t, TAtualizacaoDefinicoes::Instrucoes());
    daPropria(t, TServicoBancos::Instrucoes());
    daPropria(t, ConstrutorBancos::Instrucoes());

    // The collections that list their own statements.
    daPropria(t, TColecaoZorv::Instrucoes());
    daPropria(t, TColecaoCodigoRetencao::Instrucoes());
    daPropria(t, TColecaoResumo::Instrucoes());
    daPropria(t, TColecaoZorvItem::Instrucoes());
    daPropria(t, TColecaoAnexo::Instrucoes());
    daPropria(t, TColecaoBeneficiario::Instrucoes());
    daPropria(t, TColecaoComprovantePF::Instrucoes());
    daPropria(t, TColecaoComprovantePJ::Instrucoes());
    daPropria(t, TColecaoCompensavel::Instrucoes());
    daPropria(t, TColecaoComprovante::Instrucoes());

    // TResumo.CalculaTotais: the totals' recomputation.
    daPropria(t, TConsultasTotaisResumo::Instrucoes());

    // The columns the process annex reads by name from its view.
    t.push_back(
        {"TColecaoAnexo.ItensProcesso(colunas)", M,
         "SELECT ZORV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, NM_NM_EMPR, E_PROCESSO, "
         "E_VARA, E_MUNICIPIO, IN_MOLESTIA, DATA_LAUDO, DEDUCAO_ESPECIALIZADA, TEM_SUBJUDICE, TEM_ISENTO, "
         "FONTE_DK, NR_PF_PJ, IN_TIPO, NR_ADVOGADO, NM_ADVOGADO, TIPO_PROCESSO, ADVOGADO_EH_FUNDO FROM "
         "ZORV_ITENS_PROC_VP"});

    // Pending-issue checks of the declaration.
    daPropria(t, TConsultasVerificacaoBanco::Instrucoes());

    // Shell: the declaration lists, the found files, backup, restore and repair.
    daPropria(t, TConsultaListaDeclaracoes::Instrucoes());
    daPropria(t, TLeituraBancoEncontrado::Instrucoes());
    daPropria(t, TBancosCopia::Instrucoes());
    daPropria(t, TIdentidadeBanco::Instrucoes());
    daPropria(t, TBancoRestaurado::Instrucoes());
    daPropria(t, TPassosReparoFirebird::Instrucoes());
    // Beneficiary search: every shape of statement its builder makes.
    daPropria(t, TConsultaPesquisaBeneficiario::Instrucoes());
}

// ---- import and the declaration file writer -----------------------------

inline void importacaoEGravacao(std::vector<TextoSql>& t) {
    // The import's own statements, as it prepares them.
    daPropria(t, TDataAccess::Instrucoes());
    daPropria(t, TRegistroZorv::Instrucoes());
    daPropria(t, TRegistroRraItem::Instrucoes());
    daPropria(t, TRegistroBRPDE::Instrucoes());
    daPropria(t, TRegistroVRPDE::Instrucoes());
    daPropria(t, TRegistroTPSE::Instrucoes());
    daPropria(t, TRegistroDTPSE::Instrucoes());
    daPropria(t, TConsultasAnaliseBanco::Instrucoes());
    daPropria(t, TCopiaTrabalho::Instrucoes());
    daPropria(t, TResumosImportacao::Instrucoes());

    // The declaration file writer and the count for its gauge, as they run.
    daPropria(t, TfoGravacao::Instrucoes());
    daPropria(t, TArquivoZorv::Instrucoes());
}

// ---- editor, searches and reports ---------------------------------------

/// "sum(cast(t.s_jan as numeric(10,2)) + ... + cast(t.s_dez as numeric(10,2))) as alias"
inline QString somaRraNumerica(const QString& serie, const QString& alias) {
    static const QStringList m{"jan", "fev", "mar", "abr", "mai", "jun",
                               "jul", "ago", "set", "out", "nov", "dez"};
    QStringList c;
    for (const QString& s : m)
        c << QStringLiteral("cast(rra_item.%1%2 as numeric(10,2))").arg(serie, s);
    return QStringLiteral("sum(") + c.join(QStringLiteral(" +\n           ")) + QStringLiteral(") as ") +
           alias;
}

/// The seven (or six) RRA sums of the reports.
inline QString somasRra(bool comMeses) {
    QStringList s{
        somaRraNumerica("vl_rendime_", "rendime"),       somaRraNumerica("vl_retido_", "retido"),
        somaRraNumerica("vl_deducao_po_", "deducao_po"), somaRraNumerica("vl_deducao_pa_", "deducao_pa"),
        somaRraNumerica("vl_molestia_", "molestia"),     somaRraNumerica("vl_custas_", "custas")};
    if (comMeses)
        s << somaRraNumerica("qtde_meses_", "meses");
    return s.join(QStringLiteral(",\n"));
}

/// Thirteen columns added into one: "T.S_JAN + ... + T.S_13 AS ALIAS".
inline QString somaLinha(const QString& serie, const QString& alias, bool decimoTerceiro = true) {
    QStringList c;
    for (const QString& m : meses13()) {
        if (m == QLatin1String("13") && !decimoTerceiro)
            continue;
        c << serie + m;
    }
    return c.join(QStringLiteral(" + ")) + QStringLiteral(" AS ") + alias;
}

inline void editorERelatorios(std::vector<TextoSql>& t) {
    const auto C = BancoAlvo::Catalogo;
    const auto M = BancoAlvo::Modelo;

    // Declaration frame, beneficiaries frame, declarant page, summary tab.
    daPropria(t, TContagemComprovantes::Instrucoes());
    t.push_back({"TFrBeneficiarios.IBQryCodigos", C, "select * from codret"});
    daPropria(t, TConsultaResponsaveis::Instrucoes());
    daPropria(t, TConsultaRaizAdvogado::Instrucoes());
    daPropria(t, TRecodificacaoProcesso::Instrucoes());
    daPropria(t, TConsultaResumo::Instrucoes());

    // RRA data access.
    daPropria(t, TwkzRraDAO::Instrucoes());

    // Payments abroad: lookups, data access, form and grid.
    daPropria(t, TwkzPaisDAO::Instrucoes());
    daPropria(t, TwkzCdRetencaoRemessaDAO::Instrucoes());
    daPropria(t, TwkzFormaTributacaoDAO::Instrucoes());
    daPropria(t, TwkzTipoRendimentoDAO::Instrucoes());
    daPropria(t, TwkzRemessaDAO::Instrucoes());
    daPropria(t, TwkzValorRemessaDAO::Instrucoes());
    daPropria(t, TConsultasRemessa::Instrucoes());

    // Health plans.
    daPropria(t, TwkzPlanoSaudeDAO::Instrucoes());
    daPropria(t, TwkzTitularPlanoSaudeDAO::Instrucoes());
    daPropria(t, TwkzDependentePlanoSaudeDAO::Instrucoes());
    daPropria(t, TwkzRelacaoDependenciaDAO::Instrucoes());

    // Reports.
    daPropria(t, TConsultasDeclaracaoCompleta::Instrucoes());

    // Searches: typed values are bound.
    daPropria(t, TConsultaPesquisaRra::Instrucoes());
    daPropria(t, TConsultaPesquisaComprovante::Instrucoes());

    // Report-selection wizard.
    // Beneficiary list report.
    daPropria(t, TLeituraListaBeneficiarios::Instrucoes());

    // Summary report.
    daPropria(t, TLeituraResumoDeclaracao::Instrucoes());

    // Totals-by-code report.
    daPropria(t, TLeituraTotaisPorCodigo::Instrucoes());

    // Complete declaration report.
    {
        QStringList l{"select rra_item.in_tipo_rra, rra_item.rra_processo,",
                      "rra_item.in_pf_pj_advogado, rra_item.nr_advogado,", "adv.nm_nm_empr as nm_advogado,",
                      "rra_item.in_pf_pj, rra_item.nr_pf_pj, benef.nm_nm_empr,",
                      "rra_item.natureza, rra_item.data_laudo, rra_item.in_molestia,"};
        QStringList c;
        for (const char* s : {"vl_rendime_", "vl_retido_", "vl_deducao_po_", "vl_deducao_pa_", "vl_molestia_",
                              "vl_custas_", "qtde_meses_"})
            for (const char* m :
                 {"jan", "fev", "mar", "abr", "mai", "jun", "jul", "ago", "set", "out", "nov", "dez"})
                c << QStringLiteral("rra_item.") + s + m;
        l << c.join(",\n") << "from  rra_item"
          << "left  join beneficiarios adv"
          << "on adv.in_pf_pj = rra_item.in_pf_pj_advogado"
          << "and adv.nr_pf_pj = rra_item.nr_advogado"
          << "inner join beneficiarios benef"
          << "on benef.in_pf_pj = rra_item.in_pf_pj"
          << "and benef.nr_pf_pj = rra_item.nr_pf_pj"
          << "order by rra_item.in_tipo_rra, rra_item.rra_processo nulls first,"
          << "rra_item.in_pf_pj_advogado nulls first,"
          << "rra_item.nr_advogado nulls first,"
          << "rra_item.nr_pf_pj nulls first,"
          << "rra_item.natureza NULLS FIRST";
        t.push_back({"TFoRelatoDeclaracaoDed.IBQueryRRA_Processo", M, linhas(l)});
    }
    t.push_back(
        {"TFoRelatoDeclaracaoDed.IBQueryValoresRemessa", M,
         linhas(
             {"select  TVRE_ID,", "TVRE_DATA,", "TVRE_CD_RETENCAO,", "TVRE_CD_TIPO_RENDIMENTO,",
              "TVRE_CD_FORMA_TRIBUTACAO,", "TVRE_VL_RENDIMENTO_PAGO,", "TVRE_VL_IRRF,", "TREM_ID,",
              "tb_forma_tributacao.tfot_descricao,", "tb_cd_retencao_remessa.tcrr_descricao,",
              "tb_tipo_rendimento.ttir_descricao",
              "from TB_VALOR_REMESSA , tb_forma_tributacao, tb_cd_retencao_remessa, tb_tipo_rendimento",
              "where trem_id = :trem_id",
              "AND   tb_valor_remessa.tvre_cd_retencao = tb_cd_retencao_remessa.tcrr_cd_retencao",
              "AND   tb_valor_remessa.tvre_cd_tipo_rendimento = tb_tipo_rendimento.ttir_cd_tipo_rendimento",
              "AND   tb_valor_remessa.tvre_cd_forma_tributacao = "
              "tb_forma_tributacao.tfot_cd_forma_tributacao",
              "order by TVRE_DATA, TVRE_VL_RENDIMENTO_PAGO, TVRE_VL_IRRF, TVRE_CD_FORMA_TRIBUTACAO, "
              "TREM_ID"})});
    t.push_back({"TFoRelatoDeclaracaoDed.IBQueryRelacaoDependencia", M,
                 linhas({"select tb_ps_rel_dependencia.tprd_cd, tb_ps_rel_dependencia.tprd_descricao",
                         "from tb_ps_rel_dependencia", "order by tb_ps_rel_dependencia.tprd_cd"})});

    // Monthly totals by code report.
    daPropria(t, TLeituraTotalMensalCodigo::Instrucoes());

    // Management report: the reader of each declaration file.
    daPropria(t, TConsultaRelatorioGerencial::Instrucoes());
}

} // namespace inventario

/// The whole inventory, built once.
inline const std::vector<TextoSql>& inventarioSql() {
    static const std::vector<TextoSql> textos = [] {
        std::vector<TextoSql> t;
        inventario::catalogoEColecoes(t);
        inventario::importacaoEGravacao(t);
        inventario::editorERelatorios(t);
        return t;
    }();
    return textos;
}

/// A stored procedure as its callers use it: the inputs they set and the
/// outputs they read, by name (a name read by position is not listed).
struct ProcedimentoSql {
    QString uso;
    BancoAlvo banco;
    QString nome;
    QStringList entradas;
    QStringList saidas;
};

namespace inventario {

inline QStringList nomes(const char* lista) {
    return QString::fromLatin1(lista).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

inline std::vector<ProcedimentoSql> procedimentos() {
    const auto M = BancoAlvo::Modelo;
    const QStringList resumo =
        nomes("TOT_BENEF TOT_REND TOT_DED TOT_IRRF TOT_ANO_ATU TOT_ANO_ANT TOT_REND_SUBJUD "
              "TOT_DED_SUBJUD TOT_IRRF_SUBJUD TOT_DEP_SUBJUD");
    std::vector<ProcedimentoSql> p{
        // Summary screen, written here for the window that will run them.
        {"TFrResumo.Discriminado",
         M,
         "BUSCA_RESUMOS",
         {},
         nomes("IN_PF_PJ NR_PF_PJ IN_TIPO FONTE_DK NM_NM_EMPR") + resumo},
        {"TFrResumo.IBQryCodDec", M, "BUSCA_CODIGOS_DEC", {}, nomes("COD_RETENCAO RESUMO")},
    };
    return p;
}

} // namespace inventario

/// Every stored procedure the program runs, with the names it uses.
inline const std::vector<ProcedimentoSql>& inventarioProcedimentos() {
    static const std::vector<ProcedimentoSql> p = [] {
        std::vector<ProcedimentoSql> l = inventario::procedimentos();
        // The procedures a class lists of its own, with the names it uses.
        for (const ProcedimentosSql& proprios : {TColecaoZorv::Procedimentos(),
                                                 TColecaoResumo::Procedimentos(),
                                                 TColecaoComprovantePF::Procedimentos(),
                                                 TColecaoComprovantePJ::Procedimentos(),
                                                 TColecaoCompensavel::Procedimentos(),
                                                 TColecaoZorvItem::Procedimentos(),
                                                 TColecaoAnexo::Procedimentos(),
                                                 TColecaoBeneficiario::Procedimentos(),
                                                 TwkzPaisDAO::Procedimentos(),
                                                 TwkzCdRetencaoRemessaDAO::Procedimentos(),
                                                 TwkzFormaTributacaoDAO::Procedimentos(),
                                                 TwkzTipoRendimentoDAO::Procedimentos(),
                                                 TwkzRelFonteBeneficiarioDAO::Procedimentos(),
                                                 TwkzRemessaDAO::Procedimentos(),
                                                 TwkzValorRemessaDAO::Procedimentos(),
                                                 TwkzPlanoSaudeDAO::Procedimentos(),
                                                 TwkzTitularPlanoSaudeDAO::Procedimentos(),
                                                 TwkzDependentePlanoSaudeDAO::Procedimentos(),
                                                 TwkzRelacaoDependenciaDAO::Procedimentos(),
                                                 TwkzRraDAO::Procedimentos(),
                                                 TDataAccess::Procedimentos(),
                                                 TRegistroOPSE::Procedimentos(),
                                                 TRegistroInf::Procedimentos(),
                                                 TRegistroAnexoFC::Procedimentos(),
                                                 TRegistroAnexoProc::Procedimentos(),
                                                 ProcedimentosImportacao()})
            for (const zorv::ProcedimentoSql& c : proprios)
                l.push_back(
                    {c.uso,
                     c.banco == InstrucaoSql::Banco::Catalogo ? BancoAlvo::Catalogo : BancoAlvo::Modelo,
                     c.nome, c.entradas, c.saidas});
        return l;
    }();
    return p;
}

/// The text of one use, for tests that run it; empty when not listed.
inline QString textoSql(const QString& uso, BancoAlvo banco = BancoAlvo::Modelo) {
    for (const auto& t : inventarioSql())
        if (t.uso == uso && t.banco == banco)
            return t.sql;
    return {};
}

} // namespace zorv::test

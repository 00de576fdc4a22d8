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

#include "persistence/TConsultasVerificacaoBanco.h"
#include "persistence/exterior/TwkzCdRetencaoRemessaDAO.h"
#include "persistence/exterior/TwkzFormaTributacaoDAO.h"
#include "persistence/exterior/TwkzPaisDAO.h"
#include "persistence/exterior/TwkzRelFonteBeneficiarioDAO.h"
#include "persistence/exterior/TwkzRemessaDAO.h"
#include "persistence/exterior/TwkzTipoRendimentoDAO.h"
#include "persistence/exterior/TwkzValorRemessaDAO.h"
#include "persistence/rra/TwkzRraDAO.h"
#include "persistence/saude/TwkzDependentePlanoSaudeDAO.h"
#include "persistence/saude/TwkzPlanoSaudeDAO.h"
#include "persistence/saude/TwkzRelacaoDependenciaDAO.h"
#include "persistence/saude/TwkzTitularPlanoSaudeDAO.h"
#include "model/TResumo.h"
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
#include "import/stores/TRegistroTPSE.h"
#include "import/stores/TRegistroVRPDE.h"
#include "import/stores/TRegistroRraItem.h"
#include "import/stores/TRegistroZorv.h"
#include "import/ImportacaoArquivo.h"
#include "persistence/TColecaoCodigoRetencao.h"
#include "persistence/TColecaoCompensavel.h"
#include "persistence/TColecaoComprovante.h"
#include "persistence/TColecaoComprovantePF.h"
#include "persistence/TColecaoComprovantePJ.h"
#include "persistence/TConsultaPesquisaBeneficiario.h"
#include "persistence/TColecaoResumo.h"
#include "persistence/TColecaoZorv.h"
#include "persistence/TColecaoZorvItem.h"
#include "persistence/TBancoRestaurado.h"
#include "persistence/TBancosCopia.h"
#include "persistence/TConsultaListaDeclaracoes.h"
#include "persistence/TLeituraBancoEncontrado.h"
#include "persistence/TPassosReparoFirebird.h"
#include "persistence/TConsultaRaizAdvogado.h"
#include "persistence/TConsultaResumo.h"
#include "persistence/TRecodificacaoProcesso.h"
#include "persistence/TConsultaResponsaveis.h"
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

    // TResumo.CalculaTotais runs the model's own texts.
    daPropria(t, TResumo::Instrucoes());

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
    daPropria(t, TConsultasAnaliseBanco::Instrucoes());
    daPropria(t, TCopiaTrabalho::Instrucoes());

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
    t.push_back(
        {"TfrmRemessa.NomePorNi", M,
         linhas({"select tb_remessa.trem_nome", "from tb_remessa", "where tb_remessa.trem_ni = :ni"})});
    t.push_back({"TfrmRemessa.JaExiste", M,
                 linhas({"select trem_id", "from tb_remessa", "where trem_nif = :nif",
                         "and trem_cd_pais = :pais", "and trem_in_tipo_beneficiario = :beneficiario"})});
    // The beneficiary's key is bound.
    t.push_back({"TfrmRemessa.TotaisValores", M,
                 "select sum(tvre_vl_rendimento_pago) as rendimento, sum(tvre_vl_irrf) as irrf from "
                 "TB_VALOR_REMESSA where TREM_ID = :TREM_ID"});

    // Health plans.
    daPropria(t, TwkzPlanoSaudeDAO::Instrucoes());
    daPropria(t, TwkzTitularPlanoSaudeDAO::Instrucoes());
    daPropria(t, TwkzDependentePlanoSaudeDAO::Instrucoes());
    daPropria(t, TwkzRelacaoDependenciaDAO::Instrucoes());

    // Searches: typed values are bound.
    const QStringList rra{
        "select rra.RRA_ITEM_ID, rra.IN_PF_PJ, rra.NR_PF_PJ, ben.nm_nm_empr, rra.IN_PF_PJ_ADVOGADO,",
        "rra.NR_ADVOGADO, ben1.nm_nm_empr, rra.RRA_PROCESSO from rra_item rra",
        "left join beneficiarios ben on rra.nr_pf_pj = ben.nr_pf_pj",
        "left join beneficiarios ben1 on rra.NR_ADVOGADO = ben1.nr_pf_pj"};
    t.push_back(
        {"TfrmPesquisarRra.ExecutaConsulta(vazia)", M, linhas(rra + QStringList{"where RRA_ITEM_ID = 0"})});
    t.push_back(
        {"TfrmPesquisarRra.ExecutaConsulta(parte inicial)", M,
         linhas(rra +
                QStringList{"where rra.in_tipo_rra = 1 and rra.NR_PF_PJ STARTING WITH :NR_PF_PJ and "
                            "UPPER(ben.nm_nm_empr) STARTING WITH :NOME and rra.RRA_PROCESSO = "
                            ":RRA_PROCESSO and rra.NR_ADVOGADO STARTING WITH :NR_ADVOGADO and "
                            "rra.IN_PF_PJ_ADVOGADO = 1 and UPPER(ben1.nm_nm_empr) LIKE :NOME_ADVOGADO"})});
    t.push_back(
        {"TfrmPesquisarRra.ExecutaConsulta(completo)", M,
         linhas(rra + QStringList{"where rra.in_tipo_rra = 2 and rra.NR_PF_PJ = :NR_PF_PJ and "
                                  "UPPER(ben.nm_nm_empr) = :NOME and rra.NR_ADVOGADO = :NR_ADVOGADO and "
                                  "rra.IN_PF_PJ_ADVOGADO = 2 and UPPER(ben1.nm_nm_empr) = :NOME_ADVOGADO"})});
    const QStringList remessa{
        "select tb_remessa.trem_id,",         "       tb_remessa.trem_cidade,",
        "       tb_remessa.trem_bairro,",     "       tb_remessa.trem_complemento,",
        "       tb_remessa.trem_cx_postal,",  "       tb_remessa.trem_estado,",
        "       tb_remessa.trem_in_pf_pj,",   "       tb_remessa.trem_in_tipo_beneficiario,",
        "       tb_remessa.trem_logradouro,", "       tb_remessa.trem_ni,",
        "       tb_remessa.trem_nif,",        "       tb_remessa.trem_nome,  ",
        "       tb_remessa.trem_numero,",     "       tb_remessa.trem_telefone,",
        "       tb_pais.tpai_nome,",          "       tb_remessa.trem_cd_pais",
        "from tb_remessa,  tb_pais",          "where tb_remessa.trem_cd_pais = tb_pais.tpai_cd"};
    t.push_back(
        {"TfrmPesquisarRemessa.Pesquisa(vazia)", M, linhas(remessa + QStringList{"and  TREM_ID = 0"})});
    t.push_back(
        {"TfrmPesquisarRemessa.Pesquisa", M,
         linhas(remessa + QStringList{"and  TREM_IN_TIPO_BENEFICIARIO = :TIPO and  TREM_CD_PAIS = :PAIS and  "
                                      "TREM_NIF STARTING WITH :NIF and  TREM_NI STARTING WITH :NI and  "
                                      "TREM_NOME STARTING WITH :NOME"})});
    t.push_back({"TfrmPesquisarRemessa.Pesquisa(todos)", M,
                 linhas(remessa + QStringList{"and  TREM_IN_TIPO_BENEFICIARIO <> 0"})});
    t.push_back({"TFrmPesquisarComprovante.TbLimparClick", M,
                 linhas({"select Beneficiarios.in_pf_pj, beneficiarios.nr_pf_pj, beneficiarios.nm_nm_empr",
                         "from   Beneficiarios where in_pf_pj = 0"})});
    const QString comprovante =
        "Select distinct * from BUSCA_BENEFICIARIO_RRA_PROX(:IN_PF_PJ_IN, :NR_PF_PJ_IN)";
    t.push_back({"TFrmPesquisarComprovante.TbExecutarClick(completo)", M,
                 linhas({comprovante, "    WHERE  IN_PF_PJ = :IN_PF_PJ", "    AND  NR_PF_PJ = :NR_PF_PJ",
                         "    AND  NM_NM_EMPR = :NOME", "order by in_pf_pj, nr_pf_pj"})});
    t.push_back(
        {"TFrmPesquisarComprovante.TbExecutarClick(parte inicial)", M,
         linhas({comprovante, "    WHERE  IN_PF_PJ = :IN_PF_PJ", "    AND  NR_PF_PJ STARTING WITH :RAIZ",
                 "    AND  UPPER(NM_NM_EMPR) >= :NOME_MENOR", "    AND  UPPER(NM_NM_EMPR) <= :NOME_MAIOR",
                 "    AND  UPPER(NM_NM_EMPR) LIKE :NOME_PALAVRAS", "order by in_pf_pj, nr_pf_pj"})});
    t.push_back({"TFrmPesquisarComprovante.TbExecutarClick(nome)", M,
                 linhas({comprovante, "    WHERE  UPPER(NM_NM_EMPR) LIKE :NOME_PALAVRAS",
                         "order by in_pf_pj, nr_pf_pj"})});

    // Report-selection wizard.
    // Beneficiary list report.
    {
        QStringList l{"select",
                      "CASE",
                      "   WHEN FO.tipo_processo IS null THEN '-1'",
                      "   else fo.tipo_processo",
                      "END ORDENACAO,",
                      "di.trib_tribu,",
                      "di.zorv_item_dk,",
                      "di.e_fonte_dk,",
                      "be.in_pf_pj tipo_beneficiario,",
                      "be.nr_pf_pj numero_beneficiario,",
                      "be.nm_nm_empr nome_beneficiario,",
                      "fo.in_pf_pj tipo_fundo,",
                      "fo.nr_pf_pj numero_fundo,",
                      "fo.nm_nm_empr nome_fundo,",
                      "fo.IN_PF_PJ_ADVOGADO tipo_advogado,",
                      "fo.nr_advogado ni_advogado,",
                      "fo.nm_advogado nome_advogado,"};
        l << somaLinha("DI.VL_RENDIME_", "RENDIMENTO") + "," << somaLinha("DI.VL_DEDUCAO_PO_", "PO") + ","
          << somaLinha("DI.VL_DEDUCAO_PP_", "PP") + "," << somaLinha("DI.VL_DEDUCAO_DP_", "DP") + ","
          << somaLinha("DI.VL_DEDUCAO_PA_", "PA") + "," << somaLinha("DI.VL_RETIDO_", "RETIDO") + ","
          << "DI.in_molestia tipo_molestia," << somaLinha("DI.VL_MOLESTIA_", "MOLESTIA")
          << "from zorv_itens di"
          << "inner join fontes fo on fo.fonte_dk = di.e_fonte_dk"
          << "inner join beneficiarios be on di.e_nr_pf_pj = be.nr_pf_pj"
          << "order by 1, 2, 9, 7, 8, 4, 5 asc";
        t.push_back({"TFoRelatoListBenef2010.DBQuery", M, linhas(l)});
    }
    t.push_back(
        {"TFoRelatoListBenef2010.IBQueryJudiciais", M,
         "select " +
             QStringList{
                 somaLinha("JUD.VL_RENDIME_", "RENDIMENTO_ES"), somaLinha("JUD.VL_DEDUCAO_PO_", "PO_ES"),
                 somaLinha("JUD.VL_DEDUCAO_PP_", "PP_ES"), somaLinha("JUD.VL_DEDUCAO_DP_", "DP_ES"),
                 somaLinha("JUD.VL_DEDUCAO_PA_", "PA_ES"), somaLinha("JUD.VL_RETIDO_", "RETIDO_ES"),
                 somaLinha("JUD.VL_DEPOSITO_", "DEPOSITO_ES"), somaLinha("JUD.VL_ANOATUAL_", "ANOATUAL"),
                 somaLinha("JUD.VL_ANOANTERIOR_", "ANOANTERIOR")}
                 .join(",\n") +
             "\nfrom judiciais jud\nwhere jud.e_zorv_item_dk = :zorvitem"});
    t.push_back({"TFoRelatoListBenef2010.IBQueryIsentos", M,
                 "select " +
                     QStringList{somaLinha("ISE.VL_RIP65_", "RIP65"), somaLinha("ISE.VL_DAC_", "DAC"),
                                 somaLinha("ISE.VL_PDV_", "PDV"), somaLinha("ISE.VL_BOLSA_", "BOLSA"),
                                 somaLinha("ISE.VL_AP_", "AP"), "ISE.VL_ANUAL_LUCDIV LUCRO",
                                 "ISE.VL_ANUAL_TITSOC TITULAR", "ISE.VL_ANUAL_OUTRO OUTROS",
                                 "ISE.VL_ANUAL_DESCOUTRO DESCRICAO", somaLinha("ISE.VL_COPA_", "COPA")}
                         .join(",\n") +
                     "\nfrom isentos ise\nwhere ise.e_zorv_item_dk = :zorv_item"});
    const QString juncoesRra = linhas(
        {"from  rra_item", "left  join beneficiarios adv",
         "      on   adv.in_pf_pj = rra_item.in_pf_pj_advogado",
         "      and  adv.nr_pf_pj = rra_item.nr_advogado", "inner join beneficiarios benef",
         "      on   benef.in_pf_pj = rra_item.in_pf_pj", "      and  benef.nr_pf_pj = rra_item.nr_pf_pj"});
    t.push_back(
        {"TFoRelatoListBenef2010.IBQueryRRA_Processo", M,
         linhas({"select rra_item.in_tipo_rra, rra_item.rra_processo,",
                 "rra_item.in_pf_pj_advogado, rra_item.nr_advogado,",
                 "adv.nm_nm_empr as nm_advogado, rra_item.natureza,",
                 "rra_item.in_pf_pj, rra_item.nr_pf_pj, benef.nm_nm_empr,", somasRra(true), juncoesRra,
                 "group by rra_item.in_tipo_rra, rra_item.rra_processo, rra_item.in_pf_pj_advogado, "
                 "rra_item.nr_advogado, adv.nm_nm_empr, rra_item.in_pf_pj, rra_item.nr_pf_pj, "
                 "rra_item.natureza, benef.nm_nm_empr",
                 "order by rra_item.in_tipo_rra, rra_item.rra_processo nulls first,",
                 "rra_item.in_pf_pj_advogado nulls first,", "rra_item.nr_advogado nulls first,",
                 "rra_item.nr_pf_pj nulls first,", "rra_item.natureza NULLS FIRST"})});
    t.push_back(
        {"TFoRelatoListBenef2010.DBQueryRemessa", M,
         linhas({"select", "tr.trem_id,", "tr.trem_nif nif,", "tr.trem_nome nome,",
                 "sum(tv.tvre_vl_rendimento_pago) as valor,", "sum(tv.tvre_vl_irrf) as irrf,",
                 "tp.tpai_nome pais,", "tr.trem_in_pf_pj pf_pj,", "tr.trem_ni ni", "from tb_remessa tr",
                 "left join tb_valor_remessa tv on tr.trem_id = tv.trem_id",
                 "left join tb_pais tp on tr.trem_cd_pais = tp.tpai_cd",
                 "group by tr.trem_id, tr.trem_nif, tr.trem_nome, tp.tpai_nome, tr.trem_in_pf_pj, tr.trem_ni",
                 "order by tr.trem_in_pf_pj, tr.trem_nif, tr.trem_ni"})});

    // Summary report.
    t.push_back({"TFoRelatoResumo.Q1", M,
                 linhas({"select fontes.tipo_processo, count(fontes.fonte_dk)", "from fontes",
                         "where fontes.tipo_processo > 0", "group by fontes.tipo_processo"})});
    t.push_back({"TFoRelatoResumo.Q2", M,
                 linhas({"select fontes.tipo_processo, count(zorv_itens.zorv_item_dk)",
                         "from fontes, zorv_itens", "where fontes.tipo_processo > 0",
                         "and   zorv_itens.e_fonte_dk = fontes.fonte_dk", "group by fontes.tipo_processo"})});
    t.push_back({"TFoRelatoResumo.Q3", M,
                 linhas({"select count(zorv_itens.zorv_item_dk) as qtde", "from zorv_itens",
                         "where zorv_itens.e_fonte_dk = 1"})});
    t.push_back(
        {"TFoRelatoResumo.IBQueryFundos", M,
         linhas({"select count(*) from fontes", "where fontes.in_tipo = 0", "and fontes.fonte_dk > 1"})});
    t.push_back({"TFoRelatoResumo.IBQueryFundosBeneficiarios", M,
                 linhas({"select COUNT(zorv_itens.zorv_item_dk)", "from zorv_itens, fontes",
                         "where zorv_itens.e_fonte_dk = fontes.fonte_dk", "and fontes.in_tipo = 0",
                         "and fontes.fonte_dk > 1"})});
    t.push_back({"TFoRelatoResumo.IBQueryOperadora", M,
                 linhas({"select count(tb_ps_operadora.tpo_id) as qtde", "from tb_ps_operadora"})});
    t.push_back({"TFoRelatoResumo.IBQueryTitulares", M,
                 linhas({"select count(tb_ps_titular.tpt_id) as qtde", "from tb_ps_titular"})});
    t.push_back({"TFoRelatoResumo.IBQueryDependentes", M,
                 linhas({"select count(tb_ps_dependente.tpd_id) as qtde", "from tb_ps_dependente"})});
    t.push_back({"TFoRelatoResumo.Q4", M,
                 "select re.trem_id from tb_remessa re, tb_valor_remessa va where re.trem_id = va.trem_id"});
    t.push_back(
        {"TFoRelatoResumo.IBQueryRRAQtde", M,
         linhas({"select rra_item.in_tipo_rra,", "count(rra_item.rra_item_id) as qtde", "from  rra_item",
                 "group by rra_item.in_tipo_rra", "order by rra_item.in_tipo_rra"})});
    t.push_back({"TFoRelatoResumo.BandaCodigos(itens)", M,
                 "select distinct di.trib_tribu as codigos from zorv_itens di"});
    t.push_back({"TFoRelatoResumo.BandaCodigos(remessas)", M,
                 "select distinct TVRE_CD_RETENCAO as codigos from tb_valor_remessa"});
    auto somas = [](const QString& tabela, const QList<QPair<QString, QString>>& s) {
        QStringList l;
        for (const auto& [serie, alias] : s)
            l << somaAnual(tabela + serie) + QStringLiteral(" ") + alias;
        return l.join(QStringLiteral(",\n"));
    };
    const QList<QPair<QString, QString>> itens{{"VL_RENDIME_", "RENDIMENTO"}, {"VL_DEDUCAO_PO_", "PO"},
                                               {"VL_DEDUCAO_PP_", "PP"},      {"VL_DEDUCAO_DP_", "DP"},
                                               {"VL_DEDUCAO_PA_", "PA"},      {"VL_RETIDO_", "RETIDO"},
                                               {"VL_MOLESTIA_", "MOLESTIA"}};
    const QList<QPair<QString, QString>> judiciais{
        {"VL_RENDIME_", "RENDIMENTO_ES"}, {"VL_DEDUCAO_PO_", "PO_ES"},  {"VL_DEDUCAO_PP_", "PP_ES"},
        {"VL_DEDUCAO_DP_", "DP_ES"},      {"VL_DEDUCAO_PA_", "PA_ES"},  {"VL_RETIDO_", "RETIDO_ES"},
        {"VL_DEPOSITO_", "DEPOSITO_ES"},  {"VL_ANOATUAL_", "ANOATUAL"}, {"VL_ANOANTERIOR_", "ANOANTERIOR"}};
    t.push_back({"TFoRelatoResumo.V1", M,
                 linhas({"SELECT", somas("DI.", itens), "from zorv_itens di", "where di.e_fonte_dk = 1",
                         "group by di.e_fonte_dk"})});
    t.push_back(
        {"TFoRelatoResumo.V2", M,
         linhas({"SELECT", somas("JUD.", judiciais), "FROM judiciais jud, zorv_itens",
                 "WHERE JUD.e_zorv_item_dk = ZORV_ITENS.zorv_item_dk", "AND zorv_itens.e_fonte_dk = 1"})});
    t.push_back(
        {"TFoRelatoResumo.V3", M,
         linhas(
             {"SELECT", somaAnual("ISE.VL_RIP65_") + " RIP65,", somaAnual("ISE.VL_COPA_", false) + "  COPA,",
              somas("ISE.",
                    {{"VL_DAC_", "DAC"}, {"VL_BOLSA_", "BOLSA"}, {"VL_PDV_", "PDV"}, {"VL_AP_", "AP"}}) +
                  ",",
              "sum(COALESCE(ISE.VL_ANUAL_LUCDIV,0)) LUCRO,", "sum(COALESCE(ISE.VL_ANUAL_TITSOC,0)) TITULAR,",
              "sum(COALESCE(ISE.VL_ANUAL_OUTRO,0)) OUTROS", "FROM ISENTOS ISE, zorv_itens",
              "WHERE ise.e_zorv_item_dk = ZORV_ITENS.zorv_item_dk", "AND zorv_itens.e_fonte_dk = 1"})});
    t.push_back({"TFoRelatoResumo.IBQueryqtdebeneffundos", M,
                 linhas({"select count(fontes.fonte_dk) as qtda", "from fontes", "where fontes.in_tipo = 0",
                         "and fontes.fonte_dk > 1"})});
    t.push_back(
        {"TFoRelatoResumo.IBQueryFundosZorvItem", M,
         linhas({"select COUNT(zorv_itens.e_fonte_dk) as qtde,",
                 somas("zorv_itens.", {{"VL_RENDIME_", "RENDIMENTO"}, {"VL_RETIDO_", "RETIDO"}}) + ",",
                 somas("judiciais.", {{"vl_anoanterior_", "ANOANTERIOR"},
                                      {"vl_anoatual_", "ANOATUAL"},
                                      {"vl_rendime_", "ESTRIB"},
                                      {"vl_RETIDO_", "ESRETIDO"},
                                      {"vl_deposito_", "ESDEPOSITO"}}),
                 "from zorv_itens", "left join judiciais",
                 "on zorv_itens.zorv_item_dk = judiciais.e_zorv_item_dk", "inner join fontes",
                 "on fontes.fonte_dk = zorv_itens.e_fonte_dk", "where fontes.fonte_dk > 1",
                 "and   fontes.in_tipo = 0"})});
    t.push_back({"TFoRelatoResumo.IBQuery1", M,
                 linhas({"select", "count(fo.nr_pf_pj) qtda,", "fo.tipo_processo", "from fontes fo",
                         "where fo.fonte_dk <> 1", "and fo.tipo_processo > 0", "group by fo.tipo_processo",
                         "order by fo.tipo_processo"})});
    t.push_back({"TFoRelatoResumo.DBQueryProcesso", M,
                 linhas({"SELECT", "count(fo.nr_pf_pj) qtda,", "count(di.zorv_item_dk) as qtdebenef,",
                         "fo.tipo_processo,", somas("DI.", itens), "from zorv_itens di",
                         "inner join fontes fo on fo.fonte_dk = di.e_fonte_dk", "where di.e_fonte_dk <> 1",
                         "and fo.tipo_processo > 0", "group by fo.in_tipo, fo.tipo_processo"})});
    // The court kind is bound.
    t.push_back(
        {"TFoRelatoResumo.DBQuery1", M,
         linhas({"SELECT", "fo.nr_pf_pj,", "fo.tipo_processo,", somas("JUD.", judiciais),
                 "from judiciais jud", "inner join zorv_itens di on di.zorv_item_dk = jud.e_zorv_item_dk",
                 "inner join fontes fo on fo.fonte_dk = di.e_fonte_dk", "where di.e_fonte_dk <> 1",
                 "and fo.in_tipo > 0", "and fo.tipo_processo = :TIPO_PROCESSO",
                 "group by fo.nr_pf_pj, FO.tipo_processo"})});
    t.push_back(
        {"TFoRelatoResumo.IBQueryRRA", M,
         linhas({"select rra_item.in_tipo_rra,", "count(rra_item.rra_item_id) as qtde,", somasRra(true),
                 "from  rra_item", "group by rra_item.in_tipo_rra", "order by rra_item.in_tipo_rra"})});
    t.push_back({"TFoRelatoResumo.DBQueryRemessa", M,
                 linhas({"select", "tr.trem_in_tipo_beneficiario,",
                         "count(tr.trem_in_tipo_beneficiario) as QtdeTipoBenef,",
                         "sum(tv.tvre_vl_rendimento_pago) as valor,", "sum(tv.tvre_vl_irrf) as irrf",
                         "from tb_remessa tr", "left join tb_valor_remessa tv on tr.trem_id = tv.trem_id",
                         "group by tr.trem_in_tipo_beneficiario"})});
    t.push_back({"TFoRelatoResumo.IBQueryPlanoSaude", M,
                 linhas({"select count(tb_ps_operadora.tpo_id) as qtde", "from   tb_ps_operadora"})});
    t.push_back(
        {"TFoRelatoResumo.IBQueryValoresPlanoSaude", M,
         linhas({"select", "count(tb_ps_titular.tpt_id) as qtdetitular,",
                 "sum(tb_ps_titular.tpt_vl_pago) as valorpagotitular", "from tb_ps_operadora, tb_ps_titular",
                 "where tb_ps_operadora.tpo_id = tb_ps_titular.tpt_tpo_id"})});
    t.push_back(
        {"TFoRelatoResumo.IBQueryValoresDependentes", M,
         linhas({"select count(tb_ps_dependente.tpd_id) as qtdedependente,",
                 "sum(tb_ps_dependente.tpd_vl_pago) as valorpagodependente", "from tb_ps_dependente"})});

    // Totals-by-code report.
    t.push_back({"TFoRelatoBenefPorCodigo2010.IBQuery4", M,
                 linhas({"select CODRET.cod_retencao, CODRET.pf_pj_ambos, codret.ano", "from codret",
                         "where codret.ano = :ano", "ORDER BY CODRET.cod_retencao"})});
    t.push_back({"TFoRelatoBenefPorCodigo2010.IBQuery1", M,
                 linhas({"select tb_valor_remessa.tvre_cd_retencao, TCRR_DESCRICAO, count(*) as qtde, "
                         "sum(tb_valor_remessa.tvre_vl_rendimento_pago) as rendimento,",
                         "       sum(tb_valor_remessa.tvre_vl_irrf) as retido",
                         "from tb_valor_remessa, tb_cd_retencao_remessa",
                         "where tb_valor_remessa.TVRE_CD_RETENCAO = tb_cd_retencao_remessa.TCRR_CD_RETENCAO",
                         "group by tvre_cd_retencao, TCRR_DESCRICAO", "order by tvre_cd_retencao"})});
    t.push_back(
        {"TFoRelatoBenefPorCodigo2010.IBQuery3", M,
         linhas({"select TB_REMESSA.trem_ni, TB_REMESSA.trem_nome, TB_VALOR_REMESSA.tvre_cd_retencao,",
                 "       TB_VALOR_REMESSA.tvre_vl_rendimento_pago, TB_VALOR_REMESSA.tvre_vl_irrf, "
                 "TB_VALOR_REMESSA.tvre_cd_retencao",
                 "FROM TB_REMESSA, TB_VALOR_REMESSA", "WHERE TB_VALOR_REMESSA.trem_id = TB_REMESSA.trem_id",
                 "AND TB_VALOR_REMESSA.tvre_cd_retencao = :RETENCAO", "ORDER BY TB_REMESSA.trem_ni"})});
    t.push_back({"TFoRelatoBenefPorCodigo2010.IBQuery2", M,
                 linhas({"select tb_cd_retencao_remessa.TCRR_CD_RETENCAO", "from tb_cd_retencao_remessa",
                         "order by tb_cd_retencao_remessa.TCRR_CD_RETENCAO"})});
    t.push_back(
        {"TFoRelatoBenefPorCodigo2010.IBQueryRRA_Processo(analitico)", M,
         linhas({"select rra_item.in_tipo_rra, rra_item.rra_processo,",
                 "       rra_item.in_pf_pj_advogado, rra_item.nr_advogado,",
                 "       adv.nm_nm_empr as nm_advogado, rra_item.natureza,",
                 "       rra_item.in_pf_pj, rra_item.nr_pf_pj, benef.nm_nm_empr,", somasRra(true), juncoesRra,
                 "group by rra_item.in_tipo_rra, rra_item.rra_processo,",
                 "       rra_item.in_pf_pj_advogado, rra_item.nr_advogado,", "       adv.nm_nm_empr ,",
                 "       rra_item.in_pf_pj, rra_item.nr_pf_pj, rra_item.natureza, benef.nm_nm_empr",
                 "order by rra_item.in_tipo_rra, rra_item.rra_processo nulls first,",
                 "         rra_item.in_pf_pj_advogado nulls first,",
                 "         rra_item.nr_advogado nulls first,", "         rra_item.natureza NULLS FIRST,",
                 "         rra_item.nr_pf_pj nulls first"})});
    t.push_back(
        {"TFoRelatoBenefPorCodigo2010.IBQueryRRA_Processo(sintetico)", M,
         linhas({"select rra_item.in_tipo_rra, rra_item.rra_processo,",
                 "rra_item.in_pf_pj_advogado, rra_item.nr_advogado,",
                 "adv.nm_nm_empr as nm_advogado, rra_item.natureza,", "count(rra_item.rra_item_id) as qtde,",
                 somasRra(true), juncoesRra, "group by rra_item.in_tipo_rra, rra_item.rra_processo,",
                 "       rra_item.in_pf_pj_advogado, rra_item.nr_advogado,", "       adv.nm_nm_empr ,",
                 "       rra_item.natureza",
                 "order by rra_item.in_tipo_rra, rra_item.rra_processo nulls first,",
                 "         rra_item.in_pf_pj_advogado nulls first,",
                 "         rra_item.nr_advogado nulls first,", "         rra_item.natureza nulls first"})});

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
    {
        const QStringList seriesItem{"VL_RENDIME_",    "VL_DEDUCAO_",    "VL_DEDUCAO_PO_", "VL_DEDUCAO_PP_",
                                     "VL_DEDUCAO_DP_", "VL_DEDUCAO_PA_", "VL_RETIDO_",     "VL_MOLESTIA_"};
        auto valores = [&](bool somados) {
            QStringList l;
            for (const QString& s : seriesItem)
                for (const QString& m : meses13())
                    l << (somados ? QStringLiteral("cast(sum(%1%2) as numeric(10,2)) as  %1%2")
                                  : QStringLiteral("cast(1/2 as numeric(10,2)) as  %1%2"))
                             .arg(s, m);
            return l.join(",\n");
        };
        const QString cabeca = "CAST(FONTES.nr_pf_pj AS VARCHAR(20)) AS CPFCNPJ,\n"
                               "CAST(FONTES.nm_nm_empr AS VARCHAR(150)) AS NOME,";
        const QString de =
            linhas({"from zorv_itens inner join fontes on zorv_itens.e_fonte_dk = fontes.fonte_dk",
                    "inner join CODRET ON zorv_itens.trib_tribu = codret.cod_retencao"});
        const QString grupo = linhas({"group by TRIB_TRIBU, CODRET.pf_pj_ambos,", "nr_pf_pj,", "nm_nm_empr"});
        // The code table holds more than one year: each select reads the
        // declaration's year only, or every amount would be counted once per year.
        QStringList l;
        l << "Select CAST(0 AS INTEGER) as  tipo, CAST(TRIB_TRIBU AS VARCHAR(4)) AS TRIB_TRIBU, "
             "CAST(CODRET.pf_pj_ambos AS VARCHAR(1)) AS PF_PJ_AMBOS,"
          << cabeca << valores(true) << de << "where fontes.fonte_dk = 1"
          << "and codret.anexo = '0'"
          << "and codret.ano = :ANO_DECLARANTE" << grupo << "union"
          << "Select CAST(1 AS INTEGER) as  tipo,"
          << "CAST(TRIB_TRIBU AS VARCHAR(4)) AS TRIB_TRIBU,"
          << "CAST(CODRET.pf_pj_ambos AS VARCHAR(1)) AS PF_PJ_AMBOS," << cabeca << valores(true) << de
          << "where fontes.fonte_dk > 1"
          << "and fontes.in_tipo = 0"
          << "and codret.anexo = '1'"
          << "and codret.ano = :ANO_FUNDOS" << grupo << "union"
          << "Select CAST(2 AS INTEGER) as  tipo, CAST(TRIB_TRIBU AS VARCHAR(4)) AS TRIB_TRIBU, "
             "CAST(CODRET.pf_pj_ambos AS VARCHAR(1)) AS PF_PJ_AMBOS,"
          << cabeca << valores(true) << de << "where fontes.fonte_dk > 1"
          << "and fontes.in_tipo = 1"
          << "and codret.anexo = '2'"
          << "and codret.ano = :ANO_PROCESSOS" << grupo << "union"
          << "Select CAST(3 AS INTEGER) as  tipo, cast('1889' as varchar(4)), CAST('F' AS VARCHAR(1)),"
          << "CAST('RRA' AS VARCHAR(20)) AS CPFCNPJ,"
          << "CAST('RRA' AS VARCHAR(150)) AS NOME," << valores(false) << "FROM RRA_ITEM"
          << "union"
          << "Select CAST(4 AS INTEGER) as  tipo, CAST(tb_valor_remessa.tvre_cd_retencao AS VARCHAR(4)), "
             "CAST('J' AS VARCHAR(1)),"
          << "CAST('REMESSA' AS VARCHAR(20)) AS CPFCNPJ,"
          << "CAST('REMESSA' AS VARCHAR(150)) AS NOME," << valores(false) << "FROM tb_valor_remessa"
          << "order by 1,4,2";
        t.push_back({"TFoRelatoTotalMensalCodigo2010.IBQueryDeclarante", M, linhas(l)});
    }
    {
        const QStringList seriesJud{"VL_RENDIME_",    "VL_DEDUCAO_",    "VL_DEDUCAO_PO_", "VL_DEDUCAO_PP_",
                                    "VL_DEDUCAO_DP_", "VL_DEDUCAO_PA_", "VL_RETIDO_",     "VL_DEPOSITO_",
                                    "VL_ANOATUAL_",   "VL_ANOANTERIOR_"};
        QStringList somas;
        for (const QString& s : seriesJud)
            for (const QString& m : meses13())
                somas << QStringLiteral("sum (judiciais.%1%2) as %1%2 ").arg(s, m);
        const QString corpo = somas.join(",\n");
        const QString de = linhas({"FROM JUDICIAIS inner join zorv_itens on zorv_itens.zorv_item_dk = "
                                   "judiciais.e_zorv_item_dk",
                                   "INNER JOIN FONTES ON FONTES.fonte_dk = zorv_itens.e_fonte_dk"});
        t.push_back({"TFoRelatoTotalMensalCodigo2010.IBQueryJUDICIAIS", M,
                     linhas({"select 0 as tipo, zorv_itens.trib_tribu , FONTES.nr_pf_pj,",
                             corpo,
                             de,
                             "where zorv_itens.e_fonte_dk = 1",
                             "group by zorv_itens.trib_tribu  ,FONTES.nr_pf_pj",
                             "union",
                             "select 1 as tipo, zorv_itens.trib_tribu ,  FONTES.nr_pf_pj,",
                             corpo,
                             de,
                             "where zorv_itens.e_fonte_dk <> 1",
                             "and fontes.in_tipo = 0",
                             "group by zorv_itens.trib_tribu, FONTES.nr_pf_pj",
                             "UNION",
                             "select 2 as tipo, zorv_itens.trib_tribu ,  FONTES.nr_pf_pj,",
                             corpo,
                             de,
                             "where zorv_itens.e_fonte_dk <> 1",
                             "and fontes.in_tipo = 1",
                             "group by zorv_itens.trib_tribu, FONTES.nr_pf_pj",
                             "order by 1,3,2"})});
    }
    {
        auto somasSimples = [](const QStringList& series, bool decimoTerceiro) {
            QStringList l;
            for (const QString& s : series)
                for (const QString& m : meses13()) {
                    if (m == QLatin1String("13") && !decimoTerceiro)
                        continue;
                    l << QStringLiteral("sum (%1%2 ) as %1%2 ").arg(s, m);
                }
            return l.join(",\n");
        };
        const QString resto = linhas({"from isentos inner join zorv_itens on zorv_itens.zorv_item_dk = "
                                      "isentos.e_zorv_item_dk",
                                      "group by zorv_itens.trib_tribu", "order by zorv_itens.trib_tribu"});
        t.push_back({"TFoRelatoTotalMensalCodigo2010.IBQueryISENTOS", M,
                     linhas({"SELECT ZORV_ITENS.TRIB_TRIBU,",
                             somasSimples({"VL_RIP65_", "VL_DAC_", "VL_PDV_", "VL_AP_"}, true) + ",",
                             "sum (VL_ANUAL_OUTRO ) as VL_ANUAL_OUTRO ,",
                             "sum (VL_ANUAL_LUCDIV ) as VL_ANUAL_LUCDIV ,",
                             "sum (VL_ANUAL_TITSOC ) as VL_ANUAL_TITSOC", resto})});
        t.push_back({"TFoRelatoTotalMensalCodigo2010.IBQuery2", M,
                     linhas({"SELECT ZORV_ITENS.TRIB_TRIBU,", somasSimples({"VL_COPA_"}, false) + ",",
                             somasSimples({"VL_BOLSA_"}, true), resto})});
    }
    t.push_back({"TFoRelatoTotalMensalCodigo2010.IBQueryREMESSA", M,
                 linhas({"SELECT tb_valor_remessa.tvre_cd_retencao,",
                         "EXTRACT( MONTH FROM tb_valor_remessa.tvre_data) as mes,",
                         "sum (tb_valor_remessa.tvre_vl_rendimento_pago) as rendimentopago,",
                         "sum (tb_valor_remessa.tvre_vl_irrf) as irrf", "FROM   tb_valor_remessa",
                         "group  by tb_valor_remessa.tvre_cd_retencao,",
                         "EXTRACT( MONTH FROM tb_valor_remessa.tvre_data)",
                         "order  by tb_valor_remessa.tvre_cd_retencao,",
                         "EXTRACT( MONTH FROM tb_valor_remessa.tvre_data)"})});
    t.push_back({"TFoRelatoTotalMensalCodigo2010.IBQUERYCODIGOSREMESSA", M,
                 linhas({"SELECT tb_valor_remessa.tvre_cd_retencao, tb_cd_retencao_remessa.tcrr_descricao",
                         "FROM   tb_valor_remessa, tb_cd_retencao_remessa",
                         "where  tb_valor_remessa.tvre_cd_retencao = tb_cd_retencao_remessa.tcrr_cd_retencao",
                         "group  by tb_valor_remessa.tvre_cd_retencao, tb_cd_retencao_remessa.tcrr_descricao",
                         "order  by tb_valor_remessa.tvre_cd_retencao"})});
    t.push_back({"TFoRelatoTotalMensalCodigo2010.IBQUERYADVOGADOS", M,
                 linhas({"SELECT*", "FROM FONTES", "WHERE FONTES.tipo_processo > 0"})});
    t.push_back({"TFoRelatoTotalMensalCodigo2010.IBQueryCodRet", M,
                 linhas({"SELECT * FROM CODRET", "WHERE ANO = :ANO", "ORDER BY CODRET.cod_retencao"})});
    {
        static const QStringList meses{"jan", "fev", "mar", "abr", "mai", "jun",
                                       "jul", "ago", "set", "out", "nov", "dez"};
        const QList<QPair<QString, QString>> s{
            {"vl_rendime_", "Rendime"},      {"vl_retido_", "Retido"},     {"vl_deducao_po_", "DeducaoPO"},
            {"vl_deducao_pa_", "DeducaoPA"}, {"vl_molestia_", "Molestia"}, {"vl_custas_", "Custas"},
            {"qtde_meses_", "meses"}};
        QStringList l{"select rra_item.in_tipo_rra,"};
        QStringList colunasRra;
        for (const auto& [serie, alias] : s) {
            QStringList total;
            for (const QString& m : meses) {
                const QString soma =
                    QStringLiteral("sum(cast(rra_item.%1%2 as numeric(10,2)))").arg(serie, m);
                QString nome = m;
                nome[0] = nome[0].toUpper();
                colunasRra << soma + QStringLiteral(" AS ") + alias + nome;
                total << soma;
            }
            colunasRra << total.join(" +\n") + QStringLiteral(" as ") + alias + QStringLiteral("Total");
        }
        l << colunasRra.join(",\n") << "from  rra_item"
          << "group by rra_item.in_tipo_rra"
          << "order by rra_item.in_tipo_rra";
        t.push_back({"TFoRelatoTotalMensalCodigo2010.IBQueryRRA", M, linhas(l)});
    }

    // Management report.
    t.push_back({"TFoRelatoGerencial.IBQuery1", M,
                 linhas({"select distinct (trib_tribu) from zorv_itens ", "union ",
                         "select distinct(cast(TVRE_CD_RETENCAO as varchar(4))) from TB_VALOR_REMESSA"})});
    t.push_back({"TFoRelatoGerencial.IBQuery2", M,
                 linhas({"select rra_item.in_tipo_rra,", "       count(rra_item.rra_item_id) as qtde,",
                         somasRra(false), "from  rra_item", "group by rra_item.in_tipo_rra",
                         "order by rra_item.in_tipo_rra"})});
    t.push_back({"TFoRelatoGerencial.IBQuery3", M,
                 linhas({"select count(zorv_itens.zorv_item_dk) as qtde", "from zorv_itens",
                         "where zorv_itens.e_fonte_dk = 1"})});
    t.push_back({"TFoRelatoGerencial.IBQuery4", M,
                 linhas({"select fontes.tipo_processo, count(fontes.fonte_dk) as qtde", "from fontes",
                         "where fontes.fonte_dk > 1", "and   fontes.tipo_processo > 0",
                         "group by fontes.tipo_processo"})});
    t.push_back({"TFoRelatoGerencial.IBQuery5", M,
                 linhas({"select fontes.tipo_processo, COUNT(zorv_itens.zorv_item_dk) AS QTDE", "from fontes",
                         "INNER JOIN ZORV_ITENS", "ON ZORV_ITENS.e_fonte_dk = FONTES.fonte_dk",
                         "where fontes.fonte_dk > 1", "and   fontes.tipo_processo > 0",
                         "group by fontes.tipo_processo"})});
    t.push_back({"TFoRelatoGerencial.IBQuery6", M,
                 linhas({"select COUNT(zorv_itens.zorv_item_dk) AS QTDE", "from fontes",
                         "INNER JOIN ZORV_ITENS", "ON ZORV_ITENS.e_fonte_dk = FONTES.fonte_dk",
                         "where fontes.fonte_dk > 1", "and   fontes.tipo_processo = 0"})});
    t.push_back({"TFoRelatoGerencial.IBQuery7", M,
                 linhas({"select COUNT(TB_VALOR_REMESSA.trem_iD) AS QTDE", "from TB_VALOR_REMESSA"})});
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
                                                 TRegistroBRPDE::Procedimentos(),
                                                 TRegistroVRPDE::Procedimentos(),
                                                 TRegistroOPSE::Procedimentos(),
                                                 TRegistroTPSE::Procedimentos(),
                                                 TRegistroDTPSE::Procedimentos(),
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

-- Revision 1 of the definitions of a declaration database (and of the
-- template it is copied from): the beneficiary search's selection lists
-- everyone who has an income statement (an item or an RRA entry), not only
-- the RRA beneficiaries. Files built from template_vinculos.sql since then
-- hold it already; older ones get it when they are opened. The view is the
-- one of template_vinculos.sql, word for word; the statement may run again
-- without harm.

CREATE OR ALTER VIEW V_SELECIONABENEFRRA (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, NM_NM_EMPR_CV) AS
SELECT L.TIPO, L.NI, COALESCE(B.NM_NM_EMPR, ''), COALESCE(B.NM_NM_EMPR_CV, '')
  FROM (SELECT I.E_IN_PF_PJ AS TIPO, I.E_NR_PF_PJ AS NI FROM ZORV_ITENS I
        UNION
        SELECT R.IN_PF_PJ, R.NR_PF_PJ FROM RRA_ITEM R) L
  LEFT JOIN BENEFICIARIOS B ON B.IN_PF_PJ = L.TIPO AND B.NR_PF_PJ = L.NI;

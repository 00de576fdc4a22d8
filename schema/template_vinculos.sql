-- Declaration template "ZORV2013PD.FDB": objects that join the items of
-- template.sql with the annex sections of template_anexos.sql. Runs after both.

-- Everyone who has an income statement (an item or an RRA entry: the list the
-- statements walk), once each, for the beneficiary search's selection.
CREATE VIEW V_SELECIONABENEFRRA (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, NM_NM_EMPR_CV) AS
SELECT L.TIPO, L.NI, COALESCE(B.NM_NM_EMPR, ''), COALESCE(B.NM_NM_EMPR_CV, '')
  FROM (SELECT I.E_IN_PF_PJ AS TIPO, I.E_NR_PF_PJ AS NI FROM ZORV_ITENS I
        UNION
        SELECT R.IN_PF_PJ, R.NR_PF_PJ FROM RRA_ITEM R) L
  LEFT JOIN BENEFICIARIOS B ON B.IN_PF_PJ = L.TIPO AND B.NR_PF_PJ = L.NI;

SET TERM ^ ;

-- A name stays while an item, an RRA entry (as beneficiary or lawyer) or a
-- health-plan row refers to it.
ALTER PROCEDURE LIMPA_BENEFICIARIO (
    IN_PF_PJ CHAR(1),
    NR_PF_PJ VARCHAR(12)
) AS
BEGIN
    IF (EXISTS (SELECT 1 FROM ZORV_ITENS WHERE E_IN_PF_PJ = :IN_PF_PJ AND E_NR_PF_PJ = :NR_PF_PJ)) THEN EXIT;
    IF (EXISTS (SELECT 1 FROM IMPITENS WHERE E_IN_PF_PJ = :IN_PF_PJ AND E_NR_PF_PJ = :NR_PF_PJ)) THEN EXIT;
    IF (EXISTS (SELECT 1 FROM RRA_ITEM WHERE IN_PF_PJ = :IN_PF_PJ AND NR_PF_PJ = :NR_PF_PJ)) THEN EXIT;
    IF (EXISTS (SELECT 1 FROM RRA_ITEM WHERE IN_PF_PJ_ADVOGADO = :IN_PF_PJ AND NR_ADVOGADO = :NR_PF_PJ)) THEN EXIT;
    IF (EXISTS (SELECT 1 FROM TB_PS_OPERADORA WHERE TPO_IN_PF_PJ = :IN_PF_PJ AND TPO_NR_PF_PJ = :NR_PF_PJ)) THEN EXIT;
    IF (EXISTS (SELECT 1 FROM TB_PS_TITULAR WHERE TPT_IN_PF_PJ = :IN_PF_PJ AND TPT_NR_PF_PJ = :NR_PF_PJ)) THEN EXIT;
    IF (EXISTS (SELECT 1 FROM TB_PS_DEPENDENTE WHERE TPD_IN_PF_PJ = :IN_PF_PJ AND TPD_NR_PF_PJ = :NR_PF_PJ)) THEN EXIT;
    DELETE FROM BENEFICIARIOS WHERE IN_PF_PJ = :IN_PF_PJ AND NR_PF_PJ = :NR_PF_PJ;
END^

-- The wide list of the income statements: everyone with an item or an RRA
-- entry, strictly after the key, in (IN_PF_PJ, NR_PF_PJ) order. It returns
-- the whole rest of the list: the collection counts it.
CREATE PROCEDURE BUSCA_BENEFICIARIO_RRA_PROX (
    IN_PF_PJ_IN CHAR(1),
    NR_PF_PJ_IN VARCHAR(12)
) RETURNS (
    IN_PF_PJ   CHAR(1),
    NR_PF_PJ   VARCHAR(12),
    NM_NM_EMPR VARCHAR(150)
) AS
BEGIN
    FOR SELECT L.TIPO, L.NI, COALESCE(B.NM_NM_EMPR, '')
          FROM (SELECT I.E_IN_PF_PJ AS TIPO, I.E_NR_PF_PJ AS NI FROM ZORV_ITENS I
                 WHERE I.E_IN_PF_PJ > :IN_PF_PJ_IN OR (I.E_IN_PF_PJ = :IN_PF_PJ_IN AND I.E_NR_PF_PJ > :NR_PF_PJ_IN)
                UNION
                SELECT R.IN_PF_PJ, R.NR_PF_PJ FROM RRA_ITEM R
                 WHERE R.IN_PF_PJ > :IN_PF_PJ_IN OR (R.IN_PF_PJ = :IN_PF_PJ_IN AND R.NR_PF_PJ > :NR_PF_PJ_IN)) L
          LEFT JOIN BENEFICIARIOS B ON B.IN_PF_PJ = L.TIPO AND B.NR_PF_PJ = L.NI
         ORDER BY L.TIPO, L.NI
          INTO :IN_PF_PJ, :NR_PF_PJ, :NM_NM_EMPR DO
        SUSPEND;
END^

-- The window of 100 before the key (the caller sorts it ascending).
CREATE PROCEDURE BUSCA_BENEFICIARIO_RRA_ANT (
    IN_PF_PJ_IN CHAR(1),
    NR_PF_PJ_IN VARCHAR(12)
) RETURNS (
    IN_PF_PJ   CHAR(1),
    NR_PF_PJ   VARCHAR(12),
    NM_NM_EMPR VARCHAR(150)
) AS
BEGIN
    FOR SELECT FIRST 100 L.TIPO, L.NI, COALESCE(B.NM_NM_EMPR, '')
          FROM (SELECT I.E_IN_PF_PJ AS TIPO, I.E_NR_PF_PJ AS NI FROM ZORV_ITENS I
                 WHERE I.E_IN_PF_PJ < :IN_PF_PJ_IN OR (I.E_IN_PF_PJ = :IN_PF_PJ_IN AND I.E_NR_PF_PJ < :NR_PF_PJ_IN)
                UNION
                SELECT R.IN_PF_PJ, R.NR_PF_PJ FROM RRA_ITEM R
                 WHERE R.IN_PF_PJ < :IN_PF_PJ_IN OR (R.IN_PF_PJ = :IN_PF_PJ_IN AND R.NR_PF_PJ < :NR_PF_PJ_IN)) L
          LEFT JOIN BENEFICIARIOS B ON B.IN_PF_PJ = L.TIPO AND B.NR_PF_PJ = L.NI
         ORDER BY L.TIPO DESC, L.NI DESC
          INTO :IN_PF_PJ, :NR_PF_PJ, :NM_NM_EMPR DO
        SUSPEND;
END^

SET TERM ; ^

-- The revision of the definitions above and of the other template scripts
-- (views, procedures) the file holds: the builder records the program's
-- current one, and the program brings an older file up through
-- upgrade_definicoes_<n>.sql when it opens it.
CREATE TABLE REVISAO_DEFINICOES (
    REVISAO INTEGER NOT NULL
);

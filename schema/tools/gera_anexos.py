#!/usr/bin/env python3
"""Writes schema/template_anexos.sql: the tables, sequences, triggers, views and
procedures of the annex sections of the declaration template (accumulated
income, health plans, payments abroad and their lookup tables).

The RRA procedures carry 84 monthly values each, so they are written from the
lists below rather than by hand. Run

    python3 schema/tools/gera_anexos.py

and commit the .sql file it writes.
"""

import os

from dobra_nome import dobra_acentos

AQUI = os.path.dirname(os.path.abspath(__file__))
SAIDA = os.path.normpath(os.path.join(AQUI, "..", "template_anexos.sql"))

MESES = ["JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"]
# Order of the monthly parameters of INCLUI_ATU_RRA_ITEM and of the outputs.
SERIES_RRA = ["VL_RENDIME", "VL_RETIDO", "VL_DEDUCAO_PO", "VL_DEDUCAO_PA", "VL_MOLESTIA", "VL_CUSTAS", "QTDE_MESES"]
MENSAIS = ["%s_%s" % (s, m) for s in SERIES_RRA for m in MESES]
VALOR = "NUMERIC(18,4)"

def junta(itens, sep=",\n", recuo="    "):
    return sep.join(recuo + i for i in itens)


def dobra(var):
    return "    %s = UPPER(TRIM(%s));\n" % (var, var) + dobra_acentos(var)


# ---------------------------------------------------------------------------
# Accumulated income (RRA)
# ---------------------------------------------------------------------------
RRA_SAIDAS = [
    ("RRA_ITEM_ID", "INTEGER"), ("IN_TIPO_RRA", "CHAR(1)"), ("NR_PF_PJ", "VARCHAR(12)"),
    ("NM_NM_EMPR", "VARCHAR(150)"), ("NATUREZA", "VARCHAR(50)"), ("RRA_PROCESSO", "VARCHAR(20)"),
    ("NR_ADVOGADO", "VARCHAR(12)"), ("NM_NM_EMPR_ADVOGADO", "VARCHAR(150)"), ("IN_MOLESTIA", "CHAR(1)"),
    ("DATA_LAUDO", "DATE"),
] + [(m, VALOR) for m in MENSAIS] + [("IN_PF_PJ", "CHAR(1)"), ("IN_PF_PJ_ADVOGADO", "CHAR(1)")]

RRA_SELECT_COLUNAS = (["R.RRA_ITEM_ID", "R.IN_TIPO_RRA", "R.NR_PF_PJ", "COALESCE(B.NM_NM_EMPR, '')", "R.NATUREZA",
                       "R.RRA_PROCESSO", "R.NR_ADVOGADO", "A.NM_NM_EMPR", "R.IN_MOLESTIA", "R.DATA_LAUDO"]
                      + ["R." + m for m in MENSAIS] + ["R.IN_PF_PJ", "R.IN_PF_PJ_ADVOGADO"])


def busca_rra(nome, comentario, entradas, onde, ordem):
    """A procedure that loads one RRA item (outputs named as the item loader
    reads them); RRA_ITEM_ID 0 and every other output NULL when none is found."""
    saidas = junta(["%s %s" % s for s in RRA_SAIDAS])
    colunas = junta(RRA_SELECT_COLUNAS, recuo="           ")
    into = junta([":" + s[0] for s in RRA_SAIDAS], recuo="           ")
    primeiro = "FIRST 1 " if ordem else ""
    return """%s
CREATE PROCEDURE %s (
%s
) RETURNS (
%s
) AS
BEGIN
    RRA_ITEM_ID = 0;
    FOR SELECT %s
%s
      FROM RRA_ITEM R
      LEFT JOIN BENEFICIARIOS B ON B.IN_PF_PJ = R.IN_PF_PJ AND B.NR_PF_PJ = R.NR_PF_PJ
      LEFT JOIN BENEFICIARIOS A ON A.IN_PF_PJ = R.IN_PF_PJ_ADVOGADO AND A.NR_PF_PJ = R.NR_ADVOGADO
     WHERE %s%s
      INTO
%s
    DO
        EXIT;
    RRA_ITEM_ID = 0;
END^
""" % (comentario, nome, junta(entradas), saidas, primeiro, colunas, onde,
       ("\n     ORDER BY " + ordem) if ordem else "", into)


def rra():
    colunas = junta(["%s %s DEFAULT 0 NOT NULL" % (m, VALOR) for m in MENSAIS])
    partes = ["""
-- ---------------------------------------------------------------------------
-- Accumulated income (RRA): one row per beneficiary, nature, process and
-- lawyer, twelve months of seven series. Names live in BENEFICIARIOS.
-- ---------------------------------------------------------------------------
CREATE TABLE RRA_ITEM (
    RRA_ITEM_ID       INTEGER NOT NULL,
    IN_TIPO_RRA       CHAR(1) NOT NULL,
    IN_PF_PJ          CHAR(1) DEFAULT '1' NOT NULL,
    NR_PF_PJ          VARCHAR(12) NOT NULL,
    NATUREZA          VARCHAR(50),
    RRA_PROCESSO      VARCHAR(20),
    IN_MOLESTIA       CHAR(1) DEFAULT 'N' NOT NULL,
    DATA_LAUDO        DATE,
    IN_PF_PJ_ADVOGADO CHAR(1),
    NR_ADVOGADO       VARCHAR(12),
%s,
    CONSTRAINT PK_RRA_ITEM PRIMARY KEY (RRA_ITEM_ID)
);
CREATE INDEX RRA_ITEM_TIPO ON RRA_ITEM (IN_TIPO_RRA, RRA_ITEM_ID);
CREATE INDEX RRA_ITEM_BENEF ON RRA_ITEM (IN_PF_PJ, NR_PF_PJ);
CREATE INDEX RRA_ITEM_ADVOGADO ON RRA_ITEM (IN_PF_PJ_ADVOGADO, NR_ADVOGADO);

CREATE SEQUENCE GEN_RRA_ITEM;

-- Number of items paid by the declarant (kind 1) and by the courts (kind 2).
CREATE VIEW RRA_ITEM_TOTAL (RRADEC, RRAJUS) AS
SELECT (SELECT COUNT(*) FROM RRA_ITEM WHERE IN_TIPO_RRA = '1'),
       (SELECT COUNT(*) FROM RRA_ITEM WHERE IN_TIPO_RRA = '2')
  FROM RDB$DATABASE;
""" % colunas]

    partes.append("SET TERM ^ ;\n")

    entradas = junta(["%s %s" % (m, VALOR) for m in MENSAIS])
    sets = junta(["%s = COALESCE(:%s, 0)" % (m, m) for m in MENSAIS])
    partes.append("""
-- Inserts an item (RRA_ITEM_ID NULL, or a key that no longer exists) or
-- replaces the stored one; ACAO ("1" insert, "2" update; 0 from an import
-- before its first process line) only says what the caller expects. Empty
-- texts are kept as NULL, the beneficiary's and the lawyer's names in
-- BENEFICIARIOS.
CREATE PROCEDURE INCLUI_ATU_RRA_ITEM (
    RRA_ITEM_ID       INTEGER,
    ACAO              INTEGER,
    IN_TIPO_RRA       CHAR(1),
    IN_PF_PJ          CHAR(1),
    NR_PF_PJ          VARCHAR(20),
    NM_NM_EMPR        VARCHAR(150),
    NATUREZA          VARCHAR(50),
    RRA_PROCESSO      VARCHAR(20),
    IN_MOLESTIA       CHAR(1),
    DATA_LAUDO        DATE,
    IN_PF_PJ_ADVOGADO CHAR(1),
    NR_ADVOGADO       VARCHAR(20),
    NM_ADVOGADO       VARCHAR(150),
%s
) RETURNS (
    RRA_ITEM_ID_OUT INTEGER
) AS
DECLARE VARIABLE PF_PJ CHAR(1);
DECLARE VARIABLE ADV_PF_PJ CHAR(1);
DECLARE VARIABLE ADV_NR VARCHAR(20);
BEGIN
    RRA_ITEM_ID_OUT = NULL;
    PF_PJ = COALESCE(NULLIF(TRIM(:IN_PF_PJ), ''), '1');
    ADV_NR = NULLIF(TRIM(:NR_ADVOGADO), '');
    IF (ADV_NR = '0') THEN
        ADV_NR = NULL;
    ADV_PF_PJ = IIF(ADV_NR IS NULL, NULL, NULLIF(TRIM(:IN_PF_PJ_ADVOGADO), ''));
    IF (ADV_NR IS NOT NULL AND ADV_PF_PJ IS NULL) THEN
        ADV_PF_PJ = IIF(CHAR_LENGTH(ADV_NR) > 9, '2', '1');
    IF (:RRA_ITEM_ID IS NOT NULL) THEN
        SELECT RRA_ITEM_ID FROM RRA_ITEM WHERE RRA_ITEM_ID = :RRA_ITEM_ID INTO :RRA_ITEM_ID_OUT;
    IF (RRA_ITEM_ID_OUT IS NULL) THEN
    BEGIN
        RRA_ITEM_ID_OUT = NEXT VALUE FOR GEN_RRA_ITEM;
        INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, IN_PF_PJ, NR_PF_PJ)
        VALUES (:RRA_ITEM_ID_OUT, :IN_TIPO_RRA, :PF_PJ, TRIM(:NR_PF_PJ));
    END
    UPDATE RRA_ITEM SET
        IN_TIPO_RRA = :IN_TIPO_RRA,
        IN_PF_PJ = :PF_PJ,
        NR_PF_PJ = TRIM(:NR_PF_PJ),
        NATUREZA = NULLIF(TRIM(:NATUREZA), ''),
        RRA_PROCESSO = NULLIF(TRIM(:RRA_PROCESSO), ''),
        IN_MOLESTIA = COALESCE(NULLIF(TRIM(:IN_MOLESTIA), ''), 'N'),
        DATA_LAUDO = :DATA_LAUDO,
        IN_PF_PJ_ADVOGADO = :ADV_PF_PJ,
        NR_ADVOGADO = :ADV_NR,
%s
     WHERE RRA_ITEM_ID = :RRA_ITEM_ID_OUT;
    EXECUTE PROCEDURE GUARDA_BENEFICIARIO(:PF_PJ, TRIM(:NR_PF_PJ), :NM_NM_EMPR);
    IF (ADV_NR IS NOT NULL) THEN
        EXECUTE PROCEDURE GUARDA_BENEFICIARIO(:ADV_PF_PJ, :ADV_NR, :NM_ADVOGADO);
END^

CREATE PROCEDURE EXCLUI_RRA_ITEM (
    RRA_ITEM_ID_E INTEGER
) AS
BEGIN
    DELETE FROM RRA_ITEM WHERE RRA_ITEM_ID = :RRA_ITEM_ID_E;
END^

-- Another item of the same kind, beneficiary, nature, process and lawyer;
-- empty texts count as NULL, and a NULL matches a NULL.
CREATE PROCEDURE RRA_ITEM_EXISTE (
    RRA_ITEM_ID_E       INTEGER,
    IN_TIPO_RRA_E       CHAR(1),
    IN_PF_PJ_E          CHAR(1),
    NR_PF_PJ_E          VARCHAR(20),
    NATUREZA_E          VARCHAR(50),
    RRA_PROCESSO_E      VARCHAR(20),
    IN_PF_PJ_ADVOGADO_E CHAR(1),
    NR_ADVOGADO_E       VARCHAR(20)
) RETURNS (
    EXISTE CHAR(1)
) AS
BEGIN
    EXISTE = '0';
    IF (EXISTS (SELECT 1 FROM RRA_ITEM R
                 WHERE R.RRA_ITEM_ID IS DISTINCT FROM :RRA_ITEM_ID_E
                   AND R.IN_TIPO_RRA = :IN_TIPO_RRA_E
                   AND R.IN_PF_PJ = COALESCE(NULLIF(TRIM(:IN_PF_PJ_E), ''), '1')
                   AND R.NR_PF_PJ = TRIM(:NR_PF_PJ_E)
                   AND R.NATUREZA IS NOT DISTINCT FROM NULLIF(TRIM(:NATUREZA_E), '')
                   AND R.RRA_PROCESSO IS NOT DISTINCT FROM NULLIF(TRIM(:RRA_PROCESSO_E), '')
                   AND R.IN_PF_PJ_ADVOGADO IS NOT DISTINCT FROM NULLIF(TRIM(:IN_PF_PJ_ADVOGADO_E), '')
                   AND R.NR_ADVOGADO IS NOT DISTINCT FROM NULLIF(TRIM(:NR_ADVOGADO_E), ''))) THEN
        EXISTE = '1';
END^
""" % (entradas, sets))

    partes.append(busca_rra("BUSCA_RRA_ITEM", "-- Reloads one item.", ["RRA_ITEM_ID_E INTEGER"],
                            "R.RRA_ITEM_ID = :RRA_ITEM_ID_E", None))
    partes.append(busca_rra("BUSCA_RRA_ITEM_INI", "-- First and last item of a kind.", ["IN_RRA_ITEM_E CHAR(1)"],
                            "R.IN_TIPO_RRA = :IN_RRA_ITEM_E", "R.RRA_ITEM_ID"))
    partes.append(busca_rra("BUSCA_RRA_ITEM_FIM", "", ["IN_RRA_ITEM_E CHAR(1)"],
                            "R.IN_TIPO_RRA = :IN_RRA_ITEM_E", "R.RRA_ITEM_ID DESC"))
    partes.append(busca_rra("BUSCA_RRA_ITEM_ANT", "-- The item of the same kind just before / after a key.",
                            ["RRA_ITEM_ID_E INTEGER", "IN_RRA_ITEM_E CHAR(1)"],
                            "R.IN_TIPO_RRA = :IN_RRA_ITEM_E AND R.RRA_ITEM_ID < :RRA_ITEM_ID_E",
                            "R.RRA_ITEM_ID DESC"))
    partes.append(busca_rra("BUSCA_RRA_ITEM_PROX", "", ["RRA_ITEM_ID_E INTEGER", "IN_RRA_ITEM_E CHAR(1)"],
                            "R.IN_TIPO_RRA = :IN_RRA_ITEM_E AND R.RRA_ITEM_ID > :RRA_ITEM_ID_E", "R.RRA_ITEM_ID"))
    partes.append("SET TERM ; ^\n")
    return "".join(partes)


# ---------------------------------------------------------------------------
# Health plans
# ---------------------------------------------------------------------------
def plano_saude():
    return """
-- ---------------------------------------------------------------------------
-- Health plans: operator 1-n holders 1-n dependants. Names of operators,
-- holders and dependants with a CPF live in BENEFICIARIOS; a dependant
-- without a CPF keeps its name in the row (TPD_NOME, and TPD_NOME_CV in
-- capitals without accents, kept by the trigger).
-- ---------------------------------------------------------------------------
CREATE TABLE TB_PS_REL_DEPENDENCIA (
    TPRD_CD        VARCHAR(2) NOT NULL,
    TPRD_DESCRICAO VARCHAR(60) NOT NULL,
    CONSTRAINT PK_TB_PS_REL_DEPENDENCIA PRIMARY KEY (TPRD_CD)
);

CREATE TABLE TB_PS_OPERADORA (
    TPO_ID           INTEGER NOT NULL,
    TPO_IN_PF_PJ     CHAR(1) DEFAULT '2' NOT NULL,
    TPO_NR_PF_PJ     VARCHAR(12) NOT NULL,
    TPO_REGISTRO_ANS VARCHAR(6),
    CONSTRAINT PK_TB_PS_OPERADORA PRIMARY KEY (TPO_ID),
    CONSTRAINT UK_TB_PS_OPERADORA UNIQUE (TPO_IN_PF_PJ, TPO_NR_PF_PJ)
);

CREATE TABLE TB_PS_TITULAR (
    TPT_ID       INTEGER NOT NULL,
    TPT_TPO_ID   INTEGER NOT NULL,
    TPT_IN_PF_PJ CHAR(1) DEFAULT '1' NOT NULL,
    TPT_NR_PF_PJ VARCHAR(12) NOT NULL,
    TPT_VL_PAGO  NUMERIC(18,4) DEFAULT 0 NOT NULL,
    CONSTRAINT PK_TB_PS_TITULAR PRIMARY KEY (TPT_ID),
    CONSTRAINT FK_TB_PS_TITULAR_OPERADORA FOREIGN KEY (TPT_TPO_ID) REFERENCES TB_PS_OPERADORA (TPO_ID)
        ON DELETE CASCADE
);
CREATE INDEX TB_PS_TITULAR_NR ON TB_PS_TITULAR (TPT_IN_PF_PJ, TPT_NR_PF_PJ);

CREATE TABLE TB_PS_DEPENDENTE (
    TPD_ID       INTEGER NOT NULL,
    TPD_TPT_ID   INTEGER NOT NULL,
    TPD_IN_PF_PJ CHAR(1),
    TPD_NR_PF_PJ VARCHAR(12),
    TPD_DT_NASC  VARCHAR(8),
    TPD_TPRD_CD  VARCHAR(2),
    TPD_NOME     VARCHAR(150),
    TPD_NOME_CV  VARCHAR(150),
    TPD_VL_PAGO  NUMERIC(18,4) DEFAULT 0 NOT NULL,
    CONSTRAINT PK_TB_PS_DEPENDENTE PRIMARY KEY (TPD_ID),
    CONSTRAINT FK_TB_PS_DEPENDENTE_TITULAR FOREIGN KEY (TPD_TPT_ID) REFERENCES TB_PS_TITULAR (TPT_ID)
        ON DELETE CASCADE
);
CREATE INDEX TB_PS_DEPENDENTE_NR ON TB_PS_DEPENDENTE (TPD_IN_PF_PJ, TPD_NR_PF_PJ);

CREATE SEQUENCE GEN_TB_PS_OPERADORA;
CREATE SEQUENCE GEN_TB_PS_TITULAR;
CREATE SEQUENCE GEN_TB_PS_DEPENDENTE;

SET TERM ^ ;

CREATE TRIGGER TB_PS_OPERADORA_BI FOR TB_PS_OPERADORA
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.TPO_ID IS NULL) THEN
        NEW.TPO_ID = NEXT VALUE FOR GEN_TB_PS_OPERADORA;
END^

CREATE TRIGGER TB_PS_TITULAR_BI FOR TB_PS_TITULAR
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.TPT_ID IS NULL) THEN
        NEW.TPT_ID = NEXT VALUE FOR GEN_TB_PS_TITULAR;
END^

-- The name stays in the row only for a dependant without a CPF.
CREATE TRIGGER TB_PS_DEPENDENTE_BIU FOR TB_PS_DEPENDENTE
ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
DECLARE VARIABLE N VARCHAR(150);
BEGIN
    IF (INSERTING AND NEW.TPD_ID IS NULL) THEN
        NEW.TPD_ID = NEXT VALUE FOR GEN_TB_PS_DEPENDENTE;
    IF (NEW.TPD_NR_PF_PJ IS NOT NULL) THEN
    BEGIN
        NEW.TPD_NOME = NULL;
        NEW.TPD_NOME_CV = NULL;
        EXIT;
    END
    N = COALESCE(NEW.TPD_NOME, '');
%s
    NEW.TPD_NOME_CV = N;
END^

-- The name recorded for a number anywhere in the declaration ('' when none).
CREATE PROCEDURE CONSULT_PS_BUSCA_NOME (
    IN_PF_PJ CHAR(1),
    NR_PF_PJ VARCHAR(20)
) RETURNS (
    NM_NM_EMPR VARCHAR(150)
) AS
BEGIN
    NM_NM_EMPR = NULL;
    SELECT NULLIF(TRIM(NM_NM_EMPR), '') FROM BENEFICIARIOS
     WHERE IN_PF_PJ = :IN_PF_PJ AND NR_PF_PJ = TRIM(:NR_PF_PJ)
      INTO :NM_NM_EMPR;
    IF (NM_NM_EMPR IS NULL) THEN
        SELECT FIRST 1 NULLIF(TRIM(NM_NM_EMPR), '') FROM FONTES
         WHERE IN_TIPO = 0 AND FONTE_DK > 1 AND IN_PF_PJ = :IN_PF_PJ AND NR_PF_PJ = TRIM(:NR_PF_PJ)
          INTO :NM_NM_EMPR;
    IF (NM_NM_EMPR IS NULL) THEN
        SELECT FIRST 1 NULLIF(TRIM(NM_ADVOGADO), '') FROM FONTES
         WHERE IN_PF_PJ_ADVOGADO = :IN_PF_PJ AND NR_ADVOGADO = TRIM(:NR_PF_PJ)
          INTO :NM_NM_EMPR;
    IF (NM_NM_EMPR IS NULL) THEN
        SELECT FIRST 1 NULLIF(TRIM(NM_NM_EMPR), '') FROM ZORVS
         WHERE IN_PF_PJ = :IN_PF_PJ AND NR_PF_PJ = TRIM(:NR_PF_PJ)
          INTO :NM_NM_EMPR;
    NM_NM_EMPR = COALESCE(NM_NM_EMPR, '');
END^

CREATE PROCEDURE INCLUI_PS_OPERADORA (
    TPO_IN_PF_PJ     CHAR(1),
    TPO_NR_PF_PJ     VARCHAR(20),
    TPO_REGISTRO_ANS VARCHAR(10),
    NM_NM_EMPR       VARCHAR(150)
) RETURNS (
    TPO_ID_R INTEGER
) AS
BEGIN
    TPO_ID_R = NEXT VALUE FOR GEN_TB_PS_OPERADORA;
    INSERT INTO TB_PS_OPERADORA (TPO_ID, TPO_IN_PF_PJ, TPO_NR_PF_PJ, TPO_REGISTRO_ANS)
    VALUES (:TPO_ID_R, COALESCE(NULLIF(TRIM(:TPO_IN_PF_PJ), ''), '2'), TRIM(:TPO_NR_PF_PJ),
            REPLACE(TRIM(:TPO_REGISTRO_ANS), '-', ''));
    EXECUTE PROCEDURE GUARDA_BENEFICIARIO(COALESCE(NULLIF(TRIM(:TPO_IN_PF_PJ), ''), '2'), TRIM(:TPO_NR_PF_PJ),
                                          :NM_NM_EMPR);
END^

CREATE PROCEDURE ATUALIZAR_PS_OPERADORA (
    TPO_ID           INTEGER,
    TPO_IN_PF_PJ     CHAR(1),
    TPO_NR_PF_PJ     VARCHAR(20),
    TPO_REGISTRO_ANS VARCHAR(10),
    NM_NM_EMPR       VARCHAR(150)
) AS
BEGIN
    UPDATE TB_PS_OPERADORA SET
        TPO_IN_PF_PJ = COALESCE(NULLIF(TRIM(:TPO_IN_PF_PJ), ''), '2'),
        TPO_NR_PF_PJ = TRIM(:TPO_NR_PF_PJ),
        TPO_REGISTRO_ANS = REPLACE(TRIM(:TPO_REGISTRO_ANS), '-', '')
     WHERE TPO_ID = :TPO_ID;
    EXECUTE PROCEDURE GUARDA_BENEFICIARIO(COALESCE(NULLIF(TRIM(:TPO_IN_PF_PJ), ''), '2'), TRIM(:TPO_NR_PF_PJ),
                                          :NM_NM_EMPR);
END^

-- Holders and their dependants go with the operator (foreign keys).
CREATE PROCEDURE EXCLUI_PS_OPERADORA (
    TPO_ID INTEGER
) AS
BEGIN
    DELETE FROM TB_PS_OPERADORA WHERE TPO_ID = :TPO_ID;
END^

CREATE PROCEDURE CONSULT_PS_OPERADORA_JA_EXISTE (
    TPO_NR_PF_PJ VARCHAR(20),
    TPO_IN_PF_PJ CHAR(1)
) RETURNS (
    TPO_ID_R INTEGER
) AS
BEGIN
    TPO_ID_R = 0;
    SELECT FIRST 1 TPO_ID FROM TB_PS_OPERADORA
     WHERE TPO_IN_PF_PJ = :TPO_IN_PF_PJ AND TPO_NR_PF_PJ = TRIM(:TPO_NR_PF_PJ)
     ORDER BY TPO_ID
      INTO :TPO_ID_R;
    TPO_ID_R = COALESCE(TPO_ID_R, 0);
END^

CREATE PROCEDURE CONSULT_PS_OPERADORA_TOTAL
RETURNS (
    TOTAL INTEGER
) AS
BEGIN
    SELECT COUNT(*) FROM TB_PS_OPERADORA INTO :TOTAL;
END^

CREATE PROCEDURE CONSULT_TODAS_OPERADORAS
RETURNS (
    TPO_ID           INTEGER,
    TPO_IN_PF_PJ     CHAR(1),
    TPO_NR_PF_PJ     VARCHAR(12),
    TPO_REGISTRO_ANS VARCHAR(6),
    NM_NM_EMPR       VARCHAR(150)
) AS
BEGIN
    FOR SELECT O.TPO_ID, O.TPO_IN_PF_PJ, O.TPO_NR_PF_PJ, O.TPO_REGISTRO_ANS, COALESCE(B.NM_NM_EMPR, '')
          FROM TB_PS_OPERADORA O
          LEFT JOIN BENEFICIARIOS B ON B.IN_PF_PJ = O.TPO_IN_PF_PJ AND B.NR_PF_PJ = O.TPO_NR_PF_PJ
         ORDER BY O.TPO_ID
          INTO :TPO_ID, :TPO_IN_PF_PJ, :TPO_NR_PF_PJ, :TPO_REGISTRO_ANS, :NM_NM_EMPR DO
        SUSPEND;
END^

CREATE PROCEDURE INCLUI_PS_TITULAR (
    TPT_TPO_ID   INTEGER,
    TPT_IN_PF_PJ CHAR(1),
    TPT_NR_PF_PJ VARCHAR(20),
    TPT_VL_PAGO  NUMERIC(18,4),
    NM_NM_EMPR   VARCHAR(150)
) RETURNS (
    TPT_ID_R INTEGER
) AS
BEGIN
    TPT_ID_R = NEXT VALUE FOR GEN_TB_PS_TITULAR;
    INSERT INTO TB_PS_TITULAR (TPT_ID, TPT_TPO_ID, TPT_IN_PF_PJ, TPT_NR_PF_PJ, TPT_VL_PAGO)
    VALUES (:TPT_ID_R, :TPT_TPO_ID, COALESCE(NULLIF(TRIM(:TPT_IN_PF_PJ), ''), '1'), TRIM(:TPT_NR_PF_PJ),
            COALESCE(:TPT_VL_PAGO, 0));
    EXECUTE PROCEDURE GUARDA_BENEFICIARIO(COALESCE(NULLIF(TRIM(:TPT_IN_PF_PJ), ''), '1'), TRIM(:TPT_NR_PF_PJ),
                                          :NM_NM_EMPR);
END^

CREATE PROCEDURE ATUALIZAR_PS_TITULAR (
    TPT_TPO_ID   INTEGER,
    TPT_ID       INTEGER,
    TPT_IN_PF_PJ CHAR(1),
    TPT_NR_PF_PJ VARCHAR(20),
    TPT_VL_PAGO  NUMERIC(18,4),
    NM_NM_EMPR   VARCHAR(150)
) AS
BEGIN
    UPDATE TB_PS_TITULAR SET
        TPT_TPO_ID = :TPT_TPO_ID,
        TPT_IN_PF_PJ = COALESCE(NULLIF(TRIM(:TPT_IN_PF_PJ), ''), '1'),
        TPT_NR_PF_PJ = TRIM(:TPT_NR_PF_PJ),
        TPT_VL_PAGO = COALESCE(:TPT_VL_PAGO, 0)
     WHERE TPT_ID = :TPT_ID;
    EXECUTE PROCEDURE GUARDA_BENEFICIARIO(COALESCE(NULLIF(TRIM(:TPT_IN_PF_PJ), ''), '1'), TRIM(:TPT_NR_PF_PJ),
                                          :NM_NM_EMPR);
END^

CREATE PROCEDURE EXCLUI_PS_TITULAR (
    TPT_ID INTEGER
) AS
BEGIN
    DELETE FROM TB_PS_TITULAR WHERE TPT_ID = :TPT_ID;
END^

CREATE PROCEDURE CONSULT_PS_TITULAR_JA_EXISTE (
    TPT_TPO_ID   INTEGER,
    TPT_NR_PF_PJ VARCHAR(20),
    TPT_IN_PF_PJ CHAR(1)
) RETURNS (
    TPT_ID_R INTEGER
) AS
BEGIN
    TPT_ID_R = 0;
    SELECT FIRST 1 TPT_ID FROM TB_PS_TITULAR
     WHERE TPT_TPO_ID = :TPT_TPO_ID AND TPT_IN_PF_PJ = :TPT_IN_PF_PJ AND TPT_NR_PF_PJ = TRIM(:TPT_NR_PF_PJ)
     ORDER BY TPT_ID
      INTO :TPT_ID_R;
    TPT_ID_R = COALESCE(TPT_ID_R, 0);
END^

CREATE PROCEDURE CONSULT_PS_OPE_PELO_TITULAR (
    TPT_ID INTEGER
) RETURNS (
    TPT_TPO_ID_R INTEGER
) AS
BEGIN
    TPT_TPO_ID_R = 0;
    SELECT TPT_TPO_ID FROM TB_PS_TITULAR WHERE TPT_ID = :TPT_ID INTO :TPT_TPO_ID_R;
    TPT_TPO_ID_R = COALESCE(TPT_TPO_ID_R, 0);
END^

CREATE PROCEDURE CONSULT_TITULAR_POR_OPERADORA (
    TPT_TPO_ID INTEGER
) RETURNS (
    TPT_ID       INTEGER,
    TPT_IN_PF_PJ CHAR(1),
    TPT_NR_PF_PJ VARCHAR(12),
    NM_NM_EMPR   VARCHAR(150),
    TPT_VL_PAGO  NUMERIC(18,4)
) AS
BEGIN
    FOR SELECT T.TPT_ID, T.TPT_IN_PF_PJ, T.TPT_NR_PF_PJ, COALESCE(B.NM_NM_EMPR, ''), T.TPT_VL_PAGO
          FROM TB_PS_TITULAR T
          LEFT JOIN BENEFICIARIOS B ON B.IN_PF_PJ = T.TPT_IN_PF_PJ AND B.NR_PF_PJ = T.TPT_NR_PF_PJ
         WHERE T.TPT_TPO_ID = :TPT_TPO_ID
         ORDER BY T.TPT_ID
          INTO :TPT_ID, :TPT_IN_PF_PJ, :TPT_NR_PF_PJ, :NM_NM_EMPR, :TPT_VL_PAGO DO
        SUSPEND;
END^

-- A dependant with a CPF has its name in BENEFICIARIOS, one without in the row.
CREATE PROCEDURE INCLUI_PS_DEPENDENTE (
    TPD_TPT_ID   INTEGER,
    TPD_IN_PF_PJ CHAR(1),
    TPD_NR_PF_PJ VARCHAR(20),
    TPD_TPRD_CD  VARCHAR(2),
    TPD_DT_NASC  VARCHAR(8),
    TPD_VL_PAGO  NUMERIC(18,4),
    NM_NM_EMPR   VARCHAR(150)
) RETURNS (
    TPD_ID_R INTEGER
) AS
DECLARE VARIABLE NR VARCHAR(20);
DECLARE VARIABLE PF_PJ CHAR(1);
BEGIN
    NR = NULLIF(TRIM(:TPD_NR_PF_PJ), '');
    PF_PJ = IIF(NR IS NULL, NULL, COALESCE(NULLIF(TRIM(:TPD_IN_PF_PJ), ''), '1'));
    TPD_ID_R = NEXT VALUE FOR GEN_TB_PS_DEPENDENTE;
    INSERT INTO TB_PS_DEPENDENTE (TPD_ID, TPD_TPT_ID, TPD_IN_PF_PJ, TPD_NR_PF_PJ, TPD_DT_NASC, TPD_TPRD_CD,
                                  TPD_NOME, TPD_VL_PAGO)
    VALUES (:TPD_ID_R, :TPD_TPT_ID, :PF_PJ, :NR, NULLIF(TRIM(:TPD_DT_NASC), ''), NULLIF(TRIM(:TPD_TPRD_CD), ''),
            TRIM(:NM_NM_EMPR), COALESCE(:TPD_VL_PAGO, 0));
    IF (NR IS NOT NULL) THEN
        EXECUTE PROCEDURE GUARDA_BENEFICIARIO(:PF_PJ, :NR, :NM_NM_EMPR);
END^

CREATE PROCEDURE ATUALIZAR_PS_DEPENDENTE (
    TPD_TPT_ID   INTEGER,
    TPD_ID       INTEGER,
    TPD_IN_PF_PJ CHAR(1),
    TPD_NR_PF_PJ VARCHAR(20),
    TPD_TPRD_CD  VARCHAR(2),
    TPD_DT_NASC  VARCHAR(8),
    TPD_VL_PAGO  NUMERIC(18,4),
    NM_NM_EMPR   VARCHAR(150)
) AS
DECLARE VARIABLE NR VARCHAR(20);
DECLARE VARIABLE PF_PJ CHAR(1);
BEGIN
    NR = NULLIF(TRIM(:TPD_NR_PF_PJ), '');
    PF_PJ = IIF(NR IS NULL, NULL, COALESCE(NULLIF(TRIM(:TPD_IN_PF_PJ), ''), '1'));
    UPDATE TB_PS_DEPENDENTE SET
        TPD_TPT_ID = :TPD_TPT_ID,
        TPD_IN_PF_PJ = :PF_PJ,
        TPD_NR_PF_PJ = :NR,
        TPD_DT_NASC = NULLIF(TRIM(:TPD_DT_NASC), ''),
        TPD_TPRD_CD = NULLIF(TRIM(:TPD_TPRD_CD), ''),
        TPD_NOME = TRIM(:NM_NM_EMPR),
        TPD_VL_PAGO = COALESCE(:TPD_VL_PAGO, 0)
     WHERE TPD_ID = :TPD_ID;
    IF (NR IS NOT NULL) THEN
        EXECUTE PROCEDURE GUARDA_BENEFICIARIO(:PF_PJ, :NR, :NM_NM_EMPR);
END^

CREATE PROCEDURE EXCLUI_PS_DEPENDENTE (
    TPD_ID INTEGER
) AS
BEGIN
    DELETE FROM TB_PS_DEPENDENTE WHERE TPD_ID = :TPD_ID;
END^

CREATE PROCEDURE CONSULT_PS_DEPENDENTE_JA_EXISTE (
    TPD_TPT_ID   INTEGER,
    TPD_IN_PF_PJ CHAR(1),
    TPD_NR_PF_PJ VARCHAR(20)
) RETURNS (
    TPD_ID_R INTEGER
) AS
BEGIN
    TPD_ID_R = 0;
    SELECT FIRST 1 TPD_ID FROM TB_PS_DEPENDENTE
     WHERE TPD_TPT_ID = :TPD_TPT_ID AND TPD_IN_PF_PJ = :TPD_IN_PF_PJ AND TPD_NR_PF_PJ = TRIM(:TPD_NR_PF_PJ)
     ORDER BY TPD_ID
      INTO :TPD_ID_R;
    TPD_ID_R = COALESCE(TPD_ID_R, 0);
END^

CREATE PROCEDURE CONSULT_PS_TIT_PELO_DEPENDENTE (
    TPD_ID INTEGER
) RETURNS (
    TPT_TPO_ID_R INTEGER,
    TPT_ID_R     INTEGER
) AS
BEGIN
    TPT_TPO_ID_R = 0;
    TPT_ID_R = 0;
    SELECT T.TPT_TPO_ID, T.TPT_ID FROM TB_PS_DEPENDENTE D
      JOIN TB_PS_TITULAR T ON T.TPT_ID = D.TPD_TPT_ID
     WHERE D.TPD_ID = :TPD_ID
      INTO :TPT_TPO_ID_R, :TPT_ID_R;
END^

CREATE PROCEDURE CONSULT_DEPENDENTE_POR_TITULAR (
    TPD_TPT_ID INTEGER
) RETURNS (
    TPD_ID       INTEGER,
    TPD_IN_PF_PJ CHAR(1),
    TPD_NR_PF_PJ VARCHAR(12),
    TPD_DT_NASC  VARCHAR(8),
    TPD_TPRD_CD  VARCHAR(2),
    TPD_VL_PAGO  NUMERIC(18,4),
    TPD_NOME     VARCHAR(150),
    NM_NM_EMPR   VARCHAR(150)
) AS
BEGIN
    FOR SELECT D.TPD_ID, D.TPD_IN_PF_PJ, D.TPD_NR_PF_PJ, D.TPD_DT_NASC, D.TPD_TPRD_CD, D.TPD_VL_PAGO, D.TPD_NOME,
               B.NM_NM_EMPR
          FROM TB_PS_DEPENDENTE D
          LEFT JOIN BENEFICIARIOS B ON B.IN_PF_PJ = D.TPD_IN_PF_PJ AND B.NR_PF_PJ = D.TPD_NR_PF_PJ
         WHERE D.TPD_TPT_ID = :TPD_TPT_ID
         ORDER BY D.TPD_ID
          INTO :TPD_ID, :TPD_IN_PF_PJ, :TPD_NR_PF_PJ, :TPD_DT_NASC, :TPD_TPRD_CD, :TPD_VL_PAGO, :TPD_NOME,
               :NM_NM_EMPR DO
        SUSPEND;
END^

CREATE PROCEDURE CONSULT_TODAS_REL_DEPENDENCIA
RETURNS (
    TPRD_CD        VARCHAR(2),
    TPRD_DESCRICAO VARCHAR(60)
) AS
BEGIN
    FOR SELECT TPRD_CD, TPRD_DESCRICAO FROM TB_PS_REL_DEPENDENCIA ORDER BY TPRD_CD
          INTO :TPRD_CD, :TPRD_DESCRICAO DO
        SUSPEND;
END^

SET TERM ; ^
""" % dobra("N")


# ---------------------------------------------------------------------------
# Payments abroad
# ---------------------------------------------------------------------------
REMESSA_COLUNAS = [
    ("TREM_NIF", "VARCHAR(30)"), ("TREM_CD_PAIS", "SMALLINT"), ("TREM_IN_TIPO_BENEFICIARIO", "CHAR(1)"),
    ("TREM_IN_BENEF_DISPENSA_NIF", "CHAR(1)"), ("TREM_IN_PAIS_DISPENSA_NIF", "CHAR(1)"),
    ("TREM_IN_PF_PJ", "CHAR(1)"), ("TREM_NI", "VARCHAR(14)"), ("TREM_NOME", "VARCHAR(150)"),
    ("TREM_CD_REL_FONTE_BENEFICIARIO", "VARCHAR(3)"), ("TREM_LOGRADOURO", "VARCHAR(100)"),
    ("TREM_NUMERO", "VARCHAR(6)"), ("TREM_COMPLEMENTO", "VARCHAR(50)"), ("TREM_BAIRRO", "VARCHAR(30)"),
    ("TREM_CX_POSTAL", "VARCHAR(10)"), ("TREM_CIDADE", "VARCHAR(100)"), ("TREM_ESTADO", "VARCHAR(50)"),
    ("TREM_TELEFONE", "VARCHAR(15)"),
]
TIPO_REMESSA = dict(REMESSA_COLUNAS)
# Parameter order of INCLUI_REMESSA (import) and ATUALIZAR_REMESSA (form).
ORDEM_INCLUI = [c for c, _ in REMESSA_COLUNAS]
ORDEM_ATUALIZA = ["TREM_NIF", "TREM_CD_PAIS", "TREM_IN_TIPO_BENEFICIARIO", "TREM_IN_BENEF_DISPENSA_NIF",
                  "TREM_IN_PAIS_DISPENSA_NIF", "TREM_IN_PF_PJ", "TREM_NI", "TREM_NOME",
                  "TREM_CD_REL_FONTE_BENEFICIARIO", "TREM_LOGRADOURO", "TREM_NUMERO", "TREM_COMPLEMENTO",
                  "TREM_BAIRRO", "TREM_CX_POSTAL", "TREM_CIDADE", "TREM_TELEFONE", "TREM_ESTADO"]


def tipo_entrada(coluna):
    """Inputs of text columns are a little wider than the column: a value is
    trimmed before it is stored, so blanks around it never overflow."""
    tipo = TIPO_REMESSA[coluna]
    if tipo.startswith("VARCHAR(") or tipo.startswith("CHAR("):
        n = int(tipo[tipo.index("(") + 1:-1])
        return "VARCHAR(%d)" % (n + 20)
    return tipo


def valor_remessa(coluna):
    if coluna == "TREM_CD_PAIS":
        return ":TREM_CD_PAIS"
    if coluna in ("TREM_IN_BENEF_DISPENSA_NIF", "TREM_IN_PAIS_DISPENSA_NIF"):
        return "COALESCE(NULLIF(TRIM(:%s), ''), 'N')" % coluna
    return "TRIM(:%s)" % coluna


def remessa():
    colunas = junta(["%-31s %s" % c for c in REMESSA_COLUNAS])
    inclui_entradas = junta(["%-31s %s" % (c, tipo_entrada(c)) for c in ORDEM_INCLUI])
    inclui_colunas = junta(ORDEM_INCLUI, sep=", ", recuo="")
    inclui_valores = junta([valor_remessa(c) for c in ORDEM_INCLUI], recuo="            ")
    atualiza_entradas = junta(["%-31s %s" % ("TREM_ID", "INTEGER")] +
                              ["%-31s %s" % (c, tipo_entrada(c)) for c in ORDEM_ATUALIZA])
    atualiza_sets = junta(["%s = %s" % (c, valor_remessa(c)) for c in ORDEM_ATUALIZA], recuo="        ")
    todas_saidas = junta(["%-31s %s" % ("TREM_ID", "INTEGER")] + ["%-31s %s" % c for c in REMESSA_COLUNAS])
    todas_colunas = junta(["TREM_ID"] + [c for c, _ in REMESSA_COLUNAS], sep=", ", recuo="")
    todas_into = junta([":TREM_ID"] + [":" + c for c, _ in REMESSA_COLUNAS], sep=", ", recuo="")
    return """
-- ---------------------------------------------------------------------------
-- Payments abroad: lookup tables, the beneficiaries abroad and their payments.
-- ---------------------------------------------------------------------------
CREATE TABLE TB_PAIS (
    TPAI_CD   SMALLINT NOT NULL,
    TPAI_NOME VARCHAR(100) NOT NULL,
    CONSTRAINT PK_TB_PAIS PRIMARY KEY (TPAI_CD)
);

CREATE TABLE TB_REL_FONTE_BENEFICIARIO (
    TRFB_CD        VARCHAR(3) NOT NULL,
    TRFB_DESCRICAO VARCHAR(300) NOT NULL,
    CONSTRAINT PK_TB_REL_FONTE_BENEFICIARIO PRIMARY KEY (TRFB_CD)
);

CREATE TABLE TB_CD_RETENCAO_REMESSA (
    TCRR_CD_RETENCAO       VARCHAR(4) NOT NULL,
    TCRR_DESCRICAO         VARCHAR(140) NOT NULL,
    TCRR_NATUREZAS_VALIDAS VARCHAR(20) NOT NULL,
    TCRR_TP_BENEFICIARIO   CHAR(1) NOT NULL,
    TCRR_IN_FUNDO_CLUBE    CHAR(1) DEFAULT 'N' NOT NULL,
    CONSTRAINT PK_TB_CD_RETENCAO_REMESSA PRIMARY KEY (TCRR_CD_RETENCAO)
);

CREATE TABLE TB_TIPO_RENDIMENTO (
    TTIR_CD_TIPO_RENDIMENTO INTEGER NOT NULL,
    TTIR_DESCRICAO          VARCHAR(150) NOT NULL,
    TTIR_TCRR_NAO_PERMITIDO VARCHAR(100) DEFAULT '' NOT NULL,
    CONSTRAINT PK_TB_TIPO_RENDIMENTO PRIMARY KEY (TTIR_CD_TIPO_RENDIMENTO)
);

CREATE TABLE TB_FORMA_TRIBUTACAO (
    TFOT_CD_FORMA_TRIBUTACAO INTEGER NOT NULL,
    TFOT_IN_ZERO             CHAR(1) NOT NULL,
    TFOT_DESCRICAO           VARCHAR(150) NOT NULL,
    TFOT_IN_NAO_ZERO         CHAR(1) NOT NULL,
    CONSTRAINT PK_TB_FORMA_TRIBUTACAO PRIMARY KEY (TFOT_CD_FORMA_TRIBUTACAO)
);

CREATE TABLE TB_REMESSA (
    TREM_ID                         INTEGER NOT NULL,
%s,
    CONSTRAINT PK_TB_REMESSA PRIMARY KEY (TREM_ID)
);
CREATE INDEX TB_REMESSA_NIF ON TB_REMESSA (TREM_NIF, TREM_CD_PAIS, TREM_IN_TIPO_BENEFICIARIO);
CREATE INDEX TB_REMESSA_NI ON TB_REMESSA (TREM_NI);

CREATE TABLE TB_VALOR_REMESSA (
    TVRE_ID                  INTEGER NOT NULL,
    TREM_ID                  INTEGER NOT NULL,
    TVRE_DATA                DATE,
    TVRE_CD_RETENCAO         VARCHAR(4),
    TVRE_CD_TIPO_RENDIMENTO  INTEGER,
    TVRE_CD_FORMA_TRIBUTACAO INTEGER,
    TVRE_VL_RENDIMENTO_PAGO  NUMERIC(18,4) DEFAULT 0 NOT NULL,
    TVRE_VL_IRRF             NUMERIC(18,4) DEFAULT 0 NOT NULL,
    CONSTRAINT PK_TB_VALOR_REMESSA PRIMARY KEY (TVRE_ID),
    CONSTRAINT FK_TB_VALOR_REMESSA_REMESSA FOREIGN KEY (TREM_ID) REFERENCES TB_REMESSA (TREM_ID)
        ON DELETE CASCADE
);
CREATE INDEX TB_VALOR_REMESSA_RETENCAO ON TB_VALOR_REMESSA (TVRE_CD_RETENCAO);

-- Keys of rows the payments-abroad form inserts itself: insert with a NULL
-- key (or take NEXT VALUE FOR the sequence), never MAX() + 1.
CREATE SEQUENCE GEN_TB_REMESSA;
CREATE SEQUENCE GEN_TB_VALOR_REMESSA;

SET TERM ^ ;

CREATE TRIGGER TB_REMESSA_BI FOR TB_REMESSA
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.TREM_ID IS NULL) THEN
        NEW.TREM_ID = NEXT VALUE FOR GEN_TB_REMESSA;
END^

CREATE TRIGGER TB_VALOR_REMESSA_BI FOR TB_VALOR_REMESSA
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.TVRE_ID IS NULL) THEN
        NEW.TVRE_ID = NEXT VALUE FOR GEN_TB_VALOR_REMESSA;
END^

CREATE PROCEDURE CONSULT_TODOS_PAISES
RETURNS (
    TPAI_CD   SMALLINT,
    TPAI_NOME VARCHAR(100)
) AS
BEGIN
    FOR SELECT TPAI_CD, TPAI_NOME FROM TB_PAIS ORDER BY TPAI_NOME COLLATE WIN_PTBR
          INTO :TPAI_CD, :TPAI_NOME DO
        SUSPEND;
END^

CREATE PROCEDURE CONSULT_TPAI_POR_CD (
    TPAI_CD_I INTEGER
) RETURNS (
    COUNT_O INTEGER
) AS
BEGIN
    SELECT COUNT(*) FROM TB_PAIS WHERE TPAI_CD = :TPAI_CD_I INTO :COUNT_O;
END^

-- The import passes the code with a "0" in front: leading zeros do not count.
CREATE PROCEDURE CONSULT_TRFB_POR_CD (
    TRFB_CD_I VARCHAR(20)
) RETURNS (
    COUNT_O INTEGER
) AS
DECLARE VARIABLE CD VARCHAR(20);
BEGIN
    CD = TRIM(LEADING '0' FROM TRIM(COALESCE(:TRFB_CD_I, '')));
    COUNT_O = 0;
    IF (CD <> '') THEN
        SELECT COUNT(*) FROM TB_REL_FONTE_BENEFICIARIO WHERE TRIM(LEADING '0' FROM TRFB_CD) = :CD INTO :COUNT_O;
END^

CREATE PROCEDURE CONSULT_TODOS_TCRR
RETURNS (
    TCRR_CD_RETENCAO       VARCHAR(4),
    TCRR_DESCRICAO         VARCHAR(140),
    TCRR_NATUREZAS_VALIDAS VARCHAR(20),
    TCRR_TP_BENEFICIARIO   CHAR(1),
    TCRR_IN_FUNDO_CLUBE    CHAR(1)
) AS
BEGIN
    FOR SELECT TCRR_CD_RETENCAO, TCRR_DESCRICAO, TCRR_NATUREZAS_VALIDAS, TCRR_TP_BENEFICIARIO, TCRR_IN_FUNDO_CLUBE
          FROM TB_CD_RETENCAO_REMESSA ORDER BY TCRR_CD_RETENCAO
          INTO :TCRR_CD_RETENCAO, :TCRR_DESCRICAO, :TCRR_NATUREZAS_VALIDAS, :TCRR_TP_BENEFICIARIO,
               :TCRR_IN_FUNDO_CLUBE DO
        SUSPEND;
END^

CREATE PROCEDURE CONSULT_TODOS_TFOT
RETURNS (
    TFOT_CD_FORMA_TRIBUTACAO INTEGER,
    TFOT_IN_ZERO             CHAR(1),
    TFOT_DESCRICAO           VARCHAR(150),
    TFOT_IN_NAO_ZERO         CHAR(1)
) AS
BEGIN
    FOR SELECT TFOT_CD_FORMA_TRIBUTACAO, TFOT_IN_ZERO, TFOT_DESCRICAO, TFOT_IN_NAO_ZERO
          FROM TB_FORMA_TRIBUTACAO ORDER BY TFOT_CD_FORMA_TRIBUTACAO
          INTO :TFOT_CD_FORMA_TRIBUTACAO, :TFOT_IN_ZERO, :TFOT_DESCRICAO, :TFOT_IN_NAO_ZERO DO
        SUSPEND;
END^

CREATE PROCEDURE CONSULT_TODOS_TTIR
RETURNS (
    TTIR_CD_TIPO_RENDIMENTO INTEGER,
    TTIR_DESCRICAO          VARCHAR(150),
    TTIR_TCRR_NAO_PERMITIDO VARCHAR(100)
) AS
BEGIN
    FOR SELECT TTIR_CD_TIPO_RENDIMENTO, TTIR_DESCRICAO, TTIR_TCRR_NAO_PERMITIDO
          FROM TB_TIPO_RENDIMENTO ORDER BY TTIR_CD_TIPO_RENDIMENTO
          INTO :TTIR_CD_TIPO_RENDIMENTO, :TTIR_DESCRICAO, :TTIR_TCRR_NAO_PERMITIDO DO
        SUSPEND;
END^

-- A text that is not a number is simply not found.
CREATE PROCEDURE CONSULT_TTIR_POR_CD (
    TTIR_CD_TIPO_RENDIMENTO_I VARCHAR(20)
) RETURNS (
    COUNT_O INTEGER
) AS
DECLARE VARIABLE CD VARCHAR(20);
BEGIN
    CD = TRIM(COALESCE(:TTIR_CD_TIPO_RENDIMENTO_I, ''));
    COUNT_O = 0;
    IF (CD SIMILAR TO '[0-9]{1,9}') THEN
        SELECT COUNT(*) FROM TB_TIPO_RENDIMENTO WHERE TTIR_CD_TIPO_RENDIMENTO = CAST(:CD AS INTEGER)
          INTO :COUNT_O;
END^

-- Inserts a beneficiary abroad (the import); the key comes back in TREM_ID_O.
CREATE PROCEDURE INCLUI_REMESSA (
%s
) RETURNS (
    TREM_ID_O INTEGER
) AS
BEGIN
    TREM_ID_O = NEXT VALUE FOR GEN_TB_REMESSA;
    INSERT INTO TB_REMESSA (TREM_ID, %s)
    VALUES (:TREM_ID_O,
%s);
END^

CREATE PROCEDURE ATUALIZAR_REMESSA (
%s
) AS
BEGIN
    UPDATE TB_REMESSA SET
%s
     WHERE TREM_ID = :TREM_ID;
END^

-- The beneficiary's payments go with it (foreign key).
CREATE PROCEDURE EXCLUI_REMESSA (
    TREM_ID INTEGER
) AS
BEGIN
    DELETE FROM TB_VALOR_REMESSA WHERE TREM_ID = :TREM_ID;
    DELETE FROM TB_REMESSA WHERE TREM_ID = :TREM_ID;
END^

-- Duplicate test of the section: same kind of person, country and NIF.
CREATE PROCEDURE CONSULT_TREM_JA_EXISTE (
    TREM_NIF                  VARCHAR(50),
    TREM_CD_PAIS              SMALLINT,
    TREM_IN_TIPO_BENEFICIARIO VARCHAR(21)
) RETURNS (
    COUNT_O INTEGER
) AS
BEGIN
    SELECT COUNT(*) FROM TB_REMESSA
     WHERE TREM_NIF = TRIM(:TREM_NIF) AND TREM_CD_PAIS = :TREM_CD_PAIS
       AND TREM_IN_TIPO_BENEFICIARIO = TRIM(:TREM_IN_TIPO_BENEFICIARIO)
      INTO :COUNT_O;
END^

-- The same test for the import (person type, country, NIF): the key, 0 when none.
CREATE PROCEDURE BUSCA_REMESSA (
    TREM_IN_PF_PJ VARCHAR(21),
    TREM_CD_PAIS  SMALLINT,
    TREM_NIF      VARCHAR(50)
) RETURNS (
    TREM_IDO INTEGER
) AS
BEGIN
    TREM_IDO = 0;
    SELECT FIRST 1 TREM_ID FROM TB_REMESSA
     WHERE TREM_NIF = TRIM(:TREM_NIF) AND TREM_CD_PAIS = :TREM_CD_PAIS
       AND TREM_IN_TIPO_BENEFICIARIO = TRIM(:TREM_IN_PF_PJ)
     ORDER BY TREM_ID
      INTO :TREM_IDO;
    TREM_IDO = COALESCE(TREM_IDO, 0);
END^

CREATE PROCEDURE CONSULT_TODAS_REMESSA
RETURNS (
%s
) AS
BEGIN
    FOR SELECT %s
          FROM TB_REMESSA ORDER BY TREM_ID
          INTO %s DO
        SUSPEND;
END^

CREATE PROCEDURE CONSULT_VL_POR_REMESSA (
    TREM_ID_I INTEGER
) RETURNS (
    TVRE_ID                  INTEGER,
    TVRE_DATA                DATE,
    TVRE_CD_RETENCAO         VARCHAR(4),
    TVRE_CD_TIPO_RENDIMENTO  INTEGER,
    TVRE_CD_FORMA_TRIBUTACAO INTEGER,
    TVRE_VL_RENDIMENTO_PAGO  NUMERIC(18,4),
    TVRE_VL_IRRF             NUMERIC(18,4),
    TREM_ID                  INTEGER
) AS
BEGIN
    FOR SELECT TVRE_ID, TVRE_DATA, TVRE_CD_RETENCAO, TVRE_CD_TIPO_RENDIMENTO, TVRE_CD_FORMA_TRIBUTACAO,
               TVRE_VL_RENDIMENTO_PAGO, TVRE_VL_IRRF, TREM_ID
          FROM TB_VALOR_REMESSA
         WHERE TREM_ID = :TREM_ID_I
         ORDER BY TVRE_DATA, TVRE_ID
          INTO :TVRE_ID, :TVRE_DATA, :TVRE_CD_RETENCAO, :TVRE_CD_TIPO_RENDIMENTO, :TVRE_CD_FORMA_TRIBUTACAO,
               :TVRE_VL_RENDIMENTO_PAGO, :TVRE_VL_IRRF, :TREM_ID DO
        SUSPEND;
END^

CREATE PROCEDURE INCLUI_VL_REMESSA (
    TVRE_DATA                DATE,
    TVRE_CD_RETENCAO         VARCHAR(24),
    TVRE_CD_TIPO_RENDIMENTO  INTEGER,
    TVRE_CD_FORMA_TRIBUTACAO INTEGER,
    TVRE_VL_RENDIMENTO_PAGO  NUMERIC(18,4),
    TVRE_VL_IRRF             NUMERIC(18,4),
    TREM_ID                  INTEGER
) RETURNS (
    TVRE_ID_O INTEGER
) AS
BEGIN
    TVRE_ID_O = NEXT VALUE FOR GEN_TB_VALOR_REMESSA;
    INSERT INTO TB_VALOR_REMESSA (TVRE_ID, TREM_ID, TVRE_DATA, TVRE_CD_RETENCAO, TVRE_CD_TIPO_RENDIMENTO,
                                  TVRE_CD_FORMA_TRIBUTACAO, TVRE_VL_RENDIMENTO_PAGO, TVRE_VL_IRRF)
    VALUES (:TVRE_ID_O, :TREM_ID, :TVRE_DATA, TRIM(:TVRE_CD_RETENCAO), :TVRE_CD_TIPO_RENDIMENTO,
            :TVRE_CD_FORMA_TRIBUTACAO, COALESCE(:TVRE_VL_RENDIMENTO_PAGO, 0), COALESCE(:TVRE_VL_IRRF, 0));
END^

CREATE PROCEDURE ATUALIZAR_VL_REMESSA (
    TVRE_ID                  INTEGER,
    TVRE_DATA                DATE,
    TVRE_CD_RETENCAO         VARCHAR(24),
    TVRE_CD_TIPO_RENDIMENTO  INTEGER,
    TVRE_CD_FORMA_TRIBUTACAO INTEGER,
    TVRE_VL_RENDIMENTO_PAGO  NUMERIC(18,4),
    TVRE_VL_IRRF             NUMERIC(18,4),
    TREM_ID                  INTEGER
) AS
BEGIN
    UPDATE TB_VALOR_REMESSA SET
        TVRE_DATA = :TVRE_DATA,
        TVRE_CD_RETENCAO = TRIM(:TVRE_CD_RETENCAO),
        TVRE_CD_TIPO_RENDIMENTO = :TVRE_CD_TIPO_RENDIMENTO,
        TVRE_CD_FORMA_TRIBUTACAO = :TVRE_CD_FORMA_TRIBUTACAO,
        TVRE_VL_RENDIMENTO_PAGO = COALESCE(:TVRE_VL_RENDIMENTO_PAGO, 0),
        TVRE_VL_IRRF = COALESCE(:TVRE_VL_IRRF, 0),
        TREM_ID = :TREM_ID
     WHERE TVRE_ID = :TVRE_ID;
END^

CREATE PROCEDURE EXCLUI_VL_REMESSA (
    TVRE_ID INTEGER
) AS
BEGIN
    DELETE FROM TB_VALOR_REMESSA WHERE TVRE_ID = :TVRE_ID;
END^

SET TERM ; ^
""" % (colunas, inclui_entradas, inclui_colunas, inclui_valores, atualiza_entradas, atualiza_sets,
       todas_saidas, todas_colunas, todas_into)


# ---------------------------------------------------------------------------
# Closing date
# ---------------------------------------------------------------------------
def encerramento():
    blocos = []
    for i, m in enumerate(MESES[1:], start=2):
        sets = ", ".join("%s_%s = 0" % (s, m) for s in SERIES_RRA)
        blocos.append("    IF (MES < %d) THEN\n        UPDATE RRA_ITEM SET %s;" % (i, sets))
    return """
SET TERM ^ ;

-- Closing date of a declaration in a special situation: the RRA months after
-- the closing month are cleared and the payments abroad made after it are
-- removed. ATU_ENCERRAMENTO (template.sql) calls it.
ALTER PROCEDURE ATU_ENCERRAMENTO_ANEXOS (
    DATA_ENCERRAMENTO DATE
) AS
DECLARE VARIABLE MES INTEGER;
BEGIN
    IF (:DATA_ENCERRAMENTO IS NULL) THEN
        EXIT;
    MES = EXTRACT(MONTH FROM :DATA_ENCERRAMENTO);
%s
    DELETE FROM TB_VALOR_REMESSA
     WHERE TVRE_DATA >= DATEADD(1 MONTH TO :DATA_ENCERRAMENTO - EXTRACT(DAY FROM :DATA_ENCERRAMENTO) + 1);
END^

SET TERM ; ^
""" % "\n".join(blocos)


CABECALHO = """-- Declaration template "ZORV2013PD.FDB", annex sections: accumulated income
-- (RRA), health plans and payments abroad with their lookup tables. Runs
-- after template.sql (it uses BENEFICIARIOS, GUARDA_BENEFICIARIO, FONTES,
-- ZORVS and gives ATU_ENCERRAMENTO_ANEXOS its body) and before the objects
-- that join items and annexes (template_vinculos.sql: the RRA beneficiary
-- windows, V_SELECIONABENEFRRA and LIMPA_BENEFICIARIO over these tables).
-- The lookup rows follow in data/modelo_remessa.sql, data/modelo_pais.sql and
-- data/modelo_plano_saude.sql.
--
-- Amounts are NUMERIC(18,4) NOT NULL DEFAULT 0, in tables and parameters;
-- keys come from sequences and are handed back through output parameters.
-- Written by schema/tools/gera_anexos.py: change it there and run it again.
"""


def main():
    texto = CABECALHO + rra() + plano_saude() + remessa() + encerramento()
    texto.encode("cp1252")
    with open(SAIDA, "w", encoding="utf-8", newline="\n") as f:
        f.write(texto)
    print(SAIDA)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes schema/template.sql: the 104/130/82-column lists and the item-row procedures are generated
so their positions cannot drift. Run: python3 schema/tools/gera_modelo.py schema/template.sql"""
import sys

from dobra_nome import dobra_acentos

MESES = ["JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ", "13"]
ITEM_SERIES = ["VL_RENDIME", "VL_DEDUCAO", "VL_DEDUCAO_PO", "VL_DEDUCAO_PP", "VL_DEDUCAO_DP", "VL_DEDUCAO_PA",
               "VL_RETIDO", "VL_MOLESTIA"]
JUD_SERIES = ["VL_RENDIME", "VL_DEDUCAO", "VL_DEDUCAO_PO", "VL_DEDUCAO_PP", "VL_DEDUCAO_DP", "VL_DEDUCAO_PA",
              "VL_RETIDO", "VL_DEPOSITO", "VL_ANOATUAL", "VL_ANOANTERIOR"]
ISE_SERIES = ["VL_RIP65", "VL_BOLSA", "VL_DAC", "VL_PDV", "VL_AP", "VL_COPA"]
MONEY = "NUMERIC(18,4)"


def cols(series):
    return [f"{s}_{m}" for s in series for m in MESES]


ITEM_VALS = cols(ITEM_SERIES)            # 104
JUD_VALS = cols(JUD_SERIES)              # 130
ISE_MONTH_VALS = cols(ISE_SERIES)        # 78
ISE_VALS = ISE_MONTH_VALS + ["VL_ANUAL_OUTRO", "VL_ANUAL_DESCOUTRO", "VL_ANUAL_LUCDIV", "VL_ANUAL_TITSOC"]  # 82
ISE_TYPES = {c: MONEY for c in ISE_VALS}
ISE_TYPES["VL_ANUAL_DESCOUTRO"] = "VARCHAR(60)"
assert len(ITEM_VALS) == 104 and len(JUD_VALS) == 130 and len(ISE_VALS) == 82


def wrap(items, indent="    ", sep=", ", width=110):
    lines, cur = [], ""
    for i, it in enumerate(items):
        piece = it + (sep.rstrip() if i < len(items) - 1 else "")
        if cur and len(cur) + 1 + len(piece) > width:
            lines.append(indent + cur)
            cur = piece
        else:
            cur = (cur + " " + piece) if cur else piece
    if cur:
        lines.append(indent + cur)
    return "\n".join(lines)

OUT = sys.argv[1]
W = 100  # rows per browsing window

HEAD_COLS = [("ZORV_ITEM_DK", "INTEGER"), ("E_FONTE_DK", "INTEGER"), ("TRIB_TRIBU", "CHAR(4)"),
             ("E_IN_PF_PJ", "CHAR(1)"), ("E_NR_PF_PJ", "VARCHAR(12)")]
TAIL_COLS = [("NM_NM_EMPR", "VARCHAR(150)"), ("E_PROCESSO", "VARCHAR(30)"), ("E_VARA", "VARCHAR(60)"),
             ("E_MUNICIPIO", "VARCHAR(60)"), ("IN_MOLESTIA", "CHAR(1)"), ("DATA_LAUDO", "DATE"),
             ("DEDUCAO_ESPECIALIZADA", "CHAR(1)"), ("TEM_SUBJUDICE", "SMALLINT"), ("TEM_ISENTO", "SMALLINT")]
ROW = HEAD_COLS + [(c, MONEY) for c in ITEM_VALS] + TAIL_COLS
assert len(ROW) == 118
JROW = [("J_" + c, MONEY) for c in JUD_VALS]
SROW = [("S_" + c, ISE_TYPES[c]) for c in ISE_VALS]
FULL = ROW + JROW + SROW
assert len(FULL) == 330

o = []
w = o.append

w("""-- Declaration template "ZORV2013PD.FDB": copied for every declaration.
-- Built by the program when the file is missing: this script, then
-- template_anexos.sql (annex sections), template_vinculos.sql (objects that
-- join both) and the reference data of data/modelo_*.sql.
-- Written by schema/tools/gera_modelo.py: change it there and run it again.
--
-- Amounts are NUMERIC(18,4) NOT NULL DEFAULT 0 (exact ten-thousandths of a
-- real); taxpayer numbers are stored as kind ("1" CPF, "2" CNPJ) and a
-- zero-padded base without check digits. Keys come from sequences and are
-- handed back through output parameters.

CREATE TABLE VERSAO (
    ANO     INTEGER NOT NULL,
    VERSAO  INTEGER NOT NULL,
    GERACAO VARCHAR(50)
);

CREATE TABLE CODRET (
    ANO                 CHAR(4) NOT NULL,
    ANEXO               CHAR(1) NOT NULL,
    COD_RETENCAO        CHAR(4) NOT NULL,
    PF_PJ_AMBOS         CHAR(1),
    RESUMO              VARCHAR(100),
    REGIME              CHAR(1),
    DEDUCAO             VARCHAR(20),
    IN4                 CHAR(1),
    COMPROVANTE         VARCHAR(10),
    SUBJUDICE           CHAR(1),
    RENDIMENTOS_ISENTOS VARCHAR(30),
    DECLARANTE          CHAR(1),
    NAT_DECLARANTE      VARCHAR(30),
    DECIMO_TERCEIRO     CHAR(1),
    CONSTRAINT PK_CODRET PRIMARY KEY (ANO, ANEXO, COD_RETENCAO)
);
CREATE INDEX CODRET_COD ON CODRET (COD_RETENCAO);

-- The declaration's own header: one row (ZORV_DK 1), with the responsible
-- person inline.
CREATE TABLE ZORVS (
    ZORV_DK            INTEGER DEFAULT 1 NOT NULL,
    IN_PF_PJ           CHAR(1),
    NR_PF_PJ           VARCHAR(12),
    AN_RETENCA         CHAR(4),
    NM_NM_EMPR         VARCHAR(150),
    IN_TIPO            SMALLINT DEFAULT 0,
    IN_NATUREZADECLAR  SMALLINT,
    IN_ADM_FC          SMALLINT DEFAULT 0,
    IN_ADVOGADO        SMALLINT DEFAULT 0,
    IN_PLANOSAUDE      SMALLINT DEFAULT 0,
    IN_SERVICONOTARIAL SMALLINT DEFAULT 0,
    IN_COPA            SMALLINT DEFAULT 0,
    IN_REMESSA         CHAR(1) DEFAULT 'N',
    IN_LUCDIV          CHAR(1) DEFAULT 'N',
    IN_PAGTITMIC       CHAR(1) DEFAULT 'N',
    IN_OSTENSIVO       CHAR(1) DEFAULT 'N',
    SCP                CHAR(1) DEFAULT 'F',
    IN_RETIFIC         CHAR(1) DEFAULT 'O',
    IN_ENCERRA         VARCHAR(2),
    IN_GERACAO         SMALLINT,
    NR_DISQUETES       INTEGER,
    NR_ESTABES         INTEGER,
    NR_EST_RESP        VARCHAR(4),
    RESP_NO_CNPJ       VARCHAR(9),
    RESP_PF            VARCHAR(9) DEFAULT '',
    NM_RESP            VARCHAR(85) DEFAULT '',
    ED_DDD             VARCHAR(4) DEFAULT '',
    ED_TELEFONE        VARCHAR(9) DEFAULT '',
    ED_RAMAL           VARCHAR(6) DEFAULT '',
    ED_FAX             VARCHAR(9) DEFAULT '',
    ED_EMAIL           VARCHAR(80) DEFAULT '',
    DATA_GERA          TIMESTAMP,
    DATA_EVENTO        DATE,
    TIPO_EVENTO        INTEGER,
    NR_RECIBO          VARCHAR(12),
    ARQUIVO            VARCHAR(60),
    IN_STATUS          SMALLINT DEFAULT 0,
    CONSTRAINT PK_ZORVS PRIMARY KEY (ZORV_DK),
    CONSTRAINT CK_ZORVS_UMA_LINHA CHECK (ZORV_DK = 1)
);

-- Annexes: FONTE_DK 1 is the declarant's own; IN_TIPO 0 fund or club,
-- 1 judicial process; NR_PF_PJ holds a process number for processes.
CREATE TABLE FONTES (
    FONTE_DK          INTEGER NOT NULL,
    IN_PF_PJ          CHAR(1),
    NR_PF_PJ          VARCHAR(20),
    NM_NM_EMPR        VARCHAR(150),
    IN_TIPO           SMALLINT DEFAULT 0 NOT NULL,
    IN_PF_PJ_ADVOGADO CHAR(1) DEFAULT '',
    NR_ADVOGADO       VARCHAR(20) DEFAULT '',
    NM_ADVOGADO       VARCHAR(150) DEFAULT '',
    TIPO_PROCESSO     CHAR(1),
    CONSTRAINT PK_FONTES PRIMARY KEY (FONTE_DK)
);
CREATE INDEX FONTES_TIPO_NR ON FONTES (IN_TIPO, NR_PF_PJ);
CREATE INDEX FONTES_NR ON FONTES (IN_PF_PJ, NR_PF_PJ);
CREATE SEQUENCE GEN_FONTES;
ALTER SEQUENCE GEN_FONTES RESTART WITH 1;

-- Totals per annex; E_FONTE_DK is the annex key as text ("1" the declarant).
CREATE TABLE RESUMOS (
    E_FONTE_DK      VARCHAR(10) NOT NULL,""")
TOTS = ["TOT_BENEF", "TOT_REND", "TOT_DED", "TOT_IRRF", "TOT_ANO_ATU", "TOT_ANO_ANT", "TOT_REND_SUBJUD",
        "TOT_DED_SUBJUD", "TOT_IRRF_SUBJUD", "TOT_DEP_SUBJUD"]
for t in TOTS:
    w(f"    {t:<15} {MONEY} DEFAULT 0 NOT NULL,")
w("""    OK              INTEGER DEFAULT 1 NOT NULL,
    CONSTRAINT PK_RESUMOS PRIMARY KEY (E_FONTE_DK)
);

-- Names of everyone the declaration mentions (item, RRA and health-plan
-- persons, lawyers); NM_NM_EMPR_CV is the upper-case name without accents
-- that the search compares, kept by the trigger below.
CREATE TABLE BENEFICIARIOS (
    IN_PF_PJ      CHAR(1) NOT NULL,
    NR_PF_PJ      VARCHAR(12) NOT NULL,
    NM_NM_EMPR    VARCHAR(150) DEFAULT '' NOT NULL,
    NM_NM_EMPR_CV VARCHAR(150),
    CONSTRAINT PK_BENEFICIARIOS PRIMARY KEY (IN_PF_PJ, NR_PF_PJ)
);
CREATE INDEX BENEFICIARIOS_NOME ON BENEFICIARIOS (NM_NM_EMPR);
CREATE INDEX BENEFICIARIOS_NOME_CV ON BENEFICIARIOS (NM_NM_EMPR_CV);
""")


def item_table(name, pk):
    w(f"CREATE TABLE {name} (")
    w("    ZORV_ITEM_DK          INTEGER NOT NULL,")
    w("    E_FONTE_DK            INTEGER NOT NULL,")
    w("    TRIB_TRIBU            CHAR(4) NOT NULL,")
    w("    E_IN_PF_PJ            CHAR(1) NOT NULL,")
    w("    E_NR_PF_PJ            VARCHAR(12) NOT NULL,")
    w("    E_PROCESSO            VARCHAR(30) DEFAULT '' NOT NULL,")
    w("    E_VARA                VARCHAR(60) DEFAULT '' NOT NULL,")
    w("    E_MUNICIPIO           VARCHAR(60) DEFAULT '' NOT NULL,")
    w("    IN_MOLESTIA           CHAR(1) DEFAULT 'N',")
    w("    DATA_LAUDO            DATE,")
    w("    DEDUCAO_ESPECIALIZADA CHAR(1) DEFAULT 'T',")
    for c in ITEM_VALS:
        w(f"    {c:<21} {MONEY} DEFAULT 0 NOT NULL,")
    w(f"    CONSTRAINT {pk} PRIMARY KEY (ZORV_ITEM_DK)")
    w(");")


w("-- Items: one beneficiary under one code in one annex, eight series of 13 months.")
item_table("ZORV_ITENS", "PK_ZORV_ITENS")
w("""ALTER TABLE ZORV_ITENS ADD CONSTRAINT FK_ZORV_ITENS_FONTES FOREIGN KEY (E_FONTE_DK) REFERENCES FONTES (FONTE_DK);
CREATE UNIQUE INDEX ZORV_ITENS_CHAVE ON ZORV_ITENS (E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, E_PROCESSO, E_VARA, E_MUNICIPIO);
CREATE INDEX ZORV_ITENS_FONTE ON ZORV_ITENS (E_FONTE_DK, ZORV_ITEM_DK);
CREATE INDEX ZORV_ITENS_BENEF ON ZORV_ITENS (E_IN_PF_PJ, E_NR_PF_PJ);
CREATE SEQUENCE GEN_ZORV_ITENS;

-- Import buffer: rows staged here are moved into ZORV_ITENS by INSERE_IMPITENS.""")
item_table("IMPITENS", "PK_IMPITENS")
w("CREATE INDEX IMPITENS_IDX1 ON IMPITENS (E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ);")
w("")
w("-- Values with suspended enforceability and compensations: at most one row per item.")
w("CREATE TABLE JUDICIAIS (")
w("    E_ZORV_ITEM_DK        INTEGER NOT NULL,")
for c in JUD_VALS:
    w(f"    {c:<21} {MONEY} DEFAULT 0 NOT NULL,")
w("    CONSTRAINT PK_JUDICIAIS PRIMARY KEY (E_ZORV_ITEM_DK)")
w(");")
w("")
w("-- Exempt income: at most one row per item. VL_COPA_13 is kept (always 0 on input screens).")
w("CREATE TABLE ISENTOS (")
w("    E_ZORV_ITEM_DK        INTEGER NOT NULL,")
for c in ISE_VALS:
    t = ISE_TYPES[c]
    d = "DEFAULT '' NOT NULL" if t.startswith("VARCHAR") else "DEFAULT 0 NOT NULL"
    w(f"    {c:<21} {t} {d},")
w("    CONSTRAINT PK_ISENTOS PRIMARY KEY (E_ZORV_ITEM_DK)")
w(");")
w("""
-- Income statements: what the user adds on top of the items.
CREATE TABLE COMPROVS_PF (
    NR_PF     VARCHAR(12) NOT NULL,
    Q2NT      VARCHAR(100) DEFAULT '',""")
for q in ["Q3L2", "Q3L3", "Q3L4", "Q4L1", "Q4L2", "Q4L3", "Q4L4", "Q4L5", "Q4L7", "Q4L8"]:
    w(f"    {q:<9} {MONEY} DEFAULT 0 NOT NULL,")
w("""    Q4L8DESCR VARCHAR(60) DEFAULT '',
    CONSTRAINT PK_COMPROVS_PF PRIMARY KEY (NR_PF)
);

CREATE TABLE INFOCOMPS (
    IN_PF_PJ   CHAR(1) DEFAULT '1' NOT NULL,
    NR_PF_PJ   VARCHAR(12) NOT NULL,
    INFO_COMPL BLOB SUB_TYPE TEXT,
    CONSTRAINT PK_INFOCOMPS PRIMARY KEY (IN_PF_PJ, NR_PF_PJ)
);

-- Persons whose statement was stored during the current import.
CREATE TABLE IMPCOMPS (
    NR_PF VARCHAR(12) NOT NULL,
    CONSTRAINT PK_IMPCOMPS PRIMARY KEY (NR_PF)
);

CREATE TABLE COMPROVS_PJ (
    NR_PJ          VARCHAR(12) NOT NULL,
    COD_RETENCAO   CHAR(4) NOT NULL,
    MES            CHAR(2) NOT NULL,
    NAT_RENDIMENTO VARCHAR(100) DEFAULT '',
    CONSTRAINT PK_COMPROVS_PJ PRIMARY KEY (NR_PJ, COD_RETENCAO, MES)
);

CREATE TABLE COMPROVS_PJ_COMPL (
    NR_PJ          VARCHAR(12) NOT NULL,
    INFO_COMPL     BLOB SUB_TYPE TEXT,
    INFO_COMPL_IN4 BLOB SUB_TYPE TEXT,
    CONSTRAINT PK_COMPROVS_PJ_COMPL PRIMARY KEY (NR_PJ)
);

CREATE TABLE COMPENSAVEIS (
    NR_PF            VARCHAR(12) NOT NULL,
    COD_RETENCAO     CHAR(4) NOT NULL,
    REND_COMPENSAVEL NUMERIC(18,4) DEFAULT 0 NOT NULL,
    IRRF_COMPENSAVEL NUMERIC(18,4) DEFAULT 0 NOT NULL,
    CONSTRAINT PK_COMPENSAVEIS PRIMARY KEY (NR_PF, COD_RETENCAO)
);
""")

# ---------------------------------------------------------------- views
def row_select(alias_i="I", joined=False):
    sel = [f"{alias_i}.ZORV_ITEM_DK", f"{alias_i}.E_FONTE_DK", f"{alias_i}.TRIB_TRIBU", f"{alias_i}.E_IN_PF_PJ",
           f"{alias_i}.E_NR_PF_PJ"]
    sel += [f"{alias_i}.{c}" for c in ITEM_VALS]
    sel += ["COALESCE(B.NM_NM_EMPR, '')", f"{alias_i}.E_PROCESSO", f"{alias_i}.E_VARA", f"{alias_i}.E_MUNICIPIO",
            f"{alias_i}.IN_MOLESTIA", f"{alias_i}.DATA_LAUDO", f"{alias_i}.DEDUCAO_ESPECIALIZADA"]
    if joined:
        sel += ["CASE WHEN J.E_ZORV_ITEM_DK IS NULL THEN 0 ELSE 2 END",
                "CASE WHEN S.E_ZORV_ITEM_DK IS NULL THEN 0 ELSE 2 END"]
        sel += [f"COALESCE(J.{c}, 0)" for c in JUD_VALS]
        sel += [f"COALESCE(S.{c}, {chr(39)*2 if ISE_TYPES[c].startswith('VARCHAR') else 0})" for c in ISE_VALS]
    else:
        sel += [f"CASE WHEN EXISTS (SELECT 1 FROM JUDICIAIS J WHERE J.E_ZORV_ITEM_DK = {alias_i}.ZORV_ITEM_DK) THEN 1 ELSE 0 END",
                f"CASE WHEN EXISTS (SELECT 1 FROM ISENTOS S WHERE S.E_ZORV_ITEM_DK = {alias_i}.ZORV_ITEM_DK) THEN 1 ELSE 0 END"]
    return sel


def view(name, cols, sel, frm, comment):
    w(comment)
    w(f"CREATE VIEW {name} (")
    w(wrap([c for c, _ in cols]))
    w(") AS SELECT")
    w(wrap(sel))
    w(frm + ";")
    w("")


JOIN_B = "  LEFT JOIN BENEFICIARIOS B ON B.IN_PF_PJ = I.E_IN_PF_PJ AND B.NR_PF_PJ = I.E_NR_PF_PJ"
view("ZORV_ITENS_LINHA", ROW, row_select(), "  FROM ZORV_ITENS I\n" + JOIN_B,
     "-- The item row of the collections: 118 columns at fixed positions\n"
     "-- (ZORV_ITEM_DK at 0, the 104 monthly values at 5-108, TEM_* 0 or 1).")
view("ZORV_ITENS_LINHA_COMPLETA", FULL, row_select(joined=True),
     "  FROM ZORV_ITENS I\n" + JOIN_B + "\n  LEFT JOIN JUDICIAIS J ON J.E_ZORV_ITEM_DK = I.ZORV_ITEM_DK"
     "\n  LEFT JOIN ISENTOS S ON S.E_ZORV_ITEM_DK = I.ZORV_ITEM_DK",
     "-- The joined item row: the 118 columns, then JUDICIAIS 1-130 at 118-247 and\n"
     "-- ISENTOS 1-82 at 248-329 (TEM_* 2 when the child row exists).")

# process items view of the verification
PROC_EXTRA = [("FONTE_DK", "INTEGER"), ("NR_PF_PJ", "VARCHAR(20)"), ("IN_TIPO", "SMALLINT"),
              ("NR_ADVOGADO", "VARCHAR(20)"), ("NM_ADVOGADO", "VARCHAR(150)"), ("TIPO_PROCESSO", "CHAR(1)"),
              ("ADVOGADO_EH_FUNDO", "SMALLINT")]
psel = row_select()
psel[1] = "F.FONTE_DK"
psel += ["F.FONTE_DK", "F.NR_PF_PJ", "F.IN_TIPO", "F.NR_ADVOGADO", "F.NM_ADVOGADO", "F.TIPO_PROCESSO",
         "CASE WHEN F.IN_PF_PJ_ADVOGADO = '2' AND EXISTS (SELECT 1 FROM FONTES FF WHERE FF.FONTE_DK > 1 AND FF.IN_TIPO = 0"
         " AND FF.NR_PF_PJ STARTING WITH SUBSTRING(F.NR_ADVOGADO FROM 1 FOR 8)) THEN 1 ELSE 0 END"]
view("ZORV_ITENS_PROC_VP", ROW + PROC_EXTRA, psel,
     "  FROM FONTES F\n  LEFT JOIN ZORV_ITENS I ON I.E_FONTE_DK = F.FONTE_DK\n" + JOIN_B +
     "\n WHERE F.FONTE_DK > 1 AND F.IN_TIPO = 1",
     "-- Every process annex with its items, one item per row; a process without\n"
     "-- items gives one row with ZORV_ITEM_DK NULL.")

w("""-- Funds, clubs and processes in print order: funds first, then processes by
-- court and number.
CREATE VIEW FONTES_IMPRESSAO AS
SELECT F.FONTE_DK, F.IN_PF_PJ, F.NR_PF_PJ, F.NM_NM_EMPR, F.IN_TIPO, F.IN_PF_PJ_ADVOGADO, F.NR_ADVOGADO,
       F.NM_ADVOGADO, F.TIPO_PROCESSO
  FROM FONTES F
 WHERE F.FONTE_DK > 1
 ORDER BY F.IN_TIPO, F.TIPO_PROCESSO, F.NR_PF_PJ;
""")

# writer views
def mcols(series, months=MESES):
    return [f"{s}_{m}" for s in series for m in months]

fonte1 = ["I.E_IN_PF_PJ", "I.E_NR_PF_PJ", "COALESCE(B.NM_NM_EMPR, '') AS NM_NM_EMPR",
          "NULLIF(I.DATA_LAUDO, DATE '1899-12-30') AS DATA_LAUDO", "I.ZORV_ITEM_DK", "I.TRIB_TRIBU"]
fonte1 += ["I." + c for c in mcols(["VL_RENDIME", "VL_DEDUCAO_PO", "VL_DEDUCAO_PP", "VL_DEDUCAO_DP", "VL_DEDUCAO_PA",
                                     "VL_RETIDO", "VL_MOLESTIA"])]
fonte1 += [f"COALESCE(S.{c}, 0) AS {c}" for c in mcols(["VL_BOLSA"])]
fonte1 += [f"COALESCE(S.{c}, 0) AS {c}" for c in mcols(["VL_COPA"], MESES[:12])]
w("-- Items of the declarant's own annex paid to persons (the writer's source).")
w("CREATE VIEW V_ZORV_ITENS_FONTE1 AS SELECT")
w(wrap(fonte1))
w("  FROM ZORV_ITENS I\n" + JOIN_B + "\n  LEFT JOIN ISENTOS S ON S.E_ZORV_ITEM_DK = I.ZORV_ITEM_DK\n"
  " WHERE I.E_FONTE_DK = 1 AND I.E_IN_PF_PJ = '1';")
w("")
fonte1pj = ["I.E_IN_PF_PJ", "I.E_NR_PF_PJ", "COALESCE(B.NM_NM_EMPR, '') AS NM_NM_EMPR", "I.ZORV_ITEM_DK", "I.TRIB_TRIBU"]
fonte1pj += ["I." + c for c in mcols(["VL_RENDIME", "VL_RETIDO"])]
w("-- Items of the declarant's own annex paid to companies.")
w("CREATE VIEW V_ZORV_ITENS_FONTE1_PJ AS SELECT")
w(wrap(fonte1pj))
w("  FROM ZORV_ITENS I\n" + JOIN_B + "\n WHERE I.E_FONTE_DK = 1 AND I.E_IN_PF_PJ = '2';")
w("")
fci = ["I.E_FONTE_DK AS FONTE_DK", "I.E_IN_PF_PJ", "I.E_NR_PF_PJ", "COALESCE(B.NM_NM_EMPR, '') AS NM_NM_EMPR",
       "I.ZORV_ITEM_DK", "I.TRIB_TRIBU"]
fci += ["I." + c for c in mcols(["VL_RENDIME", "VL_DEDUCAO_PO", "VL_DEDUCAO_PP", "VL_DEDUCAO_DP", "VL_DEDUCAO_PA",
                                  "VL_RETIDO"])]
w("-- Items of fund and club annexes.")
w("CREATE VIEW V_ZORV_ITENS_FONTE_FCI1 AS SELECT")
w(wrap(fci))
w("  FROM ZORV_ITENS I\n  JOIN FONTES F ON F.FONTE_DK = I.E_FONTE_DK AND F.IN_TIPO = 0 AND F.FONTE_DK > 1\n" + JOIN_B + ";")
w("")
proc = ["I.E_FONTE_DK", "F.TIPO_PROCESSO", "F.NR_PF_PJ", "F.IN_PF_PJ_ADVOGADO", "F.NR_ADVOGADO", "F.NM_ADVOGADO",
        "I.TRIB_TRIBU", "I.E_IN_PF_PJ", "I.E_NR_PF_PJ", "COALESCE(B.NM_NM_EMPR, '') AS NM_NM_EMPR",
        "NULLIF(I.DATA_LAUDO, DATE '1899-12-30') AS DATA_LAUDO", "I.ZORV_ITEM_DK"]
proc += ["I." + c for c in mcols(["VL_RENDIME", "VL_DEDUCAO_PO", "VL_DEDUCAO_PP", "VL_DEDUCAO_DP", "VL_DEDUCAO_PA",
                                   "VL_RETIDO", "VL_MOLESTIA"])]
w("-- Items of process annexes in the order the declaration file lists them:")
w("-- court, process number, code, persons before companies, number.")
w("CREATE VIEW ZORV_ITENS_PROCESSO AS SELECT")
w(wrap(proc))
w("  FROM ZORV_ITENS I\n  JOIN FONTES F ON F.FONTE_DK = I.E_FONTE_DK AND F.IN_TIPO = 1\n" + JOIN_B +
  "\n ORDER BY F.TIPO_PROCESSO, F.NR_PF_PJ, I.TRIB_TRIBU, I.E_IN_PF_PJ, I.E_NR_PF_PJ;")
w("")

# ------------------------------------------------------------- triggers/procs
w("SET TERM ^ ;")
w("""
CREATE TRIGGER BENEFICIARIOS_BIU FOR BENEFICIARIOS
ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
DECLARE VARIABLE N VARCHAR(150);
BEGIN
    NEW.NM_NM_EMPR = COALESCE(NEW.NM_NM_EMPR, '');
    N = UPPER(TRIM(NEW.NM_NM_EMPR));""")
w(dobra_acentos("N"))
w("""    NEW.NM_NM_EMPR_CV = N;
END^

-- Child rows go with their item.
CREATE TRIGGER ZORV_ITENS_AD FOR ZORV_ITENS
ACTIVE AFTER DELETE POSITION 0
AS
BEGIN
    DELETE FROM JUDICIAIS WHERE E_ZORV_ITEM_DK = OLD.ZORV_ITEM_DK;
    DELETE FROM ISENTOS WHERE E_ZORV_ITEM_DK = OLD.ZORV_ITEM_DK;
END^

-- A buffered row dropped without being moved takes its child rows along.
CREATE TRIGGER IMPITENS_AD FOR IMPITENS
ACTIVE AFTER DELETE POSITION 0
AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM ZORV_ITENS WHERE ZORV_ITEM_DK = OLD.ZORV_ITEM_DK)) THEN
    BEGIN
        DELETE FROM JUDICIAIS WHERE E_ZORV_ITEM_DK = OLD.ZORV_ITEM_DK;
        DELETE FROM ISENTOS WHERE E_ZORV_ITEM_DK = OLD.ZORV_ITEM_DK;
    END
END^

-- Drops a name nobody refers to any more (redefined by template_vinculos.sql
-- once the annex tables exist).
CREATE PROCEDURE LIMPA_BENEFICIARIO (
    IN_PF_PJ CHAR(1),
    NR_PF_PJ VARCHAR(12)
) AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM ZORV_ITENS WHERE E_IN_PF_PJ = :IN_PF_PJ AND E_NR_PF_PJ = :NR_PF_PJ)
        AND NOT EXISTS (SELECT 1 FROM IMPITENS WHERE E_IN_PF_PJ = :IN_PF_PJ AND E_NR_PF_PJ = :NR_PF_PJ)) THEN
        DELETE FROM BENEFICIARIOS WHERE IN_PF_PJ = :IN_PF_PJ AND NR_PF_PJ = :NR_PF_PJ;
END^

-- Records a name; an empty name never overwrites a known one.
CREATE PROCEDURE GUARDA_BENEFICIARIO (
    IN_PF_PJ   CHAR(1),
    NR_PF_PJ   VARCHAR(12),
    NM_NM_EMPR VARCHAR(150)
) AS
BEGIN
    IF (COALESCE(TRIM(:NR_PF_PJ), '') = '') THEN
        EXIT;
    -- A known name is rewritten only when it changes (the row, its trigger and
    -- its name indexes are not touched again for every item of a beneficiary).
    IF (NOT EXISTS (SELECT 1 FROM BENEFICIARIOS WHERE IN_PF_PJ = :IN_PF_PJ AND NR_PF_PJ = :NR_PF_PJ)) THEN
        INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR)
        VALUES (:IN_PF_PJ, :NR_PF_PJ, COALESCE(TRIM(:NM_NM_EMPR), ''));
    ELSE IF (COALESCE(TRIM(:NM_NM_EMPR), '') <> '') THEN
        UPDATE BENEFICIARIOS SET NM_NM_EMPR = TRIM(:NM_NM_EMPR)
         WHERE IN_PF_PJ = :IN_PF_PJ AND NR_PF_PJ = :NR_PF_PJ AND NM_NM_EMPR IS DISTINCT FROM TRIM(:NM_NM_EMPR);
END^
""")

# ---- declaration header procedures
HDR = [("AN_RETENCA", "CHAR(4)"), ("DATA_GERA", "TIMESTAMP"), ("IN_RETIFIC", "CHAR(1)"), ("IN_ENCERRA", "VARCHAR(2)"),
       ("NR_DISQUETES", "INTEGER"), ("NR_ESTABES", "INTEGER"), ("IN_GERACAO", "SMALLINT"), ("IN_ADM_FC", "SMALLINT"),
       ("IN_ADVOGADO", "SMALLINT"), ("NR_RECIBO", "VARCHAR(12)"), ("IN_SERVICONOTARIAL", "SMALLINT"),
       ("IN_COPA", "SMALLINT"), ("IN_PLANOSAUDE", "SMALLINT"), ("IN_REMESSA", "CHAR(1)"), ("IN_LUCDIV", "CHAR(1)"),
       ("IN_PAGTITMIC", "CHAR(1)"), ("IN_OSTENSIVO", "CHAR(1)"), ("DATA_EVENTO", "DATE"), ("TIPO_EVENTO", "INTEGER"),
       ("IN_TIPO", "SMALLINT"), ("IN_NATUREZADECLAR", "SMALLINT"), ("IN_PF_PJ", "CHAR(1)"), ("NR_PF_PJ", "VARCHAR(12)"),
       ("NM_NM_EMPR", "VARCHAR(150)"), ("NR_EST_RESP", "VARCHAR(4)"), ("RESP_NO_CNPJ", "VARCHAR(9)"),
       ("RESP_PF", "VARCHAR(9)"), ("NM_RESP", "VARCHAR(85)"), ("ED_DDD", "VARCHAR(4)"), ("ED_TELEFONE", "VARCHAR(9)"),
       ("ED_RAMAL", "VARCHAR(6)"), ("ED_FAX", "VARCHAR(9)"), ("ED_EMAIL", "VARCHAR(80)")]
RESP = {"RESP_PF", "NM_RESP", "ED_DDD", "ED_TELEFONE", "ED_RAMAL", "ED_FAX", "ED_EMAIL"}
w("-- Writes the declaration's own header row and the declarant's annex row.")
w("CREATE PROCEDURE INCLUI_ATU_ZORV (")
w(",\n".join(f"    {n:<18} {t}" for n, t in HDR))
w(") AS\nBEGIN")
w("    UPDATE OR INSERT INTO ZORVS (ZORV_DK, " + ", ".join(n for n, _ in HDR) + ")")
vals = []
for n, _ in HDR:
    vals.append(f"COALESCE(:{n}, '')" if n in RESP else (f"COALESCE(:{n}, 0)" if n == "IN_TIPO" else f":{n}"))
w("    VALUES (1,\n" + wrap(vals, indent="        ") + ")")
w("    MATCHING (ZORV_DK);")
w("""    UPDATE FONTES SET IN_PF_PJ = :IN_PF_PJ, NR_PF_PJ = :NR_PF_PJ, NM_NM_EMPR = :NM_NM_EMPR,
                      IN_TIPO = COALESCE(:IN_TIPO, 0)
     WHERE FONTE_DK = 1;
END^

-- After a change of declarant number or year (a renamed file).
CREATE PROCEDURE ATU_ZORV (
    AN_RETENCA CHAR(4),
    IN_PF_PJ   CHAR(1),
    NR_PF_PJ   VARCHAR(12),
    NM_NM_EMPR VARCHAR(150)
) AS
BEGIN
    UPDATE OR INSERT INTO ZORVS (ZORV_DK, AN_RETENCA, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR)
    VALUES (1, :AN_RETENCA, :IN_PF_PJ, :NR_PF_PJ, :NM_NM_EMPR)
    MATCHING (ZORV_DK);
    UPDATE FONTES SET IN_PF_PJ = :IN_PF_PJ, NR_PF_PJ = :NR_PF_PJ, NM_NM_EMPR = :NM_NM_EMPR WHERE FONTE_DK = 1;
END^

-- Merges the catalogue's four indicators (inputs) with the header's: an
-- indicator set on either side is set. RESULTADO '1' when the catalogue must
-- take the merged values; the header takes them at once.
CREATE PROCEDURE VERIFICA_INDICADORES (
    INADMFC_I    SMALLINT,
    INPROCESSO_I SMALLINT,
    INREM_I      CHAR(1),
    INPS_I       SMALLINT
) RETURNS (
    RESULTADO    CHAR(1),
    IN_PF_PJ_O   CHAR(1),
    NR_PF_PJ_O   VARCHAR(12),
    AN_RETENCA_O CHAR(4),
    INADMFC_O    SMALLINT,
    INPROCESSO_O SMALLINT,
    INREM_O      CHAR(1),
    INPS_O       SMALLINT
) AS
BEGIN
    RESULTADO = '0';
    SELECT IN_PF_PJ, NR_PF_PJ, AN_RETENCA, COALESCE(IN_ADM_FC, 0), COALESCE(IN_ADVOGADO, 0),
           COALESCE(IN_REMESSA, 'N'), COALESCE(IN_PLANOSAUDE, 0)
      FROM ZORVS WHERE ZORV_DK = 1
      INTO :IN_PF_PJ_O, :NR_PF_PJ_O, :AN_RETENCA_O, :INADMFC_O, :INPROCESSO_O, :INREM_O, :INPS_O;
    IF (ROW_COUNT = 0) THEN
    BEGIN
        SUSPEND;
        EXIT;
    END
    IF (COALESCE(:INADMFC_I, 0) <> 0) THEN INADMFC_O = 1;
    IF (COALESCE(:INPROCESSO_I, 0) <> 0) THEN INPROCESSO_O = 1;
    IF (COALESCE(:INREM_I, 'N') = 'S') THEN INREM_O = 'S';
    IF (COALESCE(:INPS_I, 0) <> 0) THEN INPS_O = 1;
    IF (INADMFC_O <> COALESCE(:INADMFC_I, 0) OR INPROCESSO_O <> COALESCE(:INPROCESSO_I, 0)
        OR INREM_O <> COALESCE(:INREM_I, 'N') OR INPS_O <> COALESCE(:INPS_I, 0)) THEN
        RESULTADO = '1';
    UPDATE ZORVS SET IN_ADM_FC = :INADMFC_O, IN_ADVOGADO = :INPROCESSO_O, IN_REMESSA = :INREM_O,
                     IN_PLANOSAUDE = :INPS_O
     WHERE ZORV_DK = 1;
    SUSPEND;
END^
""")

# ---- summaries
w("CREATE PROCEDURE INCLUI_ATU_RESUMO (\n    E_FONTE_DK VARCHAR(10),")
w(",\n".join(f"    {t:<15} {MONEY}" for t in TOTS) + ",\n    OK              INTEGER\n) AS\nBEGIN")
w("    UPDATE OR INSERT INTO RESUMOS (E_FONTE_DK, " + ", ".join(TOTS) + ", OK)")
w("    VALUES (TRIM(:E_FONTE_DK), " + ", ".join(f"COALESCE(:{t}, 0)" for t in TOTS) + ", COALESCE(:OK, 1))")
w("    MATCHING (E_FONTE_DK);\nEND^\n")


def ysum(prefix, series, months=MESES):
    return " + ".join(f"{prefix}{s}_{m}" for s in series for m in months)


w("-- Recomputes every annex's totals from its items.")
w("""CREATE PROCEDURE ATUALIZAR_RESUMO
AS
DECLARE VARIABLE FONTE INTEGER;""")
for t in TOTS:
    w(f"DECLARE VARIABLE {t} {MONEY};")
# Every annex gets a zero row, then two grouped passes fill in the sums: one
# read of the items and one of the judicial rows, whatever the annex count.
w("BEGIN\n    FOR SELECT FONTE_DK FROM FONTES INTO :FONTE DO")
w("        UPDATE OR INSERT INTO RESUMOS (E_FONTE_DK, " + ", ".join(TOTS) + ", OK)")
w("        VALUES (CAST(:FONTE AS VARCHAR(10)), " + ", ".join("0" for _ in TOTS) + ", 1)")
w("        MATCHING (E_FONTE_DK);")
w("    FOR SELECT I.E_FONTE_DK, COUNT(*),\n"
  f"               SUM({ysum('I.', ['VL_RENDIME'])}),\n"
  f"               SUM({ysum('I.', ['VL_DEDUCAO'])}),\n"
  f"               SUM({ysum('I.', ['VL_RETIDO'])})\n"
  "          FROM ZORV_ITENS I GROUP BY I.E_FONTE_DK\n"
  "          INTO :FONTE, :TOT_BENEF, :TOT_REND, :TOT_DED, :TOT_IRRF DO")
w("        UPDATE RESUMOS SET TOT_BENEF = :TOT_BENEF, TOT_REND = :TOT_REND, TOT_DED = :TOT_DED, TOT_IRRF = :TOT_IRRF\n"
  "         WHERE E_FONTE_DK = CAST(:FONTE AS VARCHAR(10));")
w("    FOR SELECT I.E_FONTE_DK,\n               " + ",\n               ".join(f"SUM({ysum('J.', [s])})" for s in
          ["VL_ANOATUAL", "VL_ANOANTERIOR", "VL_RENDIME", "VL_DEDUCAO", "VL_RETIDO", "VL_DEPOSITO"]) +
  "\n          FROM JUDICIAIS J JOIN ZORV_ITENS I ON I.ZORV_ITEM_DK = J.E_ZORV_ITEM_DK\n"
  "         GROUP BY I.E_FONTE_DK\n"
  "          INTO :FONTE, :TOT_ANO_ATU, :TOT_ANO_ANT, :TOT_REND_SUBJUD, :TOT_DED_SUBJUD, :TOT_IRRF_SUBJUD, :TOT_DEP_SUBJUD DO")
w("        UPDATE RESUMOS SET TOT_ANO_ATU = :TOT_ANO_ATU, TOT_ANO_ANT = :TOT_ANO_ANT, TOT_REND_SUBJUD = :TOT_REND_SUBJUD,\n"
  "               TOT_DED_SUBJUD = :TOT_DED_SUBJUD, TOT_IRRF_SUBJUD = :TOT_IRRF_SUBJUD, TOT_DEP_SUBJUD = :TOT_DEP_SUBJUD\n"
  "         WHERE E_FONTE_DK = CAST(:FONTE AS VARCHAR(10));")
w("END^\n")

w("-- One row: Total is the number of annex totals rows; the sums are those of\n-- the whole declaration.")
w("CREATE PROCEDURE BUSCA_RESUMO_TOTAL\nRETURNS (\n    \"Total\" INTEGER,")
w(",\n".join(f"    {t} {MONEY}" for t in TOTS) + "\n) AS\nBEGIN")
w("    SELECT COUNT(*), " + ", ".join(f"COALESCE(SUM({t}), 0)" for t in TOTS) + " FROM RESUMOS")
w("      INTO :\"Total\", " + ", ".join(f":{t}" for t in TOTS) + ";\n    SUSPEND;\nEND^\n")

w("""-- Totals per annex for the summary tab, the declarant's first.
CREATE PROCEDURE BUSCA_RESUMOS
RETURNS (
    IN_PF_PJ   CHAR(1),
    NR_PF_PJ   VARCHAR(20),
    IN_TIPO    SMALLINT,
    FONTE_DK   INTEGER,
    NM_NM_EMPR VARCHAR(150),""")
w(",\n".join(f"    {t} {MONEY}" for t in TOTS) + "\n) AS\nBEGIN")
w("    FOR SELECT F.IN_PF_PJ, F.NR_PF_PJ, F.IN_TIPO, F.FONTE_DK, F.NM_NM_EMPR, " +
  ", ".join(f"COALESCE(R.{t}, 0)" for t in TOTS))
w("          FROM FONTES F LEFT JOIN RESUMOS R ON R.E_FONTE_DK = CAST(F.FONTE_DK AS VARCHAR(10))")
w("         ORDER BY CASE WHEN F.FONTE_DK = 1 THEN 0 ELSE 1 END, F.IN_TIPO, F.NR_PF_PJ")
w("          INTO :IN_PF_PJ, :NR_PF_PJ, :IN_TIPO, :FONTE_DK, :NM_NM_EMPR, " + ", ".join(f":{t}" for t in TOTS) + " DO")
w("        SUSPEND;\nEND^\n")

w("""-- Codes used in the declaration (own annex and funds), with their names.
CREATE PROCEDURE BUSCA_CODIGOS_DEC
RETURNS (
    COD_RETENCAO CHAR(4),
    RESUMO       VARCHAR(100)
) AS
BEGIN
    FOR SELECT I.TRIB_TRIBU, MAX(C.RESUMO)
          FROM ZORV_ITENS I
          JOIN ZORVS Z ON Z.ZORV_DK = 1
          LEFT JOIN CODRET C ON C.ANO = Z.AN_RETENCA AND C.COD_RETENCAO = I.TRIB_TRIBU
         GROUP BY I.TRIB_TRIBU
         ORDER BY I.TRIB_TRIBU
          INTO :COD_RETENCAO, :RESUMO DO
        SUSPEND;
END^
""")

# ---- statements
Q = ["Q3L2", "Q3L3", "Q3L4", "Q4L1", "Q4L2", "Q4L3", "Q4L4", "Q4L5", "Q4L7", "Q4L8"]
w("""-- RESULTADO: 1 stored anew, 2 replaced, 3 the person was already stored
-- during the current import (duplicate control on) and nothing was written.
CREATE PROCEDURE INCLUI_ATU_COMPROV_PF (
    CONTROLA_DUPLICATAS SMALLINT,
    Q2NT                VARCHAR(100),
    NR_PF               VARCHAR(12),""")
w(",\n".join(f"    {q:<19} {MONEY}" for q in Q) + ",")
w("""    Q4L8DESCR           VARCHAR(60),
    INFO_COMPL          BLOB SUB_TYPE TEXT
) RETURNS (
    RESULTADO SMALLINT
) AS
BEGIN
    IF (COALESCE(:CONTROLA_DUPLICATAS, 0) = 1) THEN
    BEGIN
        IF (EXISTS (SELECT 1 FROM IMPCOMPS WHERE NR_PF = :NR_PF)) THEN
        BEGIN
            RESULTADO = 3;
            SUSPEND;
            EXIT;
        END
        INSERT INTO IMPCOMPS (NR_PF) VALUES (:NR_PF);
    END
    -- A value not given (NULL) keeps what is stored: the import's complementary
    -- information must not wipe the amounts the user typed in the statement.
    RESULTADO = 1;
    IF (EXISTS (SELECT 1 FROM COMPROVS_PF WHERE NR_PF = :NR_PF)) THEN
    BEGIN
        RESULTADO = 2;""")
w("        UPDATE COMPROVS_PF SET Q2NT = COALESCE(:Q2NT, Q2NT), " +
  ", ".join(f"{q} = COALESCE(:{q}, {q})" for q in Q) +
  ", Q4L8DESCR = COALESCE(:Q4L8DESCR, Q4L8DESCR)\n        WHERE NR_PF = :NR_PF;")
w("""    END
    ELSE""")
w("        INSERT INTO COMPROVS_PF (NR_PF, Q2NT, " + ", ".join(Q) + ", Q4L8DESCR)")
w("        VALUES (:NR_PF, COALESCE(:Q2NT, ''), " + ", ".join(f"COALESCE(:{q}, 0)" for q in Q) +
  ", COALESCE(:Q4L8DESCR, ''));")
w("""    IF (:INFO_COMPL IS NULL) THEN
        DELETE FROM INFOCOMPS WHERE IN_PF_PJ = '1' AND NR_PF_PJ = :NR_PF;
    ELSE
        UPDATE OR INSERT INTO INFOCOMPS (IN_PF_PJ, NR_PF_PJ, INFO_COMPL) VALUES ('1', :NR_PF, :INFO_COMPL)
        MATCHING (IN_PF_PJ, NR_PF_PJ);
    SUSPEND;
END^

CREATE PROCEDURE BUSCA_COMPROV_PF (
    NR_PF VARCHAR(12)
) RETURNS (
    NR_PF_O    VARCHAR(12),
    Q2NT       VARCHAR(100),""")
w(",\n".join(f"    {q:<10} {MONEY}" for q in Q) + ",")
w("""    Q4L8DESCR  VARCHAR(60),
    INFO_COMPL BLOB SUB_TYPE TEXT
) AS
BEGIN""")
w("    FOR SELECT C.NR_PF, C.Q2NT, " + ", ".join("C." + q for q in Q) + ", C.Q4L8DESCR, N.INFO_COMPL")
w("          FROM COMPROVS_PF C\n          LEFT JOIN INFOCOMPS N ON N.IN_PF_PJ = '1' AND N.NR_PF_PJ = C.NR_PF")
w("         WHERE C.NR_PF = :NR_PF")
w("          INTO :NR_PF_O, :Q2NT, " + ", ".join(":" + q for q in Q) + ", :Q4L8DESCR, :INFO_COMPL DO")
w("""        SUSPEND;
END^

CREATE PROCEDURE EXCLUI_COMPROV_PF (
    NR_PF VARCHAR(12)
) AS
BEGIN
    DELETE FROM COMPROVS_PF WHERE NR_PF = :NR_PF;
    DELETE FROM INFOCOMPS WHERE IN_PF_PJ = '1' AND NR_PF_PJ = :NR_PF;
    DELETE FROM COMPENSAVEIS WHERE NR_PF = :NR_PF;
END^

CREATE PROCEDURE INCLUI_ATU_COMPROV_PJ (
    NR_PJ          VARCHAR(12),
    COD_RETENCAO   CHAR(4),
    MES            CHAR(2),
    NAT_RENDIMENTO VARCHAR(100),
    EXCLUIR        SMALLINT
) AS
BEGIN
    IF (COALESCE(:EXCLUIR, 0) = 1) THEN
        DELETE FROM COMPROVS_PJ WHERE NR_PJ = :NR_PJ AND COD_RETENCAO = :COD_RETENCAO AND MES = :MES;
    ELSE
        UPDATE OR INSERT INTO COMPROVS_PJ (NR_PJ, COD_RETENCAO, MES, NAT_RENDIMENTO)
        VALUES (:NR_PJ, :COD_RETENCAO, :MES, COALESCE(:NAT_RENDIMENTO, ''))
        MATCHING (NR_PJ, COD_RETENCAO, MES);
END^

CREATE PROCEDURE INCLUI_ATU_COMPROV_PJ_COMPL (
    NR_PJ          VARCHAR(12),
    INFO_COMPL     BLOB SUB_TYPE TEXT,
    INFO_COMPL_IN4 BLOB SUB_TYPE TEXT
) AS
BEGIN
    IF (:INFO_COMPL IS NULL AND :INFO_COMPL_IN4 IS NULL) THEN
        DELETE FROM COMPROVS_PJ_COMPL WHERE NR_PJ = :NR_PJ;
    ELSE
        UPDATE OR INSERT INTO COMPROVS_PJ_COMPL (NR_PJ, INFO_COMPL, INFO_COMPL_IN4)
        VALUES (:NR_PJ, :INFO_COMPL, :INFO_COMPL_IN4)
        MATCHING (NR_PJ);
END^

-- The statement collection reads the company as NR_PJ: the input takes another name.
CREATE PROCEDURE BUSCA_COMPROV_PJ (
    NR_PJ_I VARCHAR(12)
) RETURNS (
    NR_PJ          VARCHAR(12),
    COD_RETENCAO   CHAR(4),
    MES            CHAR(2),
    NAT_RENDIMENTO VARCHAR(100)
) AS
BEGIN
    FOR SELECT C.NR_PJ, C.COD_RETENCAO, C.MES, C.NAT_RENDIMENTO FROM COMPROVS_PJ C
         WHERE C.NR_PJ = :NR_PJ_I ORDER BY C.COD_RETENCAO, C.MES
          INTO :NR_PJ, :COD_RETENCAO, :MES, :NAT_RENDIMENTO DO
        SUSPEND;
END^

CREATE PROCEDURE BUSCA_COMPROV_PJ_COMPL (
    NR_PJ VARCHAR(12)
) RETURNS (
    INFO_COMPL     BLOB SUB_TYPE TEXT,
    INFO_COMPL_IN4 BLOB SUB_TYPE TEXT
) AS
BEGIN
    FOR SELECT INFO_COMPL, INFO_COMPL_IN4 FROM COMPROVS_PJ_COMPL WHERE NR_PJ = :NR_PJ
          INTO :INFO_COMPL, :INFO_COMPL_IN4 DO
        SUSPEND;
END^

CREATE PROCEDURE EXCLUI_COMPROV_PJ (
    NR_PJ VARCHAR(12)
) AS
BEGIN
    DELETE FROM COMPROVS_PJ WHERE NR_PJ = :NR_PJ;
    DELETE FROM COMPROVS_PJ_COMPL WHERE NR_PJ = :NR_PJ;
END^

CREATE PROCEDURE INCLUI_ATU_COMPENSAVEL (
    NR_PF            VARCHAR(12),
    COD_RETENCAO     CHAR(4),
    REND_COMPENSAVEL NUMERIC(18,4),
    IRRF_COMPENSAVEL NUMERIC(18,4),
    EXCLUIR          SMALLINT
) AS
BEGIN
    IF (COALESCE(:EXCLUIR, 0) = 1) THEN
        DELETE FROM COMPENSAVEIS WHERE NR_PF = :NR_PF AND COD_RETENCAO = :COD_RETENCAO;
    ELSE
        UPDATE OR INSERT INTO COMPENSAVEIS (NR_PF, COD_RETENCAO, REND_COMPENSAVEL, IRRF_COMPENSAVEL)
        VALUES (:NR_PF, :COD_RETENCAO, COALESCE(:REND_COMPENSAVEL, 0), COALESCE(:IRRF_COMPENSAVEL, 0))
        MATCHING (NR_PF, COD_RETENCAO);
END^

-- The collection reads the person as NR_PF: the input takes another name.
CREATE PROCEDURE BUSCA_COMPENSAVEL (
    NR_PF_I VARCHAR(12)
) RETURNS (
    NR_PF            VARCHAR(12),
    COD_RETENCAO     CHAR(4),
    REND_COMPENSAVEL NUMERIC(18,4),
    IRRF_COMPENSAVEL NUMERIC(18,4)
) AS
BEGIN
    FOR SELECT C.NR_PF, C.COD_RETENCAO, C.REND_COMPENSAVEL, C.IRRF_COMPENSAVEL FROM COMPENSAVEIS C
         WHERE C.NR_PF = :NR_PF_I ORDER BY C.COD_RETENCAO
          INTO :NR_PF, :COD_RETENCAO, :REND_COMPENSAVEL, :IRRF_COMPENSAVEL DO
        SUSPEND;
END^
""")

# ---- item row procedures
ROWNAMES = [c for c, _ in ROW]
FULLNAMES = [c for c, _ in FULL]


def returns(cols):
    return "RETURNS (\n" + ",\n".join(f"    {c} {t}" for c, t in cols) + "\n)"


def into(names):
    return "INTO\n" + wrap([":" + n for n in names], indent="          ")


def for_select(view_name, names, where, order, first=None):
    f = f"FIRST {first} " if first else ""
    return (f"    FOR SELECT {f}\n" + wrap(names, indent="          ") + f"\n      FROM {view_name}\n"
            f"     WHERE {where}\n     ORDER BY {order}\n     {into(names)} DO\n        SUSPEND;")


def listing(name, order, comment):
    w(comment)
    w(f"CREATE PROCEDURE {name} (\n    FONTE_DK INTEGER\n) {returns(FULL)} AS\nBEGIN")
    w(for_select("ZORV_ITENS_LINHA_COMPLETA", FULLNAMES, "E_FONTE_DK = :FONTE_DK", order))
    w("END^\n")


listing("BUSCA_ZORV_ITENS", "ZORV_ITEM_DK", "-- The read-only listings of an annex: joined rows (330 columns).")
listing("BUSCA_ZORV_ITENS_CHAVE", "TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, ZORV_ITEM_DK", "-- By code and beneficiary.")
listing("BUSCA_ZORV_ITENS_BENEF", "E_IN_PF_PJ, E_NR_PF_PJ, TRIB_TRIBU, ZORV_ITEM_DK", "-- By beneficiary.")


def window(name, params, where, order, comment):
    w(comment)
    w(f"CREATE PROCEDURE {name} (\n" + ",\n".join(f"    {p} INTEGER" for p in params) + f"\n) {returns(ROW)} AS\nBEGIN")
    w(for_select("ZORV_ITENS_LINHA", ROWNAMES, where, order, W))
    w("END^\n")


window("BUSCA_ZORV_ITEM_INI", ["FONTE_DK"], "E_FONTE_DK = :FONTE_DK", "ZORV_ITEM_DK",
       f"-- Browsing windows of {W} rows in key order; ANT and PROX compare strictly.")
window("BUSCA_ZORV_ITEM_FIM", ["FONTE_DK"], "E_FONTE_DK = :FONTE_DK", "ZORV_ITEM_DK DESC", "")
window("BUSCA_ZORV_ITEM_ANT", ["NUMREG", "FONTE_DK"], "E_FONTE_DK = :FONTE_DK AND ZORV_ITEM_DK < :NUMREG",
       "ZORV_ITEM_DK DESC", "")
window("BUSCA_ZORV_ITEM_PROX", ["NUMREG", "FONTE_DK"], "E_FONTE_DK = :FONTE_DK AND ZORV_ITEM_DK > :NUMREG",
       "ZORV_ITEM_DK", "")

w("""-- An item by key (NumReg, when given and present in the annex) or by its
-- natural key. When the item is missing but its beneficiary is known, one row
-- with ZORV_ITEM_DK 0 carries the beneficiary's name and the process, court,
-- municipality and illness data of another item of the beneficiary.
CREATE PROCEDURE BUSCA_ZORV_ITEM (
    NUMREG         INTEGER,
    FONTE_DK       INTEGER,
    TRIB_TRIBU_IN  CHAR(4),
    E_IN_PF_PJ_IN  CHAR(1),
    E_NR_PF_PJ_IN  VARCHAR(12),
    E_PROCESSO_IN  VARCHAR(30),
    E_VARA_IN      VARCHAR(60),
    E_MUNICIPIO_IN VARCHAR(60)
) """ + returns(ROW) + """ AS
DECLARE VARIABLE ACHOU INTEGER = 0;
BEGIN
    IF (:NUMREG IS NOT NULL) THEN
    BEGIN""")
w("    " + for_select("ZORV_ITENS_LINHA", ROWNAMES,
                     "ZORV_ITEM_DK = :NUMREG AND (:FONTE_DK IS NULL OR E_FONTE_DK = :FONTE_DK)",
                     "ZORV_ITEM_DK").replace("SUSPEND;", "BEGIN ACHOU = 1; SUSPEND; END"))
w("""        IF (ACHOU = 1) THEN
            EXIT;
    END""")
w(for_select("ZORV_ITENS_LINHA", ROWNAMES,
             "E_FONTE_DK = :FONTE_DK AND TRIB_TRIBU = :TRIB_TRIBU_IN AND E_IN_PF_PJ = :E_IN_PF_PJ_IN\n"
             "       AND E_NR_PF_PJ = :E_NR_PF_PJ_IN AND E_PROCESSO = COALESCE(:E_PROCESSO_IN, '')\n"
             "       AND E_VARA = COALESCE(:E_VARA_IN, '') AND E_MUNICIPIO = COALESCE(:E_MUNICIPIO_IN, '')",
             "ZORV_ITEM_DK").replace("SUSPEND;", "BEGIN ACHOU = 1; SUSPEND; END"))
w("""    IF (ACHOU = 1) THEN
        EXIT;
    SELECT NM_NM_EMPR FROM BENEFICIARIOS WHERE IN_PF_PJ = :E_IN_PF_PJ_IN AND NR_PF_PJ = :E_NR_PF_PJ_IN
      INTO :NM_NM_EMPR;
    IF (ROW_COUNT = 0) THEN
        EXIT;
    ZORV_ITEM_DK = 0;
    E_FONTE_DK = :FONTE_DK;
    TRIB_TRIBU = :TRIB_TRIBU_IN;
    E_IN_PF_PJ = :E_IN_PF_PJ_IN;
    E_NR_PF_PJ = :E_NR_PF_PJ_IN;""")
for c in ITEM_VALS:
    w(f"    {c} = 0;")
w("""    E_PROCESSO = '';
    E_VARA = '';
    E_MUNICIPIO = '';
    IN_MOLESTIA = 'N';
    DATA_LAUDO = NULL;
    DEDUCAO_ESPECIALIZADA = 'T';
    TEM_SUBJUDICE = 0;
    TEM_ISENTO = 0;
    SELECT FIRST 1 E_PROCESSO, E_VARA, E_MUNICIPIO, IN_MOLESTIA, DATA_LAUDO FROM ZORV_ITENS
     WHERE E_IN_PF_PJ = :E_IN_PF_PJ_IN AND E_NR_PF_PJ = :E_NR_PF_PJ_IN
     ORDER BY CASE WHEN E_FONTE_DK = :FONTE_DK THEN 0 ELSE 1 END, ZORV_ITEM_DK
      INTO :E_PROCESSO, :E_VARA, :E_MUNICIPIO, :IN_MOLESTIA, :DATA_LAUDO;
    SUSPEND;
END^
""")

w("-- Every item of one beneficiary, in every annex.")
w(f"CREATE PROCEDURE ZORV_ITENS_DO_BENEF (\n    E_IN_PF_PJ_IN CHAR(1),\n    E_NR_PF_PJ_IN VARCHAR(12)\n) {returns(ROW)} AS\nBEGIN")
w(for_select("ZORV_ITENS_LINHA", ROWNAMES, "E_IN_PF_PJ = :E_IN_PF_PJ_IN AND E_NR_PF_PJ = :E_NR_PF_PJ_IN",
             "E_FONTE_DK, TRIB_TRIBU, ZORV_ITEM_DK"))
w("END^\n")

w("""-- Items of one annex, or of the whole declaration when FONTE_DK is NULL.
CREATE PROCEDURE TOTAL_ZORV_ITENS (
    FONTE_DK INTEGER
) RETURNS (
    TOTAL INTEGER
) AS
BEGIN
    IF (:FONTE_DK IS NULL) THEN
        SELECT COUNT(*) FROM ZORV_ITENS INTO :TOTAL;
    ELSE
        SELECT COUNT(*) FROM ZORV_ITENS WHERE E_FONTE_DK = :FONTE_DK INTO :TOTAL;
    SUSPEND;
END^
""")

# ---- INCLUI_ATU_ZORV_ITEM
NAMED_A = [("ACAO", "SMALLINT"), ("CONTROLA_DUPLICATAS", "SMALLINT"), ("ZORV_ITEM_DK", "INTEGER"),
           ("E_IN_PF_PJ_ANT", "CHAR(1)"), ("E_NR_PF_PJ_ANT", "VARCHAR(12)"), ("E_FONTE_DK", "INTEGER"),
           ("TRIB_TRIBU", "CHAR(4)")]
NAMED_B = [("E_IN_PF_PJ", "CHAR(1)"), ("E_NR_PF_PJ", "VARCHAR(12)"), ("NM_NM_EMPR", "VARCHAR(150)"),
           ("E_PROCESSO", "VARCHAR(30)"), ("E_VARA", "VARCHAR(60)"), ("E_MUNICIPIO", "VARCHAR(60)"),
           ("IN_MOLESTIA", "CHAR(1)"), ("DATA_LAUDO", "DATE"), ("DEDUCAO_ESPECIALIZADA", "CHAR(1)")]
INPUTS = NAMED_A + [(c, MONEY) for c in ITEM_VALS] + NAMED_B
assert len(INPUTS) == 120 and INPUTS[7][0] == "VL_RENDIME_JAN" and INPUTS[110][0] == "VL_MOLESTIA_13"
w("""-- Stores an item. With ZORV_ITEM_DK (a stored item) the row of that key is
-- updated; otherwise the item is looked up by annex, code, beneficiary,
-- process, court and municipality. A new item is inserted (RESULTADO 1,
-- whatever ACAO). An existing one: ACAO 2 replaces it (2), ACAO 3 adds the
-- values to it (3), any other ACAO leaves it (0). ZORV_ITEM_DK_OUT is the
-- item's key. The beneficiary's name is kept in BENEFICIARIOS; a previous
-- beneficiary left without items loses its name row. CONTROLA_DUPLICATAS 2
-- says that no stored item can have this natural key (a batch into an annex
-- that held none, keys in strictly rising order): the look-up is skipped and
-- the item inserted; the unique index still refuses a duplicate. Any other
-- value looks the item up.""")
w("CREATE PROCEDURE INCLUI_ATU_ZORV_ITEM (")
w(",\n".join(f"    {n:<21} {t}" for n, t in INPUTS))
w(""") RETURNS (
    ZORV_ITEM_DK_OUT INTEGER,
    RESULTADO        SMALLINT
) AS
DECLARE VARIABLE CHAVE INTEGER;
DECLARE VARIABLE PROC VARCHAR(30);
DECLARE VARIABLE VARA VARCHAR(60);
DECLARE VARIABLE MUNIC VARCHAR(60);
DECLARE VARIABLE TIPO_ANT CHAR(1);
DECLARE VARIABLE NR_ANT VARCHAR(12);
DECLARE VARIABLE LAUDO DATE;
BEGIN
    RESULTADO = 0;
    ZORV_ITEM_DK_OUT = NULL;
    CHAVE = NULL;
    PROC = COALESCE(TRIM(:E_PROCESSO), '');
    VARA = COALESCE(TRIM(:E_VARA), '');
    MUNIC = COALESCE(TRIM(:E_MUNICIPIO), '');
    LAUDO = NULLIF(:DATA_LAUDO, DATE '1899-12-30');
    IF (:ZORV_ITEM_DK IS NOT NULL) THEN
        SELECT ZORV_ITEM_DK, E_IN_PF_PJ, E_NR_PF_PJ FROM ZORV_ITENS WHERE ZORV_ITEM_DK = :ZORV_ITEM_DK
          INTO :CHAVE, :TIPO_ANT, :NR_ANT;
    IF (:CHAVE IS NULL AND :CONTROLA_DUPLICATAS IS DISTINCT FROM 2) THEN
        SELECT ZORV_ITEM_DK, E_IN_PF_PJ, E_NR_PF_PJ FROM ZORV_ITENS
         WHERE E_FONTE_DK = :E_FONTE_DK AND TRIB_TRIBU = :TRIB_TRIBU AND E_IN_PF_PJ = :E_IN_PF_PJ
           AND E_NR_PF_PJ = :E_NR_PF_PJ AND E_PROCESSO = :PROC AND E_VARA = :VARA AND E_MUNICIPIO = :MUNIC
          INTO :CHAVE, :TIPO_ANT, :NR_ANT;
    IF (:CHAVE IS NULL) THEN
    BEGIN
        CHAVE = NEXT VALUE FOR GEN_ZORV_ITENS;""")
cols_ins = ["ZORV_ITEM_DK", "E_FONTE_DK", "TRIB_TRIBU", "E_IN_PF_PJ", "E_NR_PF_PJ", "E_PROCESSO", "E_VARA",
            "E_MUNICIPIO", "IN_MOLESTIA", "DATA_LAUDO", "DEDUCAO_ESPECIALIZADA"] + ITEM_VALS
vals_ins = [":CHAVE", ":E_FONTE_DK", ":TRIB_TRIBU", ":E_IN_PF_PJ", ":E_NR_PF_PJ", ":PROC", ":VARA", ":MUNIC",
            "COALESCE(:IN_MOLESTIA, 'N')", ":LAUDO", "COALESCE(:DEDUCAO_ESPECIALIZADA, 'T')"] + \
           [f"COALESCE(:{c}, 0)" for c in ITEM_VALS]
w("        INSERT INTO ZORV_ITENS (\n" + wrap(cols_ins, indent="            ") + ")\n        VALUES (\n" +
  wrap(vals_ins, indent="            ") + ");")
w("""        RESULTADO = 1;
    END
    ELSE IF (COALESCE(:ACAO, 0) = 2) THEN
    BEGIN""")
sets = ["E_FONTE_DK = :E_FONTE_DK", "TRIB_TRIBU = :TRIB_TRIBU", "E_IN_PF_PJ = :E_IN_PF_PJ",
        "E_NR_PF_PJ = :E_NR_PF_PJ", "E_PROCESSO = :PROC", "E_VARA = :VARA", "E_MUNICIPIO = :MUNIC",
        "IN_MOLESTIA = COALESCE(:IN_MOLESTIA, 'N')", "DATA_LAUDO = :LAUDO",
        "DEDUCAO_ESPECIALIZADA = COALESCE(:DEDUCAO_ESPECIALIZADA, 'T')"] + [f"{c} = COALESCE(:{c}, 0)" for c in ITEM_VALS]
w("        UPDATE ZORV_ITENS SET\n" + wrap(sets, indent="            ") + "\n         WHERE ZORV_ITEM_DK = :CHAVE;")
w("""        RESULTADO = 2;
    END
    ELSE IF (COALESCE(:ACAO, 0) = 3) THEN
    BEGIN""")
sets3 = ["IN_MOLESTIA = CASE WHEN :IN_MOLESTIA = 'S' THEN 'S' ELSE IN_MOLESTIA END",
         "DATA_LAUDO = COALESCE(:LAUDO, DATA_LAUDO)"] + [f"{c} = {c} + COALESCE(:{c}, 0)" for c in ITEM_VALS]
w("        UPDATE ZORV_ITENS SET\n" + wrap(sets3, indent="            ") + "\n         WHERE ZORV_ITEM_DK = :CHAVE;")
w("""        RESULTADO = 3;
    END
    ZORV_ITEM_DK_OUT = CHAVE;
    IF (RESULTADO <> 0) THEN
    BEGIN
        EXECUTE PROCEDURE GUARDA_BENEFICIARIO(:E_IN_PF_PJ, :E_NR_PF_PJ, :NM_NM_EMPR);
        IF (RESULTADO = 2 AND (:TIPO_ANT <> :E_IN_PF_PJ OR :NR_ANT <> :E_NR_PF_PJ)) THEN
            EXECUTE PROCEDURE LIMPA_BENEFICIARIO(:TIPO_ANT, :NR_ANT);
        IF (:E_NR_PF_PJ_ANT IS NOT NULL AND (:E_IN_PF_PJ_ANT <> :E_IN_PF_PJ OR :E_NR_PF_PJ_ANT <> :E_NR_PF_PJ)) THEN
            EXECUTE PROCEDURE LIMPA_BENEFICIARIO(:E_IN_PF_PJ_ANT, :E_NR_PF_PJ_ANT);
    END
    SUSPEND;
END^
""")


def child_proc(name, table, vals, types, comment):
    ins = [("E_ZORV_ITEM_DK", "INTEGER")] + [(c, types.get(c, MONEY)) for c in vals] + \
          [("ACAO", "SMALLINT"), ("EXCLUIR", "SMALLINT")]
    w(comment)
    w(f"CREATE PROCEDURE {name} (")
    w(",\n".join(f"    {n:<21} {t}" for n, t in ins))
    w(""") AS
DECLARE VARIABLE EXISTE INTEGER;
BEGIN
    IF (:E_ZORV_ITEM_DK IS NULL) THEN
        EXIT;
    IF (COALESCE(:EXCLUIR, 0) = 1) THEN
    BEGIN""")
    w(f"        DELETE FROM {table} WHERE E_ZORV_ITEM_DK = :E_ZORV_ITEM_DK;")
    w("        EXIT;\n    END")
    w(f"    EXISTE = 0;\n    IF (EXISTS (SELECT 1 FROM {table} WHERE E_ZORV_ITEM_DK = :E_ZORV_ITEM_DK)) THEN\n        EXISTE = 1;")
    coal = [(f"COALESCE(:{c}, '')" if types.get(c, MONEY).startswith("VARCHAR") else f"COALESCE(:{c}, 0)") for c in vals]
    w("    IF (EXISTE = 0) THEN")
    w(f"        INSERT INTO {table} (E_ZORV_ITEM_DK,\n" + wrap(vals, indent="            ") +
      ")\n        VALUES (:E_ZORV_ITEM_DK,\n" + wrap(coal, indent="            ") + ");")
    w("    ELSE IF (COALESCE(:ACAO, 0) = 3) THEN")
    adds = []
    for c in vals:
        if types.get(c, MONEY).startswith("VARCHAR"):
            adds.append(f"{c} = CASE WHEN COALESCE(:{c}, '') <> '' THEN :{c} ELSE {c} END")
        else:
            adds.append(f"{c} = {c} + COALESCE(:{c}, 0)")
    w(f"        UPDATE {table} SET\n" + wrap(adds, indent="            ") + "\n         WHERE E_ZORV_ITEM_DK = :E_ZORV_ITEM_DK;")
    w("    ELSE IF (COALESCE(:ACAO, 0) = 2) THEN")
    sets_ = [f"{c} = {v}" for c, v in zip(vals, coal)]
    w(f"        UPDATE {table} SET\n" + wrap(sets_, indent="            ") + "\n         WHERE E_ZORV_ITEM_DK = :E_ZORV_ITEM_DK;")
    w("END^\n")


child_proc("INCLUI_ATU_JUDICIAL", "JUDICIAIS", JUD_VALS, {},
           "-- The JUDICIAIS row of an item: EXCLUIR 1 deletes it; otherwise a missing row\n"
           "-- is inserted and an existing one replaced (ACAO 2), summed (ACAO 3) or left.")
child_proc("INCLUI_ATU_ISENTO", "ISENTOS", ISE_VALS, ISE_TYPES, "-- The ISENTOS row of an item, as above.")

w("""CREATE PROCEDURE EXCLUI_ZORV_ITEM (
    FONTE_DK     INTEGER,
    ZORV_ITEM_DK INTEGER,
    E_IN_PF_PJ   CHAR(1),
    E_NR_PF_PJ   VARCHAR(12)
) AS
BEGIN
    DELETE FROM ZORV_ITENS WHERE ZORV_ITEM_DK = :ZORV_ITEM_DK AND E_FONTE_DK = :FONTE_DK;
    EXECUTE PROCEDURE LIMPA_BENEFICIARIO(:E_IN_PF_PJ, :E_NR_PF_PJ);
END^
""")
w("""-- Moves the staged rows of IMPITENS into ZORV_ITENS. A staged row whose
-- natural key is already stored is dropped with its child rows: the stored
-- item is kept.
CREATE PROCEDURE INSERE_IMPITENS
AS
DECLARE VARIABLE CHAVE INTEGER;
BEGIN""")
icols = ["ZORV_ITEM_DK", "E_FONTE_DK", "TRIB_TRIBU", "E_IN_PF_PJ", "E_NR_PF_PJ", "E_PROCESSO", "E_VARA",
         "E_MUNICIPIO", "IN_MOLESTIA", "DATA_LAUDO", "DEDUCAO_ESPECIALIZADA"] + ITEM_VALS
w("    FOR SELECT M.ZORV_ITEM_DK FROM IMPITENS M\n"
  "         WHERE NOT EXISTS (SELECT 1 FROM ZORV_ITENS I WHERE I.E_FONTE_DK = M.E_FONTE_DK AND I.TRIB_TRIBU = M.TRIB_TRIBU\n"
  "                  AND I.E_IN_PF_PJ = M.E_IN_PF_PJ AND I.E_NR_PF_PJ = M.E_NR_PF_PJ AND I.E_PROCESSO = M.E_PROCESSO\n"
  "                  AND I.E_VARA = M.E_VARA AND I.E_MUNICIPIO = M.E_MUNICIPIO)\n"
  "         ORDER BY M.ZORV_ITEM_DK\n          INTO :CHAVE DO\n    BEGIN")
w("        INSERT INTO ZORV_ITENS (\n" + wrap(icols, indent="            ") + ")\n        SELECT\n" +
  wrap(icols, indent="            ") + "\n          FROM IMPITENS WHERE ZORV_ITEM_DK = :CHAVE;")
w("""        INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR)
        SELECT M.E_IN_PF_PJ, M.E_NR_PF_PJ, '' FROM IMPITENS M
         WHERE M.ZORV_ITEM_DK = :CHAVE
           AND NOT EXISTS (SELECT 1 FROM BENEFICIARIOS B WHERE B.IN_PF_PJ = M.E_IN_PF_PJ AND B.NR_PF_PJ = M.E_NR_PF_PJ);
    END
    DELETE FROM IMPITENS;
END^
""")

# ---- annexes
w("""CREATE PROCEDURE INCLUI_ATU_FONTE (
    FONTE_DK          INTEGER,
    IN_PF_PJ          CHAR(1),
    NR_PF_PJ          VARCHAR(20),
    NM_NM_EMPR        VARCHAR(150),
    IN_TIPO           SMALLINT,
    IN_PF_PJ_ADVOGADO CHAR(1),
    NR_ADVOGADO       VARCHAR(20),
    NM_ADVOGADO       VARCHAR(150),
    TIPO_PROCESSO     CHAR(1)
) RETURNS (
    FONTE_DK_OUT INTEGER
) AS
BEGIN
    FONTE_DK_OUT = NULL;
    IF (:FONTE_DK IS NOT NULL) THEN
        SELECT FONTE_DK FROM FONTES WHERE FONTE_DK = :FONTE_DK INTO :FONTE_DK_OUT;
    IF (:FONTE_DK_OUT IS NULL) THEN
    BEGIN
        FONTE_DK_OUT = NEXT VALUE FOR GEN_FONTES;
        WHILE (EXISTS (SELECT 1 FROM FONTES WHERE FONTE_DK = :FONTE_DK_OUT)) DO
            FONTE_DK_OUT = NEXT VALUE FOR GEN_FONTES;
        INSERT INTO FONTES (FONTE_DK, IN_TIPO) VALUES (:FONTE_DK_OUT, COALESCE(:IN_TIPO, 0));
    END
    UPDATE FONTES SET IN_PF_PJ = :IN_PF_PJ, NR_PF_PJ = :NR_PF_PJ, NM_NM_EMPR = :NM_NM_EMPR,
                      IN_TIPO = COALESCE(:IN_TIPO, 0), IN_PF_PJ_ADVOGADO = COALESCE(:IN_PF_PJ_ADVOGADO, ''),
                      NR_ADVOGADO = COALESCE(:NR_ADVOGADO, ''), NM_ADVOGADO = COALESCE(:NM_ADVOGADO, ''),
                      TIPO_PROCESSO = COALESCE(:TIPO_PROCESSO, '0')
     WHERE FONTE_DK = :FONTE_DK_OUT;
    SUSPEND;
END^

-- Removes a fund or process annex with its items (their child rows go by
-- trigger) and its totals row. The declarant's own annex (1) stays.
CREATE PROCEDURE EXCLUI_FONTE (
    FONTE_DK INTEGER
) AS
DECLARE VARIABLE TIPO CHAR(1);
DECLARE VARIABLE NR VARCHAR(12);
BEGIN
    IF (:FONTE_DK IS NULL OR :FONTE_DK = 1) THEN
        EXIT;
    FOR SELECT DISTINCT E_IN_PF_PJ, E_NR_PF_PJ FROM ZORV_ITENS WHERE E_FONTE_DK = :FONTE_DK
          INTO :TIPO, :NR DO
    BEGIN
        DELETE FROM ZORV_ITENS WHERE E_FONTE_DK = :FONTE_DK AND E_IN_PF_PJ = :TIPO AND E_NR_PF_PJ = :NR;
        EXECUTE PROCEDURE LIMPA_BENEFICIARIO(:TIPO, :NR);
    END
    DELETE FROM IMPITENS WHERE E_FONTE_DK = :FONTE_DK;
    DELETE FROM RESUMOS WHERE E_FONTE_DK = CAST(:FONTE_DK AS VARCHAR(10));
    DELETE FROM FONTES WHERE FONTE_DK = :FONTE_DK;
END^

-- A process by number and court; POSICAO is its 0-based place among the
-- processes in key order.
CREATE PROCEDURE BUSCA_PROCESSO (
    NR_PF_PJ_I      VARCHAR(20),
    TIPO_PROCESSO_I CHAR(1)
) RETURNS (
    FONTE_DK    INTEGER,
    POSICAO     INTEGER,
    NR_ADVOGADO VARCHAR(20),
    NM_ADVOGADO VARCHAR(150)
) AS
BEGIN
    FOR SELECT F.FONTE_DK, F.NR_ADVOGADO, F.NM_ADVOGADO,
               (SELECT COUNT(*) FROM FONTES P WHERE P.IN_TIPO = 1 AND P.FONTE_DK > 1 AND P.FONTE_DK < F.FONTE_DK)
          FROM FONTES F
         WHERE F.FONTE_DK > 1 AND F.IN_TIPO = 1 AND F.NR_PF_PJ = :NR_PF_PJ_I AND F.TIPO_PROCESSO = :TIPO_PROCESSO_I
         ORDER BY F.FONTE_DK
          INTO :FONTE_DK, :NR_ADVOGADO, :NM_ADVOGADO, :POSICAO DO
        SUSPEND;
END^

-- The editor's record navigation among processes (IN_TIPO 1) in key order:
-- PRI first, ULT last, NEXT after P_FONTE_DK, PREV before it.
CREATE PROCEDURE NAVEGA_PROCESSO (
    P_FONTE_DK INTEGER,
    P_DIRECAO  VARCHAR(4)
) RETURNS (
    NR_PF_PJ      VARCHAR(20),
    TIPO_PROCESSO CHAR(1),
    FONTE_DK      INTEGER,
    NR_ADVOGADO   VARCHAR(20),
    NM_ADVOGADO   VARCHAR(150)
) AS
BEGIN
    IF (:P_DIRECAO = 'PRI') THEN
        SELECT FIRST 1 NR_PF_PJ, TIPO_PROCESSO, FONTE_DK, NR_ADVOGADO, NM_ADVOGADO FROM FONTES
         WHERE FONTE_DK > 1 AND IN_TIPO = 1 ORDER BY FONTE_DK
          INTO :NR_PF_PJ, :TIPO_PROCESSO, :FONTE_DK, :NR_ADVOGADO, :NM_ADVOGADO;
    ELSE IF (:P_DIRECAO = 'ULT') THEN
        SELECT FIRST 1 NR_PF_PJ, TIPO_PROCESSO, FONTE_DK, NR_ADVOGADO, NM_ADVOGADO FROM FONTES
         WHERE FONTE_DK > 1 AND IN_TIPO = 1 ORDER BY FONTE_DK DESC
          INTO :NR_PF_PJ, :TIPO_PROCESSO, :FONTE_DK, :NR_ADVOGADO, :NM_ADVOGADO;
    ELSE IF (:P_DIRECAO = 'NEXT') THEN
        SELECT FIRST 1 NR_PF_PJ, TIPO_PROCESSO, FONTE_DK, NR_ADVOGADO, NM_ADVOGADO FROM FONTES
         WHERE FONTE_DK > :P_FONTE_DK AND IN_TIPO = 1 ORDER BY FONTE_DK
          INTO :NR_PF_PJ, :TIPO_PROCESSO, :FONTE_DK, :NR_ADVOGADO, :NM_ADVOGADO;
    ELSE IF (:P_DIRECAO = 'PREV') THEN
        SELECT FIRST 1 NR_PF_PJ, TIPO_PROCESSO, FONTE_DK, NR_ADVOGADO, NM_ADVOGADO FROM FONTES
         WHERE FONTE_DK > 1 AND FONTE_DK < :P_FONTE_DK AND IN_TIPO = 1 ORDER BY FONTE_DK DESC
          INTO :NR_PF_PJ, :TIPO_PROCESSO, :FONTE_DK, :NR_ADVOGADO, :NM_ADVOGADO;
    IF (ROW_COUNT > 0) THEN
        SUSPEND;
END^

CREATE PROCEDURE NAVEGA_FUNDO (
    P_FONTE_DK INTEGER,
    P_DIRECAO  VARCHAR(4)
) RETURNS (
    FONTE_DK   INTEGER,
    NR_PF_PJ   VARCHAR(20),
    NM_NM_EMPR VARCHAR(150)
) AS
BEGIN
    IF (:P_DIRECAO = 'PRI') THEN
        SELECT FIRST 1 FONTE_DK, NR_PF_PJ, NM_NM_EMPR FROM FONTES
         WHERE FONTE_DK > 1 AND IN_TIPO = 0 ORDER BY FONTE_DK
          INTO :FONTE_DK, :NR_PF_PJ, :NM_NM_EMPR;
    ELSE IF (:P_DIRECAO = 'ULT') THEN
        SELECT FIRST 1 FONTE_DK, NR_PF_PJ, NM_NM_EMPR FROM FONTES
         WHERE FONTE_DK > 1 AND IN_TIPO = 0 ORDER BY FONTE_DK DESC
          INTO :FONTE_DK, :NR_PF_PJ, :NM_NM_EMPR;
    ELSE IF (:P_DIRECAO = 'NEXT') THEN
        SELECT FIRST 1 FONTE_DK, NR_PF_PJ, NM_NM_EMPR FROM FONTES
         WHERE FONTE_DK > :P_FONTE_DK AND IN_TIPO = 0 ORDER BY FONTE_DK
          INTO :FONTE_DK, :NR_PF_PJ, :NM_NM_EMPR;
    ELSE IF (:P_DIRECAO = 'PREV') THEN
        SELECT FIRST 1 FONTE_DK, NR_PF_PJ, NM_NM_EMPR FROM FONTES
         WHERE FONTE_DK > 1 AND FONTE_DK < :P_FONTE_DK AND IN_TIPO = 0 ORDER BY FONTE_DK DESC
          INTO :FONTE_DK, :NR_PF_PJ, :NM_NM_EMPR;
    IF (ROW_COUNT > 0) THEN
        SUSPEND;
END^
""")


def todas_as_palavras(opcao, coluna):
    """PSQL lines, inside the row loop, that clear ACHOU unless every word of
    NOME (space separated) is somewhere in `coluna`, for the option 2."""
    return f"""        ACHOU = 1;
        IF (:{opcao} = 2) THEN
        BEGIN
            RESTO = NOME;
            WHILE (ACHOU = 1 AND RESTO <> '') DO
            BEGIN
                P = POSITION(' ' IN RESTO);
                IF (P = 0) THEN
                BEGIN
                    PALAVRA = RESTO;
                    RESTO = '';
                END
                ELSE
                BEGIN
                    PALAVRA = LEFT(RESTO, P - 1);
                    RESTO = TRIM(SUBSTRING(RESTO FROM P + 1));
                END
                IF (NOT (:{coluna} COLLATE WIN_PTBR CONTAINING PALAVRA)) THEN
                    ACHOU = 0;
            END
        END
        IF (ACHOU = 1) THEN
            SUSPEND;"""


VARIAVEIS_NOME = """DECLARE VARIABLE NOME VARCHAR(150);
DECLARE VARIABLE RESTO VARCHAR(150);
DECLARE VARIABLE PALAVRA VARCHAR(150);
DECLARE VARIABLE P INTEGER;
DECLARE VARIABLE ACHOU SMALLINT;"""

w(f"""-- Fund search; an option of -1 (or NULL) leaves its filter out. CNPJ (the
-- stored base or its leading digits): 0 equal, 1 starts with. Name: 0 equal,
-- 1 starts with, 2 every word anywhere; names compare without case and
-- accents (WIN_PTBR). Texts are data: quotes, "%" and "_" match themselves.
CREATE PROCEDURE PESQUISAR_FC (
    OPCAO_FILTRO_CNPJ_I SMALLINT,
    OPCAO_FILTRO_NOME_I SMALLINT,
    FILTRO_CNPJ_I       VARCHAR(20),
    FILTRO_NOME_I       VARCHAR(150)
) RETURNS (
    FONTE_DK   INTEGER,
    NR_PF_PJ   VARCHAR(20),
    NM_NM_EMPR VARCHAR(150)
) AS
DECLARE VARIABLE CNPJ VARCHAR(20);
{VARIAVEIS_NOME}
BEGIN
    CNPJ = COALESCE(TRIM(:FILTRO_CNPJ_I), '');
    NOME = COALESCE(TRIM(:FILTRO_NOME_I), '');
    FOR SELECT F.FONTE_DK, F.NR_PF_PJ, F.NM_NM_EMPR FROM FONTES F
         WHERE F.FONTE_DK > 1 AND F.IN_TIPO = 0
           AND (COALESCE(:OPCAO_FILTRO_CNPJ_I, -1) < 0
                OR (:OPCAO_FILTRO_CNPJ_I = 0 AND F.NR_PF_PJ = :CNPJ)
                OR (:OPCAO_FILTRO_CNPJ_I = 1 AND F.NR_PF_PJ STARTING WITH :CNPJ))
           AND (COALESCE(:OPCAO_FILTRO_NOME_I, -1) < 0
                OR (:OPCAO_FILTRO_NOME_I = 0 AND F.NM_NM_EMPR COLLATE WIN_PTBR = :NOME)
                OR (:OPCAO_FILTRO_NOME_I = 1 AND F.NM_NM_EMPR COLLATE WIN_PTBR STARTING WITH :NOME)
                OR :OPCAO_FILTRO_NOME_I = 2)
         ORDER BY F.NR_PF_PJ
          INTO :FONTE_DK, :NR_PF_PJ, :NM_NM_EMPR DO
    BEGIN
{todas_as_palavras("OPCAO_FILTRO_NOME_I", "NM_NM_EMPR")}
    END
END^

-- Process search. Number: 0 equal, 1 starts with; court 0 any, else 1-3.
-- Lawyer's number (the stored base or its leading digits): 0 equal, 1 a
-- person's starting with it, 2 a company's starting with it, 3 persons only,
-- 4 companies only. Lawyer's name as the fund search's.
CREATE PROCEDURE PESQUISAR_PROCESSO (
    OPCAO_FILTRO_NPROCESSO_I   SMALLINT,
    OPCAO_FILTRO_CPFCNPJ_ADV_I SMALLINT,
    OPCAO_FILTRO_NOME_ADV_I    SMALLINT,
    FILTRO_NPROCESSO_I         VARCHAR(20),
    FILTRO_TIPO_PROCESSO_I     SMALLINT,
    FILTRO_CPFCNPJ_ADV_I       VARCHAR(20),
    FILTRO_NOME_ADV_I          VARCHAR(150)
) RETURNS (
    FONTE_DK          INTEGER,
    NR_PROCESSO       VARCHAR(20),
    TIPO_PROCESSO     CHAR(1),
    IN_PF_PJ_ADVOGADO CHAR(1),
    NR_ADVOGADO       VARCHAR(20),
    NM_ADVOGADO       VARCHAR(150)
) AS
DECLARE VARIABLE NPROC VARCHAR(20);
DECLARE VARIABLE NADV VARCHAR(20);
{VARIAVEIS_NOME}
BEGIN
    NPROC = COALESCE(TRIM(:FILTRO_NPROCESSO_I), '');
    NADV = COALESCE(TRIM(:FILTRO_CPFCNPJ_ADV_I), '');
    NOME = COALESCE(TRIM(:FILTRO_NOME_ADV_I), '');
    FOR SELECT F.FONTE_DK, F.NR_PF_PJ, F.TIPO_PROCESSO, F.IN_PF_PJ_ADVOGADO, F.NR_ADVOGADO, F.NM_ADVOGADO
          FROM FONTES F
         WHERE F.FONTE_DK > 1 AND F.IN_TIPO = 1
           AND (COALESCE(:OPCAO_FILTRO_NPROCESSO_I, -1) < 0
                OR (:OPCAO_FILTRO_NPROCESSO_I = 0 AND F.NR_PF_PJ = :NPROC)
                OR (:OPCAO_FILTRO_NPROCESSO_I = 1 AND F.NR_PF_PJ STARTING WITH :NPROC))
           AND (COALESCE(:FILTRO_TIPO_PROCESSO_I, 0) = 0
                OR F.TIPO_PROCESSO = CAST(:FILTRO_TIPO_PROCESSO_I AS CHAR(1)))
           AND (COALESCE(:OPCAO_FILTRO_CPFCNPJ_ADV_I, -1) < 0
                OR (:OPCAO_FILTRO_CPFCNPJ_ADV_I = 0 AND F.NR_ADVOGADO = :NADV)
                OR (:OPCAO_FILTRO_CPFCNPJ_ADV_I = 1 AND F.IN_PF_PJ_ADVOGADO = '1'
                    AND F.NR_ADVOGADO STARTING WITH :NADV)
                OR (:OPCAO_FILTRO_CPFCNPJ_ADV_I = 2 AND F.IN_PF_PJ_ADVOGADO = '2'
                    AND F.NR_ADVOGADO STARTING WITH :NADV)
                OR (:OPCAO_FILTRO_CPFCNPJ_ADV_I = 3 AND F.IN_PF_PJ_ADVOGADO = '1')
                OR (:OPCAO_FILTRO_CPFCNPJ_ADV_I = 4 AND F.IN_PF_PJ_ADVOGADO = '2'))
           AND (COALESCE(:OPCAO_FILTRO_NOME_ADV_I, -1) < 0
                OR (:OPCAO_FILTRO_NOME_ADV_I = 0 AND F.NM_ADVOGADO COLLATE WIN_PTBR = :NOME)
                OR (:OPCAO_FILTRO_NOME_ADV_I = 1 AND F.NM_ADVOGADO COLLATE WIN_PTBR STARTING WITH :NOME)
                OR :OPCAO_FILTRO_NOME_ADV_I = 2)
         ORDER BY F.TIPO_PROCESSO, F.NR_PF_PJ
          INTO :FONTE_DK, :NR_PROCESSO, :TIPO_PROCESSO, :IN_PF_PJ_ADVOGADO, :NR_ADVOGADO, :NM_ADVOGADO DO
    BEGIN
{todas_as_palavras("OPCAO_FILTRO_NOME_ADV_I", "NM_ADVOGADO")}
    END
END^
""")


# ---- beneficiaries
BEN_RET = "RETURNS (\n    IN_PF_PJ   CHAR(1),\n    NR_PF_PJ   VARCHAR(12),\n    NM_NM_EMPR VARCHAR(150)\n)"
w(f"""-- Beneficiaries, in (IN_PF_PJ, NR_PF_PJ) text order or by name.
CREATE PROCEDURE BUSCA_BENEFICIARIOS
{BEN_RET} AS
BEGIN
    FOR SELECT IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR FROM BENEFICIARIOS ORDER BY IN_PF_PJ, NR_PF_PJ
          INTO :IN_PF_PJ, :NR_PF_PJ, :NM_NM_EMPR DO
        SUSPEND;
END^

CREATE PROCEDURE BUSCA_BENEFICIARIOS_NOME
{BEN_RET} AS
BEGIN
    FOR SELECT IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR FROM BENEFICIARIOS ORDER BY NM_NM_EMPR, IN_PF_PJ, NR_PF_PJ
          INTO :IN_PF_PJ, :NR_PF_PJ, :NM_NM_EMPR DO
        SUSPEND;
END^

-- A registered beneficiary's own row first, then those after it: at most
-- QUANTIDADE rows (at least one). No row when it is not registered.
CREATE PROCEDURE BUSCA_BENEFICIARIO (
    IN_PF_PJ_IN CHAR(1),
    NR_PF_PJ_IN VARCHAR(12),
    QUANTIDADE  INTEGER
) {BEN_RET} AS
DECLARE VARIABLE N INTEGER;
DECLARE VARIABLE LIMITE INTEGER;
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM BENEFICIARIOS WHERE IN_PF_PJ = :IN_PF_PJ_IN AND NR_PF_PJ = :NR_PF_PJ_IN)) THEN
        EXIT;
    N = 0;
    LIMITE = MAXVALUE(COALESCE(:QUANTIDADE, 1), 1);
    -- Two ranges of the key instead of one OR: each starts where the index
    -- finds it, not at the first beneficiary of the declaration.
    FOR SELECT FIRST (:LIMITE) IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR FROM BENEFICIARIOS
         WHERE IN_PF_PJ = :IN_PF_PJ_IN AND NR_PF_PJ >= :NR_PF_PJ_IN
         ORDER BY IN_PF_PJ, NR_PF_PJ
          INTO :IN_PF_PJ, :NR_PF_PJ, :NM_NM_EMPR DO
    BEGIN
        SUSPEND;
        N = N + 1;
    END
    IF (N < LIMITE) THEN
        FOR SELECT FIRST (:LIMITE - :N) IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR FROM BENEFICIARIOS
             WHERE IN_PF_PJ > :IN_PF_PJ_IN
             ORDER BY IN_PF_PJ, NR_PF_PJ
              INTO :IN_PF_PJ, :NR_PF_PJ, :NM_NM_EMPR DO
            SUSPEND;
END^

-- Windows of {W} beneficiaries strictly after / before a key.
CREATE PROCEDURE BUSCA_BENEFICIARIO_PROX (
    IN_PF_PJ_IN CHAR(1),
    NR_PF_PJ_IN VARCHAR(12)
) {BEN_RET} AS
DECLARE VARIABLE N INTEGER;
BEGIN
    N = 0;
    FOR SELECT FIRST {W} IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR FROM BENEFICIARIOS
         WHERE IN_PF_PJ = :IN_PF_PJ_IN AND NR_PF_PJ > :NR_PF_PJ_IN
         ORDER BY IN_PF_PJ, NR_PF_PJ
          INTO :IN_PF_PJ, :NR_PF_PJ, :NM_NM_EMPR DO
    BEGIN
        SUSPEND;
        N = N + 1;
    END
    IF (N < {W}) THEN
        FOR SELECT FIRST ({W} - :N) IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR FROM BENEFICIARIOS
             WHERE IN_PF_PJ > :IN_PF_PJ_IN
             ORDER BY IN_PF_PJ, NR_PF_PJ
              INTO :IN_PF_PJ, :NR_PF_PJ, :NM_NM_EMPR DO
            SUSPEND;
END^

CREATE PROCEDURE BUSCA_BENEFICIARIO_ANT (
    IN_PF_PJ_IN CHAR(1),
    NR_PF_PJ_IN VARCHAR(12)
) {BEN_RET} AS
BEGIN
    FOR SELECT FIRST {W} IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR FROM BENEFICIARIOS
         WHERE IN_PF_PJ < :IN_PF_PJ_IN OR (IN_PF_PJ = :IN_PF_PJ_IN AND NR_PF_PJ < :NR_PF_PJ_IN)
         ORDER BY IN_PF_PJ DESC, NR_PF_PJ DESC
          INTO :IN_PF_PJ, :NR_PF_PJ, :NM_NM_EMPR DO
        SUSPEND;
END^
""")

w("""-- Closing date: every monthly value after the closing month is removed.
-- The annex sections clear theirs in ATU_ENCERRAMENTO_ANEXOS (template_vinculos.sql).
CREATE PROCEDURE ATU_ENCERRAMENTO_ANEXOS (
    DATA_ENCERRAMENTO DATE
) AS
BEGIN
END^
""")
w("CREATE PROCEDURE ATU_ENCERRAMENTO (\n    DATA_ENCERRAMENTO DATE\n) AS\nDECLARE VARIABLE MES INTEGER;\nBEGIN")
w("    IF (:DATA_ENCERRAMENTO IS NULL) THEN\n        EXIT;\n    MES = EXTRACT(MONTH FROM :DATA_ENCERRAMENTO);")
for k, m in enumerate(MESES[:12], start=1):
    if k == 1:
        continue
    ic = [f"{s}_{m} = 0" for s in ITEM_SERIES]
    jc = [f"{s}_{m} = 0" for s in JUD_SERIES]
    sc = [f"{s}_{m} = 0" for s in ISE_SERIES]
    w(f"    IF (MES < {k}) THEN\n    BEGIN")
    w("        UPDATE ZORV_ITENS SET " + ", ".join(ic) + ";")
    w("        UPDATE JUDICIAIS SET " + ", ".join(jc) + ";")
    w("        UPDATE ISENTOS SET " + ", ".join(sc) + ";")
    w("    END")
w("    EXECUTE PROCEDURE ATU_ENCERRAMENTO_ANEXOS(:DATA_ENCERRAMENTO);\nEND^\n")

w("""-- The judicial block of an item (NULL key when it has none).
CREATE PROCEDURE RETORNAJUCICIAIS (
    E_ZORV_ITEM INTEGER
) RETURNS (
    OUT_E_ZORV_ITEM INTEGER,""")
rj = cols(["VL_ANOANTERIOR", "VL_ANOATUAL", "VL_RENDIME", "VL_DEDUCAO_PO", "VL_DEDUCAO_PP", "VL_DEDUCAO_DP",
           "VL_DEDUCAO_PA", "VL_RETIDO", "VL_DEPOSITO"])
w(",\n".join(f"    {c} {MONEY}" for c in rj) + "\n) AS\nBEGIN")
for c in rj:
    w(f"    {c} = 0;")
w("    OUT_E_ZORV_ITEM = NULL;")
w("    SELECT E_ZORV_ITEM_DK, " + ", ".join(rj) + "\n      FROM JUDICIAIS WHERE E_ZORV_ITEM_DK = :E_ZORV_ITEM")
w("      INTO :OUT_E_ZORV_ITEM, " + ", ".join(":" + c for c in rj) + ";\n    SUSPEND;\nEND^\n")

w("SET TERM ; ^")
w("""
-- The declarant's own annex and its totals row.
INSERT INTO FONTES (FONTE_DK, IN_TIPO) VALUES (1, 0);
INSERT INTO RESUMOS (E_FONTE_DK, OK) VALUES ('1', 1);""")
open(OUT, "w", encoding="utf-8").write("\n".join(o) + "\n")

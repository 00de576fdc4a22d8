-- States of delivery (TABUF) of the catalogue "Zorv.FDB": the 27 federative
-- units of Brazil with their official abbreviations. Source: public knowledge.
-- Written by schema/tools/gera_dados.py: change the tables there and run it again.

INSERT INTO TABUF (SG_UF, NM_UF) VALUES ('AC', 'Acre');
INSERT INTO TABUF (SG_UF, NM_UF) VALUES ('AL', 'Alagoas');
INSERT INTO TABUF (SG_UF, NM_UF) VALUES ('AM', 'Amazonas');
INSERT INTO TABUF (SG_UF, NM_UF) VALUES ('AP', 'Amapá');
INSERT INTO TABUF (SG_UF, NM_UF) VALUES ('BA', 'Bahia');
INSERT INTO TABUF (SG_UF, NM_UF) VALUES ('CE', 'Ceará');
INSERT INTO TABUF (SG_UF, NM_UF) VALUES ('DF', 'Distrito Federal');
INSERT INTO TABUF (SG_UF, NM_UF) VALUES ('ES', 'Espírito Santo');
INSERT INTO TABUF (SG_UF, NM_UF) VALUES ('GO', 'Goiás');
INSERT INTO TABUF (SG_UF, NM_UF) VALUES ('MA', 'Maranhão');
INSERT INTO TABUF (SG_UF, NM_UF) VALUES ('MG', 'Minas Gerais');
INSERT INTO TABUF (SG_UF, NM_UF) VALUES ('MS', 'Mato Grosso do Sul');
INSERT INTO TABUF (SG_UF, NM_UF) VALUES ('MT', 'Mato Grosso');
INSERT INTO TABUF (SG_UF, NM_UF) VALUES ('PA', 'Pará');
INSERT INTO TABUF (SG_UF, NM_UF) VALUES ('PB', 'Paraíba');
INSERT INTO TABUF (SG_UF, NM_UF) VALUES ('PE', 'Pernambuco');
INSERT INTO TABUF (SG_UF, NM_UF) VALUES ('PI', 'Piauí');
INSERT INTO TABUF (SG_UF, NM_UF) VALUES ('PR', 'Paraná');
INSERT INTO TABUF (SG_UF, NM_UF) VALUES ('RJ', 'Rio de Janeiro');
INSERT INTO TABUF (SG_UF, NM_UF) VALUES ('RN', 'Rio Grande do Norte');
INSERT INTO TABUF (SG_UF, NM_UF) VALUES ('RO', 'Rondônia');
INSERT INTO TABUF (SG_UF, NM_UF) VALUES ('RR', 'Roraima');
INSERT INTO TABUF (SG_UF, NM_UF) VALUES ('RS', 'Rio Grande do Sul');
INSERT INTO TABUF (SG_UF, NM_UF) VALUES ('SC', 'Santa Catarina');
INSERT INTO TABUF (SG_UF, NM_UF) VALUES ('SE', 'Sergipe');
INSERT INTO TABUF (SG_UF, NM_UF) VALUES ('SP', 'São Paulo');
INSERT INTO TABUF (SG_UF, NM_UF) VALUES ('TO', 'Tocantins');

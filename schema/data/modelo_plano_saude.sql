-- Dependence relations of health-plan dependants (TB_PS_REL_DEPENDENCIA) in
-- the declaration template "ZORV2013PD.FDB". Source: the codes are those the
-- file layout accepts (03, 04, 06, 08, 10); the descriptions were compiled by
-- the team from the public health-plan tables (not given to us).
-- Written by schema/tools/gera_dados.py: change the tables there and run it again.

INSERT INTO TB_PS_REL_DEPENDENCIA (TPRD_CD, TPRD_DESCRICAO) VALUES ('03', 'Cônjuge/Companheiro(a)');
INSERT INTO TB_PS_REL_DEPENDENCIA (TPRD_CD, TPRD_DESCRICAO) VALUES ('04', 'Filho(a)');
INSERT INTO TB_PS_REL_DEPENDENCIA (TPRD_CD, TPRD_DESCRICAO) VALUES ('06', 'Enteado(a)');
INSERT INTO TB_PS_REL_DEPENDENCIA (TPRD_CD, TPRD_DESCRICAO) VALUES ('08', 'Pai/Mãe');
INSERT INTO TB_PS_REL_DEPENDENCIA (TPRD_CD, TPRD_DESCRICAO) VALUES ('10', 'Agregado/Outros');

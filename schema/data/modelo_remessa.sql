-- Lookup tables of the payments-abroad section in the declaration template
-- "ZORV2013PD.FDB". Sources: the relation codes and their texts are those the
-- program shows in its relation dialog; the retention codes of payments
-- abroad, the income types and the taxation forms are not given to us and
-- were compiled by the team from the published tables of those years
-- (ordinary public tax knowledge); check them against the official layout
-- before each edition.
-- Written by schema/tools/gera_dados.py: change the tables there and run it again.

-- Relations between paying source and beneficiary abroad: the texts of the relation dialog.
INSERT INTO TB_REL_FONTE_BENEFICIARIO (TRFB_CD, TRFB_DESCRICAO) VALUES ('500', 'Fonte pagadora é matriz da beneficiária no exterior.');
INSERT INTO TB_REL_FONTE_BENEFICIARIO (TRFB_CD, TRFB_DESCRICAO) VALUES ('510', 'Fonte pagadora é filial, sucursal ou agência de beneficiária no exterior.');
INSERT INTO TB_REL_FONTE_BENEFICIARIO (TRFB_CD, TRFB_DESCRICAO) VALUES ('520', 'A fonte pagadora é controlada ou coligada da beneficiária no exterior, na forma dos §§ 1º e 2º do art. 243 da Lei nº 6.404, de 15 de dezembro de 1976.');
INSERT INTO TB_REL_FONTE_BENEFICIARIO (TRFB_CD, TRFB_DESCRICAO) VALUES ('530', 'A fonte pagadora é controladora ou coligada da beneficiária no exterior, na forma dos §§ 1º e 2º do art. 243 da Lei nº 6.404, de 15 de dezembro de 1976.');
INSERT INTO TB_REL_FONTE_BENEFICIARIO (TRFB_CD, TRFB_DESCRICAO) VALUES ('540', 'A fonte pagadora e a beneficiária no exterior estão sob o controle societário ou administrativo comum ou quando pelo menos 10% do capital de cada uma, pertencer a uma mesma pessoa física ou jurídica.');
INSERT INTO TB_REL_FONTE_BENEFICIARIO (TRFB_CD, TRFB_DESCRICAO) VALUES ('550', 'A fonte pagadora e a beneficiária no exterior têm participação societária no capital de uma terceira pessoa jurídica, cuja soma as caracterize como controladoras ou coligadas na forma dos §§ 1º e 2º do art. 243 da Lei nº 6.404, de 15 de dezembro de 1976.');
INSERT INTO TB_REL_FONTE_BENEFICIARIO (TRFB_CD, TRFB_DESCRICAO) VALUES ('560', 'A fonte pagadora ou a beneficiária no exterior mantenha contrato de exclusividade como agente, distribuidor ou concessionário nas operações com bens, serviços e direitos.');
INSERT INTO TB_REL_FONTE_BENEFICIARIO (TRFB_CD, TRFB_DESCRICAO) VALUES ('570', 'A fonte pagadora e a beneficiária mantém acordo de atuação conjunta.');
INSERT INTO TB_REL_FONTE_BENEFICIARIO (TRFB_CD, TRFB_DESCRICAO) VALUES ('900', 'Não há relação entre a fonte pagadora e a beneficiária no exterior.');

-- Retention codes of payments abroad.
INSERT INTO TB_CD_RETENCAO_REMESSA (TCRR_CD_RETENCAO, TCRR_DESCRICAO, TCRR_NATUREZAS_VALIDAS, TCRR_TP_BENEFICIARIO, TCRR_IN_FUNDO_CLUBE) VALUES ('0422', 'Royalties e Pagamentos de Assistência Técnica - Residentes no Exterior', '0123489', 'A', 'N');
INSERT INTO TB_CD_RETENCAO_REMESSA (TCRR_CD_RETENCAO, TCRR_DESCRICAO, TCRR_NATUREZAS_VALIDAS, TCRR_TP_BENEFICIARIO, TCRR_IN_FUNDO_CLUBE) VALUES ('0473', 'Rendas e Proventos de Qualquer Natureza - Residentes no Exterior', '0123489', 'A', 'N');
INSERT INTO TB_CD_RETENCAO_REMESSA (TCRR_CD_RETENCAO, TCRR_DESCRICAO, TCRR_NATUREZAS_VALIDAS, TCRR_TP_BENEFICIARIO, TCRR_IN_FUNDO_CLUBE) VALUES ('0481', 'Juros e Comissões em Geral - Residentes no Exterior', '0123489', 'A', 'N');
INSERT INTO TB_CD_RETENCAO_REMESSA (TCRR_CD_RETENCAO, TCRR_DESCRICAO, TCRR_NATUREZAS_VALIDAS, TCRR_TP_BENEFICIARIO, TCRR_IN_FUNDO_CLUBE) VALUES ('5192', 'Obras Audiovisuais, Cinematográficas e Videofônicas (Lei nº 8.685/1993) - Residentes no Exterior', '0123489', 'A', 'N');
INSERT INTO TB_CD_RETENCAO_REMESSA (TCRR_CD_RETENCAO, TCRR_DESCRICAO, TCRR_NATUREZAS_VALIDAS, TCRR_TP_BENEFICIARIO, TCRR_IN_FUNDO_CLUBE) VALUES ('5286', 'Aplicações Financeiras em Fundos ou Entidades de Investimento Coletivo - Residentes no Exterior', '0348', 'A', 'S');
INSERT INTO TB_CD_RETENCAO_REMESSA (TCRR_CD_RETENCAO, TCRR_DESCRICAO, TCRR_NATUREZAS_VALIDAS, TCRR_TP_BENEFICIARIO, TCRR_IN_FUNDO_CLUBE) VALUES ('9412', 'Fretes Internacionais - Residentes no Exterior', '0123489', 'J', 'N');
INSERT INTO TB_CD_RETENCAO_REMESSA (TCRR_CD_RETENCAO, TCRR_DESCRICAO, TCRR_NATUREZAS_VALIDAS, TCRR_TP_BENEFICIARIO, TCRR_IN_FUNDO_CLUBE) VALUES ('9427', 'Remuneração de Direitos - Residentes no Exterior', '0123489', 'A', 'N');
INSERT INTO TB_CD_RETENCAO_REMESSA (TCRR_CD_RETENCAO, TCRR_DESCRICAO, TCRR_NATUREZAS_VALIDAS, TCRR_TP_BENEFICIARIO, TCRR_IN_FUNDO_CLUBE) VALUES ('9453', 'Juros sobre o Capital Próprio - Residentes no Exterior', '0348', 'A', 'N');
INSERT INTO TB_CD_RETENCAO_REMESSA (TCRR_CD_RETENCAO, TCRR_DESCRICAO, TCRR_NATUREZAS_VALIDAS, TCRR_TP_BENEFICIARIO, TCRR_IN_FUNDO_CLUBE) VALUES ('9466', 'Previdência Privada e Fapi - Residentes no Exterior', '0348', 'F', 'N');
INSERT INTO TB_CD_RETENCAO_REMESSA (TCRR_CD_RETENCAO, TCRR_DESCRICAO, TCRR_NATUREZAS_VALIDAS, TCRR_TP_BENEFICIARIO, TCRR_IN_FUNDO_CLUBE) VALUES ('9478', 'Aluguel e Arrendamento - Residentes no Exterior', '0123489', 'A', 'N');

-- Income types.
INSERT INTO TB_TIPO_RENDIMENTO (TTIR_CD_TIPO_RENDIMENTO, TTIR_DESCRICAO, TTIR_TCRR_NAO_PERMITIDO) VALUES (110, 'Aluguéis e arrendamentos', '');
INSERT INTO TB_TIPO_RENDIMENTO (TTIR_CD_TIPO_RENDIMENTO, TTIR_DESCRICAO, TTIR_TCRR_NAO_PERMITIDO) VALUES (120, 'Royalties', '');
INSERT INTO TB_TIPO_RENDIMENTO (TTIR_CD_TIPO_RENDIMENTO, TTIR_DESCRICAO, TTIR_TCRR_NAO_PERMITIDO) VALUES (130, 'Juros e comissões', '');
INSERT INTO TB_TIPO_RENDIMENTO (TTIR_CD_TIPO_RENDIMENTO, TTIR_DESCRICAO, TTIR_TCRR_NAO_PERMITIDO) VALUES (140, 'Serviços técnicos e de assistência técnica', '');
INSERT INTO TB_TIPO_RENDIMENTO (TTIR_CD_TIPO_RENDIMENTO, TTIR_DESCRICAO, TTIR_TCRR_NAO_PERMITIDO) VALUES (150, 'Demais serviços', '');
INSERT INTO TB_TIPO_RENDIMENTO (TTIR_CD_TIPO_RENDIMENTO, TTIR_DESCRICAO, TTIR_TCRR_NAO_PERMITIDO) VALUES (160, 'Fretes e afretamentos internacionais', '');
INSERT INTO TB_TIPO_RENDIMENTO (TTIR_CD_TIPO_RENDIMENTO, TTIR_DESCRICAO, TTIR_TCRR_NAO_PERMITIDO) VALUES (170, 'Ganhos de capital', '');
INSERT INTO TB_TIPO_RENDIMENTO (TTIR_CD_TIPO_RENDIMENTO, TTIR_DESCRICAO, TTIR_TCRR_NAO_PERMITIDO) VALUES (180, 'Rendimentos de aplicações financeiras', '');
INSERT INTO TB_TIPO_RENDIMENTO (TTIR_CD_TIPO_RENDIMENTO, TTIR_DESCRICAO, TTIR_TCRR_NAO_PERMITIDO) VALUES (190, 'Juros sobre o capital próprio', '');
INSERT INTO TB_TIPO_RENDIMENTO (TTIR_CD_TIPO_RENDIMENTO, TTIR_DESCRICAO, TTIR_TCRR_NAO_PERMITIDO) VALUES (200, 'Lucros e dividendos', '');
INSERT INTO TB_TIPO_RENDIMENTO (TTIR_CD_TIPO_RENDIMENTO, TTIR_DESCRICAO, TTIR_TCRR_NAO_PERMITIDO) VALUES (210, 'Aposentadorias, pensões e benefícios de previdência', '');
INSERT INTO TB_TIPO_RENDIMENTO (TTIR_CD_TIPO_RENDIMENTO, TTIR_DESCRICAO, TTIR_TCRR_NAO_PERMITIDO) VALUES (220, 'Rendimentos do trabalho', '');
INSERT INTO TB_TIPO_RENDIMENTO (TTIR_CD_TIPO_RENDIMENTO, TTIR_DESCRICAO, TTIR_TCRR_NAO_PERMITIDO) VALUES (230, 'Remuneração de direitos, inclusive obras audiovisuais', '');
INSERT INTO TB_TIPO_RENDIMENTO (TTIR_CD_TIPO_RENDIMENTO, TTIR_DESCRICAO, TTIR_TCRR_NAO_PERMITIDO) VALUES (240, 'Copa das Confederações Fifa 2013 e Copa do Mundo Fifa 2014 - serviços prestados por pessoa física', '');
INSERT INTO TB_TIPO_RENDIMENTO (TTIR_CD_TIPO_RENDIMENTO, TTIR_DESCRICAO, TTIR_TCRR_NAO_PERMITIDO) VALUES (250, 'Copa das Confederações Fifa 2013 e Copa do Mundo Fifa 2014 - demais rendimentos de pessoa física', '');
INSERT INTO TB_TIPO_RENDIMENTO (TTIR_CD_TIPO_RENDIMENTO, TTIR_DESCRICAO, TTIR_TCRR_NAO_PERMITIDO) VALUES (900, 'Outros rendimentos', '');

-- Taxation forms.
INSERT INTO TB_FORMA_TRIBUTACAO (TFOT_CD_FORMA_TRIBUTACAO, TFOT_DESCRICAO, TFOT_IN_ZERO, TFOT_IN_NAO_ZERO) VALUES (10, 'Retenção do IRRF - alíquota padrão', 'F', 'V');
INSERT INTO TB_FORMA_TRIBUTACAO (TFOT_CD_FORMA_TRIBUTACAO, TFOT_DESCRICAO, TFOT_IN_ZERO, TFOT_IN_NAO_ZERO) VALUES (11, 'Retenção do IRRF - alíquota da tabela progressiva', 'F', 'V');
INSERT INTO TB_FORMA_TRIBUTACAO (TFOT_CD_FORMA_TRIBUTACAO, TFOT_DESCRICAO, TFOT_IN_ZERO, TFOT_IN_NAO_ZERO) VALUES (12, 'Retenção do IRRF - alíquota diferenciada (países com tributação favorecida)', 'F', 'V');
INSERT INTO TB_FORMA_TRIBUTACAO (TFOT_CD_FORMA_TRIBUTACAO, TFOT_DESCRICAO, TFOT_IN_ZERO, TFOT_IN_NAO_ZERO) VALUES (13, 'Retenção do IRRF - alíquota limitada conforme cláusula em convênio', 'F', 'V');
INSERT INTO TB_FORMA_TRIBUTACAO (TFOT_CD_FORMA_TRIBUTACAO, TFOT_DESCRICAO, TFOT_IN_ZERO, TFOT_IN_NAO_ZERO) VALUES (30, 'Retenção do IRRF - outras hipóteses', 'F', 'V');
INSERT INTO TB_FORMA_TRIBUTACAO (TFOT_CD_FORMA_TRIBUTACAO, TFOT_DESCRICAO, TFOT_IN_ZERO, TFOT_IN_NAO_ZERO) VALUES (40, 'Não retenção do IRRF - isenção estabelecida em convênio', 'V', 'F');
INSERT INTO TB_FORMA_TRIBUTACAO (TFOT_CD_FORMA_TRIBUTACAO, TFOT_DESCRICAO, TFOT_IN_ZERO, TFOT_IN_NAO_ZERO) VALUES (41, 'Não retenção do IRRF - isenção prevista em lei interna', 'V', 'F');
INSERT INTO TB_FORMA_TRIBUTACAO (TFOT_CD_FORMA_TRIBUTACAO, TFOT_DESCRICAO, TFOT_IN_ZERO, TFOT_IN_NAO_ZERO) VALUES (42, 'Não retenção do IRRF - alíquota zero prevista em lei interna', 'V', 'F');
INSERT INTO TB_FORMA_TRIBUTACAO (TFOT_CD_FORMA_TRIBUTACAO, TFOT_DESCRICAO, TFOT_IN_ZERO, TFOT_IN_NAO_ZERO) VALUES (43, 'Não retenção do IRRF - pagamento antecipado do imposto', 'V', 'F');
INSERT INTO TB_FORMA_TRIBUTACAO (TFOT_CD_FORMA_TRIBUTACAO, TFOT_DESCRICAO, TFOT_IN_ZERO, TFOT_IN_NAO_ZERO) VALUES (44, 'Não retenção do IRRF - medida judicial', 'V', 'F');
INSERT INTO TB_FORMA_TRIBUTACAO (TFOT_CD_FORMA_TRIBUTACAO, TFOT_DESCRICAO, TFOT_IN_ZERO, TFOT_IN_NAO_ZERO) VALUES (50, 'Não retenção do IRRF - outras hipóteses', 'V', 'F');

#!/usr/bin/env python3
"""Writes the reference data scripts of schema/data/ from the tables below.

The retention codes (CODRET) live in both databases, so one table here writes
both data/catalogo_codret.sql and data/modelo_codret.sql; the program builds
each database from its own file. Run from any folder:

    python3 schema/tools/gera_dados.py

and commit the .sql files it writes. The scripts are plain statements
separated by ";" in UTF-8; the connection transliterates them to WIN1252.

Known to be incomplete: the income types of payments abroad (TIPOS_RENDIMENTO)
hold only the codes listed there, 110 to 250 and 900; a file with any other
type, 100 included, is refused with "Tipo de rendimento inválido ou
inexistente". The project's fixtures use listed types only.
"""

import os
import sys

AQUI = os.path.dirname(os.path.abspath(__file__))
DADOS = os.path.normpath(os.path.join(AQUI, "..", "data"))

# ---------------------------------------------------------------------------
# Retention codes
# ---------------------------------------------------------------------------
# Natures of the declarant (digits of NAT_DECLARANTE):
# 0 private company, 1 federal body, 2 state/municipal body, 3 federal state
# company, 4 state/municipal state company, 8 change of legal nature, 9 person.
PJ = "0;1;2;3;4;8"
TODAS = "0;1;2;3;4;8;9"
EMPRESAS = "0;3;4;8"        # natures that may administer funds or hold processes
FUNDO = EMPRESAS             # annex 1 (funds and clubs)
PROCESSO = EMPRESAS          # annex 2 (judicial processes)
FEDERAIS = "1;3;8"           # bodies under the federal retention of art. 64
ESTADUAIS = "2"              # bodies under art. 33

# The RRA block has an annex of its own: no item of a declarant, fund or
# process annex may use 1889, and the item rules answer "use the RRA record".
ANEXO_RRA = "3"


def declarante(nat):
    """F: person declarants only, J: companies only, A: both."""
    digitos = set(nat.split(";")) if nat else set()
    if digitos == {"9"}:
        return "F"
    return "A" if "9" in digitos else "J"


class Codigo:
    """One retention code: its rules for the declarant's own annex ("0") and
    the annexes it may also appear in. Fund-annex rows are left out of the
    income statements (REGIME "F") and carry no exempt or judicial values."""

    def __init__(self, cod, pf_pj, resumo, regime="C", deducao="0", subjudice="F",
                 isentos=None, decimo="F", nat=PJ, in4="F", fundo=False,
                 processo=None, anexo0=True, anos=("2012", "2013"),
                 resumo_2013=None, decimo_2013=None, isentos_2013=None,
                 anexo_proprio="0"):
        self.cod = cod
        self.pf_pj = pf_pj
        self.resumo = resumo
        self.regime = regime
        self.deducao = deducao
        self.subjudice = subjudice
        self.isentos = isentos
        self.decimo = decimo
        self.nat = nat
        self.in4 = in4
        self.fundo = fundo
        self.processo = processo      # None, or (regime, deducao, subjudice, isentos, decimo)
        self.anexo0 = anexo0
        self.anos = anos
        self.resumo_2013 = resumo_2013
        self.decimo_2013 = decimo_2013
        self.isentos_2013 = isentos_2013
        self.anexo_proprio = anexo_proprio

    def linhas(self):
        for ano in self.anos:
            novo = ano == "2013"
            resumo = self.resumo_2013 if (novo and self.resumo_2013) else self.resumo
            if self.anexo0:
                decimo = self.decimo_2013 if (novo and self.decimo_2013) else self.decimo
                isentos = self.isentos_2013 if (novo and self.isentos_2013 is not None) else self.isentos
                yield (ano, self.anexo_proprio, self.cod, self.pf_pj, resumo, self.regime, self.deducao,
                       self.in4, None, self.subjudice, isentos, declarante(self.nat), self.nat, decimo)
            if self.fundo:
                yield (ano, "1", self.cod, self.pf_pj, resumo, "F", "0", self.in4, None, "F", None,
                       declarante(FUNDO), FUNDO, "F")
            if self.processo:
                regime, deducao, subjudice, isentos, decimo = self.processo
                yield (ano, "2", self.cod, self.pf_pj, resumo, regime, deducao, self.in4, None, subjudice,
                       isentos, declarante(PROCESSO), PROCESSO, decimo)


ISENTOS_TRABALHO = "1;2;3;4;5;6;7;8;A;B"
ISENTOS_SEM_VINCULO = "1;2;5;6;7;8;A;B"

CODIGOS = [
    # Work and pensions (progressive table).
    Codigo("0561", "F", "Rendimento do Trabalho Assalariado", deducao="1;2;3;4", subjudice="T",
           isentos=ISENTOS_TRABALHO, decimo="T", nat=TODAS),
    Codigo("0588", "F", "Rendimento do Trabalho sem Vínculo Empregatício", deducao="1;2;3;4",
           subjudice="T", isentos=ISENTOS_SEM_VINCULO, nat=TODAS),
    Codigo("3280", "F", "Remuneração de Serviços Pessoais Prestados por Associados de Cooperativas de Trabalho",
           deducao="1;2;3;4", subjudice="T", isentos="5;6"),
    Codigo("3208", "F", "Aluguéis e Royalties Pagos a Pessoa Física", deducao="3;4", subjudice="T",
           isentos="5"),
    Codigo("3277", "A", "Rendimentos de Partes Beneficiárias ou de Fundador", subjudice="T"),
    Codigo("5204", "A", "Juros e Indenizações por Lucros Cessantes", subjudice="T"),
    Codigo("9385", "A", "Multas e Vantagens", subjudice="T"),
    Codigo("6904", "A", "Indenizações por Danos Morais", subjudice="T"),
    Codigo("6891", "F",
           "Benefício ou Resgate de Seguro de Vida com Cláusula de Cobertura por Sobrevivência - Não Optante",
           subjudice="T", isentos="5"),
    # Accumulated income: kept in the RRA block, never in an item.
    Codigo("1889", "F", "Rendimentos Recebidos Acumuladamente", deducao="1;4", isentos="6",
           anexo_proprio=ANEXO_RRA),
    # Court decisions: the judicial-deposit codes.
    Codigo("1895", "A", "Rendimentos Decorrentes de Decisão da Justiça dos Estados/Distrito Federal, exceto RRA",
           deducao="1;3;4", subjudice="T", isentos="5;6",
           processo=("C", "1;3;4", "T", "5;6", "F")),
    Codigo("5928", "A", "Rendimentos Decorrentes de Decisão da Justiça Federal, exceto RRA", anexo0=False,
           processo=("C", "1;3;4", "T", "5;6", "F")),
    Codigo("5936", "A", "Rendimentos Decorrentes de Decisão da Justiça do Trabalho, exceto RRA",
           deducao="1;3;4", subjudice="T", isentos="3;5;6", decimo="T", nat=TODAS,
           processo=("C", "1;3;4", "T", "3;5;6", "T")),
    # Supplementary pension.
    Codigo("3223", "F", "Resgate de Previdência Complementar - Modalidade Contribuição Definida/Variável - Não Optante",
           subjudice="T", isentos=None, fundo=True,
           resumo_2013="Resgate de Previdência Complementar - Contribuição Definida/Variável - Não Optante Trib. Exclusiva",
           isentos_2013="5"),
    Codigo("5565", "F", "Benefícios de Previdência Complementar - Optante pela Tributação Exclusiva",
           regime="E", fundo=True,
           resumo_2013="Benefício de Previdência Complementar - Tributação Exclusiva", decimo_2013="T"),
    # Services and payments between companies.
    Codigo("1708", "J", "Remuneração de Serviços Profissionais Prestados por Pessoa Jurídica"),
    Codigo("5944", "J", "Pagamentos de Pessoa Jurídica a Pessoa Jurídica por Serviços de Factoring"),
    Codigo("8045", "A", "Comissões e Corretagens Pagas a Pessoa Jurídica e Serviços de Propaganda"),
    # Capital income, exclusive taxation.
    Codigo("0916", "A", "Prêmios e Sorteios em Geral, Títulos de Capitalização e Prêmios de Proprietários de Cavalos",
           regime="E"),
    Codigo("0924", "A", "Fundos de Investimento Cultural e Artístico (Ficart) e Demais Rendimentos de Capital",
           regime="E", fundo=True),
    Codigo("3426", "J", "Aplicações Financeiras de Renda Fixa, exceto em Fundos de Investimento - Pessoa Jurídica",
           regime="E", nat=EMPRESAS, fundo=True),
    Codigo("8053", "F", "Aplicações Financeiras de Renda Fixa, exceto em Fundos de Investimento - Pessoa Física",
           regime="E", nat=EMPRESAS),
    Codigo("6800", "A", "Aplicações Financeiras em Fundos de Investimento de Renda Fixa", regime="E",
           nat=EMPRESAS, fundo=True),
    Codigo("6813", "A", "Aplicações Financeiras em Fundos de Investimento em Ações", regime="E",
           nat=EMPRESAS, fundo=True),
    Codigo("5273", "A", "Operações de Swap", regime="E", nat=EMPRESAS, fundo=True),
    Codigo("5557", "A", "Ganhos Líquidos em Operações em Bolsas e Assemelhadas", regime="E", fundo=True),
    Codigo("8468", "A", "Operações Day Trade", regime="E", fundo=True),
    Codigo("5706", "A", "Juros sobre o Capital Próprio", regime="E", nat=EMPRESAS),
    # Codes kept for the values of their last months of use.
    Codigo("3249", "A", "Código de Receita Extinto em 17/01/2002 - Informar Somente Valores Retidos até 16/01/2002"),
    Codigo("3251", "A", "Código de Receita Extinto em 17/01/2002 - Informar Somente Valores Retidos até 16/01/2002"),
    Codigo("6799", "A", "Código de Receita Extinto em 17/01/2002 - Informar Somente Valores Retidos até 16/01/2002"),
    Codigo("6875", "J", "Retenção em Pagamentos de Órgãos Públicos Federais - Fornecimento de Bens", nat=FEDERAIS),
    Codigo("6883", "J", "Retenção em Pagamentos de Órgãos Públicos Federais - Prestação de Serviços", nat=FEDERAIS),
    # New in 2013: the split of the supplementary pension codes, profit sharing
    # and public pensions. Their rows are those of the 2013 upgrade.
    Codigo("3533", "F", "Aposentadoria, Reserva, Reforma ou Pensão Pagos por Previdência Pública",
           deducao="1;2;3;4", subjudice="T", isentos="1;5;6", decimo="T", anos=("2013",)),
    Codigo("3540", "F", "Benefício de Previdência Complementar - Não Optante pela Tributação Exclusiva",
           subjudice="T", isentos="5", decimo="T", fundo=True, anos=("2013",)),
    Codigo("3556", "F", "Resgate de Previdência Complementar - Contribuição Definida/Variável - Não Optante Trib. Exclusiva",
           subjudice="T", isentos="5", fundo=True, anos=("2013",)),
    Codigo("3562", "F", "Participação nos Lucros ou Resultados (PLR)", regime="E", deducao="4",
           anos=("2013",)),
    Codigo("3579", "F", "Resgate de Previdência Complementar - Optante pela Tributação Exclusiva", regime="E",
           isentos="5", fundo=True, anos=("2013",)),
]

# Retentions of contributions (CSLL, Cofins, PIS/Pasep and, under art. 64, IRPJ):
# company beneficiaries, their own group on the company's income statement.
ART30 = "0;3;4;8"
CONTRIBUICOES = [
    ("3746", "Cofins - Retenção sobre Pagamentos de Autopeças (Lei nº 10.485/2002, art. 3º)", ART30),
    ("3770", "PIS/Pasep - Retenção sobre Pagamentos de Autopeças (Lei nº 10.485/2002, art. 3º)", ART30),
    ("4085", "CSLL, Cofins e PIS/Pasep - Retenção por Órgãos dos Estados, DF e Municípios (Lei nº 10.833/2003)",
     ESTADUAIS),
    ("4397", "CSLL - Retenção por Órgãos dos Estados, DF e Municípios (Lei nº 10.833/2003, art. 33)", ESTADUAIS),
    ("4407", "Cofins - Retenção por Órgãos dos Estados, DF e Municípios (Lei nº 10.833/2003, art. 33)", ESTADUAIS),
    ("4409", "PIS/Pasep - Retenção por Órgãos dos Estados, DF e Municípios (Lei nº 10.833/2003, art. 33)", ESTADUAIS),
    ("5952", "CSLL, Cofins e PIS/Pasep - Retenção em Pagamentos de PJ a PJ (Lei nº 10.833/2003, art. 30)", ART30),
    ("5960", "Cofins - Retenção em Pagamentos de PJ a PJ (Lei nº 10.833/2003, art. 30)", ART30),
    ("5979", "PIS/Pasep - Retenção em Pagamentos de PJ a PJ (Lei nº 10.833/2003, art. 30)", ART30),
    ("5987", "CSLL - Retenção em Pagamentos de PJ a PJ (Lei nº 10.833/2003, art. 30)", ART30),
    ("6147", "Órgãos Federais (Lei nº 9.430/1996, art. 64) - Alimentação, Energia, Serviços com Materiais e Fretes",
     FEDERAIS),
    ("6175", "Órgãos Federais (Lei nº 9.430/1996, art. 64) - Passagens e Transporte de Passageiros", FEDERAIS),
    ("6188", "Órgãos Federais (Lei nº 9.430/1996, art. 64) - Serviços de Bancos, Seguros e Planos de Saúde", FEDERAIS),
    ("6190", "Órgãos Federais (Lei nº 9.430/1996, art. 64) - Demais Serviços", FEDERAIS),
    ("6228", "Órgãos Federais (Lei nº 9.430/1996, art. 64) - Retenção somente de CSLL", FEDERAIS),
    ("6230", "Órgãos Federais (Lei nº 9.430/1996, art. 64) - Retenção somente de PIS/Pasep", FEDERAIS),
    ("6243", "Órgãos Federais (Lei nº 9.430/1996, art. 64) - Retenção somente de Cofins", FEDERAIS),
    ("6256", "Órgãos Federais (Lei nº 9.430/1996, art. 64) - Retenção somente de IRPJ", FEDERAIS),
    ("8739", "Órgãos Federais (Lei nº 9.430/1996, art. 64) - Combustíveis de Distribuidores e Varejistas", FEDERAIS),
    ("8767", "Órgãos Federais (Lei nº 9.430/1996, art. 64) - Medicamentos e Produtos de Perfumaria", FEDERAIS),
    ("8850", "Órgãos Federais (Lei nº 9.430/1996, art. 64) - Transporte Internacional de Cargas ou Passageiros",
     FEDERAIS),
    ("8863", "Órgãos Federais (Lei nº 9.430/1996, art. 64) - Bens e Serviços com Isenção ou Alíquota Zero", FEDERAIS),
    ("9060", "Órgãos Federais (Lei nº 9.430/1996, art. 64) - Combustíveis de Produtor ou Importador", FEDERAIS),
]
for cod, resumo, nat in CONTRIBUICOES:
    CODIGOS.append(Codigo(cod, "J", resumo, nat=nat, in4="T"))


def linhas_codret():
    linhas = [l for c in CODIGOS for l in c.linhas()]
    chaves = [(l[0], l[1], l[2]) for l in linhas]
    if len(chaves) != len(set(chaves)):
        sys.exit("CODRET: repeated (ANO, ANEXO, COD_RETENCAO)")
    for l in linhas:
        if len(l[4]) > 100:
            sys.exit("CODRET: RESUMO of %s longer than 100 characters" % l[2])
    return sorted(linhas)


# ---------------------------------------------------------------------------
# States
# ---------------------------------------------------------------------------
ESTADOS = [
    ("AC", "Acre"), ("AL", "Alagoas"), ("AM", "Amazonas"), ("AP", "Amapá"), ("BA", "Bahia"),
    ("CE", "Ceará"), ("DF", "Distrito Federal"), ("ES", "Espírito Santo"), ("GO", "Goiás"),
    ("MA", "Maranhão"), ("MG", "Minas Gerais"), ("MS", "Mato Grosso do Sul"), ("MT", "Mato Grosso"),
    ("PA", "Pará"), ("PB", "Paraíba"), ("PE", "Pernambuco"), ("PI", "Piauí"), ("PR", "Paraná"),
    ("RJ", "Rio de Janeiro"), ("RN", "Rio Grande do Norte"), ("RO", "Rondônia"), ("RR", "Roraima"),
    ("RS", "Rio Grande do Sul"), ("SC", "Santa Catarina"), ("SE", "Sergipe"), ("SP", "São Paulo"),
    ("TO", "Tocantins"),
]

# ---------------------------------------------------------------------------
# Payments abroad
# ---------------------------------------------------------------------------
# Relation between the paying source and a company beneficiary abroad: the
# texts of the relation dialog, word for word.
RELACOES = [
    ("500", "Fonte pagadora é matriz da beneficiária no exterior."),
    ("510", "Fonte pagadora é filial, sucursal ou agência de beneficiária no exterior."),
    ("520", "A fonte pagadora é controlada ou coligada da beneficiária no exterior, na forma dos §§ 1º e 2º "
            "do art. 243 da Lei nº 6.404, de 15 de dezembro de 1976."),
    ("530", "A fonte pagadora é controladora ou coligada da beneficiária no exterior, na forma dos §§ 1º e 2º "
            "do art. 243 da Lei nº 6.404, de 15 de dezembro de 1976."),
    ("540", "A fonte pagadora e a beneficiária no exterior estão sob o controle societário ou administrativo "
            "comum ou quando pelo menos 10% do capital de cada uma, pertencer a uma mesma pessoa física ou "
            "jurídica."),
    ("550", "A fonte pagadora e a beneficiária no exterior têm participação societária no capital de uma "
            "terceira pessoa jurídica, cuja soma as caracterize como controladoras ou coligadas na forma dos "
            "§§ 1º e 2º do art. 243 da Lei nº 6.404, de 15 de dezembro de 1976."),
    ("560", "A fonte pagadora ou a beneficiária no exterior mantenha contrato de exclusividade como agente, "
            "distribuidor ou concessionário nas operações com bens, serviços e direitos."),
    ("570", "A fonte pagadora e a beneficiária mantém acordo de atuação conjunta."),
    ("900", "Não há relação entre a fonte pagadora e a beneficiária no exterior."),
]

# Retention codes of payments to residents abroad: code, description, natures
# that may use it (digits run together), beneficiary kind, fund/club only.
TODAS_NAT = "0123489"
RETENCOES_EXTERIOR = [
    ("0422", "Royalties e Pagamentos de Assistência Técnica - Residentes no Exterior", TODAS_NAT, "A", "N"),
    ("0473", "Rendas e Proventos de Qualquer Natureza - Residentes no Exterior", TODAS_NAT, "A", "N"),
    ("0481", "Juros e Comissões em Geral - Residentes no Exterior", TODAS_NAT, "A", "N"),
    ("5192", "Obras Audiovisuais, Cinematográficas e Videofônicas (Lei nº 8.685/1993) - Residentes no Exterior",
     TODAS_NAT, "A", "N"),
    ("5286", "Aplicações Financeiras em Fundos ou Entidades de Investimento Coletivo - Residentes no Exterior",
     "0348", "A", "S"),
    ("9412", "Fretes Internacionais - Residentes no Exterior", TODAS_NAT, "J", "N"),
    ("9427", "Remuneração de Direitos - Residentes no Exterior", TODAS_NAT, "A", "N"),
    ("9453", "Juros sobre o Capital Próprio - Residentes no Exterior", "0348", "A", "N"),
    ("9466", "Previdência Privada e Fapi - Residentes no Exterior", "0348", "F", "N"),
    ("9478", "Aluguel e Arrendamento - Residentes no Exterior", TODAS_NAT, "A", "N"),
]

# Income types of payments abroad (three digits; 240 and 250 are the sports
# events of 2013 and 2014, for persons only).
TIPOS_RENDIMENTO = [
    (110, "Aluguéis e arrendamentos"),
    (120, "Royalties"),
    (130, "Juros e comissões"),
    (140, "Serviços técnicos e de assistência técnica"),
    (150, "Demais serviços"),
    (160, "Fretes e afretamentos internacionais"),
    (170, "Ganhos de capital"),
    (180, "Rendimentos de aplicações financeiras"),
    (190, "Juros sobre o capital próprio"),
    (200, "Lucros e dividendos"),
    (210, "Aposentadorias, pensões e benefícios de previdência"),
    (220, "Rendimentos do trabalho"),
    (230, "Remuneração de direitos, inclusive obras audiovisuais"),
    (240, "Copa das Confederações Fifa 2013 e Copa do Mundo Fifa 2014 - serviços prestados por pessoa física"),
    (250, "Copa das Confederações Fifa 2013 e Copa do Mundo Fifa 2014 - demais rendimentos de pessoa física"),
    (900, "Outros rendimentos"),
]

# Taxation forms: "V" in the first flag allows the form with IRRF zero, in the
# second with IRRF above zero; from 40 on the tax must be zero.
FORMAS_TRIBUTACAO = [
    (10, "Retenção do IRRF - alíquota padrão", "F", "V"),
    (11, "Retenção do IRRF - alíquota da tabela progressiva", "F", "V"),
    (12, "Retenção do IRRF - alíquota diferenciada (países com tributação favorecida)", "F", "V"),
    (13, "Retenção do IRRF - alíquota limitada conforme cláusula em convênio", "F", "V"),
    (30, "Retenção do IRRF - outras hipóteses", "F", "V"),
    (40, "Não retenção do IRRF - isenção estabelecida em convênio", "V", "F"),
    (41, "Não retenção do IRRF - isenção prevista em lei interna", "V", "F"),
    (42, "Não retenção do IRRF - alíquota zero prevista em lei interna", "V", "F"),
    (43, "Não retenção do IRRF - pagamento antecipado do imposto", "V", "F"),
    (44, "Não retenção do IRRF - medida judicial", "V", "F"),
    (50, "Não retenção do IRRF - outras hipóteses", "V", "F"),
]

# Countries: the three-digit codes of the national country table (the central
# bank's four-digit code without its check digit).
PAISES = [
    (13, "Afeganistão"), (17, "Albânia"), (23, "Alemanha"), (31, "Burkina Faso"), (37, "Andorra"),
    (40, "Angola"), (41, "Anguilla"), (43, "Antígua e Barbuda"), (47, "Antilhas Holandesas"),
    (53, "Arábia Saudita"), (59, "Argélia"), (63, "Argentina"), (64, "Armênia"), (65, "Aruba"),
    (69, "Austrália"), (72, "Áustria"), (73, "Azerbaijão"), (77, "Bahamas"), (80, "Bahrein"),
    (81, "Bangladesh"), (83, "Barbados"), (85, "Belarus"), (87, "Bélgica"), (88, "Belize"),
    (90, "Bermudas"), (93, "Mianmar"), (97, "Bolívia"), (98, "Bósnia-Herzegovina"), (101, "Botsuana"),
    (105, "Brasil"), (108, "Brunei"), (111, "Bulgária"), (115, "Burundi"), (119, "Butão"),
    (127, "Cabo Verde"), (137, "Cayman, Ilhas"), (141, "Camboja"), (145, "Camarões"), (149, "Canadá"),
    (153, "Cazaquistão"), (154, "Catar"), (158, "Chile"), (160, "China"), (161, "Formosa (Taiwan)"),
    (163, "Chipre"), (169, "Colômbia"), (173, "Comores"), (177, "Congo"), (187, "Coreia do Norte"),
    (190, "Coreia do Sul"), (193, "Costa do Marfim"), (195, "Croácia"), (196, "Costa Rica"),
    (198, "Kuwait"), (199, "Cuba"), (229, "Benin"), (232, "Dinamarca"), (235, "Dominica"),
    (239, "Equador"), (240, "Egito"), (243, "Eritreia"), (244, "Emirados Árabes Unidos"),
    (245, "Espanha"), (246, "Eslovênia"), (247, "Eslováquia"), (249, "Estados Unidos"),
    (251, "Estônia"), (253, "Etiópia"), (267, "Filipinas"), (271, "Finlândia"), (275, "França"),
    (281, "Gabão"), (285, "Gâmbia"), (289, "Gana"), (291, "Geórgia"), (293, "Gibraltar"),
    (297, "Granada"), (301, "Grécia"), (305, "Groenlândia"), (309, "Guadalupe"), (313, "Guam"),
    (317, "Guatemala"), (325, "Guiana Francesa"), (329, "Guiné"), (331, "Guiné Equatorial"),
    (334, "Guiné-Bissau"), (337, "Guiana"), (341, "Haiti"), (345, "Honduras"), (351, "Hong Kong"),
    (355, "Hungria"), (357, "Iêmen"), (359, "Man, Ilha de"), (361, "Índia"), (365, "Indonésia"),
    (369, "Iraque"), (372, "Irã"), (375, "Irlanda"), (379, "Islândia"), (383, "Israel"),
    (386, "Itália"), (391, "Jamaica"), (399, "Japão"), (403, "Jordânia"), (426, "Lesoto"),
    (427, "Letônia"), (431, "Líbano"), (434, "Libéria"), (438, "Líbia"), (440, "Liechtenstein"),
    (442, "Lituânia"), (445, "Luxemburgo"), (447, "Macau"), (449, "Macedônia"), (450, "Madagascar"),
    (455, "Malásia"), (458, "Malavi"), (461, "Maldivas"), (464, "Mali"), (467, "Malta"),
    (474, "Marrocos"), (476, "Martinica"), (485, "Maurício"), (488, "Mauritânia"), (493, "México"),
    (494, "Moldávia"), (495, "Mônaco"), (497, "Mongólia"), (498, "Montenegro"), (501, "Montserrat"),
    (505, "Moçambique"), (507, "Namíbia"), (508, "Nauru"), (517, "Nepal"), (521, "Nicarágua"),
    (525, "Níger"), (528, "Nigéria"), (538, "Noruega"), (542, "Nova Caledônia"),
    (545, "Papua Nova Guiné"), (548, "Nova Zelândia"), (551, "Vanuatu"), (556, "Omã"),
    (573, "Países Baixos (Holanda)"), (575, "Palau"), (576, "Paquistão"), (580, "Panamá"),
    (586, "Paraguai"), (589, "Peru"), (593, "Polinésia Francesa"), (603, "Polônia"), (607, "Portugal"),
    (611, "Porto Rico"), (623, "Quênia"), (625, "Quirguistão"), (628, "Reino Unido"),
    (640, "República Centro-Africana"), (647, "República Dominicana"), (660, "Romênia"),
    (665, "Zimbábue"), (675, "Ruanda"), (676, "Rússia"), (687, "El Salvador"), (690, "Samoa"),
    (695, "São Cristóvão e Névis"), (697, "San Marino"), (705, "São Vicente e Granadinas"),
    (715, "Santa Lúcia"), (728, "Senegal"), (731, "Seychelles"), (735, "Serra Leoa"), (737, "Sérvia"),
    (741, "Singapura"), (744, "Síria"), (748, "Somália"), (750, "Sri Lanka"), (754, "Suazilândia"),
    (756, "África do Sul"), (759, "Sudão"), (764, "Suécia"), (767, "Suíça"), (770, "Suriname"),
    (772, "Tadjiquistão"), (776, "Tailândia"), (780, "Tanzânia"), (783, "Djibuti"),
    (791, "República Tcheca"), (795, "Timor Leste"), (800, "Togo"), (810, "Tonga"),
    (815, "Trinidad e Tobago"), (820, "Tunísia"), (824, "Turcomenistão"), (827, "Turquia"),
    (828, "Tuvalu"), (831, "Ucrânia"), (833, "Uganda"), (845, "Uruguai"), (847, "Uzbequistão"),
    (848, "Vaticano"), (850, "Venezuela"), (858, "Vietnã"), (863, "Virgens Britânicas, Ilhas"),
    (866, "Virgens Americanas, Ilhas"), (888, "Congo, República Democrática do"), (890, "Zâmbia"),
]

# Dependence relations of health-plan dependants (the codes the file layout
# accepts).
RELACOES_DEPENDENCIA = [
    ("03", "Cônjuge/Companheiro(a)"),
    ("04", "Filho(a)"),
    ("06", "Enteado(a)"),
    ("08", "Pai/Mãe"),
    ("10", "Agregado/Outros"),
]


# ---------------------------------------------------------------------------
# Writing
# ---------------------------------------------------------------------------
def sql(valor):
    if valor is None:
        return "NULL"
    if isinstance(valor, int):
        return str(valor)
    valor.encode("cp1252")  # every text must fit the database's code page
    return "'" + valor.replace("'", "''") + "'"


def insert(tabela, colunas, valores, upsert=None):
    texto = "INSERT INTO %s (%s) VALUES (%s)" % (tabela, ", ".join(colunas), ", ".join(sql(v) for v in valores))
    if upsert:
        return "UPDATE OR " + texto + " MATCHING (%s);" % upsert
    return texto + ";"


COLUNAS_CODRET = ["ANO", "ANEXO", "COD_RETENCAO", "PF_PJ_AMBOS", "RESUMO", "REGIME", "DEDUCAO", "IN4",
                  "COMPROVANTE", "SUBJUDICE", "RENDIMENTOS_ISENTOS", "DECLARANTE", "NAT_DECLARANTE",
                  "DECIMO_TERCEIRO"]

AVISO = "-- Written by schema/tools/gera_dados.py: change the tables there and run it again.\n"


def escreve(nome, cabecalho, linhas):
    caminho = os.path.join(DADOS, nome)
    with open(caminho, "w", encoding="utf-8", newline="\n") as f:
        f.write(cabecalho.strip("\n") + "\n" + AVISO + "\n")
        for l in linhas:
            f.write(l + "\n")
    print(caminho, len(linhas))


CABECALHO_CODRET = """
-- Retention codes (CODRET) of the calendar years 2012 and 2013 for the %s.
-- Source: compiled by the team from the published tables of income-tax
-- withholding codes of those years (ordinary public tax knowledge), with the
-- rule columns set so that the item, statement and verification rules of the
-- program behave as they must for each code. The 2013 rows already hold the
-- eight rows and four corrections of the version-120 upgrade (upgrade_120.sql).
-- ANEXO: "0" the declarant's own values, "1" funds and clubs, "2" judicial
-- processes, "3" the accumulated-income (RRA) block only (code 1889).
-- The same rows go into the catalogue (catalogo_codret.sql) and into the
-- declaration template (modelo_codret.sql); both files are written together.
"""


CABECALHO_UPGRADE = """
-- Version-120 upgrade of the retention codes (CODRET) of a catalogue or a
-- declaration database that is still at version 100: the four corrections and
-- the eight new rows of the calendar year 2013, in the order the program runs
-- them. Every statement may run again without harm (the inserts match on the
-- key ANO, ANEXO, COD_RETENCAO). The caller runs them in one transaction, only
-- on a database whose VERSAO reads ANO 2013, and adds "UPDATE VERSAO SET
-- VERSAO = 120" only when all twelve succeeded; this script never touches
-- VERSAO. The rows are those of data/*_codret.sql for 2013.
"""

NOVOS_2013 = [("3533", "0"), ("3540", "0"), ("3540", "1"), ("3556", "0"), ("3556", "1"), ("3562", "0"),
              ("3579", "0"), ("3579", "1")]


def linhas_upgrade(codret):
    por_chave = {(l[2], l[1]): l for l in codret if l[0] == "2013"}
    resumo_5565 = por_chave[("5565", "0")][4]
    resumo_3223 = por_chave[("3223", "0")][4]
    linhas = [
        "UPDATE CODRET CD SET CD.DECIMO_TERCEIRO = 'T' WHERE CD.ANO = '2013' AND CD.COD_RETENCAO = '5565' "
        "AND CD.ANEXO = '0';",
        "UPDATE CODRET CD SET CD.RESUMO = %s WHERE CD.ANO = '2013' AND CD.COD_RETENCAO = '5565';" % sql(resumo_5565),
        "UPDATE CODRET CD SET CD.RENDIMENTOS_ISENTOS = '5' WHERE CD.ANO = '2013' AND CD.COD_RETENCAO = '3223' "
        "AND CD.ANEXO = '0';",
        "UPDATE CODRET CD SET CD.RESUMO = %s WHERE CD.ANO = '2013' AND CD.COD_RETENCAO = '3223';" % sql(resumo_3223),
    ]
    for cod, anexo in NOVOS_2013:
        linhas.append(insert("CODRET", COLUNAS_CODRET, por_chave[(cod, anexo)], upsert="ANO, ANEXO, COD_RETENCAO"))
    return linhas


def main():
    paises = [p[0] for p in PAISES]
    if len(paises) != len(set(paises)):
        sys.exit("TB_PAIS: repeated code")
    linhas = linhas_codret()
    codret = [insert("CODRET", COLUNAS_CODRET, l) for l in linhas]
    escreve("catalogo_codret.sql", CABECALHO_CODRET % 'catalogue "Zorv.FDB"', codret)
    escreve("modelo_codret.sql", CABECALHO_CODRET % 'declaration template "ZORV2013PD.FDB"', codret)

    escreve(os.path.join("..", "upgrade_120.sql"), CABECALHO_UPGRADE, linhas_upgrade(linhas))

    escreve("catalogo_tabuf.sql", """
-- States of delivery (TABUF) of the catalogue "Zorv.FDB": the 27 federative
-- units of Brazil with their official abbreviations. Source: public knowledge.
""", [insert("TABUF", ["SG_UF", "NM_UF"], e) for e in ESTADOS])

    linhas = ["-- Relations between paying source and beneficiary abroad: the texts of the relation dialog."]
    linhas += [insert("TB_REL_FONTE_BENEFICIARIO", ["TRFB_CD", "TRFB_DESCRICAO"], r) for r in RELACOES]
    linhas += ["", "-- Retention codes of payments abroad."]
    linhas += [insert("TB_CD_RETENCAO_REMESSA",
                      ["TCRR_CD_RETENCAO", "TCRR_DESCRICAO", "TCRR_NATUREZAS_VALIDAS", "TCRR_TP_BENEFICIARIO",
                       "TCRR_IN_FUNDO_CLUBE"], r) for r in RETENCOES_EXTERIOR]
    linhas += ["", "-- Income types."]
    linhas += [insert("TB_TIPO_RENDIMENTO", ["TTIR_CD_TIPO_RENDIMENTO", "TTIR_DESCRICAO", "TTIR_TCRR_NAO_PERMITIDO"],
                      (c, d, "")) for c, d in TIPOS_RENDIMENTO]
    linhas += ["", "-- Taxation forms."]
    linhas += [insert("TB_FORMA_TRIBUTACAO", ["TFOT_CD_FORMA_TRIBUTACAO", "TFOT_DESCRICAO", "TFOT_IN_ZERO",
                                              "TFOT_IN_NAO_ZERO"], f) for f in FORMAS_TRIBUTACAO]
    escreve("modelo_remessa.sql", """
-- Lookup tables of the payments-abroad section in the declaration template
-- "ZORV2013PD.FDB". Sources: the relation codes and their texts are those the
-- program shows in its relation dialog; the retention codes of payments
-- abroad, the income types and the taxation forms are not given to us and
-- were compiled by the team from the published tables of those years
-- (ordinary public tax knowledge); check them against the official layout
-- before each edition.
""", linhas)

    escreve("modelo_pais.sql", """
-- Countries (TB_PAIS) of the declaration template "ZORV2013PD.FDB": the
-- three-digit codes of the national country table used by the payments-abroad
-- records. Source: compiled by the team from the public country table (not
-- given to us); check it against the official table before each edition.
""", [insert("TB_PAIS", ["TPAI_CD", "TPAI_NOME"], p) for p in PAISES])

    escreve("modelo_plano_saude.sql", """
-- Dependence relations of health-plan dependants (TB_PS_REL_DEPENDENCIA) in
-- the declaration template "ZORV2013PD.FDB". Source: the codes are those the
-- file layout accepts (03, 04, 06, 08, 10); the descriptions were compiled by
-- the team from the public health-plan tables (not given to us).
""", [insert("TB_PS_REL_DEPENDENCIA", ["TPRD_CD", "TPRD_DESCRICAO"], r) for r in RELACOES_DEPENDENCIA])



if __name__ == "__main__":
    main()

// The legal paragraphs of the fine notices, each text exactly as the
// authority words it, blanks included.

#include "submission/TextosNotificacao.h"

namespace zorv {

namespace {

// A paragraph: pieces joined, with the fine and the calendar year in their places.
QString junta(std::initializer_list<QString> pecas) {
    // The pieces are joined with nothing between them, so each blank of the paragraph must stand
    // at the end of one piece or the start of the next. With a fine of "R$ 200,00", "a importância
    // de " and ",  correspondente " give "a importância de R$ 200,00,  correspondente ".
    QString t;
    for (const QString& p : pecas)
        t += p;
    return t;
}

} // namespace

// Picks the paragraph by its name and puts multa and anoCalendario in exactly as they come:
// nothing is formatted, calculated or checked here. Only the paragraphs whose name starts with B
// use the two values; the others ignore them. The caller chooses the case, so it must pass the
// amount that belongs to the paragraph it names.
QString ParagrafoNotificacao(const char* nome, const QString& multa, const QString& anoCalendario) {
    // The comparison is exact: "a1" or "A1 " matches nothing and falls through to the empty result
    // at the end. No error is raised, so a mistyped name shows only as a missing paragraph.
    const QString n = QLatin1StringView(nome);
    // clang-format off

    if (n == u"A1")
        return junta({QString::fromUtf16(u"A  entrega  da  Declaração  do  Imposto  sobre  a  Renda  Retido  na  Fonte (Zorv)  fora do prazo fixado na legislação  enseja  a  aplicação  de  multa correspondente a 2% (dois por cento) sobre  o  montante do Imposto sobre a Renda e Contribuições retidos na  fonte  informado na Zorv,  por  mês-calendário  ou fração,  respeitados  o  percentual máximo de 20% e o valor mínimo de R$ 200,00,  no  caso  de  pessoa  física  ou  de  pessoa  jurídica optante pelo  Regime Especial Unificado de Arrecadação de Tributos e Contribuições devidos pelas Microempresas  e  Empresas  de  Pequeno Porte - Simples Nacional e R$ 500,00,  para os demais casos.")});
    // The words are those of A1; the blanks are not. Three stand between "Empresas" and "de",
    // where A1 has two, so returning one text for both names would change a paragraph.
    if (n == u"A2")
        return junta({QString::fromUtf16(u"A  entrega  da  Declaração  do  Imposto  sobre  a  Renda  Retido  na  Fonte (Zorv)  fora do prazo fixado na legislação  enseja  a  aplicação  de  multa correspondente a 2% (dois por cento) sobre  o  montante do Imposto sobre a Renda e Contribuições retidos na  fonte  informado na Zorv,  por  mês-calendário  ou fração,  respeitados  o  percentual máximo de 20% e o valor mínimo de R$ 200,00,  no  caso  de  pessoa  física  ou  de  pessoa  jurídica optante pelo  Regime Especial Unificado de Arrecadação de Tributos e Contribuições devidos pelas Microempresas  e  Empresas   de  Pequeno Porte - Simples Nacional e R$ 500,00,  para os demais casos.")});
    // Again the words of A1, this time with the three blanks between "de" and "Pequeno".
    if (n == u"A3")
        return junta({QString::fromUtf16(u"A  entrega  da  Declaração  do  Imposto  sobre  a  Renda  Retido  na  Fonte (Zorv)  fora do prazo fixado na legislação  enseja  a  aplicação  de  multa correspondente a 2% (dois por cento) sobre  o  montante do Imposto sobre a Renda e Contribuições retidos na  fonte  informado na Zorv,  por  mês-calendário  ou fração,  respeitados  o  percentual máximo de 20% e o valor mínimo de R$ 200,00,  no  caso  de  pessoa  física  ou  de  pessoa  jurídica optante pelo  Regime Especial Unificado de Arrecadação de Tributos e Contribuições devidos pelas Microempresas  e  Empresas  de   Pequeno Porte - Simples Nacional e R$ 500,00,  para os demais casos.")});
    // Late delivery made spontaneously: the text states a reduction by fifty per cent, except for
    // the minimum fine. It is fixed wording, so multa must already be the reduced amount. One
    // piece ends in a blank and the next begins with one, which makes the two blanks in "dezembro
    // de  1997"; trimming the pieces would lose them.
    if (n == u"B1")
        return junta({QString::fromUtf16(u"Fica o contribuinte acima identificado notificado  a  recolher, no  prazo  de trinta  dias,  contado da  ciência  desta notificação, a importância de "),
                      multa,
                      QString::fromUtf16(u",  correspondente "),
                      QString::fromUtf16(u"à multa por atraso na entrega da Zorv do ano-calendário  de "),
                      anoCalendario,
                      QString::fromUtf16(u", com base no artigo 7º da Lei nº 10.426, de 24 de abril de 2002, com as alterações dadas pelo art. 19 da Lei nº 11.051, de "),
                      QString::fromUtf16(u"29 de dezembro de 2004, e nos artigos 9º, caput, 11 e 23, caput, III e § 2º, III, do Decreto  nº "),
                      QString::fromUtf16(u"70.235, de 6 de março de 1972, com as alterações  dadas  pelos  art. 1º da  Lei nº 8.748,  de  9 de dezembro de 1993,  art. 67  da  Lei nº 9.532,  de 10  de dezembro "),
                      QString::fromUtf16(u" de  1997,  art. 113 da Lei n° 11.196, de 21 de novembro de 2005 e art. 25 da lei nº 11.941, de 27 de maio de 2009, art. 4º, inciso II, § 3º, art. 6º, inciso II, da Portaria KZV nº 259,  de 13 de março de "),
                      QString::fromUtf16(u"2006 com redação dada pela Portaria QXA nº 574, de 10 de fevereiro de 2009. A multa foi lançada com redução de cinqüenta por cento em virtude da entrega espontânea, exceto "),
                      QString::fromUtf16(u"no caso da multa lançada ter sido a multa mínima.")});
    // Late delivery within the term fixed in a summons: the text states a reduction by twenty-five
    // per cent, where B1 has fifty. The fine and the year keep the same order as in B1. With
    // "2010" the middle reads "ano-calendário  de 2010, com base no artigo 7º", the comma coming
    // from the piece after the year.
    if (n == u"B2")
        return junta({QString::fromUtf16(u"Fica o contribuinte acima identificado  notificado a  recolher,  no prazo de  trinta  dias,  contado  da  ciência  desta  notificação, a importância de "),
                      multa,
                      QString::fromUtf16(u",  correspondente  à  multa  por  atraso  na entrega da "),
                      QString::fromUtf16(u"Zorv do ano-calendário  de "),
                      anoCalendario,
                      QString::fromUtf16(u", com base no artigo 7º da Lei nº 10.426, de 24 de abril de 2002, com as alterações dadas pelo art. 19 da Lei nº 11.051, de "),
                      QString::fromUtf16(u"29 de dezembro de 2004, e nos artigos 9º, caput, 11 e 23, caput, III e § 2º, III, do Decreto  nº 70.235, de 6 de março de 1972, com as alterações  dadas pelos  "),
                      QString::fromUtf16(u"art. 1º da  Lei nº 8.748,  de 9 de  dezembro  de  1993,  art. 67  da  Lei nº 9.532,  de 10  de  dezembro de 1997,  e  art. 113 da Lei n° 11.196, de 21 de novembro  "),
                      QString::fromUtf16(u"de 2005 e art. 25 da lei nº 11.941, de 27 de maio de 2009, art. 4º, inciso II, § 3º, art. 6º, inciso II,  da Portaria KZV  nº 259, de 13 de março de 2006, com redação dada pela Portaria QXA nº 574, de 10 de fevereiro de 2009."),
                      QString::fromUtf16(u" A  multa  foi lançada  com redução  de vinte  e cinco por cento em virtude da entrega dentro do prazo fixado em intimação, exceto no caso da "),
                      QString::fromUtf16(u"multa lançada ter sido a multa mínima.")});
    // Cites the same legal basis as B2 but ends after the last ordinance, with no sentence about a
    // reduction. It is therefore the one of the three for a fine charged in full.
    if (n == u"B3")
        return junta({QString::fromUtf16(u"Fica o contribuinte acima identificado notificado a  recolher,  no prazo de  trinta  dias,  contado  da  ciência  desta  notificação, a importância de "),
                      multa,
                      QString::fromUtf16(u",  correspondente  à  multa  por  atraso  na entrega da "),
                      QString::fromUtf16(u"Zorv do ano-calendário  de "),
                      anoCalendario,
                      QString::fromUtf16(u", com base no artigo 7º da Lei nº 10.426, de 24 de abril de 2002, com as alterações dadas pelo art. 19 da Lei nº 11.051, de "),
                      QString::fromUtf16(u"29 de dezembro de 2004, e nos artigos 9º, caput, 11 e 23, caput, III e § 2º, III, do Decreto  nº 70.235, de 6 de março de 1972, com as alterações  dadas pelos  "),
                      QString::fromUtf16(u"art. 1º da  Lei nº 8.748,  de 9 de  dezembro  de  1993,  art. 67  da  Lei nº 9.532,  de 10  de  dezembro de 1997,  e  art. 113 da Lei n° 11.196, de 21 de novembro  "),
                      QString::fromUtf16(u"de 2005 e art. 25 da lei nº 11.941, de 27 de maio de 2009, art. 4º, inciso II, § 3º, art. 6º, inciso II,  da Portaria KZV  nº 259, de 13 de março de 2006, com redação dada pela Portaria QXA nº 574, de 10 de fevereiro de 2009.")});
    // How to contest a late-delivery fine. The term and the legal references are part of the
    // wording, so this paragraph is the same for every declarant and year.
    if (n == u"C1")
        return junta({QString::fromUtf16(u"Caso  o  contribuinte  não  concorde  com  o  presente  lançamento,   poderá  impugná-lo  no  prazo  de  trinta  dias,  contado  da  ciência desta notificação, em petição dirigida  à  Delegacia da Orvalesa  do  Brasil de Julgamento, protocolizada  na  Unidade  da  Secretaria da Orvalesa do Brasil de sua jurisdição (arts. 14  a  16  do Decreto  nº 70.235, de 1972,  com  as  alterações  dadas  pelos  art. 1º  da Lei  nº 8.748, de 1993, art. 67 da Lei  nº 9.532, de 1997 e art. 113 da Lei n° 11.196, de 21 de novembro de 2005).")});
    // The words of C1 with other blanks: two stand before "poderá" here, three in C1.
    if (n == u"C2")
        return junta({QString::fromUtf16(u"Caso  o  contribuinte  não  concorde  com  o  presente lançamento,  poderá  impugná-lo  no  prazo  de  trinta  dias,  contado da ciência  desta  notificação, em  petição  dirigida  à  Delegacia da Orvalesa do Brasil de Julgamento, protocolizada na Unidade da Secretaria da Orvalesa do Brasil de sua jurisdição (arts. 14 a 16 do Decreto nº  70.235, de 1972, com as alterações dadas pelos art. 1º  da Lei  nº  8.748, de 1993, art. 67 da Lei nº 9.532, de 1997 e art. 113 da Lei n° 11.196, de 21 de novembro de 2005).")});
    // The reductions for paying by the due date, 50% at once and 40% in instalments, are fixed
    // words. They are apart from the reduction that B1 and B2 say is already in the fine.
    if (n == u"D1")
        return junta({QString::fromUtf16(u"Até  o  vencimento  desta  notificação,  será concedida redução de 50% para pagamento à  vista  e  40% para  os  pedidos  de  parcelamento formalizados neste mesmo prazo (art. 6º da Lei  nº  8.218, de 29 de agosto de 1991, com redação dada pela Lei nº 11.941, de 27 de maio de 2009).")});
    // The words of D1 with mostly single blanks; D1 spaces out the opening, this one does not.
    if (n == u"D2")
        return junta({QString::fromUtf16(u"Até o vencimento desta notificação, será concedida redução de 50% para pagamento à vista e 40% para os  pedidos  de  parcelamento formalizados neste mesmo prazo (art. 6º da Lei  nº  8.218, de 29 de agosto de 1991, com redação dada pela Lei nº 11.941, de 27 de maio de 2009).")});
    // First of the names ending in 8, which concern incorrect or omitted information. The R$ 20,00
    // for each group of ten items is only stated here; the amount itself reaches the notice
    // through multa in B8.
    if (n == u"A8")
        return junta({QString::fromUtf16(u"A  entrega  da  Declaração de  Imposto de  Renda Retido na Fonte (Zorv) com informações incorretas ou omitidas, enseja a aplicação  de  multa correspondente a R$ 20,00 (vinte reais) para cada grupo de 10 (dez) informações incorretas ou omitidas.")});
    // States the facts instead of the law: the Zorv lacked beneficiaries and was completed after
    // the term of the summons. The late-delivery names have no paragraph of this kind, so there is
    // no E1 or E2 to ask for.
    if (n == u"E8")
        return junta({QString::fromUtf16(u"O   contribuinte  apresentou  uma  Zorv,  porém, sem   as  informações  completas  de  todos  os  beneficiários.   Após  o  prazo  estipulado  na Intimação, apresentou Zorv completando as informações omitidas.")});
    // Unlike B1 to B3, the legal basis comes before the fine. The year therefore falls at the very
    // end, and the last piece is only the full stop that closes the sentence after it.
    if (n == u"B8")
        return junta({QString::fromUtf16(u"Fica  o contribuinte acima identificado, com base no artigo 7º da Lei nº 10.426, de 24 de abril de 2002, com as alterações dadas pelo art. 19 da  Lei nº 11.051,  de  29 de dezembro de 2004, e nos artigos 9º, caput, 11 e 23, caput, III e § 2º, III, do Decreto nº 70.235, de 6 de março de 1972, com  as alterações dadas pelos  art. 1º da Lei nº 8.748,  de 9 de dezembro de 1993, art. 67 da Lei nº 9.532,  de 10  de dezembro de 1997,  art. 113 da Lei nº 11.196, de 21 de novembro de 2005 e art. 25 da lei nº 11.941, de 27 de maio de 2009, art.4º, inciso II, § 3º, art. 6º, inciso II,  da  Portaria  KZV  nº 259, de 13 de  março de 2006 com redação dada pela Portaria QXA nº 574, de 10 de fevereiro de 2009, e  nos  termos  da  Instrução  Normativa QXA  nº 888,  de 19 de  novembro  de  2008,  notificado  a  recolher, no prazo de trinta dias,  contado  da ciência desta notificação, a importância de "),
                      multa,
                      QString::fromUtf16(u", correspondente  à  multa por omitir  ou  prestar informações incorretas na Zorv do  ano-calendário  de "),
                      anoCalendario,
                      QString::fromUtf16(u".")});
    // Not a copy of C1 or C2 with other blanks: it sends the declarant to the unit of the
    // "domicílio tributário", where those say "jurisdição".
    if (n == u"C8")
        return junta({QString::fromUtf16(u"Caso o contribuinte não concorde com o presente lançamento, poderá impugná-lo no prazo de trinta dias, contado da ciência desta notificação, em petição dirigida à Delegacia da Orvalesa do Brasil de Julgamento, protocolizada na Unidade da Secretaria da Orvalesa do Brasil de  seu  domicílio tributário  (arts. 14 a 16 do Decreto nº 70.235, de 1972, com as alterações dadas pelos art. 1º da Lei nº 8.748, de 1993, art. 67 da Lei nº 9.532, de 1997 e art. 113 da Lei nº 11.196, de 21 de novembro de 2005).")});
    // The same percentages as D1 and D2, but worded in the plural ("serão concedidas reduções"),
    // so it cannot share their text.
    if (n == u"D8")
        return junta({QString::fromUtf16(u"Até  o  vencimento desta notificação,  serão concedidas reduções  de  50%  para pagamento  à  vista e  40%  para  pedidos  de  parcelamento formalizados neste mesmo prazo (art. 6º da Lei nº 8.218, de 29 de agosto de 1991, com redação dada pela Lei nº 11.941, de 27 de maio de 2009).")});
    // clang-format on
    return {};
}

} // namespace zorv

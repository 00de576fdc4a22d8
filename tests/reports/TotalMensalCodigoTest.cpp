// The monthly totals by code from rows given in memory: which rows and
// columns each code shows, where each annex starts and what heads it.

#include <gtest/gtest.h>

#include "reports/TDocumentoRelatorio.h"
#include "reports/TGeradorTotalMensalCodigo.h"

namespace zorv::test {
namespace {

constexpr qint64 kReal = 10'000;

TDeclaranteRelatorio empresa() {
    TDeclaranteRelatorio d;
    d.niFormatado = QStringLiteral("11.222.333/0001-81");
    d.nome = QStringLiteral("EMPRESA DE TESTE LTDA");
    d.anoCalendario = QStringLiteral("2012");
    d.tipo = QStringLiteral("O");
    return d;
}

TLinhaTotalMensal linha(int tipo, const char* codigo, const char* pfPj = "F",
                        const char* identificacao = "112223330001",
                        const char* nome = "EMPRESA DE TESTE LTDA") {
    TLinhaTotalMensal l;
    l.tipo = tipo;
    l.codigo = QString::fromLatin1(codigo);
    l.pfPjAmbos = QString::fromLatin1(pfPj);
    l.identificacao = QString::fromLatin1(identificacao);
    l.nome = QString::fromLatin1(nome);
    l.valores[TLinhaTotalMensal::Rendimento][0] = 1'000 * kReal;
    l.valores[TLinhaTotalMensal::Rendimento][12] = 500 * kReal;
    return l;
}

// What identifies the section a page belongs to: its annex's heading, the RRA
// block, or nothing (the declarant's own codes).
QString secao(const QStringList& textos) {
    for (const char* titulo :
         {"Fundo ou clube de investimento", "Justiça federal/trabalho/estadual ou do Distrito Federal",
          "Rendimentos pagos a residentes ou domiciliados no exterior"}) {
        const qsizetype i = textos.indexOf(QString::fromUtf8(titulo));
        if (i >= 0)
            return textos.mid(i, 5).join(u'|');
    }
    return textos.join(u'|').contains(QStringLiteral("Rendimentos recebidos acumuladamente - RRA"))
               ? QStringLiteral("RRA")
               : QString();
}

// The texts of each section: the pages of a section that runs onto more pages, joined.
std::vector<QStringList> paginas(TDadosTotalMensal dados, const TDeclaranteRelatorio& d = empresa()) {
    TResponsaveisRelatorio r;
    r.cpf = QStringLiteral("111.444.777-35");
    r.nome = QStringLiteral("Ana Souza ");
    TGeradorTotalMensalCodigo g(d, r, std::move(dados));
    EXPECT_FALSE(g.Vazio());
    TDocumentoRelatorio doc(g);
    EXPECT_EQ(doc.ProduzConjunto(), TDocumentoRelatorio::Estado::Fim);
    std::vector<QStringList> t;
    QString anterior;
    for (const PaginaPtr& p : doc.Paginas()) {
        const QString s = secao(p->Textos());
        if (!t.empty() && s == anterior)
            t.back() += p->Textos();
        else
            t.push_back(p->Textos());
        anterior = s;
    }
    return t;
}

TEST(TotalMensalCodigo, LinhasEDecimoTerceiroPorCodigo) {
    // The row, the compensation and the suspended block of one declarant's code.
    struct Caso {
        const char* codigo;
        const char* pfPj;
        bool decimo, deducoes, privada, molestia;
    };
    const Caso casos[] = {
        {"0561", "F", true, true, true, true},     {"0588", "A", true, true, true, false},
        {"6904", "F", false, true, false, false},  {"0561", "J", true, false, false, true},
        {"3208", "J", false, false, false, false}, {"5928", "F", false, false, false, true},
        {"3540", "F", true, false, false, false},  {"1895", "F", true, true, true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo + std::string(" ") + c.pfPj);
        TDadosTotalMensal d;
        d.linhas.push_back(linha(0, c.codigo, c.pfPj));
        d.judiciais[{0, d.linhas[0].codigo, d.linhas[0].identificacao}] = {};
        const auto p = paginas(d);
        ASSERT_EQ(p.size(), 1u);
        // Once in the row, once in the compensation, once in the suspended block.
        EXPECT_EQ(p[0].count(QStringLiteral("13º")), c.decimo ? 3 : 0);
        EXPECT_EQ(p[0].count(QStringLiteral("500,00")), c.decimo ? 1 : 0); // the 13th's cell
        EXPECT_EQ(p[0].count(QStringLiteral("Previdência oficial")), c.deducoes ? 2 : 0);
        EXPECT_EQ(p[0].count(QStringLiteral("Dependentes")), c.deducoes ? 2 : 0);
        EXPECT_EQ(p[0].count(QStringLiteral("Pensão alimentícia")), c.deducoes ? 2 : 0);
        // Private pension: in the row as the code says, in the suspended block with the other deductions.
        const qsizetype suspensa = p[0].indexOf(QStringLiteral("Tributação com exigibilidade suspensa"));
        EXPECT_EQ(p[0].mid(0, suspensa).count(QStringLiteral("Previdência privada/Fapi")), c.privada ? 1 : 0);
        EXPECT_EQ(p[0].mid(suspensa).count(QStringLiteral("Previdência privada/Fapi")), c.deducoes ? 1 : 0);
        EXPECT_EQ(p[0].count(QStringLiteral("Pensão/aposentadoria por moléstia grave")), c.molestia ? 1 : 0);
        EXPECT_EQ(p[0].count(QStringLiteral("Imposto retido")), 1);
        EXPECT_TRUE(p[0].contains(QStringLiteral("Compensação judicial")));
        EXPECT_TRUE(p[0].contains(QStringLiteral("Tributação com exigibilidade suspensa")));
    }
}

// Each row's caption stands on its own line above its cells: no caption
// shares a line with the amounts, and no two texts of the code's block overlap.
TEST(TotalMensalCodigo, CadaRotuloEmSuaLinhaSobreAsCelulas) {
    TDadosTotalMensal d;
    d.linhas.push_back(linha(0, "0561"));
    d.judiciais[{0, d.linhas[0].codigo, d.linhas[0].identificacao}] = {};
    TResponsaveisRelatorio r;
    TGeradorTotalMensalCodigo g(empresa(), r, std::move(d));
    TDocumentoRelatorio doc(g);
    ASSERT_EQ(doc.ProduzConjunto(), TDocumentoRelatorio::Estado::Fim);
    std::vector<const TOperacao*> textos;
    qreal topo = 0, rodape = 1e9;
    for (const TOperacao& o : doc.Paginas()[0]->Operacoes()) {
        if (o.texto == QStringLiteral("Código receita"))
            topo = o.retangulo.top();
        if (o.texto == QStringLiteral("Versão 1.3"))
            rodape = o.retangulo.top();
    }
    for (const TOperacao& o : doc.Paginas()[0]->Operacoes())
        if (o.tipo == TOperacao::Tipo::Texto && !o.texto.isEmpty() && o.retangulo.top() >= topo &&
            o.retangulo.top() < rodape)
            textos.push_back(&o);
    ASSERT_GT(textos.size(), 30u);
    const auto acha = [&](const QString& texto) -> const TOperacao* {
        for (const TOperacao* o : textos)
            if (o->texto == texto)
                return o;
        return nullptr;
    };
    const TOperacao* rotulo = acha(QStringLiteral("Rendimentos tributáveis"));
    const TOperacao* janeiro = acha(QStringLiteral("1.000,00"));
    ASSERT_TRUE(rotulo && janeiro);
    EXPECT_LE(rotulo->retangulo.bottom(), janeiro->retangulo.top() + 0.01);
    EXPECT_LT(janeiro->retangulo.top() - rotulo->retangulo.bottom(), 1) << "the cells right under it";
    for (std::size_t i = 0; i < textos.size(); ++i)
        for (std::size_t j = i + 1; j < textos.size(); ++j)
            EXPECT_FALSE(textos[i]->retangulo.intersects(textos[j]->retangulo))
                << textos[i]->texto.toStdString() << " / " << textos[j]->texto.toStdString();
}

// A code's block that runs onto another page is headed there by its code
// line again: no part of a block (compensation, suspended taxation, exempt
// income) opens a page without the code it belongs to. Short blocks ahead of
// the 6904 move its break from one part to another.
TEST(TotalMensalCodigo, BlocoQueContinuaNaPaginaSeguinteRepeteSeuCodigo) {
    const QStringList partes{QStringLiteral("Compensação judicial"),
                             QStringLiteral("Tributação com exigibilidade suspensa"),
                             QStringLiteral("Rendimentos isentos")};
    const char* curtos[] = {"3208", "3223", "3277", "3280", "5204", "5273"};
    QStringList continuacoes6904; // the part each continued 6904 went on with
    for (int antes = 0; antes <= 6; ++antes) {
        SCOPED_TRACE(antes);
        TDadosTotalMensal d;
        for (int k = 0; k < antes; ++k)
            d.linhas.push_back(linha(0, curtos[k]));
        d.linhas.push_back(linha(0, "6904"));
        d.judiciais[{0, QStringLiteral("6904"), d.linhas.back().identificacao}] = {};
        d.isentos[QStringLiteral("6904")].temIsentos = true;
        TGeradorTotalMensalCodigo g(empresa(), {}, std::move(d));
        TDocumentoRelatorio doc(g);
        ASSERT_EQ(doc.ProduzConjunto(), TDocumentoRelatorio::Estado::Fim);
        QString ultimo; // the code line last printed
        for (const PaginaPtr& p : doc.Paginas()) {
            const QStringList t = p->Textos();
            const qsizetype codigo = t.indexOf(QStringLiteral("Código receita"));
            qsizetype parte = -1;
            for (const QString& nome : partes)
                if (const qsizetype i = t.indexOf(nome); i >= 0 && (parte < 0 || i < parte))
                    parte = i;
            if (parte >= 0) {
                ASSERT_GE(codigo, 0) << "page " << p->NumeroImpresso() << " opens with "
                                     << t[parte].toStdString() << " of no code";
                EXPECT_LT(codigo, parte) << "page " << p->NumeroImpresso();
            }
            if (codigo < 0)
                continue;
            ASSERT_LT(codigo + 2, t.size());
            if (t[codigo + 1] == ultimo && ultimo.startsWith(QStringLiteral("6904")))
                continuacoes6904 << t[codigo + 2];
            ultimo = t[t.lastIndexOf(QStringLiteral("Código receita")) + 1];
        }
    }
    EXPECT_TRUE(continuacoes6904.contains(QStringLiteral("Tributação com exigibilidade suspensa")))
        << continuacoes6904.join(u',').toStdString();
}

TEST(TotalMensalCodigo, IsentosPorTipoDeAnexo) {
    TDadosTotalMensal d;
    d.linhas = {linha(0, "0561"), linha(1, "0561", "F", "334445550001", "FUNDO ALFA"),
                linha(2, "0561", "F", "0002222", "")};
    TIsentoMensal& i = d.isentos[QStringLiteral("0561")];
    i.temIsentos = true;
    i.valores[TIsentoMensal::Rip65][0] = 100 * kReal;
    i.outro = 70 * kReal;
    i.lucroDividendo = 33 * kReal;
    i.bolsa[12] = 9 * kReal;
    const auto p = paginas(d);
    ASSERT_EQ(p.size(), 3u);
    // The declarant's code: every row, the annual ones included.
    for (const char* r :
         {"Rendimentos isentos", "Parcela isenta de aposentadoria - 65 anos", "Bolsa médico-residente",
          "Lucros e dividendos pagos a partir de 1996", "Outros", "70,00", "33,00", "9,00"})
        EXPECT_TRUE(p[0].contains(QString::fromUtf8(r))) << r;
    // A fund's code: no exempt block.
    EXPECT_TRUE(p[1].contains(QStringLiteral("Fundo ou clube de investimento")));
    EXPECT_TRUE(p[1].contains(QStringLiteral("33.444.555/0001-81")));
    EXPECT_FALSE(p[1].contains(QStringLiteral("Rendimentos isentos")));
    // A process's code: the code's exempt values without the annual rows.
    EXPECT_TRUE(p[2].contains(QStringLiteral("Rendimentos isentos")));
    EXPECT_TRUE(p[2].contains(QStringLiteral("100,00")));
    EXPECT_FALSE(p[2].contains(QStringLiteral("Outros")));
    EXPECT_FALSE(p[2].contains(QStringLiteral("Lucros e dividendos pagos a partir de 1996")));

    // Codes of annual exempt income: no month headings; copa with the indicator only.
    TDadosTotalMensal a;
    a.linhas = {linha(0, "0588"), linha(0, "3223", "A")};
    a.isentos[QStringLiteral("0588")].temIsentos = true;
    a.isentos[QStringLiteral("3223")].temIsentos = true;
    a.isentos[QStringLiteral("3223")].outro = 5 * kReal;
    TDeclaranteRelatorio copa = empresa();
    copa.copa = true;
    const auto q = paginas(a, copa);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].count(QStringLiteral("Voluntário copa")), 1);
    EXPECT_EQ(q[0].count(QStringLiteral("Parcela isenta de aposentadoria - 65 anos")), 1); // 0588's only
    EXPECT_FALSE(paginas(a)[0].contains(QStringLiteral("Voluntário copa")));
}

TEST(TotalMensalCodigo, CadaProcessoComSeuNumeroEAdvogadoEmSuaPagina) {
    TDadosTotalMensal d;
    d.linhas = {linha(2, "5936", "A", "0002222", ""), linha(2, "5928", "F", "00012345620128010001", ""),
                linha(2, "1895", "F", "0003333", "")};
    d.advogados[QStringLiteral("00012345620128010001")] = {QStringLiteral("1"), QStringLiteral("555666777"),
                                                           QStringLiteral("ADVOGADO SILVA")};
    d.advogados[QStringLiteral("0002222")] = {QStringLiteral("2"), QStringLiteral("445556660001"),
                                              QStringLiteral("FORNECEDORA LTDA")};
    d.advogados[QStringLiteral("0003333")] = {QStringLiteral("0"), {}, {}};
    // The 20-character number keeps its judicial block.
    d.judiciais[{2, QStringLiteral("5928"), QStringLiteral("00012345620128010001")}]
        .valores[TJudicialMensal::Deposito][4] = 50 * kReal;
    const auto p = paginas(d);
    ASSERT_EQ(p.size(), 3u);
    // No own items: the first process on page 1, under the declarant block.
    EXPECT_TRUE(p[0].contains(QStringLiteral("Responsável pelo preenchimento")));
    EXPECT_FALSE(p[1].contains(QStringLiteral("Responsável pelo preenchimento")));
    // Rows come by number as text.
    EXPECT_TRUE(p[0].contains(QStringLiteral("00012345620128010001")));
    EXPECT_TRUE(p[0].contains(QStringLiteral("555.666.777-20")));
    EXPECT_TRUE(p[0].contains(QStringLiteral("Advogado")));
    EXPECT_TRUE(p[0].contains(QStringLiteral("ADVOGADO SILVA")));
    EXPECT_TRUE(p[0].contains(QStringLiteral("Tributação com exigibilidade suspensa")));
    EXPECT_TRUE(p[1].contains(QStringLiteral("0002222")));
    EXPECT_TRUE(p[1].contains(QStringLiteral("44.555.666/0001-81")));
    EXPECT_TRUE(p[1].contains(QStringLiteral("Escritório de advocacia")));
    EXPECT_FALSE(p[1].contains(QStringLiteral("ADVOGADO SILVA")));
    EXPECT_FALSE(p[1].contains(QStringLiteral("Tributação com exigibilidade suspensa")));
    EXPECT_TRUE(p[2].contains(QStringLiteral("0003333")));
    EXPECT_TRUE(p[2].contains(QStringLiteral("Advogado/Escritório de advocacia")));
    for (const auto& pagina : p)
        EXPECT_EQ(pagina.count(QStringLiteral("Justiça federal/trabalho/estadual ou do Distrito Federal")),
                  1);
}

TEST(TotalMensalCodigo, OrdemDosCodigosRraEExterior) {
    TDadosTotalMensal d;
    // Given out of order: printed by kind, annex and code as text.
    d.linhas = {linha(4, "9999", "J", "REMESSA", "REMESSA"),
                linha(0, "3208", "J"),
                linha(0, "0588"),
                linha(3, "1889", "F", "RRA", "RRA"),
                linha(0, "0561"),
                linha(4, "0473", "J", "REMESSA", "REMESSA")};
    d.descricoes = {{QStringLiteral("0561"), QStringLiteral("Trabalho assalariado")},
                    {QStringLiteral("0588"), QStringLiteral("Trabalho sem vínculo")},
                    {QStringLiteral("3208"), QStringLiteral("Aluguéis")},
                    {QStringLiteral("1889"), QStringLiteral("Rendimentos acumulados")}};
    TRemessaMensal r;
    r.descricao = QStringLiteral("Juros");
    r.rendimento[6] = 15'000'100;
    r.irrf[6] = 150 * kReal;
    r.total = 15'000'100;
    r.irTotal = 150 * kReal;
    d.remessas[QStringLiteral("0473")] = r;
    d.remessas[QStringLiteral("9999")].rendimento[7] = 20 * kReal;
    d.remessas[QStringLiteral("9999")].total = 20 * kReal;
    for (const char* tipo : {"1", "2"}) {
        TRraMensal m;
        m.tipo = QString::fromLatin1(tipo);
        m.meses[TRraMensal::Rendimento][2] = 77 * kReal;
        m.total[TRraMensal::Rendimento] = 77 * kReal;
        d.rra.push_back(m);
    }
    const auto p = paginas(d);
    ASSERT_EQ(p.size(), 3u);
    const QStringList codigos{QStringLiteral("0561 - Trabalho assalariado"),
                              QStringLiteral("0588 - Trabalho sem vínculo"),
                              QStringLiteral("3208 - Aluguéis")};
    qsizetype anterior = -1;
    for (const QString& c : codigos) {
        const qsizetype pos = p[0].indexOf(c);
        EXPECT_GT(pos, anterior) << c.toStdString();
        anterior = pos;
    }
    // One RRA page with both kinds, no annex identification.
    EXPECT_TRUE(p[1].contains(QStringLiteral("Rendimentos recebidos acumuladamente - RRA - Declarante")));
    EXPECT_TRUE(p[1].contains(QStringLiteral("Rendimentos recebidos acumuladamente - RRA - Justiça")));
    EXPECT_EQ(p[1].count(QStringLiteral("1889 - Rendimentos acumulados")), 2);
    EXPECT_EQ(p[1].count(QStringLiteral("Despesa com ação judicial")), 2);
    EXPECT_EQ(p[1].count(QStringLiteral("77,00")), 4); // March and the total of each kind
    EXPECT_FALSE(p[1].contains(QStringLiteral("13º")));
    // The payments abroad: one row per code, the code without description too.
    EXPECT_TRUE(p[2].contains(QStringLiteral("Rendimentos pagos a residentes ou domiciliados no exterior")));
    EXPECT_LT(p[2].indexOf(QStringLiteral("0473 - Juros")), p[2].indexOf(QStringLiteral("9999 - ")));
    EXPECT_EQ(p[2].count(QStringLiteral("1.500,01")), 2); // July and the total
    EXPECT_EQ(p[2].count(QStringLiteral("150,00")), 2);   // July's tax and its total
    EXPECT_EQ(p[2].count(QStringLiteral("20,00")), 2);
    EXPECT_FALSE(p[2].contains(QStringLiteral("13º")));
    // The declarant block on the first page only, the footer on every page.
    for (std::size_t k = 0; k < p.size(); ++k) {
        EXPECT_EQ(p[k].contains(QStringLiteral("Responsável pelo preenchimento")), k == 0) << k;
        EXPECT_TRUE(p[k].contains(QStringLiteral("Declarante: 11.222.333/0001-81"))) << k;
        EXPECT_TRUE(p[k].contains(QStringLiteral("Total mensal por código"))) << k;
    }
}

TEST(TotalMensalCodigo, PessoaSemResponsavelELinhaVazia) {
    TDeclaranteRelatorio pf = empresa();
    pf.pessoaFisica = true;
    pf.niFormatado = QStringLiteral("123.456.789-09");
    TDadosTotalMensal d;
    d.linhas = {linha(0, "0561")};
    TGeradorTotalMensalCodigo g(pf, {}, d);
    TDocumentoRelatorio doc(g);
    ASSERT_EQ(doc.ProduzConjunto(), TDocumentoRelatorio::Estado::Fim);
    const QStringList t = doc.Paginas().front()->Textos();
    EXPECT_TRUE(t.contains(QStringLiteral("CPF")));
    EXPECT_TRUE(t.contains(QStringLiteral("Nome")));
    EXPECT_FALSE(t.contains(QStringLiteral("Nome empresarial")));
    EXPECT_FALSE(t.contains(QStringLiteral("Responsável perante o CNPJ")));

    // RRA items of no kind: no RRA page.
    TDadosTotalMensal semTipo;
    semTipo.linhas = {linha(0, "0561"), linha(3, "1889", "F", "RRA", "RRA")};
    EXPECT_EQ(paginas(semTipo).size(), 1u);

    TGeradorTotalMensalCodigo vazio(empresa(), {}, {});
    EXPECT_TRUE(vazio.Vazio());
}

} // namespace
} // namespace zorv::test

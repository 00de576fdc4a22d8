/*
 * Checks the health plan search on rows held in memory, first its filter functions alone and then
 * the windows for operators and for plan holders. A window starts with an empty grid, btnExecutar
 * fills it with the rows that pass the filters, and a choice reports the row's id as text through
 * the callback given to the constructor. The texts typed stay in their boxes from one search to
 * the next, so each step depends on those before it.
 */
#include "editor/ui/TfrmPesquisarPlanoSaude.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "model/CodecNi.h"
#include "support/RecordingUiHooks.h"
#include "support/Telas.h"

namespace zorv::test {
namespace {

// The CNPJs are stored without their two check digits and the ANS numbers with their hyphen. The
// first two ANS numbers both begin with 1234, which the partial search relies on.
std::vector<TLinhaOperadoraPlano> operadoras() {
    return {{11, QStringLiteral("112223330001"), QStringLiteral("12345-5"), QStringLiteral("OPERADORA ALFA")},
            {12, QStringLiteral("998877660001"), QStringLiteral("12340-1"), QStringLiteral("BETA SAUDE")},
            {13, QStringLiteral("445566770001"), QStringLiteral("54321-0"), QStringLiteral("GAMA O'NEIL")}};
}

// Numbers match with or without their punctuation and also by their first digits: 123455 finds
// 12345-5, and 1234 finds 12345-5 and 12340-1. Names are compared with their case, so "operadora"
// does not find OPERADORA ALFA.
TEST(PesquisaPlanoSaude, FiltrosDaOperadora) {
    // The stored twelve digits completed with check digits and masked, as a user would type them;
    // the filter must still match the shorter stored form.
    const QString cnpjCompleto = codecni::Mascara(codecni::ComDigitosCnpj(QStringLiteral("112223330001")));
    struct Caso {
        const char* nome;
        QString cnpj, ans, texto;
        QList<int> esperado;
    } casos[] = {
        {"vazio", {}, {}, {}, {11, 12, 13}},
        {"ANS completo", {}, QStringLiteral("123455"), {}, {11}},
        {"ANS parcial", {}, QStringLiteral("1234"), {}, {11, 12}},
        {"nome em outra caixa", {}, {}, QStringLiteral("operadora"), {}},
        {"nome com apóstrofo", {}, {}, QStringLiteral("GAMA O'"), {13}},
        {"CNPJ completo", cnpjCompleto, {}, {}, {11}},
        {"CNPJ parcial", QStringLiteral("9988"), {}, {}, {12}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QList<int> achados;
        for (const auto& o : operadoras())
            if (FiltroPesquisaPlanoSaude::AtendeOperadora(o, c.cnpj, c.ans, c.texto))
                achados << o.Id;
        EXPECT_EQ(achados, c.esperado);
    }
    const TLinhaTitularPlano titular{7, QStringLiteral("529982247"), QStringLiteral("MARIA"), 0, 11};
    EXPECT_TRUE(FiltroPesquisaPlanoSaude::AtendeTitular(titular, QStringLiteral("529.982.247-25"), {}));
    EXPECT_TRUE(
        FiltroPesquisaPlanoSaude::AtendeTitular(titular, QStringLiteral("5299"), QStringLiteral("MAR")));
    // The case counts for holders too: "MAR" matches MARIA above, "maria" does not.
    EXPECT_FALSE(FiltroPesquisaPlanoSaude::AtendeTitular(titular, {}, QStringLiteral("maria")));
}

TEST(PesquisaPlanoSaude, JanelaDaOperadoraPosiciona) {
    hooks().reset();
    QString posicionado;
    TfrmPesquisarPlanoSaude d(operadoras(), [&](const QString& id) { posicionado = id; });
    auto* grade = controle<QTableView>(&d, QStringLiteral("grdPesquisa"));
    auto* posicionar = controle<QPushButton>(&d, QStringLiteral("btnPosicionar"));
    ASSERT_TRUE(grade && posicionar);
    EXPECT_EQ(d.Linhas(), 0) << "no rows until a search runs";
    Q_EMIT grade->doubleClicked(QModelIndex());
    EXPECT_TRUE(posicionado.isEmpty()) << "a double click on the empty grid does nothing";

    controle<QPushButton>(&d, QStringLiteral("btnExecutar"))->click();
    EXPECT_EQ(d.Linhas(), 3);
    EXPECT_TRUE(posicionar->isEnabled());
    d.show();
    salvaTela(&d, QStringLiteral("TfrmPesquisarPlanoSaude"));

    controle<QLineEdit>(&d, QStringLiteral("edtNome"))->setText(QStringLiteral("nada"));
    controle<QPushButton>(&d, QStringLiteral("btnExecutar"))->click();
    // The count runs from the reset at the top, so it also shows that the first search, which
    // found three rows, gave no message.
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_EQ(hooks().messages[0].text,
              QStringLiteral("Nenhum registro encontrado para o critério de pesquisa informado."));
    EXPECT_FALSE(posicionar->isEnabled());

    // Needed before the next search: "nada" left in the name box would exclude every operator. The
    // number 123401 then leaves only 12340-1, whose id is 12.
    controle<QPushButton>(&d, QStringLiteral("btnLimpar"))->click();
    controle<QLineEdit>(&d, QStringLiteral("edtRegistroANS"))->setText(QStringLiteral("123401"));
    controle<QPushButton>(&d, QStringLiteral("btnExecutar"))->click();
    ASSERT_EQ(d.Linhas(), 1);
    posicionar->click();
    EXPECT_EQ(posicionado, QStringLiteral("12"));
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST(PesquisaPlanoSaude, JanelaDoTitular) {
    hooks().reset();
    QString posicionado;
    std::vector<TLinhaTitularPlano> titulares{
        {7, QStringLiteral("529982247"), QStringLiteral("MARIA SILVA"), 0, 11},
        {8, QStringLiteral("11144477735"), QStringLiteral("JOAO SOUZA"), 0, 11}};
    // An operator not stored shows nothing.
    TfrmPesquisarPlanoSaudeTitular::Executa(
        titulares, 0, [&](const QString& id) { posicionado = id; }, nullptr);
    EXPECT_TRUE(posicionado.isEmpty());

    TfrmPesquisarPlanoSaudeTitular d(titulares, [&](const QString& id) { posicionado = id; });
    controle<QPushButton>(&d, QStringLiteral("btnExecutar"))->click();
    EXPECT_EQ(d.Linhas(), 2);
    d.show();
    salvaTela(&d, QStringLiteral("TfrmPesquisarPlanoSaudeTitular"));
    // All eleven digits are typed while this holder is stored with nine, without the check digits,
    // and is still found.
    controle<QLineEdit>(&d, QStringLiteral("edtCPF"))->setText(QStringLiteral("52998224725"));
    controle<QPushButton>(&d, QStringLiteral("btnExecutar"))->click();
    ASSERT_EQ(d.Linhas(), 1);
    // The index is invalid, as in the double click on the empty grid of the operators' window, but
    // here a row exists and is taken, so holder 7 is reported.
    Q_EMIT controle<QTableView>(&d, QStringLiteral("grdPesquisa"))->doubleClicked(QModelIndex());
    EXPECT_EQ(posicionado, QStringLiteral("7"));
}

} // namespace
} // namespace zorv::test

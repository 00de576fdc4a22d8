// The information page's rules without the page.

#include <gtest/gtest.h>

#include <functional>

#include <QFrame>
#include <QHash>
#include <QLabel>

#include "editor/TRegrasInformacoesZorv.h"
#include "editor/TFichaResponsaveis.h"
#include "editor/ui/TFrInformacoesZorv.h"
#include "model/IObservador.h"
#include "model/TResponsavel.h"
#include "model/TErro.h"
#include "model/TZorv.h"
#include "support/DeclaracoesDeTeste.h"
#include "support/RecordingUiHooks.h"

namespace zorv::test {
namespace {

using I = TRegrasInformacoesZorv::Indicador;

// With a CPF the nature plays no part: 9 and 0 give the same rows. With a CNPJ, 0 and 8 give the
// full list, 1 and 2 the short one, 3 and 4 the one for funds, and 5 that same list with
// SocioOstensivo before Especial. QList compares element by element, so the order of the rows
// counts too.
TEST(FichaInformacoes, LinhasDeIndicadoresPorTipoENatureza) {
    const QList<I> pessoa = {I::ServicoNotarial, I::PlanoSaude, I::Remessa, I::Especial};
    const QList<I> completa = {I::PlanoSaude,     I::FC,   I::Depositario, I::Remessa,
                               I::SocioOstensivo, I::Copa, I::Especial};
    const QList<I> curta = {I::PlanoSaude, I::Remessa, I::Especial};
    const QList<I> fundos = {I::PlanoSaude, I::FC, I::Depositario, I::Remessa, I::Especial};
    const QList<I> socio = {I::PlanoSaude, I::FC, I::Depositario, I::Remessa, I::SocioOstensivo, I::Especial};
    struct Caso {
        bool cpf;
        quint8 natureza;
        QList<I> linhas;
    };
    for (const Caso& c : {Caso{true, 9, pessoa}, Caso{true, 0, pessoa}, Caso{false, 0, completa},
                          Caso{false, 8, completa}, Caso{false, 1, curta}, Caso{false, 2, curta},
                          Caso{false, 3, fundos}, Caso{false, 4, fundos}, Caso{false, 5, socio}}) {
        // The cast matters: quint8 is an unsigned char and would be printed as a character, not as
        // a number.
        SCOPED_TRACE(testing::Message() << c.cpf << " " << int(c.natureza));
        EXPECT_EQ(TRegrasInformacoesZorv::Linhas(c.cpf, c.natureza), c.linhas);
    }
}

TEST(FichaInformacoes, ValoresDosIndicadoresEmSimENao) {
    DeclaracoesDeTeste d;
    TZorv& z = d.Nova(QStringLiteral("11222333000181"));
    z.SetCopa(1);
    z.SetPlanoSaude(0);
    // The model holds 1 or 0; Valor picks the field that belongs to the indicator and TextoSimNao
    // turns it into the word shown.
    EXPECT_EQ(TRegrasInformacoesZorv::TextoSimNao(TRegrasInformacoesZorv::Valor(z, I::Copa)),
              QStringLiteral("Sim"));
    EXPECT_EQ(TRegrasInformacoesZorv::TextoSimNao(TRegrasInformacoesZorv::Valor(z, I::PlanoSaude)),
              QStringLiteral("Não"));
    const TFrInformacoesZorv pagina;
    EXPECT_EQ(pagina.Linha(I::SocioOstensivo).painel->objectName(), QStringLiteral("pnlSocioOstensivo"));
}

// The page's row of each indicator: its own panel, named for it, holding the
// label of its value.
TEST(FichaInformacoes, CadaIndicadorTemSuaLinhaNaPagina) {
    const TFrInformacoesZorv pagina;
    const struct {
        I indicador;
        const char* nome;
    } casos[] = {{I::ServicoNotarial, "ServicoNotarial"},
                 {I::PlanoSaude, "PlanoSaude"},
                 {I::FC, "FC"},
                 {I::Depositario, "Depositario"},
                 {I::Remessa, "Remessa"},
                 {I::SocioOstensivo, "SocioOstensivo"},
                 {I::Copa, "Copa"},
                 {I::Especial, "Especial"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const TFrInformacoesZorv::LinhaIndicador linha = pagina.Linha(c.indicador);
        // A missing widget ends the test here, before the lines below would use a null pointer.
        ASSERT_TRUE(linha.painel && linha.valor);
        EXPECT_EQ(linha.painel->objectName(), QStringLiteral("pnl") + QLatin1String(c.nome));
        EXPECT_EQ(linha.valor->objectName(), QStringLiteral("lbl") + QLatin1String(c.nome));
        EXPECT_TRUE(linha.painel->isAncestorOf(linha.valor));
    }
}

// The year decides first: 1998 gives message 24 for a CPF and a CNPJ alike. Otherwise the kind
// decides, 23 for a CPF and 22 for a CNPJ, and the 1999 case pins down the limit.
TEST(FichaInformacoes, AvisoDaRetificadoraPorAnoETipo) {
    struct Caso {
        bool cpf;
        const char* ano;
        quint16 codigo;
    };
    // Years before 1999 cannot be opened by this program; the rule is kept on the year's text.
    for (const Caso& c : {Caso{false, "1998", 24}, Caso{true, "1998", 24}, Caso{false, "2012", 22},
                          Caso{true, "2012", 23}, Caso{false, "1999", 22}}) {
        SCOPED_TRACE(c.ano);
        hooks().reset();
        TRegrasInformacoesZorv::AvisaRetificadora(QString::fromLatin1(c.ano), c.cpf);
        ASSERT_EQ(hooks().messages.size(), 1);
        // Message 24 alone takes the year as its argument; 22 and 23 are built with empty text.
        EXPECT_EQ(hooks().messages.at(0).text,
                  TErro::FormataMensagem(c.codigo, c.codigo == 24 ? QString::fromLatin1(c.ano) : QString()));
        EXPECT_EQ(hooks().messages.at(0).caption, QStringLiteral("Aviso"));
    }
    // The expected text above comes from FormataMensagem too, so this checks on its own that the
    // year really gets into the message.
    EXPECT_TRUE(TErro::FormataMensagem(Msg::RetificadoraSoComAlteracoes, QStringLiteral("1998"))
                    .contains(QStringLiteral("1998")));

    // A declaration gives its own year and kind.
    DeclaracoesDeTeste d;
    hooks().reset();
    // This overload reads year and kind from the declaration: 2003 is not before 1999 and the
    // number is a CPF, which leads to the message for a natural person.
    TRegrasInformacoesZorv::AvisaRetificadora(d.Nova(QStringLiteral("11144477735"), QStringLiteral("2003")));
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_EQ(hooks().messages.at(0).text,
              TErro::FormataMensagem(Msg::RetificadoraIntegralPessoaFisica, QString()));
}

// December has no later months to lose, so it passes without a question. For the other months
// tried, the result is the user's answer.
TEST(FichaInformacoes, EncerramentoPerguntaForaDeDezembro) {
    hooks().reset();
    EXPECT_TRUE(TRegrasInformacoesZorv::ConfirmaEncerramento(QDate(2012, 12, 15)));
    EXPECT_TRUE(hooks().messages.isEmpty());
    // Answers are used up in order: March takes the No and returns false, January takes the Yes
    // and returns true.
    hooks().answers = {UiHooks::ResultNo, UiHooks::ResultYes};
    EXPECT_FALSE(TRegrasInformacoesZorv::ConfirmaEncerramento(QDate(2012, 3, 15)));
    EXPECT_TRUE(TRegrasInformacoesZorv::ConfirmaEncerramento(QDate(2012, 1, 31)));
    ASSERT_EQ(hooks().messages.size(), 2);
    EXPECT_EQ(hooks().messages.at(0).text,
              QStringLiteral("Todos os valores posteriores ao mês março serão excluídos. Deseja continuar?"));
    EXPECT_EQ(hooks().messages.at(0).caption, QStringLiteral("Confirmação"));
    EXPECT_TRUE(hooks().messages.at(1).text.contains(QStringLiteral("mês janeiro ")));
}

// A date one character short of dd/mm/yyyy gets the year passed in: 15/3/2011 becomes 15/3/2012. A
// day typed as a lone 0 is completed too, 0/03/2011 to 01/03/2012. The full ten characters of
// 15/03/2011 keep their own year, and empty text stays empty.
TEST(FichaInformacoes, AjudaDeDigitacaoDaDataDoEvento) {
    struct Caso {
        const char* digitado;
        const char* resultado;
    };
    for (const Caso& c :
         {Caso{"5/03/2011", "5/03/2012"}, Caso{"0/03/2011", "01/03/2012"}, Caso{"15/3/2011", "15/3/2012"},
          Caso{"5/03/2012", "5/03/2012"}, Caso{"15/03/2011", "15/03/2011"}, Caso{"", ""}}) {
        SCOPED_TRACE(c.digitado);
        EXPECT_EQ(TRegrasInformacoesZorv::CorrigeDataDigitada(QString::fromLatin1(c.digitado),
                                                              QStringLiteral("2012")),
                  QString::fromLatin1(c.resultado));
    }
}

TEST(FichaInformacoes, SemCatalogoNaoGrava) {
    DeclaracoesDeTeste d;
    // A null catalogue is refused even with a declaration at hand, and a null declaration gives
    // false as well.
    EXPECT_FALSE(TRegrasInformacoesZorv::Salva(&d.Nova(QStringLiteral("11144477735")), nullptr));
    EXPECT_FALSE(TRegrasInformacoesZorv::Salva(nullptr, nullptr));
}

// Counts the changes each watched value tells.
class Contador final : public IObservador {
public:
    // The hash inserts 0 for a value not seen before, so its first notice counts as 1.
    void ObservavelAlterado(IObservavel* v) override { ++avisos[v]; }
    void ObservavelDestruido(IObservavel*) override {}
    // Keyed by the address of the value. One that sent no notice has no entry, and value() then
    // gives 0, which fails the check for at least 1.
    QHash<IObservavel*, int> avisos;
};

// Limpa, and Aplica with no row or with a row lacking contact data, have to empty all six contact
// fields and notify for each, or an observer would go on showing the previous person's data.
TEST(FichaResponsaveis, LimparEAplicarAvisamCadaValor) {
    TFichaResponsaveis::Linha semContato;
    semContato.nrPf = QStringLiteral("987654321");
    semContato.nome = QStringLiteral("JOAO");
    const struct {
        const char* caso;
        std::function<void(TResponsavel&)> acao;
    } casos[] = {
        {"Limpa", [](TResponsavel& r) { TFichaResponsaveis::Limpa(r); }},
        {"Aplica sem linha",
         [](TResponsavel& r) { TFichaResponsaveis::Aplica(r, QStringLiteral("52998224725"), nullptr); }},
        {"Aplica sem contato",
         [&](TResponsavel& r) { TFichaResponsaveis::Aplica(r, QStringLiteral("98765432100"), &semContato); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TResponsavel r;
        r.AtribuiNi(QStringLiteral("11144477735"));
        r.Email.Opcional = true;
        r.Telefone.DDD.SetTexto(QStringLiteral("61"));
        r.Telefone.Numero.SetTexto(QStringLiteral("33334444"));
        r.Telefone.Ramal.SetTexto(QStringLiteral("12"));
        r.Fax.DDD.SetTexto(QStringLiteral("61"));
        r.Fax.Numero.SetTexto(QStringLiteral("33335555"));
        r.Email.SetTexto(QStringLiteral("maria@empresa.com.br"));
        TDadoBasico* const contato[] = {&r.Telefone.DDD, &r.Telefone.Numero, &r.Telefone.Ramal,
                                        &r.Fax.DDD,      &r.Fax.Numero,      &r.Email};
        Contador contador;
        for (TDadoBasico* d : contato) {
            // Filling the fields may already have set the flag. Clearing it and adding the
            // observer only now ties what is seen below to the action under test.
            d->SetModificado(false);
            d->AdicionaObservador(&contador);
        }
        c.acao(r);
        for (TDadoBasico* d : contato) {
            EXPECT_TRUE(d->GetTexto().isEmpty());
            EXPECT_GE(contador.avisos.value(d), 1) << d->GetTexto().toStdString();
            EXPECT_TRUE(d->GetModificado());
            // contador is declared after r and so destroyed before it; without this call the
            // fields would be left with a dangling pointer.
            d->RemoveObservador(&contador);
        }
    }
}

} // namespace
} // namespace zorv::test

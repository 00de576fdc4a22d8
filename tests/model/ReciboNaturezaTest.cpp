/*
 * These tests pin four small pieces of the model: the receipt number helpers, the fixed table of
 * legal natures, the plain text items and the section error messages. The receipt helpers work on
 * strings, some of them changing the caller's string in place. The natures object owns its ten
 * entries and also keeps a second list of pointers into them. The text items are checked for their
 * changed mark and for staying silent towards observers.
 */
#include <gtest/gtest.h>

#include "model/TMunicipio.h"
#include "model/TNaturezas.h"
#include "model/TNumeroRecibo.h"
#include "model/TProcesso.h"
#include "model/TVara.h"
#include "model/TwkzErro.h"
#include "RegistroObservador.h"

using namespace zorv;
using zorv::test::RegistroObservador;

TEST(NumeroRecibo, CheckDigitsValidationAndMask) {
    // The function takes the ten digits without check digits. Any other input, such as nine digits
    // or a letter among them, gives an empty string instead of an error.
    EXPECT_EQ(TNumeroRecibo::CalculaDigitosRecibo(QStringLiteral("0000000001")), "91");
    EXPECT_EQ(TNumeroRecibo::CalculaDigitosRecibo(QStringLiteral("1234567890")), "91");
    EXPECT_EQ(TNumeroRecibo::CalculaDigitosRecibo(QStringLiteral("000000000")), "");
    EXPECT_EQ(TNumeroRecibo::CalculaDigitosRecibo(QStringLiteral("00000000a1")), "");

    struct Caso {
        const char16_t* texto;
        Msg codigo;
    };
    // Validation wants exactly twelve digits. 000000000192 differs from a valid number only in its
    // last digit, twelve zeros fail because their own check digits are not 00, and eleven digits,
    // thirteen digits and an empty text are refused too.
    for (const Caso& c :
         {Caso{u"000000000191", Msg::SemErro}, Caso{u"123456789091", Msg::SemErro},
          Caso{u"000000000192", Msg::NumeroReciboInvalido}, Caso{u"000000000000", Msg::NumeroReciboInvalido},
          Caso{u"00000000191", Msg::NumeroReciboInvalido}, Caso{u"0000000001910", Msg::NumeroReciboInvalido},
          Caso{u"", Msg::NumeroReciboInvalido}})
        EXPECT_EQ(TNumeroRecibo::ValidaRecibo(QString::fromUtf16(c.texto)), c.codigo)
            << QString::fromUtf16(c.texto).toStdString();

    QString recibo = QStringLiteral("000000000191");
    TNumeroRecibo::FormataRecibo(recibo);
    EXPECT_EQ(recibo, "00.00.00.00.01-91");
    // Removing the mask both returns the bare digits and rewrites the argument, which the next
    // expectation confirms.
    EXPECT_EQ(TNumeroRecibo::RetiraMascaraRecibo(recibo), "000000000191");
    EXPECT_EQ(recibo, "000000000191");
    // A text that is not twelve characters long is left exactly as it came, so formatting never
    // produces a partial mask here.
    for (const char16_t* texto : {u"00000000019", u"0000000001910"}) {
        QString t = QString::fromUtf16(texto);
        TNumeroRecibo::FormataRecibo(t);
        EXPECT_EQ(t, QString::fromUtf16(texto));
    }
}

TEST(Naturezas, TableOfTheTenNatures) {
    TNaturezas naturezas;
    ASSERT_EQ(naturezas.GetItens().size(), 10u);
    struct Linha {
        const char16_t* descricao;
        const char* flags; // notarial, health plan, funds, judicial, abroad, partner, events
    };
    // The row position is the nature's code. Codes 5, 6 and 7 are present but have no description
    // and permit nothing, so a lookup of them still returns an entry.
    const Linha tabela[] = {
        {u"Pessoa jurídica de direito privado", "0111111"},
        {u"Órgãos, autarquias e fundações da administração pública federal", "0100100"},
        {u"Órgãos, autarquias e fundações da administração pública estadual, municipal ou do distrito "
         u"federal",
         "0100100"},
        {u"Empresa pública ou sociedade de economia mista federal", "0111100"},
        {u"Empresa pública ou sociedade de economia mista estadual, municipal ou do distrito federal",
         "0111100"},
        {u"", "0000000"},
        {u"", "0000000"},
        {u"", "0000000"},
        {u"Entidade com alteração de natureza jurídica (uso restrito)", "0111111"},
        {u"Pessoa Física", "1100100"},
    };
    for (quint8 codigo = 0; codigo < 10; ++codigo) {
        const TNatureza* n = naturezas.BuscaPorCodigo(codigo);
        ASSERT_NE(n, nullptr);
        // The lookup hands out the stored entry itself, not a copy, and the entry's index equals
        // its code.
        EXPECT_EQ(n, naturezas.GetItens()[codigo].get());
        EXPECT_EQ(n->GetCodigo(), codigo);
        EXPECT_EQ(n->GetDescricao(), QString::fromUtf16(tabela[codigo].descricao));
        // The order here must match the columns of the flags string, because both are compared by
        // index.
        const bool flags[] = {n->PermiteServicoNotarial,
                              n->PermitePlanoSaude,
                              n->PermiteAdministradoraFundos,
                              n->PermiteDepositarioJudicial,
                              n->PermiteRemessa,
                              n->PermiteSocioOstensivo,
                              n->PermiteCopa};
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(flags[i], tabela[codigo].flags[i] == '1') << int(codigo) << " flag " << i;
    }
    EXPECT_EQ(naturezas.BuscaPorCodigo(10), nullptr);

    EXPECT_TRUE(naturezas.GetDisponiveis().isEmpty());
    // The available list keeps insertion order, so code 9 stays ahead of code 0. Clearing it
    // leaves the ten entries in place.
    naturezas.AdicionaDisponivel(naturezas.BuscaPorCodigo(9));
    naturezas.AdicionaDisponivel(naturezas.BuscaPorCodigo(0));
    ASSERT_EQ(naturezas.GetDisponiveis().size(), 2);
    EXPECT_EQ(naturezas.GetDisponiveis()[0]->GetCodigo(), 9);
    naturezas.LimpaDisponiveis();
    EXPECT_TRUE(naturezas.GetDisponiveis().isEmpty());
    EXPECT_EQ(naturezas.GetItens().size(), 10u);
}

TEST(ItemTextos, AcceptAnyTextMarkChangedAndTellNobody) {
    QList<RegistroObservador::Evento> eventos;
    RegistroObservador observador(&eventos, QStringLiteral("o"));
    TMunicipio municipio;
    municipio.AdicionaObservador(&observador);
    EXPECT_FALSE(municipio.GetModificado());
    municipio.SetTexto(QStringLiteral(" São Paulo; #\\ "));
    EXPECT_EQ(municipio.GetTexto(), " São Paulo; #\\ ");
    EXPECT_TRUE(municipio.GetModificado());
    // The mark is reset first, so that the next expectation proves that storing an empty text also
    // counts as a change.
    municipio.SetModificado(false);
    municipio.SetTexto(QString());
    EXPECT_TRUE(municipio.GetModificado());
    EXPECT_TRUE(eventos.isEmpty());

    TVara origem;
    TVara destino;
    origem.SetTexto(QStringLiteral("1ª Vara"));
    destino.SetModificado(false);
    // Copying carries the text over without marking the destination as changed, unlike SetTexto.
    origem.CopiaPara(destino);
    EXPECT_EQ(destino.GetTexto(), "1ª Vara");
    EXPECT_FALSE(destino.GetModificado());

    TProcesso processo;
    processo.SetTexto(QStringLiteral("123"));
    processo.Limpa();
    EXPECT_EQ(processo.GetTexto(), "");
    EXPECT_EQ(processo.GetTextoFormatado(), "");
    EXPECT_TRUE(processo.GetModificado());
}

TEST(WkzErro, MessagesOfTheSections) {
    const TwkzErro simples(195, 0, 4);
    EXPECT_EQ(simples.Mensagem, "Informe o tipo de beneficiário.");
    EXPECT_EQ(simples.Codigo, 195);
    EXPECT_EQ(simples.Campo, 4);
    EXPECT_EQ(simples.Complemento, "");

    // The complement is woven into the message, before the colon, and is also kept on its own.
    TwkzErro complemento(292, 1, 7, QStringLiteral("no bairro"));
    EXPECT_EQ(complemento.Mensagem, "Caracteres inválidos no bairro: |.");
    EXPECT_EQ(complemento.Complemento, "no bairro");
    EXPECT_EQ(complemento.Indicador, 1);
    complemento.SetMensagem(QStringLiteral("Nome inválido"));
    EXPECT_EQ(complemento.Mensagem, "Nome inválido");
}

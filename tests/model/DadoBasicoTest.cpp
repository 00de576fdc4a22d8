#include <memory>
#include <type_traits>

#include <gtest/gtest.h>

#include "model/TDadoBasico.h"
#include "model/TTexto.h"
#include "RegistroObservador.h"

using namespace zorv;
using zorv::test::RegistroObservador;

// Values are identities: observers point at them, so they cannot be copied,
// and no one frees them through an interface.
static_assert(!std::is_copy_constructible_v<TDadoBasico>);
static_assert(!std::is_copy_assignable_v<TDadoBasico>);
static_assert(!std::is_move_constructible_v<TTexto>);
static_assert(!std::is_destructible_v<IObservavel>);
static_assert(!std::is_destructible_v<IObservador>);

namespace {

class DadoBasico : public ::testing::Test {
protected:
    QList<RegistroObservador::Evento> eventos;
    RegistroObservador primeiro{&eventos, QStringLiteral("primeiro")};
    RegistroObservador segundo{&eventos, QStringLiteral("segundo")};
};

} // namespace

TEST_F(DadoBasico, ModifiedFlagFollowsChangesAndIsClearedSilently) {
    TTexto texto;
    texto.AdicionaObservador(&primeiro);
    EXPECT_FALSE(texto.GetModificado());
    texto.SetTexto(QStringLiteral("abc"));
    EXPECT_TRUE(texto.GetModificado());
    texto.SetModificado(false);
    EXPECT_FALSE(texto.GetModificado());
    EXPECT_EQ(primeiro.Contagem(QStringLiteral("alterado")), 1);
}

TEST_F(DadoBasico, TextIsTrimmedOfBlanksAndControlsAndEverySetNotifies) {
    TTexto texto;
    texto.AdicionaObservador(&primeiro);
    texto.SetTexto(QStringLiteral("  abc  "));
    EXPECT_EQ(texto.GetTexto(), "abc");
    EXPECT_EQ(texto.GetTextoFormatado(), "abc");
    EXPECT_EQ(primeiro.ultimoTexto, "abc"); // read from inside the notification
    texto.SetTexto(QStringLiteral("  abc  "));
    EXPECT_EQ(primeiro.Contagem(QStringLiteral("alterado")), 2);

    texto.SetTexto(QStringLiteral("\t\x01 a b\r\n"));
    EXPECT_EQ(texto.GetTexto(), "a b");
    // Only codes up to 32 are trimmed; a no-break space is text.
    EXPECT_EQ(TTexto::Apara(u"\u00A0x\u00A0"), QStringLiteral("\u00A0x\u00A0"));
    EXPECT_EQ(TTexto::Apara(u"   "), "");

    texto.Limpa();
    EXPECT_EQ(texto.GetTexto(), "");
    EXPECT_EQ(primeiro.Contagem(QStringLiteral("alterado")), 4);
}

TEST_F(DadoBasico, ObserverAddedTwiceIsToldTwiceUntilOneRemoval) {
    TTexto texto;
    texto.AdicionaObservador(&primeiro);
    texto.AdicionaObservador(&primeiro);
    texto.SetTexto(QStringLiteral("x"));
    EXPECT_EQ(primeiro.Contagem(QStringLiteral("alterado")), 2);
    texto.RemoveObservador(&primeiro);
    texto.SetTexto(QStringLiteral("y"));
    EXPECT_EQ(primeiro.Contagem(QStringLiteral("alterado")), 3);
    texto.RemoveObservador(&segundo); // absent: nothing happens
    EXPECT_EQ(texto.QuantidadeObservadores(), 1);
}

TEST_F(DadoBasico, DestructionTellsObserversInOrderThenNothingMore) {
    IObservavel* face = nullptr;
    {
        auto texto = std::make_unique<TTexto>();
        face = texto.get();
        texto->AdicionaObservador(&primeiro);
        texto->AdicionaObservador(&segundo);
        texto->SetTexto(QStringLiteral("a"));
        eventos.clear();
    }
    ASSERT_EQ(eventos.size(), 2);
    EXPECT_EQ(eventos[0].quem, "primeiro");
    EXPECT_EQ(eventos[0].oque, "destruido");
    EXPECT_EQ(eventos[0].sender, face);
    EXPECT_EQ(eventos[1].quem, "segundo");
    EXPECT_EQ(eventos[1].oque, "destruido");
}

TEST_F(DadoBasico, NotifyingDestructionEmptiesTheList) {
    TTexto texto;
    texto.AdicionaObservador(&primeiro);
    texto.NotificaDestruicao();
    EXPECT_EQ(texto.QuantidadeObservadores(), 0);
    texto.SetTexto(QStringLiteral("a"));
    EXPECT_EQ(primeiro.Contagem(QStringLiteral("alterado")), 0);
    EXPECT_EQ(primeiro.Contagem(QStringLiteral("destruido")), 1);
}

TEST_F(DadoBasico, BaseSetterOnlyNotifiesAndBaseTextsAreEmpty) {
    TDadoBasico dado;
    IObservavel& face = dado;
    dado.AdicionaObservador(&primeiro);
    face.SetTexto(QStringLiteral("ignored"));
    EXPECT_EQ(primeiro.Contagem(QStringLiteral("alterado")), 1);
    EXPECT_TRUE(dado.GetModificado());
    EXPECT_EQ(face.GetTexto(), "");
    EXPECT_EQ(dado.GetTextoFormatado(), "");
}

TEST_F(DadoBasico, InterfaceDispatchesToTheValue) {
    TTexto texto;
    IObservavel& face = texto;
    face.SetTexto(QStringLiteral(" z "));
    EXPECT_EQ(face.GetTexto(), "z");
}

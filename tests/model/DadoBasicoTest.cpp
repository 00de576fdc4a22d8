/*
 * Checks how text values and the observers registered on them work together: a set trims the text,
 * marks the value as modified and notifies, while destruction sends one last notice. The fixture's
 * two recording observers write into one shared event log, so tests can check who was told, in
 * what order and how often. A separate table-driven test covers observers that edit the list while
 * a notification is running. The last test covers the value types whose setter marks the value
 * without telling anyone.
 */
#include <memory>
#include <type_traits>

#include <gtest/gtest.h>

#include "model/TDadoBasico.h"
#include "model/TDataLaudo.h"
#include "model/TInMolestia.h"
#include "model/TTexto.h"
#include "RegistroObservador.h"

using namespace zorv;
using zorv::test::RegistroObservador;

// Values are identities: observers point at them, so they cannot be copied,
// and no one frees them through an interface.
static_assert(!std::is_copy_constructible_v<TDadoBasico>);
static_assert(!std::is_copy_assignable_v<TDadoBasico>);
static_assert(!std::is_move_constructible_v<TTexto>);
// std::is_destructible is false when the destructor cannot be called from outside, so deleting
// through an interface pointer does not compile.
static_assert(!std::is_destructible_v<IObservavel>);
static_assert(!std::is_destructible_v<IObservador>);

namespace local_DadoBasicoTest {

class DadoBasico : public ::testing::Test {
protected:
    // Declared before the observers, which hold its address: members are destroyed in reverse
    // order, so the log outlives both of them.
    QList<RegistroObservador::Evento> eventos;
    RegistroObservador primeiro{&eventos, QStringLiteral("primeiro")};
    RegistroObservador segundo{&eventos, QStringLiteral("segundo")};
};

} // namespace local_DadoBasicoTest
using namespace local_DadoBasicoTest;

TEST_F(DadoBasico, ModifiedFlagFollowsChangesAndIsClearedSilently) {
    TTexto texto;
    texto.AdicionaObservador(&primeiro);
    EXPECT_FALSE(texto.GetModificado());
    texto.SetTexto(QStringLiteral("abc"));
    EXPECT_TRUE(texto.GetModificado());
    texto.SetModificado(false);
    EXPECT_FALSE(texto.GetModificado());
    // Still 1 after two flag changes: the set notified once, and clearing the flag through
    // SetModificado added nothing.
    EXPECT_EQ(primeiro.Contagem(QStringLiteral("alterado")), 1);
}

TEST_F(DadoBasico, TextIsTrimmedOfBlanksAndControlsAndEverySetNotifies) {
    TTexto texto;
    texto.AdicionaObservador(&primeiro);
    texto.SetTexto(QStringLiteral("  abc  "));
    EXPECT_EQ(texto.GetTexto(), "abc");
    EXPECT_EQ(texto.GetTextoFormatado(), "abc");
    EXPECT_EQ(primeiro.ultimoTexto, "abc"); // read from inside the notification
    // The trimmed result equals the current text, yet this counts as a second notification; there
    // is no check for an unchanged value.
    texto.SetTexto(QStringLiteral("  abc  "));
    EXPECT_EQ(primeiro.Contagem(QStringLiteral("alterado")), 2);

    // The blank after \x01 also ends the hex escape, which would otherwise take the following
    // letter a as another digit. Tab, code 1 and the blank go from the front, CR and LF from the
    // back, and the inner blank stays.
    texto.SetTexto(QStringLiteral("\t\x01 a b\r\n"));
    EXPECT_EQ(texto.GetTexto(), "a b");
    // Only codes up to 32 are trimmed; a no-break space is text.
    EXPECT_EQ(TTexto::Apara(u"\u00A0x\u00A0"), QStringLiteral("\u00A0x\u00A0"));
    EXPECT_EQ(TTexto::Apara(u"   "), "");

    // Emptying goes through notification too: three sets and this call give the 4 expected below.
    texto.Limpa();
    EXPECT_EQ(texto.GetTexto(), "");
    EXPECT_EQ(primeiro.Contagem(QStringLiteral("alterado")), 4);
}

// The list keeps duplicates and a removal takes out one entry. The first set tells the observer 2
// times, the second only once more, giving 3.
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
    // Kept outside the block so that the address can be compared after the value is gone; it must
    // not be dereferenced by then.
    IObservavel* face = nullptr;
    {
        auto texto = std::make_unique<TTexto>();
        face = texto.get();
        texto->AdicionaObservador(&primeiro);
        texto->AdicionaObservador(&segundo);
        texto->SetTexto(QStringLiteral("a"));
        // Drops the change notices from the set, so that the two entries expected below come from
        // destruction alone.
        eventos.clear();
    }
    // Fatal on purpose, because the lines below index into the list.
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
    // Called by hand on a living value: observers are told once and dropped, so the later set
    // reaches no one although the value itself still works.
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
    // The base class discards the text but still marks itself as modified and notifies, which is
    // why the getters below stay empty.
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

namespace local_DadoBasicoTest {

// An observer that, when told, adds or removes another one (or itself).
class ObservadorQueEdita final : public IObservador {
public:
    ObservadorQueEdita(QList<QString>* ordem, QString nome) : m_ordem(ordem), m_nome(std::move(nome)) {}
    void ObservavelAlterado(IObservavel* sender) override {
        // Logged before the edits, so the order string shows who was told even when the observer
        // then removes itself.
        m_ordem->append(m_nome);
        if (adiciona)
            sender->AdicionaObservador(adiciona);
        if (remove)
            sender->RemoveObservador(remove);
    }
    void ObservavelDestruido(IObservavel* /*sender*/) override {}
    // Null means no edit. Both pointers refer to observers owned by the test.
    IObservador* adiciona = nullptr;
    IObservador* remove = nullptr;

private:
    QList<QString>* m_ordem;
    QString m_nome;
};

} // namespace local_DadoBasicoTest

// Whoever is listed when a change starts is told, whatever the observers do
// to the list meanwhile; the list after the change reflects their edits.
TEST(DadoBasicoLista, ObserversEditingTheListDuringAChangeSeeTheListAsItStoodWhenItStarted) {
    struct Caso {
        const char* nome;
        int listados;         // a, b, c listed first, in that order
        char adicionaQuem;    // who a adds when told ('-' none)
        char removeQuem;      // who a removes when told ('-' none)
        const char* primeira; // told on the first change
        const char* segunda;  // told on the second change
    };
    // With "two, first removes the second" the list starts as a, b. On the first change a removes
    // b, but b is still told, giving "ab"; the second change finds just a. With "one adds itself"
    // the first change gives "a" and leaves a listed twice, hence "aa".
    const Caso casos[] = {
        {"nobody", 0, '-', '-', "", ""},
        {"one alone", 1, '-', '-', "a", "a"},
        {"one removes itself", 1, '-', 'a', "a", ""},
        {"one adds another", 1, 'b', '-', "a", "ab"},
        {"one adds itself", 1, 'a', '-', "a", "aa"},
        {"two, first removes the second", 2, '-', 'b', "ab", "a"},
        {"two, first removes itself", 2, '-', 'a', "ab", "b"},
        {"three, first adds a fourth", 3, 'd', '-', "abc", "abcd"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        QList<QString> ordem;
        ObservadorQueEdita a(&ordem, QStringLiteral("a")), b(&ordem, QStringLiteral("b")),
            c(&ordem, QStringLiteral("c")), d(&ordem, QStringLiteral("d"));
        auto qual = [&](char x) -> IObservador* {
            switch (x) {
            case 'a':
                return &a;
            case 'b':
                return &b;
            case 'c':
                return &c;
            case 'd':
                return &d;
            default:
                return nullptr;
            }
        };
        a.adiciona = qual(caso.adicionaQuem);
        a.remove = qual(caso.removeQuem);
        // Declared after the four observers, so it is destroyed before them and its destruction
        // notice reaches living objects.
        TTexto texto;
        ObservadorQueEdita* todos[] = {&a, &b, &c};
        // At most three are listed up front; d can enter only through an edit made by a.
        for (int i = 0; i < caso.listados; ++i)
            texto.AdicionaObservador(todos[i]);
        texto.SetTexto(QStringLiteral("x"));
        EXPECT_EQ(ordem.join(QString()), QString::fromLatin1(caso.primeira));
        ordem.clear();
        // With the edits switched off, the second change reports the list exactly as the first one
        // left it.
        a.adiciona = nullptr;
        a.remove = nullptr;
        texto.SetTexto(QStringLiteral("y"));
        EXPECT_EQ(ordem.join(QString()), QString::fromLatin1(caso.segunda));
    }
}

// The texts kept as given (the report date, the illness mark): a set marks
// only its own value and tells no one; a copy or an empty leaves both marks.
TEST_F(DadoBasico, TextoLivreMarcaSoASiENaoAvisa) {
    TDataLaudo data;
    TDataLaudo outra;
    TInMolestia molestia;
    data.AdicionaObservador(&primeiro);
    outra.AdicionaObservador(&segundo);
    data.SetTexto(QStringLiteral("15/05/2012"));
    molestia.SetTexto(QStringLiteral("S"));
    EXPECT_TRUE(data.GetModificado());
    EXPECT_TRUE(molestia.GetModificado());
    EXPECT_EQ(molestia.GetTexto(), "S");

    // The copy carries the text but not the mark: outra was never set directly, so it stays
    // unmodified.
    data.CopiaPara(outra);
    EXPECT_EQ(outra.GetTexto(), "15/05/2012");
    EXPECT_FALSE(outra.GetModificado()) << "a copy keeps the destination's mark";

    data.Limpa();
    EXPECT_EQ(data.GetTexto(), "");
    EXPECT_TRUE(data.GetModificado()) << "emptying keeps the mark";
    data.SetModificado(false);
    EXPECT_FALSE(data.GetModificado());
    // Checked while both dates are still alive, since their destruction would add entries to the
    // log.
    EXPECT_TRUE(eventos.isEmpty());
}

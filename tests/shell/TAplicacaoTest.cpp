#include "shell/TAplicacao.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include <QEvent>

#include "model/TErro.h"
#include "persistence/TColecao.h"
#include "support/RecordingUiHooks.h"

using namespace zorv;

namespace {

// Fails while handling the event it is sent.
class Falha : public QObject {
public:
    std::function<void()> lanca;
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User)
            lanca();
        return QObject::event(e);
    }
};

TEST(TAplicacao, ExcecaoNoLacoEhMostradaComErroEOProgramaSegue) {
    ASSERT_TRUE(qobject_cast<TAplicacao*>(QCoreApplication::instance()));
    Falha alvo;
    QEvent evento(QEvent::User);

    alvo.lanca = [] { throw std::runtime_error("disco cheio"); };
    QCoreApplication::sendEvent(&alvo, &evento);
    alvo.lanca = [] { throw TErro(104); };
    QCoreApplication::sendEvent(&alvo, &evento);
    ASSERT_EQ(test::hooks().messages.size(), 2);
    EXPECT_EQ(test::hooks().messages[0].text, QStringLiteral("disco cheio"));
    EXPECT_EQ(test::hooks().messages[0].caption, QStringLiteral("Erro"));
    EXPECT_TRUE(test::hooks().messages[1].text.startsWith(QStringLiteral("Para imprimir ou visualizar")));
    EXPECT_EQ(test::hooks().messages[1].caption, QStringLiteral("Erro"));

    // The end of the process by a database failure is not swallowed.
    alvo.lanca = [] { throw TColecao::ProcessoEncerrado(3); };
    EXPECT_THROW(QCoreApplication::sendEvent(&alvo, &evento), TColecao::ProcessoEncerrado);
}

} // namespace

/*
 * Tests the wizard engine with a fake window and table-driven states, so no widget is involved. A
 * click on the engine asks the window whether the page may be left, asks the current state for the
 * next index through Transicao, then shows and runs the state found there. Index 0 ends the wizard
 * with Ok and -1 cancels it. The fakes append each call to vectors, and the tests compare those
 * vectors to fix both the order and the number of calls.
 */
#include "widgets/TAssistenteNovo.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <vector>

#include "widgets/IPaginasAssistente.h"
#include "widgets/TEstadoNovo.h"

using namespace zorv;

namespace {

// Records what the engine asks of the window; `aoExecutar` runs inside the
// page work, where the real window lets the event loop run.
class PaginasFalsas final : public IPaginasAssistente {
public:
    void MostraPagina(int id) override {
        paginas.push_back(id);
        // A state that never leaves its failed page would loop here for good.
        if (paginas.size() > 50)
            throw std::runtime_error("page shown over and over");
    }
    bool ExecutaPagina(int id) override {
        // Recorded before the callback runs, so a page interrupted by its own callback still
        // appears in the list.
        executadas.push_back(id);
        if (aoExecutar)
            aoExecutar(id);
        return true;
    }
    bool PodeAvancar(int indice) override {
        consultas.push_back(indice);
        return podeAvancar;
    }
    void Encerra(bool ok) override { encerramentos.push_back(ok); }

    std::vector<int> paginas, executadas, consultas;
    std::vector<bool> encerramentos;
    bool podeAvancar = true;
    std::function<void(int)> aoExecutar;
};

// A state driven by a table: for each action, the next index and whether to
// pass the action on at once.
struct Escolha {
    // Position of the state to enter, counted from 1; 0 finishes with Ok and -1 finishes as
    // cancelled.
    int proximo;
    bool repete = false;
};

class EstadoFalso final : public TEstadoNovo {
public:
    EstadoFalso(TAssistenteNovo* a, int id, std::map<int, Escolha> escolhas, std::vector<int>* transicoes,
                int* destruidos)
        : TEstadoNovo(a, id), m_escolhas(std::move(escolhas)), m_transicoes(transicoes),
          m_destruidos(destruidos) {}
    ~EstadoFalso() override { ++*m_destruidos; }
    // An action absent from the table keeps the state where it is: Proximo becomes its own Id and
    // the answer is false. Each call is logged as state times ten plus action, so Next on state 2
    // is logged as 23.
    bool Transicao(int acao) override {
        m_transicoes->push_back(Id * 10 + acao);
        const auto it = m_escolhas.find(acao);
        Proximo = it == m_escolhas.end() ? Id : it->second.proximo;
        return it != m_escolhas.end() && it->second.repete;
    }
    // The failure flag is raised after the page work, so the engine finds it set only when this
    // state is entered the next time.
    void Executa() override {
        ++execucoes;
        Assistente->ExecutaPagina(Id);
        if (falharAoExecutar)
            Falhou = true;
    }
    int execucoes = 0;
    bool falharAoExecutar = false;

private:
    std::map<int, Escolha> m_escolhas;
    std::vector<int>* m_transicoes;
    int* m_destruidos;
};

// Short names keep the tables readable. Their values show in the logs below, where Next ends in 3
// and Finish in 4.
constexpr int N = TEstadoNovo::AcaoAvancar;
constexpr int F = TEstadoNovo::AcaoConcluir;

class AssistenteNovo : public ::testing::Test {
protected:
    // States 1..n, state i choosing tabela[i - 1]; state 1 runs.
    void monta(const std::vector<std::map<int, Escolha>>& tabela) {
        for (std::size_t i = 0; i < tabela.size(); ++i) {
            auto e = std::make_unique<EstadoFalso>(&motor, int(i) + 1, tabela[i], &transicoes, &destruidos);
            estados.push_back(e.get());
            motor.AdicionaEstado(std::move(e));
        }
        motor.ExecutaEstado();
    }

    PaginasFalsas paginas;
    TAssistenteNovo motor{paginas};
    std::vector<EstadoFalso*> estados;
    std::vector<int> transicoes; // state * 10 + action
    int destruidos = 0;
};

TEST_F(AssistenteNovo, NextThroughThreeStatesEndsWithOkAndKeepsTheWayBack) {
    // The path is 1, 2, 3, then 0. Entering a state stores where it was reached from, and reaching
    // 0 closes the window without showing a page for it.
    monta({{{N, {2}}}, {{N, {3}}}, {{N, {0}}}});
    EXPECT_EQ(paginas.paginas, (std::vector<int>{1}));
    motor.Avancar();
    motor.Avancar();
    EXPECT_EQ(motor.IndiceAtual, 3);
    EXPECT_EQ(estados[2]->GetAnterior(), 2);
    EXPECT_EQ(estados[1]->GetAnterior(), 1);
    EXPECT_EQ(motor.EstadoAtual, estados[2]);
    EXPECT_TRUE(paginas.encerramentos.empty());
    motor.Avancar();
    EXPECT_EQ(motor.IndiceAtual, 0);
    EXPECT_EQ(paginas.encerramentos, (std::vector<bool>{true}));
    EXPECT_EQ(motor.GetResultado(), TAssistenteNovo::Resultado::Ok);
    EXPECT_EQ(paginas.paginas, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(paginas.executadas, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(transicoes, (std::vector<int>{13, 23, 33}));
    EXPECT_FALSE(motor.Ocupado);
}

TEST_F(AssistenteNovo, FinishPassesOnThroughTheChainInOneClick) {
    // 1 -> 5 at once, 5 -> 0; states 2 to 4 are never entered.
    monta({{{F, {5, true}}}, {}, {}, {}, {{F, {0}}}});
    motor.Concluir();
    EXPECT_EQ(transicoes, (std::vector<int>{14, 54}));
    EXPECT_EQ(paginas.paginas, (std::vector<int>{1, 5}));
    EXPECT_EQ(estados[4]->GetAnterior(), 1);
    EXPECT_EQ(paginas.encerramentos, (std::vector<bool>{true}));
    // The window is asked for permission at every link of the chain, not just on the page where
    // the click happened.
    EXPECT_EQ(paginas.consultas, (std::vector<int>{1, 5}));
}

TEST_F(AssistenteNovo, APageThatMayNotBeLeftChangesNothing) {
    // Both actions lead to state 2, so a transition slipping past the refusal would show up as a
    // second page.
    monta({{{N, {2}}, {F, {2}}}, {}});
    paginas.podeAvancar = false;
    motor.Avancar();
    motor.Concluir();
    EXPECT_EQ(motor.IndiceAtual, 1);
    EXPECT_EQ(motor.EstadoAtual, estados[0]);
    EXPECT_EQ(paginas.paginas, (std::vector<int>{1}));
    // Permission is asked before Transicao, so a refused click does not even reach the state.
    EXPECT_TRUE(transicoes.empty());
    EXPECT_EQ(estados[1]->GetAnterior(), 0);
    EXPECT_EQ(estados[1]->execucoes, 0);
    EXPECT_FALSE(motor.Ocupado);
}

TEST_F(AssistenteNovo, BackShowsTheEarlierPageWithoutItsActionAndReenablesNext) {
    monta({{{N, {2}}}, {{N, {3}}}, {}});
    motor.Avancar();
    // Switched off by hand to show that a successful Back turns Next on again.
    motor.AvancarHabilitado = false;
    motor.Voltar();
    EXPECT_EQ(motor.IndiceAtual, 1);
    EXPECT_EQ(motor.EstadoAtual, estados[0]);
    // Back adds page 1 to the list, yet state 1 still counts a single execution: returning shows a
    // page without repeating its work.
    EXPECT_EQ(paginas.paginas, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(estados[0]->execucoes, 1);
    EXPECT_TRUE(motor.AvancarHabilitado);
    // Next from there enters state 2 again and runs its action again.
    motor.Avancar();
    EXPECT_EQ(estados[1]->execucoes, 2);
}

TEST_F(AssistenteNovo, BackOnTheFirstStateDoesNothing) {
    monta({{{N, {2}}}, {}});
    // Off beforehand, so that a Back with nowhere to go can be seen to leave the flag alone,
    // unlike a Back that moves.
    motor.AvancarHabilitado = false;
    motor.Voltar();
    EXPECT_EQ(motor.IndiceAtual, 1);
    EXPECT_EQ(paginas.paginas, (std::vector<int>{1}));
    EXPECT_FALSE(motor.AvancarHabilitado);
    EXPECT_TRUE(paginas.encerramentos.empty());
}

TEST_F(AssistenteNovo, NextWhileNextIsOffDoesNothingButFinishStillRuns) {
    monta({{{N, {2}}, {F, {0}}}, {}});
    // The flag guards Avancar only; Concluir ignores it and logs 14.
    motor.AvancarHabilitado = false;
    motor.Avancar();
    EXPECT_TRUE(transicoes.empty());
    motor.Concluir();
    EXPECT_EQ(transicoes, (std::vector<int>{14}));
    EXPECT_EQ(paginas.encerramentos, (std::vector<bool>{true}));
}

TEST_F(AssistenteNovo, AFailedStateEnteredAgainShowsItsPageOnceMoreAndGoesOn) {
    // State 2 fails and stays where it is; Next enters it again with Falhou set.
    monta({{{N, {2}}}, {{N, {2}}}});
    estados[1]->falharAoExecutar = true;
    motor.Avancar();
    ASSERT_TRUE(estados[1]->GetFalhou());
    estados[1]->falharAoExecutar = false;
    motor.Avancar();
    // Page 1 and the first visit to page 2 make the first two entries. Entering state 2 with
    // Falhou set shows its page twice more but runs its work once, so execucoes goes from 1 to 2
    // and the flag is cleared.
    EXPECT_EQ(paginas.paginas, (std::vector<int>{1, 2, 2, 2}));
    EXPECT_EQ(estados[1]->execucoes, 2);
    EXPECT_FALSE(estados[1]->GetFalhou());
    EXPECT_FALSE(motor.Ocupado);
}

TEST_F(AssistenteNovo, SetFalhouReachesTheCurrentState) {
    monta({{{N, {2}}}, {}});
    motor.Avancar();
    motor.SetFalhou(true);
    EXPECT_TRUE(estados[1]->GetFalhou());
    EXPECT_FALSE(estados[0]->GetFalhou());
}

struct CasoFim {
    const char* nome;
    int proximo;
    bool ok;
};
void PrintTo(const CasoFim& c, std::ostream* os) {
    *os << c.nome;
}

class FimComRepeticao : public AssistenteNovo, public ::testing::WithParamInterface<CasoFim> {};

TEST_P(FimComRepeticao, EndsOnceWhateverTransicaoAnswered) {
    // The state asks for its action to be passed on while also naming an end index. The end wins:
    // one transition and one closing call, with no attempt to look up a state at 0 or -1.
    monta({{{N, {GetParam().proximo, true}}, {F, {GetParam().proximo, true}}}});
    motor.Avancar();
    EXPECT_EQ(paginas.encerramentos, (std::vector<bool>{GetParam().ok}));
    EXPECT_EQ(transicoes, (std::vector<int>{13}));
    EXPECT_FALSE(motor.Ocupado);
}

INSTANTIATE_TEST_SUITE_P(Indices, FimComRepeticao,
                         ::testing::Values(CasoFim{"zero_ok", 0, true},
                                           CasoFim{"menos_um_cancela", -1, false}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(AssistenteNovo, ClicksDuringPageWorkAreIgnored) {
    monta({{{N, {2}}}, {{N, {3}}, {F, {0}}}, {}});
    // Proves that the callback reached page 2; without it the checks inside could be skipped
    // unnoticed.
    int dentro = 0;
    paginas.aoExecutar = [&](int id) {
        if (id != 2)
            return;
        ++dentro;
        // The busy flag is what turns the three nested calls into no-ops. Had Next got through, 23
        // would be logged and page 3 shown.
        EXPECT_TRUE(motor.Ocupado);
        motor.Avancar();
        motor.Concluir();
        motor.Voltar();
    };
    motor.Avancar();
    EXPECT_EQ(dentro, 1);
    EXPECT_EQ(motor.IndiceAtual, 2);
    EXPECT_EQ(transicoes, (std::vector<int>{13}));
    EXPECT_EQ(paginas.paginas, (std::vector<int>{1, 2}));
    EXPECT_TRUE(paginas.encerramentos.empty());
    // Once the work is over the buttons answer again.
    motor.Avancar();
    EXPECT_EQ(motor.IndiceAtual, 3);
}

TEST_F(AssistenteNovo, CancelEndsWithCancelOnceAndStopsAChainInProgress) {
    // State 2's work is cancelled from the event loop; its repeated Finish
    // must not go on to state 3.
    monta({{{F, {2, true}}}, {{F, {3, true}}}, {{F, {0}}}});
    // Cancel is accepted while the engine is busy, unlike Next, Finish and Back. The chain has to
    // look for the cancellation after the page work, or state 3 would run in a window already
    // closed.
    paginas.aoExecutar = [&](int id) {
        if (id == 2)
            motor.Cancelar();
    };
    motor.Concluir();
    EXPECT_TRUE(motor.Cancelado);
    EXPECT_EQ(paginas.encerramentos, (std::vector<bool>{false}));
    EXPECT_EQ(motor.GetResultado(), TAssistenteNovo::Resultado::Cancelado);
    EXPECT_EQ(estados[2]->execucoes, 0);
    EXPECT_FALSE(motor.Cancelando);
    EXPECT_FALSE(motor.Ocupado);
}

TEST_F(AssistenteNovo, ASecondCancelWhileCancelRunsDoesNothing) {
    class Reentrante final : public IPaginasAssistente {
    public:
        void MostraPagina(int) override {}
        bool ExecutaPagina(int) override { return true; }
        bool PodeAvancar(int) override { return true; }
        // Calls Cancelar again from inside the closing call. Without a guard the two would call
        // each other until the stack ran out.
        void Encerra(bool) override {
            ++vezes;
            if (motor)
                motor->Cancelar();
        }
        TAssistenteNovo* motor = nullptr;
        int vezes = 0;
    } host;
    TAssistenteNovo m(host);
    // Engine and window refer to each other, so the pointer back can be set only after the engine
    // exists. Cancelling works here with no state added.
    host.motor = &m;
    m.Cancelar();
    EXPECT_EQ(host.vezes, 1);
    EXPECT_FALSE(m.Cancelando);
}

TEST_F(AssistenteNovo, FreesItsStates) {
    {
        PaginasFalsas p;
        TAssistenteNovo m(p);
        std::vector<int> t;
        for (int i = 1; i <= 20; ++i)
            m.AdicionaEstado(std::make_unique<EstadoFalso>(&m, i, std::map<int, Escolha>{}, &t, &destruidos));
        EXPECT_EQ(m.NumEstados(), 20);
        EXPECT_EQ(m.Estado(20)->GetId(), 20);
        // Positions run from 1 to NumEstados(); one past the end yields a null pointer and no
        // exception.
        EXPECT_EQ(m.Estado(21), nullptr);
    }
    EXPECT_EQ(destruidos, 20);
}

} // namespace

// When a batch of item stores may skip the duplicate look-up: only while
// nothing it meets can already be stored.

#include "persistence/TInsercaoSemBusca.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zorv;

namespace {

// One call of Nova with its answer. Steps of a case share one object, so each answer depends on
// the steps before it.
struct Passo {
    qint64 fonte;
    const char* codigo;
    const char* tipo;
    const char* numero;
    const char* processo;
    bool nova; // the expected answer
};

struct Caso {
    const char* nome;
    bool semItens;
    std::vector<Passo> passos;
};

} // namespace

TEST(InsercaoSemBusca, VouchesOnlyWhileNoKeyCanRepeat) {
    // Within a block (source and code) the key must rise by type, then number, then process: type
    // 2 with 000000000001 may follow type 1 with 100000002. A new source may meet code 0561 again,
    // but going back to 0561 after 3280 within source 1 is refused. One refusal ends vouching for
    // the batch, which is why 100000009 and the unseen code 5555 also get false.
    const std::vector<Caso> casos{
        {"annex held items",
         false,
         {{1, "0561", "1", "100000001", "", false}, {1, "0561", "1", "100000002", "", false}}},
        {"rising keys, two blocks, two annexes",
         true,
         {{1, "0561", "1", "100000001", "", true},
          {1, "0561", "1", "100000002", "", true},
          {1, "0561", "2", "000000000001", "", true},
          {1, "3280", "1", "100000001", "", true},
          {2, "0561", "1", "100000001", "", true}}},
        {"same key twice, then nothing more",
         true,
         {{1, "0561", "1", "100000001", "", true},
          {1, "0561", "1", "100000001", "", false},
          {1, "0561", "1", "100000009", "", false}}},
        {"equal once trimmed",
         true,
         {{1, "0561", "1", "100000001", "", true}, {1, "0561 ", "1", "100000001 ", " ", false}}},
        {"falling key",
         true,
         {{1, "0561", "1", "100000005", "", true}, {1, "0561", "1", "100000004", "", false}}},
        {"same beneficiary, other process",
         true,
         {{1, "0561", "1", "100000001", "A", true}, {1, "0561", "1", "100000001", "B", true}}},
        {"block met again",
         true,
         {{1, "0561", "1", "100000001", "", true},
          {1, "3280", "1", "100000001", "", true},
          {1, "0561", "1", "100000002", "", false},
          {1, "5555", "1", "100000001", "", false}}},
    };
    for (const Caso& c : casos) {
        // A fresh object for each case, so a refusal in one cannot colour the next.
        TInsercaoSemBusca s;
        s.Inicia(c.semItens);
        int i = 0;
        for (const Passo& p : c.passos) {
            EXPECT_EQ(s.Nova(p.fonte, p.codigo, p.tipo, p.numero, p.processo), p.nova)
                << c.nome << ", step " << i;
            ++i;
        }
    }
}

TEST(InsercaoSemBusca, EndedOrRestartedBatches) {
    TInsercaoSemBusca s;
    // Without Inicia the answer is no, so the caller keeps looking up duplicates.
    EXPECT_FALSE(s.Nova(1, "0561", "1", "100000001")) << "before any batch";
    s.Inicia(true);
    EXPECT_TRUE(s.Nova(1, "0561", "1", "100000001"));
    s.Encerra();
    EXPECT_FALSE(s.Nova(1, "0561", "1", "100000002"));
    // A new batch forgets the blocks of the one before.
    s.Inicia(true);
    // The key already vouched for before Encerra, accepted again because Inicia clears what was
    // remembered.
    EXPECT_TRUE(s.Nova(1, "0561", "1", "100000001"));
}

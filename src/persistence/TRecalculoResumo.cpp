#include "persistence/TRecalculoResumo.h"

#include <memory>
#include <vector>

#include "model/TAnexoFC.h"
#include "model/TErros.h"
#include "model/TResumo.h"
#include "model/TZorv.h"
#include "model/TZorvItem.h"
#include "persistence/TColecaoAnexo.h"
#include "persistence/TColecaoResumo.h"
#include "persistence/TColecaoZorvItem.h"

namespace zorv {

namespace {

// The work copy reads through the open declaration's items unit; the
// loan ends on every way out.
class Emprestimo {
public:
    Emprestimo(TZorv& copia, TZorv& dono) : m_copia(copia) {
        m_copia.EmprestaUnidadeItens(dono.GetUnidadeItens());
    }
    ~Emprestimo() { m_copia.EmprestaUnidadeItens(nullptr); }
    Emprestimo(const Emprestimo&) = delete;
    Emprestimo& operator=(const Emprestimo&) = delete;

private:
    TZorv& m_copia;
};

} // namespace

bool TRecalculoResumo::Avanca() {
    ++m_posicao;
    return !AoAvancar || AoAvancar(m_posicao);
}

TRecalculoResumo::Resultado TRecalculoResumo::Executa(TZorv& zorv) {
    m_posicao = 0;
    TErros erros(false);
    TZorv copia;
    copia.SetErros(&erros);
    zorv.CopiaPara(copia);
    const Emprestimo emprestimo(copia, zorv);

    // The copy's totals are the running sums: its annex's (the declarant's)
    // and its whole declaration's.
    copia.GetResumo()->Zera();
    copia.GetResumoTotal()->Zera();

    bool cancelado = false;
    // One pass over an annex's items in key order, summed into its totals.
    const auto soma = [&](TZorvAnexo& anexo) {
        TColecaoZorvItem itens(copia, anexo);
        itens.SetOrdem(TColecaoZorvItem::OrdemVerificacao);
        itens.SetSomenteLeitura(true);
        TZorvItem atual(&copia, &anexo);
        TZorvItem vazio(&copia, &anexo);
        for (itens.Primeiro(&atual); !itens.NoFim() && !cancelado; itens.Proximo(&atual)) {
            itens.AplicaResumo(vazio, atual);
            cancelado = !Avanca();
        }
    };

    {
        TColecaoZorvItem contagem(copia, copia);
        if (AoDefinirMaximo)
            AoDefinirMaximo(int(contagem.QuantidadeTotal() * 1.02));
    }
    soma(copia);

    // The annexes' totals, each kept in its own annex object until stored.
    std::vector<std::unique_ptr<TAnexoFC>> anexos;
    if (!cancelado && (copia.GetAdministradoraFundos() != 0 || copia.GetDepositarioJudicial() != 0)) {
        TColecaoAnexo lista(copia);
        lista.ListaTodos();
        auto anexo = std::make_unique<TAnexoFC>(&copia);
        for (lista.Primeiro(anexo.get()); !lista.NoFim() && !cancelado; lista.Proximo(anexo.get())) {
            auto proprio = std::make_unique<TAnexoFC>(&copia);
            proprio->SetFonteDk(anexo->GetFonteDk());
            proprio->GetResumo()->Zera();
            soma(*proprio);
            anexos.push_back(std::move(proprio));
        }
    }
    if (cancelado)
        return Cancelado;

    std::vector<TResumo*> resumos{copia.GetResumo()};
    for (const auto& a : anexos)
        resumos.push_back(a->GetResumo());
    zorv.GetResumos()->GravaResumos(resumos);

    // Stored: the open declaration takes the new totals.
    copia.GetResumo()->CopiaPara(*zorv.GetResumo());
    copia.GetResumoTotal()->CopiaPara(*zorv.GetResumoTotal());
    zorv.GetResumo()->ValorOk = 1;
    zorv.GetResumoTotal()->ValorOk = 1;
    return Recalculado;
}

} // namespace zorv

/*
 * Binds the deduction grid to the taxable block of the item. Serie turns a model column into a
 * series of the block, and Valor and Total use it to reach the amounts the base shows and stores.
 * After a store, AposGravar refreshes the summed deduction; the row rule then works on the whole
 * item and its messages pass through PulaMensagem.
 */
#include "widgets/TZorvGridRendimentosDeducoes.h"

#include "model/TZorvItem.h"

namespace zorv {

namespace {

// Model column 1..8 to the block's series.
int Serie(int coluna) {
    switch (coluna) {
    case 1:
        return TRendimentosTributaveis::Rendimento;
    case 2:
        return TRendimentosTributaveis::Molestia;
    case 3:
        return TRendimentosTributaveis::Deducao;
    case 4:
        return TRendimentosTributaveis::DeducaoPO;
    case 5:
        return TRendimentosTributaveis::DeducaoPP;
    case 6:
        return TRendimentosTributaveis::DeducaoDP;
    case 7:
        return TRendimentosTributaveis::DeducaoPA;
    case 8:
        return TRendimentosTributaveis::ImpostoRetido;
    default:
        // Column 0 and columns past 8 have no series; the callers turn -1 into a null amount.
        return -1;
    }
}

} // namespace

TZorvGridRendimentosDeducoes::TZorvGridRendimentosDeducoes(QWidget* parent)
    : TZorvGridMesesDeducoes(parent, 8) {}

TMonetario* TZorvGridRendimentosDeducoes::Valor(int coluna, int linha) const {
    const int s = Serie(coluna);
    if (!m_item || s < 0 || linha < 1 || linha > 13)
        return nullptr;
    return &m_item->GetTributaveis().Valor(s, linha);
}

TMonetario* TZorvGridRendimentosDeducoes::Total(int coluna) const {
    const int s = Serie(coluna);
    if (!m_item || s < 0)
        return nullptr;
    // The block gives its total as const, while the signature inherited from the base asks for a
    // plain pointer.
    return const_cast<TMonetarioTotal*>(&m_item->GetTributaveis().Total(s));
}

void TZorvGridRendimentosDeducoes::AposGravar(int coluna, int linha) {
    // Columns 4 to 7 are the itemised deductions, the parts of column 3. An item must be bound
    // here.
    if (coluna >= 4 && coluna <= 7)
        SomaDeducoes(m_item->GetTributaveis(), linha);
}

void TZorvGridRendimentosDeducoes::ExecutaRegraLinha(int linhaModelo) {
    m_valida.ValidaMesRendimentos(*m_item, linhaModelo);
    MostraMensagens();
}

bool TZorvGridRendimentosDeducoes::PulaMensagem(Msg codigo) const {
    // Messages are held back only for an item whose illness mark is "S".
    if (!m_item || m_item->GetInMolestia().GetTexto() != QLatin1String("S"))
        return false;
    if (codigo == Msg::DeducoesMaiorQueIsentoMolestia)
        return CelulaEditavel(1, 2);
    if (codigo == Msg::ValorTotalMensalImpostoRetidoMaisDeducoesCasoBeneficiarioPessoaFisicaMaior)
        return CelulaEditavel(2, 2);
    return false;
}

} // namespace zorv

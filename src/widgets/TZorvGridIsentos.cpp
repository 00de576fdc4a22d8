/*
 * Shows six monthly series of exempt income of a TZorvItem, with a visibility flag for each
 * column. Hiding a column takes two steps: SetColunaVisivel changes the flag, which already makes
 * the column read-only, and AtualizaDimensoes then lays out and refreshes the grid. Text, storing
 * and painting come from the base, which reaches the amounts through Valor and Total.
 */
#include "widgets/TZorvGridIsentos.h"

#include "model/TZorvItem.h"
#include "widgets/LayoutGrid.h"

namespace zorv {

TZorvGridIsentos::TZorvGridIsentos(QWidget* parent) : TZorvGridMeses(parent) {
    SetMultiLinha(true);
    SetColCount(7);
    AjustaDimensoes();
}

QString TZorvGridIsentos::GetTituloColuna(int coluna) const {
    switch (coluna) {
    case 1:
        if (m_item && m_item->GetCodigoRetencao().GetCodigo() == QLatin1String("3533"))
            return QStringLiteral("Parcela isenta de aposentadoria para\rmaiores de 65 (sessenta e "
                                  "cinco) anos");
        return QStringLiteral("Parcela Isenta\r65 Anos");
    case 2:
        return QStringLiteral("Bolsa\rMédico-Residente");
    case 3:
        return QStringLiteral("Diária e\rAjuda de Custo");
    case 4:
        return QStringLiteral("Indenização e\rRescisão de Contrato");
    case 5:
        return QStringLiteral("Abono\rPecuniário");
    case 6:
        return QStringLiteral("Voluntário\rCopa");
    default:
        return TZorvGridMeses::GetTituloColuna(coluna);
    }
}

QString TZorvGridIsentos::GetTextoCelula(int coluna, int linha) const {
    // Grid row 14 is the thirteenth salary, which exists here only for columns 1 and 2. The others
    // are left blank instead of showing an amount, and CelulaSomenteLeitura closes the same cells.
    if (linha == 14 && coluna >= 3)
        return QString();
    return TZorvGridMeses::GetTextoCelula(coluna, linha);
}

void TZorvGridIsentos::SetZorvItem(TZorvItem* item) {
    // A pending edit is confirmed while the old item is still bound. Unlike the base, nothing is
    // refreshed here, so the caller has to do it, for instance with AtualizaDimensoes.
    ConfirmaValor();
    m_item = item;
}

void TZorvGridIsentos::SetDecimoTerceiro(bool valor) {
    // The base is not called, so the grid keeps the 15 rows its constructor set, even for false.
    if (valor)
        m_decimoTerceiroIsentos = true;
}

void TZorvGridIsentos::SetColunaVisivel(int coluna, bool visivel) {
    // Column 0, the months, cannot be hidden, and columns past 6 have no flag and are ignored.
    if (coluna >= 1 && coluna < int(m_visiveis.size()))
        m_visiveis[std::size_t(coluna)] = visivel;
}

bool TZorvGridIsentos::ColunaVisivel(int coluna) const {
    return coluna >= 0 && coluna < int(m_visiveis.size()) && m_visiveis[std::size_t(coluna)];
}

void TZorvGridIsentos::AtualizaDimensoes() {
    AjustaDimensoes();
    Atualiza();
}

void TZorvGridIsentos::AjustaDimensoes() {
    SetMultiLinha(true);
    // The base tells hidden columns by their present width, so one at width 0 would never come
    // back; the flags let it return.
    const std::vector<bool> visiveis(m_visiveis.begin(), m_visiveis.end());
    AplicaDimensoes(visiveis);
}

TMonetario* TZorvGridIsentos::Valor(int coluna, int linha) const {
    if (!m_item || coluna < 1 || coluna > 6 || linha < 1 || linha > 13)
        return nullptr;
    // Series count from 0 and grid columns from 1: column 3 in May reads Valor(2, 5).
    return &m_item->GetIsentos().Valor(coluna - 1, linha);
}

TMonetario* TZorvGridIsentos::Total(int coluna) const {
    if (!m_item || coluna < 1 || coluna > 6)
        return nullptr;
    return const_cast<TMonetarioTotal*>(&m_item->GetIsentos().Total(coluna - 1));
}

bool TZorvGridIsentos::CelulaSomenteLeitura(int coluna, int linha) const {
    if (!ColunaVisivel(coluna))
        return true;
    if (linha == 14 && coluna >= 3)
        return true;
    return TZorvGridMeses::CelulaSomenteLeitura(coluna, linha);
}

void TZorvGridIsentos::ExecutaRegraLinha(int linhaModelo) {
    m_valida.ValidaMesIsentos(*m_item, linhaModelo);
    MostraMensagens();
}

} // namespace zorv

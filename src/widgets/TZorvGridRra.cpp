#include "widgets/TZorvGridRra.h"

#include "model/rra/TwkzRra.h"
#include "model/TErros.h"
#include "widgets/RegrasGridMeses.h"

namespace zorv {

TZorvGridRra::TZorvGridRra(QWidget* parent) : TZorvGridMeses(parent) {
    m_decimoTerceiro = false;
    SetMultiLinha(true);
    resize(589, 269);
    SetColCount(8);
    SetRowCount(14);
    AjustaDimensoes();
}

void TZorvGridRra::SetMolestia(bool valor) {
    if (m_molestia == valor)
        return;
    ConfirmaValor();
    m_molestia = valor;
    SetColCount(ColCount() + (valor ? 1 : -1));
    AjustaDimensoes();
    Atualiza();
}

int TZorvGridRra::ColunaModelo(int colunaGrid) const {
    return ColunaModeloRra(colunaGrid, m_molestia);
}

QString TZorvGridRra::GetTituloColuna(int coluna) const {
    switch (coluna) {
    case 1:
        return QStringLiteral("Rendimento\rTributável");
    case 2:
        return QStringLiteral("Rend Isento\rMoléstia Grave");
    case 3:
        return QStringLiteral("Previdência\rOficial");
    case 4:
        return QStringLiteral("Pensão\rAlimentícia");
    case 5:
        return QStringLiteral("Imposto\rRetido");
    case 6:
        return QStringLiteral("Despesas\rAcão Judicial");
    case 7:
        return QStringLiteral("Quantidade\rde Meses");
    default:
        return TZorvGridMeses::GetTituloColuna(coluna);
    }
}

int TZorvGridRra::DigitosInteiros() const {
    return ColunaModelo(Col()) == 7 ? 3 : TZorvGridMeses::DigitosInteiros();
}

TMonetario* TZorvGridRra::Valor(int coluna, int linha) const {
    if (!Rra || linha < 1 || linha > 12)
        return nullptr;
    TValoresRra& v = Rra->Valores;
    switch (coluna) {
    case 1:
        return &v.GetRendimento(linha);
    case 2:
        return &v.GetMolestia(linha);
    case 3:
        return &v.GetDeducaoPO(linha);
    case 4:
        return &v.GetDeducaoPA(linha);
    case 5:
        return &v.GetImpostoRetido(linha);
    case 6:
        return &v.GetCustas(linha);
    case 7:
        return &v.GetQtdeMeses(linha);
    default:
        return nullptr;
    }
}

TMonetario* TZorvGridRra::Total(int coluna) const {
    if (!Rra)
        return nullptr;
    TValoresRra& v = Rra->Valores;
    switch (coluna) {
    case 1:
        return &v.TotalRendimento();
    case 2:
        return &v.TotalMolestia();
    case 3:
        return &v.TotalDeducaoPO();
    case 4:
        return &v.TotalDeducaoPA();
    case 5:
        return &v.TotalImpostoRetido();
    case 6:
        return &v.TotalCustas();
    case 7:
        return &v.TotalMeses();
    default:
        return nullptr;
    }
}

TZorv* TZorvGridRra::Declaracao() const {
    return Rra ? Rra->GetZorv() : nullptr;
}

bool TZorvGridRra::ObjetoGravado() const {
    return Rra && Rra->GetId() != 0;
}

bool TZorvGridRra::ValidaLinha(int linha) {
    if (!Rra || linha < 1 || linha > 12)
        return true;
    TErros erros(false);
    Rra->VerificaMes(linha, erros);
    for (std::size_t i = 0; i < erros.Quantidade(); ++i)
        erros.GetItem(i).Exibe();
    return true;
}

} // namespace zorv

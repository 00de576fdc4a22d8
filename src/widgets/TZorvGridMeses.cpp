/*
 * Base of the grids that show a year of amounts: titles, twelve months, totals and an optional
 * thirteenth salary. Derived grids supply the amounts through Valor and Total, which use model
 * rows, while painting and editing start from grid rows; LinhaModeloMeses and ColunaModelo convert
 * between them. A typed text goes through SetTextoCelula, the calendar-year rule and SetValor, and
 * ValidaLinha then runs the derived grid's rule, whose messages wait in m_valida until
 * MostraMensagens shows them.
 */
#include "widgets/TZorvGridMeses.h"

#include <array>

#include <QScrollBar>

#include "model/TErro.h"
#include "model/TMonetario.h"
#include "model/TZorv.h"
#include "model/TZorvItem.h"
#include "model/Util.h"
#include "widgets/RegrasGridMeses.h"

namespace zorv {

TZorvGridMeses::TZorvGridMeses(QWidget* parent) : TZorvCustomGrid(parent) {
    SetEdicaoMonetaria(true);
    EditLimit = 13;
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    resize(590, 269);
    SetColCount(4);
    // Grid row 0 is the titles, 1 to 12 the months, 13 the totals and 14 the thirteenth salary.
    SetRowCount(15);
    SelecionaCelula(1, 1);
}

TZorvGridMeses::~TZorvGridMeses() = default;

QString TZorvGridMeses::GetValor(int coluna, int linha, bool formatado) const {
    const TMonetario* v = Valor(coluna, linha);
    if (!v)
        return QStringLiteral("0,00");
    return formatado ? v->GetTextoFormatado() : v->GetTexto();
}

void TZorvGridMeses::SetValor(int coluna, int linha, const QString& texto) {
    // Without a bound object there is no value to take it.
    TMonetario* v = Valor(coluna, linha);
    if (!v)
        return;
    // SetTexto may throw a TErro, which SetTextoCelula catches; AposGravar then does not run, so
    // it sees only stored values.
    v->SetTexto(CortaDuasDecimais(texto));
    AposGravar(coluna, linha);
}

QString TZorvGridMeses::GetTotal(int coluna) const {
    const TMonetario* t = Total(coluna);
    return t ? t->GetTextoFormatado() : QString();
}

QString TZorvGridMeses::GetTituloColuna(int coluna) const {
    return coluna == 0 ? QStringLiteral("Mês") : QString();
}

QString TZorvGridMeses::GetTituloLinha(int linha) const {
    if (linha < 1 || linha > 14)
        return {};
    if (linha <= 12)
        return QString::fromUtf8(kMesesPorExtenso[std::size_t(linha - 1)]);
    // These are model rows, where 13 is the thirteenth salary and 14 the totals, the reverse of
    // their places in the grid.
    return linha == 13 ? QStringLiteral("13º Salário") : QStringLiteral("Totais");
}

void TZorvGridMeses::SetZorvItem(TZorvItem* item) {
    // Must come before m_item changes, or a pending text would be stored in the new item.
    ConfirmaValor();
    m_item = item;
    Atualiza();
}

void TZorvGridMeses::SetDecimoTerceiro(bool valor) {
    if (m_decimoTerceiro == valor)
        return;
    m_decimoTerceiro = valor;
    // The thirteenth salary is the last grid row, so going from 15 to 14 rows drops it and leaves
    // the totals at 13.
    SetRowCount(valor ? 15 : 14);
    Atualiza();
}

TMonetario* TZorvGridMeses::Valor(int, int) const {
    return nullptr;
}

TMonetario* TZorvGridMeses::Total(int) const {
    return nullptr;
}

TZorv* TZorvGridMeses::Declaracao() const {
    return m_item ? m_item->GetZorv() : nullptr;
}

bool TZorvGridMeses::CelulaSomenteLeitura(int coluna, int linha) const {
    Q_UNUSED(coluna);
    const TZorv* z = Declaracao();
    // Without an item or its declaration there is no event month to compare with, and no cell is
    // read-only on that account.
    return z && MesAposEvento(linha, z->MesEvento);
}

bool TZorvGridMeses::CelulaEditavel(int coluna, int linha) const {
    // Row 13 is the totals in grid numbering, so it is refused whatever the column.
    if (!TZorvCustomGrid::CelulaEditavel(coluna, linha) || linha == 13)
        return false;
    return !CelulaSomenteLeitura(coluna, linha);
}

QString TZorvGridMeses::GetTextoCelula(int coluna, int linha) const {
    const int m = LinhaModeloMeses(linha);
    const int c = ColunaModelo(coluna);
    if (m == 0)
        return GetTituloColuna(c);
    if (c == 0)
        return GetTituloLinha(m);
    if (m == 14)
        return GetTotal(c);
    return GetValor(c, m, true);
}

QString TZorvGridMeses::GetTextoEdicao(int coluna, int linha) const {
    return GetValor(ColunaModelo(coluna), LinhaModeloMeses(linha), false);
}

void TZorvGridMeses::SetTextoCelula(int coluna, int linha, const QString& texto) {
    const int m = LinhaModeloMeses(linha);
    const int c = ColunaModelo(coluna);
    QString t = texto;
    if (RegrasDoAno() && m_item) {
        const TZorv* z = Declaracao();
        const QString codigo = m_item->GetCodigoRetencao().GetCodigo();
        const bool cpf = m_item->GetBeneficiario().GetTipo() == 1;
        // A message from the rule does not stop the write: it is shown, and the text the rule
        // returned is stored in place of the typed one.
        const auto r = RegraAnoCalendario(z ? z->GetAnoCalendario() : QString(), m, t, codigo, cpf);
        if (r.Mensagem != 0)
            TErro::ExibeMensagem(TErro::FormataMensagem(r.Mensagem, codigo), TErro::Erro, TErro::BotaoOk, 0);
        t = r.Texto;
    }
    try {
        SetValor(c, m, t);
    } catch (const TErro& e) {
        // The value refused the text and kept what it had.
        e.Exibe();
    }
    // Done after a refusal too, so the cell goes back to the amount the value kept. Row 13 is
    // repainted because the column's total follows from its months.
    RepintaCelula(coluna, linha);
    RepintaCelula(coluna, 13);
    ValidaLinha(linha);
}

void TZorvGridMeses::AposGravar(int, int) {}

VarianteLayoutMeses TZorvGridMeses::Variante() const {
    return VarianteLayoutMeses::Normal;
}

void TZorvGridMeses::AjustaDimensoes() {
    std::vector<bool> visiveis;
    // A width of 0 marks a hidden column, and passing that on keeps it hidden in the new layout.
    // Column 0 counts as visible whatever its width.
    for (int c = 0; c < ColCount(); ++c)
        visiveis.push_back(columnWidth(c) > 0 || c == 0);
    AplicaDimensoes(visiveis);
}

void TZorvGridMeses::AplicaDimensoes(const std::vector<bool>& visiveis) {
    const QRect cliente = contentsRect();
    // The month column is as wide as its longest title ("13º Salário") needs.
    const int largura0 = qMax(columnWidth(0), LarguraTitulosLinha());
    const auto d = AjustaDimensoesMeses(cliente.height(), cliente.width(), RowCount(), ColCount(),
                                        LineWidth(), largura0, Variante(), visiveis, AlturaTitulos());
    // Without one height for each row the layout does not fit this grid, and the present sizes
    // stay.
    if (d.Alturas.size() != std::size_t(RowCount()))
        return;
    for (int l = 0; l < RowCount(); ++l)
        SetRowHeight(l, d.Alturas[std::size_t(l)]);
    for (int c = 0; c < ColCount(); ++c)
        SetColWidth(c, d.Larguras[std::size_t(c)]);
}

void TZorvGridMeses::DesenhaCelula(QPainter* p, int coluna, int linha, bool focada, const QRect& r) {
    const QString texto = GetTextoCelula(coluna, linha);
    // The order of the tests matters. Focus wins over every other style; with LinhaTotalInteira
    // the totals row is painted as total cells from column 0 on, and otherwise its first cell gets
    // a title style of its own. Row 14 matches no row test, so the thirteenth salary is painted
    // like a month.
    if (focada)
        PintaCelulaFoco(p, r, AlinhaDireita, texto);
    else if (linha == 0)
        PintaTitulo(p, r, AlinhaCentro, texto);
    else if (linha == 13 && LinhaTotalInteira())
        PintaCelulaTotal(p, r, coluna == 0 ? AlinhaCentro : AlinhaDireita, texto);
    else if (coluna == 0 && linha != 13)
        PintaTituloLinha(p, r, AlinhaEsquerda, texto, linha);
    else if (coluna == 0)
        PintaTituloTotal(p, r, AlinhaCentro, texto);
    else if (linha == 13)
        PintaCelulaTotal(p, r, AlinhaDireita, texto);
    else if (CelulaSomenteLeitura(coluna, linha))
        PintaTituloLinha(p, r, AlinhaDireita, texto, linha);
    else
        PintaCelula(p, r, AlinhaDireita, texto, linha);
}

QRect TZorvGridMeses::GetAreaNavegavel() const {
    QRect a = TZorvCustomGrid::GetAreaNavegavel();
    // With 14 rows the totals come last and are cut off the area. With 15 they lie between
    // December and the thirteenth salary, so they stay inside it and CelulaEditavel is what
    // refuses them.
    if (RowCount() < 15)
        a.setBottom(a.bottom() - 1);
    return a;
}

bool TZorvGridMeses::ValidaLinha(int linha) {
    // The overrides of ExecutaRegraLinha dereference m_item and rely on this test. The result is
    // true on every path, so a rule can warn but not hold the user on the row.
    if (!m_item)
        return true;
    const int m = LinhaModeloMeses(linha);
    if (m < 1 || m > 13)
        return true;
    ExecutaRegraLinha(m);
    return true;
}

void TZorvGridMeses::ExecutaRegraLinha(int) {}

bool TZorvGridMeses::ObjetoGravado() const {
    // Only an item that already has a key accepts a drop, as AceitaSoltar asks this first.
    return m_item && !m_item->GetChave().isEmpty();
}

bool TZorvGridMeses::AceitaSoltar(const QMimeData* dados, const QPoint& posicao) const {
    return ObjetoGravado() && TZorvCustomGrid::AceitaSoltar(dados, posicao);
}

void TZorvGridMeses::MostraMensagens() {
    while (m_valida.TemMensagem()) {
        const Msg codigo = m_valida.RetiraMensagem();
        // A skipped message has already left the queue, so it does not turn up on a later call.
        if (PulaMensagem(codigo))
            continue;
        TErro::ExibeMensagem(TErro::FormataMensagem(codigo, QString()), TErro::Aviso, TErro::BotaoOk, 0);
    }
}

} // namespace zorv

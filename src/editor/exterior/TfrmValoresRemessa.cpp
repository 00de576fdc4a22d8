/*
 * Holds one beneficiary's payments in memory as a date-ordered list with a cursor, and answers the
 * controller's getters from the row under that cursor. A load runs LimpaValores, AdicionaValor for
 * each payment and then FinalizaCarga, which puts the cursor on the first row. Without a current
 * row the getters answer zero or an empty text, and SetId does nothing. The lookup lists are only
 * added to, and the kind filter acts when CodigosVisiveis is asked, not when a code arrives.
 */
#include "editor/exterior/TfrmValoresRemessa.h"

#include <algorithm>

#include <QDate>

#include "model/TCodigoRetencao.h"
#include "model/TwkzErro.h"
#include "model/exterior/TwkzFormaTributacao.h"
#include "model/exterior/TwkzTipoRendimento.h"
#include "model/exterior/TwkzValorRemessa.h"
#include "model/exterior/ValorDecimal.h"

namespace zorv {

namespace {

// LeValorDecimal counts in ten-thousandths, so 12345 units become 1.2345. A blank or unreadable
// text gives 0.0, which callers cannot tell from a real zero.
double comoReal(const QString& texto) {
    qint64 n = 0;
    if (texto.trimmed().isEmpty() || !LeValorDecimal(texto.trimmed(), n))
        return 0.0;
    return double(n) / 10000.0;
}

} // namespace

// The pointer goes straight into m_valores, so it is good only until the next insertion or
// clearing.
TfrmValoresRemessa::Linha* TfrmValoresRemessa::LinhaAtual() {
    if (m_atual < 0 || m_atual >= int(m_valores.size()))
        return nullptr;
    return &m_valores[size_t(m_atual)];
}

void TfrmValoresRemessa::Posicionar(const QString& id, const QString&) {
    if (id.isEmpty())
        return;
    // Keys are compared as text, so "07" does not find row 7; an unknown key leaves the cursor
    // where it was.
    const auto it = std::find_if(m_valores.begin(), m_valores.end(),
                                 [&id](const Linha& l) { return QString::number(l.Id) == id; });
    if (it != m_valores.end())
        m_atual = int(it - m_valores.begin());
}

void TfrmValoresRemessa::LimpaValores() {
    m_valores.clear();
    m_atual = -1;
}

void TfrmValoresRemessa::FinalizaCarga() {
    m_atual = m_valores.empty() ? -1 : 0;
    m_habilitado = true;
}

void TfrmValoresRemessa::AdicionaValor(const TwkzValorRemessa& v) {
    Linha l;
    l.Id = v.Id;
    l.Data = v.Data;
    // A code of "0" is kept as an empty text; the numeric getters turn it back into 0 through
    // toInt.
    l.CdRetencao = v.CdRetencao == u"0" ? QString() : v.CdRetencao;
    l.CdTipoRendimento = v.CdTipoRendimento == u"0" ? QString() : v.CdTipoRendimento;
    l.CdFormaTributacao = v.CdFormaTributacao == u"0" ? QString() : v.CdFormaTributacao;
    l.RendimentoPago = v.VlRendimentoPago;
    l.IRRF = v.VlIRRF;
    // Ordered by date, as the list shows them; a row without a date goes last.
    const QDate data = QDate::fromString(l.Data, QStringLiteral("dd/MM/yyyy"));
    // Stops at the first later or undated row, so equal dates keep their order of arrival:
    // 10/03/2020 goes between 05/03/2020 and 20/03/2020. An undated payment stops nowhere and
    // lands at the end.
    auto pos = std::find_if(m_valores.begin(), m_valores.end(), [&data](const Linha& o) {
        const QDate d = QDate::fromString(o.Data, QStringLiteral("dd/MM/yyyy"));
        return data.isValid() && (!d.isValid() || d > data);
    });
    m_atual = int(m_valores.insert(pos, l) - m_valores.begin());
}

void TfrmValoresRemessa::AdicionaCdRetencao(const TCodigoRetencao& c) {
    m_codigos.push_back({c.GetCodigo(), c.GetResumo(), c.GetPfPjAmbos()});
}

void TfrmValoresRemessa::AdicionaTipoRendimento(const TwkzTipoRendimento& t) {
    m_tipos.push_back({t.Codigo, t.Descricao});
}

void TfrmValoresRemessa::AdicionaFormaTributacao(const TwkzFormaTributacao& f) {
    m_formas.push_back({f.Codigo, f.Descricao, f.InZero == u"V", f.InNaoZero == u"V"});
}

void TfrmValoresRemessa::MostraErro(const TwkzErro&) {
    // Never on screen: the payments-abroad form shows its own messages.
}

void TfrmValoresRemessa::FiltraCdRetencao(const QString& tipo) {
    m_filtroTipo = tipo;
}

std::vector<TfrmValoresRemessa::Codigo> TfrmValoresRemessa::CodigosVisiveis() const {
    std::vector<Codigo> r;
    // Kind "A" passes any filter: with "F" set, "A" and "F" stay and "J" goes.
    for (const Codigo& c : m_codigos)
        if (m_filtroTipo.isEmpty() || c.TipoBeneficiario == u"A" || c.TipoBeneficiario == m_filtroTipo)
            r.push_back(c);
    return r;
}

qint32 TfrmValoresRemessa::GetCdFormaTributacao() {
    const Linha* l = LinhaAtual();
    return l ? l->CdFormaTributacao.toInt() : 0;
}

QString TfrmValoresRemessa::GetCdRetencao() {
    const Linha* l = LinhaAtual();
    return l ? l->CdRetencao : QString();
}

qint32 TfrmValoresRemessa::GetCdTipoRendimento() {
    const Linha* l = LinhaAtual();
    return l ? l->CdTipoRendimento.toInt() : 0;
}

QString TfrmValoresRemessa::GetData() {
    const Linha* l = LinhaAtual();
    return l ? l->Data : QString();
}

qint32 TfrmValoresRemessa::GetId() {
    const Linha* l = LinhaAtual();
    return l ? l->Id : 0;
}

double TfrmValoresRemessa::GetIRRF() {
    const Linha* l = LinhaAtual();
    return l ? comoReal(l->IRRF) : 0.0;
}

double TfrmValoresRemessa::GetRendimentoPago() {
    const Linha* l = LinhaAtual();
    return l ? comoReal(l->RendimentoPago) : 0.0;
}

void TfrmValoresRemessa::SetId(qint32 id) {
    if (Linha* l = LinhaAtual())
        l->Id = id;
}

// On the second of three rows this reads "2/3"; with three rows and no current one, "4/4".
QString TfrmValoresRemessa::Contador() const {
    const int n = int(m_valores.size());
    if (m_atual >= 0 && n > 0)
        return QStringLiteral("%1/%2").arg(m_atual + 1).arg(n);
    return QStringLiteral("%1/%1").arg(n + 1);
}

} // namespace zorv

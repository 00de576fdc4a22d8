/*
 * Keeps the payments of one beneficiary in memory as table rows, with at most one pending change
 * tracked by m_estado and m_linhaEditada together. Carrega fills the rows, setData or Insere opens
 * one, and Grava or Cancela closes it. Amounts stay as typed text in the row and become integers
 * of ten-thousandths for checks, totals and display. The database is written in Grava and Exclui
 * alone, and both announce new totals afterwards, as Carrega does.
 */
#include "editor/exterior/TModeloValoresRemessa.h"

#include <algorithm>

#include "model/exterior/TwkzValorRemessa.h"
#include "model/exterior/ValorDecimal.h"
#include "platform/text/Formats.h"
#include "persistence/exterior/TwkzValorRemessaDAO.h"

namespace zorv {

namespace {

// The result is in ten-thousandths, the scale formata expects: 1234,5 is 12345000. Integers keep
// sums and comparisons free of rounding.
qint64 valor(const QString& texto) {
    // An amount not read stays 0 (the editors accept only digits and a comma).
    qint64 n = 0;
    if (texto.trimmed().isEmpty() || !LeValorDecimal(texto.trimmed(), n))
        return 0;
    return n;
}

QString formata(qint64 decimosMilesimos) {
    return formats::formatScaled(decimosMilesimos, 4, 2, true);
}

} // namespace

// The key is not looked at, and a typed "0" amount counts as content.
bool TLinhaValorRemessa::Vazia() const {
    return !Data.isValid() && CdRetencao.isEmpty() && CdTipoRendimento.isEmpty() &&
           CdFormaTributacao.isEmpty() && RendimentoPago.isEmpty() && IRRF.isEmpty();
}

TModeloValoresRemessa::TModeloValoresRemessa(QObject* parent) : QAbstractTableModel(parent) {}
TModeloValoresRemessa::~TModeloValoresRemessa() = default;

// A pending edit is dropped without being stored. An id of 0 or less leaves the list empty and
// does not touch the database.
void TModeloValoresRemessa::Carrega(qint32 idRemessa, bool pessoaJuridica) {
    beginResetModel();
    m_linhas.clear();
    m_estado = Estado::Navega;
    m_linhaEditada = -1;
    m_idRemessa = idRemessa;
    m_pessoaJuridica = pessoaJuridica;
    if (idRemessa > 0) {
        TwkzValorRemessaDAO dao;
        for (const auto& v : dao.ListaValores(idRemessa)) {
            TLinhaValorRemessa l;
            l.Id = v->Id;
            l.Data = QDate::fromString(v->Data, QStringLiteral("dd/MM/yyyy"));
            l.CdRetencao = v->CdRetencao;
            // A stored "0" means no code here, so the cell shows empty and VerificaAntesDeGravar
            // asks for a code when the row is next stored.
            l.CdTipoRendimento = v->CdTipoRendimento == u"0" ? QString() : v->CdTipoRendimento;
            l.CdFormaTributacao = v->CdFormaTributacao == u"0" ? QString() : v->CdFormaTributacao;
            l.RendimentoPago = v->VlRendimentoPago;
            l.IRRF = v->VlIRRF;
            m_linhas.push_back(l);
        }
        // Sorted on the parsed date, since the text would put 02/01/2010 before 15/12/2009. The
        // key settles equal dates.
        std::stable_sort(m_linhas.begin(), m_linhas.end(), [](const auto& a, const auto& b) {
            if (a.Data != b.Data)
                return a.Data < b.Data;
            return a.Id < b.Id;
        });
    }
    endResetModel();
    // Sent after the reset has ended, so that a listener asking for the totals reads the new rows.
    Q_EMIT totaisMudaram();
}

void TModeloValoresRemessa::Limpa() {
    Carrega(0, m_pessoaJuridica);
}

int TModeloValoresRemessa::rowCount(const QModelIndex& parent) const {
    // A table's cells have no children, so a valid parent gets no rows.
    return parent.isValid() ? 0 : int(m_linhas.size());
}

int TModeloValoresRemessa::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : NColunas;
}

QVariant TModeloValoresRemessa::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // The titles must follow the order of the Coluna enum.
    static const char* const titulos[NColunas] = {
        "Data", "Código de receita", "Tipo de rendimento", "Forma de tributação", "Valor pago em R$", "IRRF"};
    return QString::fromUtf8(titulos[section]);
}

// Cells stay editable even while another row is pending; setData is what turns the change down.
Qt::ItemFlags TModeloValoresRemessa::flags(const QModelIndex& index) const {
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

QVariant TModeloValoresRemessa::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(m_linhas.size()))
        return {};
    const TLinhaValorRemessa& l = m_linhas[size_t(index.row())];
    // The limit of 50 counts the code and the dash: a code of 4 characters leaves 45 for its
    // description. Without a description the code stands alone.
    auto comDescricao = [this, &index](const QString& codigo) {
        if (codigo.isEmpty())
            return QString();
        const QString d = m_descreve ? m_descreve(index.column(), codigo) : QString();
        return d.isEmpty() ? codigo : QString(codigo + QLatin1Char('-') + d).left(50);
    };
    // An editor gets the raw code or amount, without the description and number format of the
    // display role, so what it hands back can be stored as it is.
    if (role == Qt::EditRole) {
        switch (index.column()) {
        case ColData:
            return l.Data.isValid() ? l.Data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
        case ColCdRetencao:
            return l.CdRetencao;
        case ColTipoRendimento:
            return l.CdTipoRendimento;
        case ColFormaTributacao:
            return l.CdFormaTributacao;
        case ColRendimentoPago:
            return l.RendimentoPago;
        case ColIRRF:
            return l.IRRF;
        }
    }
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case ColData:
            return l.Data.isValid() ? l.Data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
        case ColCdRetencao:
            return comDescricao(l.CdRetencao);
        case ColTipoRendimento:
            return comDescricao(l.CdTipoRendimento);
        case ColFormaTributacao:
            return comDescricao(l.CdFormaTributacao);
        case ColRendimentoPago:
            // An amount not typed stays blank, which tells it apart from a typed zero.
            return l.RendimentoPago.isEmpty() ? QString() : formata(valor(l.RendimentoPago));
        case ColIRRF:
            return l.IRRF.isEmpty() ? QString() : formata(valor(l.IRRF));
        }
    }
    // Relies on the amount columns being the last ones of the enum.
    if (role == Qt::TextAlignmentRole && index.column() >= ColRendimentoPago)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

// A row being entered keeps the state Insere, by which Grava knows to add it rather than update
// it.
void TModeloValoresRemessa::Marca() {
    // A browsed row goes into edit on its first change.
    if (m_estado == Estado::Navega)
        m_estado = Estado::Edita;
}

bool TModeloValoresRemessa::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const int linha = index.row();
    if (m_estado != Estado::Navega && m_linhaEditada != linha)
        return false; // one row at a time: the form stores the other first
    // The copy must be taken before the first change, because Cancela puts it back. A row being
    // entered needs none: Cancela removes it.
    if (m_estado == Estado::Navega) {
        m_original = m_linhas[size_t(linha)];
        m_linhaEditada = linha;
    }
    TLinhaValorRemessa& l = m_linhas[size_t(linha)];
    const QString t = value.toString().trimmed();
    switch (index.column()) {
    case ColData:
        // An editor may hand over a QDate or a text. A text that does not fit the format gives an
        // invalid date, which Grava later refuses.
        l.Data = value.typeId() == QMetaType::QDate ? value.toDate()
                                                    : QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
        break;
    case ColCdRetencao:
        l.CdRetencao = t;
        break;
    case ColTipoRendimento:
        l.CdTipoRendimento = t;
        break;
    case ColFormaTributacao:
        l.CdFormaTributacao = t;
        break;
    case ColRendimentoPago:
        l.RendimentoPago = t;
        break;
    case ColIRRF:
        l.IRRF = t;
        break;
    default:
        return false;
    }
    Marca();
    Q_EMIT dataChanged(index, index);
    return true;
}

// The row goes to the end whatever its date will be; the date order returns with the next Carrega.
// Its key stays 0 until Grava stores it.
int TModeloValoresRemessa::Insere() {
    const int linha = int(m_linhas.size());
    beginInsertRows({}, linha, linha);
    m_linhas.push_back({});
    endInsertRows();
    m_estado = Estado::Insere;
    m_linhaEditada = linha;
    return linha;
}

// The first failed check ends the method, so blank fields are reported before codes and amounts
// are read as numbers. It may also change the row, filling in the IRRF.
std::optional<TRecusaValor> TModeloValoresRemessa::VerificaAntesDeGravar(TLinhaValorRemessa& l,
                                                                         bool pessoaJuridica) {
    const auto recusa = [](const char* m, const char* t, int c) {
        return TRecusaValor{QString::fromUtf8(m), QString::fromUtf8(t), c};
    };
    if (!l.Data.isValid())
        return recusa("A data de remessa deve ser informada", "Data de remessa", ColData);
    if (l.CdRetencao.isEmpty())
        return recusa("O código de receita deve ser informado", "Código de receita", ColCdRetencao);
    if (l.CdTipoRendimento.isEmpty())
        return recusa("O tipo de rendimento deve ser informado", "Tipo de rendimento", ColTipoRendimento);
    if (l.CdFormaTributacao.isEmpty())
        return recusa("A forma de tributação deve ser informada", "Forma de tributação", ColFormaTributacao);
    if (l.RendimentoPago.isEmpty())
        return recusa("Valor rendimento pago inválido", "Valor pago em R$", ColRendimentoPago);
    // With form 41, an IRRF of "5,00" is refused and an empty one becomes "0"; with form 30, an
    // empty one is refused.
    const bool formaSemIrrf = l.CdFormaTributacao.toInt() >= 40;
    const qint64 irrf = valor(l.IRRF);
    if (formaSemIrrf && irrf > 0)
        return recusa("O IRRF não pode ser maior que zero para essa forma de tributação", "Erro", ColIRRF);
    if (irrf == 0) {
        if (!formaSemIrrf)
            return recusa("Valor de IRRF inválido", "IRRF", ColIRRF);
        l.IRRF = QStringLiteral("0");
    }
    // Both sides have the same scale, so 100,01 against 100,00 compares 1000100 with 1000000 and
    // is refused; equal amounts pass.
    if (irrf > valor(l.RendimentoPago))
        return recusa("O IRRF não pode ser maior que o valor pago", "Erro", ColRendimentoPago);
    const int tipo = l.CdTipoRendimento.toInt();
    if ((tipo == 240 || tipo == 250) && pessoaJuridica)
        return recusa("Esse tipo de rendimento só pode ser utilizado para Beneficiário Pessoa Física", "Erro",
                      ColTipoRendimento);
    return std::nullopt;
}

std::optional<TRecusaValor> TModeloValoresRemessa::Grava() {
    if (m_estado == Estado::Navega || m_linhaEditada < 0)
        return std::nullopt;
    // A reference, so the "0" the check may put in the IRRF stays in the row and is also what gets
    // stored.
    TLinhaValorRemessa& l = m_linhas[size_t(m_linhaEditada)];
    if (auto recusa = VerificaAntesDeGravar(l, m_pessoaJuridica))
        return recusa;
    TwkzValorRemessa v;
    v.SetId(l.Id);
    v.SetIdRemessa(m_idRemessa);
    v.SetData(l.Data.toString(QStringLiteral("dd/MM/yyyy")));
    v.SetCdRetencao(l.CdRetencao);
    v.SetCdTipoRendimento(l.CdTipoRendimento);
    v.SetCdFormaTributacao(l.CdFormaTributacao);
    v.SetVlRendimentoPago(l.RendimentoPago);
    v.SetVlIRRF(l.IRRF);
    TwkzValorRemessaDAO dao;
    // The new key is kept in the row; later edits then update that record, and Exclui accepts the
    // row.
    if (m_estado == Estado::Insere)
        l.Id = dao.Inclui(v);
    else
        dao.Atualiza(v);
    // The edit is closed after the write returns, so an exception from it would leave the row
    // pending. It must be closed before totaisMudaram, because the totals leave a pending row out.
    const int linha = m_linhaEditada;
    m_estado = Estado::Navega;
    m_linhaEditada = -1;
    Q_EMIT dataChanged(index(linha, 0), index(linha, NColunas - 1));
    Q_EMIT totaisMudaram();
    return std::nullopt;
}

void TModeloValoresRemessa::Cancela() {
    if (m_estado == Estado::Navega || m_linhaEditada < 0)
        return;
    // Browsing again before the views hear of it: a view moving its cursor
    // off the removed row finds nothing pending.
    const int linha = m_linhaEditada;
    // Read before the state is reset, which would lose whether the row was new.
    const bool nova = m_estado == Estado::Insere;
    m_estado = Estado::Navega;
    m_linhaEditada = -1;
    if (nova) {
        beginRemoveRows({}, linha, linha);
        m_linhas.erase(m_linhas.begin() + linha);
        endRemoveRows();
    } else {
        m_linhas[size_t(linha)] = m_original;
        Q_EMIT dataChanged(index(linha, 0), index(linha, NColunas - 1));
    }
}

// A key of 0 marks a row not stored yet, which is ignored here; Cancela is the way to remove it.
void TModeloValoresRemessa::Exclui(int linha) {
    if (linha < 0 || linha >= int(m_linhas.size()) || m_linhas[size_t(linha)].Id <= 0)
        return;
    TwkzValorRemessaDAO dao;
    dao.Exclui(m_linhas[size_t(linha)].Id);
    beginRemoveRows({}, linha, linha);
    m_linhas.erase(m_linhas.begin() + linha);
    endRemoveRows();
    Q_EMIT totaisMudaram();
}

// Zero and negative amounts both show as "0,00".
QString TModeloValoresRemessa::FormataValor(qint64 decimosMilesimos) {
    return decimosMilesimos > 0 ? formata(decimosMilesimos) : QStringLiteral("0,00");
}

QDate TModeloValoresRemessa::DataPorDigito(QChar tecla, int ano, int* selecao) {
    if (!tecla.isDigit())
        return {};
    const int d = tecla.digitValue();
    // No day starts with 4 or more, so such a digit is the whole day and the caret moves on to the
    // month; 0 to 3 still await a second digit.
    if (selecao)
        *selecao = d >= 4 ? 3 : 1;
    // Day 0 does not exist, so 01/01 stands in until the second digit is typed over.
    if (d == 0)
        return QDate(ano, 1, 1);
    return QDate(ano, 1, d <= 3 ? d * 10 : d);
}

// Typing "5" at position 1 of "07/01/2009" gives "05/01/2009"; the caret would land on the "/" at
// 2 and goes to 3.
QString TModeloValoresRemessa::SobrescreveData(const QString& texto, int posicao, QChar digito,
                                               int* proxima) {
    int p = std::max(0, posicao);
    if (digito == u'/') {
        // On to the next part of the date, unless a part has just begun.
        p = std::min(p, int(texto.size()));
        const int barra = int(texto.indexOf(u'/', p));
        // In "07/01/2009" a "/" typed at 2 moves to 3, while one typed at 3 stays there, so a
        // habitual "/" after the automatic jump does not skip the month. In the year there is no
        // further "/" and the caret stays.
        if (proxima)
            *proxima = (p > 0 && texto.at(p - 1) == u'/') || barra < 0 ? p : barra + 1;
        return texto;
    }
    if (p < texto.size() && texto.at(p) == u'/')
        ++p;
    QString novo = texto;
    if (p < novo.size() && digito.isDigit()) {
        novo[p] = digito;
        ++p;
        if (p < novo.size() && novo.at(p) == u'/')
            ++p;
    } else if (p >= novo.size() && novo.size() < 10 && digito.isDigit()) {
        // A date cut short by Backspace grows again at its end.
        novo += digito;
        // The separator is added as soon as the day or month is complete: "07/0" and "1" give
        // "07/01/" with the caret at 6.
        if (novo.size() == 2 || novo.size() == 5)
            novo += u'/';
        p = int(novo.size());
    } else {
        // Nothing was typed in, so the caret returns to where it was, within the text, undoing the
        // step over a "/".
        p = std::min(std::max(0, posicao), int(texto.size()));
    }
    if (proxima)
        *proxima = p;
    return novo;
}

QString TModeloValoresRemessa::DigitaValor(const QString& texto, QChar tecla) {
    if (tecla == u',')
        return texto.contains(u',') ? texto : texto + tecla;
    if (!tecla.isDigit())
        return texto;
    // Without a comma the length is that of the whole part: "12345678901" and "2" give
    // "12345678901,2".
    if (!texto.contains(u',') && texto.size() >= 11)
        return texto + QLatin1Char(',') + tecla;
    return texto + tecla;
}

// The pending row is left out entirely, even if it was stored before, until Grava or Cancela
// closes it. The sum is in the ten-thousandths FormataValor takes.
qint64 TModeloValoresRemessa::TotalRendimento() const {
    qint64 t = 0;
    for (size_t i = 0; i < m_linhas.size(); ++i)
        if (int(i) != m_linhaEditada || m_estado == Estado::Navega)
            t += valor(m_linhas[i].RendimentoPago);
    return t;
}

// Must skip the same row as TotalRendimento, so that both totals cover the same payments.
qint64 TModeloValoresRemessa::TotalIrrf() const {
    qint64 t = 0;
    for (size_t i = 0; i < m_linhas.size(); ++i)
        if (int(i) != m_linhaEditada || m_estado == Estado::Navega)
            t += valor(m_linhas[i].IRRF);
    return t;
}

} // namespace zorv

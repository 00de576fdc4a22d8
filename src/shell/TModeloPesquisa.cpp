/*
 * Presents the search rows as a flat table and orders them through a proxy. SetLinhas swaps the
 * rows in, and data hands out each field through valor. A sort goes from the column to an index
 * name, from there to field names, and through ColunaDoCampo to the column numbers that lessThan
 * compares one after another. Both classes therefore depend on kCampos matching the Coluna enum.
 */
#include "shell/TModeloPesquisa.h"

#include "shell/TPesquisaBeneficiario.h"

namespace zorv {

namespace {

// The position of a name is its column number, so the order must follow Coluna. A column added to
// the enum without a name here would leave a null entry at the end.
const char* const kCampos[TModeloPesquisa::QuantidadeColunas] = {
    "TRIB_TRIBU",   "CPF_CNPJ", "NM_NM_EMPR", "NI_FONTE", "ORIGEM", "E_FONTE_DK",
    "ZORV_ITEM_DK", "IN_PF_PJ", "NR_PF_PJ",   "IN_TIPO",  "FONTE"};

// The field's own value: numbers as numbers, so that an order by the annex
// key puts 10 after 9.
QVariant valor(const TLinhaPesquisa& l, int coluna) {
    // CPF/CNPJ, annex number and origin are computed from the row on each call, not stored. An
    // unknown column gives an invalid QVariant.
    switch (coluna) {
    case TModeloPesquisa::TribTribu:
        return l.codigo;
    case TModeloPesquisa::CpfCnpj:
        return TPesquisaBeneficiario::CpfCnpj(l);
    case TModeloPesquisa::NmNmEmpr:
        return l.nome;
    case TModeloPesquisa::NiFonte:
        return TPesquisaBeneficiario::NiFonte(l);
    case TModeloPesquisa::Origem:
        return TPesquisaBeneficiario::Origem(l);
    case TModeloPesquisa::EFonteDk:
        return l.fonteDk;
    case TModeloPesquisa::ZorvItemDk:
        return l.itemDk;
    case TModeloPesquisa::InPfPj:
        return l.inPfPj;
    case TModeloPesquisa::NrPfPj:
        return l.nrPfPj;
    case TModeloPesquisa::InTipo:
        return l.inTipo;
    case TModeloPesquisa::Fonte:
        return l.fonte;
    default:
        return {};
    }
}

} // namespace

TModeloPesquisa::TModeloPesquisa(QObject* parent)
    : QAbstractTableModel(parent),
      m_tituloNiFonte(TPesquisaBeneficiario::TituloNiFonte(TEscopoPesquisa::Declaracao)) {}

void TModeloPesquisa::SetLinhas(std::vector<TLinhaPesquisa> linhas) {
    // The rows must change between the two reset calls: views and the proxy then drop the indexes
    // and mappings they held for the old rows. References obtained from Linha do not survive this
    // either.
    beginResetModel();
    m_linhas = std::move(linhas);
    endResetModel();
}

void TModeloPesquisa::SetTituloNiFonte(const QString& titulo) {
    m_tituloNiFonte = titulo;
    Q_EMIT headerDataChanged(Qt::Horizontal, NiFonte, NiFonte);
}

QString TModeloPesquisa::NomeCampo(int coluna) {
    if (coluna < 0 || coluna >= QuantidadeColunas)
        return {};
    return QString::fromLatin1(kCampos[coluna]);
}

int TModeloPesquisa::ColunaDoCampo(const QString& nome) {
    // The match is exact, including case. Names listed in CamposDoIndice must be spelled as in
    // kCampos, since a -1 would make that field drop out of the comparison.
    for (int c = 0; c < QuantidadeColunas; ++c)
        if (nome == QLatin1String(kCampos[c]))
            return c;
    return -1;
}

int TModeloPesquisa::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_linhas.size());
}

int TModeloPesquisa::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : QuantidadeColunas;
}

QVariant TModeloPesquisa::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= QuantidadeColunas)
        return {};
    const TLinhaPesquisa& l = m_linhas[size_t(index.row())];
    // The three roles share one value, so the proxy sorts by typed values and not by formatted
    // text.
    if (role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::UserRole)
        return valor(l, index.column());
    return {};
}

QVariant TModeloPesquisa::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= QuantidadeColunas)
        return QAbstractTableModel::headerData(section, orientation, role);
    // The user role gives the field name of a section, whatever title is shown.
    if (role == Qt::UserRole)
        return NomeCampo(section);
    if (role != Qt::DisplayRole)
        return {};
    switch (section) {
    case TribTribu:
        return QStringLiteral("Código");
    case CpfCnpj:
        return QStringLiteral("CPF/CNPJ");
    case NmNmEmpr:
        return QStringLiteral("Nome/Nome empresarial");
    case NiFonte:
        return m_tituloNiFonte;
    case Origem:
        return QStringLiteral("Origem");
    // Columns without a title of their own show the field name: section 7 gives "IN_PF_PJ".
    default:
        return NomeCampo(section);
    }
}

Qt::ItemFlags TModeloPesquisa::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

// ---- The orders ---------------------------------------------------------------------------------

TOrdemPesquisa::TOrdemPesquisa(QObject* parent) : QSortFilterProxyModel(parent) {
    setSortRole(Qt::UserRole);
}

// The index numbers do not follow the column numbers: column 0, TRIB_TRIBU, has CdsIndex3.
QString TOrdemPesquisa::IndiceDaColuna(int coluna) {
    switch (coluna) {
    case TModeloPesquisa::NmNmEmpr:
        return QStringLiteral("CdsIndex1");
    case TModeloPesquisa::CpfCnpj:
        return QStringLiteral("CdsIndex2");
    case TModeloPesquisa::TribTribu:
        return QStringLiteral("CdsIndex3");
    case TModeloPesquisa::Origem:
        return QStringLiteral("CdsIndex4");
    case TModeloPesquisa::NiFonte:
        return QStringLiteral("CdsIndex5");
    default:
        return {};
    }
}

// The first field leads and the later ones break ties. Some orders lead with a different field
// from the one shown: the CPF/CNPJ column sorts by IN_PF_PJ and NR_PF_PJ, the origin by
// E_FONTE_DK, and the annex number by FONTE.
QStringList TOrdemPesquisa::CamposDoIndice(const QString& indice) {
    if (indice == u"CdsIndex1")
        return {QStringLiteral("NM_NM_EMPR"), QStringLiteral("TRIB_TRIBU")};
    if (indice == u"CdsIndex2")
        return {QStringLiteral("IN_PF_PJ"), QStringLiteral("NR_PF_PJ"), QStringLiteral("TRIB_TRIBU"),
                QStringLiteral("E_FONTE_DK"), QStringLiteral("IN_TIPO")};
    if (indice == u"CdsIndex3")
        return {QStringLiteral("TRIB_TRIBU"), QStringLiteral("E_FONTE_DK"), QStringLiteral("IN_TIPO"),
                QStringLiteral("IN_PF_PJ"), QStringLiteral("NR_PF_PJ")};
    if (indice == u"CdsIndex4")
        return {QStringLiteral("E_FONTE_DK"), QStringLiteral("IN_TIPO"), QStringLiteral("IN_PF_PJ"),
                QStringLiteral("NR_PF_PJ")};
    if (indice == u"CdsIndex5")
        return {QStringLiteral("FONTE"),      QStringLiteral("IN_PF_PJ"),   QStringLiteral("NR_PF_PJ"),
                QStringLiteral("TRIB_TRIBU"), QStringLiteral("E_FONTE_DK"), QStringLiteral("IN_TIPO")};
    return {};
}

bool TOrdemPesquisa::Ordena(int coluna) {
    if (IndiceDaColuna(coluna).isEmpty())
        return false;
    sort(coluna, Qt::AscendingOrder);
    return true;
}

void TOrdemPesquisa::sort(int column, Qt::SortOrder order) {
    // A view may ask for a descending order, but it gets the ascending one.
    Q_UNUSED(order);
    const QString indice = IndiceDaColuna(column);
    if (indice.isEmpty())
        return;
    // lessThan reads m_campos, so the list must be complete before invalidate and the base sort
    // below compare rows. A column without an index has already returned, leaving the active order
    // intact.
    m_indice = indice;
    m_campos.clear();
    for (const QString& campo : CamposDoIndice(indice))
        m_campos.push_back(TModeloPesquisa::ColunaDoCampo(campo));
    // A new index sorts again even when the column is the same.
    invalidate();
    QSortFilterProxyModel::sort(column, Qt::AscendingOrder);
}

bool TOrdemPesquisa::lessThan(const QModelIndex& esquerda, const QModelIndex& direita) const {
    const QAbstractItemModel* origem = sourceModel();
    // Only the rows of the two indexes count; the columns come from m_campos. Under CdsIndex4,
    // E_FONTE_DK 9 against 10 returns true at once, while 9 against 9 moves on to IN_TIPO. Rows
    // equal in every field give false both ways, as a strict order requires, and the proxy's
    // stable sort keeps their source order.
    for (int campo : m_campos) {
        const QVariant a = origem->index(esquerda.row(), campo).data(Qt::UserRole);
        const QVariant b = origem->index(direita.row(), campo).data(Qt::UserRole);
        const QPartialOrdering ordem = QVariant::compare(a, b);
        if (ordem == QPartialOrdering::Less)
            return true;
        if (ordem == QPartialOrdering::Greater)
            return false;
    }
    return false;
}

} // namespace zorv

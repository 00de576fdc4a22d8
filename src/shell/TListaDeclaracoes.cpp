/*
 * Table model of the catalogue's declarations, holding the rows read, the filter in force and the
 * user's ticks. Abre reads with the current filter and Filtra tries a new one; both use Le, which
 * joins the filter to the fixed restrictions, and Substitui, which swaps the rows and drops the
 * ticks. Ticks are stored as database keys in the order they were made and turned into row numbers
 * on demand. A click on a tick cell enters through setData and ends in SetMarcada, which tells the
 * views and the listeners.
 */
#include "shell/TListaDeclaracoes.h"

#include <algorithm>

#include <QStringList>

#include "model/CodecNi.h"
#include "model/TNiContribuinte.h"
#include "model/TZorv.h"
#include "model/Util.h"
#include "persistence/TColecao.h"
#include "widgets/PaletaEditor.h"

namespace zorv {

TListaDeclaracoes::TListaDeclaracoes(std::vector<Coluna> colunas, Restricao restricao, QObject* parent)
    : QAbstractTableModel(parent), m_colunas(std::move(colunas)), m_restricao(std::move(restricao)) {}

TListaDeclaracoes::TListaDeclaracoes(std::vector<Coluna> colunas, QObject* parent)
    : TListaDeclaracoes(std::move(colunas), Restricao(), parent) {}

TListaDeclaracoes::~TListaDeclaracoes() = default;

std::vector<TListaDeclaracoes::Coluna> TListaDeclaracoes::ColunasAbertura() {
    // The status shows as its picture, in a column whose title is one blank.
    return {{Campo::CpfCnpj, QStringLiteral("CPF/CNPJ"), 17},
            {Campo::Nome, QStringLiteral("Nome/Nome Empresarial"), 45},
            {Campo::Ano, QStringLiteral("Ano"), 10},
            {Campo::Situacao, QStringLiteral(" "), 3}};
}

std::vector<TListaDeclaracoes::Coluna> TListaDeclaracoes::ColunasExclusao() {
    // With these columns ColunaMarca answers 0; with those of ColunasAbertura it answers -1 and no
    // tick cell is repainted.
    return {{Campo::Selecionada, QString(), 2},
            {Campo::CpfCnpj, QStringLiteral("CPF/CNPJ"), 20},
            {Campo::Nome, QStringLiteral("Nome/Nome Empresarial"), 46},
            {Campo::Ano, QStringLiteral("Ano"), 11},
            {Campo::Situacao, QStringLiteral(" "), 3}};
}

// ---- Reading ------------------------------------------------------------------------------------

bool TListaDeclaracoes::Le(const TFiltroLista& filtro, std::vector<TLinhaDeclaracao>& linhas) const {
    TConsultaListaDeclaracoes::Condicoes c;
    c.TipoPessoa = m_restricao.TipoPessoa;
    c.AnoAcimaDe = m_restricao.AnoAcimaDe;
    // Once Filtra has succeeded the list counts as filtered even if the filter is now empty, so
    // the year limit meant for filtered lists stays on after the fields are cleared.
    const bool filtrada = !filtro.Vazio() || m_filtrou;
    if (m_restritaAoRegular || (m_restricao.AnoAteRegularNosFiltros && filtrada))
        c.AnoAteRegular = TZorv::AnoCalendarioPrograma();
    c.Ni = filtro.Ni;
    // Upper-cased for the query only; m_filtro keeps the name as it was typed.
    c.Nome = filtro.Nome.toUpper();
    c.Ano = filtro.Ano;
    return TConsultaListaDeclaracoes::Le(c, linhas);
}

void TListaDeclaracoes::Substitui(std::vector<TLinhaDeclaracao> linhas) {
    beginResetModel();
    m_linhas = std::move(linhas);
    // Remembered so that MarcasAlteradas goes out after the reset has ended, when listeners
    // already find the new rows and no ticks.
    const bool havia = !m_marcas.empty();
    m_marcas.clear();
    endResetModel();
    if (havia)
        Q_EMIT MarcasAlteradas();
}

bool TListaDeclaracoes::Abre() {
    // Read into a local list first, so a failed read leaves the rows and ticks on show untouched.
    std::vector<TLinhaDeclaracao> linhas;
    if (!Le(m_filtro, linhas))
        return false;
    Substitui(std::move(linhas));
    return true;
}

void TListaDeclaracoes::RestringeAnoRegular() {
    // Takes effect at the next read; the rows already loaded are not filtered again.
    m_restritaAoRegular = true;
}

bool TListaDeclaracoes::NumeroCompleto(const QString& texto) {
    const int n = int(texto.size());
    if (!SoDigitos(texto))
        return false;
    int tipo = 0;
    // Ten or eleven digits are a nine-digit base with one or both check digits (type 1); thirteen
    // or fourteen are a twelve-digit base likewise (type 2). Other lengths, a bare base among
    // them, do not count as complete.
    if (n == 10 || n == 11)
        tipo = 1;
    else if (n == 13 || n == 14)
        tipo = 2;
    else
        return false;
    const QString base = codecni::Base(texto, tipo);
    const QString digitos = TNiContribuinte::CalculaDigitosNi(base);
    // Index of the check digit the last typed character must equal. With a nine-digit base, ten
    // typed digits give 10 - 9 - 1 = 0, the first check digit, and eleven give 1, the second. The
    // size test below keeps at() in range when no pair was calculated.
    const int qual = n - int(base.size()) - 1;
    return digitos.size() == 2 && texto.back() == digitos.at(qual);
}

TListaDeclaracoes::Resultado TListaDeclaracoes::Filtra(const TFiltroLista& filtro, FocoFiltro foco) {
    // The ticks go whatever the outcome, even when the rows stay as they are.
    LimpaMarcas();
    // Stored numbers have no check digits: the list of the base stays.
    if (foco == FocoFiltro::Ni && NumeroCompleto(filtro.Ni))
        return Resultado::Mantida;
    // Le consults m_filtrou as well as the filter, so both are set before the trial read and both
    // are put back if it brings nothing.
    const TFiltroLista anterior = m_filtro;
    const bool filtrouAntes = m_filtrou;
    m_filtro = filtro;
    m_filtrou = true;
    std::vector<TLinhaDeclaracao> linhas;
    if (Le(m_filtro, linhas) && !linhas.empty()) {
        Substitui(std::move(linhas));
        return Resultado::Filtrada;
    }
    // A failed read and an empty result are treated alike: the earlier filter returns, the list is
    // reread with it, and the warning depends on the field that had the focus. If the reread fails
    // too, the rows shown before remain.
    m_filtro = anterior;
    m_filtrou = filtrouAntes;
    Abre();
    switch (foco) {
    case FocoFiltro::Ni:
        AvisoZorvInexistente(0);
        break;
    case FocoFiltro::Nome:
        AvisoZorvInexistente(1);
        break;
    case FocoFiltro::Ano:
        AvisoZorvInexistente(2);
        break;
    case FocoFiltro::Nenhum:
        break;
    }
    return Resultado::Restaurada;
}

int TListaDeclaracoes::LocalizaPrefixo(const QString& texto) const {
    // Type 1 is searched through the whole list before type 2, so a type 1 row further down wins
    // over a type 2 row above it with the same prefix.
    for (const QString& tipo : {QStringLiteral("1"), QStringLiteral("2")}) {
        for (size_t i = 0; i < m_linhas.size(); ++i)
            if (m_linhas[i].InPfPj == tipo && m_linhas[i].NrPfPj.startsWith(texto))
                return int(i);
    }
    // Only when no stored number matches is the text compared with the number as the table
    // displays it.
    for (size_t i = 0; i < m_linhas.size(); ++i)
        if (m_linhas[i].CpfCnpj.startsWith(texto))
            return int(i);
    return -1;
}

// ---- Ticks --------------------------------------------------------------------------------------

bool TListaDeclaracoes::Marcada(int linha) const {
    if (linha < 0 || linha >= Quantidade())
        return false;
    // Compared by key and not by position, because the ticks are kept as keys.
    return std::find(m_marcas.begin(), m_marcas.end(), m_linhas[size_t(linha)].ZorvDk) != m_marcas.end();
}

void TListaDeclaracoes::SetMarcada(int linha, bool marcada) {
    // Stopping when the state would not change keeps keys from entering m_marcas twice, and
    // guarantees that the erase below finds its key.
    if (linha < 0 || linha >= Quantidade() || Marcada(linha) == marcada)
        return;
    const qint64 chave = m_linhas[size_t(linha)].ZorvDk;
    if (marcada)
        m_marcas.push_back(chave);
    else
        m_marcas.erase(std::find(m_marcas.begin(), m_marcas.end(), chave));
    const int coluna = ColunaMarca();
    // Without a tick column there is no cell to repaint, but the tick is still kept and announced.
    if (coluna >= 0)
        Q_EMIT dataChanged(index(linha, coluna), index(linha, coluna), {Qt::CheckStateRole});
    Q_EMIT MarcasAlteradas();
}

QList<int> TListaDeclaracoes::LinhasMarcadas() const {
    QList<int> linhas;
    // Walks the ticks and not the rows, so the result follows the order of ticking: row 5 ticked
    // before row 2 gives 5, 2. A key with no row in the list is skipped.
    for (qint64 chave : m_marcas) {
        const auto it = std::find_if(m_linhas.begin(), m_linhas.end(),
                                     [chave](const TLinhaDeclaracao& l) { return l.ZorvDk == chave; });
        if (it != m_linhas.end())
            linhas << int(it - m_linhas.begin());
    }
    return linhas;
}

void TListaDeclaracoes::LimpaMarcas() {
    if (m_marcas.empty())
        return;
    // Taken before the ticks are cleared, since LinhasMarcadas works from them. The signals follow
    // the clearing, so a view that asks again finds the cells unticked.
    const QList<int> linhas = LinhasMarcadas();
    m_marcas.clear();
    const int coluna = ColunaMarca();
    if (coluna >= 0)
        for (int linha : linhas)
            Q_EMIT dataChanged(index(linha, coluna), index(linha, coluna), {Qt::CheckStateRole});
    Q_EMIT MarcasAlteradas();
}

int TListaDeclaracoes::ColunaMarca() const {
    for (size_t i = 0; i < m_colunas.size(); ++i)
        if (m_colunas[i].campo == Campo::Selecionada)
            return int(i);
    return -1;
}

// ---- Model --------------------------------------------------------------------------------------

QColor TListaDeclaracoes::CorLinha(int linha) {
    return linha % 2 == 0 ? paleta::GradeLinhaA : paleta::GradeLinhaB;
}

int TListaDeclaracoes::rowCount(const QModelIndex& pai) const {
    // A valid parent is a cell, and cells of a flat table have no rows beneath them.
    return pai.isValid() ? 0 : Quantidade();
}

int TListaDeclaracoes::columnCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : int(m_colunas.size());
}

QVariant TListaDeclaracoes::data(const QModelIndex& indice, int papel) const {
    // Guards the two vector accesses below against an invalid or outdated index.
    if (!checkIndex(indice, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const TLinhaDeclaracao& l = m_linhas[size_t(indice.row())];
    const Campo campo = m_colunas[size_t(indice.column())].campo;
    switch (papel) {
    case Qt::DisplayRole:
        switch (campo) {
        case Campo::CpfCnpj:
            return l.CpfCnpj;
        case Campo::Nome:
            return l.Nome;
        case Campo::Ano:
            return l.AnRetenca;
        case Campo::Status:
            return l.InStatus;
        case Campo::Selecionada:
        case Campo::Situacao:
            // Neither column has text: the tick comes from CheckStateRole and the status from
            // PapelSituacao.
            return {};
        }
        return {};
    case Qt::CheckStateRole:
        if (campo == Campo::Selecionada)
            return Marcada(indice.row()) ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::ToolTipRole:
        // The legend of the status pictures.
        if (campo == Campo::Situacao && l.ImgSituacao == 1)
            return QStringLiteral("Gravada");
        if (campo == Campo::Situacao && l.ImgSituacao == 2)
            return QStringLiteral("Transmitida");
        return {};
    case Qt::TextAlignmentRole:
        if (campo == Campo::Ano)
            return int(Qt::AlignCenter);
        return {};
    case Qt::BackgroundRole:
        return CorLinha(indice.row());
    case PapelSituacao:
        // Answered for any column of the row, not only the status one.
        return l.ImgSituacao;
    default:
        return {};
    }
}

QVariant TListaDeclaracoes::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    if (orientacao != Qt::Horizontal || secao < 0 || secao >= columnCount())
        return {};
    if (papel == Qt::DisplayRole)
        return m_colunas[size_t(secao)].titulo;
    return {};
}

Qt::ItemFlags TListaDeclaracoes::flags(const QModelIndex& indice) const {
    if (!indice.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (m_colunas[size_t(indice.column())].campo == Campo::Selecionada)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

bool TListaDeclaracoes::setData(const QModelIndex& indice, const QVariant& valor, int papel) {
    if (!checkIndex(indice, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) ||
        papel != Qt::CheckStateRole || m_colunas[size_t(indice.column())].campo != Campo::Selecionada)
        return false;
    // A value other than Checked unticks the row. The answer is true even when the tick already
    // had that state, in which case SetMarcada sends no signal.
    SetMarcada(indice.row(), valor.toInt() == Qt::Checked);
    return true;
}

} // namespace zorv

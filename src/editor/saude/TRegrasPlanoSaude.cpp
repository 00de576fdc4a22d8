/*
 * Runs a page of three levels: operators, the holders of an operator and the dependants of a
 * holder. The two upper levels keep a list of rows, one entity for the current record and the
 * typed texts; the dependants live in a table model edited in place. Loading an operator refills
 * the holders, and loading a holder refills the dependants, so moving about first goes through
 * SalvaAlteracoes, which stores from the top level down and stops at the first refusal. Inicializa
 * must run before the methods that use the entities or the data access objects.
 */
#include "editor/saude/TRegrasPlanoSaude.h"

#include "model/CodecNi.h"
#include "model/TCnpj.h"
#include "model/TCpf.h"
#include "model/TErro.h"
#include "model/TMonetario.h"
#include "model/TNomeContribuinte.h"
#include "model/TZorv.h"
#include "model/Util.h"
#include "model/saude/TRegistroAns.h"
#include "model/saude/TwkzDependentePlanoSaude.h"
#include "model/saude/TwkzPlanoSaude.h"
#include "model/saude/TwkzRelacaoDependencia.h"
#include "model/saude/TwkzTitularPlanoSaude.h"
#include "persistence/saude/TwkzDependentePlanoSaudeDAO.h"
#include "persistence/saude/TwkzPlanoSaudeDAO.h"
#include "persistence/saude/TwkzRelacaoDependenciaDAO.h"
#include "persistence/saude/TwkzTitularPlanoSaudeDAO.h"
#include "platform/hooks/UiHooks.h"

namespace zorv {

namespace {

using MD = TModeloDependentesPlano;

QString mensagemPlano(Msg codigo, const QString& args = QString()) {
    return TErro::FormataMensagem(codigo, args);
}

void exibePlano(const QString& mensagem, const QString& titulo = QStringLiteral("Erro"),
                int icone = UiHooks::IconError) {
    uiHooks().showMessage(mensagem, titulo, icone);
}

// Only a Yes answer confirms; whatever else the box returns leaves the record alone.
bool confirmaPlano(const QString& mensagem) {
    return uiHooks().showMessage(mensagem, QStringLiteral("Confirmação"),
                                 UiHooks::IconQuestion | UiHooks::ButtonsYesNo) == UiHooks::ResultYes;
}

QString formataValorPlano(qint64 valor) {
    return TMonetario::FormataValor(valor, 2, true);
}

// The points are thousands separators and are dropped before the conversion, so 1.234,50 is read
// as 1234,50. A blank or unreadable text gives 0, which GravaDependente later refuses as a missing
// value.
qint64 leValorPlano(const QString& texto) {
    qint64 v = 0;
    QString t = texto;
    t.remove(QLatin1Char('.'));
    if (t.trimmed().isEmpty() || !TMonetario::ConverteTexto(t, v))
        return 0;
    return v;
}

// A stored number with its check digits: the CNPJ base has 12 digits, a
// CPF 9 (a full 11-digit CPF is kept as is).
QString niComDigitosPlano(const QString& armazenado) {
    return FiltroPesquisaPlanoSaude::NiComDigitos(armazenado);
}

// The navigation buttons of a level with m rows, row n current.
struct EstadoNavegacaoPlano {
    bool pesquisar, exclui, anteriores, proximos;
};

// Here m counts the stored rows and n starts at 1. With 3 rows, row 2 can go both ways and row 3
// only back. A record not yet stored stands after the last row, so it can go back whatever n says,
// even when there is a single row.
EstadoNavegacaoPlano estadoNavegacaoPlano(int m, int n, bool armazenado, bool titular) {
    if (m == 0)
        return {false, false, false, false};
    if (m == 1)
        return armazenado ? EstadoNavegacaoPlano{true, true, false, false}
                          : EstadoNavegacaoPlano{true, !titular, true, false};
    if (!armazenado || n == m)
        return {true, true, true, false};
    if (n == 1)
        return {true, true, false, true};
    return {true, true, true, true};
}

// A record not yet stored is not among the m rows and is shown as one more: with 3 stored it reads
// 4/4.
QString contadorPlano(int m, int n, bool armazenado) {
    if (!armazenado)
        return QStringLiteral("%1/%1").arg(m + 1);
    if (m == 0)
        return QStringLiteral("1/1");
    return QStringLiteral("%1/%2").arg(n).arg(m);
}

// Indexes start at 0. From a record not yet stored, going back means the last row, so 3 rows give
// 2. The result may fall outside the list, such as -1 when going back from row 0; CarregaOperadora
// and CarregaTitular ignore such an index.
int alvoNavegacaoPlano(TRegrasPlanoSaude::Direcao direcao, int atual, int linhas, bool armazenado) {
    switch (direcao) {
    case TRegrasPlanoSaude::Direcao::Primeiro:
        return 0;
    case TRegrasPlanoSaude::Direcao::Anterior:
        return armazenado ? atual - 1 : linhas - 1;
    case TRegrasPlanoSaude::Direcao::Proximo:
        return atual + 1;
    case TRegrasPlanoSaude::Direcao::Ultimo:
        return linhas - 1;
    }
    return -1;
}

} // namespace

// ---- Dependants' rows ----------------------------------------------------------

bool TLinhaDependentePlano::Vazia() const {
    // The test covers the five visible texts, not the key or the relation code. A stored row with
    // its cells all cleared is therefore empty too, and confirming it brings the stored data back
    // instead of storing blanks.
    for (const QString* t : {&Cpf, &Nome, &Nascimento, &Relacao, &Valor})
        if (!t->trimmed().isEmpty())
            return false;
    return true;
}

TModeloDependentesPlano::TModeloDependentesPlano(QObject* parent) : QAbstractTableModel(parent) {}

// A valid parent is a cell, and the cells of a flat table have no children, so Qt must be told 0
// for it.
int TModeloDependentesPlano::rowCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : int(m_linhas.size());
}

int TModeloDependentesPlano::columnCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : Colunas;
}

namespace {
// Gives the member behind a column, so that Texto and setData share one mapping. An unknown column
// gives a null pointer, which both of them test.
QString TLinhaDependentePlano::*campoDaColunaPlano(int coluna) {
    switch (coluna) {
    case MD::ColCpf:
        return &TLinhaDependentePlano::Cpf;
    case MD::ColNome:
        return &TLinhaDependentePlano::Nome;
    case MD::ColNascimento:
        return &TLinhaDependentePlano::Nascimento;
    case MD::ColRelacao:
        return &TLinhaDependentePlano::Relacao;
    case MD::ColValor:
        return &TLinhaDependentePlano::Valor;
    }
    return nullptr;
}
} // namespace

// A row out of range or an unknown column gives an empty text, so callers may ask without checking
// first.
QString TModeloDependentesPlano::Texto(int linha, int coluna) const {
    if (linha < 0 || linha >= rowCount())
        return QString();
    const auto campo = campoDaColunaPlano(coluna);
    return campo ? m_linhas[size_t(linha)].*campo : QString();
}

QVariant TModeloDependentesPlano::data(const QModelIndex& indice, int papel) const {
    if (!indice.isValid() || indice.row() >= rowCount())
        return QVariant();
    const TLinhaDependentePlano& l = m_linhas[size_t(indice.row())];
    switch (papel) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return Texto(indice.row(), indice.column());
    case Qt::TextAlignmentRole:
        if (indice.column() == ColValor)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        return QVariant();
    // These roles hand out the key and the relation code, which have no column of their own.
    case PapelId:
        return l.Id;
    case PapelCdRelacao:
        return l.CdRelacao;
    }
    return QVariant();
}

QVariant TModeloDependentesPlano::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole)
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    // Indexed by the section number, so the titles must stay in the order of the columns.
    static const char* const titulos[] = {"CPF", "Nome", "Data de nascimento", "Relação de dependência",
                                          "Valor pago no ano"};
    return secao >= 0 && secao < Colunas ? QString::fromUtf8(titulos[secao]) : QVariant();
}

Qt::ItemFlags TModeloDependentesPlano::flags(const QModelIndex& indice) const {
    if (!indice.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool TModeloDependentesPlano::setData(const QModelIndex& indice, const QVariant& valor, int papel) {
    if (!indice.isValid() || indice.row() >= rowCount())
        return false;
    TLinhaDependentePlano& l = m_linhas[size_t(indice.row())];
    // The code is set without a signal and without calling AoEditar. AceitaCelula writes it just
    // before the visible text, and a change of that text does both.
    if (papel == PapelCdRelacao) {
        l.CdRelacao = valor.toString();
        return true;
    }
    if (papel != Qt::EditRole && papel != Qt::DisplayRole)
        return false;
    const auto campo = campoDaColunaPlano(indice.column());
    // An unchanged text is reported as accepted but does not reach AoEditar, so closing a cell
    // editor without a change does not mark the row as being typed.
    if (!campo || l.*campo == valor.toString())
        return true;
    l.*campo = valor.toString();
    Q_EMIT dataChanged(indice, indice);
    if (AoEditar)
        AoEditar(indice.row());
    return true;
}

// The rows are swapped between the begin and end calls of the reset, as Qt requires for attached
// views to drop their old indexes.
void TModeloDependentesPlano::Substitui(std::vector<TLinhaDependentePlano> linhas) {
    beginResetModel();
    m_linhas = std::move(linhas);
    endResetModel();
}

// Returns the index of the new row, which IncluiDependente then marks as the one being typed.
int TModeloDependentesPlano::AcrescentaVazia() {
    const int linha = rowCount();
    beginInsertRows(QModelIndex(), linha, linha);
    m_linhas.emplace_back();
    endInsertRows();
    return linha;
}

void TModeloDependentesPlano::Remove(int linha) {
    if (linha < 0 || linha >= rowCount())
        return;
    beginRemoveRows(QModelIndex(), linha, linha);
    m_linhas.erase(m_linhas.begin() + linha);
    endRemoveRows();
}

// ---- Set-up ----------------------------------------------------------------------

TRegrasPlanoSaude::TRegrasPlanoSaude() {
    // An edit marks its row as the one to be stored. While m_carregando is set the rows are being
    // changed by this class, so nothing is marked.
    m_dependentes.AoEditar = [this](int linha) {
        if (!m_carregando)
            m_depEditando = linha;
    };
}

TRegrasPlanoSaude::~TRegrasPlanoSaude() = default;

// Each entity receives a pointer to the one above it, so the operator is made first and the
// dependant last. Afterwards the lists are ready but no record is loaded: the identifiers tell
// that, not the current indexes.
void TRegrasPlanoSaude::Inicializa(TZorv* zorv) {
    m_zorv = zorv;
    m_operadora = std::make_unique<TwkzPlanoSaude>(zorv);
    m_daoOperadora = std::make_unique<TwkzPlanoSaudeDAO>();
    m_titular = std::make_unique<TwkzTitularPlanoSaude>(m_operadora.get());
    m_daoTitular = std::make_unique<TwkzTitularPlanoSaudeDAO>();
    m_dependente = std::make_unique<TwkzDependentePlanoSaude>(m_titular.get());
    m_daoDependente = std::make_unique<TwkzDependentePlanoSaudeDAO>();
    CarregaOperadoras();
    TwkzRelacaoDependenciaDAO relacoes;
    m_relacoes.clear();
    // The relations are copied by value, as the object that read them ends with this method.
    for (const auto& r : relacoes.ListaRelacoes())
        m_relacoes.push_back(*r);
    m_titulares.clear();
    m_titAtual = -1;
    m_cnpj.clear();
    m_cnpjVisto.clear();
    m_ans.clear();
    m_nomeOperadora.clear();
    m_cpf.clear();
    m_cpfVisto.clear();
    m_nomeTitular.clear();
    m_opGravada.clear();
    m_titGravado.clear();
    m_valorGravado = 0;
    LimpaDependentes();
    AvisaOperadora();
    AvisaTitular();
}

void TRegrasPlanoSaude::CarregaOperadoras() {
    m_operadoras.clear();
    for (const auto& o : m_daoOperadora->ListaOperadoras()) {
        TLinhaOperadoraPlano l;
        l.Id = o->GetId();
        l.Cnpj = o->GetContribuinte().GetNiBase();
        l.RegistroAns = TRegistroAns::Formata(o->Registro.GetTexto());
        l.Nome = o->GetContribuinte().Nome.GetTexto();
        m_operadoras.push_back(l);
    }
    // The index rests on the last row, or is -1 for an empty list, although no operator is loaded
    // yet. CarregaOperadora is what brings a row into the entity and the typed texts.
    m_opAtual = int(m_operadoras.size()) - 1;
}

void TRegrasPlanoSaude::AvisaOperadora() {
    if (AoMudarOperadora)
        AoMudarOperadora();
}

void TRegrasPlanoSaude::AvisaTitular() {
    if (AoMudarTitular)
        AoMudarTitular();
}

// Shows the message and builds the answer that carries its number and the field to focus, with row
// and column for a dependant's cell. Callers just return it, and must not show the message again.
// Answers with number 0 are not refusals, even when they name a field.
TRegrasPlanoSaude::Resposta TRegrasPlanoSaude::Recusa(Msg codigo, const QString& args, Campo foco, int linha,
                                                      int coluna) {
    exibePlano(mensagemPlano(codigo, args));
    return {NumeroMensagem(codigo), foco, linha, coluna};
}

// ---- Typed texts -----------------------------------------------------------------

void TRegrasPlanoSaude::SetCnpjOperadora(const QString& texto) {
    // Only the digits are kept, so a mask does not count as a change when the text is compared
    // with the stored one.
    m_cnpj = ExtraiDigitos(texto);
}

void TRegrasPlanoSaude::SetRegistroAns(const QString& texto) {
    // The typed registration is kept without its hyphen, while the rows of m_operadoras hold it
    // formatted; both directions of the conversion are needed when loading and storing.
    m_ans = TRegistroAns::RemoveHifen(texto.trimmed());
}

void TRegrasPlanoSaude::SetNomeOperadora(const QString& texto) {
    m_nomeOperadora = texto;
}

void TRegrasPlanoSaude::SetCpfTitular(const QString& texto) {
    m_cpf = ExtraiDigitos(texto);
}

void TRegrasPlanoSaude::SetNomeTitular(const QString& texto) {
    m_nomeTitular = texto;
}

// The caller edits the entity's value directly. There is no separate typed copy as there is for
// the number and the name, and the holder entity must already exist.
TMonetario& TRegrasPlanoSaude::ValorTitular() {
    return m_titular->GetValorPago();
}

// Gives 0 both before Inicializa and for a record not yet stored. The rest of the class relies on
// this to tell a new record from a stored one.
qint32 TRegrasPlanoSaude::IdOperadora() const {
    return m_operadora ? m_operadora->GetId() : 0;
}

qint32 TRegrasPlanoSaude::IdTitular() const {
    return m_titular ? m_titular->GetId() : 0;
}

int TRegrasPlanoSaude::IndiceOperadora(qint32 id) const {
    for (int i = 0; i < int(m_operadoras.size()); ++i)
        if (m_operadoras[size_t(i)].Id == id)
            return i;
    return -1;
}

int TRegrasPlanoSaude::IndiceTitular(qint32 id) const {
    for (int i = 0; i < int(m_titulares.size()); ++i)
        if (m_titulares[size_t(i)].Id == id)
            return i;
    return -1;
}

// ---- Counters, buttons, total ------------------------------------------------------

QString TRegrasPlanoSaude::ContadorOperadora() const {
    return contadorPlano(int(m_operadoras.size()), m_opAtual + 1, IdOperadora() != 0);
}

QString TRegrasPlanoSaude::ContadorTitular() const {
    return contadorPlano(int(m_titulares.size()), m_titAtual + 1, IdTitular() != 0);
}

// Unlike the upper levels, a new dependant is already a row of the table, so it is counted in m
// and shown as m/m. With no current row the index -1 is shown as 1, for example 1/3.
QString TRegrasPlanoSaude::ContadorDependente(int linhaAtual) const {
    const int m = m_dependentes.rowCount();
    if (m == 0)
        return QStringLiteral("1/1");
    if (m_depNovo && m_depEditando >= 0)
        return QStringLiteral("%1/%1").arg(m);
    return QStringLiteral("%1/%2").arg(qMax(linhaAtual + 1, 1)).arg(m);
}

// The navigation depends on the position, but deleting depends on the record being stored. A
// holder can be added only under a stored operator, and a dependant only under a stored holder,
// because the lower record needs the key of the upper one.
TRegrasPlanoSaude::Botoes TRegrasPlanoSaude::EstadoBotoes() const {
    Botoes b;
    const bool opArmazenada = IdOperadora() != 0;
    const EstadoNavegacaoPlano o =
        estadoNavegacaoPlano(int(m_operadoras.size()), m_opAtual + 1, opArmazenada, false);
    b.PesquisaOperadora = o.pesquisar;
    b.AnterioresOperadora = o.anteriores;
    b.ProximasOperadora = o.proximos;
    b.ExcluiOperadora = opArmazenada;
    const bool tiArmazenado = IdTitular() != 0;
    const EstadoNavegacaoPlano t =
        estadoNavegacaoPlano(int(m_titulares.size()), m_titAtual + 1, tiArmazenado, true);
    b.PesquisaTitular = t.pesquisar;
    b.AnterioresTitular = t.anteriores;
    b.ProximosTitular = t.proximos;
    b.ExcluiTitular = tiArmazenado;
    b.IncluiTitular = opArmazenada;
    b.DesfazTitular = opArmazenada;
    b.ExcluiDependente = m_dependentes.rowCount() > 0;
    b.IncluiDependente = tiArmazenado;
    b.DesfazDependente = tiArmazenado;
    return b;
}

qint64 TRegrasPlanoSaude::ValorDependente(int linha) const {
    return leValorPlano(m_dependentes.Texto(linha, MD::ColValor));
}

// The dependants' values are read from the grid texts and the holder's from its entity, so the
// total follows what is being typed, before it is stored. An unreadable value counts as 0.
QString TRegrasPlanoSaude::Total() const {
    qint64 total = m_titular ? m_titular->GetValorPago().GetValor() : 0;
    for (int r = 0; r < m_dependentes.rowCount(); ++r)
        total += ValorDependente(r);
    return formataValorPlano(total);
}

TRegrasPlanoSaude::Campo TRegrasPlanoSaude::FocoInicial() const {
    if (IdOperadora() == 0)
        return Campo::CnpjOperadora;
    if (IdTitular() == 0)
        return Campo::CpfTitular;
    return Campo::Nenhum;
}

// ---- Snapshots ---------------------------------------------------------------------

void TRegrasPlanoSaude::GuardaOperadora() {
    const QStringList f{m_cnpj, m_nomeOperadora, m_ans};
    // An incomplete operator leaves no snapshot; RestauraOperadora then clears the fields instead.
    m_fotoOperadora = (f[0].isEmpty() || f[1].isEmpty() || f[2].isEmpty()) ? QStringList() : f;
}

void TRegrasPlanoSaude::RestauraOperadora() {
    if (m_fotoOperadora.isEmpty()) {
        LimpaOperadora();
        return;
    }
    m_cnpj = m_fotoOperadora[0];
    // Marking the number as already looked up keeps MostraNomeGuardado from replacing the restored
    // name.
    m_cnpjVisto = m_cnpj;
    m_nomeOperadora = m_fotoOperadora[1];
    m_ans = m_fotoOperadora[2];
    AvisaOperadora();
}

// The value belongs to the snapshot only when the number and the name are both filled in;
// otherwise it is held as 0 and RestauraTitular clears the holder.
void TRegrasPlanoSaude::GuardaTitular() {
    const bool completo = !m_cpf.isEmpty() && !m_nomeTitular.isEmpty();
    m_fotoTitular = completo ? QStringList{m_cpf, m_nomeTitular} : QStringList();
    m_fotoValor = completo ? ValorTitular().GetValor() : 0;
}

void TRegrasPlanoSaude::RestauraTitular() {
    if (m_fotoTitular.isEmpty()) {
        LimpaTitular();
        return;
    }
    m_cpf = m_fotoTitular[0];
    m_cpfVisto = m_cpf;
    m_nomeTitular = m_fotoTitular[1];
    ValorTitular().SetValor(m_fotoValor);
    AvisaTitular();
}

void TRegrasPlanoSaude::MarcaOperadoraGravada() {
    // The order and the trimming must match the comparison in OperadoraPendente, or a record just
    // stored would seem changed.
    m_opGravada = QStringList{m_cnpj, m_ans, m_nomeOperadora.trimmed()};
}

// The value is kept apart from the texts and compared as a number in TitularPendente, so how it is
// written does not matter.
void TRegrasPlanoSaude::MarcaTitularGravado() {
    m_titGravado = QStringList{m_cpf, m_nomeTitular.trimmed()};
    m_valorGravado = ValorTitular().GetValor();
}

// ---- Operators -----------------------------------------------------------------------

void TRegrasPlanoSaude::LimpaOperadora() {
    m_operadora->Limpa();
    // Identifier 0 turns the entity into a new record. The list and its current index are not
    // touched here; callers set the index themselves.
    m_operadora->SetId(0);
    m_cnpj.clear();
    m_cnpjVisto.clear();
    m_ans.clear();
    m_nomeOperadora.clear();
    m_opGravada.clear();
    AvisaOperadora();
}

// Ignores an index out of range, which navigation past either end relies on. It ends by reloading
// the holders, which also clears the current holder and the dependants, so pending changes below
// must be stored before this is called.
void TRegrasPlanoSaude::CarregaOperadora(int indice) {
    if (indice < 0 || indice >= int(m_operadoras.size()))
        return;
    m_opAtual = indice;
    const TLinhaOperadoraPlano& l = m_operadoras[size_t(indice)];
    m_operadora->Limpa();
    m_operadora->SetId(l.Id);
    // The rows hold the base of the number; the entity gets it with its check digits.
    m_operadora->GetContribuinte().AtribuiNi(niComDigitosPlano(l.Cnpj));
    m_operadora->Registro.AtribuiTexto(l.RegistroAns);
    QString nome;
    // The second argument is 2 for a CNPJ and 1 for a CPF. The holders and dependants also ask
    // this object for their names.
    m_daoOperadora->BuscaNome(m_operadora->GetContribuinte().GetNi(), 2, nome);
    // No name registered for the number: the row's own name is shown.
    if (nome.isEmpty())
        nome = l.Nome;
    m_operadora->GetContribuinte().Nome.SetTexto(nome);
    m_cnpj = m_operadora->GetContribuinte().GetNi();
    m_cnpjVisto = m_cnpj;
    m_ans = TRegistroAns::RemoveHifen(l.RegistroAns);
    m_nomeOperadora = nome;
    // What is shown is marked as stored, including a name that came from the lookup, so merely
    // opening an operator leaves nothing pending.
    MarcaOperadoraGravada();
    GuardaOperadora();
    AvisaOperadora();
    CarregaTitulares();
}

void TRegrasPlanoSaude::CarregaTitulares() {
    BusyGuard ocupado;
    // The lower levels are cleared before the operator is tested. With no stored operator the list
    // therefore ends empty, which ExcluiOperadora uses after clearing the operator.
    LimpaTitular();
    LimpaDependentes();
    m_titulares.clear();
    QList<TwkzTitularPlanoSaudeDAO::LinhaTitular> linhas;
    if (IdOperadora() != 0)
        m_daoTitular->PreencheTitulares(IdOperadora(), linhas);
    for (const auto& l : linhas)
        m_titulares.push_back({l.Id, l.CPF, l.Nome, l.Valor, l.Operadora_Id});
    // As with the operators, the index rests on the last row while no holder is loaded.
    m_titAtual = int(m_titulares.size()) - 1;
    AvisaTitular();
}

// Runs when the CNPJ field is left. An empty number passes, since its absence is refused only on
// storing; otherwise the number is checked, tested against funds, looked up among the recorded
// operators and finally used to find a name.
TRegrasPlanoSaude::Resposta TRegrasPlanoSaude::SaiCnpjOperadora() {
    if (m_cnpj.isEmpty())
        return {};
    if (TCnpj::ValidaCnpj(m_cnpj, false, true) != Msg::SemErro)
        return Recusa(Msg::CnpjInvalido, QString(), Campo::CnpjOperadora);
    m_operadora->GetContribuinte().AtribuiNi(m_cnpj);
    if (m_zorv && m_zorv->GetAdministradoraFundos() != 0 && m_daoOperadora->EhFundoOuClube(m_cnpj)) {
        const Resposta r = Recusa(Msg::CnpjUsadoPorFundoCom, codecni::Mascara(m_cnpj), Campo::CnpjOperadora);
        // With nothing else typed, clearing the refused number leaves the operator blank, so it is
        // no longer pending and does not hold back a later save.
        if (m_nomeOperadora.isEmpty() && m_ans.isEmpty()) {
            m_operadora->GetContribuinte().Limpa();
            m_cnpj.clear();
            AvisaOperadora();
        }
        return r;
    }
    const qint32 existente = m_daoOperadora->JaExiste(*m_operadora);
    // The operator found replaces what was typed, but only if it is another record and is in the
    // list. Finding the current operator itself is not a duplicate.
    if (existente != 0 && existente != IdOperadora() && IndiceOperadora(existente) >= 0) {
        CarregaOperadora(IndiceOperadora(existente));
        return {0, Campo::RegistroAns};
    }
    MostraNomeGuardado(m_cnpj, 2, m_cnpjVisto, m_nomeOperadora);
    return {};
}

// The last two arguments must belong to the level that tipo names: 2 goes with the operator's
// number and name and 1 with the holder's, because tipo also decides which callback is told.
void TRegrasPlanoSaude::MostraNomeGuardado(const QString& ni, quint8 tipo, QString& visto, QString& nome) {
    // Looked up once per number typed: a name typed over the one shown stays.
    if (ni == visto)
        return;
    visto = ni;
    QString guardado;
    m_daoOperadora->BuscaNome(ni, tipo, guardado);
    // The declaration keeps one name per number: the one it has is shown,
    // also over a name typed before, so that storing never renames that
    // person elsewhere without the user having seen it.
    if (guardado.isEmpty() || guardado == nome.trimmed())
        return;
    nome = guardado;
    if (tipo == 2)
        AvisaOperadora();
    else
        AvisaTitular();
}

TRegrasPlanoSaude::Resposta TRegrasPlanoSaude::SaiRegistroAns() {
    if (m_ans.isEmpty())
        return {};
    const Msg codigo = TRegistroAns::Valida(m_ans);
    if (codigo != Msg::SemErro)
        return Recusa(codigo, QString(), Campo::RegistroAns);
    return {};
}

// Three blank texts are not pending. Otherwise a new operator is pending as soon as something is
// typed, and a stored one when a text differs from those marked at the last load or store.
bool TRegrasPlanoSaude::OperadoraPendente() const {
    if (!m_operadora || (m_cnpj.isEmpty() && m_ans.isEmpty() && m_nomeOperadora.trimmed().isEmpty()))
        return false;
    return IdOperadora() == 0 || QStringList{m_cnpj, m_ans, m_nomeOperadora.trimmed()} != m_opGravada;
}

// Checks the fields one by one and stops at the first refusal, with the focus on that field. The
// entity and the list change only after the checks on the typed texts; a valid result is then
// updated or included according to the identifier.
TRegrasPlanoSaude::Resposta TRegrasPlanoSaude::GravaOperadora() {
    if (!OperadoraPendente())
        return {};
    const QString nome = m_nomeOperadora.trimmed();
    if (m_cnpj.isEmpty())
        return Recusa(Msg::CnpjNaoInformado, QString(), Campo::CnpjOperadora);
    // The field checks again: a way out may come while the field is being typed.
    if (TCnpj::ValidaCnpj(m_cnpj, false, true) != Msg::SemErro)
        return Recusa(Msg::CnpjInvalido, QString(), Campo::CnpjOperadora);
    if (m_ans.isEmpty())
        return Recusa(Msg::NumeroRegistroAnsAusente, QString(), Campo::RegistroAns);
    if (const Msg codigo = TRegistroAns::Valida(m_ans); codigo != Msg::SemErro)
        return Recusa(codigo, QString(), Campo::RegistroAns);
    if (nome.isEmpty())
        return Recusa(Msg::NomeEmpresarialInvalidoAusente, QString(), Campo::NomeOperadora);
    try {
        m_operadora->GetContribuinte().AtribuiNi(m_cnpj);
        m_operadora->GetContribuinte().Nome.SetTexto(nome);
    } catch (const TErro& e) {
        exibePlano(e.GetMensagem());
        // An error without a number gets 249, so that the answer cannot be taken for a success,
        // which carries 0.
        return {e.Codigo() ? e.Codigo() : quint16(249), Campo::NomeOperadora};
    }
    m_operadora->Registro.AtribuiTexto(m_ans);
    // A number already recorded shows that operator instead of a second one.
    const qint32 existente = m_daoOperadora->JaExiste(*m_operadora);
    if (existente != 0 && existente != IdOperadora() && IndiceOperadora(existente) >= 0) {
        CarregaOperadora(IndiceOperadora(existente));
        return {0, Campo::RegistroAns};
    }
    // The row is built in the form CarregaOperadoras gives, with the base of the number and the
    // formatted registration, so later loads and searches treat it like the others.
    TLinhaOperadoraPlano linha{IdOperadora(), m_operadora->GetContribuinte().GetNiBase(),
                               TRegistroAns::Formata(m_ans), nome};
    if (IdOperadora() != 0) {
        m_daoOperadora->Atualiza(*m_operadora);
        if (m_opAtual >= 0)
            m_operadoras[size_t(m_opAtual)] = linha;
    } else {
        // The new key goes into both the row and the entity. Without it in the entity the next
        // save would include the operator again, and no holder could be stored under it.
        linha.Id = m_daoOperadora->Inclui(*m_operadora);
        m_operadora->SetId(linha.Id);
        m_operadoras.push_back(linha);
        m_opAtual = int(m_operadoras.size()) - 1;
    }
    // From here on the typed texts equal the stored ones, so OperadoraPendente answers false until
    // something else is typed.
    MarcaOperadoraGravada();
    GuardaOperadora();
    AvisaOperadora();
    return {};
}

// Stores what is pending and then blanks the three levels. Nothing new is recorded until
// GravaOperadora runs.
TRegrasPlanoSaude::Resposta TRegrasPlanoSaude::IncluiOperadora() {
    if (const Resposta r = SalvaAlteracoes(); !r.Ok())
        return r;
    LimpaOperadora();
    LimpaTitular();
    m_titulares.clear();
    m_titAtual = -1;
    LimpaDependentes();
    m_opAtual = int(m_operadoras.size()) - 1;
    // Taken with blank fields, this empties the snapshot, so a later restore does not bring back
    // the previous operator.
    GuardaOperadora();
    AvisaOperadora();
    AvisaTitular();
    return {0, Campo::CnpjOperadora};
}

TRegrasPlanoSaude::Resposta TRegrasPlanoSaude::NavegaOperadora(Direcao direcao) {
    if (const Resposta r = SalvaAlteracoes(); !r.Ok())
        return r;
    // The target is worked out after the save, which may add a row and move the index. With 3 rows
    // and a new operator just stored at index 3, going back leads to index 2.
    CarregaOperadora(alvoNavegacaoPlano(direcao, m_opAtual, int(m_operadoras.size()), IdOperadora() != 0));
    return {0, Campo::CnpjOperadora};
}

// An operator not yet stored is cleared without a question. A stored one is deleted after a
// confirmation, first from the store and then from the list, and the page is left with no operator
// loaded.
void TRegrasPlanoSaude::ExcluiOperadora() {
    if (IdOperadora() == 0) {
        LimpaOperadora();
        m_opAtual = int(m_operadoras.size()) - 1;
        return;
    }
    const QString formatado = m_operadora->GetContribuinte().GetNiFormatado();
    if (!confirmaPlano(mensagemPlano(Msg::ConfirmaExclusaoOperadoraTodosTitulares,
                                     QStringLiteral(" (CNPJ ") + formatado + QLatin1Char(')'))))
        return;
    m_daoOperadora->Exclui(*m_operadora);
    m_operadoras.erase(m_operadoras.begin() + m_opAtual);
    LimpaOperadora();
    m_opAtual = int(m_operadoras.size()) - 1;
    // The identifier is 0 by now, so this empties the holders and dependants of the deleted
    // operator.
    CarregaTitulares();
    GuardaOperadora();
}

TRegrasPlanoSaude::Resposta TRegrasPlanoSaude::DesfazOperadora() {
    // The holder and the dependant below are not the operator's changes: they are kept.
    if (TitularPendente())
        if (const Resposta r = GravaTitular(); !r.Ok())
            return r;
    if (const Resposta r = ConfirmaDependente(); !r.Ok())
        return r;
    // A new operator has no stored row to go back to, so undoing it just clears the fields.
    if (m_operadoras.empty() || IdOperadora() == 0) {
        LimpaOperadora();
        m_opAtual = int(m_operadoras.size()) - 1;
        return {0, Campo::CnpjOperadora};
    }
    RestauraOperadora();
    // Reloads from the row in memory and clears the levels below, which is why the holder and the
    // dependant had to be stored first.
    CarregaOperadora(m_opAtual);
    return {0, Campo::CnpjOperadora};
}

// ---- Holders ---------------------------------------------------------------------------

void TRegrasPlanoSaude::LimpaTitular() {
    m_titular->Limpa();
    m_titular->SetId(0);
    m_cpf.clear();
    m_cpfVisto.clear();
    m_nomeTitular.clear();
    m_titGravado.clear();
    m_valorGravado = 0;
    AvisaTitular();
}

// Ignores an index out of range, as ExcluiTitular needs when no holder is left. It ends by
// reloading the dependants, so a row still being typed would be lost if it were not stored before.
void TRegrasPlanoSaude::CarregaTitular(int indice) {
    if (indice < 0 || indice >= int(m_titulares.size()))
        return;
    m_titAtual = indice;
    const TLinhaTitularPlano& l = m_titulares[size_t(indice)];
    m_titular->Limpa();
    m_titular->SetId(l.Id);
    const QString cpf = l.Cpf.size() == 11 ? l.Cpf : niComDigitosPlano(l.Cpf);
    m_titular->GetContribuinte().AtribuiNi(cpf);
    QString nome;
    m_daoOperadora->BuscaNome(cpf, 1, nome);
    if (nome.isEmpty())
        nome = l.Nome;
    m_titular->GetContribuinte().Nome.SetTexto(nome);
    m_titular->GetValorPago().SetValor(l.Valor);
    m_cpf = cpf;
    m_cpfVisto = cpf;
    m_nomeTitular = nome;
    // Marked before the callback runs, so that the page finds the loaded holder with nothing
    // pending.
    MarcaTitularGravado();
    GuardaTitular();
    AvisaTitular();
    CarregaDependentes();
}

// Runs when the CPF field is left: an empty one passes, an invalid one or one used by a dependant
// is refused, and one that belongs to another listed holder loads that holder in place of what was
// typed.
TRegrasPlanoSaude::Resposta TRegrasPlanoSaude::SaiCpfTitular() {
    if (m_cpf.isEmpty())
        return {};
    if (TCpf::ValidaCpf(m_cpf, false) != Msg::SemErro)
        return Recusa(Msg::CpfInvalido, QString(), Campo::CpfTitular);
    // Dependants exist only under a stored holder, so a new one has none to compare with.
    if (IdTitular() != 0 && m_daoDependente->JaExiste(codecni::BaseCpf(m_cpf), IdTitular()) != 0)
        return Recusa(Msg::CpfTitularIgualDependente, TwkzDependentePlanoSaude::FormataCpf(m_cpf),
                      Campo::CpfTitular);
    m_titular->GetContribuinte().AtribuiNi(m_cpf);
    const qint32 existente = m_daoTitular->JaExiste(*m_titular);
    if (existente != 0 && existente != IdTitular() && IndiceTitular(existente) >= 0) {
        CarregaTitular(IndiceTitular(existente));
        return {};
    }
    MostraNomeGuardado(m_cpf, 1, m_cpfVisto, m_nomeTitular);
    return {};
}

void TRegrasPlanoSaude::SaiValorTitular() {
    // An amount below a hundredth of the scale, negative ones included, becomes 0 and so does not
    // by itself make the holder pending.
    if (ValorTitular().GetValor() < TMonetario::Escala / 100)
        ValorTitular().SetValor(0);
}

// A value above zero is enough to make a new holder pending, even with no number or name, so that
// a typed amount leads to a refusal instead of being dropped.
bool TRegrasPlanoSaude::TitularPendente() const {
    if (!m_titular)
        return false;
    const qint64 valor = m_titular->GetValorPago().GetValor();
    if (m_cpf.isEmpty() && m_nomeTitular.trimmed().isEmpty() && valor <= 0)
        return false;
    return IdTitular() == 0 || QStringList{m_cpf, m_nomeTitular.trimmed()} != m_titGravado ||
           valor != m_valorGravado;
}

TRegrasPlanoSaude::Resposta TRegrasPlanoSaude::GravaTitular() {
    // Without a stored operator there is no key to store the holder under. SalvaAlteracoes stores
    // the operator first for this reason.
    if (!TitularPendente() || IdOperadora() == 0)
        return {};
    const QString nome = m_nomeTitular.trimmed();
    if (m_cpf.isEmpty())
        return Recusa(Msg::CpfNaoInformado, QString(), Campo::CpfTitular);
    if (TCpf::ValidaCpf(m_cpf, false) != Msg::SemErro)
        return Recusa(Msg::CpfInvalido, QString(), Campo::CpfTitular);
    if (nome.isEmpty())
        return Recusa(Msg::NomeInvalidoAusente, QString(), Campo::NomeTitular);
    m_titular->SetOperadora(m_operadora.get());
    try {
        m_titular->GetContribuinte().AtribuiNi(m_cpf);
        m_titular->GetContribuinte().Nome.SetTexto(nome);
    } catch (const TErro& e) {
        exibePlano(e.GetMensagem());
        // As in GravaOperadora, a fallback number keeps the answer from looking like a success.
        return {e.Codigo() ? e.Codigo() : quint16(252), Campo::NomeTitular};
    }
    const qint64 valor = m_titular->GetValorPago().GetValor();
    TLinhaTitularPlano linha{IdTitular(), m_titular->GetContribuinte().GetNiBase(), nome, valor,
                             IdOperadora()};
    if (IdTitular() != 0) {
        m_daoTitular->Atualiza(*m_titular);
        if (m_titAtual >= 0)
            m_titulares[size_t(m_titAtual)] = linha;
    } else {
        // The key given by the store is put in the entity too, which opens the way for its
        // dependants and makes the next save an update.
        linha.Id = m_daoTitular->Inclui(*m_titular);
        m_titular->SetId(linha.Id);
        m_titulares.push_back(linha);
        m_titAtual = int(m_titulares.size()) - 1;
    }
    MarcaTitularGravado();
    GuardaTitular();
    AvisaTitular();
    return {};
}

// Keeps the list of holders, since the operator stays the same, and clears only the current holder
// and its dependants.
TRegrasPlanoSaude::Resposta TRegrasPlanoSaude::IncluiTitular() {
    if (IdOperadora() == 0)
        return {};
    if (const Resposta r = SalvaAlteracoes(); !r.Ok())
        return r;
    LimpaTitular();
    m_titAtual = int(m_titulares.size()) - 1;
    LimpaDependentes();
    GuardaTitular();
    AvisaTitular();
    return {0, Campo::CpfTitular};
}

TRegrasPlanoSaude::Resposta TRegrasPlanoSaude::NavegaTitular(Direcao direcao) {
    if (const Resposta r = SalvaAlteracoes(); !r.Ok())
        return r;
    // As with the operators, the position is read after the save, since a holder just stored has
    // become the last row.
    CarregaTitular(alvoNavegacaoPlano(direcao, m_titAtual, int(m_titulares.size()), IdTitular() != 0));
    return {0, Campo::CpfTitular};
}

// A holder not yet stored is left as it is. After a deletion the last remaining holder is loaded,
// unlike ExcluiOperadora, which leaves nothing loaded.
void TRegrasPlanoSaude::ExcluiTitular() {
    if (IdTitular() == 0)
        return;
    if (!confirmaPlano(
            mensagemPlano(Msg::ConfirmaExclusaoTitular, m_titular->GetContribuinte().GetNiFormatado())))
        return;
    m_daoTitular->Exclui(*m_titular);
    m_titulares.erase(m_titulares.begin() + m_titAtual);
    LimpaTitular();
    LimpaDependentes();
    m_titAtual = int(m_titulares.size()) - 1;
    // With the list now empty the index is -1, nothing is loaded and the cleared state stays.
    CarregaTitular(m_titAtual);
    GuardaTitular();
    AvisaTitular();
}

// The dependant being typed is stored first because reloading the holder also reloads the
// dependants. If it is refused, nothing is undone.
TRegrasPlanoSaude::Resposta TRegrasPlanoSaude::DesfazTitular() {
    if (const Resposta r = ConfirmaDependente(); !r.Ok())
        return r;
    if (m_titulares.empty() || IdTitular() == 0) {
        LimpaTitular();
        m_titAtual = int(m_titulares.size()) - 1;
        AvisaTitular();
        return {0, Campo::CpfTitular};
    }
    RestauraTitular();
    CarregaTitular(m_titAtual);
    return {0, Campo::CpfTitular};
}

bool TRegrasPlanoSaude::PodePesquisarTitular() const {
    return !m_cnpj.isEmpty() && !m_ans.isEmpty() && !m_nomeOperadora.isEmpty() && !m_titulares.empty();
}

// ---- Dependants ------------------------------------------------------------------------

void TRegrasPlanoSaude::LimpaDependentes() {
    m_carregando = true;
    m_dependentes.Substitui({});
    m_carregando = false;
    m_depEditando = -1;
    m_depNovo = false;
}

// Replaces the rows with the stored ones, dropping unsaved typing. With no stored holder the table
// is left empty.
void TRegrasPlanoSaude::CarregaDependentes() {
    BusyGuard ocupado;
    LimpaDependentes();
    if (IdTitular() == 0)
        return;
    std::vector<TLinhaDependentePlano> linhas;
    for (const auto& d : m_daoDependente->ListaDependentes(*m_titular)) {
        TLinhaDependentePlano l;
        l.Id = d->GetId();
        const QString cpf = d->Contribuinte.GetNi();
        l.Cpf = cpf.isEmpty() ? QString() : TwkzDependentePlanoSaude::FormataCpf(cpf);
        l.Nome = d->Contribuinte.Nome.GetTexto();
        if (!d->DataNascimento.isEmpty())
            l.Nascimento = TwkzDependentePlanoSaude::FormataData(
                TwkzDependentePlanoSaude::InverteData(d->DataNascimento));
        l.CdRelacao = d->CdRelacao;
        // The cell shows the code with its description. A code not found among the relations
        // leaves the cell blank, while CdRelacao still holds it.
        for (const TwkzRelacaoDependencia& r : m_relacoes)
            if (!d->CdRelacao.isEmpty() && r.Cd == d->CdRelacao)
                l.Relacao = r.Cd + QStringLiteral(" - ") + r.Descricao;
        l.Valor = formataValorPlano(d->ValorPago.GetValor());
        linhas.push_back(l);
    }
    m_carregando = true;
    m_dependentes.Substitui(std::move(linhas));
    m_carregando = false;
}

// The text is both input and output: when accepted it comes back in the form the grid keeps, such
// as a masked CPF or a formatted value. A refusal carries the row and column, so that the focus
// can return to the cell.
TRegrasPlanoSaude::Resposta TRegrasPlanoSaude::ValidaCelula(int linha, int coluna, QString& texto) {
    texto = texto.trimmed();
    const auto recusa = [&](Msg codigo, const QString& args) {
        return Recusa(codigo, args, Campo::Dependente, linha, coluna);
    };
    switch (coluna) {
    case MD::ColCpf: {
        if (texto.isEmpty())
            return {};
        const QString cpf = ExtraiDigitos(texto);
        if (TCpf::ValidaCpf(cpf, false) != Msg::SemErro)
            return recusa(Msg::CpfInvalido, texto);
        if (cpf == m_cpf)
            return recusa(Msg::CpfDependenteIgualTitular, TwkzDependentePlanoSaude::FormataCpf(cpf));
        // The search is by the base of the number and under the current holder. Finding the row's
        // own key is not a duplicate, so confirming a CPF already stored in the row is accepted.
        const qint32 outro = m_daoDependente->JaExiste(codecni::BaseCpf(cpf), IdTitular());
        if (outro != 0 && outro != m_dependentes.Linha(linha).Id)
            return recusa(Msg::CpfDependenteJaInformado, TwkzDependentePlanoSaude::FormataCpf(cpf));
        texto = TwkzDependentePlanoSaude::FormataCpf(cpf);
        return {};
    }
    case MD::ColNome: {
        // The check gets a copy, so the text returned stays the trimmed one whatever the check
        // does with its argument.
        QString nome = texto;
        Msg codigo = TNomeContribuinte::ValidaNome(nome, 1, true);
        // The message that also speaks of business names is exchanged for the one about names
        // alone, as a dependant is a person.
        if (codigo == Msg::CaracteresInvalidosNomeNomeEmpresarial)
            codigo = Msg::CaracteresInvalidosNome;
        if (codigo != Msg::SemErro)
            return recusa(codigo, texto);
        return {};
    }
    case MD::ColNascimento: {
        if (ExtraiDigitos(texto).isEmpty()) {
            texto.clear();
            return {};
        }
        // The grid reads a two-digit year its own way, 19YY above 10 and 20YY
        // up to 10; the date so expanded is the one checked and stored.
        QString d = ExtraiDigitos(texto);
        // 150310 becomes 15032010 and is checked as 15/03/2010, while 150311 becomes 15031911.
        if (d.size() == 6) {
            const int aa = d.mid(4, 2).toInt();
            d = d.left(4) + QString::number(aa > 10 ? 1900 + aa : 2000 + aa);
        }
        // With a digit count other than eight the text goes to the check as typed, so the check
        // decides on it.
        const QString data =
            d.size() == 8 ? d.left(2) + QLatin1Char('/') + d.mid(2, 2) + QLatin1Char('/') + d.mid(4) : texto;
        // With no declaration at hand the check runs with the year 2012 and without an event.
        const QString ano = m_zorv ? m_zorv->GetAnoCalendario() : QStringLiteral("2012");
        const QString evento = m_zorv ? m_zorv->GetDataEvento() : QString();
        const bool comEvento = m_zorv && m_zorv->GetSituacaoEspecial() != 0;
        const Msg codigo = TwkzDependentePlanoSaude::ValidaDataNascimento(data, ano, evento, comEvento);
        // Two results do not refuse the date: one passes silently and the other is shown as a
        // warning before the date is accepted.
        if (codigo != Msg::SemErro && codigo != Msg::AnoDataNascimentoAnterior1901 &&
            codigo != Msg::VerifiqueDataNascimento)
            return recusa(codigo, data);
        if (codigo == Msg::VerifiqueDataNascimento)
            exibePlano(mensagemPlano(Msg::VerifiqueDataNascimento, data), QStringLiteral("Aviso"),
                       UiHooks::IconWarning);
        texto = data;
        return {};
    }
    case MD::ColRelacao: {
        if (texto.isEmpty())
            return {};
        // The first two characters are the code, so a code typed alone and a full text with its
        // description both work. AceitaCelula takes the code from the same two places of the
        // returned text.
        const QString cd = texto.left(2);
        for (const TwkzRelacaoDependencia& r : m_relacoes)
            if (r.Cd.compare(cd, Qt::CaseInsensitive) == 0) {
                texto = r.Cd + QStringLiteral(" - ") + r.Descricao;
                return {};
            }
        return recusa(Msg::RelacaoDependenciaInvalida, QString());
    }
    case MD::ColValor: {
        const int virgula = texto.indexOf(QLatin1Char(','));
        // Decimals beyond the second are cut, not rounded: 12,349 has its comma at index 2, so the
        // first 5 characters stay, giving 12,34.
        if (virgula >= 0)
            texto = texto.left(virgula + 3);
        texto = texto.isEmpty() ? formataValorPlano(0) : formataValorPlano(leValorPlano(texto));
        return {};
    }
    }
    return {};
}

// Checks a typed cell and writes it only when accepted. Writing through setData is what marks the
// row as the one being typed, which GravaDependente later stores.
TRegrasPlanoSaude::Resposta TRegrasPlanoSaude::AceitaCelula(int linha, int coluna, const QString& texto) {
    if (linha < 0 || linha >= m_dependentes.rowCount())
        return {};
    QString t = texto;
    // An empty cell of a row not being typed stays as it is.
    const bool vazio = t.trimmed().isEmpty() || (coluna == MD::ColNascimento && ExtraiDigitos(t).isEmpty());
    if (vazio && m_dependentes.Texto(linha, coluna).isEmpty())
        return {};
    const Resposta r = ValidaCelula(linha, coluna, t);
    if (!r.Ok())
        return r;
    // The code is written before the text, so it is already right when the change of the text is
    // announced. An empty text clears the code as well.
    if (coluna == MD::ColRelacao)
        m_dependentes.setData(m_dependentes.index(linha, 0), t.left(2), MD::PapelCdRelacao);
    m_dependentes.setData(m_dependentes.index(linha, coluna), t);
    // A CPF recorded elsewhere in the declaration shows its one name, also
    // over a name typed before it (see MostraNomeGuardado).
    if (coluna == MD::ColCpf && !t.isEmpty()) {
        QString nome;
        m_daoOperadora->BuscaNome(ExtraiDigitos(t), 1, nome);
        if (!nome.isEmpty() && nome != m_dependentes.Texto(linha, MD::ColNome).trimmed())
            m_dependentes.setData(m_dependentes.index(linha, MD::ColNome), nome);
    }
    return {};
}

// Stores the row being typed and reloads the table, answering with the row's new place. Only the
// name and the value are demanded here; a CPF, birth date or relation may be missing.
TRegrasPlanoSaude::Resposta TRegrasPlanoSaude::GravaDependente() {
    const int linha = m_depEditando;
    if (linha < 0 || linha >= m_dependentes.rowCount() || m_carregando)
        return {};
    if (m_dependentes.Linha(linha).Vazia()) {
        // An empty row is dropped or reloaded instead of refused, so adding a dependant and typing
        // nothing does not block the page.
        DesfazDependente();
        return {};
    }
    const QString nome = m_dependentes.Texto(linha, MD::ColNome).trimmed();
    if (nome.isEmpty())
        return Recusa(Msg::NomeInvalido, QString(), Campo::Dependente, linha, MD::ColNome);
    const qint64 valor = ValorDependente(linha);
    if (valor <= 0)
        return Recusa(Msg::ValorDependenteZero, nome, Campo::Dependente, linha, MD::ColValor);
    const TLinhaDependentePlano& l = m_dependentes.Linha(linha);
    m_dependente->Limpa();
    m_dependente->SetTitular(m_titular.get());
    m_dependente->SetId(l.Id);
    try {
        m_dependente->Contribuinte.Nome.SetTexto(nome);
        const QString cpf = ExtraiDigitos(l.Cpf);
        if (!cpf.isEmpty())
            m_dependente->Contribuinte.AtribuiNi(cpf);
    } catch (const TErro& e) {
        exibePlano(e.GetMensagem());
        return {e.Codigo() ? e.Codigo() : quint16(49), Campo::Dependente, linha, MD::ColNome};
    }
    m_dependente->ValorPago.SetValor(valor);
    if (!l.Nascimento.isEmpty())
        m_dependente->SetDataNascimento(TwkzDependentePlanoSaude::DataAAAAMMDD(l.Nascimento));
    // A blank relation cell stores no code, whatever CdRelacao still holds.
    m_dependente->SetCdRelacao(l.Relacao.isEmpty() ? QString() : l.CdRelacao);
    if (l.Id == 0)
        m_dependente->SetId(m_daoDependente->Inclui(*m_dependente));
    else
        m_daoDependente->Atualiza(*m_dependente);
    // The key is taken before the entity is cleared, because it is what finds the row again after
    // the reload.
    const qint32 id = m_dependente->GetId();
    m_dependente->Limpa();
    // The stored rows replace the typed one, in their own order: the row
    // stored is found again by its key, never by the place it had.
    CarregaDependentes();
    return {0, Campo::Dependente, LinhaDoDependente(id), MD::ColCpf};
}

int TRegrasPlanoSaude::LinhaDoDependente(qint32 id) const {
    // Key 0 belongs to rows not yet stored and is not searched for; with no match the answer is
    // -1.
    for (int r = 0; r < m_dependentes.rowCount(); ++r)
        if (id != 0 && m_dependentes.Linha(r).Id == id)
            return r;
    return -1;
}

// With no row being typed this succeeds at once, so callers can use it without asking whether an
// edit is open.
TRegrasPlanoSaude::Resposta TRegrasPlanoSaude::ConfirmaDependente() {
    const int linha = m_depEditando;
    if (linha < 0 || linha >= m_dependentes.rowCount())
        return {};
    if (m_dependentes.Linha(linha).Vazia()) {
        DesfazDependente();
        return {};
    }
    return GravaDependente();
}

TRegrasPlanoSaude::Resposta TRegrasPlanoSaude::IncluiDependente() {
    if (IdTitular() == 0)
        return {};
    // The save comes before the new row is added: storing another dependant reloads the table,
    // which would take the blank row away and change the indexes.
    if (const Resposta r = SalvaAlteracoes(); !r.Ok())
        return r;
    const int linha = m_dependentes.AcrescentaVazia();
    m_depEditando = linha;
    // Tells DesfazDependente to remove this row rather than reload the stored ones.
    m_depNovo = true;
    return {0, Campo::Dependente, linha, MD::ColCpf};
}

// Answers true only when the row was removed. A row without a key exists only in the table, so
// nothing is deleted from the store for it.
bool TRegrasPlanoSaude::ExcluiDependente(int linha) {
    if (linha < 0 || linha >= m_dependentes.rowCount())
        return false;
    if (!confirmaPlano(
            mensagemPlano(Msg::ConfirmaExclusaoDependente, m_dependentes.Texto(linha, MD::ColNome))))
        return false;
    const qint32 id = m_dependentes.Linha(linha).Id;
    if (id > 0) {
        m_dependente->Limpa();
        m_dependente->SetId(id);
        m_daoDependente->Exclui(*m_dependente);
    }
    m_carregando = true;
    m_dependentes.Remove(linha);
    m_carregando = false;
    // The edit mark has to follow the rows that moved up: with row 4 being typed, removing row 2
    // makes it row 3. Removing the typed row itself ends the edit.
    if (m_depEditando == linha) {
        m_depEditando = -1;
        m_depNovo = false;
    } else if (m_depEditando > linha) {
        --m_depEditando;
    }
    return true;
}

// A new row is simply removed, while a changed stored row gets its old texts back through a reload
// of the whole table.
void TRegrasPlanoSaude::DesfazDependente() {
    if (m_depEditando < 0)
        return;
    const int linha = m_depEditando;
    m_depEditando = -1;
    if (m_depNovo) {
        m_carregando = true;
        m_dependentes.Remove(linha);
        m_carregando = false;
        m_depNovo = false;
    } else {
        CarregaDependentes();
    }
}

// ---- The page as a whole -------------------------------------------------------------

TRegrasPlanoSaude::Resposta TRegrasPlanoSaude::SalvaAlteracoes() {
    if (!Iniciada())
        return {};
    if (OperadoraPendente())
        if (const Resposta r = GravaOperadora(); !r.Ok())
            return r;
    if (TitularPendente())
        if (const Resposta r = GravaTitular(); !r.Ok())
            return r;
    // Stored, the dependant's answer says where its row is now.
    return ConfirmaDependente();
}

// Goes to the record and field that a reference names, loading the levels from the top down.
// Pending changes are stored first, because these loads replace the current records.
TRegrasPlanoSaude::Resposta TRegrasPlanoSaude::Posicionar(const QString& id, Obj ficha,
                                                          const QString& campo) {
    if (!Iniciada())
        return {};
    if (const Resposta r = SalvaAlteracoes(); !r.Ok())
        return r;
    auto operadora = [this](qint32 idOperadora) {
        const int i = IndiceOperadora(idOperadora);
        if (i < 0)
            return false;
        CarregaOperadora(i);
        return true;
    };
    auto titular = [this](qint32 idTitular) {
        const int i = IndiceTitular(idTitular);
        if (i < 0)
            return false;
        CarregaTitular(i);
        return true;
    };
    const QString c = campo.toLower();
    if (ficha == Obj::Dependente) {
        const auto t = m_daoDependente->BuscaTitular(id.toInt());
        // The operator must be loaded first, since that fills the list in which the holder is then
        // searched; the second call is skipped when the first fails.
        if (!operadora(t.IdOperadora) || !titular(t.IdTitular))
            return {};
        static const char* const campos[] = {"cpf", "nome", "dt_nascimento", "relacao_dependencia", "valor"};
        // The names follow the column order of the grid, and an unknown one falls back to column
        // 0, the CPF.
        int coluna = 0;
        for (int k = 0; k < MD::Colunas; ++k)
            if (c == QLatin1String(campos[k]))
                coluna = k;
        for (int r = 0; r < m_dependentes.rowCount(); ++r)
            if (m_dependentes.Linha(r).Id == id.toInt())
                return {0, Campo::Dependente, r, coluna};
    } else if (ficha == Obj::Titular) {
        if (!operadora(m_daoTitular->BuscaOperadora(id)) || !titular(id.toInt()))
            return {};
        if (c == QLatin1String("cpf"))
            return {0, Campo::CpfTitular};
        if (c == QLatin1String("nome"))
            return {0, Campo::NomeTitular};
        if (c == QLatin1String("valor"))
            return {0, Campo::ValorTitular};
    } else if (ficha == Obj::Operadora) {
        if (!operadora(id.toInt()))
            return {};
        if (c == QLatin1String("cnpj"))
            return {0, Campo::CnpjOperadora};
        if (c == QLatin1String("ans"))
            return {0, Campo::RegistroAns};
        if (c == QLatin1String("nome"))
            return {0, Campo::NomeOperadora};
    } else if (ficha == Obj::IndicadorPlano) {
        if (c == QLatin1String("cnpj"))
            return {0, Campo::CnpjOperadora};
    }
    // Reached with an unknown field name or a dependant not found; what was loaded above stays on
    // show, but no field is named for the focus.
    return {};
}

// Stores what is pending and loads the current operator again, so that names and holders are read
// afresh.
TRegrasPlanoSaude::Resposta TRegrasPlanoSaude::MostraAtual() {
    if (!Iniciada())
        return {};
    if (const Resposta r = SalvaAlteracoes(); !r.Ok())
        return r;
    if (IdOperadora() > 0) {
        // The holder's key is kept because loading the operator clears the holder. It is searched
        // for in the new list, as its index may have changed.
        const qint32 titular = IdTitular();
        CarregaOperadora(m_opAtual);
        if (titular > 0 && IndiceTitular(titular) >= 0)
            CarregaTitular(IndiceTitular(titular));
    }
    return {0, Campo::CnpjOperadora};
}

} // namespace zorv

/*
 * Stores new items and their child rows by plain INSERT statements whose inputs are written by
 * position into the statement's message. The setters fill that message, and Insere binds the
 * statements to the caller's unit, stores the item, reads its key and then stores the person, by
 * INSERT or by procedure depending on who was met before. A compact hash set remembers those
 * people. The child-row class derives its INSERT from the procedure's input names and copies the
 * values across, or declares itself unusable so that the procedure is used.
 */
#include "persistence/TInsercaoDireta.h"

#include <algorithm>
#include <cstring>

#include <QStringList>

#include "model/Util.h"
#include "persistence/TUnidadeTrabalho.h"
#include "platform/fb/DirectInput.h"
#include "platform/fb/FbError.h"
#include "platform/fb/Query.h"

namespace zorv {

namespace {

// This order fixes the amount positions for both the SQL text and Coluna, and so the layout of the
// array given to SetValores.
constexpr const char* kSeriesNomes[TInsercaoDireta::kSeries] = {
    "VL_RENDIME",    "VL_DEDUCAO",    "VL_DEDUCAO_PO", "VL_DEDUCAO_PP",
    "VL_DEDUCAO_DP", "VL_DEDUCAO_PA", "VL_RETIDO",     "VL_MOLESTIA"};

// Input positions of the insert: its fixed columns, then the amounts.
enum Posicao { Fonte, Codigo, Tipo, Numero, Processo, Vara, Municipio, Molestia, Laudo, Deducao, Valores };

// The insert's text as the procedure's insert branch writes the row.
QString sqlInsercao() {
    // After the key, these columns must follow the order of Posicao, because values are bound by
    // position alone.
    QStringList colunas{
        QStringLiteral("ZORV_ITEM_DK"), QStringLiteral("E_FONTE_DK"),           QStringLiteral("TRIB_TRIBU"),
        QStringLiteral("E_IN_PF_PJ"),   QStringLiteral("E_NR_PF_PJ"),           QStringLiteral("E_PROCESSO"),
        QStringLiteral("E_VARA"),       QStringLiteral("E_MUNICIPIO"),          QStringLiteral("IN_MOLESTIA"),
        QStringLiteral("DATA_LAUDO"),   QStringLiteral("DEDUCAO_ESPECIALIZADA")};
    QStringList valores{QStringLiteral("NEXT VALUE FOR GEN_ZORV_ITENS")};
    // Starts at 1 because the key takes its value from the generator and has no input. That leaves
    // 10 fixed inputs, followed by 8 x 13 = 104 amounts.
    for (qsizetype i = 1; i < colunas.size(); ++i)
        valores.append(QStringLiteral("?"));
    for (const char* serie : kSeriesNomes)
        for (int mes = 1; mes <= TInsercaoDireta::kMeses; ++mes) {
            colunas.append(ColunaMes(QString::fromLatin1(serie), mes));
            valores.append(QStringLiteral("?"));
        }
    return QStringLiteral("INSERT INTO ZORV_ITENS (") + colunas.join(QStringLiteral(", ")) +
           QStringLiteral(") VALUES (") + valores.join(QStringLiteral(", ")) +
           QStringLiteral(") RETURNING ZORV_ITEM_DK");
}

// The engine's code for a key already taken.
constexpr long kChaveRepetida = 335544665L;

// GUARDA_BENEFICIARIO's insert branch, its name input typed as the
// procedure's so that a name too long fails as it does there.
const QString kSqlNovaPessoa = QStringLiteral("INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) "
                                              "VALUES (?, ?, COALESCE(TRIM(CAST(? AS VARCHAR(150))), ''))");

const QString kSqlGuardaBeneficiario = QStringLiteral("EXECUTE PROCEDURE GUARDA_BENEFICIARIO(?, ?, ?)");

// One row is enough to know whether the table is empty, so nothing is counted.
const QString kSqlTabelaTemPessoas = QStringLiteral("SELECT FIRST 1 1 FROM BENEFICIARIOS");

// Kind and number as one number (their length kept, so that leading zeros
// tell numbers apart); 0 unless a kind digit and 1 to 12 digits.
quint64 chavePessoa(QStringView tipo, QStringView numero) {
    if (tipo.size() != 1 || numero.isEmpty() || numero.size() > 12)
        return 0;
    const char16_t t = tipo[0].unicode();
    if (t < u'0' || t > u'9')
        return 0;
    quint64 valor = 0;
    for (QChar c : numero) {
        const char16_t d = c.unicode();
        if (d < u'0' || d > u'9')
            return 0;
        valor = valor * 10 + (d - u'0');
    }
    // Twelve digits stay below 2 to the 40th and a length of at most 12 fits in 4 bits, so the
    // parts cannot overlap. Kind "1" with number "123" gives (2 * 16 + 3) = 35 in the high part
    // and 123 in the low part, while "0123" gives 36 and 123.
    return ((quint64(t - u'0' + 1) * 16 + quint64(numero.size())) << 40) | valor;
}

// A person's mark in the set: a 32-bit mix of the key, never 0 (a free
// slot). Two people may share one; the second then goes through the
// procedure, which stores the same.
quint32 marcaPessoa(quint64 chave) {
    // The product wraps at 64 bits and its upper half is kept; setting the lowest bit is what
    // rules out 0.
    return quint32((chave * 0x9E3779B97F4A7C15ull) >> 32) | 1u;
}

} // namespace

QStringView TInsercaoDireta::SemBrancos(QStringView texto) {
    // A text of blanks alone ends with both indexes equal and gives an empty view. Tabs and other
    // spaces are kept.
    qsizetype inicio = 0, fim = texto.size();
    while (inicio < fim && texto[inicio] == u' ')
        ++inicio;
    while (fim > inicio && texto[fim - 1] == u' ')
        --fim;
    return texto.sliced(inicio, fim - inicio);
}

// The result counts from 0 across the series: "VL_RETIDO" is series 6, so its month 2 is 6 * 13 +
// 2 - 1 = 79.
int TInsercaoDireta::Coluna(const char* serie, int mes) {
    if (mes < 1 || mes > kMeses)
        return -1;
    for (int s = 0; s < kSeries; ++s)
        if (std::strcmp(serie, kSeriesNomes[s]) == 0)
            return s * kMeses + mes - 1;
    return -1;
}

InstrucoesSql TInsercaoDireta::Instrucoes() {
    const auto D = InstrucaoSql::Banco::Declaracao;
    return {{QStringLiteral("TInsercaoDireta(item)"), D, sqlInsercao()},
            {QStringLiteral("TInsercaoDireta(beneficiario)"), D, kSqlGuardaBeneficiario},
            {QStringLiteral("TInsercaoDireta(novaPessoa)"), D, kSqlNovaPessoa},
            {QStringLiteral("TInsercaoDireta(tabelaTemPessoas)"), D, kSqlTabelaTemPessoas}};
}

TInsercaoDireta::TInsercaoDireta(TUnidadeTrabalho& unidade) {
    m_insercao = TUnidadeTrabalho::ConsultaEm(&unidade);
    m_insercao->setMode(fb::Query::Mode::Unidirectional);
    m_insercao->setSql(sqlInsercao());
    m_item = std::make_unique<fb::DirectInput>(*m_insercao);
    m_beneficiario = TUnidadeTrabalho::ConsultaEm(&unidade);
    m_beneficiario->setSql(kSqlGuardaBeneficiario);
    m_pessoa = std::make_unique<fb::DirectInput>(*m_beneficiario);
    m_novoBeneficiario = TUnidadeTrabalho::ConsultaEm(&unidade);
    m_novoBeneficiario->setSql(kSqlNovaPessoa);
    m_novaPessoa = std::make_unique<fb::DirectInput>(*m_novoBeneficiario);
    {
        // Nobody stored yet: whoever is not met before is new, unless
        // someone else stores them meanwhile (then the key is taken).
        fb::Query pessoas = unidade.ConsultaLocal();
        pessoas.setSql(kSqlTabelaTemPessoas);
        pessoas.open();
        // Read once and kept for the life of the object. People stored later by others show up as
        // a taken key in GuardaPessoa.
        m_tabelaTinhaPessoas = !pessoas.eof();
        pessoas.close();
    }

    // A NULL input of the procedure, as its insert branch stores it.
    SetProcesso({}, {}, {});
    // With no value given, the row stores "N" here, no report date, "T" for the deduction and zero
    // amounts. Source, code and person have no default and come from the caller.
    SetMolestiaNula();
    SetLaudo({});
    SetDeducaoNula();
    for (int i = 0; i < kValores; ++i)
        SetValor(i, 0);
}

// Defined here because the header only forward-declares Query and DirectInput, and unique_ptr
// needs the complete types to delete them. The inputs are declared after their queries, so they
// are destroyed first.
TInsercaoDireta::~TInsercaoDireta() = default;

void TInsercaoDireta::SetFonte(qint64 fonte) {
    m_item->setInt(Fonte, fonte);
}

void TInsercaoDireta::SetCodigo(QStringView codigo) {
    m_item->setText(Codigo, codigo);
}

// The person is written into both person statements because GuardaPessoa chooses between them only
// after the item is stored. The item row takes the kind and number but not the name.
void TInsercaoDireta::SetPessoa(QStringView tipo, QStringView numero, QStringView nome) {
    m_item->setText(Tipo, tipo);
    m_item->setText(Numero, numero);
    m_pessoa->setText(0, tipo);
    m_pessoa->setText(1, numero);
    m_pessoa->setText(2, nome);
    m_novaPessoa->setText(0, tipo);
    m_novaPessoa->setText(1, numero);
    m_novaPessoa->setText(2, nome);
    // The procedure stores nobody without a number.
    m_semNumero = SemBrancos(numero).isEmpty();
    // Taken from the texts as given: a number padded with blanks yields 0, and that person then
    // goes through the procedure each time.
    m_chavePessoa = chavePessoa(tipo, numero);
}

void TInsercaoDireta::SetProcesso(QStringView processo, QStringView vara, QStringView municipio) {
    m_item->setText(Processo, SemBrancos(processo));
    m_item->setText(Vara, SemBrancos(vara));
    m_item->setText(Municipio, SemBrancos(municipio));
}

void TInsercaoDireta::SetMolestia(QStringView indicador) {
    m_item->setText(Molestia, indicador);
}

void TInsercaoDireta::SetMolestiaNula() {
    m_item->setText(Molestia, u"N");
}

void TInsercaoDireta::SetLaudo(const QDate& data) {
    m_item->setDate(Laudo, data == QDate(1899, 12, 30) ? QDate() : data);
}

void TInsercaoDireta::SetDeducao(QStringView indicador) {
    m_item->setText(Deducao, indicador);
}

void TInsercaoDireta::SetDeducaoNula() {
    m_item->setText(Deducao, u"T");
}

void TInsercaoDireta::SetValor(int coluna, qint64 valor) {
    // Column 79 lands at input 10 + 79 = 89. The column must be 0 to 103, so a -1 from Coluna has
    // to be caught before this call: it would address the Deducao input.
    m_item->setMoney(Valores + coluna, valor);
}

void TInsercaoDireta::SetValores(const std::array<qint64, kValores>& valores) {
    m_item->setMoneys(Valores, valores.data(), kValores);
}

QString TInsercaoDireta::Nome() const {
    return QStringLiteral("INCLUI_ATU_ZORV_ITEM");
}

// The key is read before the person is stored. If storing the person throws, the item's row has
// already been inserted in the unit, and undoing it is up to whoever owns the unit.
qint64 TInsercaoDireta::Insere(TUnidadeTrabalho& unidade) {
    unidade.Vincula(*m_insercao);
    unidade.Vincula(*m_beneficiario);
    unidade.Vincula(*m_novoBeneficiario);
    m_item->execute();
    const qint64 chave = m_insercao->field(0).asInt();
    GuardaPessoa();
    return chave;
}

void TInsercaoDireta::GuardaPessoa() {
    if (m_semNumero)
        return;
    // The plain INSERT is tried only when the person is probably new. A key of 0 cannot be
    // remembered, so it is left to the procedure.
    if (!m_tabelaTinhaPessoas && m_chavePessoa != 0 && !Conhecida(m_chavePessoa)) {
        try {
            m_novaPessoa->execute();
            Conhece(m_chavePessoa);
            return;
        } catch (const fb::FbError& e) {
            // Stored meanwhile by someone else: the failed insert left
            // nothing, and the procedure decides about the name.
            if (e.code() != kChaveRepetida)
                throw;
        }
    }
    m_pessoa->execute();
    // Marks a person found already stored by someone else, so that their next row goes to the
    // procedure without another failed INSERT.
    if (!m_tabelaTinhaPessoas && m_chavePessoa != 0)
        Conhece(m_chavePessoa);
}

// A wrong yes, from two people sharing a mark, only costs a procedure call, so the marks need no
// check against the full key.
bool TInsercaoDireta::Conhecida(quint64 chave) const {
    // Before the first mark the table has no slots, and the mask below would wrap around to the
    // largest value.
    if (m_pessoas.empty())
        return false;
    const quint32 marca = marcaPessoa(chave);
    // The size is 1024 doubled as needed, a power of two, so masking with size - 1 works as a
    // remainder and wraps the search around the end.
    const std::size_t mascara = m_pessoas.size() - 1;
    for (std::size_t i = marca & mascara;; i = (i + 1) & mascara) {
        if (m_pessoas[i] == marca)
            return true;
        // Marks are never removed, so a free slot proves that the mark was not placed further on.
        if (m_pessoas[i] == 0)
            return false;
    }
}

void TInsercaoDireta::Conhece(quint64 chave) {
    Marca(marcaPessoa(chave));
}

// A table of 1024 takes 768 marks; the next call doubles it to 2048. The empty table grows on the
// first call, since 1 * 4 > 0.
void TInsercaoDireta::Marca(quint32 marca) {
    // At most three quarters full, so that a search always meets a free slot.
    if ((m_qtdPessoas + 1) * 4 > m_pessoas.size() * 3) {
        std::vector<quint32> antes(std::max<std::size_t>(1024, m_pessoas.size() * 2), 0);
        antes.swap(m_pessoas);
        m_qtdPessoas = 0;
        // A mark's slot depends on the table size, so each is placed again. The larger table is
        // well under its limit, so these calls do not grow it again.
        for (quint32 m : antes)
            if (m != 0)
                Marca(m);
    }
    const std::size_t mascara = m_pessoas.size() - 1;
    std::size_t i = marca & mascara;
    // A mark already present returns without being counted, which keeps m_qtdPessoas equal to the
    // slots in use.
    while (m_pessoas[i] != 0) {
        if (m_pessoas[i] == marca)
            return;
        i = (i + 1) & mascara;
    }
    m_pessoas[i] = marca;
    ++m_qtdPessoas;
}

TInsercaoFilho::TInsercaoFilho(fb::StoredProc& procedimento, const QString& tabela, TUnidadeTrabalho& unidade)
    : m_procedimento(procedimento) {
    fb::Query& origem = procedimento.query();
    QStringList colunas{QStringLiteral("E_ZORV_ITEM_DK")};
    QStringList valores{QStringLiteral("?")};
    std::vector<int> entradas;
    const QStringList nomes = origem.paramNames();
    for (int i = 0; i < int(nomes.size()); ++i) {
        const QString& nome = nomes[i];
        // The item's key already holds the first position, and the other two are inputs of the
        // procedure that the INSERT has no use for.
        if (nome == u"E_ZORV_ITEM_DK" || nome == u"ACAO" || nome == u"EXCLUIR")
            continue;
        colunas.append(nome);
        valores.append(QStringLiteral("?"));
        // Keeps the input's index in the procedure, which differs from its place in the INSERT
        // once some inputs are skipped.
        entradas.push_back(i);
    }
    try {
        m_insercao = TUnidadeTrabalho::ConsultaEm(&unidade);
        m_insercao->setMode(fb::Query::Mode::Unidirectional);
        m_insercao->setSql(QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" (") +
                           colunas.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                           valores.join(QStringLiteral(", ")) + u')');
        m_linha = std::make_unique<fb::DirectInput>(*m_insercao);
    } catch (const fb::FbError&) {
        // A column missing or typed otherwise: the procedure stores the rows.
        m_linha.reset();
        // Released after m_linha, which was built over this query. m_usavel is still false, so the
        // caller turns to the procedure.
        m_insercao.reset();
        return;
    }
    m_usavel = true;
    for (int i = 0; i < int(entradas.size()); ++i) {
        // The + 1 leaves position 0 to the item's key. With inputs E_ZORV_ITEM_DK, ACAO, A and B,
        // the pairs are 2 to 1 and 3 to 2.
        m_pares.emplace_back(entradas[size_t(i)], i + 1);
        // A single mismatch makes the whole INSERT unusable, and no later input can turn it back.
        m_usavel = m_usavel && m_linha->sameInput(origem, entradas[size_t(i)], i + 1);
    }
}

TInsercaoFilho::~TInsercaoFilho() = default;

// Call it only when Usavel() is true, as m_insercao is null after a failed preparation. The values
// are copied from the procedure's inputs at this moment, so they must be set there beforehand.
void TInsercaoFilho::Insere(qint64 item, TUnidadeTrabalho& unidade) {
    unidade.Vincula(*m_insercao);
    m_linha->setInt(0, item);
    m_linha->copyFrom(m_procedimento.query(), m_pares);
    m_linha->execute();
}

QString TInsercaoFilho::Nome() const {
    return m_procedimento.name();
}

} // namespace zorv

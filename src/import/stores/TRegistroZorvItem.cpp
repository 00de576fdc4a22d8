/*
 * Gathers one beneficiary line and the value lines after it into a single item, then stores the
 * item and its judicial and exempt rows. The item's own data waits in m_pendente, while judicial
 * and exempt amounts go straight into the inputs of procedures 2 and 3. Grava writes it all,
 * either by plain inserts when the key is known to be new or through the procedures, which may
 * find the item already stored. The beneficiary line must come first, since it picks that path,
 * and Grava must run before the next one, since only its closing reset drops the amounts collected
 * so far.
 */
#include "import/stores/TRegistroZorvItem.h"

#include <array>
#include <memory>

#include "import/TArquivoDados.h"
#include "import/TLinhaI.h"
#include "import/stores/TDataAccess.h"
#include "model/CodecNi.h"
#include "model/TAnexoFC.h"
#include "model/TCodigoRetencao.h"
#include "model/TZorv.h"
#include "model/TZorvItem.h"
#include "model/Util.h"
#include "persistence/TColecaoZorvItem.h"
#include "persistence/TInsercaoDireta.h"
#include "platform/fb/FbError.h"
#include "platform/fb/Query.h"
#include "platform/fb/Value.h"

namespace zorv {

namespace {

using T = TTipoRegistro;

QString nomeMes(const char* serie, int mes) {
    return ColunaMes(QString::fromLatin1(serie), mes);
}

// Where a monthly value line goes: the procedure, its series, the deduction
// total it is added into (or none), and the item's value of the month.
struct Destino {
    // 0 marks a line type with no monthly series; ArmazenaLinha ignores such a line unless another
    // branch takes it.
    int procedure = 0;
    const char* serie = nullptr;
    const char* total = nullptr;
    // Gives the address of the month's value in the model item, which is filled only when
    // Espelho() returns one.
    TMonetario* (*item)(TZorvItem&, int mes) = nullptr;
    TMonetario* (*totalItem)(TZorvItem&, int mes) = nullptr;
};

using R = TRendimentosTributaveis;
using I = TRendimentosIsentos;

// The series is a template argument so that each instantiation has the plain function pointer type
// Destino holds.
template <int Serie> TMonetario* trib(TZorvItem& item, int mes) {
    return &item.GetTributaveis().Valor(Serie, mes);
}
template <int Serie> TMonetario* sub(TZorvItem& item, int mes) {
    return &item.GetSubJudice().Valor(Serie, mes);
}
template <int Serie> TMonetario* isento(TZorvItem& item, int mes) {
    return &item.GetIsentos().Valor(Serie, mes);
}
TMonetario* deposito(TZorvItem& item, int mes) {
    return &item.GetSubJudice().GetDepositoJudicial(mes);
}
TMonetario* anoAtual(TZorvItem& item, int mes) {
    return &item.GetCompensacao().GetAnoCalendario(mes);
}
TMonetario* anoAnterior(TZorvItem& item, int mes) {
    return &item.GetCompensacao().GetAnosAnteriores(mes);
}

// For example, RTPO gives procedure 1, series VL_DEDUCAO_PO and total VL_DEDUCAO: a month's amount
// is written to its own column and also added to the month's deduction total. RTRT has no total,
// so its amount is written once.
Destino destinoDe(T tipo) {
    switch (tipo) {
    case T::RTRT:
        return {1, "VL_RENDIME", nullptr, trib<R::Rendimento>, nullptr};
    case T::RTPO:
        return {1, "VL_DEDUCAO_PO", "VL_DEDUCAO", trib<R::DeducaoPO>, trib<R::Deducao>};
    case T::RTPP:
        return {1, "VL_DEDUCAO_PP", "VL_DEDUCAO", trib<R::DeducaoPP>, trib<R::Deducao>};
    case T::RTDP:
        return {1, "VL_DEDUCAO_DP", "VL_DEDUCAO", trib<R::DeducaoDP>, trib<R::Deducao>};
    case T::RTPA:
        return {1, "VL_DEDUCAO_PA", "VL_DEDUCAO", trib<R::DeducaoPA>, trib<R::Deducao>};
    case T::RTIRF:
        return {1, "VL_RETIDO", nullptr, trib<R::ImpostoRetido>, nullptr};
    case T::RIMOG:
        return {1, "VL_MOLESTIA", nullptr, trib<R::Molestia>, nullptr};
    // The judicial lines reuse series names of procedure 1, which is why positions are cached by
    // procedure and series together.
    case T::ESRT:
        return {2, "VL_RENDIME", nullptr, sub<R::Rendimento>, nullptr};
    case T::ESPO:
        return {2, "VL_DEDUCAO_PO", "VL_DEDUCAO", sub<R::DeducaoPO>, sub<R::Deducao>};
    case T::ESPP:
        return {2, "VL_DEDUCAO_PP", "VL_DEDUCAO", sub<R::DeducaoPP>, sub<R::Deducao>};
    case T::ESDP:
        return {2, "VL_DEDUCAO_DP", "VL_DEDUCAO", sub<R::DeducaoDP>, sub<R::Deducao>};
    case T::ESPA:
        return {2, "VL_DEDUCAO_PA", "VL_DEDUCAO", sub<R::DeducaoPA>, sub<R::Deducao>};
    case T::ESIR:
        return {2, "VL_RETIDO", nullptr, sub<R::ImpostoRetido>, nullptr};
    case T::ESDJ:
        return {2, "VL_DEPOSITO", nullptr, deposito, nullptr};
    // The compensation amounts belong to the same judicial row, although the model item keeps them
    // in a separate object.
    case T::CJAC:
        return {2, "VL_ANOATUAL", nullptr, anoAtual, nullptr};
    case T::CJAA:
        return {2, "VL_ANOANTERIOR", nullptr, anoAnterior, nullptr};
    case T::RIP65:
        return {3, "VL_RIP65", nullptr, isento<I::Parcela65Anos>, nullptr};
    case T::RIBMR:
        return {3, "VL_BOLSA", nullptr, isento<I::BolsaMedicoResidente>, nullptr};
    case T::RIDAC:
        return {3, "VL_DAC", nullptr, isento<I::DiariaAjudaCusto>, nullptr};
    case T::RIIRP:
        return {3, "VL_PDV", nullptr, isento<I::IndenizacaoRescisao>, nullptr};
    case T::RIAP:
        return {3, "VL_AP", nullptr, isento<I::AbonoPecuniario>, nullptr};
    case T::RIVC:
        return {3, "VL_COPA", nullptr, isento<I::VoluntarioCopa>, nullptr};
    default:
        return {};
    }
}

bool pessoaFisica(T tipo) {
    return tipo == T::BPFDEC || tipo == T::BPFFCI || tipo == T::BPFPROC;
}

// This relies on the order of the enumerators: a type placed between BPFDEC and BPJPROC counts as
// a beneficiary unless it is excluded here by name.
bool beneficiario(T tipo) {
    return tipo >= T::BPFDEC && tipo <= T::BPJPROC && tipo != T::FCI && tipo != T::PROC;
}

// A null value is skipped.
void soma(TMonetario* valor, qint64 mais) {
    if (valor)
        valor->SetValor(valor->GetValor() + mais);
}

} // namespace

TRegistroZorvItem::TRegistroZorvItem(TDataAccess& dataAccess, const TTiposRegistro& tipos)
    : TRegistroTransferObject(dataAccess, tipos) {
    // Each is prepared on its first use: a new declaration's items go by
    // plain inserts, and most files have no exempt lines.
    DeclaraProcedure(1, QStringLiteral("INCLUI_ATU_ZORV_ITEM"));
    DeclaraProcedure(2, QStringLiteral("INCLUI_ATU_JUDICIAL"));
    DeclaraProcedure(3, QStringLiteral("INCLUI_ATU_ISENTO"));
    m_direta = std::make_unique<TInsercaoDireta>(DataAccess().Unidade());
    // What procedure 1's reset gives the fields the lines never set.
    m_direta->SetProcesso({}, {}, {});
    // PreencheInsercao does not set the process or deduction fields, so they are given here, once.
    m_direta->SetDeducao(u"");
    SetTiposPermitidos(tipos);
    ReiniciaParametros();
}

// Finds the input positions when a procedure is prepared, so that later lines reach them by
// number. Posicao asks for Procedure(numero) again, so the procedure must already count as
// prepared when this is called.
void TRegistroZorvItem::ProcedurePreparada(int numero) {
    if (numero == 1) {
        // The list is matched by order to the members of m_item. They are all plain positions, so
        // a swap would compile and send a value to the wrong input.
        m_item = {Posicao(1, "ZORV_ITEM_DK"),   Posicao(1, "E_FONTE_DK"),    Posicao(1, "TRIB_TRIBU"),
                  Posicao(1, "E_IN_PF_PJ"),     Posicao(1, "E_NR_PF_PJ"),    Posicao(1, "NM_NM_EMPR"),
                  Posicao(1, "ACAO"),           Posicao(1, "DATA_LAUDO"),    Posicao(1, "IN_MOLESTIA"),
                  Posicao(1, "E_IN_PF_PJ_ANT"), Posicao(1, "E_NR_PF_PJ_ANT")};
        LimpaChaves();
        return;
    }
    // Both arrays are indexed by the procedure number itself, so 2 is the judicial row and 3 the
    // exempt one.
    m_acao[size_t(numero)] = Posicao(numero, "ACAO");
    m_pai[size_t(numero)] = Posicao(numero, "E_ZORV_ITEM_DK");
    if (numero == 3) {
        m_lucros = Posicao(3, "VL_ANUAL_LUCDIV");
        m_titular = Posicao(3, "VL_ANUAL_TITSOC");
        m_outros = Posicao(3, "VL_ANUAL_OUTRO");
        m_descricao = Posicao(3, "VL_ANUAL_DESCOUTRO");
    }
}

void TRegistroZorvItem::LimpaChaves() {
    fb::StoredProc& item = *Procedure(1);
    item.param(m_item.chave).clear();
    item.param(m_item.tipoAnterior).clear();
    item.param(m_item.niAnterior).clear();
}

// The result is meant to be kept: a position stays usable for later items, which saves a lookup by
// name on each line.
int TRegistroZorvItem::Posicao(int numero, const char* nome) {
    fb::StoredProc& proc = *Procedure(numero);
    const QString texto = QString::fromLatin1(nome);
    const int posicao = proc.query().paramIndex(texto);
    if (posicao < 0)
        proc.param(texto); // reports the missing input
    return posicao;
}

// The position is taken by reference on purpose. On a procedure's first use, Procedure(numero)
// fills in the member the reference points to; passed by value, it would still hold what it had
// before the preparation. Each input handed out is also noted in m_usadas, so the next reset knows
// what to undo.
fb::Param TRegistroZorvItem::Entrada(int numero, const int& posicao) {
    // Prepared before the position is read: its preparation finds it.
    fb::StoredProc& proc = *Procedure(numero);
    m_usadas.emplace_back(numero, posicao);
    return proc.param(posicao);
}

// The first call resets all inputs through the base class; later calls reset just those that went
// through Entrada since the last one. An input set without Entrada is therefore not restored here,
// which is why the key inputs have LimpaChaves.
void TRegistroZorvItem::ReiniciaParametros() {
    if (!m_reiniciado) {
        TRegistroTransferObject::ReiniciaParametros();
        m_reiniciado = true;
    } else {
        for (const auto& [numero, posicao] : m_usadas)
            ReiniciaEntrada(numero, posicao);
    }
    m_usadas.clear();
}

// Looks up the output positions after the first run of procedure 1 and keeps them. LeResultado and
// the reads of m_chaveSaida need this to have been called before.
void TRegistroZorvItem::LeSaidas() {
    if (m_resultado >= 0)
        return;
    fb::Query& q = Procedure(1)->query();
    m_resultado = q.fieldIndex(QStringLiteral("RESULTADO"));
    m_chaveSaida = q.fieldIndex(QStringLiteral("ZORV_ITEM_DK_OUT"));
    if (m_resultado < 0 || m_chaveSaida < 0) {
        // Reports the missing output.
        Procedure(1)->output(QStringLiteral("RESULTADO"));
        Procedure(1)->output(QStringLiteral("ZORV_ITEM_DK_OUT"));
    }
}

TRegistroZorvItem::~TRegistroZorvItem() = default;

// Value lines carry no beneficiary number, so they are taken to belong to the last beneficiary
// line. Types that match no branch leave the pending item unchanged.
bool TRegistroZorvItem::ArmazenaLinha(const TLinhaI& linha) {
    const T tipo = linha.Tipo();
    if (beneficiario(tipo))
        Beneficiario(linha);
    else if (tipo == T::RIL96 || tipo == T::RIPTS || tipo == T::RIO)
        ValorAnual(linha);
    else if (destinoDe(tipo).procedure != 0)
        ValoresMensais(linha);
    return false;
}

// Fills the identifying part of m_pendente, chooses between plain insert and procedure, and
// prepares the model item when the user might have to be asked. It does not touch the amounts,
// which must already be zero from the last Grava.
void TRegistroZorvItem::Beneficiario(const TLinhaI& linha) {
    TArquivoDados& e = TArquivoDados::EmUso();
    const T tipo = linha.Tipo();
    const bool pf = pessoaFisica(tipo);
    // The fields' positions, looked up by name once per type and layout.
    Posicoes& pos = m_posicoes[size_t(indice(tipo))];
    // A change of layout version makes the kept positions stale, so they are looked up again. The
    // -1 for types without a medical report date makes campo return an empty text.
    if (pos.versao != e.Versao) {
        pos.versao = e.Versao;
        pos.ni = PosicaoPorNome(tipo, pf ? u"CPF" : u"CNPJ");
        pos.nome = PosicaoPorNome(tipo, pf ? u"Nome" : u"Nome_Empresarial");
        pos.laudo = (tipo == T::BPFDEC || tipo == T::BPFPROC)
                        ? PosicaoPorNome(tipo, u"Data_do_laudo_da_moléstia_grave")
                        : -1;
    }
    const auto campo = [&linha](qsizetype posicao) { return posicao < 0 ? QString() : linha.Campo(posicao); };
    const QString ni = campo(pos.ni);
    const QString nome = campo(pos.nome);
    const QString laudo = campo(pos.laudo).trimmed();
    const QDate dataLaudo = DataDoCampo(laudo);

    const QString tipoNi = pf ? QStringLiteral("1") : QStringLiteral("2");
    // The key holds the base number, while NiBeneficiario and the model item take the number as it
    // came in the line.
    const QString base = pf ? codecni::BaseCpf(ni) : codecni::BaseCnpj(ni);
    Item& p = m_pendente;
    p.fonte = DataAccess().FonteAtual;
    p.codigo = DataAccess().CodigoAtual;
    p.tipo = tipoNi;
    p.numero = base;
    // Nothing stored can have this key: a plain insert stores it (see Grava).
    const bool semBusca =
        DataAccess().ItensSemBusca.Nova(DataAccess().FonteAtual, DataAccess().CodigoAtual, tipoNi, base);
    // Kept until Grava, where it chooses the plain inserts; Grava sets it back to false after
    // storing the item.
    m_direto = semBusca;
    p.nome = nome.trimmed();
    p.acao = qint64(e.AcaoTodos);
    // The presence of the text is enough to mark the illness: one that does not parse as a date
    // still gives "S", with DataVazia() as the date.
    if (!laudo.isEmpty()) {
        p.laudo = dataLaudo.isValid() ? dataLaudo : DataVazia();
        p.molestia = QStringLiteral("S");
    }

    // The item under import, for the question about an item already stored:
    // an item that cannot meet one, or whose answer is decided for all, is
    // never shown, and building it cost as much as storing it.
    e.NiBeneficiario = ni;
    m_espelho = !semBusca && e.AcaoTodos == TAcaoConflito::Nenhuma;
    if (!m_espelho)
        return;
    // An existing model item is reused, so the Limpa below is what removes the previous
    // beneficiary's amounts from it.
    if (!e.ItemAtual())
        e.TrocaItemAtual(true, DataAccess().FonteAtual == 1 ? nullptr : e.AnexoAtual());
    TZorvItem& modelo = *e.ItemAtual();
    modelo.Limpa();
    modelo.GetBeneficiario().AtribuiNiRegistrandoErro(ni);
    modelo.GetBeneficiario().Nome.SetTextoRegistrandoErro(nome);
    auto codigo = std::make_unique<TCodigoRetencao>();
    codigo->SetCodigo(DataAccess().CodigoAtual);
    modelo.SetCodigoRetencao(std::move(codigo));
    if (!laudo.isEmpty() && dataLaudo.isValid()) {
        modelo.GetInMolestia().SetTexto(QStringLiteral("S"));
        modelo.GetDataLaudo().SetTexto(dataLaudo.toString(QStringLiteral("dd/MM/yyyy")));
    }
}

// Field n of the line is month n, and field 13 is the 13th salary. Amounts of procedure 1 go into
// m_pendente by column; those of procedures 2 and 3 go into the procedure's inputs.
void TRegistroZorvItem::ValoresMensais(const TLinhaI& linha) {
    TArquivoDados& e = TArquivoDados::EmUso();
    const Destino d = destinoDe(linha.Tipo());
    // The flag is what makes Grava write the row: an item without judicial or exempt lines gets no
    // such row.
    if (d.procedure == 2 || d.procedure == 3) {
        Entrada(d.procedure, m_acao[size_t(d.procedure)]).setInt(int(e.AcaoTodos));
        (d.procedure == 2 ? ExecutarSegundo : ExecutarTerceiro) = true;
    }
    TZorvItem* const espelho = Espelho();
    // The line itself marks the illness, even when all its amounts are 0.
    if (linha.Tipo() == T::RIMOG) {
        m_pendente.molestia = QStringLiteral("S");
        if (espelho)
            espelho->GetInMolestia().SetTexto(QStringLiteral("S"));
    }
    // After an event, only the months up to it (and the 13th) are declared.
    const int ultimo = e.MesEvento == 99 ? 12 : int(e.MesEvento);
    const std::array<int, 13>& serie = Meses(d.procedure, d.serie);
    // The reference in serie is still in use while this lookup may add an entry, so m_meses must
    // keep its elements in place on insertion, as std::map does.
    const std::array<int, 13>* total = d.total ? &Meses(d.procedure, d.total) : nullptr;
    if (d.procedure == 1 && !espelho) {
        // The item's own amounts, as most value lines are: nothing else to fill.
        qint64* const valores = m_pendente.valores.data();
        for (int mes = 1; mes <= 13; ++mes) {
            if (mes > ultimo && mes != 13)
                continue;
            const qint64 valor = ValorDoCampo(linha.Vista(mes));
            // The series is assigned but the total is added to. With 100 in January from RTPO and
            // 50 from RTPP, each column keeps its own amount and January's VL_DEDUCAO reaches 150.
            valores[serie[size_t(mes - 1)]] = valor;
            if (total)
                valores[(*total)[size_t(mes - 1)]] += valor;
        }
        return;
    }
    for (int mes = 1; mes <= 13; ++mes) {
        if (mes > ultimo && mes != 13)
            continue;
        const qint64 valor = ValorDoCampo(linha.Vista(mes));
        if (d.procedure == 1) {
            m_pendente.valores[size_t(serie[size_t(mes - 1)])] = valor;
            if (total)
                m_pendente.valores[size_t((*total)[size_t(mes - 1)])] += valor;
        } else {
            Entrada(d.procedure, serie[size_t(mes - 1)]).setMoney(valor);
            if (total) {
                // The sum builds on what the input already holds, so it depends on the reset
                // between items; without it, one item's deductions would carry over into the next
                // one's total.
                fb::Param p = Entrada(d.procedure, (*total)[size_t(mes - 1)]);
                p.setMoney(fb::toMoney(p.value()) + valor);
            }
        }
        if (TZorvItem* item = espelho) {
            if (d.item)
                d.item(*item, mes)->SetValor(valor);
            if (d.totalItem)
                soma(d.totalItem(*item, mes), valor);
        }
    }
}

// Built on first use and kept for later items. Null means that the plain insert cannot be used,
// and Grava then runs the procedure instead.
TInsercaoFilho* TRegistroZorvItem::Filho(int procedure) {
    std::unique_ptr<TInsercaoFilho>& filho = m_filhos[size_t(procedure)];
    if (!filho)
        filho = std::make_unique<TInsercaoFilho>(
            *Procedure(procedure), procedure == 2 ? QStringLiteral("JUDICIAIS") : QStringLiteral("ISENTOS"),
            DataAccess().Unidade());
    return filho->Usavel() ? filho.get() : nullptr;
}

// Null when no question can arise for this item, so callers must test it before filling the model.
TZorvItem* TRegistroZorvItem::Espelho() const {
    return m_espelho ? TArquivoDados::EmUso().ItemAtual() : nullptr;
}

const std::array<int, 13>& TRegistroZorvItem::Meses(int procedure, const char* serie) {
    // Every value line asks: the series met before are found without the map.
    for (const UltimaSerie& u : m_ultimasSeries)
        if (u.serie == serie && u.procedure == procedure)
            return *u.posicoes;
    const std::array<int, 13>& posicoes = BuscaMeses(procedure, serie);
    // The slots are overwritten in turn, going back to the first after the last. Each one only
    // points to an entry that m_meses owns.
    m_ultimasSeries[m_proximaSerie] = {procedure, serie, &posicoes};
    m_proximaSerie = (m_proximaSerie + 1) % m_ultimasSeries.size();
    return posicoes;
}

// The numbers mean different things by procedure. For 1 they are TInsercaoDireta columns, which
// index m_pendente.valores and must not be passed to Entrada; for 2 and 3 they are input positions
// of the procedure.
const std::array<int, 13>& TRegistroZorvItem::BuscaMeses(int procedure, const char* serie) {
    auto achado = m_meses.find({procedure, serie});
    if (achado == m_meses.end()) {
        std::array<int, 13> posicoes{};
        for (int mes = 1; mes <= 13; ++mes) {
            int& posicao = posicoes[size_t(mes - 1)];
            if (procedure == 1) {
                posicao = TInsercaoDireta::Coluna(serie, mes);
                if (posicao < 0)
                    throw fb::FbError(QStringLiteral("Parâmetro %1 não encontrado").arg(nomeMes(serie, mes)),
                                      0);
                continue;
            }
            fb::StoredProc& proc = *Procedure(procedure);
            posicao = proc.query().paramIndex(nomeMes(serie, mes));
            if (posicao < 0)
                proc.param(nomeMes(serie, mes)); // reports the missing input
        }
        // Added only after the loop has filled the 13 positions, so an exception on the way leaves
        // no partial entry to be found later.
        achado = m_meses.emplace(std::make_pair(procedure, serie), posicoes).first;
    }
    return achado->second;
}

// Copies the pending item into procedure 1's inputs. A missing date or illness mark is not set,
// which leaves the value from the reset.
void TRegistroZorvItem::PreencheProcedimento() {
    const Item& p = m_pendente;
    // Prepared before its positions are read.
    fb::StoredProc& item = *Procedure(1);
    item.param(m_item.chave).clear();
    Entrada(1, m_item.fonte).setInt(p.fonte);
    Entrada(1, m_item.codigo).setString(p.codigo);
    Entrada(1, m_item.tipo).setString(p.tipo);
    Entrada(1, m_item.ni).setString(p.numero);
    Entrada(1, m_item.nome).setString(p.nome);
    Entrada(1, m_item.acao).setInt(p.acao);
    if (p.laudo.isValid())
        Entrada(1, m_item.laudo).setDate(p.laudo);
    if (!p.molestia.isEmpty())
        Entrada(1, m_item.molestia).setString(p.molestia);
    // The amounts that are not 0, as the reset leaves the rest.
    for (int coluna = 0; coluna < TInsercaoDireta::kValores; ++coluna) {
        if (p.valores[size_t(coluna)] == 0)
            continue;
        // The translation from columns to input positions is built at the first amount that is not
        // 0.
        if (m_valoresProcedimento.empty())
            LeValoresProcedimento();
        Entrada(1, m_valoresProcedimento[size_t(coluna)]).setMoney(p.valores[size_t(coluna)]);
    }
}

// Maps each TInsercaoDireta column to the input of procedure 1 with the same series and month: 8
// series by 13 months, 104 positions. A column of a series not listed stays at -1, so a series
// added to destinoDe for procedure 1 must be added here too.
void TRegistroZorvItem::LeValoresProcedimento() {
    static constexpr const char* kSeries[] = {"VL_RENDIME",    "VL_DEDUCAO",    "VL_DEDUCAO_PO",
                                              "VL_DEDUCAO_PP", "VL_DEDUCAO_DP", "VL_DEDUCAO_PA",
                                              "VL_RETIDO",     "VL_MOLESTIA"};
    m_valoresProcedimento.assign(TInsercaoDireta::kValores, -1);
    for (const char* serie : kSeries)
        for (int mes = 1; mes <= 13; ++mes)
            m_valoresProcedimento[size_t(TInsercaoDireta::Coluna(serie, mes))] =
                Posicao(1, nomeMes(serie, mes).toLatin1().constData());
}

// Unlike PreencheProcedimento, it passes every pending value, zeros and empty ones included, so
// nothing of the previous item remains in the fields set here.
void TRegistroZorvItem::PreencheInsercao() {
    const Item& p = m_pendente;
    TInsercaoDireta& r = *m_direta;
    r.SetFonte(p.fonte);
    r.SetCodigo(p.codigo);
    r.SetPessoa(p.tipo, p.numero, p.nome);
    r.SetLaudo(p.laudo);
    r.SetMolestia(p.molestia);
    r.SetValores(p.valores);
}

// Stores an annual amount in the exempt row, with no regard to MesEvento. ArmazenaLinha sends only
// RIL96, RIPTS and RIO here, so the default case is RIO, the one with a description.
void TRegistroZorvItem::ValorAnual(const TLinhaI& linha) {
    TArquivoDados& e = TArquivoDados::EmUso();
    Entrada(3, m_acao[3]).setInt(int(e.AcaoTodos));
    ExecutarTerceiro = true;
    const qint64 valor = ValorDoCampo(CampoPorNome(linha, u"Valor_Anual"));
    TZorvItem* item = Espelho();
    switch (linha.Tipo()) {
    case T::RIL96:
        Entrada(3, m_lucros).setMoney(valor);
        if (item)
            item->GetIsentos().AnualLucrosDividendos.SetValor(valor);
        break;
    case T::RIPTS:
        Entrada(3, m_titular).setMoney(valor);
        if (item)
            item->GetIsentos().AnualTitularSocio.SetValor(valor);
        break;
    default: {
        const QString descricao = CampoPorNome(linha, u"Descrição_de_rendimentos_isentos_-_outros");
        Entrada(3, m_outros).setMoney(valor);
        Entrada(3, m_descricao).setString(descricao);
        if (item) {
            item->GetIsentos().AnualOutros.SetValor(valor);
            item->GetIsentos().EspecificarOutros.SetTexto(descricao);
        }
        break;
    }
    }
}

TRegistroZorvItem::Resultado TRegistroZorvItem::LeResultado() {
    return Resultado(Procedure(1)->query().field(m_resultado).asInt());
}

// JaConsta is not counted here because the outcome is not settled yet: Grava counts the item as
// kept, or asks and stores it again.
void TRegistroZorvItem::Conta(Resultado resultado) {
    TArquivoDados& e = TArquivoDados::EmUso();
    switch (resultado) {
    case Resultado::Incluido:
        ++e.BeneficiariosAdicionados;
        break;
    case Resultado::Substituido:
        ++e.BeneficiariosSubstituidos;
        break;
    case Resultado::Somado:
        ++e.BeneficiariosConsolidados;
        break;
    case Resultado::JaConsta:
        break;
    }
}

// Runs the item with that ACAO, then its pending judicial and exempt rows
// under the key it got; false when a procedure did not run.
bool TRegistroZorvItem::GravaComAcao(TAcaoConflito acao) {
    fb::StoredProc& item = *Procedure(1);
    // The other inputs still hold what PreencheProcedimento gave them, since the reset comes only
    // at the end of Grava; just the action changes for this second run.
    Entrada(1, m_item.acao).setInt(int(acao));
    if (!DataAccess().Bancos().ExecutaProcedure(item))
        return false;
    LeSaidas();
    const Resultado resultado = LeResultado();
    if (resultado == Resultado::JaConsta)
        return true;
    const fb::Field chave = item.query().field(m_chaveSaida);
    for (int n : {2, 3}) {
        bool& pendente = n == 2 ? ExecutarSegundo : ExecutarTerceiro;
        if (!pendente)
            continue;
        fb::StoredProc& p = *Procedure(n);
        Entrada(n, m_pai[size_t(n)]).setInt(chave.asInt());
        // Replaces the action the value lines had set, so that the child rows follow the same
        // answer as the item.
        Entrada(n, m_acao[size_t(n)]).setInt(int(acao));
        if (!DataAccess().Bancos().ExecutaProcedure(p))
            return false;
        pendente = false;
    }
    Conta(resultado);
    return true;
}

// Shows the stored item, the imported one and their sum through the run
// state's callback, and returns the answer.
TAcaoConflito TRegistroZorvItem::Pergunta() {
    TArquivoDados& e = TArquivoDados::EmUso();
    TZorvItem* importado = e.ItemAtual();
    TZorv* zorv = e.ZorvImportado();
    // With nobody to ask or nothing to show, the stored item is kept.
    if (!importado || !zorv || !e.DecideAcao)
        return TAcaoConflito::Manter;
    const QString fonte = QString::number(DataAccess().FonteAtual);
    // Used when a source other than 1 has no current annex. It is declared before the collection
    // and the items that may refer to it, so it outlives them.
    TAnexoFC proprio(zorv);
    TZorvAnexo* anexo = zorv;
    if (DataAccess().FonteAtual == 1) {
        zorv->SetFonteDk(QStringLiteral("1"));
    } else {
        anexo = e.AnexoAtual() ? static_cast<TZorvAnexo*>(e.AnexoAtual()) : &proprio;
        anexo->SetFonteDk(fonte);
    }
    std::unique_ptr<TColecaoZorvItem> colecao = TColecaoZorvItem::CreateConsulta(*zorv, *anexo);
    // Sequential reading: the lookup runs on its own query, not an edit window.
    colecao->SetSomenteLeitura(true);
    TZorvItem atual(zorv, anexo);
    TZorvItem soma(zorv, anexo);
    atual.GetBeneficiario().AtribuiNiRegistrandoErro(e.NiBeneficiario);
    auto codigo = std::make_unique<TCodigoRetencao>();
    codigo->SetCodigo(DataAccess().CodigoAtual);
    atual.SetCodigoRetencao(std::move(codigo));
    colecao->Localiza(atual);

    TAcaoConflito todos = TAcaoConflito::Nenhuma;
    // Set before the callback, so a callback that leaves Acao alone keeps the stored item.
    importado->Acao = quint8(TAcaoConflito::Manter);
    e.DecideAcao(atual, *importado, soma, todos);
    // An answer for all is kept in the run state: the next beneficiary line passes it to the
    // procedure, and no model item is built from then on.
    if (todos != TAcaoConflito::Nenhuma)
        e.AcaoTodos = todos;
    return TAcaoConflito(importado->Acao);
}

// Writes the pending item, then its child rows under the item's key, then resets everything for
// the next beneficiary. A failed write returns at once, before the reset, so the pending data
// stays as it was.
bool TRegistroZorvItem::Grava() {
    TArquivoDados& e = TArquivoDados::EmUso();
    Resultado resultado = Resultado::Incluido;
    qint64 chave = 0;
    if (m_direto) {
        // Nothing stored can meet it: the procedure would only insert.
        PreencheInsercao();
        if (!DataAccess().Bancos().ExecutaInsercao(*m_direta, DataAccess().Unidade(), chave))
            return false;
        // Only plain inserts hand their amounts to Resumos. The procedure may keep, replace or add
        // to a stored item, so the amounts sent need not be those that end up stored.
        DataAccess().Resumos.Item(m_pendente.fonte, m_pendente.valores);
    } else {
        DataAccess().Resumos.Desiste();
        PreencheProcedimento();
        fb::StoredProc& item = *Procedure(1);
        if (!DataAccess().Bancos().ExecutaProcedure(item))
            return false;
        LeSaidas();
        resultado = LeResultado();
        // The key is needed just for the child rows, which are not written for an item left as it
        // was.
        if (resultado != Resultado::JaConsta)
            chave = item.query().field(m_chaveSaida).asInt();
    }
    if (resultado != Resultado::JaConsta) {
        for (int n : {2, 3}) {
            bool& pendente = n == 2 ? ExecutarSegundo : ExecutarTerceiro;
            if (!pendente)
                continue;
            if (TInsercaoFilho* filho = m_direto ? Filho(n) : nullptr) {
                // A new item has no such row yet: the procedure would only insert.
                if (!DataAccess().Bancos().ExecutaInsercao(*filho, DataAccess().Unidade(), chave))
                    return false;
                // Reads the judicial amounts from the procedure's inputs, where the value lines
                // left them, so it must come before the reset below.
                if (n == 2)
                    DataAccess().Resumos.Judicial(m_pendente.fonte, *Procedure(n));
            } else {
                DataAccess().Resumos.Desiste();
                fb::StoredProc& p = *Procedure(n);
                Entrada(n, m_pai[size_t(n)]).setInt(chave);
                if (!DataAccess().Bancos().ExecutaProcedure(p))
                    return false;
            }
            pendente = false;
        }
        // Counted after the child rows, so an item whose judicial or exempt row fails is not
        // counted as stored.
        Conta(resultado);
    } else if (e.AcaoTodos == TAcaoConflito::Nenhuma) {
        // Already in the declaration and nothing decided for all: ask.
        const TAcaoConflito acao = Pergunta();
        if (acao == TAcaoConflito::Substituir || acao == TAcaoConflito::Somar) {
            if (!GravaComAcao(acao))
                return false;
        } else {
            ++e.BeneficiariosMantidos;
        }
        // Done after a question whether the item was rewritten or kept; the items that follow go
        // into a new transaction.
        DataAccess().Salva();
        DataAccess().IniciaTransacao();
    } else {
        // Already stored, and the answer for all kept it: the procedure left it as it was.
        ++e.BeneficiariosMantidos;
    }
    // Needed for an item that was kept: its child rows were collected but not written, and a flag
    // left on would write a row under the next item's key.
    ExecutarSegundo = false;
    ExecutarTerceiro = false;
    m_direto = false;
    // Brings the amounts back to their initial values, which the deduction totals need because
    // they are added to.
    m_pendente = Item{};
    ReiniciaParametros();
    // LimpaChaves would itself prepare procedure 1, which a run of plain inserts does not need.
    if (Preparada(1))
        LimpaChaves();
    return true;
}

} // namespace zorv

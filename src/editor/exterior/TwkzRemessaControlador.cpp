/*
 * Carries beneficiaries abroad and their payments between the views and the DAOs. The constructors
 * register lambdas with the views, and the handlers that store or check a row first copy it from
 * the view into a work model reused from row to row. The beneficiary controller owns the payments
 * view and the TwkzRemessa that the payments controller refers to, so each payment points back to
 * that same beneficiary object. The outcome of the last beneficiary field check stays in a
 * process-wide flag.
 */
#include "editor/exterior/TwkzRemessaControlador.h"

#include <cmath>

#include "editor/exterior/TfrmValoresRemessa.h"
#include "model/TCodigoRetencao.h"
#include "model/TErro.h"
#include "model/TZorv.h"
#include "model/TwkzErro.h"
#include "model/exterior/TwkzFormaTributacao.h"
#include "model/exterior/TwkzPais.h"
#include "model/exterior/TwkzRemessa.h"
#include "model/exterior/TwkzTipoRendimento.h"
#include "model/exterior/TwkzValorRemessa.h"
#include "model/exterior/ValorDecimal.h"
#include "persistence/exterior/TwkzCdRetencaoRemessaDAO.h"
#include "persistence/exterior/TwkzFormaTributacaoDAO.h"
#include "persistence/exterior/TwkzPaisDAO.h"
#include "persistence/exterior/TwkzRemessaDAO.h"
#include "persistence/exterior/TwkzTipoRendimentoDAO.h"
#include "persistence/exterior/TwkzValorRemessaDAO.h"

namespace zorv {

namespace {

// Shared by all controllers in the process, and true until a check fails.
bool g_validacaoRemessaOk = true;

// Amounts come from the view as floating point; they travel on as exact
// decimal texts (ten-thousandths).
QString textoDecimal(double valor) {
    // 1234.56 becomes 12345600 units. Rounding matters because a product can fall just under the
    // whole number: 2899.9999 gives 2900, where a plain cast would give 2899.
    return FormataValorDecimal(qint64(std::llround(valor * 10000.0)));
}

} // namespace

bool ValidacaoRemessaOk() {
    return g_validacaoRemessaOk;
}

void DefineValidacaoRemessaOk(bool valor) {
    g_validacaoRemessaOk = valor;
}

// ---- payments -----------------------------------------------------------

TwkzValoresRemessaControlador::TwkzValoresRemessaControlador(IwkzValoresRemessaVisao& visao,
                                                             TwkzRemessa& remessa)
    : m_visao(visao), m_remessa(remessa) {
    m_valor = std::make_unique<TwkzValorRemessa>();
    m_valor->Remessa = &m_remessa;
    m_dao = std::make_unique<TwkzValorRemessaDAO>();
    // The view must have its declaration before this point, since the retention codes are chosen
    // by it; without one, no code is added.
    CarregaCodigosRetencao();
    CarregaTiposRendimento();
    CarregaFormasTributacao();
    m_visao.SetOnIncluir([this] { Incluir(); });
    m_visao.SetOnAltera([this] { Altera(); });
    m_visao.SetOnExclui([this] { Exclui(); });
    m_visao.SetOnValidaCampo([this](quint8 campo) { ValidaCampo(campo); });
}

TwkzValoresRemessaControlador::~TwkzValoresRemessaControlador() = default;

void TwkzValoresRemessaControlador::CarregaCodigosRetencao() {
    TZorv* zorv = m_visao.GetZorv();
    if (!zorv)
        return;
    const quint8 natureza = zorv->GetCodigoNatureza();
    if (natureza == TZorv::SemNatureza)
        return;
    const QString digito = QString::number(natureza);
    TwkzCdRetencaoRemessaDAO dao;
    for (const auto& codigo : dao.ListaCodigos()) {
        // The declarant's nature is looked for as a digit within the text: nature 1 is found in
        // "12" but not in "23".
        if (!codigo->NatDeclarante.contains(digito))
            continue;
        // Codes whose annex is "S" are left out unless GetAdministradoraFundos answers true.
        if (!zorv->GetAdministradoraFundos() && codigo->GetAnexo() == u"S")
            continue;
        m_visao.AdicionaCdRetencao(*codigo);
    }
}

void TwkzValoresRemessaControlador::CarregaTiposRendimento() {
    TwkzTipoRendimentoDAO dao;
    for (const auto& tipo : dao.ListaTipos())
        m_visao.AdicionaTipoRendimento(*tipo);
}

void TwkzValoresRemessaControlador::CarregaFormasTributacao() {
    TwkzFormaTributacaoDAO dao;
    for (const auto& forma : dao.ListaFormas())
        m_visao.AdicionaFormaTributacao(*forma);
}

void TwkzValoresRemessaControlador::CarregaValores(qint32 idRemessa) {
    m_idRemessa = idRemessa;
    // Clearing first keeps a second load from piling up on the first. FinalizaCarga runs even when
    // there are no payments, so the view still settles its cursor.
    m_visao.LimpaValores();
    for (const auto& valor : m_dao->ListaValores(idRemessa))
        m_visao.AdicionaValor(*valor);
    m_visao.FinalizaCarga();
}

void TwkzValoresRemessaControlador::LimpaValores() {
    m_visao.LimpaValores();
}

void TwkzValoresRemessaControlador::HabilitaValores(bool habilitar) {
    m_visao.HabilitaValores(habilitar);
}

void TwkzValoresRemessaControlador::ObtemDaVisao() {
    m_valor->SetId(m_visao.GetId());
    m_valor->SetData(m_visao.GetData());
    m_valor->SetCdRetencao(m_visao.GetCdRetencao());
    // A code not chosen leaves here as "0", because the payments view answers 0 for it;
    // AdicionaValor undoes this on loading.
    m_valor->SetCdTipoRendimento(QString::number(m_visao.GetCdTipoRendimento()));
    m_valor->SetCdFormaTributacao(QString::number(m_visao.GetCdFormaTributacao()));
    m_valor->SetVlIRRF(textoDecimal(m_visao.GetIRRF()));
    m_valor->SetVlRendimentoPago(textoDecimal(m_visao.GetRendimentoPago()));
    m_valor->Remessa = &m_remessa;
}

void TwkzValoresRemessaControlador::Incluir() {
    ObtemDaVisao();
    // The value returned by the insertion becomes the row's key, which Altera and Exclui later
    // read back through GetId.
    m_visao.SetId(m_dao->Inclui(*m_valor));
}

void TwkzValoresRemessaControlador::Altera() {
    ObtemDaVisao();
    m_dao->Atualiza(*m_valor);
}

void TwkzValoresRemessaControlador::Exclui() {
    m_dao->Exclui(m_visao.GetId());
}

void TwkzValoresRemessaControlador::ValidaCampo(quint8 campo) {
    ObtemDaVisao();
    m_valor->ValidaCampo(campo);
    if (!m_valor->SemErro() && m_valor->GetErro())
        m_visao.MostraErro(*m_valor->GetErro());
}

// ---- beneficiaries ------------------------------------------------------

TwkzRemessaControlador::TwkzRemessaControlador(IwkzRemessaVisao& visao) : m_visao(visao) {
    m_remessaDAO = std::make_unique<TwkzRemessaDAO>();
    m_paisDAO = std::make_unique<TwkzPaisDAO>();
    m_remessa = std::make_unique<TwkzRemessa>();
    CarregaPaises();
    m_visao.SetOnSalvar([this] { Salvar(); });
    m_visao.SetOnExcluir([this] { Excluir(); });
    m_visao.SetOnIncluir([this] { Incluir(); });
    m_visao.SetOnHabilitaValores([this] { HabilitaValores(); });
    m_visao.SetOnCarregaValores([this] { CarregaValores(); });
    m_visao.SetOnLimpaValores([this] { LimpaValores(); });
    m_visao.SetOnValidaCampo([this](quint8 campo) { ValidaCampo(campo); });
    m_visao.SetOnJaExiste([this] { return JaExiste(); });
    // The order matters: the payments view gets the declaration before its controller is built,
    // because that constructor already loads the codes. Iniciar comes last, when the handlers and
    // the payments view are in place for whatever it sets off.
    m_formValores = std::make_unique<TfrmValoresRemessa>();
    m_formValores->SetZorv(m_visao.GetZorv());
    m_remessa->Zorv = m_visao.GetZorv();
    m_controladorValores = std::make_unique<TwkzValoresRemessaControlador>(*m_formValores, *m_remessa);
    m_visao.SetFormValores(m_formValores.get());
    m_visao.Iniciar();
}

TwkzRemessaControlador::~TwkzRemessaControlador() {
    // The payments controller goes first because it holds references to the payments view and to
    // m_remessa.
    m_controladorValores.reset();
    m_formValores.reset();
    m_remessa.reset();
    m_paisDAO.reset();
    m_remessaDAO.reset();
}

void TwkzRemessaControlador::CarregaPaises() {
    for (const auto& pais : m_paisDAO->ListaPaises())
        m_visao.AdicionaPais(*pais);
}

// Reads the work model, not the view, so it reflects the last ObtemDaVisao. Kind "1" gives "F";
// any other value, an empty one included, gives "J".
QString TwkzRemessaControlador::TipoFJ() const {
    return m_remessa->InTipoBeneficiario == u"1" ? QStringLiteral("F") : QStringLiteral("J");
}

// The same object serves one row after another, so a field left out here would keep the previous
// beneficiary's value.
void TwkzRemessaControlador::ObtemDaVisao(TwkzRemessa& r) {
    r.SetId(m_visao.GetId());
    r.SetNif(m_visao.GetNif());
    r.SetInBenefDispensaNif(m_visao.GetInBenefDispensaNif());
    r.SetInPaisDispensaNif(m_visao.GetInPaisDispensaNif());
    r.SetCdPais(m_visao.GetCdPais());
    r.SetInTipoBeneficiario(m_visao.GetInTipoBeneficiario());
    r.AtribuiNiRegistrandoErro(m_visao.GetNi());
    r.Nome.SetTextoRegistrandoErro(m_visao.GetNome());
    r.SetCdRelFonteBeneficiario(m_visao.GetCdRelFonteBeneficiario());
    r.SetLogradouro(m_visao.GetLogradouro());
    r.SetNumero(m_visao.GetNumero());
    r.SetComplemento(m_visao.GetComplemento());
    r.SetBairro(m_visao.GetBairro());
    r.SetCxPostal(m_visao.GetCxPostal());
    r.SetCidade(m_visao.GetCidade());
    r.SetTelefone(m_visao.GetTelefone());
    r.SetEstado(m_visao.GetEstado());
}

void TwkzRemessaControlador::Posiciona(const QString& id, const QString& objeto, const QString& campo) {
    if (id != u"0")
        m_visao.Posicionar(id, objeto, campo);
}

void TwkzRemessaControlador::PosicionaFicha(int codigo) {
    m_visao.PosicionaFicha(codigo);
}

void TwkzRemessaControlador::Salvar() {
    ObtemDaVisao(*m_remessa);
    m_remessaDAO->Atualiza(*m_remessa);
    // The kind may have changed with this edit, so the retention codes on offer are filtered
    // again.
    m_formValores->FiltraCdRetencao(TipoFJ());
}

void TwkzRemessaControlador::Excluir() {
    // Only the key is refreshed; the other fields of the work model keep what the last read left
    // in them.
    m_remessa->SetId(m_visao.GetId());
    m_remessaDAO->Exclui(*m_remessa);
}

void TwkzRemessaControlador::Incluir() {
    m_controladorValores->HabilitaValores(true);
    m_formValores->FiltraCdRetencao(TipoFJ());
}

void TwkzRemessaControlador::CarregaValores() {
    m_controladorValores->CarregaValores(m_visao.GetId());
    // The model is read before filtering because TipoFJ needs the kind of the beneficiary now
    // shown.
    ObtemDaVisao(*m_remessa);
    m_formValores->FiltraCdRetencao(TipoFJ());
}

void TwkzRemessaControlador::LimpaValores() {
    m_controladorValores->LimpaValores();
    // Emptying the list does not disable it, so that is a separate step; Incluir, HabilitaValores
    // or the next load enables it again.
    m_controladorValores->HabilitaValores(false);
}

void TwkzRemessaControlador::HabilitaValores() {
    m_controladorValores->HabilitaValores(true);
}

bool TwkzRemessaControlador::JaExiste() {
    ObtemDaVisao(*m_remessa);
    return m_remessaDAO->JaExiste(*m_remessa);
}

void TwkzRemessaControlador::ValidaCampo(quint8 campo) {
    ObtemDaVisao(*m_remessa);
    m_remessa->ValidaCampo(campo);
    // Set to true first, so a check that passes clears an earlier failure. With an error the flag
    // stays false even when GetErro has nothing to show.
    DefineValidacaoRemessaOk(true);
    if (m_remessa->SemErro())
        return;
    DefineValidacaoRemessaOk(false);
    const TwkzErro* e = m_remessa->GetErro();
    if (!e)
        return;
    // Works on a copy, so the text can be changed for the screen without altering the error the
    // model holds.
    TwkzErro erro = *e;
    // Field 8 is the CPF/CNPJ, and its message follows the kind: "1" speaks of a CPF, "2" of a
    // CNPJ. With no kind chosen neither name fits, so message 34 is built with the formatted
    // number.
    if (erro.Campo == 8) {
        const QString tipo = m_remessa->InTipoBeneficiario;
        if (tipo == u"1")
            erro.SetMensagem(QStringLiteral("CPF inválido"));
        else if (tipo == u"2")
            erro.SetMensagem(QStringLiteral("CNPJ inválido"));
        else
            erro.SetMensagem(TErro::FormataMensagem(34, m_remessa->GetNiFormatado()));
    }
    m_visao.MostraErro(erro);
}

} // namespace zorv

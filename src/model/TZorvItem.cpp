/*
 * Holds one beneficiary's amounts within an annex and checks them against the retention code, the
 * declarant and the calendar year. The constructor builds the parts and wires the monthly and
 * annual totals to amounts inside the taxable-income and compensation parts, which are therefore
 * cleared and copied in place. Valida stops at the first problem and returns its message, while
 * Verifica goes on through the item, appends its findings to an error list and ends with
 * VerificaValores. Both lean on TConsultasZorvItem to look up the code and on m_zorv for the year
 * and the declarant's nature.
 */
#include "model/TZorvItem.h"

#include <QDate>

#include "model/CodigoObjeto.h"
#include "model/CodecNi.h"
#include "model/TAnexoFC.h"
#include "model/TConsultasZorvItem.h"
#include "model/TErro.h"
#include "model/TErros.h"
#include "model/TZorv.h"
#include "model/TZorvAnexo.h"
#include "model/TZorvItemGridValida.h"
#include "model/Util.h"

namespace zorv {

namespace {

// The month an item's message names: abbreviated, the year-end bonus as "13".
QString nomeMes(int mes) {
    return mes == 13 ? QStringLiteral("13") : MesAbreviado(mes);
}

// Codes the expected-tax check applies to.
const QString kCodigosImpostoPrevisto =
    QStringLiteral("0561,0588,1895,1889,3208,3223,3277,5204,5557,8468,5928,5936,6891,6904,9385");

// These must match the numbers GetTipo returns for a contributor; the person and company rules
// below all branch on them.
constexpr quint8 kTipoCpf = 1;
constexpr quint8 kTipoCnpj = 2;
constexpr quint8 kTipoProcesso = 3;

// Amounts are compared to the cent, half away from zero.
qint64 centavos(qint64 valor) {
    // The division by 100 drops the two digits below the cent, and the half step added first does
    // the rounding. With an Escala of 10000 the half is 50, so 12350 gives 124 and 12349 gives
    // 123. Negative values are rounded on their magnitude, so -12350 gives -124.
    const qint64 meio = TMonetario::Escala / 200;
    return valor >= 0 ? (valor + meio) / 100 : -((-valor + meio) / 100);
}

// Rounds one amount, so a sum of v() calls adds amounts already rounded. With a half of 50, two
// raw values of 50 give 1 + 1 = 2 cents, while rounding their sum of 100 would give 1.
qint64 v(const TMonetario& valor) {
    return centavos(valor.GetValor());
}

// A report date that stands for "no date"; the empty mask of the edit control too.
bool semData(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty() || t == QStringLiteral("30/12/1899"))
        return true;
    // An unfilled mask such as "  /  /    " has only slashes and blanks; a single digit is enough
    // to make the text count as a date, even an incomplete one.
    for (const QChar c : t)
        if (c != u'/' && c != u' ')
            return false;
    return true;
}

// Text that does not fit the format yields an invalid QDate, not an exception, so callers must
// test isValid() before they compare.
QDate leData(const QString& texto) {
    return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

// The match is exact: a code with surrounding blanks is not found in the list.
bool ehCodigo(const QString& codigo, std::initializer_list<const char*> codigos) {
    for (const char* c : codigos)
        if (codigo == QLatin1String(c))
            return true;
    return false;
}

// The beneficiary group whose codes an item's findings carry.
GrupoObj grupoDoItem(const TZorvItem& item) {
    // The annex indicator is tested first, so an item of the declaration itself gets the
    // declarant's group whatever its process indicator says.
    if (item.IndicadorAnexo == QStringLiteral("0"))
        return GrupoObj::Declarante;
    return item.IndicadorProcesso == 1 ? GrupoObj::Justica : GrupoObj::Fundo;
}

} // namespace

TZorvItem::TZorvItem(TZorv* zorv, TZorvAnexo* anexo) : m_anexo(anexo), m_zorv(zorv) {
    m_beneficiario = std::make_unique<TBeneficiarioZorv>(zorv);
    // The cast gives null when the annex is not a TAnexoFC. That result decides both the fund rule
    // here and the value of IndicadorAnexo further down.
    auto* fundo = dynamic_cast<TAnexoFC*>(anexo);
    if (fundo && fundo->TipoAnexo == TZorvAnexo::AnexoDeclaracao) {
        // The fund cannot be its own beneficiary.
        m_beneficiario->RegraFundo = true;
        // The fund's number and mark are read once, at construction. GetContribuinte dereferences
        // the annex's contributor, so the annex must already have made it when the item is
        // created.
        m_beneficiario->CnpjFundo = fundo->GetContribuinte().GetNi();
        m_beneficiario->IsentoRegraFundo = qint16(fundo->GetContribuinte().Marca);
    } else {
        m_beneficiario->RegraFundo = false;
    }
    m_tributaveis = std::make_unique<TRendimentosTributaveis>();
    m_subJudice = std::make_unique<TSubJudice>();
    m_isentos = std::make_unique<TRendimentosIsentos>();
    m_compensacao = std::make_unique<TCompensacao>();
    m_codigo = std::make_unique<TCodigoRetencao>();
    m_processo = std::make_unique<TProcesso>();
    m_vara = std::make_unique<TVara>();
    m_municipio = std::make_unique<TMunicipio>();
    m_dataLaudo = std::make_unique<TDataLaudo>();
    m_inMolestia = std::make_unique<TInMolestia>();
    // SetErros passes the list on to five of the parts, so it can run only after they have been
    // made.
    if (m_zorv && m_zorv->GetErros())
        SetErros(m_zorv->GetErros());
    IndicadorAnexo = fundo ? QStringLiteral("1") : QStringLiteral("0");

    // The totals receive the addresses of amounts inside m_tributaveis and m_compensacao.
    // Replacing either object later would leave the totals pointing at freed memory; change their
    // values in place instead.
    m_totalAnual.AdicionaParcela(&m_tributaveis->TotalImpostoRetido());
    m_totalAnual.AdicionaParcela(&m_compensacao->TotalAnoCalendario());
    m_totalAnual.AdicionaParcela(&m_compensacao->TotalAnosAnteriores());
    // Each month's total joins the tax withheld with both compensation series. Months count from 1
    // to Meses while the array counts from 0, so month 13 sits at index 12.
    for (int mes = 1; mes <= Meses; ++mes) {
        TMonetarioTotal& total = m_totaisMes[std::size_t(mes - 1)];
        total.AdicionaParcela(&m_tributaveis->GetImpostoRetido(mes));
        total.AdicionaParcela(&m_compensacao->GetAnoCalendario(mes));
        total.AdicionaParcela(&m_compensacao->GetAnosAnteriores(mes));
    }
    IndicadorDeducaoEspecializada = m_zorv && m_zorv->GetDeducaoEspecializada() ? 1 : 0;
}

TZorvItem::~TZorvItem() = default;

bool TZorvItem::EhAnexoFC() const {
    return dynamic_cast<TAnexoFC*>(m_anexo) != nullptr;
}

// The value objects are emptied, not recreated, which keeps the totals wired in the constructor
// valid. The annex, the declaration and the error list stay bound.
void TZorvItem::Limpa() {
    m_chave.clear();
    m_tributaveis->LimpaValores();
    m_compensacao->LimpaValores();
    m_subJudice->LimpaValores();
    m_isentos->LimpaValores();
    m_beneficiario->LimpaDados();
    m_beneficiario->CnpjFundo.clear();
    m_codigo->Limpa();
    m_processo->Limpa();
    m_vara->Limpa();
    m_municipio->Limpa();
    m_dataLaudo->Limpa();
    m_inMolestia->Limpa();
}

// Copies part by part into the objects the destination already owns, so its totals go on adding up
// its own amounts. The destination keeps its own annex, declaration, IndicadorAnexo and
// IndicadorProcesso.
void TZorvItem::CopiaPara(TZorvItem& destino) const {
    if (&destino == this)
        return;
    destino.IndicadorDeducaoEspecializada = IndicadorDeducaoEspecializada;
    destino.m_chave = m_chave;
    m_beneficiario->CopiaPara(*destino.m_beneficiario);
    m_codigo->CopiaPara(*destino.m_codigo);
    m_tributaveis->CopiaPara(*destino.m_tributaveis);
    m_compensacao->CopiaPara(*destino.m_compensacao);
    m_subJudice->CopiaPara(*destino.m_subJudice);
    m_isentos->CopiaPara(*destino.m_isentos);
    m_processo->CopiaPara(*destino.m_processo);
    m_vara->CopiaPara(*destino.m_vara);
    m_municipio->CopiaPara(*destino.m_municipio);
    m_dataLaudo->CopiaPara(*destino.m_dataLaudo);
    m_inMolestia->CopiaPara(*destino.m_inMolestia);
}

void TZorvItem::SetErros(TErros* erros) {
    m_erros = erros;
    m_beneficiario->SetErros(erros);
    m_tributaveis->SetErros(erros);
    m_subJudice->SetErros(erros);
    m_isentos->SetErros(erros);
    m_compensacao->SetErros(erros);
}

// Takes ownership of the new code and destroys the previous one, so references to the old object
// must not be used afterwards. A null argument changes nothing.
void TZorvItem::SetCodigoRetencao(std::unique_ptr<TCodigoRetencao> codigo) {
    if (!codigo)
        return;
    m_codigo = std::move(codigo);
    // GetModificado does not ask the code object about changes, so the replacement has to be noted
    // here.
    m_modificado = true;
}

// Accepts 1 to Meses, the last being the year-end bonus; anything else throws std::out_of_range
// instead of reading past the array.
TMonetarioTotal& TZorvItem::GetTotalMes(int mes) {
    if (mes < 1 || mes > Meses)
        throw std::out_of_range("month out of range");
    return m_totaisMes[std::size_t(mes - 1)];
}

bool TZorvItem::GetModificado() const {
    // A true result is remembered and the parts are not asked again until SetModificado(false). A
    // false result is worked out anew on each call.
    if (m_modificado)
        return true;
    // The report date and the illness indicator are stored with the item:
    // a change of either alone must reach the database too.
    m_modificado = m_beneficiario->GetModificado() || m_tributaveis->GetModificado() ||
                   m_compensacao->GetModificado() || m_subJudice->GetModificado() ||
                   m_processo->GetModificado() || m_vara->GetModificado() || m_municipio->GetModificado() ||
                   m_isentos->GetModificado() || m_dataLaudo->GetModificado() ||
                   m_inMolestia->GetModificado();
    return m_modificado;
}

// The value must reach the parts as well: if only the item's own flag were lowered, the next
// GetModificado would find a part still changed and raise it again.
void TZorvItem::SetModificado(bool valor) {
    m_modificado = valor;
    m_beneficiario->SetModificado(valor);
    m_tributaveis->SetModificado(valor);
    m_compensacao->SetModificado(valor);
    m_subJudice->SetModificado(valor);
    m_isentos->SetModificado(valor);
    m_processo->SetModificado(valor);
    m_vara->SetModificado(valor);
    m_municipio->SetModificado(valor);
    m_dataLaudo->SetModificado(valor);
    m_inMolestia->SetModificado(valor);
}

// Slot Meses holds the year-end bonus, so only that position is zeroed and months 1 to 12 keep
// their amounts.
void TZorvItem::LimpaDecimoTerceiro() {
    for (int serie = 0; serie < TRendimentosTributaveis::QuantidadeSeries; ++serie)
        m_tributaveis->Valor(serie, Meses).SetValor(0);
    m_compensacao->GetAnoCalendario(Meses).SetValor(0);
    m_compensacao->GetAnosAnteriores(Meses).SetValor(0);
    // The sub judice amounts are addressed with the same series numbers as the taxable ones,
    // leaving out Molestia. The judicial deposit lies outside this numbering and is cleared on its
    // own.
    for (int serie = 0; serie < TRendimentosTributaveis::QuantidadeSeries; ++serie)
        if (serie != TRendimentosTributaveis::Molestia)
            m_subJudice->Valor(serie, Meses).SetValor(0);
    m_subJudice->GetDepositoJudicial(Meses).SetValor(0);
    for (int serie = 0; serie < TRendimentosIsentos::QuantidadeSeries; ++serie)
        m_isentos->Valor(serie, Meses).SetValor(0);
}

void TZorvItem::LimpaMolestia() {
    m_tributaveis->LimpaMolestia();
}

// Net income is the month's income less deductions, tax withheld and compensation. Income of 5000
// with 500 in DeducaoPO, 300 withheld and 100 compensated gives 5000 - 500 - 400 = 4100. The raw
// amounts are used without rounding, and the result may be negative.
void TZorvItem::CalculaRendimentoLiquido(int mes, TMonetario& destino) {
    TRendimentosTributaveis& t = *m_tributaveis;
    qint64 liquido = t.GetRendimento(mes).GetValor();
    // Without a declaration the itemised deductions are used. Only one of the two forms is
    // subtracted, since taking both the four series and the single deduction could count the same
    // amount twice.
    if (!m_zorv || m_zorv->GetDeducaoEspecializada())
        liquido -= t.GetDeducaoPO(mes).GetValor() + t.GetDeducaoPP(mes).GetValor() +
                   t.GetDeducaoDP(mes).GetValor() + t.GetDeducaoPA(mes).GetValor();
    else
        liquido -= t.GetDeducao(mes).GetValor();
    liquido -= GetTotalMes(mes).GetValor();
    destino.SetValor(liquido);
}

// ---- Validation ----------------------------------------------------------------

Msg TZorvItem::Valida() {
    // The annex and the declaration must both exist and have a key before anything else is
    // checked; the checks below dereference m_zorv without testing it again.
    if (!m_anexo || !m_zorv || m_anexo->GetFonteDk().isEmpty() || m_zorv->GetZorvDk().isEmpty())
        return Msg::NaoFoiPossivelConcluirOperacao;
    if (const Msg codigo = m_beneficiario->ValidaContribuinte(); codigo != Msg::SemErro)
        return codigo;
    if (const Msg codigo = ValidaCodigoRetencao(*this); codigo != Msg::SemErro)
        return codigo;
    return ValidaDeclaranteBeneficiario();
}

// Works on the item passed in, but takes the declarant's data from this item's m_zorv. The chain
// of cases stops at the first one that matches, so their order sets which message wins when
// several apply.
Msg TZorvItem::ValidaCodigoRetencao(TZorvItem& item) {
    TCodigoRetencao& codigo = item.GetCodigoRetencao();
    // The number is kept before the lookup, which is handed the code object itself. It tells a
    // blank code from an unknown one when the lookup fails.
    const QString numero = codigo.GetCodigo();
    if (!TConsultasZorvItem::Atual().BuscaCodigo(*item.GetAnexo(), codigo))
        return numero.trimmed().isEmpty() ? Msg::PreenchimentoCodigoReceitaObrigatorio
                                          : Msg::CodigoReceitaInvalidoNaoInformado;

    const TBeneficiarioZorv& beneficiario = item.GetBeneficiario();
    // The year comes from the beneficiary's own declaration when it has one, otherwise from this
    // item's.
    const TZorv* zorvBeneficiario = beneficiario.GetZorv() ? beneficiario.GetZorv() : m_zorv;
    const QString cod = codigo.GetCodigo();
    auto* anexoFC = dynamic_cast<TAnexoFC*>(item.GetAnexo());
    Msg resposta = Msg::SemErro;

    if (cod.trimmed().isEmpty()) {
        resposta = Msg::PreenchimentoCodigoReceitaObrigatorio;
    } else if (codigo.Ano != zorvBeneficiario->GetAnoCalendario()) {
        resposta = Msg::CodigoReceitaNaoValidoAno;
    } else if (item.IndicadorProcesso == 1) {
        // On a process item the code passes if it belongs to annex "2" or has a judicial deposit
        // type. Code 1889 gets a message of its own here and in the two annex cases below.
        if (codigo.GetAnexo() != QStringLiteral("2") && codigo.TipoDepositoJudicial == 0) {
            resposta = cod == QStringLiteral("1889") ? Msg::CodigoReceitaEstarAssociadoRegistro
                                                     : Msg::CodigoReceitaNaoPermitidoFicha;
        } else if (anexoFC) {
            // Posterior2005 is read just below, so the year indicators have to be refreshed first.
            m_zorv->AtualizaIndicadoresAno();
            if (anexoFC->TipoAnexo != TZorvAnexo::AnexoDeclaracao && m_zorv->Posterior2005) {
                // When Posterior2005 is set, each of these process kinds accepts a single code:
                // 5936, 5928 and 1895 in this order. Other annex kinds pass without a complaint.
                switch (anexoFC->TipoAnexo) {
                case TAnexoFC::ProcessoTrabalho:
                    resposta = cod == QStringLiteral("5936")
                                   ? Msg::SemErro
                                   : Msg::CodigoReceitaNaoPermitidoProcessoJusticaTrabalho;
                    break;
                case TAnexoFC::ProcessoFederal:
                    resposta = cod == QStringLiteral("5928")
                                   ? Msg::SemErro
                                   : Msg::CodigoReceitaNaoPermitidoProcessoJusticaFederal;
                    break;
                case TAnexoFC::ProcessoEstadual:
                    resposta = cod == QStringLiteral("1895")
                                   ? Msg::SemErro
                                   : Msg::CodigoReceitaNaoPermitidoProcessoJusticaEstadual;
                    break;
                default:
                    break;
                }
            }
        }
    } else if (item.IndicadorAnexo == QStringLiteral("0") && codigo.GetAnexo() != QStringLiteral("0")) {
        if (codigo.GetAnexo() == QStringLiteral("2"))
            resposta = Msg::CodigoSomentePrevistoJusticaTrabalho;
        else
            resposta = cod == QStringLiteral("1889") ? Msg::CodigoReceitaEstarAssociadoRegistro
                                                     : Msg::CodigoReceitaSomentePrevistoFundo;
    } else if (item.GetAnexo()->GetContribuinte().GetTipo() != kTipoProcesso &&
               item.GetAnexo()->TipoAnexo == TZorvAnexo::AnexoDeclaracao &&
               item.IndicadorAnexo == QStringLiteral("1") && codigo.GetAnexo() != QStringLiteral("1")) {
        resposta = cod == QStringLiteral("1889") ? Msg::CodigoReceitaEstarAssociadoRegistro
                                                 : Msg::CodigoReceitaNaoPrevistoFundo;
    } else if (codigo.NatDeclarante.contains(QString::number(m_zorv->GetCodigoNatureza()))) {
        const TContribuinte& declarante = m_zorv->GetContribuinte();
        // Codes 1708 and 3426 and items of a TAnexoFC are exempt from this rule. The numbers must
        // be equal in full here, whereas ValidaDeclaranteBeneficiario also catches other branches
        // of the same company.
        const bool proprio = !beneficiario.GetNi().isEmpty() && declarante.GetNi() == beneficiario.GetNi() &&
                             cod != QStringLiteral("1708") && cod != QStringLiteral("3426") && !anexoFC &&
                             declarante.GetTipo() == beneficiario.GetTipo() &&
                             codigo.GetAnexo() == QStringLiteral("0");
        if (proprio) {
            const quint8 natureza = m_zorv->GetCodigoNatureza();
            if (natureza == 1 || natureza == 2)
                resposta = Msg::DeclaranteBeneficiarioDeleMesmo;
            else
                resposta = m_zorv->GetSocioOstensivo() == 1
                               ? Msg::SemErro
                               : Msg::DeclaranteBeneficiarioDeleMesmoNaVerificacao;
        }
    } else if (cod == QStringLiteral("5928") || cod == QStringLiteral("5936")) {
        resposta = m_zorv->GetDepositarioJudicial() ? Msg::CodigoReceitaSomentePoderaInformado
                                                    : Msg::CodigoReceitaNaoPermitidoNatureza;
    } else {
        resposta = Msg::CodigoReceitaNaoPermitidoNatureza;
    }

    // A code reserved for the other kind of beneficiary overrides whatever the chain found,
    // including another failure. With "F" a company is refused, with "J" a person; other values
    // restrict neither.
    if (beneficiario.GetTipo() == kTipoCnpj && codigo.GetPfPjAmbos() == QStringLiteral("F"))
        return Msg::CodigoReceitaExclusivoBeneficiarioPessoaFisica;
    if (beneficiario.GetTipo() == kTipoCpf && codigo.GetPfPjAmbos() == QStringLiteral("J"))
        return Msg::CodigoReceitaExclusivoBeneficiarioPessoaJuridica;
    return resposta;
}

Msg TZorvItem::ValidaDeclaranteBeneficiario() {
    // A code that cannot be looked up is no error here, because ValidaCodigoRetencao already
    // reports it and both callers run that first.
    if (!TConsultasZorvItem::Atual().BuscaCodigo(*m_anexo, *m_codigo))
        return Msg::SemErro;
    const quint8 tipoBeneficiario = m_beneficiario->GetTipo();
    if (m_codigo->GetPfPjAmbos() == QStringLiteral("F") && tipoBeneficiario == kTipoCnpj)
        return Msg::CodigoReceitaExclusivoBeneficiarioPessoaFisica;
    if (m_codigo->GetPfPjAmbos() == QStringLiteral("J") && tipoBeneficiario == kTipoCpf)
        return Msg::CodigoReceitaExclusivoBeneficiarioPessoaJuridica;

    const TContribuinte& declarante = m_zorv->GetContribuinte();
    const QString niDeclarante = declarante.GetNi();
    const QString niBeneficiario = m_beneficiario->GetNi();
    if (niBeneficiario.isEmpty())
        return Msg::SemErro;
    // A person's number has 11 digits and a company's is longer, so the length tells which
    // comparison applies.
    const bool declaranteCnpj = niDeclarante.size() > 11;
    // Any branch of a company declarant is the declarant itself.
    const bool mesmo =
        declaranteCnpj ? codecni::MesmaRaiz(niDeclarante, niBeneficiario) : niDeclarante == niBeneficiario;
    if (!mesmo)
        return Msg::SemErro;
    const QString cod = m_codigo->GetCodigo();
    // Each of these conditions lifts the ban on self-payment: the two exempt codes, an item of a
    // TAnexoFC, differing contributor types, or a code that is not of annex "0".
    if (cod == QStringLiteral("1708") || cod == QStringLiteral("3426") || EhAnexoFC() ||
        declarante.GetTipo() != tipoBeneficiario || m_codigo->GetAnexo() != QStringLiteral("0"))
        return Msg::SemErro;
    // A company declarant is refused outright unless its nature is 0, 3 or 8. Those natures, and
    // declarants that are persons, get the milder message, or none when GetSocioOstensivo() is 1.
    const quint8 natureza = m_zorv->GetCodigoNatureza();
    if (declaranteCnpj && natureza != 0 && natureza != 3 && natureza != 8)
        return Msg::DeclaranteBeneficiarioDeleMesmo;
    return m_zorv->GetSocioOstensivo() == 1 ? Msg::SemErro
                                            : Msg::DeclaranteBeneficiarioDeleMesmoNaVerificacao;
}

// Checks the year alone. A failed lookup counts as no error, so this does not show that the code
// exists.
Msg TZorvItem::ValidaAnoCodigo(TZorvItem& item) {
    TCodigoRetencao& codigo = item.GetCodigoRetencao();
    if (!TConsultasZorvItem::Atual().BuscaCodigo(*item.GetAnexo(), codigo))
        return Msg::SemErro;
    const TZorv* zorv = item.GetBeneficiario().GetZorv() ? item.GetBeneficiario().GetZorv() : m_zorv;
    return codigo.Ano != zorv->GetAnoCalendario() ? Msg::CodigoReceitaNaoValidoAno : Msg::SemErro;
}

Msg TZorvItem::ValidaVigenciaCodigo(TZorvItem& item) {
    const QString ano = m_zorv->GetAnoCalendario();
    const QString cod = item.GetCodigoRetencao().GetCodigo();
    const bool cpf = item.GetBeneficiario().GetTipo() == kTipoCpf;
    TRendimentosTributaveis& t = item.GetTributaveis();
    TSubJudice& s = item.GetSubJudice();
    TCompensacao& c = item.GetCompensacao();

    // Years are compared as text, which orders them correctly as long as they have four digits.
    // Rule A covers a fixed set of codes from 2002 on, with 8045 included only for persons.
    const bool regraA = ano >= QStringLiteral("2002") &&
                        ((cod == QStringLiteral("8045") && cpf) || ehCodigo(cod, {"6799", "3249", "3251"}));
    const bool regraB = ano == QStringLiteral("2003");
    for (int mes = 1; mes <= Meses; ++mes) {
        const qint64 tributavel = v(t.GetRendimento(mes)) + v(t.GetDeducao(mes)) + v(t.GetImpostoRetido(mes));
        // January is left out of rule A, while the bonus slot counts as a later month. Any
        // positive group of taxable, sub judice or compensation amounts is enough to trigger it.
        if (regraA && mes >= 2) {
            const bool valores = tributavel > 0 ||
                                 v(s.GetRendimento(mes)) + v(s.GetDeducao(mes)) + v(s.GetImpostoRetido(mes)) +
                                         v(s.GetDepositoJudicial(mes)) >
                                     0 ||
                                 v(c.GetAnoCalendario(mes)) + v(c.GetAnosAnteriores(mes)) > 0;
            if (valores)
                return cod == QStringLiteral("8045") ? Msg::VigenciaSoPessoaJuridica
                                                     : Msg::VigenciaCodigoExtinto;
        }
        // In 2003 code 6883 with an amount in February is refused, since month 2 is not above 2,
        // but the same amount in March passes. Codes 6904 and 6891 are refused in January only.
        if (regraB && tributavel > 0) {
            if (mes == 1 && ehCodigo(cod, {"6904", "6891"}))
                return Msg::VigenciaDesdeFevereiro2003;
            if (mes <= 2 && ehCodigo(cod, {"6875", "6883", "9060", "8863"}))
                return Msg::VigenciaDesdeMarco2003;
        }
    }
    return Msg::SemErro;
}

// ---- Pending-issue checks -------------------------------------------------------

void TZorvItem::Verifica(TErros& erros) {
    const GrupoObj grupo = grupoDoItem(*this);
    const QString pertence = m_anexo->GetFonteDk();
    const QString cod = m_codigo->GetCodigo();
    const QString ni = m_beneficiario->GetNiFormatado();
    // Ties each finding to the annex key and the item key, which identify the item it belongs to.
    auto registra = [&](Msg numero, const QString& args, quint8 tipo, Obj objeto) {
        erros.Adiciona(EZorvItemError(numero, args, tipo, TErro::BotaoOk, 0, pertence, m_chave, objeto));
    };

    m_beneficiario->ValidaNumeroRegistrandoErro(erros, pertence, m_chave,
                                                ObjDoGrupo(Obj::NumeroDeclarante, grupo));
    m_beneficiario->ValidaNomeRegistrandoErro(erros, pertence, m_chave,
                                              ObjDoGrupo(Obj::NomeDeclarante, grupo));

    const QString formaD = cod + u';' + ni;
    const Msg codigo = ValidaCodigoRetencao(*this);
    if (codigo != Msg::SemErro) {
        // The declarant check runs only when the code itself is accepted, so one item does not get
        // a second finding about the same code.
        registra(codigo, formaD, TErro::Erro, ObjDoGrupo(Obj::CodigoDeclarante, grupo));
    } else if (const Msg declarante = ValidaDeclaranteBeneficiario(); declarante != Msg::SemErro) {
        // This message comes back only when GetSocioOstensivo() is not 1. A value of 0 is
        // therefore recorded as an error, and any other value as a warning with the beneficiary's
        // number as its only argument.
        if (declarante == Msg::DeclaranteBeneficiarioDeleMesmoNaVerificacao &&
            m_zorv->GetSocioOstensivo() != 0)
            registra(declarante, ni, TErro::Aviso, ObjDoGrupo(Obj::CodigoDeclarante, grupo));
        else
            registra(declarante, formaD, TErro::Erro, ObjDoGrupo(Obj::CodigoDeclarante, grupo));
    }

    const QString laudo = m_dataLaudo->GetTexto();
    if (!semData(laudo)) {
        // A date that cannot be read is reported like one that is too late. For calendar year
        // 2005, 31/12/2005 passes and 01/01/2006 does not.
        const QDate data = leData(laudo);
        if (!data.isValid() || data.year() > m_zorv->GetAnoCalendario().toInt())
            registra(Msg::DataLaudoPosteriorAoAno, formaD, TErro::Erro,
                     ObjDoGrupo(Obj::CodigoDeclarante, grupo));
    }

    // Applies to fund administrators with a company beneficiary whose branch number is above
    // "0001". Any answer from the root lookup other than SemErro() becomes a finding against the
    // beneficiary's number.
    if (m_zorv->GetAdministradoraFundos() != 0 && m_beneficiario->GetTipo() == kTipoCnpj &&
        TNi::ObtemFilial(m_beneficiario->GetNi(), false) > QStringLiteral("0001")) {
        const QString fundo = TConsultasZorvItem::Atual().VerificaRaizFundo(*m_zorv, m_beneficiario->GetNi());
        if (fundo != TConsultasZorvItem::SemErro())
            registra(Msg::BeneficiarioFilialDeFundo, ni, TErro::Erro,
                     ObjDoGrupo(Obj::NumeroDeclarante, grupo));
    }

    VerificaValores(erros);
}

void TZorvItem::VerificaValores(TErros& erros) {
    const GrupoObj grupo = grupoDoItem(*this);
    const Obj objTributaveis = ObjDoGrupo(Obj::TributaveisDeclarante, grupo);
    const Obj objSubJudice = ObjDoGrupo(Obj::SubJudiceDeclarante, grupo);
    const Obj objCompensacao = ObjDoGrupo(Obj::CompensacaoDeclarante, grupo);
    const QString pertence = m_anexo->GetFonteDk();
    const QString cod = m_codigo->GetCodigo();
    const QString ni = m_beneficiario->GetNiFormatado();
    const QString ano = m_zorv->GetAnoCalendario();
    const bool cpf = m_beneficiario->GetTipo() == kTipoCpf;
    const bool cnpj = m_beneficiario->GetTipo() == kTipoCnpj;
    const TCodigoRetencao& c = *m_codigo;
    TRendimentosTributaveis& t = *m_tributaveis;
    TSubJudice& s = *m_subJudice;
    TCompensacao& comp = *m_compensacao;

    auto registra = [&](Msg numero, const QString& args, quint8 tipo, Obj objeto) {
        erros.Adiciona(EZorvItemError(numero, args, tipo, TErro::BotaoOk, 0, pertence, m_chave, objeto));
    };
    // Builds two fields split by a semicolon: the code alone, then the code with the kind of
    // amount, the number and the month. Code 8045 with compensation in the bonus slot gives
    // "8045;8045 Compensação ", then the number and " 13".
    auto formaA = [&](const QString& meio, int mes) -> QString {
        return cod + u';' + cod + meio + ni + u' ' + nomeMes(mes);
    };
    auto formaB = [&](const QString& meio, int mes) -> QString {
        return cod + meio + ni + u' ' + nomeMes(mes);
    };
    const QString simples = QStringLiteral(" ");
    const QString judicial = QStringLiteral(" Exigibilidade Suspensa ");
    const QString compensacao = QStringLiteral(" Compensação ");
    const QString formaC = cod + u' ' + ni;

    // The comparison with expected tax is made only for declarants of nature 2, person
    // beneficiaries and the codes listed above.
    const bool impostoPrevisto = m_zorv->GetCodigoNatureza() == 2 && !cod.isEmpty() &&
                                 kCodigosImpostoPrevisto.split(u',').contains(cod) && cpf;
    const bool vigencia = (cod == QStringLiteral("8045") && cpf) || ehCodigo(cod, {"6799", "3249", "3251"});
    // Both are needed: the code must admit the illness exemption and the item's indicator must be
    // "S".
    const bool molestia = c.GetIsentoMolestiaGrave() && m_inMolestia->GetTexto() == QStringLiteral("S");
    const bool isentosMes = ehCodigo(cod, {"0561", "0588", "3533"});
    // Ordinary deductions are allowed by the general permission or by any itemised one, but the
    // sub judice deductions checked below count the itemised permissions only.
    const bool algumaDeducao = c.GetPermiteDeducao() || c.GetDeducaoPrevidenciaOficial() ||
                               c.GetDeducaoPrevidenciaPrivada() || c.GetDeducaoDependentes() ||
                               c.GetDeducaoPensaoAlimenticia();
    const bool deducaoEspecializada = c.GetDeducaoPrevidenciaOficial() || c.GetDeducaoPrevidenciaPrivada() ||
                                      c.GetDeducaoDependentes() || c.GetDeducaoPensaoAlimenticia();

    TZorvItemGridValida grade;
    // The missing report date concerns the whole item, so it is recorded once and not for every
    // month with an exempt amount.
    bool semLaudoRegistrado = false;
    qint64 somaRetido = 0;
    qint64 somaPrevisto = 0;

    // Runs over the twelve months and the bonus slot, with each amount already rounded to cents.
    // Thresholds and sums in this loop are therefore in cents.
    for (int mes = 1; mes <= Meses; ++mes) {
        const qint64 I = v(t.GetRendimento(mes));
        const qint64 M = v(t.GetMolestia(mes));
        const qint64 D = v(t.GetDeducao(mes));
        const qint64 W = v(t.GetImpostoRetido(mes));
        const qint64 CA = v(comp.GetAnoCalendario(mes));
        const qint64 AA = v(comp.GetAnosAnteriores(mes));
        const qint64 SI = v(s.GetRendimento(mes));
        const qint64 SD = v(s.GetDeducao(mes));
        const qint64 SW = v(s.GetImpostoRetido(mes));
        const qint64 SDep = v(s.GetDepositoJudicial(mes));

        // Taxable, sub judice and compensation amounts are tested apart, so one month can give up
        // to three findings, each pointing at its own group of fields.
        if (vigencia) {
            const Msg numero =
                cod == QStringLiteral("8045") ? Msg::VigenciaSoPessoaJuridica : Msg::VigenciaCodigoExtinto;
            if (I + D + W > 0)
                registra(numero, formaA(simples, mes), TErro::Erro, objTributaveis);
            if (SI + SD + SW + SDep > 0)
                registra(numero, formaA(judicial, mes), TErro::Erro, objSubJudice);
            if (CA + AA > 0)
                registra(numero, formaA(compensacao, mes), TErro::Erro, objCompensacao);
        }

        if (molestia && M > 0) {
            const QString laudo = m_dataLaudo->GetTexto();
            if (semData(laudo)) {
                if (!semLaudoRegistrado) {
                    registra(Msg::DataLaudoNaoInformada, formaC + u' ', TErro::Aviso, objTributaveis);
                    semLaudoRegistrado = true;
                }
            } else {
                const QDate data = leData(laudo);
                // The bonus slot has no month of its own and is dated as December. The first day
                // of the month is the limit: a report of 15/03 fails for March and passes for
                // April, while one of 01/03 passes for March.
                const QDate inicioMes(ano.toInt(), mes == Meses ? 12 : mes, 1);
                if (data.isValid() && inicioMes.isValid() && data > inicioMes)
                    registra(Msg::IsentoAntesDoLaudo, formaB(simples, mes), TErro::Erro, objTributaveis);
            }
        }

        // Once the list reports its limit, the blocks guarded this way are skipped. They produce
        // warnings only; the errors in this loop are recorded regardless.
        if (!erros.LimiteAtingido()) {
            grade.ValidaMesRendimentos(*this, mes);
            // The messages are drained after each grid check, before the next one starts, so that
            // every message is recorded against the group that caused it.
            while (grade.TemMensagem())
                registra(grade.RetiraMensagem(), formaB(simples, mes), TErro::Aviso, objTributaveis);
            grade.ValidaMesSubJudice(*this, mes);
            while (grade.TemMensagem())
                registra(grade.RetiraMensagem(), formaB(simples, mes), TErro::Aviso, objSubJudice);
            if (isentosMes) {
                grade.ValidaMesIsentos(*this, mes);
                while (grade.TemMensagem())
                    registra(grade.RetiraMensagem(), formaB(simples, mes), TErro::Aviso, Obj::Isentos);
            }
        }

        if (cpf) {
            if (D > 0 && !algumaDeducao)
                registra(Msg::DeducaoIndevida, formaB(simples, mes), TErro::Erro, objTributaveis);
            if (SD > 0 && !deducaoEspecializada)
                registra(Msg::DeducaoIndevida, formaB(judicial, mes), TErro::Erro, objTributaveis);
            if (!erros.LimiteAtingido()) {
                // The limit is 20,000.00 in cents. Withheld 15,000.00 plus compensations of
                // 4,000.00 and 1,000.01 makes 2000001 and warns; exactly 20,000.00 does not.
                if (W + CA + AA > 2000000)
                    registra(Msg::ImpostoRetidoComCompensacaoMaior20000, formaB(simples, mes), TErro::Aviso,
                             objTributaveis);
                if (D > 2000000)
                    registra(Msg::DeducoesMaior20000, formaB(simples, mes), TErro::Aviso, objTributaveis);
            }
        } else if (cnpj) {
            // A company may have no deductions at all, so the code's permissions are not consulted
            // as they are for a person.
            if (D > 0)
                registra(Msg::DeducaoIndevida, formaB(simples, mes), TErro::Erro, objTributaveis);
            if (SD > 0)
                registra(Msg::DeducaoIndevida, formaB(judicial, mes), TErro::Erro, objTributaveis);
            if (!erros.LimiteAtingido() && W > 10000000)
                registra(Msg::ImpostoRetidoMaior100000, formaB(simples, mes), TErro::Aviso, objTributaveis);
        }

        if (impostoPrevisto) {
            somaRetido += W;
            // The tax is computed from the unrounded income and then rounded, month by month. Only
            // the yearly sums are compared: 100 withheld in one month against 50 expected passes
            // if another month expects 60 and withholds nothing.
            somaPrevisto += centavos(CalculaImpostoMensal(ano, t.GetRendimento(mes).GetValor()));
        }
    }
    if (impostoPrevisto && somaRetido > somaPrevisto)
        registra(Msg::ImpostoRetidoAcimaDoPrevisto, formaC, TErro::Aviso, objTributaveis);

    // Over the year.
    bool subJudiceVazio = s.EstaVazio();
    // Deposits are looked at separately, and the first positive one is enough to make the sub
    // judice part count as filled. The result also feeds the all-zero check further down.
    for (int mes = 1; mes <= Meses && subJudiceVazio; ++mes)
        subJudiceVazio = v(s.GetDepositoJudicial(mes)) <= 0;
    const bool compensacaoVazia = comp.EstaVazio();
    // For a person the code's SubJudice flag governs both the suspended amounts and the
    // compensation. For a company neither is accepted, whatever the code.
    if (cpf) {
        if (!subJudiceVazio && !c.SubJudice)
            registra(Msg::CodigoSemExigibilidadeSuspensa, formaC, TErro::Erro, objTributaveis);
        if (!compensacaoVazia && !c.SubJudice)
            registra(Msg::CodigoSemCompensacaoJudicial, formaC, TErro::Erro, objTributaveis);
    } else if (cnpj) {
        if (!subJudiceVazio)
            registra(Msg::PessoaJuridicaSemExigibilidadeSuspensa, formaC, TErro::Erro, objTributaveis);
        if (!compensacaoVazia)
            registra(Msg::PessoaJuridicaSemCompensacaoJudicial, formaC, TErro::Erro, objTributaveis);
    }

    if (cnpj && m_zorv->GetContribuinte().GetTipo() == kTipoCnpj) {
        qint64 retido = 0;
        qint64 rendimento = 0;
        // The bonus slot is left out by stopping before Meses. The raw amounts are added first and
        // rounded once, so no rounding differences build up over the twelve months.
        for (int mes = 1; mes < Meses; ++mes) {
            retido += t.GetImpostoRetido(mes).GetValor();
            rendimento += t.GetRendimento(mes).GetValor();
        }
        if (centavos(retido) > centavos(rendimento))
            registra(Msg::RetidoAnualMaiorTributavel, formaC,
                     cod == QStringLiteral("6800") ? TErro::Aviso : TErro::Erro, objTributaveis);
    }

    // A company may have no bonus amounts at all, and a person only with a code that admits them.
    if (!c.GetDecimoTerceiro() || cnpj) {
        const int mes = Meses;
        if (v(t.GetRendimento(mes)) + v(t.GetDeducao(mes)) + v(t.GetImpostoRetido(mes)) > 0)
            registra(Msg::DecimoTerceiroIndevido, formaB(simples, mes), TErro::Erro, objTributaveis);
        if (v(s.GetRendimento(mes)) + v(s.GetDeducao(mes)) + v(s.GetImpostoRetido(mes)) +
                v(s.GetDepositoJudicial(mes)) >
            0)
            registra(Msg::DecimoTerceiroIndevido, formaB(judicial, mes), TErro::Erro, objTributaveis);
        if (v(comp.GetAnoCalendario(mes)) + v(comp.GetAnosAnteriores(mes)) > 0)
            registra(Msg::DecimoTerceiroIndevido, formaB(compensacao, mes), TErro::Erro, objTributaveis);
    }

    const TRendimentosIsentos& isentos = *m_isentos;
    // The annual exempt amounts are not monthly values and are tested one by one, so an item
    // holding only one of them is not reported as empty.
    if (t.EstaVazio() && subJudiceVazio && compensacaoVazia && m_isentos->EstaVazio() &&
        isentos.AnualOutros.EhZero() && isentos.AnualLucrosDividendos.EhZero() &&
        isentos.AnualTitularSocio.EhZero())
        registra(Msg::ValoresIguaisZeroTodosMeses, formaC, TErro::Erro, objTributaveis);

    // The limit is 10.00 in cents and is inclusive: a yearly total of 1000 warns and 1001 does
    // not. A total of zero warns too.
    if (!erros.LimiteAtingido() && cod == QStringLiteral("5706") &&
        centavos(t.TotalImpostoRetido().GetValor()) <= 1000)
        registra(Msg::Codigo5706DispensadoAte10, ni, TErro::Aviso, objTributaveis);

    if (IndicadorAnexo == QStringLiteral("0")) {
        const QString formaO = QStringLiteral(": ") + m_beneficiario->Codigo + u' ' + ni;
        const QString descricao = isentos.EspecificarOutros.GetTexto();
        // The amount and its description must come together: a positive amount needs a valid
        // description, and without one the description must be blank.
        if (v(isentos.AnualOutros) > 0) {
            if (!DescricaoOutrosValida(descricao))
                registra(Msg::OutrosSemEspecificacao, formaO, TErro::Erro, Obj::OutrosDescricao);
        } else if (!descricao.trimmed().isEmpty()) {
            registra(Msg::IsentosOutrosSemValor, formaO, TErro::Erro, Obj::OutrosSemValor);
        }
    }
}

// Accepts a description with at least one letter from a to z after lowercasing, no "|" and no long
// repetition. "aluguel" passes; "123" fails for want of a letter, and blank text fails at once.
bool DescricaoOutrosValida(const QString& texto) {
    const QString t = texto.trimmed().toLower();
    if (t.isEmpty() || t.contains(u'|'))
        return false;
    bool letra = false;
    int repeticoes = 1;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c >= u'a' && c <= u'z')
            letra = true;
        if (i > 0 && c == t.at(i - 1)) {
            // The count starts at 1 for the first character of a run, so "aaa" reaches 3 and
            // passes while "aaaa" reaches 4 and fails. Blanks inside the text are counted as well.
            if (++repeticoes >= 4)
                return false;
            // For these four marks the second in a row already fails, as in "a,,b".
            if (c == u',' || c == u'.' || c == u':' || c == u';')
                return false;
        } else {
            repeticoes = 1;
        }
    }
    return letra;
}

} // namespace zorv

/*
 * Keeps one tax declaration in memory and guards its fields: setters run a matching check, then
 * store the value or report a message code, by exception or into the bound error list. Collections
 * come from the current factory on first request, work through units of work kept here, and can be
 * dropped and made again. The calendar year drives much of the rest, so it is set before the
 * fields that depend on it. Clearing and copying follow the same dependencies, and a small
 * stopwatch gives the time between two calls.
 */
#include "model/TZorv.h"

#include <QDate>

#include "model/TContribuinte.h"
#include "model/TErro.h"
#include "model/TErros.h"
#include "model/TResumo.h"

namespace zorv {

namespace {

// Selected by the constructor and again by Limpa, so a new and a cleared declaration start with
// the same nature.
constexpr quint8 kNaturezaPadrao = 8;
// The one code that goes with number kind 1. Kind 2 refuses it, and SetSocioOstensivo ignores a
// non-zero value while it is selected.
constexpr quint8 kNaturezaPessoaFisica = 9;

bool ehBranco(const QString& texto) {
    return texto.trimmed().isEmpty();
}

} // namespace

TZorv::TZorv() {
    // Must exist before the other methods run: AtualizaNaturezas, ValidaNaturezaContribuinte and
    // SetErros dereference it without a test.
    m_contribuinte = std::make_unique<TContribuinte>(TNiContribuinte::CreateAutomatico);
    m_natureza = m_naturezas.BuscaPorCodigo(kNaturezaPadrao);
    m_resumoTotal = std::make_unique<TResumo>(this);
    SetFonteDk(QStringLiteral("1"));
    // Only differences are taken of it: universal time needs no zone lookup.
    m_inicioTempo = QDateTime::currentDateTimeUtc();
    // Both ends start equal, so the first TempoDecorrido measures from construction.
    m_fimTempo = m_inicioTempo;
}

TZorv::~TZorv() {
    // Every collection goes before the units of work it works on.
    m_beneficiarios.reset();
    m_anexos.reset();
    m_comprovantes.reset();
    m_resumoTotal.reset();
    // The items are held by the base class, whose members are destroyed after this class's own.
    // Without this call they would outlive the units released below.
    LiberaItens();
    LiberaCodigosRetencao();
    m_resumos.reset();
    // Only forgotten, not freed: a borrowed unit belongs to the lender.
    m_unidadeItensEmprestada = nullptr;
    m_unidadeItens.reset();
    m_unidadeAnexos.reset();
}

// ---- Collections and transactions -------------------------------------------

TColecaoZorvItem* TZorv::GetItens() {
    // The declaration owns the collection and hands out a bare pointer. After LiberaItens or
    // LiberaColecoes the caller must ask again instead of keeping the old pointer.
    if (!m_itens)
        m_itens = TFabricaColecoes::Atual().CriaItens(*this, *this);
    return m_itens.get();
}

TColecaoBeneficiario* TZorv::GetBeneficiarios() {
    if (!m_beneficiarios)
        m_beneficiarios = TFabricaColecoes::Atual().CriaBeneficiarios(*this);
    return m_beneficiarios.get();
}

TColecaoAnexo* TZorv::GetAnexos() {
    // TipoAnexos is read only when the collection is made. To change kind, set it and free the
    // existing collection first; otherwise this returns the one made for the earlier kind.
    if (!m_anexos)
        m_anexos = TFabricaColecoes::Atual().CriaAnexos(*this, quint16(TipoAnexos));
    return m_anexos.get();
}

TColecaoComprovante* TZorv::GetComprovantes() {
    if (!m_comprovantes)
        m_comprovantes = TFabricaColecoes::Atual().CriaComprovantes(*this);
    return m_comprovantes.get();
}

TColecaoResumo* TZorv::GetResumos() {
    if (!m_resumos)
        m_resumos = TFabricaColecoes::Atual().CriaResumos(*this);
    return m_resumos.get();
}

TResumo* TZorv::GetResumoTotal() {
    if (!m_resumoTotal)
        m_resumoTotal = std::make_unique<TResumo>(this);
    return m_resumoTotal.get();
}

void TZorv::LiberaColecoes() {
    // Pointers obtained earlier from the getters are invalid afterwards. The units of work stay,
    // and so does the object behind GetResumoTotal, which Limpa drops separately.
    LiberaItens();
    m_beneficiarios.reset();
    LiberaCodigosRetencao();
    m_anexos.reset();
    m_comprovantes.reset();
    m_resumos.reset();
}

void TZorv::CarregaResumo() {
    // Both totals are zeroed before either is loaded. GetResumoTotal also makes the object again
    // if Limpa has dropped it.
    GetResumoTotal()->Zera();
    GetResumo()->Zera();
    TFabricaColecoes& fabrica = TFabricaColecoes::Atual();
    TColecaoResumo* resumos = GetResumos();
    fabrica.CarregaResumo(*resumos, *GetResumo());
    // The declarant's totals were loaded just above in either case; this choice affects only the
    // whole-declaration totals. One non-zero indicator is enough to take the first branch.
    if (m_administradoraFundos != 0 || m_depositarioJudicial != 0)
        fabrica.ReabreTotalGeral(*resumos, *GetResumoTotal());
    else
        fabrica.CarregaResumo(*resumos, *GetResumoTotal());
}

void TZorv::SetUnidadeAnexos(std::shared_ptr<TUnidadeTrabalho> unidade) {
    m_unidadeAnexos = std::move(unidade);
}

TUnidadeTrabalho* TZorv::GetUnidadeItens() const {
    // A loan hides the declaration's own unit without releasing it. Once EmprestaUnidadeItens
    // receives null, the own unit is returned again.
    return m_unidadeItensEmprestada ? m_unidadeItensEmprestada : m_unidadeItens.get();
}

void TZorv::SetUnidadeItens(std::shared_ptr<TUnidadeTrabalho> unidade) {
    m_unidadeItens = std::move(unidade);
}

void TZorv::EmprestaUnidadeItens(TUnidadeTrabalho* unidade) {
    m_unidadeItensEmprestada = unidade;
}

// ---- Plain accessors ---------------------------------------------------------

quint8 TZorv::GetCodigoNatureza() const {
    return m_natureza ? m_natureza->GetCodigo() : SemNatureza;
}

// ---- Setters with rules --------------------------------------------------------

void TZorv::RegistraErro(Msg codigo, const QString& args) {
    // With no list bound the error is dropped silently, so a caller that needs to know must bind
    // one through SetErros first.
    if (m_erros)
        m_erros->Adiciona(EZorvError(codigo, args));
}

void TZorv::SetAnoCalendario(const QString& ano) {
    if (const Msg codigo = ValidaAnoCalendario(ano, false); codigo != Msg::SemErro) {
        m_anoCalendario.clear();
        throw EZorvError(codigo, ano);
    }
    if (ano != m_anoCalendario)
        LiberaCodigosRetencao(); // the codes are read for one year
    m_anoCalendario = ano;
    AtualizaNaturezas();
    // Only 2013 gets here, being the one accepted year above 2012. The year is already stored
    // because SetSituacaoEspecial checks against it and derives the deduction rule from it.
    if (ano > AnoCalendarioPrograma())
        SetSituacaoEspecial(1);
    AtualizaIndicadoresAno();
}

void TZorv::SetAnoCalendarioRegistrandoErro(const QString& ano) {
    if (const Msg codigo = ValidaAnoCalendario(ano, false); codigo != Msg::SemErro) {
        m_anoCalendario.clear();
        RegistraErro(codigo, ano);
        return;
    }
    if (ano != m_anoCalendario)
        LiberaCodigosRetencao();
    m_anoCalendario = ano;
    AtualizaNaturezas();
    AtualizaIndicadoresAno();
}

void TZorv::SetAnoCalendarioOriginal(const QString& ano) {
    m_anoCalendarioOriginal = ano;
    AtualizaIndicadoresAno();
}

void TZorv::SetTipo(const QString& tipo) {
    if (const Msg codigo = ValidaTipo(tipo); codigo != Msg::SemErro)
        throw EZorvError(codigo, tipo);
    m_tipo = tipo;
    AtualizaIndicadoresAno();
}

void TZorv::SetTipoRegistrandoErro(const QString& tipo) {
    if (const Msg codigo = ValidaTipo(tipo); codigo != Msg::SemErro) {
        RegistraErro(codigo, tipo);
        return;
    }
    m_tipo = tipo;
    AtualizaIndicadoresAno();
}

void TZorv::SetSituacaoEspecial(quint8 especial) {
    // Zero is refused while the year is 2013. To turn such a declaration into a normal one for
    // 2012, change the year first and then set 0.
    if (const Msg codigo = ValidaSituacaoEspecial(especial, m_anoCalendario); codigo != Msg::SemErro)
        throw EZorvError(codigo);
    m_situacaoEspecial = especial;
    AtualizaIndicadoresAno();
    AtualizaDeducaoEspecializada();
}

void TZorv::SetNatureza(const TNatureza* natureza) {
    // Null passes this check and clears the selection. With empty values permitted, the only error
    // left is a described nature whose code is not in the table.
    if (const Msg codigo = ValidaNatureza(natureza, true); codigo != Msg::SemErro)
        throw EZorvError(codigo, natureza ? natureza->GetDescricao() : QString());
    // Always one of this declaration's own natures, whoever's object was given.
    m_natureza = natureza ? m_naturezas.BuscaPorCodigo(natureza->GetCodigo()) : nullptr;
}

void TZorv::SetNaturezaRegistrandoErro(const TNatureza* natureza) {
    m_natureza = natureza ? m_naturezas.BuscaPorCodigo(natureza->GetCodigo()) : nullptr;
    if (const Msg codigo = ValidaNatureza(natureza, true); codigo != Msg::SemErro)
        RegistraErro(codigo, natureza ? natureza->GetDescricao() : QString());
}

void TZorv::SetCodigoNaturezaRegistrandoErro(quint8 codigo) {
    if (const Msg erro = ValidaNaturezaContribuinte(codigo, m_anoCalendario); erro != Msg::SemErro) {
        RegistraErro(erro, QString());
        return;
    }
    SetNatureza(m_naturezas.BuscaPorCodigo(codigo));
}

void TZorv::SetDataEvento(const QString& data) {
    // The text is stored unchecked; ValidaDataEvento is a separate call.
    m_dataEvento = data;
    if (data.isEmpty())
        return;
    if (data == QStringLiteral("30/12/1899")) {
        MesEvento = SemMesEvento;
        return;
    }
    bool ok = false;
    // Reads the month at fixed positions of dd/MM/yyyy: "15/03/2012" gives "03", so MesEvento
    // becomes 3, while "15/12/2012" gives 12 and ends as SemMesEvento.
    const int mes = data.mid(3, 2).toInt(&ok);
    // December, or a text without a month, leaves every month open.
    MesEvento = ok && mes >= 1 && mes <= 11 ? quint8(mes) : SemMesEvento;
}

void TZorv::SetQuantidadeVolumes(qint32 valor) {
    m_quantidadeVolumes = valor;
    // The same count is kept as a scaled number too. Widening before the product keeps a large
    // count from overflowing 32 bits.
    m_volumes.SetValor(qint64(valor) * TMonetario::Escala);
}

void TZorv::SetNumeroEstabelecimentos(qint32 valor) {
    m_numeroEstabelecimentos = valor;
    m_estabelecimentos.SetValor(qint64(valor) * TMonetario::Escala);
}

void TZorv::SetAdministradoraFundos(quint8 valor) {
    // The years are compared as text, and an empty year sorts before "1999". Since the setters
    // accept nothing before 2003, the zero here comes from a year emptied by a refusal.
    m_administradoraFundos = m_anoCalendario < QStringLiteral("1999") ? 0 : valor;
}

void TZorv::SetDepositarioJudicial(quint8 valor) {
    // Of the years the setters accept, only 2003 gives zero; an empty year does as well.
    m_depositarioJudicial = m_anoCalendario < QStringLiteral("2004") ? 0 : valor;
}

void TZorv::SetSocioOstensivo(quint8 valor) {
    // Zero is always accepted. A non-zero value with no nature, or with nature 9, is ignored
    // without an error and the old value stays.
    if (valor == 0)
        m_socioOstensivo = 0;
    else if (m_natureza && m_natureza->GetCodigo() != kNaturezaPessoaFisica)
        m_socioOstensivo = valor;
}

// ---- Checks ----------------------------------------------------------------------

Msg TZorv::ValidaAnoCalendario(const QString& ano, bool permiteVazio) {
    constexpr Msg anoInvalido = Msg::AnoCalendarioInvalidoNaTabela;
    // Tested before the length, because four spaces would pass as four characters and then be
    // refused even when permiteVazio allows a blank year.
    if (ehBranco(ano))
        return permiteVazio ? Msg::SemErro : anoInvalido;
    // Exactly four digits: the year is compared as text everywhere.
    if (ano.size() != 4)
        return anoInvalido;
    for (const QChar c : ano) {
        if (c < u'0' || c > u'9')
            return anoInvalido;
    }
    const int valor = ano.toInt();
    // The program's year plus one: 2012 gives 2013, so "2013" passes and "2014" is refused.
    const int ultimo = AnoCalendarioPrograma().toInt() + 1;
    return valor > 2002 && valor <= ultimo ? Msg::SemErro : anoInvalido;
}

Msg TZorv::ValidaTipo(const QString& tipo) {
    return tipo == QStringLiteral("O") || tipo == QStringLiteral("R")
               ? Msg::SemErro
               : Msg::IndicadorTipoDeclaracaoDiferenteOriginal;
}

Msg TZorv::ValidaSituacaoEspecial(quint8 especial, const QString& ano) {
    return especial == 0 && ano == QStringLiteral("2013") ? Msg::DeclaracaoSituacaoEspecialNoAno
                                                          : Msg::SemErro;
}

Msg TZorv::ValidaNatureza(const TNatureza* natureza, bool permiteVazio) const {
    const bool semDescricao = !natureza || natureza->GetDescricao().isEmpty();
    if (permiteVazio && semDescricao)
        return Msg::SemErro;
    // A missing nature is reported as absent only when at least two are available. With fewer,
    // null falls through to the invalid code below.
    if (semDescricao && m_naturezas.GetDisponiveis().size() >= 2)
        return Msg::IndicadorNaturezaDeclaranteAusente;
    if (!natureza || !m_naturezas.BuscaPorCodigo(natureza->GetCodigo()))
        return Msg::IndicadorNaturezaDeclaranteInvalido;
    return Msg::SemErro;
}

Msg TZorv::ValidaNaturezaContribuinte(quint8 codigo, const QString& /*ano*/) const {
    const quint8 tipo = m_contribuinte->GetTipo();
    // Compatibility is tested before the range, so code 12 with kind 1 is reported as
    // incompatible, not invalid. Kinds other than 1 and 2 are checked for range alone.
    if ((tipo == 1 && codigo != kNaturezaPessoaFisica) || (tipo == 2 && codigo == kNaturezaPessoaFisica))
        return Msg::IndicadorNaturezaDeclaranteIncompativelNumero;
    if (codigo >= TNaturezas::Quantidade)
        return Msg::IndicadorNaturezaDeclaranteInvalido;
    return Msg::SemErro;
}

Msg TZorv::ValidaDataEvento(const QString& data) const {
    // No date: a declaration without a special event keeps the text empty.
    if (data.isEmpty() || data == QStringLiteral("  /  /  ") || data == QStringLiteral("  /  /    ") ||
        data == QStringLiteral("30/12/1899") || data == QStringLiteral("30/12/99"))
        return Msg::SemErro;
    // Impossible dates fail here: "31/02/2012" is invalid. "15/03/2011" is a real date but lies
    // outside the calendar year 2012. With no year set, any real date passes.
    const QDate date = QDate::fromString(data, QStringLiteral("d/M/yyyy"));
    if (!date.isValid())
        return Msg::DataEventoInvalida;
    if (m_anoCalendario.isEmpty())
        return Msg::SemErro;
    return date.year() == m_anoCalendario.toInt() ? Msg::SemErro : Msg::DataEventoForaAnoCalendario;
}

// ---- Derived state ------------------------------------------------------------------

void TZorv::AtualizaNaturezas() {
    // Emptied first so that repeated calls do not pile up entries. Only the list of choices
    // changes; the selected nature stays as it is.
    m_naturezas.LimpaDisponiveis();
    QList<quint8> codigos;
    // Kind 0 offers the codes of both other kinds together. An unexpected kind leaves the list
    // empty.
    switch (m_contribuinte->GetTipo()) {
    case 0:
        codigos = {0, 1, 2, 3, 4, 8, 9};
        break;
    case 1:
        codigos = {9};
        break;
    case 2:
        codigos = {0, 1, 2, 3, 4, 8};
        break;
    default:
        break;
    }
    for (const quint8 codigo : std::as_const(codigos))
        m_naturezas.AdicionaDisponivel(m_naturezas.BuscaPorCodigo(codigo));
}

void TZorv::AtualizaIndicadoresAno() {
    // Text order equals numeric order because accepted years have four digits. An empty year gives
    // false.
    Posterior2005 = m_anoCalendario > QStringLiteral("2005");
}

void TZorv::AtualizaDeducaoEspecializada() {
    // For 2007 the situation decides: 0 gives true, 1 gives false. From 2008 on it is true
    // whatever the situation, and up to 2006 it is false.
    m_regraDeducaoEspecializada = m_anoCalendario > QStringLiteral("2007") ||
                                  (m_anoCalendario == QStringLiteral("2007") && m_situacaoEspecial == 0);
}

// ---- Copies, clearing and binding -----------------------------------------------------

void TZorv::SetErros(TErros* erros) {
    // Only the pointer is kept, so the list must outlive the binding. The parts receive the same
    // list, which gathers their errors together with this object's.
    m_erros = erros;
    m_estabelecimentoResponsavel.SetErros(erros);
    m_responsavel.SetErros(erros);
    m_respCnpj.SetErros(erros);
    m_contribuinte->SetErros(erros);
}

void TZorv::Limpa() {
    TZorvAnexo::Limpa();
    m_estabelecimentoResponsavel.Limpa();
    m_respCnpj.Limpa();
    // The choices stay empty until AtualizaNaturezas runs again, for example through
    // SetAnoCalendario.
    m_naturezas.LimpaDisponiveis();
    m_natureza = m_naturezas.BuscaPorCodigo(kNaturezaPadrao);
    m_responsavel.LimpaDados();
    m_dataGera = QDateTime();
    m_tipo = QStringLiteral("O");
    m_situacaoEspecial = 0;
    m_quantidadeVolumes = 0;
    m_numeroEstabelecimentos = 0;
    if (m_erros)
        m_erros->Limpa();
    LiberaColecoes();
    m_resumoTotal.reset();
    // Assigned directly, so clearing skips the year check and cannot raise on it.
    m_anoCalendario = AnoCalendarioPrograma();
    m_zorvDk.clear();
}

void TZorv::CopiaPara(TZorv& destino) {
    if (&destino == this)
        return;
    destino.m_zorvDk = m_zorvDk;
    // The year goes first because the next two setters compare against the destination's year. If
    // it raises, as it does for an empty year, the destination already holds the new m_zorvDk and
    // an emptied year, but nothing else from here.
    destino.SetAnoCalendario(m_anoCalendario);
    destino.SetAdministradoraFundos(m_administradoraFundos);
    destino.SetDepositarioJudicial(m_depositarioJudicial);
    // Makes the source's totals if they were dropped, so copying may change the source.
    GetResumoTotal()->CopiaPara(*destino.GetResumoTotal());
    TZorvAnexo::CopiaPara(destino);
    // Must precede SetSocioOstensivo, which tests the destination's selected nature before it
    // takes a non-zero value.
    destino.SetNatureza(m_natureza);
    destino.IndicadorDeducaoEspecializada = GetDeducaoEspecializada() ? 1 : 0;
    destino.SetSocioOstensivo(m_socioOstensivo);
    destino.m_estagioImportacao = m_estagioImportacao;
    m_responsavel.CopiaPara(destino.m_responsavel);
}

QString TZorv::TempoDecorrido() {
    return TempoDecorrido(QDateTime::currentDateTimeUtc());
}

QString TZorv::TempoDecorrido(const QDateTime& agora) {
    // The end of the last measurement becomes the start of this one, so successive calls measure
    // adjoining intervals.
    m_inicioTempo = m_fimTempo;
    m_fimTempo = agora;
    qint64 segundos = m_inicioTempo.secsTo(m_fimTempo);
    // A clock set back between calls would give a negative span; it is shown as zero.
    if (segundos < 0)
        segundos = 0;
    // Whole elapsed days, so a run across midnight is not counted as a day.
    constexpr qint64 dia = 24 * 60 * 60;
    // For 93784 seconds: 1 day leaves 7384, which is 2 hours, 3 minutes and 4 seconds, written "1d
    // 02:03:04".
    const qint64 dias = segundos / dia;
    const qint64 resto = segundos % dia;
    return QStringLiteral("%1d %2:%3:%4")
        .arg(dias)
        .arg(resto / 3600, 2, 10, QLatin1Char('0'))
        .arg(resto / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(resto % 60, 2, 10, QLatin1Char('0'));
}

} // namespace zorv

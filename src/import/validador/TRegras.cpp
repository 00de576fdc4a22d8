/*
 * Checks single values of an import file: the rules are methods without parameters that tell
 * whether the current value passes. ExecutaRegra finds a rule by name in the method table and
 * ExecutaMetodo runs it after clearing what the previous rule left behind. Rules read the value
 * through Valor or ValorVista, the calendar year and run flags through Estado, and tables through
 * Consultas. Several also store the value in the run state, where other rules read it, so running
 * a rule can matter beyond its result and the order of rules counts.
 */
#include "import/validador/TRegras.h"

#include <stdexcept>

#include <QDate>

#include "import/TArquivoDados.h"
#include "leiaute/TextoAscii.h"
#include "import/validador/IConsultasAnalise.h"
#include "model/TCnpj.h"
#include "model/TCpf.h"
#include "model/TEmail.h"
#include "model/TErro.h"
#include "model/TNiProcesso.h"
#include "model/TNomeContribuinte.h"
#include "model/TNumeroRecibo.h"
#include "model/Util.h"

namespace zorv {

namespace {

// Characters `de`..`de + n - 1` (1-based) as an integer; false when they are
// missing or not a number. Read in place: dates are checked on many lines.
bool inteiro(QStringView t, int de, int n, int& valor) {
    // mid clips to the text: in "201301" the day, from character 7, is an empty part and is
    // refused instead of being read as zero.
    const QStringView parte = t.mid(de - 1, n);
    if (parte.isEmpty() || !SoDigitos(parte))
        return false;
    bool ok = false;
    valor = parte.toInt(&ok);
    return ok;
}

} // namespace

TRegras::TRegras() = default;
TRegras::~TRegras() = default;

void TRegras::CopiaValor(QStringView valor, bool maiusculas) {
    ascii::copiaEm(m_valor, valor, maiusculas);
    // The copy is now the value; with the flag left set, materializa would overwrite it with the
    // older view.
    m_vistaPendente = false;
}

// Turns a value held as a view into an owned copy. The text behind the view must still be alive
// and unchanged at this point.
void TRegras::materializa() const {
    ascii::copiaEm(m_valor, m_vista);
    m_vistaPendente = false;
}

const TTabelaMetodos& TRegras::MetodosTRegras() {
    // Built on the first call and shared by all objects. A new rule method must be entered here
    // too, or this table cannot find it by name.
    static const TTabelaMetodos tabela(nullptr,
                                       {
                                           ZORV_REGRA(TRegras, ER_Data_Valida),
                                           ZORV_REGRA(TRegras, ER_Data_Nascimento_Valida),
                                           ZORV_REGRA(TRegras, ER_Data_Nascimento_Valida_Intervalo),
                                           ZORV_REGRA(TRegras, RN_Data_de_Evento_Valida),
                                           ZORV_REGRA(TRegras, RN_Data_do_Laudo_Valida),
                                           ZORV_REGRA(TRegras, ER_Data_Inferior_do_Laudo_Valida),
                                           ZORV_REGRA(TRegras, RN_Data_Pagamento_valida),
                                           ZORV_REGRA(TRegras, RN_CPF_valido),
                                           ZORV_REGRA(TRegras, RN_CPF_valido_ou_branco),
                                           ZORV_REGRA(TRegras, RN_CNPJ_valido),
                                           ZORV_REGRA(TRegras, RN_Nome_valido),
                                           ZORV_REGRA(TRegras, RN_Nome_Empresarial_Valido),
                                           ZORV_REGRA(TRegras, RN_Correio_eletronico_valido),
                                           ZORV_REGRA(TRegras, RN_Declaracao_situacao_especial_valida),
                                           ZORV_REGRA(TRegras, RN_Declaracao_situacao_normal_valida),
                                           ZORV_REGRA(TRegras, RN_Numero_do_Recibo_Valido),
                                           ZORV_REGRA(TRegras, RN_Numero_do_Processo_Valido),
                                           ZORV_REGRA(TRegras, RN_Numero_do_Processo_Valido_RRA),
                                           ZORV_REGRA(TRegras, RN_Codigo_de_pais_valido),
                                           ZORV_REGRA(TRegras, RN_Nome_remessa_valido),
                                           ZORV_REGRA(TRegras, RN_Codigo_Receita_Valido),
                                           ZORV_REGRA(TRegras, RN_Registro_ANS_valido),
                                           ZORV_REGRA(TRegras, RN_Valor_pago_Titular_valido),
                                           ZORV_REGRA(TRegras, RN_Relacao_dependencia_valida),
                                           ZORV_REGRA(TRegras, Max_Erros_Avisos),
                                           ZORV_REGRA(TRegras, RN_Tipo_Advogado),
                                           ZORV_REGRA(TRegras, ER_ExisteBeneficiarioInf),
                                           ZORV_REGRA(TRegras, ER_ExisteRemessa),
                                           ZORV_REGRA(TRegras, ER_Registro_Inf_Branco),
                                           ZORV_REGRA(TRegras, ER_Natureza_RRA_Valida),
                                           ZORV_REGRA(TRegras, RN_NIF_caracter_valido),
                                           ZORV_REGRA(TRegras, RN_Telefone_valido),
                                       });
    return tabela;
}

const TTabelaMetodos& TRegras::Metodos() const {
    return MetodosTRegras();
}

bool TRegras::ImplementaRegra(QStringView nome) const {
    return Metodos().Procura(nome) != nullptr;
}

bool TRegras::ExecutaRegra(const QString& nome) {
    return ExecutaMetodo(nome, Metodos().Procura(nome));
}

bool TRegras::ExecutaMetodo(const QString& nome, TTabelaMetodos::TMetodo metodo) {
    // Name and failure text are reset before anything can return, so that a message set by the
    // previous rule is never logged for this one.
    m_regraAtual = nome;
    m_mensagemFalha.reset();
    if (!metodo) {
        TErro::ExibeMensagem(QStringLiteral("Erro. Validador não implementado nesta classe ") + nome + u' ' +
                                 NomeClasse(),
                             1, 0, 0);
        // This marks the object rather than the value: once Ok() is false, TPrimitivo neither logs
        // nor counts its failures.
        m_ok = false;
        return false;
    }
    return ExecutaMetodoExistente(nome, metodo);
}

bool TRegras::falhaPorExcecao(const QString& nome, const char* motivo) {
    // A check that cannot decide refuses: the value was not proven valid.
    qWarning("Regra %s falhou com exceção: %s", qPrintable(nome), motivo);
    return false;
}

TArquivoDados& TRegras::Estado() const {
    // A state given to this object takes precedence over the one in use for the whole run.
    return m_estado ? *m_estado : TArquivoDados::EmUso();
}

IConsultasAnalise& TRegras::Consultas() const {
    IConsultasAnalise* c = Estado().Consultas();
    if (!c)
        throw std::logic_error("análise sem consultas de tabelas");
    return *c;
}

bool TRegras::DataAAAAMMDD(const QString& texto) {
    return DataAAAAMMDD(QStringView(texto));
}

bool TRegras::DataAAAAMMDD(QStringView texto) {
    int dia = 0, mes = 0, ano = 0;
    // For "20130228" this reads day 28 from character 7, month 02 from 5 and year 2013 from 1.
    if (!inteiro(texto, 7, 2, dia) || !inteiro(texto, 5, 2, mes) || !inteiro(texto, 1, 4, ano))
        return false;
    // isValid knows the length of each month: 20120229 passes, 20130229 and 20130431 do not.
    return ano >= 1 && QDate::isValid(ano, mes, dia);
}

bool TRegras::ER_Data_Valida() {
    const QStringView valor = ValorVista();
    // DataAAAAMMDD looks only at characters 1 to 8, whereas this test covers the whole text.
    if (!SoDigitos(valor))
        return false;
    return valor.isEmpty() || DataAAAAMMDD(valor);
}

// For 29 February the leap-year rule decides: 20000229 passes because 2000 divides by 400, while
// 19000229 fails because 1900 divides by 100 but not by 400. An empty date passes.
bool TRegras::ER_Data_Nascimento_Valida() {
    const QStringView valor = ValorVista();
    if (valor.isEmpty())
        return true;
    int dia = 0, mes = 0, ano = 0;
    if (!inteiro(valor, 7, 2, dia) || !inteiro(valor, 5, 2, mes) || !inteiro(valor, 1, 4, ano))
        return false;
    // Only the leap day is checked here; the range rule compares the text.
    if (valor.mid(6, 2) == u"29" && valor.mid(4, 2) == u"02")
        return (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0;
    return true;
}

bool TRegras::ER_Data_Nascimento_Valida_Intervalo() {
    // Comparing as text gives date order because year, month and day stand in that order with
    // fixed widths. For calendar year 2013 the upper bound is "20131231"; both bounds are
    // themselves accepted.
    return Valor().isEmpty() || (Valor() >= QStringLiteral("18510101") &&
                                 Valor() <= Estado().AnoCalendario + QStringLiteral("1231"));
}

bool TRegras::RN_Data_de_Evento_Valida() {
    const QString& ano = Estado().AnoCalendario;
    // For 2013 the value must lie above "20130000" and not above "20131231", so the first and the
    // last day of the year both pass.
    return Valor().isEmpty() ||
           (Valor() > ano + QStringLiteral("0000") && Valor() <= ano + QStringLiteral("1231"));
}

bool TRegras::RN_Data_do_Laudo_Valida() {
    // Sets only the upper bound; ER_Data_Inferior_do_Laudo_Valida holds the lower one, so a full
    // range check needs both rules in the list.
    return Valor().isEmpty() || Valor() <= Estado().AnoCalendario + QStringLiteral("1231");
}

bool TRegras::ER_Data_Inferior_do_Laudo_Valida() {
    return Valor().isEmpty() || Valor() >= QStringLiteral("18991231");
}

bool TRegras::RN_Data_Pagamento_valida() {
    const QStringView valor = ValorVista();
    if (valor.isEmpty())
        return true;
    // Unlike the pure range rules, this one also demands a real calendar date; the year is then
    // compared as text with the calendar year.
    return SoDigitos(valor) && DataAAAAMMDD(valor) && valor.left(4) == Estado().AnoCalendario;
}

// The numbers and names are read where they lie: every beneficiary line
// runs one of these.
bool TRegras::RN_CPF_valido() {
    return TCpf::ValidaCpf(ValorVista(), false) == Msg::SemErro;
}

bool TRegras::RN_CPF_valido_ou_branco() {
    // Blanks alone count as no CPF and pass without reaching the check; RN_CPF_valido has no such
    // way out.
    return ValorVista().trimmed().isEmpty() || TCpf::ValidaCpf(ValorVista(), false) == Msg::SemErro;
}

bool TRegras::RN_CNPJ_valido() {
    return TCnpj::ValidaCnpj(ValorVista(), false, false) == Msg::SemErro;
}

bool TRegras::RN_Nome_valido() {
    return TNomeContribuinte::CodigoNome(ValorVista(), 1, true) == Msg::SemErro;
}

bool TRegras::RN_Nome_Empresarial_Valido() {
    return TNomeContribuinte::CodigoNome(ValorVista(), 2, true) == Msg::SemErro;
}

bool TRegras::RN_Correio_eletronico_valido() {
    TEmail email;
    email.Opcional = true;
    // Trimmed first, so that a value made of blanks reaches the check as an empty text.
    return email.Valida(Valor().trimmed()) == Msg::SemErro;
}

bool TRegras::RN_Declaracao_situacao_especial_valida() {
    // Only "S", in either case, is tied to a year: it needs 2013 or later. Other values pass here,
    // and four-digit years compare correctly as text.
    return ascii::maiusculas(Valor()) != u"S" || Estado().AnoCalendario >= QStringLiteral("2013");
}

bool TRegras::RN_Declaracao_situacao_normal_valida() {
    // The counterpart of the rule above: "N" needs 2012 or earlier, so no calendar year accepts
    // both letters.
    return ascii::maiusculas(Valor()) != u"N" || Estado().AnoCalendario <= QStringLiteral("2012");
}

bool TRegras::RN_Numero_do_Recibo_Valido() {
    const QString t = Valor().trimmed();
    if (t.isEmpty())
        return true;
    // Length and digits are tested first, so ValidaRecibo is only ever given twelve characters.
    // The number is optional: blanks passed above.
    return t.size() == 12 && SoDigitos(t) && TNumeroRecibo::ValidaRecibo(t) == Msg::SemErro;
}

bool TRegras::RN_Numero_do_Processo_Valido() {
    const Msg codigo = TNiProcesso::ValidaProcesso(Valor(), false);
    // RegistraLog prefers this text to the rule's catalogue message, so the log names the actual
    // reason for the refusal.
    if (codigo != Msg::SemErro)
        SetMensagemFalha(TErro::TextoMensagem(codigo));
    return codigo == Msg::SemErro;
}

bool TRegras::RN_Numero_do_Processo_Valido_RRA() {
    // Differs from the rule above in two ways: an empty number passes, and no failure text is set,
    // so a refusal is logged with the catalogue message.
    return Valor().isEmpty() || TNiProcesso::ValidaProcesso(Valor(), false) == Msg::SemErro;
}

bool TRegras::RN_Codigo_de_pais_valido() {
    // Stored before the lookup, so the run state holds the code even when it is refused.
    Estado().Remessa.CdPais = Valor();
    return Consultas().PaisValido(Valor());
}

bool TRegras::RN_Nome_remessa_valido() {
    const QString t = Valor().trimmed();
    // A name of digits alone is refused, but digits beside other characters are accepted: "123"
    // fails, "123 A" passes.
    return !t.isEmpty() && !SoDigitos(t);
}

bool TRegras::RN_Codigo_Receita_Valido() {
    TArquivoDados& e = Estado();
    e.ValorRemessa.CdRetencao = Valor();
    // The verdict depends on the beneficiary type as well as the code, so
    // Remessa.InTipoBeneficiario must already be filled for the current record.
    const QString erro = Consultas().ErroCodigoReceitaExterior(Valor(), e.Remessa.InTipoBeneficiario);
    if (!erro.isEmpty())
        SetMensagemFalha(erro);
    return erro.isEmpty();
}

bool TRegras::RN_Registro_ANS_valido() {
    const Msg codigo = Consultas().ValidaRegistroAns(Valor());
    // The lookup answers with a code; its text becomes the failure message in place of the general
    // one.
    if (codigo != Msg::SemErro)
        SetMensagemFalha(TErro::TextoMensagem(codigo));
    return codigo == Msg::SemErro;
}

bool TRegras::RN_Valor_pago_Titular_valido() {
    return true;
}

bool TRegras::RN_Relacao_dependencia_valida() {
    static const QStringList validas = {QStringLiteral("03"), QStringLiteral("04"), QStringLiteral("06"),
                                        QStringLiteral("08"), QStringLiteral("10")};
    // Compared as text, leading zero included: "03" is in the list, "3" is not. An empty relation
    // passes.
    return Valor().isEmpty() || validas.contains(Valor());
}

bool TRegras::Max_Erros_Avisos() {
    TArquivoDados& e = Estado();
    // With 4999 errors the rule still passes; from 5000 on it fails and also records why the run
    // ends.
    if (e.QtdErros < 5000)
        return true;
    e.SetMotivoFim(TMotivoFim::LimiteErros);
    return false;
}

bool TRegras::RN_Tipo_Advogado() {
    // Runs for its effect and cannot fail. Any value but "1" or "2" stores 0, so that the type of
    // an earlier record does not linger.
    Estado().TipoAdvogado = Valor() == u"1" ? 1 : Valor() == u"2" ? 2 : 0;
    return true;
}

bool TRegras::ER_ExisteBeneficiarioInf() {
    // Looks at a flag of the run state, not at the value, and passes when it is set;
    // ER_ExisteRemessa below passes when its own flag is clear.
    return Estado().BeneficiarioInfExiste;
}

bool TRegras::ER_ExisteRemessa() {
    return !Estado().RemessaExiste;
}

bool TRegras::ER_Registro_Inf_Branco() {
    // Blanks alone count as an empty record and fail.
    return !Valor().trimmed().isEmpty();
}

bool TRegras::ER_Natureza_RRA_Valida() {
    // Kept in the run state whatever the check below decides.
    Estado().Rra.Natureza = Valor();
    const Msg codigo = Consultas().ValidaNaturezaRra(Valor());
    if (codigo != Msg::SemErro)
        SetMensagemFalha(TErro::TextoMensagem(codigo));
    return codigo == Msg::SemErro;
}

bool TRegras::RN_NIF_caracter_valido() {
    // Accepts only unaccented letters and digits, so a blank, hyphen or accented letter refuses
    // the whole number. An empty value passes, as the loop has nothing to refuse.
    for (const QChar c : std::as_const(Valor())) {
        const bool ok = (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
        if (!ok)
            return false;
    }
    return true;
}

bool TRegras::RN_Telefone_valido() {
    // Only the length is judged: 8 or 9 characters, or none at all.
    return Valor().isEmpty() || Valor().size() == 8 || Valor().size() == 9;
}

} // namespace zorv

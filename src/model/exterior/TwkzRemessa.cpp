/*
 * Checks the data of a beneficiary abroad, one method per field. Each check returns null when the
 * field passes, or a new error with the message number and the field's index. ValidaCampo runs a
 * single check and keeps its result in m_erro, while Valida runs the full set and gathers the
 * failures in m_erros; GetErro and SemErro read both. Checks that need a lookup go through
 * TTabelasRemessa::Atual, which throws when no tables are installed, so these must be in place
 * first.
 */
#include "model/exterior/TwkzRemessa.h"

#include "model/CodigoMensagem.h"
#include "model/TZorv.h"
#include "model/Util.h"
#include "model/exterior/TTabelasRemessa.h"

namespace zorv {

namespace {

std::unique_ptr<TwkzErro> erro(Msg codigo, qint32 campo) {
    return std::make_unique<TwkzErro>(NumeroMensagem(codigo), 0, campo);
}

std::unique_ptr<TwkzErro> erro(Msg codigo, qint32 campo, const QString& complemento) {
    return std::make_unique<TwkzErro>(NumeroMensagem(codigo), 0, campo, complemento);
}

// Plain a to z only: an accented letter does not count, so a text made up of nothing but "é" has
// no letter for the checks below.
bool letraMinuscula(QChar c) {
    return c >= u'a' && c <= u'z';
}

// A free address text: empty or TextoValido passes; otherwise its own
// message, or 292 naming the field when the text holds a "|".
std::unique_ptr<TwkzErro> validaEndereco(const QString& texto, Msg codigo, qint32 campo,
                                         const QString& complemento) {
    // Blank text must be let through before TextoValido, which would refuse it for having no
    // letter.
    if (texto.trimmed().isEmpty() || TwkzRemessa::TextoValido(texto))
        return nullptr;
    // TextoValido has refused the text by now; without a "|" the cause is a long run or a missing
    // letter, which the field's own message covers.
    if (TwkzRemessa::SemBarraVertical(texto))
        return erro(codigo, campo);
    return erro(Msg::CaracteresInvalidos, campo, complemento);
}

// A country code as the integer it must be; a text that is not one is a code
// that does not exist.
bool codigoPais(const QString& texto, qint32& codigo) {
    bool ok = false;
    // Blanks around the number are accepted, so " 105 " gives 105; "1x" or an empty text leaves 0
    // in codigo and answers false.
    codigo = texto.trimmed().toInt(&ok);
    return ok;
}

} // namespace

TwkzRemessa::TwkzRemessa() : TContribuinte(CreateAutomatico) {}

TwkzRemessa::~TwkzRemessa() = default;

bool TwkzRemessa::PessoaJuridica() const {
    // The type may be held in either of two codings, digit or letter, so both have to be compared
    // wherever it is tested.
    return InTipoBeneficiario == u"2" || InTipoBeneficiario == u"J";
}

QString TwkzRemessa::InPfPj() const {
    if (PessoaJuridica())
        return QStringLiteral("2");
    if (InTipoBeneficiario == u"1" || InTipoBeneficiario == u"F")
        return QStringLiteral("1");
    // With a type that is neither coding, the answer falls back on the kind of the registered
    // number.
    return QString::number(GetTipo());
}

bool TwkzRemessa::SemBarraVertical(const QString& texto) {
    return !texto.contains(u'|');
}

// Empty text passes. Blanks, hyphens and accented letters do not: "12A" is accepted, "12-A" is
// refused.
bool TwkzRemessa::Alfanumerico(const QString& texto) {
    for (const QChar c : texto) {
        const bool ok = (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || letraMinuscula(c);
        if (!ok)
            return false;
    }
    return true;
}

bool TwkzRemessa::TextoValido(const QString& texto) {
    // Lower case makes runs ignore capitals, so "AaAa" counts as four equal letters.
    const QString minusculo = texto.toLower();
    QChar ultimo;
    int sequencia = 0;
    bool temLetra = false;
    for (const QChar c : minusculo) {
        if (c == u'|')
            return false;
        if (letraMinuscula(c))
            temLetra = true;
        // A blank neither counts nor breaks a run: "aa aa" reaches four and is refused, while "aaa
        // b" stops at three and passes.
        if (c == u' ')
            continue;
        sequencia = (sequencia > 0 && c == ultimo) ? sequencia + 1 : 1;
        ultimo = c;
        if (sequencia > 3)
            return false;
    }
    return temLetra;
}

std::unique_ptr<TwkzErro> TwkzRemessa::ValidaTipoBeneficiario() const {
    return InTipoBeneficiario.isEmpty() ? erro(Msg::InformeTipoBeneficiario, 0) : nullptr;
}

std::unique_ptr<TwkzErro> TwkzRemessa::ValidaPais() const {
    if (CdPais.trimmed().isEmpty())
        return erro(Msg::InformePaisResidencia, 1);
    qint32 codigo = 0;
    if (!codigoPais(CdPais, codigo))
        return erro(Msg::CodigoPaisNaoExiste, 1);
    return TTabelasRemessa::Atual().PaisExiste(codigo) ? nullptr : erro(Msg::CodigoPaisNaoExiste, 1);
}

// Follows ValidaPais step by step but asks the template's table. ValidaCampo reaches it as field
// 2, yet its errors carry index 1, the country's; Valida uses ValidaPais instead.
std::unique_ptr<TwkzErro> TwkzRemessa::ValidaPaisCache() const {
    if (CdPais.trimmed().isEmpty())
        return erro(Msg::InformePaisResidencia, 1);
    qint32 codigo = 0;
    if (!codigoPais(CdPais, codigo))
        return erro(Msg::CodigoPaisNaoExiste, 1);
    return TTabelasRemessa::Atual().PaisValido(codigo) ? nullptr : erro(Msg::CodigoPaisNaoExiste, 1);
}

std::unique_ptr<TwkzErro> TwkzRemessa::ValidaNif() const {
    const bool vazio = Nif.trimmed().isEmpty();
    const bool benefS = InBenefDispensaNif == u"S";
    const bool paisS = InPaisDispensaNif == u"S";
    // No number and both waivers at "N" leaves the absence unexplained. A flag that is neither "S"
    // nor "N" is not caught here; Valida reports it through the two waiver checks.
    if (vazio && InBenefDispensaNif == u"N" && InPaisDispensaNif == u"N")
        return erro(Msg::NifOuMotivoObrigatorio, 3);
    // A number and a waiver exclude each other, so one "S" is enough to refuse a filled number.
    if (!vazio && (benefS || paisS))
        return erro(Msg::NifOuMotivoObrigatorio, 3);
    if (vazio && benefS && paisS)
        return erro(Msg::IndicadorDispensaNifInvalido, 1);
    if (vazio)
        return nullptr;
    return SemBarraVertical(Nif) ? nullptr : erro(Msg::NumeroIdentificacaoFiscalInvalido, 3);
}

std::unique_ptr<TwkzErro> TwkzRemessa::ValidaInBenefDispensaNif() const {
    return InBenefDispensaNif == u"S" || InBenefDispensaNif == u"N"
               ? nullptr
               : erro(Msg::IndicadorDispensaNifInvalido, 4);
}

std::unique_ptr<TwkzErro> TwkzRemessa::ValidaInPaisDispensaNif() const {
    return InPaisDispensaNif == u"S" || InPaisDispensaNif == u"N"
               ? nullptr
               : erro(Msg::IndicadorPaisDispensaNifInvalido, 5);
}

std::unique_ptr<TwkzErro> TwkzRemessa::ValidaRelFonteBeneficiario() const {
    const QString codigo = CdRelFonteBeneficiario.trimmed();
    if (codigo.isEmpty()) {
        // A missing relation is an error only when the beneficiary is a legal entity and the
        // declarant's type is 2. With no declaration open the declarant is unknown and the empty
        // code passes.
        const bool declaranteCnpj = Zorv && Zorv->GetContribuinte().GetTipo() == 2;
        return PessoaJuridica() && declaranteCnpj ? erro(Msg::RelacaoFontePagadoraBeneficiarioInvalida, 6)
                                                  : nullptr;
    }
    return TTabelasRemessa::Atual().RelacaoFonteBeneficiarioExiste(CdRelFonteBeneficiario)
               ? nullptr
               : erro(Msg::RelacaoFontePagadoraBeneficiarioInvalida, 6);
}

std::unique_ptr<TwkzErro> TwkzRemessa::ValidaNiBeneficiario() const {
    // The number is optional; all the checks below apply only once one is given.
    if (GetNiFormatado().trimmed().isEmpty())
        return nullptr;
    if (const Msg codigo = ValidaNumero(); codigo != Msg::SemErro)
        return erro(codigo, 8);
    const quint8 tipo = GetTipo();
    // The number's kind must agree with the beneficiary's type. A type not yet filled in matches
    // neither test, and is left to ValidaTipoBeneficiario.
    if (tipo == 1 && PessoaJuridica())
        return erro(Msg::CnpjInvalidoCom, 8);
    if (tipo == 2 && (InTipoBeneficiario == u"1" || InTipoBeneficiario == u"F"))
        return erro(Msg::CpfInvalidoCom, 8);
    // A branch of a fund the declarant administers cannot be a beneficiary
    // abroad; looked at only while the declaration is being verified.
    if (Zorv && Zorv->EmVerificacao && Zorv->GetAdministradoraFundos() && PessoaJuridica()) {
        const QString filial = ObtemFilial(GetNi(), true);
        // The comparison is between texts, so it relies on branches of four digits with leading
        // zeros: "0002" is above "0001" and goes on to the table, "0001" does not.
        if (filial > QStringLiteral("0001")) {
            if (TTabelasRemessa::Atual().FundoOuClube(GetNi()))
                return erro(Msg::BeneficiarioFilialDeFundo, 8, GetNiFormatado());
        }
    }
    return nullptr;
}

// Applies the run and letter rules of TextoValido, but walks the name itself because punctuation
// is stricter here and a "|" has its own message.
std::unique_ptr<TwkzErro> TwkzRemessa::ValidaNomeBeneficiario() const {
    const QString nome = Nome.GetTexto();
    if (nome.isEmpty())
        return erro(Msg::NomeInvalidoNoExterior, 9);
    QChar ultimo;
    int sequencia = 0;
    bool soDigitos = true;
    bool temLetra = false;
    for (const QChar c : nome.toLower()) {
        if (c < u'0' || c > u'9')
            soDigitos = false;
        if (letraMinuscula(c))
            temLetra = true;
        // Blanks leave the run as it is, so repeats are counted across words.
        if (c != u' ') {
            sequencia = (sequencia > 0 && c == ultimo) ? sequencia + 1 : 1;
            ultimo = c;
        }
        if (sequencia > 3)
            return erro(Msg::NomeInvalidoNoExterior, 9);
        // Two equal marks are already too many: "A.. B" and "A. . B" are refused, while "S.A."
        // passes because the letter starts a new run.
        if (c != u' ' && sequencia >= 2 && QStringLiteral(",.:;").contains(c))
            return erro(Msg::NomeInvalidoNoExterior, 9);
        if (c == u'|')
            return erro(Msg::CaracteresInvalidos, 9,
                        PessoaJuridica() ? QStringLiteral("no nome empresarial") : QStringLiteral("no nome"));
    }
    // A name of blanks gets past the empty test and stops here for want of a letter. So does "123
    // 456", where the blank clears soDigitos.
    if (soDigitos || !temLetra)
        return erro(Msg::NomeInvalidoNoExterior, 9);
    return nullptr;
}

std::unique_ptr<TwkzErro> TwkzRemessa::ValidaComplemento() const {
    return validaEndereco(Complemento, Msg::ComplementoInvalido, 10, QStringLiteral("no complemento"));
}

// Empty passes, since SoDigitos is true for it; a hyphen or blank in the code fails.
std::unique_ptr<TwkzErro> TwkzRemessa::ValidaCxPostal() const {
    return SoDigitos(CxPostal) ? nullptr : erro(Msg::CodigoPostalInvalido, 11);
}

std::unique_ptr<TwkzErro> TwkzRemessa::ValidaNumeroEndereco() const {
    // A filled number needs at least one digit and nothing but plain letters and digits: "12A"
    // passes, "ABC" and "12 A" fail.
    const bool valido = (Numero.isEmpty() || ContemDigito(Numero, true)) && Alfanumerico(Numero);
    return valido ? nullptr : erro(Msg::NumeroLogradouroInvalido, 12);
}

std::unique_ptr<TwkzErro> TwkzRemessa::ValidaCidade() const {
    return validaEndereco(Cidade, Msg::CidadeInvalida, 13, QStringLiteral("na cidade"));
}

std::unique_ptr<TwkzErro> TwkzRemessa::ValidaLogradouro() const {
    return validaEndereco(Logradouro, Msg::LogradouroInvalido, 14, QStringLiteral("no logradouro"));
}

std::unique_ptr<TwkzErro> TwkzRemessa::ValidaTelefone() const {
    return SoDigitos(Telefone) ? nullptr : erro(Msg::TelefoneInvalido, 15);
}

std::unique_ptr<TwkzErro> TwkzRemessa::ValidaBairro() const {
    return validaEndereco(Bairro, Msg::BairroInvalido, 16, QStringLiteral("no bairro"));
}

std::unique_ptr<TwkzErro> TwkzRemessa::ValidaEstado() const {
    return validaEndereco(Estado, Msg::EstadoProvinciaInvalida, 17, QStringLiteral("no estado"));
}

void TwkzRemessa::ValidaCampo(int campo) {
    // Only the single-field result is dropped; errors gathered by an earlier Valida stay in
    // m_erros and still count for SemErro.
    m_erro.reset();
    switch (campo) {
    case 0:
        m_erro = ValidaTipoBeneficiario();
        break;
    case 1:
        m_erro = ValidaPais();
        break;
    case 2:
        m_erro = ValidaPaisCache();
        break;
    case 3:
        m_erro = ValidaNif();
        break;
    case 6:
        m_erro = ValidaRelFonteBeneficiario();
        break;
    case 8:
        m_erro = ValidaNiBeneficiario();
        break;
    case 9:
        m_erro = ValidaNomeBeneficiario();
        break;
    case 10:
        m_erro = ValidaComplemento();
        break;
    case 11:
        m_erro = ValidaCxPostal();
        break;
    case 12:
        m_erro = ValidaNumeroEndereco();
        break;
    case 13:
        m_erro = ValidaCidade();
        break;
    case 14:
        m_erro = ValidaLogradouro();
        break;
    case 15:
        m_erro = ValidaTelefone();
        break;
    case 16:
        m_erro = ValidaBairro();
        break;
    case 17:
        m_erro = ValidaEstado();
        break;
    default:
        break; // 4, 5 and 7 are checked by Valida only or not at all
    }
}

// Starts by clearing both stores, so afterwards GetErro and SemErro speak of this run alone.
void TwkzRemessa::Valida() {
    m_erros.clear();
    m_erro.reset();
    // Null results are dropped here, which keeps every entry of m_erros a real error that GetErro
    // can hand out.
    auto anota = [this](std::unique_ptr<TwkzErro> e) {
        if (e)
            m_erros.push_back(std::move(e));
    };
    // The order of these calls is the order of m_erros, and so decides which failure GetErro gives
    // first.
    anota(ValidaTipoBeneficiario());
    anota(ValidaPais());
    anota(ValidaNif());
    anota(ValidaInBenefDispensaNif());
    anota(ValidaInPaisDispensaNif());
    anota(ValidaRelFonteBeneficiario());
    anota(ValidaNiBeneficiario());
    anota(ValidaNomeBeneficiario());
    anota(ValidaComplemento());
    anota(ValidaCxPostal());
    anota(ValidaNumeroEndereco());
    anota(ValidaCidade());
    anota(ValidaLogradouro());
    anota(ValidaTelefone());
    anota(ValidaBairro());
    anota(ValidaEstado());
}

// The last ValidaCampo failure goes before the list. The object keeps ownership: the pointer must
// not be deleted, nor kept past the next ValidaCampo or Valida, which may destroy the error.
const TwkzErro* TwkzRemessa::GetErro() const {
    if (m_erro)
        return m_erro.get();
    return m_erros.empty() ? nullptr : m_erros.front().get();
}

// Also true before any check has run, so it means something only after Valida or ValidaCampo.
bool TwkzRemessa::SemErro() const {
    return !m_erro && m_erros.empty();
}

} // namespace zorv

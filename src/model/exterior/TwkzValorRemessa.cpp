/*
 * Checks one payment abroad and keeps what the checks report. Each check builds a fresh error or
 * gives null and changes nothing in the object. ValidaCampo stores a single result in m_erro,
 * while Valida gathers the results of its checks in m_erros; GetErro and SemErro read both. The
 * retention code and income type checks also look through Remessa to the beneficiary and on to its
 * declaration, and skip the rules that need a pointer which is null.
 */
#include "model/exterior/TwkzValorRemessa.h"

#include "model/exterior/TTabelasRemessa.h"
#include "model/exterior/TwkzRemessa.h"
#include "model/exterior/ValorDecimal.h"
#include "model/CodigoMensagem.h"
#include "model/TCodigoRetencao.h"
#include "model/TZorv.h"
#include "model/Util.h"

namespace zorv {

namespace {

// campo uses the numbering of ValidaCampo. Where two indexes share a field the error carries the
// lower one, so a failure at 3, 5 or 8 is reported as 2, 4 or 7.
std::unique_ptr<TwkzErro> erroRemessa(Msg codigo, qint32 campo) {
    return std::make_unique<TwkzErro>(NumeroMensagem(codigo), 0, campo);
}

// An exact text comparison: "0240" or "240 " does not match.
bool tipoCopa(const QString& codigo) {
    return codigo == u"240" || codigo == u"250";
}

} // namespace

TwkzValorRemessa::TwkzValorRemessa() = default;

TwkzValorRemessa::~TwkzValorRemessa() = default;

std::unique_ptr<TwkzErro> TwkzValorRemessa::ValidaData() const {
    return Data.trimmed().isEmpty() ? erroRemessa(Msg::DataPagamentoInvalida, 0) : nullptr;
}

std::unique_ptr<TwkzErro> TwkzValorRemessa::ValidaRendimentoPago() const {
    // Every written form of zero ("0", "0,00") is refused, not only "0".
    qint64 valor = 0;
    // Text that cannot be read as an amount, an empty one included, passes this check. "0,00"
    // reads as 0 and is refused; "0,01" reads as 100 and passes.
    if (LeValorDecimal(VlRendimentoPago.trimmed(), valor) && valor == 0)
        return erroRemessa(Msg::RendimentoPagoNaoPodeIgual, 1);
    return nullptr;
}

std::unique_ptr<TwkzErro> TwkzValorRemessa::ValidaCdRetencao() const {
    QString letra;
    // letra stays empty without a beneficiary or with another kind; then only codes open to both
    // kinds ("A") pass the last test.
    if (Remessa) {
        const QString tipo = Remessa->InTipoBeneficiario;
        if (tipo == u"1" || tipo == u"F")
            letra = QStringLiteral("F");
        else if (tipo == u"2" || tipo == u"J")
            letra = QStringLiteral("J");
    }
    TCodigoRetencao codigo;
    codigo.SetCodigo(CdRetencao);
    TTabelasRemessa::Atual().CarregaCodigoRetencao(codigo);
    // The code left empty after the load is the sign that the tables gave no usable entry.
    if (codigo.GetCodigo().isEmpty())
        return erroRemessa(Msg::CodigoReceitaNaoValidoNao, 2);
    TZorv* zorv = Remessa ? Remessa->Zorv : nullptr;
    // Without a declaration neither its nature nor the fund rule can be judged, so both are
    // skipped. With one, a nature not yet chosen refuses every code.
    if (zorv) {
        const QString natureza = QString::number(zorv->GetCodigoNatureza());
        if (zorv->GetCodigoNatureza() == TZorv::SemNatureza || !codigo.NatDeclarante.contains(natureza))
            return erroRemessa(Msg::CodigoReceitaNaoValidoNao, 2);
        if (!zorv->GetAdministradoraFundos() && codigo.GetAnexo() == u"S")
            return erroRemessa(Msg::CodigoReceitaNaoValidoNao, 2);
    }
    const QString tipo = codigo.GetPfPjAmbos();
    if (tipo == u"A" || (!letra.isEmpty() && tipo == letra))
        return nullptr;
    // Example: a code of type "F" for a beneficiary of kind "2" (letra "J") gives the message
    // reserved for natural persons.
    return erroRemessa(tipo == u"J" ? Msg::CodigoReceitaExclusivoBeneficiarioPessoaJuridica
                                    : Msg::CodigoReceitaExclusivoBeneficiarioPessoaFisica,
                       2);
}

std::unique_ptr<TwkzErro> TwkzValorRemessa::ValidaFormaTributacao() const {
    if (!SoDigitos(CdFormaTributacao))
        return nullptr;
    if (TTabelasRemessa::Atual().FormaPermitida(CdFormaTributacao, VlIRRF))
        return nullptr;
    qint64 irrf = 0;
    // The leading "0" lets an empty or bare-comma text be read: "" becomes "0" and gives 0, ",5"
    // becomes "0,5" and gives 5000, "12,5" is unchanged in value. Only the choice of message
    // depends on it; the form is already refused here.
    const bool numero = LeValorDecimal(QStringLiteral("0") + VlIRRF.trimmed(), irrf);
    return erroRemessa(numero && irrf == 0 ? Msg::FormaTributacaoNaoPermitidaIrrfIgual
                                           : Msg::FormaTributacaoNaoPermitidaIrrfDiferente,
                       4);
}

std::unique_ptr<TwkzErro> TwkzValorRemessa::ValidaIRRF() const {
    // A payment without tax must say so with "0"; only a missing text is refused.
    return VlIRRF.isEmpty() ? erroRemessa(Msg::ValorIrrfInvalido, 6) : nullptr;
}

// Unlike ValidaTipoRendimento, this one does not look at GetCopa, and it answers a legal person
// using 240 or 250 with the general invalid-type message.
std::unique_ptr<TwkzErro> TwkzValorRemessa::ValidaTipoRendimentoBanco() const {
    if (CdTipoRendimento.size() < 3)
        return erroRemessa(Msg::TipoRendimentoInvalido, 7);
    const bool existe = TTabelasRemessa::Atual().TipoRendimentoExiste(CdTipoRendimento);
    if (Remessa && Remessa->PessoaJuridica() && tipoCopa(CdTipoRendimento))
        return erroRemessa(Msg::TipoRendimentoInvalido, 7);
    return existe ? nullptr : erroRemessa(Msg::TipoRendimentoNaoExiste, 7);
}

std::unique_ptr<TwkzErro> TwkzValorRemessa::ValidaTipoRendimento() const {
    if (CdTipoRendimento.size() < 3)
        return erroRemessa(Msg::TipoRendimentoInvalido, 7);
    // Tested before the declaration's GetCopa, so a legal person with "240" gets the beneficiary
    // message even when both rules refuse the code.
    if (Remessa && Remessa->PessoaJuridica() && tipoCopa(CdTipoRendimento))
        return erroRemessa(Msg::TipoRendimentoSoPodeUtilizadoBeneficiario, 7);
    TZorv* zorv = Remessa ? Remessa->Zorv : nullptr;
    if (zorv && !zorv->GetCopa() && tipoCopa(CdTipoRendimento))
        return erroRemessa(Msg::TipoRendimentoSoPodeUtilizadoQuando, 7);
    return TTabelasRemessa::Atual().TipoRendimentoValido(CdTipoRendimento)
               ? nullptr
               : erroRemessa(Msg::TipoRendimentoNaoExiste, 7);
}

void TwkzValorRemessa::ValidaCampo(int campo) {
    // Only m_erro is renewed. Errors left in m_erros by an earlier Valida stay, so SemErro can be
    // false although this field is valid.
    m_erro.reset();
    switch (campo) {
    case 0:
        m_erro = ValidaData();
        break;
    case 1:
        m_erro = ValidaRendimentoPago();
        break;
    case 2:
    case 3:
        m_erro = ValidaCdRetencao();
        break;
    case 4:
    case 5:
        m_erro = ValidaFormaTributacao();
        break;
    case 6:
        m_erro = ValidaIRRF();
        break;
    case 7:
        m_erro = ValidaTipoRendimentoBanco();
        break;
    case 8:
        m_erro = ValidaTipoRendimento();
        break;
    default:
        break;
    }
}

void TwkzValorRemessa::Valida() {
    m_erros.clear();
    m_erro.reset();
    auto anota = [this](std::unique_ptr<TwkzErro> e) {
        if (e)
            m_erros.push_back(std::move(e));
    };
    // The order of these calls is the order of m_erros, and GetErro shows the first: with both the
    // date and the IRRF empty, it gives the date error.
    anota(ValidaData());
    anota(ValidaCdRetencao());
    anota(ValidaTipoRendimento());
    anota(ValidaRendimentoPago());
    anota(ValidaIRRF());
    anota(ValidaFormaTributacao());
}

// The pointer stays owned by this object and must not be kept across another ValidaCampo or
// Valida, which may destroy the error.
const TwkzErro* TwkzValorRemessa::GetErro() const {
    if (m_erro)
        return m_erro.get();
    return m_erros.empty() ? nullptr : m_erros.front().get();
}

bool TwkzValorRemessa::SemErro() const {
    return !m_erro && m_erros.empty();
}

} // namespace zorv

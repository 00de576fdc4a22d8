/*
 * Checks and clears one RRA item, turning each problem found into a row appended to the caller's
 * TErros. VerificaPendencias covers the identification of the beneficiary, nature, process and
 * lawyer and then runs VerificaMes for months 1 to 12. VerificaValores looks at the item as a
 * whole and is not called from there, so a full check needs both calls. All rows go through
 * Registra, which stamps them with the item's key and the object code of its kind. The kind also
 * decides whether the process may be empty, and that flag has to follow each change of kind.
 */
#include "model/rra/TwkzRra.h"

#include <array>

#include "model/CodigoObjeto.h"
#include "model/TErro.h"
#include "model/TErros.h"
#include "model/TNomeContribuinte.h"
#include "model/TZorv.h"
#include "model/Util.h"

namespace zorv {

namespace {

const QString kCampoValores = QStringLiteral("valores");

// The text 30/12/1899 counts as no date, just like a blank one. VerificaValores relies on this
// both to demand a report date and to skip the month comparison when there is none.
bool semData(const QString& data) {
    const QString d = data.trimmed();
    return d.isEmpty() || d == u"30/12/1899";
}

// The page of its findings: the RRA paid by the declarant or by the courts.
Obj objetoDoTipo(quint8 tipo) {
    return tipo == 1 ? Obj::RraDeclarante : tipo == 2 ? Obj::RraJustica : Obj::Nenhum;
}

} // namespace

TwkzRra::TwkzRra(TZorv* zorv, quint8 tipo) : m_zorv(zorv), m_tipo(tipo) {
    Processo.Opcional = tipo == 1;
}

TwkzRra::~TwkzRra() = default;

// Processo.Opcional is derived from the kind, so both are set together; changing m_tipo alone
// would leave the process check following the old kind until VerificaPendencias sets the flag
// again.
void TwkzRra::SetTipo(quint8 tipo) {
    m_tipo = tipo;
    Processo.Opcional = tipo == 1;
}

Obj TwkzRra::ObjetoVerificacao() const {
    return objetoDoTipo(m_tipo);
}

// The kind, the declaration link and VerificacaoAtiva stay as they are, so the object can be
// reused for another item of the same list.
void TwkzRra::Limpa() {
    m_id = 0;
    Beneficiario.LimpaDados();
    CodigoRetencao.Limpa();
    Natureza.Limpa();
    Processo.Limpa();
    Advogado.LimpaDados();
    InMolestia.Limpa();
    // VerificaValores compares this text with "S", so the cleared state is an explicit "N" and
    // asks for no report date.
    InMolestia.SetTexto(QStringLiteral("N"));
    DataLaudo.Limpa();
    Valores.Limpa();
    // Comes after Valores.Limpa so that emptying the values does not leave them marked as edited.
    Valores.SetModificado(false);
}

// The key travels as text and the object code comes from the current kind: item 7 of kind 2 gives
// "7" with Obj::RraJustica. The id and kind must therefore be set before any check runs.
void TwkzRra::Registra(TErros& erros, Msg codigo, const QString& args, quint8 tipo,
                       const QString& campo) const {
    erros.Adiciona(
        TErro(codigo, args, tipo, TErro::BotaoOk, 0, QString::number(m_id), campo, objetoDoTipo(m_tipo)));
}

QString TwkzRra::ArgumentoMes(int mes) const {
    return QStringLiteral("1889 ") + Beneficiario.GetNiFormatado() + u' ' + MesAbreviado(mes);
}

TErros& TwkzRra::VerificaPendencias(TErros& erros) {
    if (const Msg codigo = Beneficiario.ValidaNumero(); codigo != Msg::SemErro)
        Registra(erros, codigo, QString(), TErro::Erro, QStringLiteral("cpfBeneficiario"));
    // Without a declaration the comparisons with the declarant are skipped and the other checks
    // still run.
    const TContribuinte* declarante = m_zorv ? &m_zorv->GetContribuinte() : nullptr;
    if (declarante && declarante->GetTipo() == 1 && !Beneficiario.GetNi().isEmpty() &&
        Beneficiario.GetNi() == declarante->GetNi())
        Registra(erros, Msg::DeclaranteBeneficiarioDeleMesmo, Beneficiario.GetNiFormatado(), TErro::Erro,
                 QStringLiteral("cpfBeneficiario"));
    // ValidaNome receives a local copy, so the beneficiary's stored name cannot change during a
    // check.
    QString nome = Beneficiario.Nome.GetTexto();
    if (const Msg codigo = TNomeContribuinte::ValidaNome(nome, Beneficiario.GetTipo(), false);
        codigo != Msg::SemErro)
        Registra(erros, codigo, QString(), TErro::Erro, QStringLiteral("nomeBeneficiario"));
    if (const Msg codigo = Natureza.Valida(); codigo != Msg::SemErro)
        Registra(erros, codigo, QString(), TErro::Erro, QStringLiteral("natureza"));
    // Processo is a public member, so its flag is derived again here in case it was changed from
    // outside.
    Processo.Opcional = m_tipo == 1;
    if (const Msg codigo = Processo.Valida(); codigo != Msg::SemErro)
        Registra(erros, codigo, QString(), TErro::Erro, QStringLiteral("processo"));
    // The lawyer is optional and the number decides: with an empty number neither number nor name
    // is checked.
    if (!Advogado.GetNi().isEmpty()) {
        const QString campoNi = QStringLiteral("niAdvogado");
        if (const Msg codigo = Advogado.ValidaNumero(); codigo != Msg::SemErro)
            Registra(erros, codigo, QString(), TErro::Erro, campoNi);
        // The types are compared as well as the numbers, so a person is matched only with a person
        // and a company only with a company.
        if (declarante && Advogado.GetTipo() == declarante->GetTipo() &&
            Advogado.GetNi() == declarante->GetNi())
            Registra(erros, Msg::IgualAoDoDeclarante,
                     Advogado.GetTipo() == 1 ? QStringLiteral("CPF;advogado;CPF")
                                             : QStringLiteral("CNPJ;escritório de advocacia;CNPJ"),
                     TErro::Erro, campoNi);
        QString nomeAdvogado = Advogado.Nome.GetTexto();
        if (const Msg codigo = TNomeContribuinte::ValidaNome(nomeAdvogado, Advogado.GetTipo(), false);
            codigo != Msg::SemErro)
            Registra(erros, codigo, QString(), TErro::Erro, QStringLiteral("nomeAdvogado"));
    }
    for (int mes = 1; mes <= 12; ++mes)
        VerificaMes(mes, erros);
    return erros;
}

void TwkzRra::VerificaMes(int mes, TErros& erros) {
    // GetQtdeMeses throws for a month outside 1 to 12; this guard makes such a call do nothing,
    // which keeps the checks from raising.
    if (mes < 1 || mes > 12)
        return;
    TValoresRra& v = Valores;
    const qint64 rendimento = v.GetRendimento(mes).GetValor();
    const qint64 molestia = v.GetMolestia(mes).GetValor();
    const qint64 meses = v.GetQtdeMeses(mes).GetValor();
    const QString argumento = ArgumentoMes(mes);
    if (rendimento == 0 && molestia == 0 && meses > 0) {
        if (VerificacaoAtiva)
            Registra(erros, Msg::QuantidadeMesesPreenchidoSemInformacao, argumento, TErro::Erro,
                     kCampoValores);
    }
    // The reverse case, income without a month count, is only a warning and does not depend on
    // VerificacaoAtiva.
    if ((rendimento > 0 || molestia > 0) && meses == 0)
        Registra(erros, Msg::RendimentoRecebidoAcumuladamentePreenchidoSem, argumento, TErro::Aviso,
                 kCampoValores);
    // Tax, official pension, alimony and legal costs are weighed together against the month's
    // income. With income 1000 and 300 + 200 + 100 + 400 the sum is equal and gives the "Igual"
    // warning; costs of 401 give the "Maior" one, and 399 gives none.
    const qint64 soma = v.GetImpostoRetido(mes).GetValor() + v.GetDeducaoPO(mes).GetValor() +
                        v.GetDeducaoPA(mes).GetValor() + v.GetCustas(mes).GetValor();
    if (soma != 0) {
        if (soma > rendimento)
            Registra(erros, Msg::TotalDeducoesIrrfDespesaJudicialMaior, argumento, TErro::Aviso,
                     kCampoValores);
        else if (soma == rendimento)
            Registra(erros, Msg::TotalDeducoesIrrfDespesaJudicialIgual, argumento, TErro::Aviso,
                     kCampoValores);
    }
}

TErros& TwkzRra::VerificaValores(TErros& erros) {
    TValoresRra& v = Valores;
    const bool molestia = InMolestia.GetTexto() == u"S";
    if (molestia && semData(DataLaudo.GetTexto()))
        Registra(erros, Msg::DataLaudoNaoInformada, QString(), TErro::Erro, QStringLiteral("data"));
    if (m_zorv && m_zorv->GetCodigoNatureza() == 2 && m_tipo == 1) {
        // The expected tax is worked out month by month, but only the yearly sums are compared, so
        // an excess in one month can be offset by another.
        qint64 retido = 0;
        qint64 previsto = 0;
        for (int mes = 1; mes <= 12; ++mes) {
            retido += v.GetImpostoRetido(mes).GetValor();
            previsto += CalculaImpostoMensal(m_zorv->GetAnoCalendario(), v.GetRendimento(mes).GetValor());
        }
        if (retido > previsto)
            Registra(erros, Msg::ImpostoRetidoAcimaDoPrevisto, QString(), TErro::Aviso, kCampoValores);
    }
    if (molestia && !semData(DataLaudo.GetTexto()) && m_zorv) {
        const QString data = DataLaudo.GetTexto().trimmed();
        // The slices assume DD/MM/YYYY: "15/04/2013" gives month 4 and year 2013. In a 2013
        // declaration illness income in months 1 to 3 is then reported, while April itself is
        // accepted.
        const int mesLaudo = data.mid(3, 2).toInt();
        const int anoLaudo = data.mid(6, 4).toInt();
        if (anoLaudo >= m_zorv->GetAnoCalendario().toInt()) {
            for (int mes = 1; mes < mesLaudo && mes <= 12; ++mes) {
                if (v.GetMolestia(mes).GetValor() > 0)
                    Registra(erros, Msg::IsentoAntesDoLaudo, ArgumentoMes(mes), TErro::Erro, kCampoValores);
            }
        }
    }
    if (Valores.EstaVazio())
        Registra(erros, Msg::ValoresIguaisZeroTodosMeses, QString(), TErro::Erro, kCampoValores);
    if (Valores.TotalMeses().GetValor() > TMeses::LimiteMeses)
        Registra(erros, Msg::SomatorioColunaQuantidadeMesesNao, QString(), TErro::Erro, kCampoValores);
    return erros;
}

} // namespace zorv

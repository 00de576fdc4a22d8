/*
 * Holds the declarant page's decisions: which indicator rows appear and what they say, which
 * warnings and questions are raised, how a typed date is completed, and how the declaration is
 * stored. Linhas picks the rows, and LegendaLinha, Valor and TextoSimNao then supply the caption
 * and answer of each. The class keeps no state, so the declaration and its collection come in with
 * each call. Messages are shown through TErro, and a question's answer comes back as a bool.
 */
#include "editor/TRegrasInformacoesZorv.h"

#include <exception>

#include "model/TErro.h"
#include "model/TZorv.h"
#include "model/Util.h"
#include "persistence/TColecaoZorv.h"
#include "persistence/TServicoBancos.h"

namespace zorv {

using Ind = TRegrasInformacoesZorv::Indicador;

// For a CPF declarant `natureza` is ignored, so a leftover value there has no effect. A new
// Indicador needs a place here and a case in both LegendaLinha and Valor, or it ends in their
// empty or 0 fallback.
QList<Ind> TRegrasInformacoesZorv::Linhas(bool cpf, quint8 natureza) {
    if (cpf)
        return {Ind::ServicoNotarial, Ind::PlanoSaude, Ind::Remessa, Ind::Especial};
    switch (natureza) {
    case 0:
    case 8:
        return {Ind::PlanoSaude,     Ind::FC,   Ind::Depositario, Ind::Remessa,
                Ind::SocioOstensivo, Ind::Copa, Ind::Especial};
    case 3:
    case 4:
        return {Ind::PlanoSaude, Ind::FC, Ind::Depositario, Ind::Remessa, Ind::Especial};
    case 5:
        return {Ind::PlanoSaude, Ind::FC, Ind::Depositario, Ind::Remessa, Ind::SocioOstensivo, Ind::Especial};
    default: // 1, 2 and a company still without a nature
        return {Ind::PlanoSaude, Ind::Remessa, Ind::Especial};
    }
}

QString TRegrasInformacoesZorv::LegendaLinha(Indicador indicador) {
    switch (indicador) {
    case Ind::ServicoNotarial:
        return QStringLiteral("Titular de serviços notariais e de registros");
    case Ind::PlanoSaude:
        return QStringLiteral(
            "Efetuou pagamentos a plano privado de assistência à saúde - coletivo empresarial");
    case Ind::FC:
        return QStringLiteral("Administrador ou intermediador de fundo ou clube de investimentos");
    case Ind::Depositario:
        return QStringLiteral("Instituição financeira que na condição de depositária de crédito efetuou "
                              "pagamentos de rendimentos decorrentes de decisão da justiça do "
                              "trabalho/federal/estadual e do Distrito Federal");
    case Ind::Remessa:
        return QStringLiteral("Efetuou pagamentos a residentes ou domiciliados no exterior");
    case Ind::SocioOstensivo:
        return QStringLiteral("Sócio ostensivo de sociedade em conta de participação");
    case Ind::Copa:
        return QStringLiteral("Efetuou pagamentos relacionados à Copa das Confederações Fifa 2013 e "
                              "Copa do Mundo Fifa 2014");
    case Ind::Especial:
        return QStringLiteral("Declaração de situação especial");
    }
    return {};
}

quint8 TRegrasInformacoesZorv::Valor(const TZorv& zorv, Indicador indicador) {
    switch (indicador) {
    case Ind::ServicoNotarial:
        return zorv.GetServicoNotarial();
    case Ind::PlanoSaude:
        return zorv.GetPlanoSaude();
    case Ind::FC:
        return zorv.GetAdministradoraFundos();
    case Ind::Depositario:
        return zorv.GetDepositarioJudicial();
    case Ind::Remessa:
        return zorv.Remessa;
    case Ind::SocioOstensivo:
        return zorv.GetSocioOstensivo();
    case Ind::Copa:
        return zorv.GetCopa();
    case Ind::Especial:
        return zorv.GetSituacaoEspecial();
    }
    return 0;
}

QString TRegrasInformacoesZorv::TextoSimNao(quint8 valor) {
    return valor ? QStringLiteral("Sim") : QStringLiteral("Não");
}

bool TRegrasInformacoesZorv::DeclaranteCpf(const TZorv& zorv) {
    return zorv.GetContribuinte().GetTipo() == 1;
}

bool TRegrasInformacoesZorv::DeclaranteEhResponsavel(TZorv& zorv) {
    // Without the empty test, two numbers not yet filled in would compare equal and pass for the
    // same person.
    return DeclaranteCpf(zorv) && !zorv.GetResponsavel().GetNi().isEmpty() &&
           zorv.GetContribuinte().GetNi() == zorv.GetResponsavel().GetNi();
}

Msg TRegrasInformacoesZorv::MensagemRetificadora(const QString& anoCalendario, bool cpf) {
    // A text comparison, sound for four-digit years: "1998" gives the changes-only message, while
    // from "1999" on the declarant's kind decides.
    if (anoCalendario < QStringLiteral("1999"))
        return Msg::RetificadoraSoComAlteracoes;
    return cpf ? Msg::RetificadoraIntegralPessoaFisica : Msg::RetificadoraIntegralPessoaJuridica;
}

void TRegrasInformacoesZorv::AvisaRetificadora(const QString& anoCalendario, bool cpf) {
    const Msg codigo = MensagemRetificadora(anoCalendario, cpf);
    TErro(codigo, codigo == Msg::RetificadoraSoComAlteracoes ? anoCalendario : QString(), TErro::Aviso,
          TErro::BotaoOk, 0)
        .Exibe();
}

void TRegrasInformacoesZorv::AvisaRetificadora(const TZorv& zorv) {
    AvisaRetificadora(zorv.GetAnoCalendario(), DeclaranteCpf(zorv));
}

QString TRegrasInformacoesZorv::NomeMesMinusculo(int mes) {
    // The month number is used directly as the index, so this range check keeps the read inside
    // NomesMeses; 0 or 13 gives an empty name.
    if (mes < 1 || mes > 12)
        return {};
    return NomesMeses[size_t(mes)].toLower();
}

bool TRegrasInformacoesZorv::ConfirmaEncerramento(const QDate& data) {
    // No date, or one in December, leaves no later months to remove, so it goes on without asking.
    // A date in June asks with that month's name, and only Sim returns true.
    if (!data.isValid() || data.month() == 12)
        return true;
    return TErro(Msg::ValoresPosterioresExcluidos, NomeMesMinusculo(data.month()), TErro::Confirmacao,
                 TErro::BotaoSim | TErro::BotaoNao, 0)
               .Exibe() == RespostaCaixa::Sim;
}

QString TRegrasInformacoesZorv::CorrigeDataDigitada(const QString& texto, const QString& anoCalendario) {
    // Nine characters with a slash at index 4 fit both "5/03/2013" and "05/3/2013". A full
    // dd/mm/yyyy has ten and is returned untouched, as is a text still being typed.
    if (texto.size() != 9 || texto.at(4) != u'/' || texto.mid(5, 4) == anoCalendario)
        return texto;
    // Only the shape d/mm/yyyy is settled: "0" as the lone day becomes "01".
    if (texto.at(1) == u'/' && texto.at(0) == u'0')
        return QStringLiteral("01") + texto.mid(1, 4) + anoCalendario;
    // With calendar year "2014", "5/03/2013" keeps its first five characters, "5/03/", and becomes
    // "5/03/2014". In the branch above, "0/03/2013" becomes "01" + "/03/" + "2014".
    return texto.left(5) + anoCalendario;
}

bool TRegrasInformacoesZorv::Salva(TZorv* zorv, TColecaoZorv* colecao) {
    if (!zorv || !colecao)
        return false;
    // A declarant's name left blank (its field refuses it) is never stored:
    // the page's leave check asks for it.
    if (zorv->GetContribuinte().Nome.GetTexto().trimmed().isEmpty())
        return false;
    // The interrupted operation has its own silent handler so that the user does not see the same
    // failure twice. The other two show theirs, and all three fall through to the false at the
    // end.
    try {
        colecao->Grava(*zorv);
        return true;
    } catch (const TServicoBancos::OperacaoInterrompida&) {
        // The database failure was shown by the collection: what was typed stays.
    } catch (const TErro& e) {
        e.Exibe();
    } catch (const std::exception& e) {
        TErro::ExibeMensagem(QString::fromUtf8(e.what()), TErro::Erro, TErro::BotaoOk, 0);
    }
    return false;
}

// Unlike Salva, it catches nothing, so the caller has to deal with a failure.
void TRegrasInformacoesZorv::AtualizaEncerramento(TColecaoZorv& colecao, TZorv& zorv, const QDate& data) {
    colecao.AtualizaEncerramento(zorv, data);
}

} // namespace zorv

/*
 * Decides what the new-declaration dialog may show and accept, and creates the declaration from
 * the values the dialog hands over. The dialog's events write kind, nature, number and year into
 * the shared TZorv as they happen, so the catalogue checks take their key from that object and not
 * from arguments. Confirma writes the choices again from Escolhas, repeats the catalogue checks,
 * asks the user and then calls Inclui. Messages are shown here; the caller gets back a bool, an
 * Estabelecimento or the field to focus.
 */
#include "shell/TRegrasNovaDeclaracao.h"

#include "model/TContribuinte.h"
#include "model/TErro.h"
#include "model/TNatureza.h"
#include "model/TResumo.h"
#include "model/TZorv.h"
#include "model/Util.h"
#include "persistence/TColecaoZorv.h"
#include "platform/hooks/UiHooks.h"

namespace zorv {

namespace {

const QString kTituloNova = QStringLiteral("Nova declaração");
const QString kInformeNatureza = QStringLiteral("Informe natureza do declarante.");

// For these two natures RegraOutroEstabelecimento answers Travado when another establishment is
// found; for other codes it answers Recusado.
bool naturezaQueDivide(int codigo) {
    return codigo == 1 || codigo == 2;
}

} // namespace

TRegrasNovaDeclaracao::TRegrasNovaDeclaracao(TZorv& zorv, TColecaoZorv& colecao)
    : m_zorv(zorv), m_colecao(colecao) {}

// The kind is set before the natures are refreshed, and code 9 is looked up in the refreshed list,
// so the order of the three calls matters. A company gets no nature here: that waits for
// MudaNatureza or Confirma.
void TRegrasNovaDeclaracao::SetPessoaFisica(bool pf) {
    m_pf = pf;
    m_zorv.GetContribuinte().SetTipo(pf ? 1 : 2);
    m_zorv.AtualizaNaturezas();
    if (pf)
        m_zorv.SetNaturezaRegistrandoErro(m_zorv.GetNaturezas().BuscaPorCodigo(9));
}

// The brace lists follow the order of Indicador, so nature 1 shows PlanoSaude and Remessa and
// nothing else. A person returns before the switch, whatever the nature. Codes without a case, -1
// among them, keep the zeroed array and show no box.
TRegrasNovaDeclaracao::Marcas TRegrasNovaDeclaracao::IndicadoresVisiveis(bool pf, int natureza) {
    Marcas m{};
    if (pf) {
        m[ServicoNotarial] = m[PlanoSaude] = m[Remessa] = true;
        return m;
    }
    // Health plan, fund/club, depositary, remittance, ostensible partner, Copa.
    switch (natureza) {
    case 0:
    case 8:
        m = {true, true, true, true, true, true, false};
        break;
    case 1:
    case 2:
        m = {true, false, false, true, false, false, false};
        break;
    case 3:
    case 4:
        m = {true, true, true, true, false, false, false};
        break;
    default:
        break;
    }
    return m;
}

bool TRegrasNovaDeclaracao::PlanoSaudeHabilitado(bool pf, bool servicoNotarial) {
    return !pf || servicoNotarial;
}

// Blank text counts as empty. Zero is a real nature code, so a company's test is for a negative
// value and not for zero.
bool TRegrasNovaDeclaracao::OkHabilitado(bool pf, const QString& ni, const QString& nome, int natureza) {
    if (ni.trimmed().isEmpty() || nome.trimmed().isEmpty())
        return false;
    return pf || natureza >= 0;
}

// Only nine characters with slashes at positions 1 and 4 are touched: "5/03/2012" becomes
// "05/03/2013". A full "05/03/2012" has ten characters and comes back unchanged, as does a short
// date that already ends in 2013.
QString TRegrasNovaDeclaracao::CompletaData(const QString& texto) {
    if (texto.size() != 9 || texto.at(1) != u'/' || texto.at(4) != u'/' || texto.right(4) == u"2013")
        return texto;
    // Day "0" is replaced whole, because putting a zero before it would give "00".
    const QString dia = texto.left(1) == u"0" ? QStringLiteral("01") : u'0' + texto.left(1);
    return dia + texto.mid(1, 4) + QStringLiteral("2013");
}

QString TRegrasNovaDeclaracao::NiCompleto(const QString& digitos) const {
    return ZerosEsquerda(digitos, m_pf ? 11 : 14);
}

void TRegrasNovaDeclaracao::MudaNatureza(int natureza) {
    if (natureza == 8)
        TErro(Msg::MudancaNaturezaJuridica, QString(), TErro::Informacao, TErro::BotaoOk, 11005).Exibe();
    // The test keeps -1 away from the cast, which would turn it into code 255.
    if (natureza >= 0)
        m_zorv.SetNaturezaRegistrandoErro(m_zorv.GetNaturezas().BuscaPorCodigo(quint8(natureza)));
}

// False covers two cases: a year that SetAnoCalendario refused, whose error was shown, and an
// accepted year other than 2013. True comes only after the 2013 message.
bool TRegrasNovaDeclaracao::MudaAno(const QString& ano) {
    try {
        m_zorv.SetAnoCalendario(ano);
    } catch (const TErro& erro) {
        erro.Exibe();
        return false;
    }
    if (ano != QStringLiteral("2013"))
        return false;
    uiHooks().showMessage(
        TErro::FormataMensagem(m_pf ? Msg::DeclaracaoDeveSerEspolio : Msg::DeclaracaoDeveSerExtincao, ano),
        kTituloNova, UiHooks::IconQuestion);
    return true;
}

TRegrasNovaDeclaracao::Estabelecimento TRegrasNovaDeclaracao::VerificaAno() {
    if (m_zorv.GetContribuinte().GetNiBase().isEmpty() || m_colecao.Existe(m_zorv))
        return Estabelecimento::Nenhum;
    return RegraOutroEstabelecimento();
}

// A number already in the catalogue still answers true with Nenhum: the duplicate is reported
// later, by Confirma. The other-establishment rule runs only for a number that is not there yet.
bool TRegrasNovaDeclaracao::SaiNi(const QString& digitos, Estabelecimento& estabelecimento) {
    estabelecimento = Estabelecimento::Nenhum;
    m_zorv.SetZorvDk(QString());
    if (digitos.trimmed().isEmpty()) {
        TErro(m_pf ? Msg::NumeroInscricaoCpfObrigatorio : Msg::NumeroInscricaoCnpjObrigatorio).Exibe();
        return false;
    }
    try {
        m_zorv.GetContribuinte().AtribuiNi(NiCompleto(digitos));
    } catch (const EContribuinteInvalido& erro) {
        erro.Exibe();
        return false;
    }
    if (!m_colecao.Existe(m_zorv))
        estabelecimento = RegraOutroEstabelecimento();
    return true;
}

// The copy into m_zorv comes first, so the nature tested below is read from the declaration after
// that call. A person skips the rule, and so does a company for which nothing was copied.
TRegrasNovaDeclaracao::Estabelecimento TRegrasNovaDeclaracao::RegraOutroEstabelecimento() {
    if (m_pf || !m_colecao.CopiaDadosOutroEstabelecimento(m_zorv))
        return Estabelecimento::Nenhum;
    if (naturezaQueDivide(m_zorv.GetCodigoNatureza()))
        return Estabelecimento::Travado;
    QString base;
    m_colecao.NiOutroEstabelecimento(m_zorv, base);
    // The base comes without its check digits; they are computed here so that the message can show
    // the complete, formatted number.
    QString outro = base + TNiContribuinte::CalculaDigitosNi(base);
    TNiContribuinte::FormataNi(outro);
    TErro(Msg::JaExisteDeclaracaoCnpjNoAno, outro + u';' + m_zorv.GetAnoCalendario()).Exibe();
    return Estabelecimento::Recusado;
}

TRegrasNovaDeclaracao::Marcas TRegrasNovaDeclaracao::MarcasDaDeclaracao() const {
    Marcas m{};
    m[PlanoSaude] = m_zorv.GetPlanoSaude() != 0;
    m[FundoClube] = m_zorv.GetAdministradoraFundos() != 0;
    m[Depositario] = m_zorv.GetDepositarioJudicial() != 0;
    m[Remessa] = m_zorv.Remessa != 0;
    m[Ostensivo] = m_zorv.GetSocioOstensivo() != 0;
    m[Copa] = m_zorv.GetCopa() != 0;
    m[ServicoNotarial] = m_zorv.GetServicoNotarial() != 0;
    return m;
}

// Counterpart of MarcasDaDeclaracao: a new Indicador has to be added to both, or a mark read from
// the declaration would be lost when it is written back.
void TRegrasNovaDeclaracao::AplicaMarcas(const Marcas& m) {
    m_zorv.SetPlanoSaude(m[PlanoSaude] ? 1 : 0);
    m_zorv.SetServicoNotarial(m[ServicoNotarial] ? 1 : 0);
    m_zorv.SetAdministradoraFundos(m[FundoClube] ? 1 : 0);
    m_zorv.SetDepositarioJudicial(m[Depositario] ? 1 : 0);
    m_zorv.Remessa = m[Remessa] ? 1 : 0;
    m_zorv.SetSocioOstensivo(m[Ostensivo] ? 1 : 0);
    m_zorv.SetCopa(m[Copa] ? 1 : 0);
}

QString TRegrasNovaDeclaracao::TextoNatureza() const {
    return m_pf ? QStringLiteral("CPF") : QStringLiteral("CNPJ");
}

bool TRegrasNovaDeclaracao::Confirma(const Escolhas& e, Campo& foco) {
    foco = Campo::Nenhum;
    // Both summaries are zeroed before any check, so a refused confirmation leaves them zeroed
    // too.
    m_zorv.GetResumo()->Zera();
    m_zorv.GetResumoTotal()->Zera();
    if (e.ni.trimmed().isEmpty())
        return false;

    TContribuinte& declarante = m_zorv.GetContribuinte();
    try {
        declarante.AtribuiNi(NiCompleto(e.ni));
        // A company without a nature is let through here and refused further down, after the name,
        // so the name's message comes first.
        if (!m_pf && e.natureza >= 0)
            m_zorv.SetNaturezaRegistrandoErro(m_zorv.GetNaturezas().BuscaPorCodigo(quint8(e.natureza)));
        AplicaMarcas(e.marcas);
        m_zorv.SetAnoCalendario(e.ano);
        m_zorv.SetSituacaoEspecial(e.sim ? 1 : 0);
    } catch (const EContribuinteInvalido& erro) {
        erro.Exibe();
        foco = Campo::Ni;
        return false;
    } catch (const TErro& erro) {
        erro.Exibe();
        return false;
    }

    if (e.nome.trimmed().isEmpty()) {
        uiHooks().showMessage(m_pf ? QStringLiteral("Nome inválido ou ausente.")
                                   : QStringLiteral("Nome empresarial inválido ou ausente."),
                              QStringLiteral("Erro"), UiHooks::IconError);
        foco = Campo::Nome;
        return false;
    }
    try {
        declarante.Nome.SetTexto(e.nome);
    } catch (const EContribuinteInvalido& erro) {
        erro.Exibe();
        foco = Campo::Nome;
        return false;
    }
    if (!m_pf && e.natureza < 0) {
        uiHooks().showMessage(kInformeNatureza, QStringLiteral("Erro"), UiHooks::IconError);
        foco = Campo::Natureza;
        return false;
    }

    m_zorv.SetZorvDk(QString());
    // Existe takes its key from the declaration, so this check must follow the number and year
    // stored above.
    if (m_colecao.Existe(m_zorv)) {
        TErro(m_pf ? Msg::JaExisteDeclaracaoCpf : Msg::JaExisteDeclaracaoCnpj,
              declarante.GetNiFormatado() + u';' + m_zorv.GetAnoCalendario())
            .Exibe();
        foco = Campo::Ni;
        return false;
    }
    // The marks to write at the end. After Travado they are read back from the declaration;
    // otherwise the final AplicaMarcas would put the dialog's boxes over the copied indicators.
    Marcas marcas = e.marcas;
    switch (RegraOutroEstabelecimento()) {
    case Estabelecimento::Recusado:
        foco = Campo::Ni;
        return false;
    case Estabelecimento::Travado:
        // The other establishment's nature and indicators hold.
        marcas = MarcasDaDeclaracao();
        break;
    case Estabelecimento::Nenhum:
        break;
    }

    const QString pergunta = QStringLiteral("Confirma a criação da declaração ") + TextoNatureza() +
                             QStringLiteral(": ") + declarante.GetNiFormatado() + u'?';
    if (uiHooks().showMessage(pergunta, QStringLiteral("Criar nova Zorv"),
                              UiHooks::IconQuestion | UiHooks::ButtonsYesNo) != UiHooks::ResultYes)
        return false;

    m_zorv.SetZorvDk(QString());
    if (m_pf) {
        m_zorv.SetCodigoNaturezaRegistrandoErro(9);
        m_zorv.SetNaturezaRegistrandoErro(m_zorv.GetNaturezas().BuscaPorCodigo(9));
        // Type and date of the event count only with the special situation. Without it they are
        // reset to 0 and empty, even if the dialog still holds older values.
        m_zorv.TipoEvento = qint16(e.sim ? e.tipoEvento : 0);
    }
    m_zorv.SetDataEvento(e.sim ? e.dataEvento : QString());
    AplicaMarcas(marcas);
    try {
        m_colecao.Inclui(m_zorv);
    } catch (const EInclusaoNaoConcluida&) {
        // Shown and undone: the dialog stays.
        return false;
    } catch (const TErro& erro) {
        erro.Exibe();
        return false;
    }
    return true;
}

} // namespace zorv

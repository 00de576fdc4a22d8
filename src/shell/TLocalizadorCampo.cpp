/*
 * Turns a finding's target code into calls on the editor that switch the page, position the record
 * and queue the focus. PosicionaCampo settles single codes in its switch and hands ranges of codes
 * to Declarante, FundoOuProcesso and Justica. Those three mostly follow one order: leave the
 * income-statement page through DeixaComprovante, show the target page, position the record, then
 * call Foca. The class keeps no state of its own and asks the editor again which page is active
 * before focusing, so a page that did not come up ends without a focus.
 */
#include "shell/TLocalizadorCampo.h"

#include "model/CodigoObjeto.h"

namespace zorv {

namespace {

// A control and, for the value grids, the tab of the item pages that holds it.
struct CampoDoItem {
    Ctl controle;
    std::optional<Ctl> aba;
};

// The fields of a beneficiary group in the order of its codes: retention
// code, number, name, then the three value grids.
CampoDoItem campoDoItem(Obj objeto, Obj primeiro) {
    // One table serves the declarant, fund and court groups, because the row is the distance from
    // the group's first code: the third code of a group gives index 2, the name edit, with no tab.
    // The rows must keep the order of the codes, and the caller must pass a code of the group, as
    // the index is not checked.
    static const CampoDoItem campos[] = {
        {Ctl::DblcCodRet, std::nullopt},           {Ctl::DeCpfCnpjBenef, std::nullopt},
        {Ctl::DeNomeBenef, std::nullopt},          {Ctl::DgrRendimentosDeducoes, Ctl::TSRendimentosTrib},
        {Ctl::DgcCompensacao, Ctl::TSCompensacao}, {Ctl::DgsSubJudiceDeducoes, Ctl::TSSubJudice}};
    return campos[NumeroObjeto(objeto) - NumeroObjeto(primeiro)];
}

bool entre(Obj objeto, Obj primeiro, Obj ultimo) {
    // Both ends belong to the range. The test relies on the numeric order of Obj, so renumbering a
    // code can move it to another branch of PosicionaCampo.
    return objeto >= primeiro && objeto <= ultimo;
}

} // namespace

bool TLocalizadorCampo::PaginaAtiva(Ctl pagina) const {
    return m_editor.PaginaAtiva() == pagina;
}

bool TLocalizadorCampo::MostraPagina(Ctl pagina) {
    m_editor.MostraPagina(pagina);
    return PaginaAtiva(pagina);
}

bool TLocalizadorCampo::DeixaComprovante() {
    // The statement is validated and stored only while its page is active. On false the callers
    // return before any page switch, which leaves the user on the statement.
    return !PaginaAtiva(Ctl::TsComprovante) || m_editor.ValidaESalvaComprovante();
}

void TLocalizadorCampo::Foca(Ctl pagina, Ctl frame, Ctl controle, std::optional<Ctl> aba) {
    // Callers ignore the result of MostraPagina, so this test is what stops a focus on a page that
    // did not become active.
    if (PaginaAtiva(pagina))
        m_editor.FocaDepois(frame, controle, aba);
}

void TLocalizadorCampo::Foca(Ctl pagina, Ctl frame, Obj objeto, Obj primeiro) {
    const CampoDoItem c = campoDoItem(objeto, primeiro);
    Foca(pagina, frame, c.controle, c.aba);
}

void TLocalizadorCampo::PosicionaCampo(const QString& pertence, const QString& quemEh, Obj objeto) {
    switch (objeto) {
    case Obj::Nenhum:
    case Obj::Comprovante:
        m_editor.PosicionaComprovante(quemEh);
        // The statement is loaded only when its page is active after the positioning and the name
        // edit can take the focus.
        if (PaginaAtiva(Ctl::TsComprovante) && m_editor.PodeFocar(Ctl::FrComprovante, Ctl::edtNomeBenef))
            m_editor.CarregaComprovante();
        return;
    case Obj::ItemDeclarante:
        // With the statement page active the item is positioned in place, without storing the
        // statement or changing the page; from any other page Declarante does the whole move.
        if (PaginaAtiva(Ctl::TsComprovante)) {
            m_editor.PosicionaZorvItem(IFrDeclaracao::Declarante, quemEh);
            return;
        }
        Declarante(quemEh, objeto);
        return;
    case Obj::IndicadorRemessa:
    case Obj::BeneficiarioRemessa:
    case Obj::ValorRemessa:
        MostraPagina(Ctl::tsRemessa);
        m_editor.PosicionaRemessa(pertence, QString::number(NumeroObjeto(objeto)), quemEh);
        return;
    case Obj::PaginaComprovante:
        m_editor.PosicionaComprovante(quemEh);
        MostraPagina(Ctl::TsComprovante);
        return;
    case Obj::IndicadorPlano:
    case Obj::Operadora:
    case Obj::Titular:
    case Obj::Dependente:
        MostraPagina(Ctl::tsPlanoSaude);
        m_editor.PosicionaPlanoSaude(pertence, objeto, quemEh);
        return;
    case Obj::RraDeclarante:
        MostraPagina(Ctl::tsRraDeclarante);
        m_editor.PosicionaRra(pertence, quemEh, Obj::RraDeclarante);
        return;
    case Obj::RraJustica:
        MostraPagina(Ctl::tsRraJustica);
        m_editor.PosicionaRra(pertence, quemEh, Obj::RraJustica);
        return;
    default:
        break;
    }
    // Evento lies outside the range and is tested by itself. These codes only bring up the page:
    // no record is positioned and no field gets the focus.
    if (entre(objeto, Obj::Ni, Obj::RespEmail) || objeto == Obj::Evento)
        MostraPagina(Ctl::TsInformacoes);
    else if (entre(objeto, Obj::CodigoDeclarante, Obj::SubJudiceDeclarante) ||
             entre(objeto, Obj::Isentos, Obj::OutrosDescricao))
        Declarante(quemEh, objeto);
    else if (objeto == Obj::Administrador || entre(objeto, Obj::NumeroFundo, Obj::SubJudiceFundo))
        FundoOuProcesso(pertence, quemEh, objeto);
    else if (objeto == Obj::Depositario || entre(objeto, Obj::Advogado, Obj::SubJudiceJustica))
        Justica(pertence, quemEh, objeto);
    // The numbers Obj does not name (1, 45, 47 to 49, above 58) name no field.
}

void TLocalizadorCampo::Declarante(const QString& quemEh, Obj objeto) {
    if (!DeixaComprovante())
        return;
    MostraPagina(Ctl::TsBeneficiariosZorv);
    m_editor.PosicionaZorvItem(IFrDeclaracao::Declarante, quemEh);
    const Ctl pagina = Ctl::TsBeneficiariosZorv;
    const Ctl frame = Ctl::FrBeneficiariosZorv;
    if (entre(objeto, Obj::CodigoDeclarante, Obj::SubJudiceDeclarante)) {
        Foca(pagina, frame, objeto, Obj::CodigoDeclarante);
    } else if (objeto == Obj::Isentos) {
        Foca(pagina, frame, Ctl::DgsRendimentosIsentos, Ctl::TsRendimentosIsentos);
    } else if (objeto == Obj::OutrosSemValor || objeto == Obj::OutrosDescricao) {
        // The frame is entered before the focus is queued, and only for these two edits; the grid
        // of exempt income above needs just its tab.
        m_editor.FrameEnter(IFrDeclaracao::Declarante);
        Foca(pagina, frame,
             objeto == Obj::OutrosSemValor ? Ctl::edtAnualOutros : Ctl::edtAnualEspecificarOutros,
             Ctl::TsRendimentosIsentos);
    }
}

void TLocalizadorCampo::FundoOuProcesso(const QString& pertence, const QString& quemEh, Obj objeto) {
    // The type picks the annex: 1 leads to the court page and its frame, any other value from 0 up
    // to the funds page. A negative type ends the search.
    const int tipo = m_editor.TipoDaFonte(pertence);
    if (tipo < 0)
        return; // neither annex tab holds a collection
    const bool justica = tipo == 1;
    const IFrDeclaracao::Quadro quadro = justica ? IFrDeclaracao::Justica : IFrDeclaracao::Fundos;
    const Ctl pagina = justica ? Ctl::TsAdvogado : Ctl::TsFundos;
    // Visibility is tested before DeixaComprovante, so a hidden annex page does not cause the
    // statement to be stored.
    if (!(justica ? m_editor.JusticaVisivel() : m_editor.FundosVisivel()))
        return;
    if (!DeixaComprovante())
        return;
    MostraPagina(pagina);
    if (objeto == Obj::Administrador)
        return;
    // For the fund's number and name, quemEh is the key of the annex record itself. For the other
    // fields pertence is the annex and quemEh an item within it, so the annex is positioned first.
    // An item key of "0" skips the item, yet the field is still focused.
    if (objeto == Obj::NumeroFundo || objeto == Obj::NomeFundo) {
        m_editor.PosicionaAnexo(quadro, quemEh, tipo);
    } else {
        m_editor.PosicionaAnexo(quadro, pertence, tipo);
        if (quemEh != QStringLiteral("0"))
            m_editor.PosicionaZorvItem(quadro, quemEh);
    }
    const Ctl frame = justica ? Ctl::FrBeneficiariosAdv : Ctl::FrBeneficiariosAnexo;
    if (objeto == Obj::NumeroFundo)
        Foca(pagina, frame, Ctl::DeCnpjFundo);
    else if (objeto == Obj::NomeFundo)
        Foca(pagina, frame, Ctl::DeNomeFundo);
    else
        Foca(pagina, frame, objeto, Obj::CodigoFundo);
}

void TLocalizadorCampo::Justica(const QString& pertence, const QString& quemEh, Obj objeto) {
    const int tipo = m_editor.TipoDaFonte(pertence);
    if (tipo < 0 || !m_editor.JusticaVisivel())
        return;
    const IFrDeclaracao::Quadro quadro = IFrDeclaracao::Justica;
    // A depositary sought from the statement page is first positioned in place, with no call to
    // DeixaComprovante. The item is tried only once the annex was found, and an exception counts
    // as not found; only then is the court page shown.
    if (objeto == Obj::Depositario && PaginaAtiva(Ctl::TsComprovante)) {
        bool achou = false;
        try {
            achou =
                m_editor.PosicionaAnexo(quadro, pertence, tipo) && m_editor.PosicionaZorvItem(quadro, quemEh);
        } catch (...) {
            achou = false;
        }
        if (!achou)
            MostraPagina(Ctl::TsAdvogado);
        return;
    }
    if (!DeixaComprovante())
        return;
    MostraPagina(Ctl::TsAdvogado);
    if (objeto == Obj::Depositario)
        return;
    // The two lawyer fields belong to the annex record, so no item is positioned and the type is
    // fixed at 1. The remaining codes use the type found for pertence and then go to the item
    // quemEh.
    if (objeto == Obj::Advogado || objeto == Obj::NomeAdvogado) {
        m_editor.PosicionaAnexo(quadro, pertence, 1);
    } else {
        m_editor.PosicionaAnexo(quadro, pertence, tipo);
        m_editor.PosicionaZorvItem(quadro, quemEh);
    }
    const Ctl frame = Ctl::FrBeneficiariosAdv;
    if (objeto == Obj::Advogado)
        Foca(Ctl::TsAdvogado, frame, Ctl::DeCpfCnpjAdvogado);
    else if (objeto == Obj::NomeAdvogado)
        Foca(Ctl::TsAdvogado, frame, Ctl::DeNomeAdvogado);
    else
        Foca(Ctl::TsAdvogado, frame, objeto, Obj::CodigoJustica);
}

} // namespace zorv

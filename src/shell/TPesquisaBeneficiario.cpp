/*
 * Runs a beneficiary search and turns its rows into column texts and locate calls. Inicializa must
 * come first: it stores the declaration that Executa needs and from which NovoItem builds the work
 * item that checks the criteria. Executa then fills m_linhas, and m_podePosicionar lets Posiciona
 * work only after a search that found rows outside the selection mode. The static column functions
 * depend just on the row they receive, mainly on its fonteDk and inTipo.
 */
#include "shell/TPesquisaBeneficiario.h"

#include "model/TErro.h"
#include "model/TNiContribuinte.h"
#include "model/TZorv.h"
#include "model/TZorvItem.h"

namespace zorv {

TPesquisaBeneficiario::TPesquisaBeneficiario() = default;

// Defined here because the header only forward-declares TZorvItem, and the unique_ptr member needs
// the complete type to delete it.
TPesquisaBeneficiario::~TPesquisaBeneficiario() = default;

void TPesquisaBeneficiario::Inicializa(TZorv& zorv, TEscopoPesquisa modo, bool selecao,
                                       PosicionaCampoFn aoPosicionar) {
    m_zorv = &zorv;
    m_modo = modo;
    m_selecao = selecao;
    m_aoPosicionar = std::move(aoPosicionar);
    // Needs m_zorv already set, since the work item is built from it.
    NovoItem();
    Limpa();
}

void TPesquisaBeneficiario::NovoItem() {
    // Empty criteria are no criteria: the work item takes them.
    m_item = std::make_unique<TZorvItem>(m_zorv, m_zorv);
    m_item->GetBeneficiario().Opcional = true;
    m_item->GetBeneficiario().Nome.Opcional = true;
}

void TPesquisaBeneficiario::Finaliza() {
    Limpa();
    m_item.reset();
    m_aoPosicionar = nullptr;
    m_zorv = nullptr;
}

void TPesquisaBeneficiario::Limpa() {
    // References to rows taken from Linhas() become invalid here.
    m_linhas.clear();
    m_podePosicionar = false;
}

bool TPesquisaBeneficiario::Executa(TCriteriosPesquisa criterios) {
    Limpa();
    if (!m_zorv)
        return false;
    // The parameter is a copy, so the scope and mode fixed by Inicializa replace the caller's
    // values without touching the caller's object.
    criterios.modo = m_modo;
    criterios.selBeneficiario = m_selecao;
    // The rules' own errors, raised before anything runs; a name's rules
    // follow the kind of this search's number only.
    NovoItem();
    // Only rule 0, the complete number or the exact name, is checked on the work item; text under
    // another rule goes to the statement unchecked.
    if (criterios.regraNumero == 0 && !criterios.numero.isEmpty())
        m_item->GetBeneficiario().AtribuiNi(criterios.numero);
    if (criterios.regraNome == 0 && !criterios.nome.isEmpty())
        m_item->GetBeneficiario().Nome.SetTexto(criterios.nome);

    const TConsultaMontada consulta = TConsultaPesquisaBeneficiario::Monta(criterios);
    if (!TConsultaPesquisaBeneficiario::Executa(consulta, m_linhas))
        return false;
    if (m_linhas.empty()) {
        TErro(Msg::NenhumRegistroEncontrado, QString(), TErro::Aviso, TErro::BotaoOk, 0).Exibe();
        return false;
    }
    m_podePosicionar = !m_selecao;
    return true;
}

bool TPesquisaBeneficiario::Posiciona(const TLinhaPesquisa& linha) const {
    if (!m_podePosicionar || m_selecao || m_linhas.empty() || !m_aoPosicionar)
        return false;
    // The first call opens the annex and beneficiary with no item target; a row without a positive
    // fonteDk stops there and still counts as located.
    m_aoPosicionar(QString::number(linha.fonteDk), CpfCnpj(linha), Obj::Nenhum);
    if (linha.fonteDk <= 0)
        return true;
    const Obj objeto = Objeto(linha);
    // RRA items pass their own key first and "-1" second; the others pass annex, then item. With
    // itemDk 7, a row of fonteDk 1 and inTipo 1 sends ("7", "-1"), while fonteDk 3 and inTipo 0
    // sends ("3", "7").
    if (objeto == Obj::RraDeclarante || objeto == Obj::RraJustica)
        m_aoPosicionar(QString::number(linha.itemDk), QStringLiteral("-1"), objeto);
    else
        m_aoPosicionar(QString::number(linha.fonteDk), QString::number(linha.itemDk), objeto);
    return true;
}

QString TPesquisaBeneficiario::CpfCnpj(const TLinhaPesquisa& linha) {
    // The row holds the number without its check digits, so they are computed and appended before
    // FormataNi edits the text in place.
    QString ni = linha.nrPfPj + TNiContribuinte::CalculaDigitosNi(linha.nrPfPj);
    TNiContribuinte::FormataNi(ni);
    return ni;
}

QString TPesquisaBeneficiario::NiFonte(const TLinhaPesquisa& linha) {
    if (linha.inTipo != 0)
        return linha.fonte; // a process number, as stored
    QString ni = linha.fonte + TNiContribuinte::CalculaDigitosNi(linha.fonte);
    TNiContribuinte::FormataNi(ni);
    return ni;
}

QString TPesquisaBeneficiario::Origem(const TLinhaPesquisa& linha) {
    // Uses the same fonteDk and inTipo cases as Objeto, so a new kind of row must be added to
    // both. For example, fonteDk 3 with inTipo 1 gives "JUST", and fonteDk 0 gives an empty text.
    if (linha.fonteDk == 1) {
        switch (linha.inTipo) {
        case 0:
            return QStringLiteral("DEC");
        case 1:
            return QStringLiteral("RRA DEC");
        case 2:
            return QStringLiteral("RRA PROC");
        default:
            return {};
        }
    }
    if (linha.fonteDk > 1 && linha.inTipo == 0)
        return QStringLiteral("FCI");
    if (linha.fonteDk >= 2 && linha.inTipo == 1)
        return QStringLiteral("JUST");
    return {};
}

Obj TPesquisaBeneficiario::Objeto(const TLinhaPesquisa& linha) {
    if (linha.fonteDk == 1) {
        switch (linha.inTipo) {
        case 0:
            return Obj::CodigoDeclarante;
        case 1:
            return Obj::RraDeclarante;
        case 2:
            return Obj::RraJustica;
        default:
            return Obj::Nenhum;
        }
    }
    // The rows that Origem labels "FCI" and "JUST" share this one target.
    if ((linha.fonteDk > 1 && linha.inTipo == 0) || (linha.fonteDk >= 2 && linha.inTipo == 1))
        return Obj::CodigoFundo;
    return Obj::Nenhum;
}

QString TPesquisaBeneficiario::Titulo(TEscopoPesquisa modo) {
    switch (modo) {
    case TEscopoPesquisa::Fundos:
        return QStringLiteral("Pesquisar beneficiários de fundo ou clube de investimento");
    case TEscopoPesquisa::Processos:
        return QStringLiteral(
            "Pesquisar beneficiários de justiça de trabalho/federal/estadual/Distrito Federal");
    case TEscopoPesquisa::Declarante:
        return QStringLiteral("Pesquisar beneficiários de declarante");
    case TEscopoPesquisa::Declaracao:
        break;
    }
    return QStringLiteral("Pesquisar beneficiários");
}

QString TPesquisaBeneficiario::TituloNiFonte(TEscopoPesquisa modo) {
    if (modo == TEscopoPesquisa::Declaracao)
        return QStringLiteral("Fonte pagadora/Processo");
    return modo == TEscopoPesquisa::Processos ? QStringLiteral("Processo") : QStringLiteral("Fonte pagadora");
}

int TPesquisaBeneficiario::LarguraNome() const {
    // The selection mode hides the code, annex number and origin columns, leaving the widest name;
    // the whole-declaration scope also shows the origin, so its name column is the narrowest.
    if (m_selecao)
        return 72;
    return m_modo == TEscopoPesquisa::Declaracao ? 60 : 71;
}

const QStringList& TPesquisaBeneficiario::RegrasNumero() {
    // The order matters: the first entry must remain the complete number, which Executa tests as
    // rule 0. The same holds for the first entry of RegrasNome.
    static const QStringList regras{QStringLiteral("Completo"), QStringLiteral("Parte inicial do CPF"),
                                    QStringLiteral("Parte inicial do CNPJ"), QStringLiteral("Somente PF"),
                                    QStringLiteral("Somente PJ")};
    return regras;
}

const QStringList& TPesquisaBeneficiario::RegrasNome() {
    static const QStringList regras{
        QStringLiteral("Exatamente igual ao Nome/Nome empresarial"),
        QStringLiteral("Igual a parte inicial do Nome/Nome empresarial"),
        QStringLiteral("Primeira palavra igual ao início do Nome/Nome empresarial"),
        QStringLiteral("Todas as palavras em qualquer parte do Nome/Nome empresarial")};
    return regras;
}

} // namespace zorv

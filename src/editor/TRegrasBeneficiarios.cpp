/*
 * Keeps the one beneficiary item being edited in step with the stored collection: it validates,
 * stores, moves, adds and deletes, and tells the caller which control takes the focus after a
 * refusal. IniciaItens has to build the item first; until then the operations on it return a
 * neutral result. Typed texts arrive as arguments, go through AtualizaCodigo and SalvaZorvItem,
 * and MostraRecusa turns a refusal into a message and a target. An item with an empty key counts
 * as new, and the modified flags decide whether a store is needed. AtualizaBotoes relies on the
 * counters AtualizaContador leaves behind.
 */
#include "editor/TRegrasBeneficiarios.h"

#include "model/TBeneficiarioZorv.h"
#include "model/TCodigoRetencao.h"
#include "model/TErro.h"
#include "model/TNiContribuinte.h"
#include "model/TZorv.h"
#include "model/TZorvAnexo.h"
#include "model/TZorvItem.h"
#include "model/Util.h"
#include "persistence/TColecaoAnexo.h"
#include "persistence/TColecaoCodigoRetencao.h"
#include "persistence/TColecaoZorvItem.h"
#include "platform/hooks/UiHooks.h"

namespace zorv {

namespace {

// The values GetTipo is compared with, for beneficiaries and for the declarant alike. A type not
// known yet matches neither, so code testing for one of them must not assume the other.
constexpr quint8 kPessoa = 1;
constexpr quint8 kEmpresa = 2;
constexpr qint32 kContextoVigencia = 50600;

// The refusals of the number typed as CPF or CNPJ.
bool recusaDoNi(Msg s) {
    return s == Msg::CpfCnpjInvalido || s == Msg::CpfInvalido || s == Msg::CnpjInvalido;
}

// The refusals of a code used outside its period (TZorvItem::ValidaVigenciaCodigo).
bool recusaDeVigencia(Msg s) {
    return s == Msg::VigenciaSoPessoaJuridica || s == Msg::VigenciaCodigoExtinto ||
           s == Msg::VigenciaDesdeFevereiro2003 || s == Msg::VigenciaDesdeMarco2003;
}

void mostra(Msg codigo, const QString& args, quint8 tipo, qint32 contexto = 0) {
    TErro::ExibeMensagem(TErro::FormataMensagem(codigo, args), tipo, TErro::BotaoOk, contexto);
}

// Clears the flag of the guard when the move ends, also through an exception.
struct Guarda {
    bool& flag;
    explicit Guarda(bool& f) : flag(f) { flag = true; }
    ~Guarda() { flag = false; }
};

} // namespace

TRegrasBeneficiarios::TRegrasBeneficiarios(TBeneficiariosInstancia instancia)
    : m_instancia(std::move(instancia)) {}

TRegrasBeneficiarios::~TRegrasBeneficiarios() = default;

bool TRegrasBeneficiarios::ItemGravado() const {
    return m_item && !m_item->GetChave().isEmpty();
}

// Runs after each load, store or clear, so the item starts out as having nothing to save. Both
// flags matter, because SalvaZorvItem stores when either one is set. Remembering the number keeps
// TrazNomeConhecido from looking up a name for a number that was just loaded with one.
void TRegrasBeneficiarios::MarcaNaoModificado() {
    if (!m_item)
        return;
    m_item->SetModificado(false);
    m_item->GetBeneficiario().SetModificado(false);
    m_niNomeado = m_item->GetBeneficiario().GetNi();
}

void TRegrasBeneficiarios::IniciaItens() {
    if (!m_anexoItens || !m_zorv)
        return;
    m_itens = m_anexoItens->GetItens();
    m_itens->SetSomenteLeitura(false);
    m_itens->Quantidade();
    m_item = std::make_unique<TZorvItem>(m_zorv, m_anexoItens);
    m_item->IndicadorAnexo = m_instancia.IndicadorAnexo;
    m_item->SetErros(m_zorv->GetErros());
    // The indicator is 1 only for the Justica instance; SalvaZorvItem reads it to tolerate a blank
    // beneficiary there. AtualizaCodigo sets it again before validating.
    m_item->IndicadorProcesso = m_instancia.Tipo == TBeneficiariosInstancia::Justica ? 1 : 0;
    // Holds the item that was on screen when Adiciona started a new one. It has no key until then,
    // and an empty key tells Navega there is nothing to go back to.
    m_linhaAtual = std::make_unique<TZorvItem>(m_zorv, m_anexoItens);
    m_linhaAtual->IndicadorAnexo = m_instancia.IndicadorAnexo;
    m_item->Limpa();
    MarcaNaoModificado();
    m_posicao = 0;
    m_total = 0;
    if (AoTrocarItem)
        AoTrocarItem();
}

void TRegrasBeneficiarios::LiberaItem() {
    // The controls let go of the item before it goes.
    std::unique_ptr<TZorvItem> velho = std::move(m_item);
    m_itens = nullptr;
    // While the callback runs m_item is already null but the old object still lives in velho, so a
    // handler sees that there is no item and can still detach from the old one. A second call
    // finds velho empty and stays silent.
    if (velho && AoTrocarItem)
        AoTrocarItem();
    velho.reset();
    m_linhaAtual.reset();
}

// Returns the "position/total" text and refreshes m_posicao and m_total, which AtualizaBotoes and
// Navega use afterwards. The text is empty when there is no item, no collection or no source key.
QString TRegrasBeneficiarios::AtualizaContador(const QString& textoCpf) {
    if (!m_item || !m_itens || !m_anexoItens || m_anexoItens->GetFonteDk().isEmpty())
        return QString();
    const int fonte = m_anexoItens->GetFonteDk().toInt();
    m_posicao = 0;
    m_total = m_itens->QuantidadeBeneficiarios(fonte);
    if (!m_item->GetChave().isEmpty())
        m_posicao = m_itens->PosicaoItem(fonte, m_item->GetChave().toInt());
    if (!textoCpf.isEmpty() && m_posicao != 0) {
        // Only the displayed position is capped: position 6 of 5 reads "5/5", while m_posicao
        // stays 6.
        const int mostrada = m_posicao > m_total ? m_total : m_posicao;
        return QStringLiteral("%1/%2").arg(mostrada).arg(m_total);
    }
    // A new item, or one whose number was erased, counts as one past the stored ones. With 5
    // stored the text is "6/6", and m_total is then 6, not 5.
    m_total += 1;
    m_posicao = m_total;
    return QStringLiteral("%1/%1").arg(m_total);
}

TRegrasBeneficiarios::Botoes TRegrasBeneficiarios::AtualizaBotoes(const QString& textoCpf) const {
    Botoes b;
    // The new item sits at the end of the count, so at 6 of 6 the backward buttons work and the
    // forward ones do not.
    b.Primeiro = b.Anterior = m_posicao > 1;
    b.Ultimo = b.Proximo = m_posicao < m_total;
    b.Exclui = !textoCpf.isEmpty();
    b.Inclui = true;
    // An empty list shows its new item as 1 of 1, so a total of zero alone would not detect it.
    // The search is therefore also off at position 1 without a number.
    b.Pesquisa = !(m_total == 0 || (m_posicao == 1 && textoCpf.isEmpty()));
    return b;
}

// Stores what is pending, then moves. False means the item stayed where it was; recusa is filled
// only when a refused or incomplete store was the reason, not when a move was already running.
bool TRegrasBeneficiarios::Navega(Direcao direcao, const QString& textoCpf, const QString& textoNome,
                                  const QString& textoCombo, Recusa* recusa) {
    if (m_navegando || !m_item || !m_itens)
        return false;
    // Messages and the AposMover callback run inside the move and could ask for another one; while
    // the flag is up such a nested call returns false at once.
    Guarda guarda(m_navegando);
    bool gravado = ItemGravado();
    if (!gravado && NovoDigitado(textoCpf, textoNome)) {
        // What was typed into a new item is never dropped by a move.
        const Recusa r = GravaComoInclusao(textoCpf, textoNome, textoCombo);
        // An accepted result is not enough, since SalvaZorvItem also returns without error when it
        // stored nothing. Only a key proves that the new item reached the collection.
        if (!r.Ok() || !ItemGravado()) {
            if (recusa)
                *recusa = r;
            return false;
        }
        // Stored, it moves as every stored item does.
        gravado = true;
    }
    if (gravado) {
        // The move waits for a successful store: a change is never overwritten unseen.
        Recusa r = SalvaZorvItem();
        if (!r.Ok()) {
            r = MostraRecusa(r, textoCpf, textoNome);
            if (recusa)
                *recusa = r;
            return false;
        }
    }
    switch (direcao) {
    case Direcao::Primeiro:
        m_itens->Primeiro(m_item.get());
        m_posicao = 1;
        break;
    case Direcao::Anterior:
        // Going back from an untouched new item returns to the one Adiciona left, not to a
        // neighbour of an item that has no place in the collection. The position drops by one as
        // usual, for example from 4 of 4 to 3.
        if (!gravado && m_linhaAtual && !m_linhaAtual->GetChave().isEmpty())
            m_linhaAtual->CopiaPara(*m_item);
        else
            m_itens->Anterior(m_item.get());
        if (m_posicao > 1)
            --m_posicao;
        break;
    case Direcao::Proximo:
        m_itens->Proximo(m_item.get());
        if (m_posicao < m_total)
            ++m_posicao;
        break;
    case Direcao::Ultimo:
        m_itens->Ultimo(m_item.get());
        // Counted afresh because m_total may include the new item, which is not stored.
        m_posicao = m_itens->QuantidadeBeneficiarios(m_anexoItens->GetFonteDk().toInt());
        break;
    }
    MarcaNaoModificado();
    if (AposMover)
        AposMover();
    return true;
}

void TRegrasBeneficiarios::LembraCodigoAnterior() {
    m_codigoAnterior = m_item ? m_item->GetCodigoRetencao().GetCodigo() : QString();
}

// The order of the tests is the order in which the user is led through the fields: number, name,
// code. Blanks alone count as empty.
TRegrasBeneficiarios::Foco TRegrasBeneficiarios::PrimeiroVazio(const QString& textoCpf,
                                                               const QString& textoNome,
                                                               const QString& textoCombo) {
    if (textoCpf.trimmed().isEmpty())
        return Foco::CpfCnpj;
    if (textoNome.trimmed().isEmpty())
        return Foco::Nome;
    if (textoCombo.trimmed().isEmpty())
        return Foco::Codigo;
    return Foco::Nenhum;
}

// Brings the combo's code into the item, asking first when it replaces another. SemErro covers
// three outcomes: accepted, nothing to do, and declined by the user; m_alteracaoRecusada tells the
// last one apart. On an error the former code is back in the item.
Msg TRegrasBeneficiarios::AtualizaCodigo(const QString& textoCombo) {
    m_alteracaoRecusada = false;
    if (!m_item)
        return Msg::SemErro;
    TZorvItem& item = *m_item;
    TCodigoRetencao& codigo = item.GetCodigoRetencao();
    // Copied before anything changes, since both the declined question and the failed validation
    // restore the code from here.
    auto copia = std::make_unique<TCodigoRetencao>();
    codigo.CopiaPara(*copia);
    m_codigoAnterior = codigo.GetCodigo();

    // The same code on a modified item still goes on, so it is validated again against what
    // changed around it. Two empty codes end here even when the item is modified.
    if (codigo.GetCodigo() == textoCombo && (codigo.GetCodigo().isEmpty() || !item.GetModificado()))
        return Msg::SemErro;

    // A first code replaces nothing, so no question is asked; it takes the declaration's year.
    if (codigo.GetCodigo().isEmpty()) {
        codigo.SetCodigo(textoCombo);
        codigo.Ano = m_zorv->GetAnoCalendario();
    } else if (textoCombo != codigo.GetCodigo()) {
        // A trial code with the same year and annex, looked up in the code list so that its own
        // rules can be compared with the fields the former code allowed.
        TCodigoRetencao novo;
        novo.SetCodigo(textoCombo);
        novo.Ano = codigo.Ano;
        novo.SetAnexo(codigo.GetAnexo());
        if (auto* codigos = m_anexoItens->GetCodigosRetencao())
            codigos->BuscaCodigo(novo);
        codigo.SetCodigo(textoCombo);
        const Msg r = item.ValidaCodigoRetencao(item);
        if (r == Msg::SemErro) {
            // The sterner question, about losing deductions, is asked only when the new code does
            // not accept the former one's fields and the beneficiary is not a company.
            const bool aceita = novo.AceitaCamposDe(*copia) || item.GetBeneficiario().GetTipo() == kEmpresa;
            const Msg pergunta =
                aceita ? Msg::ConfirmaAlteracaoCodigo : Msg::ConfirmaAlteracaoCodigoPerdendoDeducoes;
            const int resposta = uiHooks().showMessage(TErro::FormataMensagem(pergunta, QString()),
                                                       QStringLiteral("Alterar código de receita"),
                                                       UiHooks::IconQuestion | UiHooks::ButtonsYesNo);
            if (resposta != UiHooks::ResultYes) {
                // Declined: the former code comes back and nothing more is said.
                const bool modificado = item.GetModificado();
                item.SetCodigoRetencao(std::move(copia));
                if (!modificado)
                    item.SetModificado(false);
                m_alteracaoRecusada = true;
                return Msg::SemErro;
            }
            item.GetCodigoRetencao().SetCodigo(textoCombo);
        }
    }

    TCodigoRetencao& atual = item.GetCodigoRetencao();
    if (!atual.GetCodigo().isEmpty() && atual.Ano.isEmpty())
        atual.Ano = m_zorv->GetAnoCalendario();
    // Indicator and annex are set before the validation, which receives the item and must see the
    // values of this instance.
    item.IndicadorProcesso = m_instancia.Tipo == TBeneficiariosInstancia::Justica ? 1 : 0;
    atual.SetAnexo(m_instancia.AnexoCodigos);

    const Msg r = item.ValidaCodigoRetencao(item);
    item.SetModificado(true);
    if (r == Msg::SemErro) {
        // A new item that now has a valid code may match one already stored, so it is looked up;
        // an item with a key is not searched for again.
        if (!item.GetCodigoRetencao().GetCodigo().isEmpty() && item.GetChave().isEmpty() && m_itens)
            m_itens->Localiza(item);
        // A code without the thirteenth salary keeps none (the layout hides its row too).
        if (!(item.GetCodigoRetencao().GetDecimoTerceiro() && item.GetBeneficiario().GetTipo() == kPessoa))
            item.LimpaDecimoTerceiro();
        return Msg::SemErro;
    }
    item.SetCodigoRetencao(std::move(copia));
    return r;
}

// Stores the item if it or its beneficiary changed. An Ok result means no refusal, not that
// something was written. Refusals from the first validation come back without a message, for
// MostraRecusa to display; later ones are mostly displayed here and marked so, which prevents a
// second box.
TRegrasBeneficiarios::Recusa TRegrasBeneficiarios::SalvaZorvItem() {
    Recusa r;
    if (!m_itens || !m_item)
        return r;
    TZorvItem& item = *m_item;
    if (!item.GetModificado() && !item.GetBeneficiario().GetModificado())
        return r;
    Msg s = item.Valida();
    // In the Justica instance a blank number with a blank name is no refusal: the item is left
    // unstored and its modified flags stay set.
    if (item.IndicadorProcesso == 1 && item.GetBeneficiario().GetNi().isEmpty() &&
        item.GetBeneficiario().Nome.GetTexto().trimmed().isEmpty() && s == Msg::CpfCnpjInvalido)
        return r;
    if (s != Msg::SemErro) {
        r.Codigo = s;
        return r;
    }
    s = item.GetBeneficiario().ValidaBeneficiario();
    if (s != Msg::SemErro) {
        mostra(s, QString(), TErro::Aviso);
        return Recusa{s, Foco::Nome, true};
    }
    s = item.ValidaVigenciaCodigo(item);
    if (s != Msg::SemErro) {
        const QString cod = item.GetCodigoRetencao().GetCodigo();
        if (s == Msg::VigenciaSoPessoaJuridica || s == Msg::VigenciaCodigoExtinto)
            mostra(s, cod, TErro::Erro, kContextoVigencia);
        else if (s == Msg::VigenciaDesdeFevereiro2003 || s == Msg::VigenciaDesdeMarco2003)
            mostra(s, cod, TErro::Erro);
        // The last member says whether the message was displayed; a code outside the four period
        // refusals stays unmarked, so MostraRecusa can still report it.
        return Recusa{s, Foco::Codigo, recusaDeVigencia(s)};
    }
    try {
        m_itens->Grava(item);
    } catch (const TErro& e) {
        e.Exibe();
        // The collection's refusal is already on screen at this point. Only a change of code that
        // conflicts with recorded values leads to the code combo; others lead to the name or
        // number.
        return Recusa{e.Mensagem(),
                      e.Mensagem() == Msg::AlteracaoComValorNoCodigo ? Foco::Codigo : Foco::NomeOuCpf, true};
    }
    MarcaNaoModificado();
    return r;
}

// Completes a refusal: displays it unless Mostrada is set, chooses the focus and returns it marked
// as displayed. A result without error passes through unchanged.
TRegrasBeneficiarios::Recusa TRegrasBeneficiarios::MostraRecusa(Recusa r, const QString& textoCpf,
                                                                const QString& textoNome) const {
    const Msg s = r.Codigo;
    if (s == Msg::SemErro)
        return r;
    if (recusaDoNi(s)) {
        // The message quotes the number in its mask, so whatever was typed is first reduced to
        // digits and then formatted.
        QString ni = ExtraiDigitos(textoCpf);
        TNiContribuinte::FormataNi(ni);
        if (!r.Mostrada)
            mostra(s, ni, TErro::Erro);
        r.Alvo = Foco::NomeOuCpf;
    } else if (recusaDeVigencia(s) || s == Msg::AlteracaoComValorNoCodigo) {
        r.Alvo = Foco::Codigo;
    } else if (s == Msg::AlgarismosNoNome) {
        if (!r.Mostrada)
            mostra(s, textoNome, TErro::Erro);
        r.Alvo = Foco::Nome;
    } else {
        if (!r.Mostrada)
            mostra(s, QString(), TErro::Erro);
        // The missing code is typed in the code combo.
        if (r.Alvo == Foco::Nenhum)
            r.Alvo = s == Msg::PreenchimentoCodigoReceitaObrigatorio ? Foco::Codigo : Foco::NomeOuCpf;
    }
    r.Mostrada = true;
    return r;
}

// True means the caller may leave the item, which includes a new item nobody typed into even
// though its code or number was refused. The code goes first because the validation in
// SalvaZorvItem works on the item, not on the combo's text.
bool TRegrasBeneficiarios::SalvaAlteracoes(const QString& textoCombo, const QString& textoCpf,
                                           const QString& textoNome, Recusa* recusa) {
    if (!m_item)
        return true;
    const Msg c = AtualizaCodigo(textoCombo);
    if (c != Msg::SemErro) {
        // A new item is let go for its code only when nothing was typed into it.
        if (!ItemGravado() && !NovoDigitado(textoCpf, textoNome))
            return true;
        // This refusal is about the declarant's nature, so its message receives no code as
        // argument.
        mostra(c, c == Msg::CodigoReceitaNaoPermitidoNatureza ? QString() : textoCombo, TErro::Erro);
        if (recusa)
            *recusa = Recusa{c, Foco::Codigo, true};
        return false;
    }
    const Recusa s = SalvaZorvItem();
    if (s.Ok())
        return true;
    // A new item is let go for its number only when nothing was typed into
    // it: a number or name typed is the user's, never dropped unsaid.
    if (!ItemGravado() && recusaDoNi(s.Codigo) && !NovoDigitado(textoCpf, textoNome))
        return true;
    const Recusa mostrada = MostraRecusa(s, textoCpf, textoNome);
    if (recusa)
        *recusa = mostrada;
    return false;
}

// A number counts as typed even if it is only blanks, whereas a name needs a visible character.
bool TRegrasBeneficiarios::NovoDigitado(const QString& textoCpf, const QString& textoNome) const {
    return m_item && !ItemGravado() && (!textoCpf.isEmpty() || !textoNome.trimmed().isEmpty());
}

TRegrasBeneficiarios::Recusa TRegrasBeneficiarios::GravaComoInclusao(const QString& textoCpf,
                                                                     const QString& textoNome,
                                                                     const QString& textoCombo) {
    if (!m_item)
        return {};
    Recusa gravacao;
    // For a stored item only its own flag triggers the store here; for a new one a change in the
    // beneficiary is enough.
    if (m_item->GetModificado() || (!ItemGravado() && m_item->GetBeneficiario().GetModificado()))
        gravacao = SalvaZorvItem();
    // With a number typed, a missing name or code is reported in place of the store's own result,
    // which points the user to the exact field.
    if (!textoCpf.isEmpty()) {
        if (textoNome.trimmed().isEmpty()) {
            mostra(Msg::NomeNaoInformado, QString(), TErro::Aviso);
            return Recusa{Msg::NomeNaoInformado, Foco::Nome, true};
        }
        if (textoCombo.trimmed().isEmpty() && m_item->GetCodigoRetencao().GetCodigo().isEmpty()) {
            mostra(Msg::PreenchimentoCodigoReceitaObrigatorio, QString(), TErro::Aviso);
            return Recusa{Msg::PreenchimentoCodigoReceitaObrigatorio, Foco::Codigo, true};
        }
    }
    return MostraRecusa(gravacao, textoCpf, textoNome);
}

TRegrasBeneficiarios::Recusa TRegrasBeneficiarios::Adiciona(const QString& textoCpf, const QString& textoNome,
                                                            const QString& textoCombo) {
    if (!m_item)
        return {};
    // A refused store keeps the item: starting a new one would drop what was typed.
    if (const Recusa r = GravaComoInclusao(textoCpf, textoNome, textoCombo); !r.Ok())
        return r;
    // Kept before the clearing below, so that Navega can bring this item back. Without a
    // declaration key nothing is remembered.
    if (m_zorv && !m_zorv->GetZorvDk().isEmpty())
        m_item->CopiaPara(*m_linhaAtual);
    m_item->Limpa();
    MarcaNaoModificado();
    return {};
}

// True only when a stored item was deleted after a Yes. A new item has nothing to delete: the
// collection's current item is loaded over it, without a question.
bool TRegrasBeneficiarios::Exclui(const QString& textoCpf, const QString& textoCombo) {
    if (!m_item || !m_itens)
        return false;
    bool excluido = false;
    if (ItemGravado()) {
        const RespostaCaixa resposta = TErro::ExibeMensagem(
            TErro::FormataMensagem(Msg::ConfirmaExclusaoBeneficiarioCodigo, textoCpf + u';' + textoCombo),
            TErro::Confirmacao, TErro::BotaoSim | TErro::BotaoNao, 0);
        if (resposta == RespostaCaixa::Sim) {
            m_itens->Exclui(*m_item);
            excluido = true;
        }
    } else {
        m_itens->Atual(m_item.get());
    }
    MarcaNaoModificado();
    return excluido;
}

void TRegrasBeneficiarios::Desfaz() {
    if (!m_item || !m_itens)
        return;
    // Emptied first, so that with no stored items the undo ends on a blank item.
    if (!ItemGravado())
        m_item->Limpa();
    if (m_itens->Quantidade() > 0) {
        if (m_linhaAtual && !m_linhaAtual->GetChave().isEmpty())
            m_linhaAtual->CopiaPara(*m_item);
        m_itens->Ultimo(m_item.get());
    }
    MarcaNaoModificado();
}

// Fills in the name already recorded for the number and returns true only if the name changed. It
// is skipped for a number already handled, unless the name is blank.
bool TRegrasBeneficiarios::TrazNomeConhecido() {
    TColecaoAnexo* anexos = m_zorv ? m_zorv->GetAnexos() : nullptr;
    if (!m_item || !anexos)
        return false;
    TBeneficiarioZorv& b = m_item->GetBeneficiario();
    const QString ni = b.GetNi();
    if (ni.isEmpty() || (ni == m_niNomeado && !b.Nome.GetTexto().trimmed().isEmpty()))
        return false;
    // Set before the search, so a failed or fruitless one is not repeated while the number stays
    // and a name is present.
    m_niNomeado = ni;
    try {
        QString nome;
        anexos->NomeBeneficiario(b.GetTipo(), b.GetNiBase(), nome);
        if (nome.isEmpty() || nome == b.Nome.GetTexto())
            return false;
        b.Nome.SetTexto(nome);
        return true;
    } catch (const TErro& e) {
        e.Exibe();
        return false;
    }
}

bool TRegrasBeneficiarios::RecusaDeclaranteBeneficiario(const QString& textoCpf) {
    if (!m_zorv || !m_item)
        return false;
    const TContribuinte& declarante = m_zorv->GetContribuinte();
    // Only a person can be caught here. Both numbers are compared by digits alone, so a mask in
    // one of them makes no difference, and an empty text never matches.
    if (declarante.GetTipo() != kPessoa || ExtraiDigitos(textoCpf).isEmpty() ||
        ExtraiDigitos(declarante.GetNi()) != ExtraiDigitos(textoCpf))
        return false;
    mostra(Msg::DeclaranteBeneficiarioDeleMesmo, textoCpf, TErro::Erro);
    m_item->Limpa();
    return true;
}

bool TRegrasBeneficiarios::LocalizaNovo() {
    if (!m_item || !m_itens || ItemGravado())
        return false;
    return m_itens->Localiza(*m_item);
}

// Validates without storing. The caller's alvo is used for every refusal except digits in the
// name, which goes to the name field and quotes it.
TRegrasBeneficiarios::Recusa TRegrasBeneficiarios::ValidaIdentificacao(const QString& textoNome, Foco alvo) {
    if (!m_item)
        return {};
    const Msg v = m_item->Valida();
    if (v == Msg::SemErro)
        return {};
    if (v == Msg::AlgarismosNoNome) {
        mostra(v, textoNome, TErro::Erro);
        return Recusa{v, Foco::Nome, true};
    }
    mostra(v, QString(), TErro::Erro);
    return Recusa{v, alvo, true};
}

bool TRegrasBeneficiarios::AvisaCodigo(const QString& textoCombo) {
    // The flag is set after the first display, so choosing this code again stays quiet.
    if (textoCombo != QStringLiteral("5936") || m_avisoCodigoMostrado)
        return false;
    mostra(Msg::CodigoDoAnoDoRecebimento, QString(), TErro::Informacao);
    m_avisoCodigoMostrado = true;
    return true;
}

TRegrasBeneficiarios::Recusa TRegrasBeneficiarios::MarcaMolestia(bool marcado) {
    if (!m_item)
        return {};
    m_item->GetInMolestia().SetTexto(marcado ? QStringLiteral("S") : QStringLiteral("N"));
    if (!marcado) {
        // Cleared before storing, so the database never keeps values the box no longer allows.
        m_item->GetDataLaudo().SetTexto(QStringLiteral("30/12/1899"));
        m_item->LimpaMolestia();
    }
    // Forces the store below, which would otherwise return early on an item without changes. A
    // refusal may come back not yet displayed, so the caller has to look at Mostrada.
    m_item->SetModificado(true);
    Recusa r = SalvaZorvItem();
    if (!r.Ok())
        m_item->SetModificado(true);
    return r;
}

QList<QStringList> TRegrasBeneficiarios::Codigos(const QString& pfPj) const {
    QList<QStringList> linhas;
    if (!m_zorv)
        return linhas;
    QString falha;
    if (!TColecaoCodigoRetencao::LeCodigos(*m_zorv, m_instancia.AnexoCodigos, pfPj, linhas, falha)) {
        // The list keeps what was read; the message says why.
        TErro::ExibeMensagem(falha, TErro::Erro, TErro::BotaoOk, 0);
    }
    return linhas;
}

// Only marks the item as modified; the date is written with the next store.
void TRegrasBeneficiarios::SetDataLaudo(const QString& texto) {
    if (!m_item)
        return;
    m_item->GetDataLaudo().SetTexto(texto);
    m_item->SetModificado(true);
}

// Without a collection the answer is false, so false does not prove that items exist.
bool TRegrasBeneficiarios::SemItens() const {
    return m_itens && m_itens->Quantidade() == 0;
}

void TRegrasBeneficiarios::LocalizaItemGuardado() {
    if (!m_item || !m_itens)
        return;
    if (!m_item->GetBeneficiario().Nome.GetTexto().isEmpty() && m_itens->Existe(*m_item))
        m_itens->Localiza(*m_item);
}

bool TRegrasBeneficiarios::CarregaPorChave(const QString& chave) {
    if (!m_item || !m_itens || !m_zorv)
        return false;
    // The search runs on a temporary item, so a key that is not found leaves the edited item
    // untouched. When found, the copy replaces it, including unsaved changes.
    TZorvItem temporario(m_zorv, m_anexoItens);
    temporario.SetChave(chave);
    if (!m_itens->Localiza(temporario))
        return false;
    temporario.CopiaPara(*m_item);
    MarcaNaoModificado();
    return true;
}

// Gives -1 when there is no declaration or no annex collection.
int TRegrasBeneficiarios::TipoDaFonte(const QString& chave) const {
    TColecaoAnexo* anexos = m_zorv ? m_zorv->GetAnexos() : nullptr;
    if (!anexos)
        return -1;
    return anexos->TipoDaFonte(chave.toInt());
}

} // namespace zorv

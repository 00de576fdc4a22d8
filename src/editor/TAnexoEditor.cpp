/*
 * Edits the annex shown on a beneficiary frame: a fund or a court process, as the flag given at
 * construction says. Inicializa comes first and builds m_atual (the identification on screen),
 * m_itens (the copy the item editor works on) and m_reserva (an annex set aside for undoing).
 * Leaving a field validates it and may bring a stored annex, GravaAtual writes, and
 * AtualizaAnexoItens passes the result on to the item editor. An empty FonteDk marks an annex not
 * stored yet. Position and total feed the counter and the buttons.
 */
#include "editor/TAnexoEditor.h"

#include "editor/TRegrasBeneficiarios.h"
#include "model/CodecNi.h"
#include "model/TAnexoFC.h"
#include "model/TCnpj.h"
#include "model/TCodigoRetencao.h"
#include "model/TDeclaranteAnexo.h"
#include "model/TErro.h"
#include "model/TNiContribuinte.h"
#include "model/TZorv.h"
#include "model/TZorvItem.h"
#include "model/Util.h"
#include "persistence/TColecaoAnexo.h"
#include "persistence/TColecaoCodigoRetencao.h"
#include "persistence/TConsultaRaizAdvogado.h"
#include "persistence/TRecodificacaoProcesso.h"
#include "platform/hooks/UiHooks.h"

namespace zorv {

namespace {

// SaiCnpjFundo throws these two codes and Mostra recognises them to reword the message, so both
// must keep using the same pair.
constexpr Msg kCnpjInvalido = Msg::CpfCnpjInvalido;
constexpr Msg kCnpjNaoInformado = Msg::NumeroInscricaoCpfCnpjObrigatorio;

// Callers go on only when the answer is Sim, so any other way out of the box counts as a no.
RespostaCaixa pergunta(Msg codigo, const QString& args) {
    return TErro::ExibeMensagem(TErro::FormataMensagem(codigo, args), TErro::Confirmacao,
                                TErro::BotaoSim | TErro::BotaoNao, 0);
}

void informa(Msg codigo, const QString& args, quint8 tipo) {
    TErro::ExibeMensagem(TErro::FormataMensagem(codigo, args), tipo, TErro::BotaoOk, 0);
}

// The type byte of a court index; 255 for none.
quint8 tipoDoIndice(int indice) {
    // The range is tested before the cast, because narrowing to a byte would turn 256 into 0, an
    // index in range. The -1 that JusticaDoCodigo gives for an unknown code becomes
    // AnexoDeclaracao, read elsewhere as no court chosen.
    return indice >= 0 && indice <= 2 ? quint8(indice) : TZorvAnexo::AnexoDeclaracao;
}

} // namespace

// The number of the process last reached by Navega or Posiciona, which Desfaz puts back in the
// field of an unsaved process. Being static, it is shared by the instances of this class.
QString TAnexoEditor::UltimoProcesso;
// Raised by Novo and lowered by navigating, positioning or undoing the lawyer. While it is up,
// DesfazAdvogado brings back the whole annex from m_reserva instead of the lawyer alone.
bool TAnexoEditor::AnexoNovo = false;

// Inicializa does not touch the two static members, so what a previous declaration left in them
// stays until this is called.
void TAnexoEditor::ReiniciaCompartilhado() {
    UltimoProcesso.clear();
    AnexoNovo = false;
}

// The item editor is kept by reference and not owned, so it must outlive this object. No method
// here changes m_processo.
TAnexoEditor::TAnexoEditor(TRegrasBeneficiarios& itens, bool processo)
    : m_editorItens(itens), m_processo(processo) {}

TAnexoEditor::~TAnexoEditor() = default;

// Built on the first call and then shared. CodigoDaJustica and JusticaDoCodigo read the list in
// opposite directions, so both the indices and the codes must stay unique.
const QList<TAnexoEditor::Justica>& TAnexoEditor::Justicas() {
    static const QList<Justica> lista{
        {TAnexoFC::ProcessoFederal, QStringLiteral("Federal"), QStringLiteral("5928")},
        {TAnexoFC::ProcessoTrabalho, QStringLiteral("Trabalho"), QStringLiteral("5936")},
        {TAnexoFC::ProcessoEstadual, QStringLiteral("Estadual/Distrito Federal"), QStringLiteral("1895")},
    };
    return lista;
}

// An index with no row gives a null string: TrocaCodigoProcesso then refuses the change, and
// AplicaCodigoProcesso takes it as no court.
QString TAnexoEditor::CodigoDaJustica(int indice) {
    for (const Justica& j : Justicas())
        if (j.Indice == indice)
            return j.Codigo;
    return QString();
}

int TAnexoEditor::JusticaDoCodigo(const QString& codigo) {
    for (const Justica& j : Justicas())
        if (j.Codigo == codigo)
            return j.Indice;
    // An empty code also ends here, since every row has one.
    return -1;
}

int TAnexoEditor::Tipo() const {
    return m_processo ? TAnexoFC::ProcessoJudicial : TAnexoFC::FundoClube;
}

// Asked of the declaration at each use instead of being kept. It is null before Inicializa and
// after Libera, so callers test it.
TColecaoAnexo* TAnexoEditor::Colecao() const {
    return m_zorv ? m_zorv->GetAnexos() : nullptr;
}

// ---- Set-up ---------------------------------------------------------------------

void TAnexoEditor::Inicializa(TZorv* zorv) {
    m_zorv = zorv;
    m_avisoMostrado = false;
    m_operadoraAvisada.clear();
    // With no declaration the warnings are reset but no annex is built.
    if (!zorv)
        return;
    // Two separate copies: a number or name being typed goes into m_atual and does not reach the
    // annex under the items until AtualizaAnexoItens copies it.
    m_atual = std::make_unique<TAnexoFC>(zorv, Tipo());
    m_itens = std::make_unique<TAnexoFC>(zorv, Tipo());
    // The reserve outlives a frame's release, not its declaration: one made for a
    // declaration closed since would reach its freed model.
    if (!m_reserva || m_reserva->GetZorv() != zorv)
        m_reserva = std::make_unique<TAnexoFC>(zorv, Tipo());
    for (TAnexoFC* a : {m_atual.get(), m_itens.get(), m_reserva.get()}) {
        // The reserve needs its error list again too, because Libera detached it and the same
        // object may have been kept.
        a->SetErros(zorv->GetErros());
        a->Tipo = qint16(Tipo());
        a->GetDeclaranteAnexo().Marca = quint8(Tipo());
        if (m_processo)
            a->GetDeclaranteAnexo().SetTipo(3);
    }
    m_atual->Limpa();
    m_atual->CopiaPara(*m_itens);
    // The -1 tells AtualizaTotal to stand on the last annex: with 4 stored the counter starts at
    // 4/4, with none at 0/0.
    m_posicao = -1;
    AtualizaTotal();
    // The item editor gets the new annex before it starts, as IniciaItens takes no argument and
    // depends on what was set.
    m_editorItens.SetAnexoItens(m_itens.get());
    m_editorItens.IniciaItens();
}

void TAnexoEditor::Libera() {
    // The declaration may already be gone (a frame freed after its model):
    // its error list must not be reached from here.
    for (TAnexoFC* a : {m_atual.get(), m_itens.get(), m_reserva.get()})
        if (a)
            a->SetErros(nullptr);
    // What was on screen is set aside before it is cleared and freed. The reserve is not released
    // below, so Inicializa finds it again if the same declaration comes back.
    if (m_atual && m_reserva) {
        m_atual->CopiaPara(*m_reserva);
        m_atual->Limpa();
    }
    // The item editor lets go of its item and of the annex before m_itens is destroyed; in the
    // other order it would hold a pointer to a freed object.
    m_editorItens.LiberaItem();
    m_editorItens.SetAnexoItens(nullptr);
    m_atual.reset();
    m_itens.reset();
    m_zorv = nullptr;
}

void TAnexoEditor::AtualizaAnexoItens() {
    if (!m_atual || !m_itens)
        return;
    // The same stored annex keeps its loaded items, so an item being edited is not dropped. Two
    // unstored annexes both have an empty key and cannot be told apart, so that case goes on to
    // the reload.
    if (!m_atual->GetFonteDk().isEmpty() && m_atual->GetFonteDk() == m_itens->GetFonteDk())
        return;
    // The item is released before the annex under it is cleared and refilled; only then does the
    // item editor start again on the new contents.
    m_editorItens.LiberaItem();
    m_itens->Limpa();
    m_atual->CopiaPara(*m_itens);
    m_itens->Tipo = m_atual->Tipo;
    m_editorItens.SetAnexoItens(m_itens.get());
    m_editorItens.IniciaItens();
}

// ---- Counter and buttons ----------------------------------------------------------

void TAnexoEditor::AtualizaTotal() {
    TColecaoAnexo* c = Colecao();
    if (!c)
        return;
    m_total = m_processo ? c->QuantidadeProcessos() : c->QuantidadePorTipo(TAnexoFC::FundoClube);
    // Only the unset marker is replaced. A position beyond the total is left alone, because that
    // is how a new annex is marked.
    if (m_posicao == -1)
        m_posicao = m_total;
}

void TAnexoEditor::ContadorNovo() {
    // One past the end marks an annex being entered. The total itself does not move until the
    // annex is written.
    m_posicao = m_total + 1;
}

QString TAnexoEditor::Contador() const {
    // A new annex counts itself on both sides: with 3 stored it shows 4/4, the single argument
    // filling both places.
    if (m_posicao > m_total)
        return QStringLiteral("%1/%1").arg(m_total + 1);
    // A position still unset at -1 is shown as 0.
    return QStringLiteral("%1/%2").arg(qMax(m_posicao, 0)).arg(m_total);
}

TAnexoEditor::Botoes TAnexoEditor::AtualizaBotoes(const QString& textoIdentificacao) const {
    Botoes b;
    // At 1 of 3 only the forward buttons work; on a new annex, position 4 of 3, only the backward
    // ones do. With nothing stored all four are off, both at position 0 and at the position 1 that
    // ContadorNovo sets.
    b.Primeiro = b.Anterior = m_posicao > 1;
    b.Ultimo = b.Proximo = m_posicao < m_total;
    b.Exclui = !textoIdentificacao.isEmpty();
    // For processes one stored annex is enough to search. For funds the search is also off while
    // the first position has no identification in its field.
    if (m_processo)
        b.Pesquisa = m_total != 0;
    else
        b.Pesquisa = !(m_total == 0 || (m_posicao == 1 && textoIdentificacao.isEmpty()));
    return b;
}

bool TAnexoEditor::PodeExcluir() const {
    // Without a key there is nothing in the collection to delete.
    return m_atual && !m_atual->GetFonteDk().isEmpty();
}

// ---- Fund identification ------------------------------------------------------------

void TAnexoEditor::Mostra(const TErro& e) {
    // The general codes speak of CPF or CNPJ, but a fund is identified by a CNPJ, so these two get
    // their own wording. Any other error shows its own message.
    if (e.Mensagem() == kCnpjNaoInformado)
        TErro::ExibeMensagem(TErro::FormataMensagem(Msg::CnpjNaoInformado, QString()), TErro::Erro,
                             TErro::BotaoOk, 0);
    else if (e.Mensagem() == kCnpjInvalido)
        TErro::ExibeMensagem(TErro::FormataMensagem(Msg::CnpjInvalido, QString()), TErro::Erro,
                             TErro::BotaoOk, 0);
    else
        e.Exibe();
}

// Checks the number when the field is left, then looks for a fund already stored under it. Each
// refusal inside the try is thrown, so the one catch below shows it, records its code and
// arguments and puts the focus back on the number. Before Inicializa the answer comes back
// untouched.
TAnexoEditor::Resposta TAnexoEditor::SaiCnpjFundo(const QString& texto) {
    Resposta r;
    if (!m_atual || !m_zorv)
        return r;
    TDeclaranteAnexo& id = m_atual->GetDeclaranteAnexo();
    TColecaoAnexo* anexos = Colecao();
    try {
        const QString numero = ExtraiDigitos(texto);
        if (TNiContribuinte::TipoNi(numero) == 1 && id.Marca == 0)
            throw EAnexoInvalidoFrame(Msg::CampoExclusivoPessoaJuridica, codecni::Mascara(numero));
        if (m_zorv->Posterior2005 && !m_processo) {
            if (numero.isEmpty())
                throw EAnexoInvalidoFrame(kCnpjNaoInformado, QString());
            // Whatever ValidaCnpj finds is narrowed to missing or invalid, the two cases that
            // Mostra rewords.
            if (const Msg v = TCnpj::ValidaCnpj(numero, true, false); v != Msg::SemErro)
                throw EAnexoInvalidoFrame(v == kCnpjNaoInformado ? kCnpjNaoInformado : kCnpjInvalido, numero);
        }
        id.AtribuiNi(texto);
        const QString mascarado = id.GetNiFormatado();
        if (m_zorv->GetAdministradoraFundos() == 1 && anexos && m_operadoraAvisada != id.GetNi() &&
            anexos->ExisteOperadoraPlanoSaude(id.GetNiBase())) {
            // Only a warning: the number stays, and the user is kept on it once to look again.
            informa(Msg::CnpjUsadoPorOperadora, mascarado, TErro::Erro);
            // Keeping the number instead of a flag lets the same one pass the second time while a
            // different one warns again. Novo, Navega and Posiciona forget it.
            m_operadoraAvisada = id.GetNi();
            r.Foco = Controle::CnpjFundo;
        }
        bool verificaOutroTipo = true;
        if (m_zorv->Posterior2005 && !m_processo) {
            // For these funds the root query takes the place of the wider search below: Livre
            // switches that search off and Usada refuses the number. Falhou leaves at once, so no
            // stored fund is looked up.
            switch (TConsultaRaizAdvogado::Verifica(codecni::Raiz(numero))) {
            case TConsultaRaizAdvogado::Resultado::Falhou:
                return r;
            case TConsultaRaizAdvogado::Resultado::Usada:
                // The first ten characters of a masked CNPJ are its root: 11.222.333/0001-81 gives
                // 11.222.333.
                throw EAnexoInvalidoFrame(Msg::RaizCnpjUsadaPorAdvogado, mascarado.left(10));
            case TConsultaRaizAdvogado::Resultado::Livre:
                verificaOutroTipo = false;
                break;
            }
        }
        if (verificaOutroTipo && TNiContribuinte::TipoNi(id.GetNi()) != 1 && anexos &&
            anexos->ExisteComOutroTipo(*m_atual))
            throw EAnexoInvalidoFrame(id.Marca == 1 ? Msg::RaizCnpjUsadaPorFundo
                                                    : Msg::RaizCnpjUsadaPorAdvogado,
                                      mascarado.left(10));
        if (anexos) {
            QString raiz;
            anexos->VerificaRaizFundo(id.GetNi(), raiz);
            // The text SemErro in raiz means that Localiza is not tried. When a stored fund is
            // found, the position follows it and the modified mark is lowered, so that
            // SaiNomeFundo does not write it straight back; its items are then loaded.
            if (raiz != QStringLiteral("SemErro") && anexos->Localiza(*m_atual)) {
                m_posicao = anexos->PosicaoFundo(*m_atual);
                id.SetModificado(false);
                AtualizaAnexoItens();
            }
        }
    } catch (const TErro& e) {
        Mostra(e);
        r.Recusa(Msg(e.Codigo()));
        r.Argumentos = e.Args();
        r.Foco = Controle::CnpjFundo;
    }
    return r;
}

TAnexoEditor::Resposta TAnexoEditor::SaiNomeFundo() {
    Resposta r;
    if (!m_atual)
        return r;
    TDeclaranteAnexo& id = m_atual->GetDeclaranteAnexo();
    if (const Msg v = id.ValidaContribuinte(); v != Msg::SemErro) {
        // Said here, with the focus on the name, instead of reaching the
        // program's exception display.
        const EContribuinteInvalido e(v, id.Nome.GetTexto());
        e.Exibe();
        r.Recusa(v);
        r.Foco = Controle::NomeFundo;
        return r;
    }
    // Leaving a valid name is what stores a changed fund. A write that threw has already shown its
    // message in GravaAtual, so the refusal carries SemErro and just moves the focus.
    if (id.GetModificado() && !GravaAtual()) {
        r.Recusa(Msg::SemErro);
        r.Foco = Controle::CnpjFundo;
    }
    return r;
}

bool TAnexoEditor::GravaAtual() {
    TColecaoAnexo* anexos = Colecao();
    if (!anexos || !m_atual)
        return false;
    // Noted before the write, because afterwards a new annex has its key as well and could not be
    // told from an old one.
    const bool novo = m_atual->GetFonteDk().isEmpty();
    try {
        // The hook runs inside the try, so a TErro thrown by it stops the write and is shown like
        // a failure of the write itself.
        if (AntesDeGravarAnexo)
            AntesDeGravarAnexo();
        if (m_processo)
            anexos->GravaProcesso(*m_atual);
        else
            anexos->Grava(*m_atual);
    } catch (const TErro& e) {
        // Counts the failures shown to the user here; the other ways of returning false neither
        // count nor show anything.
        ++m_falhasDeGravacao;
        e.Exibe();
        return false;
    }
    // Still no key means the annex was not stored: the modified marks stay up and Pendente goes on
    // answering for it.
    if (m_atual->GetFonteDk().isEmpty())
        return false;
    m_atual->GetDeclaranteAnexo().SetModificado(false);
    m_atual->GetAdvogado().SetModificado(false);
    // From now on an undo after Novo returns to this stored annex, with its key, and not to the
    // one shown before it.
    if (novo)
        m_atual->CopiaPara(*m_reserva);
    const int total = m_total;
    AtualizaTotal();
    // A new process goes to the end and an old one keeps its place. A fund's place is asked of the
    // collection, and an answer outside the list falls back to the last: 0 with 4 stored gives 4.
    if (m_processo) {
        if (novo)
            m_posicao = m_total;
    } else {
        m_posicao = anexos->PosicaoFundo(*m_atual);
        if (m_posicao <= 0 || m_posicao > m_total)
            m_posicao = m_total;
    }
    Q_UNUSED(total);
    // An annex that was already stored has the same key in m_itens, so its loaded items stay. A
    // new one has just received its key, so the items start again under it.
    AtualizaAnexoItens();
    return true;
}

// Answers whether something is both unsaved and fit to be saved. False is therefore no proof that
// nothing was typed: an incomplete identification also gives false, and RecusaIncompleto is the
// one that reports it.
bool TAnexoEditor::Pendente() const {
    if (!m_atual)
        return false;
    const TDeclaranteAnexo& id = m_atual->GetDeclaranteAnexo();
    if (id.GetNi().isEmpty() || id.ValidaContribuinte() != Msg::SemErro)
        return false;
    // AnexoDeclaracao stands for no court chosen, and a process is not stored without one.
    if (m_processo && m_atual->TipoAnexo == TZorvAnexo::AnexoDeclaracao)
        return false;
    const TAdvogadoAnexo& adv = m_atual->GetAdvogado();
    // The lawyer counts only in a process, and only once he is changed and valid; a half-typed one
    // does not make the annex pending.
    const bool advogado = m_processo && adv.GetModificado() && adv.ValidaContribuinte() == Msg::SemErro;
    return id.GetModificado() || advogado || m_atual->GetFonteDk().isEmpty();
}

// True means the annex is in the collection and the items follow it, either because nothing was
// pending or because the write worked. An incomplete identification gives false without a message.
bool TAnexoEditor::GravaIdentificacao() {
    if (!m_atual)
        return false;
    TDeclaranteAnexo& id = m_atual->GetDeclaranteAnexo();
    if (id.GetNi().isEmpty() || id.ValidaContribuinte() != Msg::SemErro)
        return false;
    if (m_processo && m_atual->TipoAnexo == TZorvAnexo::AnexoDeclaracao)
        return false;
    // A lawyer is stored with his name or not at all.
    const TAdvogadoAnexo& adv = m_atual->GetAdvogado();
    // Pendente passes over an invalid lawyer, so this test has to come first; otherwise a changed
    // process number would be written with an incomplete lawyer beside it.
    if (m_processo && !adv.GetNi().isEmpty() && adv.ValidaContribuinte() != Msg::SemErro)
        return false;
    if (!Pendente()) {
        AtualizaAnexoItens();
        return true;
    }
    return GravaAtual();
}

// Tells the user why the identification cannot be stored and which field to go to, without writing
// anything. The tests run in the same order as in GravaIdentificacao and the first failure
// decides. A complete annex gives an untouched answer.
TAnexoEditor::Resposta TAnexoEditor::RecusaIncompleto(const QString& numeroDigitado,
                                                      const QString& nomeDigitado) const {
    Resposta r;
    if (!m_atual)
        return r;
    const Controle numero = m_processo ? Controle::NrProcesso : Controle::CnpjFundo;
    const TDeclaranteAnexo& id = m_atual->GetDeclaranteAnexo();
    if (id.GetNi().isEmpty()) {
        // With no number held, only a fund whose name was typed beside an empty number field is
        // refused. A wholly blank annex passes, so the user can leave it.
        if (!m_processo && numeroDigitado.trimmed().isEmpty() && !nomeDigitado.trimmed().isEmpty()) {
            TErro::ExibeMensagem(TErro::FormataMensagem(Msg::CnpjNaoInformado, QString()), TErro::Erro,
                                 TErro::BotaoOk, 0);
            r.Recusa(Msg::CnpjNaoInformado);
            r.Foco = numero;
        }
        return r;
    }
    if (m_processo && m_atual->TipoAnexo == TZorvAnexo::AnexoDeclaracao) {
        uiHooks().showMessage(QStringLiteral("Selecione a justiça do processo."), QStringLiteral("Erro"),
                              UiHooks::IconError);
        r.Recusa(Msg::SemErro);
        r.Foco = Controle::TipoProcesso;
        return r;
    }
    if (const Msg v = id.ValidaContribuinte(); v != Msg::SemErro) {
        EContribuinteInvalido(v, id.Nome.GetTexto()).Exibe();
        r.Recusa(v);
        // In a process the focus goes to the number whatever failed. In a fund it goes there only
        // when the number itself is bad, and otherwise to the name.
        r.Foco = id.ValidaNumero() != Msg::SemErro || m_processo ? numero : Controle::NomeFundo;
        return r;
    }
    const TAdvogadoAnexo& adv = m_atual->GetAdvogado();
    if (m_processo && !adv.GetNi().isEmpty()) {
        if (const Msg v = adv.ValidaContribuinte(); v != Msg::SemErro) {
            EContribuinteInvalido(v, adv.Nome.GetTexto()).Exibe();
            r.Recusa(v);
            r.Foco = adv.ValidaNumero() != Msg::SemErro ? Controle::CpfCnpjAdvogado : Controle::NomeAdvogado;
        }
    }
    return r;
}

// ---- Annex buttons -----------------------------------------------------------------

bool TAnexoEditor::Novo() {
    if (!m_atual)
        return false;
    // The item being edited is stored before the annex is cleared. If it is refused, the annex
    // stays as it is and the user sees the reason.
    const auto r = m_editorItens.SalvaZorvItem();
    if (!r.Ok()) {
        m_editorItens.MostraRecusa(r, QString(), QString());
        return false;
    }
    // The annex being left is set aside before the clearing, which is what lets DesfazAdvogado
    // bring it back.
    m_atual->CopiaPara(*m_reserva);
    m_atual->Limpa();
    m_atual->Tipo = qint16(Tipo());
    if (m_processo)
        m_atual->GetDeclaranteAnexo().SetTipo(3);
    // Lowered after the settings above, so that a blank annex does not count as changed.
    m_atual->GetDeclaranteAnexo().SetModificado(false);
    m_operadoraAvisada.clear();
    UltimoProcesso.clear();
    AtualizaAnexoItens();
    // The total is refreshed first because ContadorNovo adds one to it.
    AtualizaTotal();
    ContadorNovo();
    AnexoNovo = true;
    return true;
}

// Asks, deletes the stored annex and then shows another: the last one left, or a blank new one
// when none is. A process of an older declaration only gets an explanation. False means that
// nothing was deleted.
bool TAnexoEditor::Exclui() {
    TColecaoAnexo* anexos = Colecao();
    if (!PodeExcluir() || !anexos)
        return false;
    const TDeclaranteAnexo& id = m_atual->GetDeclaranteAnexo();
    RespostaCaixa resposta = RespostaCaixa::Nao;
    if (!m_processo) {
        resposta = pergunta(Msg::ConfirmaExclusaoFundoClubeInvestimento,
                            id.GetNiFormatado() + QStringLiteral(" - ") + id.Nome.GetTexto());
    } else if (m_zorv->Posterior2005) {
        const QString processo =
            id.Nome.GetTexto().trimmed() + QStringLiteral(" ( ") + id.GetNiFormatado() + QStringLiteral(" )");
        resposta = pergunta(Msg::ConfirmaExclusaoProcesso, processo.trimmed());
    } else {
        uiHooks().showMessage(
            QStringLiteral(
                "Não é permitida a exclusão de processo em declaração de ano-calendário anterior a 2006."),
            QStringLiteral("Informação"), UiHooks::IconInformation);
        return false;
    }
    if (resposta != RespostaCaixa::Sim)
        return false;
    // The item editor lets go of its item before the annex that holds it is deleted.
    m_editorItens.LiberaItem();
    anexos->Exclui(*m_atual);
    m_itens->Limpa();
    AtualizaTotal();
    if (m_total < 1) {
        m_atual->Limpa();
        Novo();
    } else {
        // The two flags matter only when going to the previous annex, so their values have no
        // effect here.
        Navega(Direcao::Ultimo, false, true);
    }
    if (m_zorv)
        m_zorv->CarregaResumo();
    return true;
}

void TAnexoEditor::Desfaz(const QString& textoIdentificacao, QString& textoNumero, QString& textoNome) {
    // Both texts start null, which differs from empty: they are filled only where a field is to be
    // rewritten, and an empty text clears the field.
    textoNumero = QString();
    textoNome = QString();
    if (!m_atual)
        return;
    TDeclaranteAnexo& id = m_atual->GetDeclaranteAnexo();
    if (m_processo) {
        // Undoing on an emptied field goes back to the last stored process. It then has a key, so
        // the block below is skipped.
        if (m_total > 1 && textoIdentificacao.isEmpty())
            Navega(Direcao::Ultimo, false, true);
        if (m_atual->GetFonteDk().isEmpty()) {
            // After clear() the static is a null string, which would read as no text to put back,
            // so it is turned into an empty one.
            textoNumero = UltimoProcesso.isNull() ? QStringLiteral("") : UltimoProcesso;
            id.Limpa();
        }
        return;
    }
    if (m_total > 1 && textoIdentificacao.isEmpty()) {
        Navega(Direcao::Ultimo, false, true);
        return;
    }
    if (m_atual->GetFonteDk().isEmpty()) {
        m_atual->Limpa();
        textoNumero = QStringLiteral("");
        textoNome = QStringLiteral("");
        return;
    }
    // A stored fund: the stored identification comes back.
    TColecaoAnexo* anexos = Colecao();
    if (anexos) {
        anexos->Localiza(*m_atual);
        // The typed data has been replaced by the stored data, so leaving the name afterwards must
        // not cause a write.
        id.SetModificado(false);
        textoNumero = id.GetNi();
        textoNome = id.Nome.GetTexto();
    }
}

// Moves to another stored annex. The direction goes to the collection as a word, and m_atual is
// both handed in and read back. The nomeVazio flag concerns funds and processoCompleto concerns
// processes.
void TAnexoEditor::Navega(Direcao direcao, bool nomeVazio, bool processoCompleto) {
    TColecaoAnexo* anexos = Colecao();
    if (!anexos || !m_atual)
        return;
    QString d;
    switch (direcao) {
    case Direcao::Primeiro:
        d = QStringLiteral("PRI");
        break;
    case Direcao::Anterior:
        // An incomplete or unstored annex has no place of its own to step back from, so previous
        // means the last: from a new annex at 5/5 it goes to 4/4.
        d = (m_processo ? processoCompleto : !nomeVazio) && !m_atual->GetFonteDk().isEmpty()
                ? QStringLiteral("PREV")
                : QStringLiteral("ULT");
        break;
    case Direcao::Proximo:
        d = QStringLiteral("NEXT");
        break;
    case Direcao::Ultimo:
        d = QStringLiteral("ULT");
        break;
    }
    const QString antes = m_atual->GetFonteDk();
    const bool eraNovo = antes.isEmpty();
    // An annex that was never stored is emptied, so that half-typed data does not go into the
    // search.
    if (eraNovo)
        m_atual->Limpa();
    m_atual->Tipo = qint16(Tipo());
    if (m_processo) {
        m_atual->GetDeclaranteAnexo().SetTipo(3);
        anexos->NavegaProcesso(*m_atual, d);
    } else {
        anexos->NavegaFundo(*m_atual, d);
    }
    // No key after the search means no annex was reached, so the position and the items stay as
    // they were.
    if (m_atual->GetFonteDk().isEmpty())
        return;
    AtualizaTotal();
    // The position is first worked out from the direction and kept between 1 and the total, so
    // next at 4 of 4 stays at 4. For funds the collection's own answer then replaces it when it is
    // above zero.
    if (d == u"ULT")
        m_posicao = m_total;
    else if (d == u"PRI")
        m_posicao = 1;
    else if (d == u"NEXT")
        m_posicao = qMin(m_posicao + 1, m_total);
    else
        m_posicao = qMax(m_posicao - 1, 1);
    if (!m_processo) {
        const int p = anexos->PosicaoFundo(*m_atual);
        if (p > 0)
            m_posicao = p;
    }
    m_atual->GetDeclaranteAnexo().SetModificado(false);
    m_atual->GetAdvogado().SetModificado(false);
    if (m_processo)
        UltimoProcesso = m_atual->GetDeclaranteAnexo().GetNi();
    m_operadoraAvisada.clear();
    AnexoNovo = false;
    AtualizaAnexoItens();
}

bool TAnexoEditor::Posiciona(const QString& chave, int tipo) {
    TColecaoAnexo* anexos = Colecao();
    // A key of the other type belongs to the other kind of editor, so it is turned down before any
    // search.
    if (!anexos || !m_atual || tipo != Tipo())
        return false;
    // The key is tried on a temporary annex, so one that does not exist leaves the annex on screen
    // untouched.
    TAnexoFC temporario(m_zorv, qint16(tipo));
    temporario.SetErros(m_zorv->GetErros());
    temporario.SetFonteDk(chave);
    if (!anexos->Existe(temporario))
        return false;
    m_atual->Limpa();
    temporario.CopiaPara(*m_atual);
    m_atual->Tipo = qint16(tipo);
    if (!anexos->Localiza(*m_atual))
        return false;
    AtualizaTotal();
    if (tipo == TAnexoFC::ProcessoJudicial) {
        anexos->BuscaProcesso(*m_atual);
        // Posicao counts from 0 and the counter from 1: a process found at 2 is shown as the
        // third.
        m_posicao = m_atual->Posicao + 1;
        UltimoProcesso = m_atual->GetDeclaranteAnexo().GetNi();
    } else {
        m_posicao = anexos->PosicaoFundo(*m_atual);
    }
    m_atual->GetDeclaranteAnexo().SetModificado(false);
    m_operadoraAvisada.clear();
    AnexoNovo = false;
    AtualizaAnexoItens();
    return true;
}

// ---- Processes ---------------------------------------------------------------------

int TAnexoEditor::IndiceJustica() const {
    // The inverse of tipoDoIndice: the byte 255 for no court is above 2 and becomes -1.
    if (!m_atual || m_atual->TipoAnexo > 2)
        return -1;
    return m_atual->TipoAnexo;
}

// Sets the court on both annexes, then gives the code to the item being edited if that item may
// still take it. A code with no court clears the choice, and also clears the code of an item not
// stored yet.
void TAnexoEditor::AplicaCodigoProcesso(const QString& codigo) {
    if (!m_processo || !m_atual)
        return;
    const int indice = JusticaDoCodigo(codigo);
    const quint8 tipo = tipoDoIndice(indice);
    m_atual->TipoAnexo = tipo;
    if (m_itens)
        m_itens->TipoAnexo = tipo;
    TZorvItem* item = m_editorItens.Item();
    if (!item)
        return;
    TCodigoRetencao& c = item->GetCodigoRetencao();
    if (indice < 0) {
        if (!item->GetChave().isEmpty())
            return;
        c.SetCodigo(QString());
        return;
    }
    // The item already has this code, so it is not looked up again.
    if (c.GetCodigo() == codigo)
        return;
    if (!item->GetChave().isEmpty() && !c.GetCodigo().isEmpty())
        return; // A stored item keeps its code until the court is changed for all.
    c.SetCodigo(codigo);
    // The year and the annex go in before BuscaCodigo, which is handed this same object.
    c.Ano = m_zorv ? m_zorv->GetAnoCalendario() : QString();
    c.SetAnexo(m_editorItens.Instancia().AnexoCodigos);
    if (auto* codigos = m_itens ? m_itens->GetCodigosRetencao() : nullptr)
        codigos->BuscaCodigo(c);
    item->IndicadorProcesso = 1;
}

// Moves a stored process and its items to another court. The stored data is re-coded first and the
// annexes in memory change only after that worked, so a failure leaves the screen as it was.
bool TAnexoEditor::TrocaCodigoProcesso(int indice) {
    if (!m_processo || !m_atual || m_atual->GetFonteDk().isEmpty())
        return false;
    const QString codigo = CodigoDaJustica(indice);
    if (codigo.isEmpty())
        return false;
    BusyGuard ampulheta;
    // The court goes in counted from 1, so index 0 is passed as "1".
    const auto r = TRecodificacaoProcesso::Executa(m_atual->GetFonteDk().toInt(), codigo,
                                                   QString::number(indice + 1), AntesDeGravarItem);
    if (!r.Ok) {
        // A failure with a code has its own message. SemErro here means a failure without one, so
        // the text that came back is shown inside a general message.
        if (r.Mensagem != Msg::SemErro)
            informa(r.Mensagem, r.Texto, TErro::Erro);
        else
            uiHooks().showMessage(
                QStringLiteral(
                    "Não foi possível alterar a justiça do processo; nenhum rendimento foi alterado.\n"
                    "Mensagem retornada: %1\nTente novamente; se persistir, feche e abra a declaração.")
                    .arg(r.Texto),
                QStringLiteral("Erro"), UiHooks::IconError);
        return false;
    }
    m_atual->TipoAnexo = tipoDoIndice(indice);
    m_atual->LiberaItens();
    // The items are read again under their new code.
    m_itens->LiberaItens();
    m_itens->TipoAnexo = m_atual->TipoAnexo;
    m_editorItens.LiberaItem();
    // The process keeps its key, so AtualizaAnexoItens would see the same annex and return early;
    // the item editor is restarted by hand instead.
    m_editorItens.SetAnexoItens(m_itens.get());
    m_editorItens.IniciaItens();
    AplicaCodigoProcesso(codigo);
    if (m_zorv)
        m_zorv->CarregaResumo();
    return true;
}

// Builds the identification afresh from the typed number and the chosen court. If a stored process
// has both, it is brought in with its items; otherwise m_atual stays a new process. Without a
// declaration, or in a fund editor, the answer is untouched.
TAnexoEditor::Resposta TAnexoEditor::SaiNrProcesso(const QString& texto, int indice) {
    Resposta r;
    if (!m_processo || !m_atual || !m_zorv)
        return r;
    TColecaoAnexo* anexos = Colecao();
    // The lawyer typed for a process not stored yet stays with it while its
    // number is identified again; a stored process of that number brings its own.
    TAdvogadoAnexo digitado(m_zorv);
    if (m_atual->GetFonteDk().isEmpty())
        m_atual->GetAdvogado().CopiaPara(digitado);
    try {
        m_atual->Limpa();
        m_atual->Tipo = TAnexoFC::ProcessoJudicial;
        m_atual->GetDeclaranteAnexo().SetTipo(3);
        m_atual->GetDeclaranteAnexo().AtribuiNi(texto);
        // The court is applied before the search, as BuscaProcesso receives it inside m_atual.
        if (indice >= 0)
            AplicaCodigoProcesso(CodigoDaJustica(indice));
        const TDeclaranteAnexo& id = m_atual->GetDeclaranteAnexo();
        if (!m_zorv->Posterior2005 && TNiContribuinte::TipoNi(id.GetNi()) != 1 && anexos &&
            anexos->ExisteComOutroTipo(*m_atual))
            throw EAnexoInvalidoFrame(id.Marca == 1 ? Msg::RaizCnpjUsadaPorFundo
                                                    : Msg::RaizCnpjUsadaPorAdvogado,
                                      id.GetNiFormatado().left(10));
        // The search needs both the number and the court; with either one absent the process is
        // taken as new.
        if (anexos && !texto.isEmpty() && indice >= 0 && anexos->BuscaProcesso(*m_atual)) {
            AplicaCodigoProcesso(CodigoDaJustica(m_atual->TipoAnexo));
            m_posicao = m_atual->Posicao + 1;
            m_atual->GetDeclaranteAnexo().SetModificado(false);
            AtualizaAnexoItens();
        } else if (!digitado.GetNi().isEmpty() || !digitado.Nome.GetTexto().isEmpty()) {
            digitado.CopiaPara(m_atual->GetAdvogado());
            // Copied back and marked as modified, so that Pendente counts the lawyer once he is
            // valid.
            m_atual->GetAdvogado().SetModificado(true);
        }
        // A number without a court is not refused, but the focus goes to the court, since the
        // process cannot be stored until one is chosen.
        if (indice < 0)
            r.Foco = Controle::TipoProcesso;
    } catch (const TErro& e) {
        // An empty field is refused without a message; the focus still returns to the number.
        if (!texto.isEmpty())
            e.Exibe();
        r.Recusa(Msg(e.Codigo()));
        r.Foco = Controle::NrProcesso;
    }
    return r;
}

// A process not stored yet just takes the new court in memory. For a stored one, the same court or
// none changes nothing, and a different one either brings up the process that already has this
// number and court or re-codes this one.
bool TAnexoEditor::EscolheJustica(int indice, int indiceAnterior) {
    if (!m_processo || !m_atual)
        return false;
    if (m_atual->GetFonteDk().isEmpty()) {
        AplicaCodigoProcesso(CodigoDaJustica(indice));
        return true;
    }
    if (indice == indiceAnterior || indice < 0)
        return true;
    // Another stored process already has this number and court.
    TAnexoFC outro(m_zorv, TAnexoFC::ProcessoJudicial);
    outro.SetErros(m_zorv->GetErros());
    outro.GetDeclaranteAnexo().SetTipo(3);
    outro.GetDeclaranteAnexo().AtribuiNiRegistrandoErro(m_atual->GetDeclaranteAnexo().GetNi());
    outro.TipoAnexo = tipoDoIndice(indice);
    // That process is the one shown; nothing is re-coded.
    if (TColecaoAnexo* anexos = Colecao(); anexos && anexos->BuscaProcesso(outro))
        return Posiciona(outro.GetFonteDk(), TAnexoFC::ProcessoJudicial);
    return TrocaCodigoProcesso(indice);
}

void TAnexoEditor::AvisaCodigo() {
    if (m_avisoMostrado)
        return;
    // Raised before the box opens, so a call arriving while it is on screen does not open a second
    // one. Inicializa lowers it again.
    m_avisoMostrado = true;
    informa(Msg::CodigoDoAnoDoRecebimento, QString(), TErro::Informacao);
}

// ---- Lawyer --------------------------------------------------------------------------

TAnexoEditor::Resposta TAnexoEditor::SaiCpfCnpjAdvogado(const QString& texto) {
    Resposta r;
    if (!m_atual || !m_zorv)
        return r;
    TAdvogadoAnexo& adv = m_atual->GetAdvogado();
    // An empty number is no error, as a process may have no lawyer. It does not erase one already
    // held either; ExcluiAdvogado does that.
    if (texto.isEmpty())
        return r;
    try {
        adv.SetNi(texto, m_zorv);
    } catch (const TErro& e) {
        e.Exibe();
        // The whole lawyer is cleared, so that a refused number does not leave an earlier name
        // standing beside it.
        adv.Limpa();
        r.Recusa(Msg(e.Codigo()));
        r.Foco = Controle::CpfCnpjAdvogado;
        return r;
    }
    TColecaoAnexo* anexos = Colecao();
    // AdvogadoEhFundo takes the whole annex, so the number has to be in the lawyer before the
    // question is asked; if a fund uses it, the lawyer is cleared again.
    if (TNiContribuinte::TipoNi(m_atual->GetDeclaranteAnexo().GetNi()) != 1 && anexos &&
        anexos->AdvogadoEhFundo(*m_atual)) {
        informa(Msg::RaizCnpjUsadaPorFundoNaVerificacao, adv.GetNiFormatado(), TErro::Erro);
        adv.Limpa();
        r.Recusa(Msg::RaizCnpjUsadaPorFundoNaVerificacao);
        r.Foco = Controle::CpfCnpjAdvogado;
        return r;
    }
    if (adv.Nome.GetTexto().trimmed().isEmpty())
        r.Foco = Controle::NomeAdvogado;
    return r;
}

QString TAnexoEditor::NomeSugeridoAdvogado() {
    TColecaoAnexo* anexos = Colecao();
    if (!m_atual || !anexos)
        return QString();
    TAdvogadoAnexo& adv = m_atual->GetAdvogado();
    if (adv.GetNi().isEmpty())
        return QString();
    QString nome;
    // Beneficiaries are asked first and lawyers only when that gives nothing. The name is returned
    // as a suggestion and not put into the annex; it is empty when neither has one.
    anexos->NomeBeneficiario(adv.GetTipo(), adv.GetNiBase(), nome);
    if (nome.isEmpty())
        anexos->NomeAdvogado(adv.GetTipo(), adv.GetNiBase(), nome);
    return nome;
}

bool TAnexoEditor::SaiNomeAdvogado() {
    if (!m_atual)
        return false;
    TAdvogadoAnexo& adv = m_atual->GetAdvogado();
    // For a process not stored yet the lawyer waits in memory and goes in with the first write.
    // False therefore also means that there was nothing to write.
    if (adv.ValidaContribuinte() != Msg::SemErro || !adv.GetModificado() || m_atual->GetFonteDk().isEmpty())
        return false;
    return GravaAtual();
}

bool TAnexoEditor::ExcluiAdvogado() {
    if (!m_atual)
        return false;
    TAdvogadoAnexo& adv = m_atual->GetAdvogado();
    if (adv.GetNi().isEmpty())
        return false;
    if (pergunta(Msg::ConfirmaExclusaoAdvogadoEscritorioAdvocacia,
                 adv.GetNiFormatado() + QStringLiteral(" - ") + adv.Nome.GetTexto()) != RespostaCaixa::Sim)
        return false;
    adv.Limpa();
    adv.SetModificado(true);
    // An annex without a key has no stored lawyer to remove, so clearing him in memory is enough.
    if (!m_atual->GetFonteDk().isEmpty())
        GravaAtual();
    return true;
}

void TAnexoEditor::DesfazAdvogado() {
    if (!m_atual)
        return;
    // After Novo the undo brings back the entire annex that was set aside, so the items and the
    // summary are refreshed with it.
    if (AnexoNovo && m_reserva) {
        m_reserva->CopiaPara(*m_atual);
        AtualizaAnexoItens();
        if (m_zorv)
            m_zorv->CarregaResumo();
    } else if (!m_atual->GetFonteDk().isEmpty()) {
        // The stored data is read into a separate annex, so that only the lawyer is put back and
        // other unsaved changes in m_atual stay.
        TAnexoFC guardado(m_zorv, TAnexoFC::ProcessoJudicial);
        guardado.SetErros(m_zorv->GetErros());
        guardado.SetFonteDk(m_atual->GetFonteDk());
        if (TColecaoAnexo* anexos = Colecao(); anexos && anexos->Localiza(guardado)) {
            guardado.GetAdvogado().CopiaPara(m_atual->GetAdvogado());
            m_atual->GetAdvogado().SetModificado(false);
        }
    }
    // A second undo therefore takes the stored branch and no longer returns to the reserve.
    AnexoNovo = false;
}

} // namespace zorv

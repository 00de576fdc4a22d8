/*
 * Holds the annex of a fund or club, or of a judicial process, and runs the pending-issue checks
 * over it and its items. Findings take one path: the checks add them to the caller's TErros, then
 * Listagem has the verification turn them into rows and empties the list before the next step.
 * Verifica checks the one fund this object holds, while VerificaProcessos walks rows of processes
 * and loads each process in turn into this same object. Both need a non-null TZorv, add to the
 * caller's count and stop once Interrompida is true.
 */
#include "model/TAnexoFC.h"

#include <functional>
#include <optional>

#include "model/CodigoObjeto.h"
#include "model/IVerificacao.h"
#include "model/TConsultasAnexoFC.h"
#include "model/TDeclaranteAnexo.h"
#include "model/TErro.h"
#include "model/TErros.h"
#include "model/TZorv.h"
#include "model/TZorvItem.h"
#include "platform/hooks/UiHooks.h"

namespace zorv {

namespace {

constexpr quint8 kTipoCnpjAnexo = 2;
constexpr int kItensPorAtualizacao = 100;

const QString kCabecalhoIdentificacao = QStringLiteral("10Identificação do fundo ou clube de investimento");
const QString kCabecalhoBeneficiariosFundo =
    QStringLiteral("10Beneficiários do fundo ou clube de investimento");
const QString kCabecalhoBeneficiarios = QStringLiteral("10Beneficiários");

// Moves the findings of one check into the verification: the annex's row is
// written at most once per annex and each group's heading once per group.
class Listagem {
public:
    Listagem(TErros& erros, IVerificacao& verificacao, std::function<void()> limpaSecao,
             std::function<void()> escreveAnexo)
        : m_erros(erros), m_verificacao(verificacao), m_limpaSecao(std::move(limpaSecao)),
          m_escreveAnexo(std::move(escreveAnexo)) {}

    // Called when the same Listagem moves on to another process; without it only the first process
    // with findings would get its row.
    void NovoAnexo() { m_anexoEscrito = false; }

    // The annex row, when it has not been written yet.
    void EscreveAnexo() {
        if (m_anexoEscrito)
            return;
        m_escreveAnexo();
        m_anexoEscrito = true;
    }

    void EscreveCabecalho(const QString& cabecalho, bool* escrito) {
        // A null flag means the check has no heading, as with the operator check; a true one means
        // the group already has its heading.
        if (!escrito || *escrito)
            return;
        m_verificacao.EscreveLinha(cabecalho);
        *escrito = true;
    }

    void Descarrega() {
        // DescarregaErros leaves the list as it was, so it is emptied here; otherwise the next
        // call would list the same entries again.
        m_verificacao.DescarregaErros();
        m_erros.Limpa();
    }

    // `cabecalhoSempre`: the heading goes with any entry, also with warnings
    // that are not shown.
    void Lista(const QString& cabecalho, bool* cabecalhoEscrito, bool cabecalhoSempre = false) {
        // An empty list normally ends here and the section keeps its flag. After a stop the method
        // goes on even without entries, so that a section whose check was cut short has its flag
        // reset too.
        const bool temEntradas = m_erros.Quantidade() > 0;
        if (!temEntradas && !m_verificacao.Interrompida())
            return;
        m_limpaSecao();
        // Only hidden warnings are left in this case: the section's flag is still reset, but no
        // annex row is written, and a heading only on request. The list must still be emptied, or
        // these warnings would mix with the next item's findings.
        if (m_erros.SemErro() && !m_verificacao.CkbAvisosMarcado()) {
            if (cabecalhoSempre && temEntradas)
                EscreveCabecalho(cabecalho, cabecalhoEscrito);
            Descarrega();
            return;
        }
        EscreveAnexo();
        EscreveCabecalho(cabecalho, cabecalhoEscrito);
        Descarrega();
    }

    void LimpaSecao() { m_limpaSecao(); }

private:
    TErros& m_erros;
    IVerificacao& m_verificacao;
    std::function<void()> m_limpaSecao;
    std::function<void()> m_escreveAnexo;
    bool m_anexoEscrito = false;
};

// Every hundred items the count is shown and the events run; the wait cursor
// stays on from the first hundred to the end of the check.
void AtualizaProgresso(IVerificacao& verificacao, int contador, std::optional<BusyGuard>& ampulheta) {
    // The count belongs to the caller and is not reset here, so updates come at 100, 200 and so on
    // of the running total, not of each annex.
    if (contador % kItensPorAtualizacao != 0)
        return;
    if (!ampulheta)
        ampulheta.emplace();
    verificacao.AtualizaVerificados(contador);
    uiHooks().pumpEvents();
}

} // namespace

TAnexoFC::TAnexoFC(TZorv* zorv) : TAnexoFC(zorv, FundoClube) {}

TAnexoFC::TAnexoFC(TZorv* zorv, qint16 tipo) : Tipo(tipo), m_zorv(zorv), m_advogado(zorv) {
    // The identification must exist before SetErros below, which calls into it.
    m_contribuinte = std::make_unique<TDeclaranteAnexo>(zorv, tipo);
    if (m_zorv)
        SetErros(m_zorv->GetErros());
    IndicadorDeducaoEspecializada = m_zorv && m_zorv->GetDeducaoEspecializada() ? 1 : 0;
}

TAnexoFC::~TAnexoFC() {
    // The items read the annex while closing: they go before the lawyer.
    LiberaItens();
}

TDeclaranteAnexo& TAnexoFC::GetDeclaranteAnexo() const {
    return static_cast<TDeclaranteAnexo&>(GetContribuinte());
}

TColecaoZorvItem* TAnexoFC::GetItens() {
    // Created on first use and then kept. The factory takes the declaration by reference, so an
    // annex built with a null TZorv must not ask for its items.
    if (!m_itens)
        m_itens = TFabricaColecoes::Atual().CriaItens(*m_zorv, *this);
    return m_itens.get();
}

void TAnexoFC::SetErros(TErros* erros) {
    m_erros = erros;
    m_contribuinte->SetErros(m_zorv ? m_zorv->GetErros() : nullptr);
}

void TAnexoFC::CopiaPara(TZorvAnexo& destino) {
    TZorvAnexo::CopiaPara(destino);
    // A destination of another class gets only the base part. The test against this keeps the
    // lawyer from being copied onto itself.
    if (auto* anexo = dynamic_cast<TAnexoFC*>(&destino); anexo && anexo != this) {
        anexo->TipoAnexo = TipoAnexo;
        m_advogado.CopiaPara(anexo->m_advogado);
    }
}

void TAnexoFC::Limpa() {
    TZorvAnexo::Limpa();
    m_advogado.Limpa();
    // From the constructor on this is the declaration's own list, unless SetErros put another in
    // its place, so clearing an annex also drops findings others have left there.
    if (m_erros)
        m_erros->Limpa();
    TipoAnexo = AnexoDeclaracao;
}

QString TAnexoFC::TextoJustica() const {
    switch (TipoAnexo) {
    case ProcessoFederal:
        return QStringLiteral("Justiça federal");
    case ProcessoTrabalho:
        return QStringLiteral("Justiça do trabalho");
    case ProcessoEstadual:
        return QStringLiteral("Justiça estadual e do Distrito Federal");
    default:
        return QString();
    }
}

void TAnexoFC::Valida(TErros& erros) {
    const TDeclaranteAnexo& identificacao = GetDeclaranteAnexo();
    // A judicial process leaves here without findings; its identification is checked by
    // VerificaIdentificacaoProcesso.
    if (identificacao.Marca != FundoClube)
        return;
    const QString chave = GetFonteDk();
    identificacao.ValidaNumeroRegistrandoErro(erros, chave, chave, Obj::NumeroFundo);
    identificacao.ValidaNomeRegistrandoErro(erros, chave, chave, Obj::NomeFundo);
    // The whole masked numbers are compared, not the roots, so a fund that is another branch of
    // the declarant's company is not reported here. The test for an empty number keeps two blank
    // ones from counting as equal.
    if (m_zorv && !identificacao.GetNiFormatado().isEmpty() &&
        identificacao.GetNiFormatado() == m_zorv->GetContribuinte().GetNiFormatado())
        erros.Adiciona(EAnexoInvalido(Msg::CnpjFundoIgualAdministrador, identificacao.GetNiFormatado(),
                                      TErro::Erro, TErro::BotaoOk, 0, chave, identificacao.GetNiFormatado(),
                                      Obj::NumeroFundo));
}

void TAnexoFC::VerificaIdentificacaoProcesso(TErros& erros, bool advogadoEhFundo) {
    const QString chave = GetFonteDk();
    const QString zero = QStringLiteral("0");
    auto registra = [&](Msg numero, const QString& args, quint8 tipo, const QString& quemEh, Obj objeto) {
        erros.Adiciona(EZorvItemError(numero, args, tipo, TErro::BotaoOk, 0, chave, quemEh, objeto));
    };

    // The chain reports one stage at a time: no number, then no name, and only with both present
    // the two CNPJ checks, which can both report. A CPF with a name gets no finding.
    if (m_advogado.GetNi().isEmpty()) {
        registra(Msg::AdvogadoNaoPreenchido, QString(), TErro::Aviso, QString(), Obj::Advogado);
    } else if (m_advogado.Nome.GetTexto().isEmpty()) {
        registra(Msg::AdvogadoSemNome, QString(), TErro::Erro, zero, Obj::NomeAdvogado);
    } else if (m_advogado.GetTipo() == kTipoCnpjAnexo) {
        const QString mascarado = m_advogado.GetNiFormatado();
        // The first 10 characters of the mask are the root with its dots: 12.345.678/0001-95 gives
        // 12.345.678.
        if (advogadoEhFundo)
            registra(Msg::RaizCnpjUsadaPorFundo, mascarado.left(10), TErro::Erro, zero, Obj::Advogado);
        if (m_zorv && mascarado == m_zorv->GetContribuinte().GetNiFormatado())
            registra(Msg::CnpjAdvogadoIgualDeclarante, mascarado, TErro::Erro, zero, Obj::Advogado);
    }

    const QString numero = GetContribuinte().GetNi();
    int letras = 0;
    int digitos = 0;
    // Only ASCII letters and digits count, so an accented letter is invalid too. Each invalid
    // character registers its own finding: "12-34/5" registers two.
    for (const QChar c : numero) {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9')
            ++digitos;
        else if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z'))
            ++letras;
        else
            registra(Msg::CaracteresInvalidosCodigoProcesso, QString(), TErro::Erro, zero,
                     Obj::NumeroFundoItem);
    }
    // "AB1" is reported, with 2 letters against 1 digit, while "AB12" passes with 2 against 2. An
    // empty number also passes, with 0 against 0.
    if (letras > digitos)
        registra(Msg::ProcessoSoComCaracteres, QString(), TErro::Erro, zero, Obj::NumeroFundoItem);
}

void TAnexoFC::Verifica(TErros& erros, IVerificacao& verificacao, int& contador) {
    TConsultasAnexoFC& consultas = TConsultasAnexoFC::Atual();
    std::unique_ptr<TConsultasAnexoFC::TItens> itens = consultas.Itens(*m_zorv, *this);
    erros.Limpa();
    const QString chave = GetFonteDk();
    TDeclaranteAnexo& identificacao = GetDeclaranteAnexo();
    Listagem listagem(
        erros, verificacao, [this] { m_zorv->SemPendenciaFundos = 0; },
        [&] { verificacao.EscreveFundo(identificacao.GetNiFormatado(), identificacao.Nome.GetTexto()); });
    bool cabecalhoIdentificacao = false;
    bool cabecalhoBeneficiarios = false;

    Valida(erros);
    listagem.Lista(kCabecalhoIdentificacao, &cabecalhoIdentificacao, true);

    if (consultas.ExisteOperadoraPlanoSaude(*m_zorv, identificacao.GetNiBase())) {
        erros.Adiciona(EZorvError(Msg::CnpjUsadoPorOperadora, identificacao.GetNiFormatado(), TErro::Erro,
                                  TErro::BotaoOk, 0, QStringLiteral("0"), chave, Obj::NumeroFundo));
        listagem.Lista(QString(), nullptr);
    }

    std::optional<BusyGuard> ampulheta;
    // One item object serves the whole loop: Primeiro and Proximo load each record into it, so
    // nothing may keep a reference to its contents past the next step.
    TZorvItem item(m_zorv, this);
    item.IndicadorProcesso = 0;
    itens->Primeiro(item);
    while (!itens->NoFim() && !verificacao.Interrompida()) {
        ++contador;
        AtualizaProgresso(verificacao, contador, ampulheta);
        item.Verifica(erros);
        const TBeneficiarioZorv& beneficiario = item.GetBeneficiario();
        // Roots are compared, so any branch of the fund's company counts as the fund itself. The
        // kind comes first because a CPF may share those 8 characters.
        if (beneficiario.GetTipo() == kTipoCnpjAnexo && beneficiario.GetRaiz() == identificacao.GetRaiz())
            erros.Adiciona(EZorvItemError(Msg::FundoBeneficiarioDeleMesmoNaFicha,
                                          beneficiario.GetNiFormatado(), TErro::Erro, TErro::BotaoOk, 0,
                                          chave, QStringLiteral("0"), Obj::NumeroFundoItem));
        listagem.Lista(kCabecalhoBeneficiariosFundo, &cabecalhoBeneficiarios);
        verificacao.AtualizaVerificados(contador);
        erros.Limpa();
        itens->Proximo(item);
    }

    // Vazia is asked instead of the loop's count, since a stop before the first item also leaves
    // the loop without a pass. With no items the heading flag is still false, so the shorter
    // heading is the one written.
    if (itens->Vazia()) {
        listagem.LimpaSecao();
        listagem.EscreveAnexo();
        erros.Adiciona(EZorvError(Msg::FundoClubeInvestimentoSemBeneficiarios, QString(), TErro::Erro,
                                  TErro::BotaoOk, 0, chave, QString(), Obj::CodigoFundo));
        listagem.EscreveCabecalho(kCabecalhoBeneficiarios, &cabecalhoBeneficiarios);
        listagem.Descarrega();
    }
    verificacao.AtualizaVerificados(contador);
}

void TAnexoFC::VerificaProcessos(TErros& erros, IVerificacao& verificacao, int& contador) {
    std::unique_ptr<TConsultasAnexoFC::TItensProcesso> linhas =
        TConsultasAnexoFC::Atual().ItensProcesso(*m_zorv, *this);
    // Without a row source only the count is refreshed, and the section's flag stays as it was.
    if (!linhas) {
        verificacao.AtualizaVerificados(contador);
        return;
    }
    Listagem listagem(
        erros, verificacao, [this] { m_zorv->SemPendenciaProcessos = 0; },
        [&] { verificacao.EscreveProcesso(GetContribuinte().GetNi(), TextoJustica()); });
    bool cabecalhoBeneficiarios = false;
    std::optional<BusyGuard> ampulheta;
    TZorvItem item(m_zorv, this);
    // Starts without a value, so the first row always opens a process, whatever its key.
    std::optional<int> processo;
    while (!verificacao.Interrompida() && linhas->Proxima()) {
        // A process spans one row for each item, and a change of key opens the next one. Rows of a
        // process must therefore come together: keys 5, 5, 7 open two processes, but 5, 7, 5 would
        // check process 5 twice and repeat its row.
        if (processo != linhas->FonteDk()) {
            processo = linhas->FonteDk();
            linhas->CarregaProcesso(*this);
            erros.Limpa();
            GetDeclaranteAnexo().Marca = ProcessoJudicial;
            listagem.NovoAnexo();
            cabecalhoBeneficiarios = false;
            VerificaIdentificacaoProcesso(erros, linhas->AdvogadoEhFundo());
            listagem.Lista(QString(), nullptr);
        }
        // A process without items still has a row, which carries no item to load; it gives the
        // finding and does not add to the count.
        if (linhas->SemItem()) {
            listagem.LimpaSecao();
            listagem.EscreveAnexo();
            erros.Adiciona(EZorvError(Msg::ProcessoSemBeneficiarios, QString(), TErro::Erro, TErro::BotaoOk,
                                      0, QString::number(*processo), QString(), Obj::CodigoJustica));
            listagem.EscreveCabecalho(kCabecalhoBeneficiarios, &cabecalhoBeneficiarios);
            listagem.Descarrega();
        } else {
            linhas->CarregaItem(item);
            item.IndicadorProcesso = 1;
            ++contador;
            AtualizaProgresso(verificacao, contador, ampulheta);
            item.Verifica(erros);
            listagem.Lista(kCabecalhoBeneficiarios, &cabecalhoBeneficiarios);
            verificacao.AtualizaVerificados(contador);
        }
        erros.Limpa();
    }
    verificacao.AtualizaVerificados(contador);
}

} // namespace zorv

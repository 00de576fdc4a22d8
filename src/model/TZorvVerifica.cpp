/*
 * Runs the pending-issue check over a whole declaration and reports it section by section to a
 * sink. TZorv::Verifica drives the sections in a fixed order, from the declarant and the
 * indicators to the remittances. They share one error list: a step fills it, headings are written,
 * and the list is flushed and emptied before the next step. Flags on the declaration start at 1
 * and drop to 0 on a finding, which decides whether a section gets its heading without findings.
 * The run can be stopped between records, and the errors counted on the way decide the final
 * answer.
 */
#include <optional>

#include "model/CodigoObjeto.h"
#include "model/IVerificacao.h"
#include "model/TAnexoFC.h"
#include "model/TConsultasAnexoFC.h"
#include "model/TConsultasVerificacao.h"
#include "model/TCpf.h"
#include "model/TErro.h"
#include "model/TErros.h"
#include "model/TNomeContribuinte.h"
#include "model/TZorv.h"
#include "model/TZorvItem.h"
#include "platform/hooks/UiHooks.h"

namespace zorv {

namespace {

constexpr quint8 kTipoCnpjVerifica = 2;
// Progress is shown once per this many items; an item with findings is shown at once.
constexpr int kItensPorAtualizacao = 100;
// Ten-thousandths of a real: the largest amount the file carries.
constexpr qint64 kValorMaximo = 99999999900LL;

const QString kIdentificacao = QStringLiteral("Identificação do declarante");
const QString kResponsavel = QStringLiteral("Responsável pelo preenchimento da declaração");
const QString kRespCnpj = QStringLiteral("Responsável perante o CNPJ");
const QString kBeneficiarios = QStringLiteral("Beneficiários");
const QString kRraDeclarante = QStringLiteral("Rendimentos recebidos acumuladamente - Declarante");
const QString kRraJustica = QStringLiteral("Rendimentos recebidos acumuladamente - Justiça");
const QString kPlanoSaude = QStringLiteral("Plano privado de assistência à saúde - coletivo empresarial");
const QString kFundos = QStringLiteral("Fundo ou clube de investimento");
const QString kProcessos = QStringLiteral("Justiça do trabalho/federal/estadual/Distrito Federal");
const QString kRemessas = QStringLiteral("Rendimentos pagos a residentes ou domiciliados no exterior");
const QString kGravacao = QStringLiteral("Gravação da declaração para entrega");

// Heading text starts with a two-digit mark: 10 for a line that has findings under it, 20 for a
// section without any.
QString comPendencia(const QString& secao) {
    return QStringLiteral("10") + secao;
}
QString semPendencia(const QString& secao) {
    return QStringLiteral("20") + secao;
}

// pertence and quemEh are neighbouring strings, so swapping them still compiles. The calls here
// mostly pass a key or record id in the first and a formatted number or field name in the second.
void registra(TErros& erros, Msg codigo, const QString& args, quint8 tipo, const QString& pertence,
              const QString& quemEh, Obj objeto, qint32 contexto = 0) {
    erros.Adiciona(EZorvError(codigo, args, tipo, TErro::BotaoOk, contexto, pertence, quemEh, objeto));
}

// A stored base with its check digits, masked.
QString niMascarado(const QString& base) {
    // An empty base skips the digit calculation, so a missing number stays empty before
    // formatting. FormataNi works on ni in place.
    QString ni = base.isEmpty() ? QString() : base + TNiContribuinte::CalculaDigitosNi(base);
    TNiContribuinte::FormataNi(ni);
    return ni;
}

// The sink as the checks see it: every flush counts the errors it moves, so
// the run knows whether it found one without asking the frame.
class ContaErros : public IVerificacao {
public:
    // Both references are borrowed. The list must be the one the destination flushes, because the
    // count is read from it.
    ContaErros(IVerificacao& destino, TErros& erros) : m_destino(destino), m_erros(erros) {}

    int Erros() const { return m_quantidade; }

    bool DescarregaErros() override {
        // Counting has to come before the flush is passed on, while the entries are still in the
        // list. Warnings are not counted, so they do not make the run fail. Flushing twice without
        // emptying the list would count an error twice.
        for (const auto& e : m_erros)
            if (e->Tipo() == TErro::Erro)
                ++m_quantidade;
        return m_destino.DescarregaErros();
    }
    void EscreveLinha(const QString& texto) override { m_destino.EscreveLinha(texto); }
    void EscreveFundo(const QString& ni, const QString& nome) override { m_destino.EscreveFundo(ni, nome); }
    void EscreveProcesso(const QString& texto1, const QString& texto2) override {
        m_destino.EscreveProcesso(texto1, texto2);
    }
    void EscreveDeclaracao(const QString& ni, const QString& nome, const QString& ano) override {
        m_destino.EscreveDeclaracao(ni, nome, ano);
    }
    void EscreveRemessas() override { m_destino.EscreveRemessas(); }
    void EscreveBeneficiario(const QString& nome) override { m_destino.EscreveBeneficiario(nome); }
    void EscreveOperadora(const QString& cnpj) override { m_destino.EscreveOperadora(cnpj); }
    void EscreveBeneficiarioRra(const QString& texto) override { m_destino.EscreveBeneficiarioRra(texto); }
    void EscreveRra(const QString& origem) override { m_destino.EscreveRra(origem); }
    void AtualizaVerificados(int numero) override { m_destino.AtualizaVerificados(numero); }
    bool Interrompida() const override { return m_destino.Interrompida(); }
    bool CkbAvisosMarcado() const override { return m_destino.CkbAvisosMarcado(); }

private:
    IVerificacao& m_destino;
    TErros& m_erros;
    int m_quantidade = 0;
};

// Flushes the list into the sink and empties it.
void descarrega(IVerificacao& verificacao, TErros& erros) {
    verificacao.DescarregaErros();
    // The emptying keeps findings already shown from being shown and counted again with the next
    // record.
    erros.Limpa();
}

// Shows the count and lets the events run.
void mostra(IVerificacao& verificacao, int contador) {
    verificacao.AtualizaVerificados(contador);
    uiHooks().pumpEvents();
}

// What the declaration holds, counted once before its sections are walked.
struct ConteudoVerificado {
    bool original = false;
    bool indicadorPlano = false;
    int operadoras = 0;
    bool temPlanos = false;
    int quantidadeFundos = 0;
    int quantidadeProcessos = 0;
    // Owned reader over the declarant's items; Verifica releases it as soon as they have been
    // walked.
    std::unique_ptr<TConsultasAnexoFC::TItens> itens;
    bool temItens = false;
    bool temFundos = false;
    bool temRra2 = false;
    bool temProcessos = false;
    int remessas = 0;
    bool indicadorRemessa = false;
    bool temRemessas = false;
    // The sections walked: the indicator is set and something stands behind it.
    bool percorreFundos = false;
    bool percorreProcessos = false;
};

ConteudoVerificado levantaConteudo(TZorv& zorv, TConsultasVerificacao& secoes) {
    ConteudoVerificado c;
    c.original = zorv.GetTipo() == u"O";
    c.indicadorPlano = zorv.GetPlanoSaude() != 0;
    c.operadoras = secoes.QuantidadeOperadoras(zorv);
    c.temPlanos = c.indicadorPlano && c.operadoras > 0;
    c.quantidadeFundos = secoes.QuantidadeAnexos(zorv, TAnexoFC::FundoClube);
    c.quantidadeProcessos = secoes.QuantidadeAnexos(zorv, TAnexoFC::ProcessoJudicial);
    // The declaration is passed twice because it is its own annex here, as when verificaItens
    // builds its TZorvItem.
    c.itens = TConsultasAnexoFC::Atual().Itens(zorv, zorv);
    // Accumulated income of type 1 counts as beneficiaries here, so a declaration holding only
    // that is not reported as having none.
    c.temItens = !c.itens->Vazia() || secoes.QuantidadeRra(zorv, 1) > 0;
    c.temFundos = c.quantidadeFundos > 0;
    c.temRra2 = secoes.QuantidadeRra(zorv, 2) > 0;
    // Type 2 accumulated income alone is enough for the judicial section to have something behind
    // it.
    c.temProcessos = c.quantidadeProcessos > 0 || c.temRra2;
    c.remessas = secoes.QuantidadeRemessas(zorv);
    c.indicadorRemessa = zorv.Remessa != 0;
    c.temRemessas = c.indicadorRemessa && c.remessas > 0;
    // Set from the indicator alone; confrontaIndicadores withdraws it when no data is found, so it
    // must run before the sections are walked.
    c.percorreFundos = zorv.GetAdministradoraFundos() == 1;
    c.percorreProcessos = zorv.GetDepositarioJudicial() == 1;
    return c;
}

// The indicators against the data. The declaration keeps its indicators:
// a section whose indicator has nothing behind it is just not walked.
void confrontaIndicadores(TZorv& zorv, ConteudoVerificado& c, TErros& erros) {
    // Each of the four pairs is tested both ways: an indicator without data gives its own message,
    // data without the indicator gives DeclaracaoInconsistente. These are warnings, so by
    // themselves they leave the result of the check unchanged.
    const QString chave = zorv.GetFonteDk();
    const QString vazio;
    if (c.indicadorPlano && c.operadoras < 1) {
        zorv.SemPendenciaPlanoSaude = 0;
        registra(erros, Msg::PlanoSaudeSemFicha, vazio, TErro::Aviso, QStringLiteral("0"),
                 QStringLiteral("cnpj"), Obj::IndicadorPlano);
    }
    if (!c.indicadorPlano && c.operadoras > 0)
        registra(erros, Msg::DeclaracaoInconsistente, vazio, TErro::Aviso, vazio, vazio, Obj::Nenhum);
    if (c.percorreFundos && !c.temFundos) {
        zorv.SetSemPendenciaFundos(0);
        c.percorreFundos = false;
        registra(erros, Msg::AdministradoraFundosSemFicha, vazio, TErro::Aviso, chave, vazio,
                 Obj::Administrador);
    }
    if (zorv.GetAdministradoraFundos() != 1 && c.temFundos)
        registra(erros, Msg::DeclaracaoInconsistente, vazio, TErro::Aviso, vazio, vazio, Obj::Nenhum);
    if (c.percorreProcessos && c.quantidadeProcessos < 1 && !c.temRra2) {
        zorv.SetSemPendenciaProcessos(0);
        c.percorreProcessos = false;
        registra(erros, Msg::DepositarioJudicialSemFichaNaVerificacao, vazio, TErro::Aviso, chave,
                 zorv.GetContribuinte().GetNiFormatado(), Obj::Depositario);
    }
    if (zorv.GetDepositarioJudicial() != 1 && c.quantidadeProcessos > 0)
        registra(erros, Msg::DeclaracaoInconsistente, vazio, TErro::Aviso, vazio, vazio, Obj::Nenhum);
    // indicadorRemessa stays set, so Verifica still enters the remittance section; the flag
    // cleared here stops it from writing the heading without findings for an empty one.
    if (c.indicadorRemessa && c.remessas < 1) {
        zorv.SemPendenciaRemessas = 0;
        registra(erros, Msg::ExteriorSemFicha, vazio, TErro::Aviso, QStringLiteral("0"), QStringLiteral("0"),
                 Obj::IndicadorRemessa);
    }
    if (!c.indicadorRemessa && c.remessas > 0)
        registra(erros, Msg::DeclaracaoInconsistente, vazio, TErro::Aviso, vazio, vazio, Obj::Nenhum);
}

// A section's heading, with or without findings, and its findings.
void listaSecao(IVerificacao& verificacao, TErros& erros, const QString& secao) {
    // The heading is written before the flush so the findings come under it. The final Limpa
    // leaves an empty list for the next section.
    if (!erros.Vazia()) {
        verificacao.EscreveLinha(comPendencia(secao));
        verificacao.DescarregaErros();
    } else {
        verificacao.EscreveLinha(semPendencia(secao));
    }
    erros.Limpa();
}

// Each of the declarant's items; true when one had findings (the section's
// heading is then listed).
bool verificaItens(TZorv& zorv, TConsultasAnexoFC::TItens& itens, TErros& erros, IVerificacao& verificacao,
                   int& contador) {
    bool beneficiariosListados = false;
    // The guard is made when the counter first reaches a multiple of a hundred and lives until the
    // function returns.
    std::optional<BusyGuard> ampulheta;
    TZorvItem item(&zorv, &zorv);
    itens.Primeiro(item);
    while (!itens.NoFim() && !verificacao.Interrompida()) {
        ++contador;
        if (contador % kItensPorAtualizacao == 0) {
            if (!ampulheta)
                ampulheta.emplace();
            mostra(verificacao, contador);
        }
        erros.Limpa();
        item.Verifica(erros);
        if (!erros.Vazia()) {
            // The section heading goes out with the first item that has findings, and the result
            // tells Verifica that it must not be written again.
            if (!beneficiariosListados)
                verificacao.EscreveLinha(comPendencia(kBeneficiarios));
            beneficiariosListados = true;
            descarrega(verificacao, erros);
            mostra(verificacao, contador);
        }
        itens.Proximo(item);
    }
    // Brings the display up to date after the last hundred: with 250 clean items and a counter
    // starting at 0 it has shown 200 until here.
    verificacao.AtualizaVerificados(contador);
    return beneficiariosListados;
}

// No beneficiary at all: what that means depends on what else the declaration holds.
void registraSemBeneficiario(const ConteudoVerificado& c, const QString& chave, TErros& erros) {
    const QString vazio;
    const bool administra = c.percorreFundos;
    // An original declaration without beneficiaries is a warning if it administers existing funds
    // or has remittances, and an error otherwise; health plans or processes do not change that.
    if (c.original) {
        if ((c.temFundos && administra) || c.temRemessas)
            registra(erros, Msg::ZorvSemBeneficiario, vazio, TErro::Aviso, chave, vazio,
                     Obj::CodigoDeclarante);
        else
            registra(erros, Msg::OriginalSemBeneficiario, vazio, TErro::Erro, chave, vazio,
                     Obj::CodigoDeclarante);
    } else if (!c.temFundos && !c.temProcessos && !c.temRemessas && !c.temPlanos) {
        registra(erros, Msg::SemBeneficiarioExcluiEntregue, vazio, TErro::Aviso, chave, vazio,
                 Obj::CodigoDeclarante);
    } else if (c.temPlanos && !c.temFundos && !c.temProcessos && !c.temRemessas) {
        // Health plans as the sole content make the missing beneficiary an error; the last branch
        // uses the same message as a warning, for instance when there are only judicial processes.
        registra(erros, Msg::EntregaSemBeneficiario, vazio, TErro::Erro, chave, vazio, Obj::CodigoDeclarante);
    } else if ((c.temFundos && administra) || c.temRemessas) {
        registra(erros, Msg::ZorvSemBeneficiario, vazio, TErro::Aviso, chave, vazio, Obj::CodigoDeclarante);
    } else {
        registra(erros, Msg::EntregaSemBeneficiario, vazio, TErro::Aviso, chave, vazio,
                 Obj::CodigoDeclarante);
    }
}

// What the writer would refuse is an error here too, in its words, so a
// clean run is always written.
void registraRecusasGravacao(TZorv& zorv, TConsultasVerificacao& secoes, TErros& erros,
                             IVerificacao& verificacao) {
    erros.Limpa();
    // The refusals come as ready text, so they are recorded through the TextoProprio constructor
    // instead of a message number. There is no heading when nothing is refused.
    const QStringList recusas = secoes.RecusasGravacao(zorv);
    if (recusas.isEmpty())
        return;
    for (const QString& recusa : recusas)
        erros.Adiciona(EZorvError(TErro::TextoProprio{}, recusa, TErro::Erro, TErro::BotaoOk,
                                  zorv.GetFonteDk(), QString(), Obj::Nenhum));
    verificacao.EscreveLinha(comPendencia(kGravacao));
    descarrega(verificacao, erros);
}

// Each fund or club, listing its own findings.
void verificaFundos(TZorv& zorv, TConsultasVerificacao& secoes, TErros& erros, IVerificacao& verificacao,
                    int& contador) {
    std::unique_ptr<TConsultasVerificacao::TFundos> fundos = secoes.Fundos(zorv);
    while (!verificacao.Interrompida()) {
        // A new annex for each turn, so no value of the previous fund carries over.
        TAnexoFC anexo(&zorv);
        if (!fundos->Proximo(anexo))
            break;
        erros.Limpa();
        anexo.Verifica(erros, verificacao, contador);
        uiHooks().pumpEvents();
    }
}

} // namespace

// True means the walk ran to the end and no error was flushed; warnings do not count. contador
// carries on from the caller's value and is not reset. The sections must be given the wrapper, not
// destino: errors flushed directly into destino would escape the count.
bool TZorv::Verifica(TErros& erros, IVerificacao& destino, int& contador) {
    // Every list made while the checks run shares the frame's warnings budget.
    TErros::Execucao execucao(erros.GetContagem());
    TConsultasVerificacao& secoes = TConsultasVerificacao::Atual();
    ContaErros verificacao(destino, erros);
    // Its destructor puts EmVerificacao back to 0 on every way out, an exception included.
    struct Encerra {
        TZorv& zorv;
        ~Encerra() { zorv.EmVerificacao = 0; }
    } encerra{*this};

    // VerificaRra passes this on to its query, so it has to be set before the sections run.
    EmVerificacao = 1;
    // The flags start as clean and are cleared on a finding. Resetting them here keeps the result
    // of an earlier run out of this one.
    SemPendenciaRraDeclarante = SemPendenciaRraJustica = SemPendenciaPlanoSaude = 1;
    SemPendenciaFundos = SemPendenciaProcessos = SemPendenciaRemessas = 1;
    const QString chave = GetFonteDk();
    // Asked anew at each use, since the run can be stopped while a section is being walked.
    auto interrompida = [&] { return verificacao.Interrompida(); };

    // The entries already in the list (a nature divergence between
    // declarations of one run) go out with the declarant's section.
    VerificaDeclarante(erros);
    ConteudoVerificado c = levantaConteudo(*this, secoes);
    confrontaIndicadores(*this, c, erros);
    listaSecao(verificacao, erros, kIdentificacao);

    GetResponsavel().ValidaRegistrandoErros(erros);
    listaSecao(verificacao, erros, kResponsavel);

    // The section exists just for a CNPJ declarant; for another type not even the heading without
    // findings is written.
    if (GetContribuinte().GetTipo() == kTipoCnpjVerifica) {
        if (TCpf::ValidaCpf(GetRespCnpj().GetNi(), false) != Msg::SemErro)
            registra(erros, Msg::CpfResponsavelInvalido, GetRespCnpj().GetNiFormatado(), TErro::Erro, chave,
                     GetContribuinte().GetNiFormatado(), Obj::RespCnpj);
        listaSecao(verificacao, erros, kRespCnpj);
    }

    bool beneficiariosListados = verificaItens(*this, *c.itens, erros, verificacao, contador);
    // Releases the reader before the later sections run their own queries. Nothing below may use
    // c.itens.
    c.itens.reset();
    erros.Limpa();
    // temItens false means the reader was empty, so verificaItens has written no heading and the
    // one below cannot appear twice. A stopped run is not judged.
    if (!c.temItens && !interrompida())
        registraSemBeneficiario(c, chave, erros);
    if (!erros.Vazia()) {
        verificacao.EscreveLinha(comPendencia(kBeneficiarios));
        beneficiariosListados = true;
        descarrega(verificacao, erros);
    } else if (!beneficiariosListados && !interrompida()) {
        // Written only when the walk finished, because a stopped run cannot claim the section has
        // no findings. The later sections repeat the test for the same reason.
        verificacao.EscreveLinha(semPendencia(kBeneficiarios));
    }

    if (!interrompida()) {
        VerificaRra(erros, verificacao, contador, QStringLiteral("RraDec"));
        // temItens is required too: a declaration without beneficiaries gets no heading here, as
        // the section has nothing to vouch for.
        if (SemPendenciaRraDeclarante && !interrompida() && c.temItens)
            verificacao.EscreveLinha(semPendencia(kRraDeclarante));
    }

    if (c.temPlanos && !interrompida()) {
        VerificaPlanosSaude(erros, verificacao, contador);
        if (SemPendenciaPlanoSaude && !interrompida())
            verificacao.EscreveLinha(semPendencia(kPlanoSaude));
    }

    if (c.percorreFundos && !interrompida()) {
        verificaFundos(*this, secoes, erros, verificacao, contador);
        if (SemPendenciaFundos && !interrompida())
            verificacao.EscreveLinha(semPendencia(kFundos));
    }

    if (c.percorreProcessos && !interrompida()) {
        {
            TAnexoFC anexo(this, TAnexoFC::ProcessoJudicial);
            erros.Limpa();
            anexo.VerificaProcessos(erros, verificacao, contador);
        }
        if (SemPendenciaProcessos && !interrompida())
            verificacao.EscreveLinha(semPendencia(kProcessos));
        if (SemPendenciaRraJustica && !interrompida()) {
            VerificaRra(erros, verificacao, contador, QStringLiteral("RraJus"));
            if (SemPendenciaRraJustica && !interrompida() && c.temProcessos)
                verificacao.EscreveLinha(semPendencia(kRraJustica));
        }
    }

    if (c.indicadorRemessa && !interrompida()) {
        VerificaRemessas(erros, verificacao, contador);
        if (SemPendenciaRemessas && !interrompida())
            verificacao.EscreveLinha(semPendencia(kRemessas));
    }

    // With errors already listed nothing is written anyway, and the writer's
    // pass would mostly repeat them.
    if (!interrompida() && verificacao.Erros() < 1)
        registraRecusasGravacao(*this, secoes, erros, verificacao);

    erros.Limpa();
    verificacao.EscreveLinha(QString(18, u' '));
    // Asked again here because the writer's refusals may have added errors since the test above.
    return !interrompida() && verificacao.Erros() < 1;
}

// Every check runs regardless of earlier ones, so one pass gathers all the declarant's findings.
// They are only appended; the caller writes the heading and flushes.
void TZorv::VerificaDeclarante(TErros& erros) {
    const QString chave = GetFonteDk();
    TContribuinte& declarante = GetContribuinte();
    const QString ni = declarante.GetNiFormatado();
    const QString vazio;
    declarante.ValidaNumeroRegistrandoErro(erros, chave, ni, Obj::Ni);
    declarante.ValidaNomeRegistrandoErro(erros, chave, ni, Obj::Nome);
    declarante.ValidaEventoRegistrandoErro(erros, chave, ni, Obj::Evento, GetDataEvento(), TipoEvento,
                                           GetSituacaoEspecial() != 0);
    if (const Msg codigo = ValidaNatureza(GetNatureza(), false); codigo != Msg::SemErro)
        registra(erros, codigo, vazio, TErro::Erro, chave, ni, Obj::Natureza);
    if (const Msg codigo = ValidaAnoCalendario(GetAnoCalendario(), false); codigo != Msg::SemErro)
        registra(erros, codigo, GetAnoCalendario(), TErro::Erro, chave, ni, Obj::Nome);
    if (const Msg codigo = ValidaDataEvento(GetDataEvento()); codigo != Msg::SemErro)
        registra(erros, codigo, GetDataEvento(), TErro::Erro, chave, ni, Obj::Nome);
    if (const Msg codigo = ValidaTipo(GetTipo()); codigo != Msg::SemErro)
        registra(erros, codigo, vazio, TErro::Erro, chave, ni, Obj::Tipo);
    if (const Msg codigo = ValidaSituacaoEspecial(GetSituacaoEspecial(), GetAnoCalendario());
        codigo != Msg::SemErro)
        registra(erros, codigo, vazio, TErro::Erro, chave, ni, Obj::SituacaoEspecial);
}

int TZorv::QuantidadeRra(int tipo) {
    return TConsultasVerificacao::Atual().QuantidadeRra(*this, quint8(tipo));
}

void TZorv::VerificaRra(TErros& erros, IVerificacao& verificacao, int& contador, const QString& tipo) {
    // Any text other than RraDec selects the judicial side, type 2.
    const bool declarante = tipo == u"RraDec";
    std::unique_ptr<TConsultasVerificacao::TItensRra> itens =
        TConsultasVerificacao::Atual().ItensRra(*this, declarante ? 1 : 2, EmVerificacao != 0);
    bool secaoEscrita = false;
    // The stop test comes first so that a stopped run does not load another record.
    while (!verificacao.Interrompida() && itens->Proximo()) {
        erros.Limpa();
        itens->Verifica(erros);
        if (!erros.Vazia()) {
            // Order matters: the section name once, then the beneficiary, then the findings
            // through descarrega below.
            if (!secaoEscrita)
                verificacao.EscreveRra(declarante ? QStringLiteral("Declarante") : QStringLiteral("Justiça"));
            secaoEscrita = true;
            verificacao.EscreveBeneficiarioRra(itens->Identificacao());
            (declarante ? SemPendenciaRraDeclarante : SemPendenciaRraJustica) = 0;
        }
        ++contador;
        verificacao.AtualizaVerificados(contador);
        descarrega(verificacao, erros);
        uiHooks().pumpEvents();
    }
}

void TZorv::VerificaPlanosSaude(TErros& erros, IVerificacao& verificacao, int& contador) {
    TConsultasVerificacao& secoes = TConsultasVerificacao::Atual();
    const QString vazio;
    for (const TConsultasVerificacao::TOperadora& o : secoes.Operadoras(*this)) {
        if (verificacao.Interrompida())
            break;
        // This member is shared with the holder and dependant checks, so the operator's heading is
        // written once, by whichever of the three levels finds something first.
        OperadoraEscrita = 0;
        const QString id = QString::number(o.id);
        const QString cnpj = niMascarado(o.niBase);
        if (o.niBase.isEmpty())
            registra(erros, Msg::CnpjNaoInformado, vazio, TErro::Erro, id, QStringLiteral("cnpj"),
                     Obj::Operadora);
        // Blank and absent are one case; the format check runs just on a number with content, so a
        // missing number gives a single message.
        if (o.registroAns.trimmed().isEmpty())
            registra(erros, Msg::NumeroRegistroAnsAusente, vazio, TErro::Erro, id, QStringLiteral("ans"),
                     Obj::Operadora);
        else if (const Msg codigo = secoes.ValidaRegistroAns(o.registroAns); codigo != Msg::SemErro)
            registra(erros, codigo, vazio, TErro::Erro, id, QStringLiteral("ans"), Obj::Operadora);
        QString nome = o.nome;
        if (nome.isEmpty())
            registra(erros, Msg::NomeNaoInformado, vazio, TErro::Erro, id, QStringLiteral("nome"),
                     Obj::Operadora);
        else if (const Msg codigo = TNomeContribuinte::ValidaNome(nome, kTipoCnpjVerifica, false);
                 codigo != Msg::SemErro)
            registra(erros, codigo, vazio, TErro::Erro, id, QStringLiteral("nome"), Obj::Operadora);
        if (!erros.Vazia()) {
            SemPendenciaPlanoSaude = 0;
            if (!OperadoraEscrita)
                verificacao.EscreveOperadora(cnpj);
            OperadoraEscrita = 1;
        }
        ++contador;
        verificacao.AtualizaVerificados(contador);
        // The operator's own findings must leave before the holders are checked, since those
        // checks use the same list and print their own lines first.
        descarrega(verificacao, erros);
        VerificaOperadoraPlanoSaude(erros, verificacao, contador, o.id, cnpj);
        uiHooks().pumpEvents();
    }
}

void TZorv::VerificaOperadoraPlanoSaude(TErros& erros, IVerificacao& verificacao, int& contador,
                                        qint32 idOperadora, const QString& cnpj) {
    TConsultasVerificacao& secoes = TConsultasVerificacao::Atual();
    const QString vazio;
    auto escreveOperadora = [&] {
        SemPendenciaPlanoSaude = 0;
        if (!OperadoraEscrita)
            verificacao.EscreveOperadora(cnpj);
        OperadoraEscrita = 1;
    };
    const std::vector<TConsultasVerificacao::TTitular> titulares = secoes.Titulares(*this, idOperadora);
    // The operator's heading may already be out for a finding of its own; the lambda then adds
    // none. Without holders there is nothing more to walk.
    if (titulares.empty()) {
        escreveOperadora();
        registra(erros, Msg::OperadoraPlanoSaudeSemTitular, vazio, TErro::Erro, QString::number(idOperadora),
                 QStringLiteral("cnpj"), Obj::Operadora);
        descarrega(verificacao, erros);
        return;
    }
    for (const TConsultasVerificacao::TTitular& t : titulares) {
        if (verificacao.Interrompida())
            break;
        const QString id = QString::number(t.id);
        const QString cpf = niMascarado(t.niBase);
        if (t.niBase.isEmpty())
            registra(erros, Msg::CpfNaoInformado, vazio, TErro::Erro, id, QStringLiteral("cpf"),
                     Obj::Titular);
        QString nome = t.nome;
        if (nome.isEmpty())
            registra(erros, Msg::NomeNaoInformado, vazio, TErro::Erro, id, QStringLiteral("nome"),
                     Obj::Titular);
        else if (const Msg codigo = TNomeContribuinte::ValidaNome(nome, 1, false); codigo != Msg::SemErro)
            registra(erros, codigo, vazio, TErro::Erro, id, QStringLiteral("nome"), Obj::Titular);
        // Zero alone is a warning here; VerificaTitularPlanoSaude adds an error when there are no
        // dependants either. The upper limit itself is accepted: 9,999,999.99 passes.
        if (t.valorPago < 0)
            registra(erros, Msg::ValorInvalido, vazio, TErro::Erro, id, QStringLiteral("valor"),
                     Obj::Titular);
        else if (t.valorPago == 0)
            registra(erros, Msg::ValorTitularZero, vazio, TErro::Aviso, id, QStringLiteral("valor"),
                     Obj::Titular);
        else if (t.valorPago > kValorMaximo)
            registra(erros, Msg::ValorAcima9999999, vazio, TErro::Erro, id, QStringLiteral("valor"),
                     Obj::Titular);
        // Built even without findings, since a dependant's finding may need this line above it
        // later.
        const QString linhaTitular = QStringLiteral("10Titular - ") + cpf + QStringLiteral(" - ") + t.nome;
        bool titularEscrito = false;
        if (!erros.Vazia()) {
            escreveOperadora();
            verificacao.EscreveLinha(linhaTitular);
            titularEscrito = true;
        }
        ++contador;
        verificacao.AtualizaVerificados(contador);
        descarrega(verificacao, erros);
        // titularEscrito tells the next level whether the holder's line is already out; it is
        // passed by value, so changes there end with this holder.
        VerificaTitularPlanoSaude(erros, verificacao, contador, t.id, t.niBase, linhaTitular, t.valorPago,
                                  titularEscrito, cnpj);
    }
}

void TZorv::VerificaTitularPlanoSaude(TErros& erros, IVerificacao& verificacao, int& contador,
                                      qint32 idTitular, const QString& cpfBase, const QString& linhaTitular,
                                      qint64 valorPago, bool titularEscrito, const QString& cnpj) {
    TConsultasVerificacao& secoes = TConsultasVerificacao::Atual();
    const QString vazio;
    // Writes the missing upper headings, operator first and then holder; a later call for the same
    // holder writes nothing more.
    auto escreveCabecalhos = [&] {
        SemPendenciaPlanoSaude = 0;
        if (!OperadoraEscrita)
            verificacao.EscreveOperadora(cnpj);
        OperadoraEscrita = 1;
        if (!titularEscrito)
            verificacao.EscreveLinha(linhaTitular);
        titularEscrito = true;
    };
    const std::vector<TConsultasVerificacao::TDependente> dependentes = secoes.Dependentes(*this, idTitular);
    if (dependentes.empty()) {
        // A negative amount reads as zero here, as the amount's value does.
        if (valorPago <= 0) {
            // A holder with a zero amount gets both the warning from the caller and this error;
            // with a negative one, the error for an invalid amount and this.
            registra(erros, Msg::TitularSemDependenteValorZero, vazio, TErro::Erro,
                     QString::number(idTitular), QStringLiteral("valor"), Obj::Titular, 3);
            escreveCabecalhos();
            ++contador;
            verificacao.AtualizaVerificados(contador);
            descarrega(verificacao, erros);
        }
        return;
    }
    const bool comEvento = GetSituacaoEspecial() != 0;
    for (const TConsultasVerificacao::TDependente& d : dependentes) {
        if (verificacao.Interrompida())
            break;
        const QString id = QString::number(d.id);
        // The warning needs all three to be missing; any one of them is enough to avoid it. The
        // holder comparison works on bases without check digits, since the digits follow from the
        // base.
        if (d.tipoNulo && d.niNulo && d.dataNula)
            registra(erros, Msg::DependenteSemCpfNemNascimento, vazio, TErro::Aviso, id,
                     QStringLiteral("cpf"), Obj::Dependente);
        else if (!d.niNulo && d.niBase == cpfBase)
            registra(erros, Msg::CpfDependenteIgualTitular, vazio, TErro::Erro, id, QStringLiteral("cpf"),
                     Obj::Dependente);
        QString nome = d.nome;
        if (nome.isEmpty())
            registra(erros, Msg::NomeInvalidoAusente, vazio, TErro::Erro, id, QStringLiteral("nome"),
                     Obj::Dependente);
        else if (const Msg codigo = TNomeContribuinte::ValidaNome(nome, 1, false); codigo != Msg::SemErro)
            registra(erros, codigo, vazio, TErro::Erro, id, QStringLiteral("nome"), Obj::Dependente);
        if (!d.dataNula && !d.dataNascimento.trimmed().isEmpty()) {
            const QString data = d.dataNascimento.trimmed();
            // Turns a stored 19850312 into 12031985, the order handed to the date check; text of
            // another length passes unchanged.
            const QString ddmmaaaa = data.size() == 8 ? data.mid(6, 2) + data.mid(4, 2) + data.left(4) : data;
            const Msg codigo =
                secoes.ValidaDataNascimento(ddmmaaaa, GetAnoCalendario(), GetDataEvento(), comEvento);
            const QString campo = QStringLiteral("dt_nascimento");
            // This message carries the date, shown as 12/03/1985. Of the other results,
            // AnoDataNascimentoAnterior1901 and VerifiqueDataNascimento are warnings and the rest
            // errors.
            if (codigo == Msg::NascimentoAposEvento)
                registra(erros, Msg::NascimentoAposEvento,
                         ddmmaaaa.size() == 8
                             ? ddmmaaaa.left(2) + u'/' + ddmmaaaa.mid(2, 2) + u'/' + ddmmaaaa.mid(4)
                             : ddmmaaaa,
                         TErro::Erro, id, campo, Obj::Dependente);
            else if (codigo == Msg::AnoDataNascimentoAnterior1901 || codigo == Msg::VerifiqueDataNascimento)
                registra(erros, codigo, vazio, TErro::Aviso, id, campo, Obj::Dependente);
            else if (codigo != Msg::SemErro)
                registra(erros, codigo, vazio, TErro::Erro, id, campo, Obj::Dependente);
        }
        // Unlike a holder's, a dependant's zero amount is an error.
        if (d.valorPago == 0)
            registra(erros, Msg::ValorDependenteZero, vazio, TErro::Erro, id, QStringLiteral("valor"),
                     Obj::Dependente);
        else if (d.valorPago < 0)
            registra(erros, Msg::ValorInvalido, vazio, TErro::Erro, id, QStringLiteral("valor"),
                     Obj::Dependente);
        else if (d.valorPago > kValorMaximo)
            registra(erros, Msg::ValorAcima9999999, vazio, TErro::Erro, id, QStringLiteral("valor"),
                     Obj::Dependente);
        if (!erros.Vazia()) {
            // Upper headings first, then the dependant's line, then the flush, so that the
            // findings stand under the right name even when this is the operator's first finding.
            escreveCabecalhos();
            verificacao.EscreveLinha(QStringLiteral("10         Dependente - ") + d.nome);
        }
        ++contador;
        verificacao.AtualizaVerificados(contador);
        descarrega(verificacao, erros);
        uiHooks().pumpEvents();
    }
}

void TZorv::VerificaRemessas(TErros& erros, IVerificacao& verificacao, int& contador) {
    erros.Limpa();
    // Starts the section anew; EscreveCabecalhosRemessa sets it once the section heading is out.
    SecaoRemessasEscrita = 0;
    for (const TConsultasVerificacao::TRemessa& r : TConsultasVerificacao::Atual().Remessas(*this)) {
        if (verificacao.Interrompida())
            break;
        // Reset for each beneficiary, so that EscreveCabecalhosRemessa writes the name at most
        // once for it, whether a finding comes from the beneficiary or from a payment.
        BeneficiarioRemessaEscrito = 0;
        for (const TConsultasVerificacao::TFalha& f : r.falhas) {
            EscreveCabecalhosRemessa(verificacao, r.nome);
            // The failure number from the query is turned into a message as it stands; it must be
            // a valid Msg value.
            registra(erros, Msg(f.codigo), f.complemento, TErro::Erro, QString::number(r.id),
                     QString::number(f.campo), Obj::BeneficiarioRemessa);
            descarrega(verificacao, erros);
        }
        // Payments are checked even when the beneficiary itself has failures.
        VerificaRemessa(erros, verificacao, contador, r.id, r.nome);
        erros.Limpa();
        ++contador;
        verificacao.AtualizaVerificados(contador);
    }
}

void TZorv::EscreveCabecalhosRemessa(IVerificacao& verificacao, const QString& nome) {
    // Callers come here right before recording findings, so reaching this point is what marks the
    // section as having some.
    SemPendenciaRemessas = 0;
    if (!SecaoRemessasEscrita)
        verificacao.EscreveRemessas();
    SecaoRemessasEscrita = 1;
    if (!BeneficiarioRemessaEscrito)
        verificacao.EscreveBeneficiario(nome);
    BeneficiarioRemessaEscrito = 1;
}

void TZorv::VerificaRemessa(TErros& erros, IVerificacao& verificacao, int& contador, qint32 idRemessa,
                            const QString& nome) {
    const QString id = QString::number(idRemessa);
    const std::vector<TConsultasVerificacao::TPagamento> pagamentos =
        TConsultasVerificacao::Atual().Pagamentos(*this, idRemessa);
    // A remittance without payments is an error of its own. The counter is not raised here; the
    // caller counts the beneficiary.
    if (pagamentos.empty()) {
        EscreveCabecalhosRemessa(verificacao, nome);
        registra(erros, Msg::PreenchaValoresDadosSobreRendimentos, QString(), TErro::Erro, id,
                 QStringLiteral("0"), Obj::ValorRemessa);
        descarrega(verificacao, erros);
        return;
    }
    for (const TConsultasVerificacao::TPagamento& p : pagamentos) {
        if (verificacao.Interrompida())
            break;
        erros.Limpa();
        if (!p.falhas.empty()) {
            EscreveCabecalhosRemessa(verificacao, nome);
            // One date line heads all failures of the payment, which are then flushed together.
            verificacao.EscreveLinha(QStringLiteral("10         Data - ") + p.data);
            for (const TConsultasVerificacao::TFalha& f : p.falhas)
                registra(erros, Msg(f.codigo), QString(), TErro::Erro, id, QString::number(f.campo),
                         Obj::ValorRemessa);
            descarrega(verificacao, erros);
        }
        // Payments count in addition to the beneficiary, so one with three payments raises the
        // counter by four.
        ++contador;
        verificacao.AtualizaVerificados(contador);
    }
}

} // namespace zorv

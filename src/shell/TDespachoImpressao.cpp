/*
 * Carries one print command from the menu to the finished report. MiImprimirClick lets the editor
 * save and give up the focus, takes the busy flag, copies the open declaration and hands the copy
 * to the wizard callback. The code the wizard answers selects an executor from the table in
 * m_entradas, which receives the same copy together with the file list and number the wizard was
 * given. Many steps can end the command early, and the guard's destructor then releases the busy
 * flag.
 */
#include "shell/TDespachoImpressao.h"

#include <QDir>
#include <QFile>

#include "model/TErro.h"
#include "model/TErros.h"
#include "model/TZorv.h"
#include "persistence/TColecaoZorv.h"
#include "platform/files/Folders.h"
#include "platform/hooks/UiHooks.h"
#include "reports/DadosImpressao.h"
#include "reports/TRegrasAssistRelatorios.h"
#include "reports/TExecutorRelatorio.h"
#include "shell/TPontosEntrada.h"
#include "shell/IFrDeclaracao.h"

namespace zorv {

namespace {

void exibe(Msg codigo, quint8 tipo) {
    TErro(codigo, QString(), tipo, TErro::BotaoOk, 0).Exibe();
}

// Holds the busy flag from the check to every way out.
class Ocupacao {
public:
    explicit Ocupacao(IPrincipalImpressao& principal) : m_principal(principal) { principal.SetOcupado(true); }
    ~Ocupacao() { m_principal.SetOcupado(false); }
    // A second guard on the same form would clear the flag while the command still runs.
    Ocupacao(const Ocupacao&) = delete;
    Ocupacao& operator=(const Ocupacao&) = delete;

private:
    IPrincipalImpressao& m_principal;
};

// The selections whose reports list beneficiaries: nothing to list, nothing to print.
bool verificaDados(int selecao) {
    return selecao == 3 || selecao == 4 || selecao == 5 || selecao == 8 || selecao == 9;
}

} // namespace

TDespachoImpressao::TDespachoImpressao(IPrincipalImpressao& principal, TPontosEntrada& entradas)
    : m_principal(principal), m_entradas(entradas) {}

Rel TDespachoImpressao::RelatorioDaSelecao(int selecao) {
    return TRegrasAssistRelatorios::Relatorio(selecao);
}

void TDespachoImpressao::MiImprimirClick(int selecao) {
    const QString titulo = TRegrasAssistRelatorios::Titulo(selecao);
    m_principal.Editor().SalvaComprovante();
    m_principal.FocaPainel();
    // The refusal is read after the focus has left the field, and cleared so that it stops this
    // command and not the next.
    if (m_principal.ComandoRecusado()) {
        m_principal.SetComandoRecusado(false);
        return;
    }
    // Events handled here may start another command, so the busy flag is tested after them and
    // taken only then.
    uiHooks().pumpEvents();
    if (m_principal.Ocupado())
        return;
    const Ocupacao ocupacao(m_principal);

    QStringList lista;
    // Declared before the copy that receives its address, so it is destroyed after it.
    TErros erros(false);
    TZorv copia;
    copia.SetErros(&erros);
    const bool aberta = m_principal.DeclaracaoAberta();
    if (aberta)
        m_principal.GetDeclaracao().CopiaPara(copia);

    IServicoImpressora* impressora = m_entradas.Impressora.get();
    if (!impressora || !impressora->ExisteImpressora()) {
        exibe(Msg::SemImpressoraInstalada, TErro::Informacao);
        return;
    }
    if (!m_principal.PodeAbrirForm(QStringLiteral("FoAssistRelatorios")) ||
        !m_entradas.ExecutaAssistenteImpressao)
        return;
    // An unavailable printer only brings a warning and the wizard still opens; having no printer
    // at all ended the command above.
    if (impressora->ImpressoraIndisponivel())
        exibe(Msg::ErroComunicacaoImpressora, TErro::Aviso);
    TColecaoZorv& colecao = m_principal.GetColecaoZorv();
    // Goes to the wizard empty, like lista, and is read back into the request below.
    QString ni;
    const Rel codigo =
        m_entradas.ExecutaAssistenteImpressao(selecao, aberta, lista, copia, colecao, titulo, ni);
    if (codigo == Rel::Nenhum)
        return;

    if (verificaDados(selecao)) {
        // Selection 9 is judged by a fresh count of the collection, the others by the copied
        // declaration.
        const bool haDados = selecao == 9 ? colecao.Reconta() > 0 : ExistemDadosImpressao(copia);
        if (!haDados) {
            uiHooks().showMessage(TExecutorRelatorio::MensagemSemDados(), QStringLiteral("Atenção"),
                                  UiHooks::IconWarning);
            return;
        }
    }

    // Executors are filed under the first code of a pair, while the request keeps the full code. A
    // code equal to its pair's first is therefore a preview.
    const Rel relatorio = PrimeiroDoPar(codigo);
    const auto executor = m_entradas.Relatorios.find(relatorio);
    if (relatorio == Rel::Nenhum || executor == m_entradas.Relatorios.end() || !executor->second)
        return;
    // The management report reads every declaration's file: the open one is closed first.
    if (codigo == Rel::GerencialVisualiza && !copia.GetContribuinte().GetNi().isEmpty())
        m_principal.FecharDeclaracao();

    TPedidoRelatorio pedido;
    pedido.codigo = codigo;
    // The summary's print code shows its preview too, from which it prints.
    pedido.visualizar = codigo == relatorio || codigo == Rel::ResumoDeclaracaoImprime;
    pedido.analitico = relatorio == Rel::TotaisAnaliticoVisualiza;
    // Points at a local of this method, so an executor must have finished with it when it returns.
    pedido.copia = &copia;
    pedido.colecao = &colecao;
    pedido.arquivos = lista;
    pedido.ni = ni;
    executor->second(pedido);

    if (codigo == Rel::Recibo) {
        const QString recibo =
            folders::findCaseInsensitive(folders::dataFolder(), QStringLiteral("Recibo.ini"));
        if (!recibo.isEmpty())
            QFile::remove(recibo);
    }
}

} // namespace zorv

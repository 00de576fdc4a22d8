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

int TDespachoImpressao::Relatorio(int codigo) {
    switch (codigo) {
    case 1:
    case 2:
        return 1;
    case 3:
    case 4:
        return 3;
    case 5:
    case 6:
        return 5;
    case 7:
    case 8:
        return 7;
    case 10:
    case 11:
        return 10;
    case 12:
        return 12;
    case 14:
    case 15:
        return 14;
    case 16:
    case 17:
        return 16;
    case 18:
    case 19:
        return 18;
    case 20:
    case 21:
        return 20;
    case 22:
    case 23:
        return 22;
    default:
        return 0;
    }
}

int TDespachoImpressao::RelatorioDaSelecao(int selecao) {
    static const int relatorios[] = {0, 10, 12, 14, 18, 5, 3, 1, 20, 7, 22};
    return selecao >= 1 && selecao <= 10 ? relatorios[selecao] : 0;
}

void TDespachoImpressao::MiImprimirClick(int selecao) {
    const QString titulo = TRegrasAssistRelatorios::Titulo(selecao);
    m_principal.Editor().SalvaComprovante();
    m_principal.FocaPainel();
    if (m_principal.ComandoRecusado()) {
        m_principal.SetComandoRecusado(false);
        return;
    }
    uiHooks().pumpEvents();
    if (m_principal.Ocupado())
        return;
    const Ocupacao ocupacao(m_principal);

    QStringList lista;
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
    if (impressora->ImpressoraIndisponivel())
        exibe(Msg::ErroComunicacaoImpressora, TErro::Aviso);
    TColecaoZorv& colecao = m_principal.GetColecaoZorv();
    QString ni;
    const int codigo =
        m_entradas.ExecutaAssistenteImpressao(selecao, aberta, lista, copia, colecao, titulo, ni);
    if (codigo == 0)
        return;

    if (verificaDados(selecao)) {
        const bool haDados = selecao == 9 ? colecao.Reconta() > 0 : ExistemDadosImpressao(copia);
        if (!haDados) {
            uiHooks().showMessage(TExecutorRelatorio::MensagemSemDados(), QStringLiteral("Atenção"),
                                  UiHooks::IconWarning);
            return;
        }
    }

    const int relatorio = Relatorio(codigo);
    const auto executor = m_entradas.Relatorios.find(relatorio);
    if (relatorio == 0 || executor == m_entradas.Relatorios.end() || !executor->second)
        return;
    // The management report reads every declaration's file: the open one is closed first.
    if (codigo == 7 && !copia.GetContribuinte().GetNi().isEmpty())
        m_principal.FecharDeclaracao();

    TPedidoRelatorio pedido;
    pedido.codigo = codigo;
    // The summary's print code shows its preview too, from which it prints.
    pedido.visualizar = codigo == relatorio || codigo == 23;
    pedido.analitico = relatorio == 3;
    pedido.copia = &copia;
    pedido.colecao = &colecao;
    pedido.arquivos = lista;
    pedido.ni = ni;
    executor->second(pedido);

    if (codigo == 12) {
        const QString recibo =
            folders::findCaseInsensitive(folders::dataFolder(), QStringLiteral("Recibo.ini"));
        if (!recibo.isEmpty())
            QFile::remove(recibo);
    }
}

} // namespace zorv

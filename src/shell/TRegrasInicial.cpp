/*
 * Starts a declaration from the opening choices by calling the dialogs registered in
 * PontosEntrada. Importa runs the wizard, reports its errors, releases the data file and then
 * offers to open a declaration; true means that `zorv` now holds one to open.
 */
#include "shell/TRegrasInicial.h"

#include <QString>

#include "import/TResultadoImportacao.h"
#include "model/TErro.h"
#include "model/TZorv.h"
#include "persistence/TColecaoZorv.h"
#include "shell/TPontosEntrada.h"

namespace zorv {

bool TRegrasInicial::NovaDeclaracao(TZorv& zorv, TColecaoZorv& colecao) {
    const TPontosEntrada& e = PontosEntrada();
    // An empty entry answers false instead of being called, which would throw.
    return e.ExibeNovaDeclaracao && e.ExibeNovaDeclaracao(zorv, colecao);
}

bool TRegrasInicial::Importa(TZorv& zorv, TColecaoZorv& colecao) {
    const TPontosEntrada& e = PontosEntrada();
    if (!e.ExecutaAssistenteImportacao)
        return false;
    QString log;
    bool relatorio = false;
    int quantidade = 0;
    TFimImportacao fim;
    const bool importou = e.ExecutaAssistenteImportacao(log, colecao, relatorio, quantidade, fim);
    // Runs even when the import did not finish.
    colecao.Atualiza();
    if (relatorio) {
        IServicoImpressora* impressora = e.Impressora.get();
        if (!impressora || !impressora->ExisteImpressora()) {
            TErro(Msg::SemImpressoraInstalada, QString(), TErro::Informacao, TErro::BotaoOk, 0).Exibe();
        } else {
            const bool indisponivel = impressora->ImpressoraIndisponivel();
            if (indisponivel)
                TErro(Msg::ErroComunicacaoImpressora, QString(), TErro::Aviso, TErro::BotaoOk, 0).Exibe();
            zorv.AtualizaIndicadoresAno();
            // An unavailable printer stops only the report; the year indicators are still updated.
            if (!indisponivel && e.RelatorioErrosImportacao)
                e.RelatorioErrosImportacao(true, fim);
        }
    }
    if (e.LiberaArquivoDados)
        e.LiberaArquivoDados();
    // An unfinished import ends with false and no dialog.
    if (importou && e.ExibeAbreDeclaracao)
        return e.ExibeAbreDeclaracao(zorv, colecao, QStringLiteral("Importação - Abrir Declaração"));
    return false;
}

} // namespace zorv

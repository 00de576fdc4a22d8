/*
 * Acts on rows picked in the catalogue dialogs: Carrega turns one row into a loaded declaration,
 * and Exclui deletes the ticked ones after a confirmation. Both rebuild the declaration's identity
 * from the row's type, number and year before calling the persistence classes. The type is set
 * before the number in both.
 */
#include "shell/TEscolhaDeclaracao.h"

#include <QString>

#include "model/TContribuinte.h"
#include "model/TErro.h"
#include "model/TErros.h"
#include "model/TNiContribuinte.h"
#include "model/TZorv.h"
#include "model/Util.h"
#include "persistence/TColecaoZorv.h"
#include "platform/hooks/UiHooks.h"
#include "shell/TAberturaDeclaracao.h"
#include "shell/TListaDeclaracoes.h"

namespace zorv {

bool TEscolhaDeclaracao::Carrega(const TLinhaDeclaracao& linha, TZorv& zorv, TColecaoZorv& colecao) {
    try {
        // Drops a key left by an earlier declaration before the new identity goes in.
        zorv.SetZorvDk(QString());
        zorv.GetContribuinte().SetTipo(linha.InPfPj == QStringLiteral("1") ? 1 : 2);
        zorv.GetContribuinte().AtribuiBase(linha.NrPfPj);
        zorv.SetAnoCalendario(linha.AnRetenca);
    } catch (const EContribuinteInvalido& e) {
        e.Exibe();
        return false;
    }
    return TAberturaDeclaracao::Carrega(colecao, zorv);
}

TEscolhaDeclaracao::Exclusao TEscolhaDeclaracao::Exclui(TListaDeclaracoes& lista, TColecaoZorv& colecao) {
    const QList<int> linhas = lista.LinhasMarcadas();
    if (linhas.isEmpty())
        return Exclusao::NadaMarcado;
    const QString pergunta = linhas.size() > 1
                                 ? QStringLiteral("Deseja excluir as %1 declarações?").arg(linhas.size())
                                 : QStringLiteral("Deseja excluir a declaração selecionada?");
    if (CaixaMensagem(pergunta, TErro::Confirmacao, TErro::BotaoSim | TErro::BotaoNao, 0) !=
        RespostaCaixa::Sim)
        return Exclusao::Recusada;

    // The deletions work on a private declaration with its own error list, not on an open one.
    TErros erros(false);
    TZorv trabalho;
    trabalho.SetErros(&erros);
    uiHooks().setBusy(true);
    try {
        for (int linha : linhas) {
            // Nothing in this loop rereads the list, so the row numbers taken at the start stay
            // valid.
            const TLinhaDeclaracao& l = lista.Linha(linha);
            try {
                // The same object serves all the rows, so what the previous one left is cleared
                // first.
                trabalho.Limpa();
                trabalho.SetZorvDk(QString::number(l.ZorvDk));
                trabalho.Arquivo = l.Arquivo;
                trabalho.GetContribuinte().SetTipo(l.InPfPj == QStringLiteral("1") ? 1 : 2);
                // The row holds the bare base; AtribuiNi gets it with the calculated check digits
                // appended, whereas Carrega passes the base to AtribuiBase.
                trabalho.GetContribuinte().AtribuiNi(l.NrPfPj + TNiContribuinte::CalculaDigitosNi(l.NrPfPj));
                // The year names the file when the row has no usable ARQUIVO.
                trabalho.SetAnoCalendario(l.AnRetenca);
                colecao.Exclui(trabalho);
            } catch (const TErro& e) {
                e.Exibe();
            }
        }
    } catch (...) {
        // Exceptions other than TErro end the loop: the wait state is undone, the remaining rows
        // are not tried and the ticks stay.
        uiHooks().setBusy(false);
        throw;
    }
    uiHooks().setBusy(false);
    lista.LimpaMarcas();
    return Exclusao::Concluida;
}

} // namespace zorv

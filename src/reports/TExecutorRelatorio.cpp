/*
 * Runs a report from its entry call to the last printed page. Executa takes the instance, loads
 * the private copy, has the generator made and hands it to the output in use, for preview or
 * printing. AbreTrabalho names the document and opens the job, and ImprimeDireto feeds the job
 * page by page from a TDocumentoRelatorio. The default output at the top joins those two and
 * serves when the report services give no other.
 */
#include "reports/TExecutorRelatorio.h"

#include <QFileInfo>

#include "platform/hooks/UiHooks.h"
#include "reports/DeclaranteRelatorio.h"
#include "reports/IImpressoras.h"
#include "reports/ISaidaRelatorio.h"
#include "reports/TConstrutorRelatorio.h"
#include "reports/TCopiaDeclaracao.h"
#include "reports/TDocumentoRelatorio.h"
#include "reports/TGeradorRelatorio.h"
#include "reports/TInstanciaRelatorio.h"
#include "reports/TServicosRelatorio.h"
#include "reports/PaletaRelatorio.h"

namespace zorv {

namespace {

// Says nothing: a failed file is not asked again.
class SaidaPadrao final : public ISaidaRelatorio {
public:
    void Visualiza(TGeradorRelatorio&) override {}
    QString Imprime(TGeradorRelatorio& gerador, const QString& oferecido) override {
        QString erro;
        std::unique_ptr<ITrabalhoImpressao> trabalho =
            TExecutorRelatorio::AbreTrabalho(gerador, oferecido, erro);
        if (trabalho)
            TExecutorRelatorio::ImprimeDireto(
                gerador, *trabalho,
                [](int) {
                    // Lets the interface handle its events between pages; true means go on, so
                    // this output does not cancel.
                    uiHooks().pumpEvents();
                    return true;
                },
                erro);
        // Empty even after a failure, which ends the retry loop in Executa.
        return {};
    }
};

} // namespace

ISaidaRelatorio& saidaRelatorio() {
    // Holds nothing: the same answers for every caller.
    static SaidaPadrao padrao;
    ISaidaRelatorio* emUso = TServicosRelatorio::EmUso().Saida;
    return emUso ? *emUso : padrao;
}

void TExecutorRelatorio::Executa(const QString& nome, const TZorv* zorv, TColecaoZorv* colecao,
                                 bool visualizar, const FnGerador& cria) {
    TInstanciaRelatorio instancia(nome);
    if (!instancia.Tomou())
        return;
    std::unique_ptr<TCopiaDeclaracao> copia;
    if (zorv && colecao)
        copia = std::make_unique<TCopiaDeclaracao>(*zorv, *colecao);
    std::unique_ptr<TGeradorRelatorio> gerador;
    // A copy that was not found leaves the generator null, and the no-data message below covers
    // that case too.
    if (!copia || copia->Carregada())
        gerador = cria(copia.get());
    if (!gerador || gerador->Vazio()) {
        uiHooks().showMessage(MensagemSemDados(), QStringLiteral("Atenção"), UiHooks::IconWarning);
        return;
    }
    if (copia)
        gerador->SetPastaDocumento(relatorio::PastaDeclaracao(copia->Zorv()));
    if (visualizar) {
        saidaRelatorio().Visualiza(*gerador);
        return;
    }
    // A PDF that failed while being written (said): the pages went as they
    // were made, so the report is made again into the file the save box
    // gives next, offered the one that failed; until written or cancelled.
    for (QString recusado = saidaRelatorio().Imprime(*gerador, {}); !recusado.isEmpty();
         recusado = saidaRelatorio().Imprime(*gerador, recusado)) {
        // The pages already made moved the old generator on, so a fresh one is needed to begin
        // again at the first record; the copy is the same.
        gerador = cria(copia.get());
        if (!gerador)
            return;
        if (copia)
            gerador->SetPastaDocumento(relatorio::PastaDeclaracao(copia->Zorv()));
    }
}

std::unique_ptr<ITrabalhoImpressao>
TExecutorRelatorio::AbreTrabalho(const TGeradorRelatorio& gerador, const QString& oferecido, QString& erro) {
    if (oferecido.isEmpty()) {
        impressoras().ProximoDocumento(gerador.Configuracao().titulo, gerador.PastaDocumento());
    } else {
        // For a refused rel.v1.pdf the name offered is rel.v1, as completeBaseName cuts at the
        // last dot.
        const QFileInfo arquivo(oferecido);
        impressoras().ProximoDocumento(arquivo.completeBaseName(), arquivo.absolutePath());
    }
    return impressoras().AbreTrabalho(impressoras().Atual(), erro);
}

TBanda TExecutorRelatorio::Rodape(const QString& declarante, const TContextoPagina& contexto, qreal largura) {
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPointSizeF(7);
    // A width of 900 gives thirds of 300, starting at 0, 300 and 600.
    const qreal terco = largura / 3;
    TBanda banda(18);
    banda.Linha(QLineF(0, 2, largura, 2), QPen(cor_relatorio::Tinta, 0.5))
        .Texto(QRectF(0, 4, terco, 14), declarante, fonte)
        .Texto(QRectF(terco, 4, terco, 14), Versao(), fonte, Qt::AlignHCenter | Qt::AlignVCenter)
        .Texto(QRectF(2 * terco, 4, terco, 14), QStringLiteral("Página %1").arg(contexto.numeroImpresso),
               fonte, Qt::AlignRight | Qt::AlignVCenter);
    return banda;
}

bool TExecutorRelatorio::ImprimeDireto(TGeradorRelatorio& gerador, ITrabalhoImpressao& trabalho,
                                       const std::function<bool(int)>& progresso, QString& erro) {
    // Stays empty on cancelling, which is how the caller tells that from a failure.
    erro.clear();
    TDocumentoRelatorio documento(gerador, TDocumentoRelatorio::Limite(gerador, false));
    for (;;) {
        const TDocumentoRelatorio::Estado estado = documento.ProduzPagina();
        // The pages are printed before the state is looked at, because a call that ends a set or
        // the report also hands over its last pages.
        for (const PaginaPtr& pagina : documento.Paginas()) {
            if (!trabalho.Imprime(*pagina)) {
                erro = trabalho.Erro();
                trabalho.Termina();
                return false;
            }
        }
        // What went to the printer is not kept, however long the report.
        documento.DescartaPaginas();
        if (estado == TDocumentoRelatorio::Estado::FimConjunto) {
            documento.ProximoConjunto();
            continue;
        }
        if (estado != TDocumentoRelatorio::Estado::Producao)
            break;
        if (!progresso(documento.Progresso())) {
            trabalho.Termina();
            return false;
        }
    }
    // Ending the job can fail by itself, so success is answered only after it.
    if (!trabalho.Termina()) {
        erro = trabalho.Erro();
        return false;
    }
    return true;
}

} // namespace zorv

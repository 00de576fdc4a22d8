#pragma once

#include <functional>
#include <memory>

#include <QString>

#include "reports/TBanda.h"

namespace zorv {

class ITrabalhoImpressao;
class TColecaoZorv;
class TCopiaDeclaracao;
class TGeradorRelatorio;
class TZorv;
struct TContextoPagina;

/// What every report's entry routine does alike, written once: one live
/// instance per report, a private copy of the declaration, the empty-data
/// message, preview or direct printing, and the release of everything on
/// every path, exceptions included.
class TExecutorRelatorio {
public:
    /// Makes the report's generator over the copy (null for reports of the
    /// whole catalogue).
    using FnGerador = std::function<std::unique_ptr<TGeradorRelatorio>(TCopiaDeclaracao* copia)>;

    /// Runs a report. `nome` names its single instance; with `zorv` the
    /// report reads a copy of that declaration loaded through `colecao`
    /// (both given, or both null for a report of the whole catalogue).
    static void Executa(const QString& nome, const TZorv* zorv, TColecaoZorv* colecao, bool visualizar,
                        const FnGerador& cria);

    static QString Versao() { return QStringLiteral("Versão 1.3"); }
    static QString MensagemSemDados() { return QStringLiteral("Não existem dados a serem impressos."); }
    /// The common footer: a rule, the declarant at the left, the version in
    /// the middle and the printed page number at the right.
    static TBanda Rodape(const QString& declarante, const TContextoPagina& contexto, qreal largura);

    /// The job of a report printed at once, on the current printer: a PDF
    /// offers `oferecido` when given, else a file named after the report in
    /// its declaration's folder. Null as `IImpressoras::AbreTrabalho`.
    static std::unique_ptr<ITrabalhoImpressao> AbreTrabalho(const TGeradorRelatorio& gerador,
                                                            const QString& oferecido, QString& erro);
    /// Prints every page of every page set on the job as it is produced,
    /// numbering on; `progresso` hears the figure and answers false to
    /// cancel. False with `erro` when the job failed (empty when cancelled).
    static bool ImprimeDireto(TGeradorRelatorio& gerador, ITrabalhoImpressao& trabalho,
                              const std::function<bool(int)>& progresso, QString& erro);
};

} // namespace zorv

#pragma once

#include <functional>
#include <map>
#include <memory>

#include <QString>
#include <QStringList>

#include "reports/CodigoRelatorio.h"
#include "shell/IFrDeclaracao.h"

class QWidget;

namespace zorv {

class TColecaoZorv;
class TZorv;
struct TFimImportacao;

/// The printer as the commands see it.
class IServicoImpressora {
public:
    virtual ~IServicoImpressora() = default;
    /// At least one printer installed and a default one named.
    virtual bool ExisteImpressora() = 0;
    /// The current printer reports itself not available.
    virtual bool ImpressoraIndisponivel() = 0;
    /// Runs the printer set-up dialog.
    virtual void ConfiguraImpressora(QWidget* parent) = 0;
};

/// What a report of the print menu runs with.
struct TPedidoRelatorio {
    Rel codigo = Rel::Nenhum; // the wizard's answer
    bool visualizar = true;
    bool analitico = false;          // totals by code: analytic
    TZorv* copia = nullptr;          // the work copy
    TColecaoZorv* colecao = nullptr; // the catalogue
    QStringList arquivos;            // receipts: the declaration files chosen
    QString ni;                      // one beneficiary's statement
};

/// The windows of the other subsystems as the main form reaches them. Each
/// subsystem fills its entries at start-up; an empty entry leaves its
/// command disabled.
struct TPontosEntrada {
    // Catalogue dialogs. The "bool" ones answer true when the declaration
    // object now holds a declaration to open.
    std::function<bool(TZorv&, TColecaoZorv&)> ExibeInicial;
    std::function<bool(TZorv&, TColecaoZorv&, const QString& titulo)> ExibeAbreDeclaracao;
    std::function<bool(TZorv&, TColecaoZorv&)> ExibeNovaDeclaracao;
    std::function<void(TColecaoZorv&)> ExibeExcluiDeclaracao;
    std::function<void(QWidget* principal, TColecaoZorv&, TZorv&)> ExibeAlteracaoCnpj;
    std::function<void()> ExibeNovidades;
    std::function<void(const QString& versao)> ExibeSobre;

    // What the main form runs after its creation and after start-up.
    std::function<void(TColecaoZorv&)> VerificaExistenciaBancos;
    std::function<void()> VerificaCopiaDeSeguranca;

    // Backup, restore, repair.
    std::function<void()> ExibeCopiaSeguranca;
    std::function<void()> ExibeRestauraCopia;
    std::function<void()> ExecutaCopiaAutomatica;
    std::function<void(TColecaoZorv&)> ExibeReparaBanco;

    // Import: true when an import ran to its end. The current one hands
    // back its run's result and declarant for the error report.
    std::function<bool(QString& nomeLog, TColecaoZorv&, bool& mostrarRelatorio, int& quantidade,
                       TFimImportacao& fim)>
        ExecutaAssistenteImportacao;
    std::function<bool(QString& nomeLog, TColecaoZorv&, bool& mostrarRelatorio, int& quantidade)>
        ExecutaAssistenteImportacaoAntigo;
    /// Previews (true) or prints an import's error report from what its run handed back.
    std::function<void(bool visualizar, const TFimImportacao& fim)> RelatorioErrosImportacao;
    std::function<void()> LiberaArquivoDados;
    /// Loads an income-statement data file into the open declaration.
    std::function<void(TZorv&)> ExibeImportaComprovante;

    // Submission.
    std::function<bool(QString& nomeArquivo, TZorv&, TColecaoZorv&)> ExecutaAssistenteGeracao;
    std::function<void(const QStringList& lista, bool arquivoUnico, const QString& nomeArquivo)>
        ImprimeRecibo;
    std::function<void()> ExibeTransmissao;

    // Verification and summary.
    std::function<void(TZorv&, const PosicionaCampoFn&)> ExibePendencias;
    /// Asks the pending-issues window to close; true when it is not open or agreed.
    std::function<bool()> FechaPendencias;
    /// 1 when the summary was computed.
    std::function<int(TZorv&)> ExibeCalculaResumo;

    // Printing.
    /// The report wizard: the code of the report to run, Nenhum when cancelled.
    std::function<Rel(int tipo, bool declaracaoAberta, QStringList& lista, TZorv& zorv, TColecaoZorv& colecao,
                      const QString& titulo, QString& ni)>
        ExecutaAssistenteImpressao;
    /// The reports of the print menu by the first code of their pair
    /// (`PrimeiroDoPar`); a print item whose report is missing stays disabled.
    std::map<Rel, std::function<void(const TPedidoRelatorio&)>> Relatorios;

    // Search and calculator.
    std::function<void(TZorv&, TEscopoPesquisa escopo, const PosicionaCampoFn&)> ExibePesquisa;
    std::function<bool()> FechaPesquisa;
    std::function<void()> ExibeCalculadora;

    /// Makes the declaration editor (the null editor stands in while empty).
    std::function<std::unique_ptr<IFrDeclaracao>(QWidget* parent)> CriaEditor;
    std::shared_ptr<IServicoImpressora> Impressora;
};

/// The registry the program fills at start-up.
TPontosEntrada& PontosEntrada();

} // namespace zorv

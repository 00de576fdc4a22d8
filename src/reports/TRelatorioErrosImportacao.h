#pragma once

#include <memory>
#include <optional>

#include <QFile>
#include <QString>
#include <QTextStream>

#include "import/TResultadoImportacao.h"
#include "reports/TGeradorRelatorio.h"

namespace zorv {

class TDeclaranteImportacao;

/// What the import error report shows besides the log's lines.
struct TDadosErrosImportacao {
    QString ArquivoLog;
    QString Ni;
    QString Nome;
    int Operadoras = 0, TitularesDependentesAdicionados = 0, TitularesDependentesRejeitados = 0;
    int Fundos = 0, ProcessosTrabalho = 0, ProcessosFederal = 0, ProcessosEstadual = 0;
    int RraDeclarante = 0, RraProcesso = 0, Remessas = 0;
    int BeneficiariosAdicionados = 0, BeneficiariosSubstituidos = 0, BeneficiariosConsolidados = 0;
    int BeneficiariosRejeitados = 0, RegistrosRejeitados = 0, Erros = 0, Avisos = 0;
    TSituacaoImportacao Situacao = TSituacaoImportacao::Concluida;
    bool RraDuplicado = false;

    /// From a run's result (its log, counters and end situation) and the
    /// declarant its header named.
    static TDadosErrosImportacao De(const TResultadoImportacao& resultado,
                                    const TDeclaranteImportacao& declarante);
};

/// One detail line of the report, read back from a log line.
struct TDetalheErroImportacao {
    qint64 Linha = 0;
    QString Registro; // "ZORV" written "Zorv"
    QString Ordem;
    QString Conteudo;
    QString Tipo; // "Aviso" or "Erro"
    QString Mensagem;

    /// Empty when the text is not a line of the analysis log.
    static std::optional<TDetalheErroImportacao> Interpreta(const QString& texto);
};

/// "Relatório de importação - Zorv 2013": the summary of the run, its end
/// situation and one line for every line of the analysis log, read as it
/// goes so long logs come in page sets.
class TGeradorErrosImportacao : public TGeradorRelatorio {
public:
    explicit TGeradorErrosImportacao(const TDadosErrosImportacao& dados);
    ~TGeradorErrosImportacao() override;

    /// Nothing to show: no log file, or every count nil and the run completed.
    static bool SemConteudo(const TDadosErrosImportacao& dados);
    /// The situation memo; empty for a completed run without RRA duplicates.
    static QString TextoSituacao(TSituacaoImportacao situacao, bool rraDuplicado);
    /// "CPF: 111.444.777-35   Nome:..." or "CNPJ: ...   Nome empresarial:...".
    static QString RotuloDeclarante(const QString& ni, const QString& nome);

    TConfiguracaoPagina Configuracao() const override;
    bool Vazio() override { return SemConteudo(m_dados); }
    void Prepara(TConstrutorRelatorio& construtor) override;
    bool ProduzRegistro(TConstrutorRelatorio& construtor) override;
    int Progresso() const override;
    /// Sets of pages in the preview only.
    bool ConjuntosDePaginas(bool visualizar) const override { return visualizar; }

private:
    void Resumo(TConstrutorRelatorio& construtor);

    TDadosErrosImportacao m_dados;
    QFile m_log;
    std::unique_ptr<QTextStream> m_leitor;
    bool m_resumoFeito = false;
};

/// Previews (or prints) the report; shows nothing when there is nothing to
/// show.
void RelatorioErrosImportacao(bool visualizar, const TDadosErrosImportacao& dados);

} // namespace zorv

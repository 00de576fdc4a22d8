#pragma once

#include <array>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include <QString>

#include "model/TErro.h"
#include "persistence/InstrucaoSql.h"

namespace zorv::fb {
class Connection;
class Transaction;
class Query;
class StoredProc;
} // namespace zorv::fb

namespace zorv {

class TInsercaoDireta;
class TInsercaoFilho;
class TUnidadeTrabalho;
class TZorv;

/// Base of every class that reads or writes a database: owns the queries of
/// one collection, binds them to a transaction, walks a cursor and loads the
/// current row into a model object. Also holds the process-wide catalogue and
/// declaration connections and the two failure flags.
///
/// A database failure is fatal: the message goes through the gate and the
/// process ends with `CodigoSaidaFalhaBanco` (tests replace the ending with
/// `SetFimDoProcesso`). The tolerant path `TentaAbrirConsulta` returns false.
///
/// The own work runs in a `TUnidadeTrabalho`; each operation is one step of
/// it (`Etapa`, `EmTransacao`), committed retaining when it succeeds. A
/// collection destroyed normally commits retaining, one destroyed while an
/// exception unwinds rolls back instead.
///
/// The shared connections outlive every collection (they are never freed,
/// and closing them keeps the same objects): the catalogue one attaches again
/// on its next use; a collection must not be used after the shared
/// declaration connection was closed or reconnected to another file: its
/// transaction operations then throw `fb::FbError`.
class TColecao {
public:
    /// Exit code of the process ended by a database failure.
    static constexpr int CodigoSaidaFalhaBanco = 3;

    /// Thrown when an installed ending returned instead of ending the process,
    /// so that nothing after the fatal message runs.
    class ProcessoEncerrado : public std::exception {
    public:
        explicit ProcessoEncerrado(int codigo) : m_codigo(codigo) {}
        const char* what() const noexcept override {
            return "processo encerrado por falha de banco de dados";
        }
        int Codigo() const { return m_codigo; }

    private:
        int m_codigo;
    };

    using FimDoProcesso = std::function<void(int codigo)>;

    /// Thrown in place of the fatal ending while a `FalhaContida` lives:
    /// the failure's message, not shown.
    class FalhaDeBanco : public std::exception {
    public:
        explicit FalhaDeBanco(QString mensagem) : m_mensagem(std::move(mensagem)) {}
        const char* what() const noexcept override { return "falha de banco de dados contida"; }
        const QString& Mensagem() const { return m_mensagem; }

    private:
        QString m_mensagem;
    };

    /// While one lives (work on a file of its own that can be thrown away,
    /// as the import's working copy), a failure that would end the process
    /// shows nothing and raises `FalhaDeBanco` with its message; the failure
    /// flags are put back as they were when it ends.
    class FalhaContida {
    public:
        FalhaContida();
        ~FalhaContida();
        FalhaContida(const FalhaContida&) = delete;
        FalhaContida& operator=(const FalhaContida&) = delete;

    private:
        bool m_falhaCatalogo;
        bool m_falhaDeclaracao;
    };

    TColecao();
    virtual ~TColecao();
    TColecao(const TColecao&) = delete;
    TColecao& operator=(const TColecao&) = delete;

    // ---- The virtual operations, in slot order ------------------------------

    /// Closes and reopens `dataSet`; `direcao` 1 forward, 2 backward.
    /// Abstract: the base throws std::logic_error.
    virtual bool AbreCursor(fb::Query& dataSet, int direcao);
    virtual void SetInterativo(bool valor);
    virtual void SetBufferImportacao(bool valor);
    virtual void Salva();
    virtual void SalvaRetendo();
    virtual void Desfaz();
    virtual void DesfazRetendo();
    /// Starts the own transaction, or commits retaining when it is started.
    virtual void IniciaTransacao();
    virtual void CursorPrimeiro();
    virtual void CursorAnterior();
    virtual void CursorProximo();
    virtual void CursorUltimo();
    // The navigation over rows (Primeiro ... Atual) is typed by the row's
    // model object: see TColecaoDe.
    /// Binds the collection to a declaration file of the data folder. Only
    /// `recria` makes the file (a checked copy of the template); a missing
    /// file is reported and sets the declaration-failure flag.
    virtual void AbreBanco(const QString& nomeArquivo, bool recria);

    // ---- Connections --------------------------------------------------------

    void AbreBancoCatalogo();
    /// The shared catalogue connection, connected to the catalogue on demand.
    static fb::Connection* BancoCatalogo();
    /// The shared declaration connection; null before the first declaration.
    static fb::Connection* BancoDeclaracao();
    /// Whether the shared declaration connection exists and is attached.
    static bool BancoDeclaracaoConectado();
    /// A new connection to the template becomes the shared declaration one.
    static void AbreBancoModelo();
    /// A new connection to the template, connected; the caller owns it.
    static std::unique_ptr<fb::Connection> CriaBancoModelo();
    /// Disconnects every shared connection (before the process ends or the
    /// files are replaced): the catalogue connects again on its next use, the
    /// declaration one forgets its file like `FechaBancoDeclaracao`.
    static void FechaBancos();
    /// Disconnects the shared declaration connection and forgets its file
    /// (a declaration was closed); collections bound to it go out of date.
    static void FechaBancoDeclaracao();
    /// Disconnects the shared catalogue connection; the next use reconnects.
    static void FechaBancoCatalogo();
    /// Disconnects every shared connection attached to that file (before the
    /// file is replaced: the engine serves an attached file to every new
    /// attachment by its name); the declaration one forgets it.
    static void FechaBancosDoArquivo(const QString& caminho);

    // ---- Process-wide flags and the fatal ending ----------------------------

    static bool FalhaCatalogo();
    static void SetFalhaCatalogo(bool valor);
    static bool FalhaDeclaracao();
    static void SetFalhaDeclaracao(bool valor);
    /// Installs the ending of a fatal failure; returns the previous one. An
    /// empty function restores the default (provider shutdown, then exit).
    static FimDoProcesso SetFimDoProcesso(FimDoProcesso fim);

    // ---- Counting and position ----------------------------------------------

    int Quantidade();
    int Reconta();
    bool Vazia();
    bool NoInicio();
    bool NoFim();
    void Atualiza();
    void NaoFazNada() {}

    // ---- Statement helpers --------------------------------------------------

    static bool ExecutaProcedure(fb::StoredProc& proc);
    /// A new item stored in its procedure's stead, its key in `chave`; a
    /// failure is reported as the procedure's.
    static bool ExecutaInsercao(TInsercaoDireta& insercao, fb::Transaction& transacao, qint64& chave);
    /// A statement run in the procedure `nome`'s stead; a failure is reported
    /// as that procedure's.
    static bool ExecutaComo(const QString& nome, const std::function<void()>& trabalho);
    /// The judicial or exempt row of item `item` in its procedure's stead.
    static bool ExecutaInsercao(TInsercaoFilho& insercao, fb::Transaction& transacao, qint64 item);
    bool ExecutaConsulta(fb::Query& consulta);
    /// The strict path: a failure ends the process.
    bool AbreConsulta(fb::Query& dataSet);
    /// The tolerant path: a failure is shown and answers false.
    static bool TentaAbrirConsulta(fb::Query& dataSet);

    // ---- Database files and schema version ----------------------------------

    static QString NomeCatalogo();
    static QString NomeModelo();
    /// "ZORV2013" + NI with check digits + calendar year + ".FDB"; empty when
    /// the NI is not 11 or 14 digits or the year not 4 digits.
    static QString NomeArquivoDeclaracao(const QString& ni, const QString& anoCalendario);
    /// The file name of a declaration from its key (number and calendar year
    /// as read, not checked): the import names its file before it is checked.
    static QString NomeArquivoChave(const QString& chave);
    /// The catalogue and the template in the data folder (found without
    /// regard to case), built from the schema when missing. Throw fb::FbError.
    static QString CaminhoCatalogo();
    static QString CaminhoModelo();
    /// Makes the declaration file `nomeArquivo` of the data folder from the
    /// template: copied under a temporary name, checked (it opens and its
    /// version reads 2013 / 100 or more), then renamed over any file of that
    /// name. False with the reason when it could not.
    static bool CriaArquivoDoModelo(const QString& nomeArquivo, QString* motivo = nullptr);

    void VerificaVersaoCatalogo();
    void VerificaVersaoDeclaracao();
    void AtualizaVersaoCatalogo();
    void AtualizaVersaoDeclaracao();
    /// Runs the retention-code statements of the version-120 upgrade in the
    /// transaction, stopping at the first failure; true when all ran.
    static bool AtualizaTabelaCodRet(fb::Transaction& transacao);
    /// The version statements it runs, as it runs them.
    static InstrucoesSql Instrucoes();

    /// VERSAO read by the last version check (-1 below 100, 0 before any).
    int VersaoBanco() const { return m_versaoBanco; }
    /// GERACAO read by the last declaration check.
    const QString& Geracao() const { return m_geracao; }
    qint32 ChaveAtual() const { return m_chaveAtual; }
    bool Interativo() const { return m_interativo; }
    bool BufferImportacao() const { return m_bufferImportacao; }

protected:
    /// One operation's step of the own unit, which stays open for the
    /// collection's cursors: `Confirma` commits it retaining; destroyed
    /// unconfirmed (an exception unwinding), it rolls back retaining, so
    /// half-done work is never committed later.
    class Etapa {
    public:
        explicit Etapa(TColecao& colecao) : m_colecao(colecao) {}
        ~Etapa();
        Etapa(const Etapa&) = delete;
        Etapa& operator=(const Etapa&) = delete;
        void Confirma();

    private:
        TColecao& m_colecao;
        bool m_confirmada = false;
    };

    /// Runs one operation's work as one step: committed retaining when it
    /// returns, rolled back retaining when it throws (the exception goes on).
    template <typename Trabalho> void EmTransacao(Trabalho&& trabalho) {
        Etapa etapa(*this);
        std::forward<Trabalho>(trabalho)();
        etapa.Confirma();
    }

    /// Commits a unit of work other than the own one (a single write); a
    /// failure is fatal, as the own unit's commit.
    void ConfirmaUnidade(TUnidadeTrabalho& unidade);

    /// Chooses the own unit of work and binds the main, count and work queries
    /// and the stored procedure to it.
    void DefineUnidade(TUnidadeTrabalho* unidade);
    /// The same with a unit the collection creates for itself: the base keeps
    /// it until the destructor has ended the work in it.
    void DefineUnidade(std::unique_ptr<TUnidadeTrabalho> unidade);
    /// The transactions of the own and the catalogue units, that queries are
    /// bound to; null without the unit.
    fb::Transaction* TransacaoPropria() const;
    fb::Transaction* TransacaoCatalogo() const;
    /// Binds to the declaration's shared items unit, made here when it has
    /// none yet, and opens the declaration's own file.
    void AbreBancoDeclaracao(TZorv& zorv);
    /// Marks the catalogue collection: its statement failures set the
    /// catalogue-failure flag.
    void SetColecaoCatalogo(bool valor) { m_colecaoCatalogo = valor; }
    /// Throws fb::FbError when the transaction belongs to a declaration
    /// connection reconnected since this collection was bound to it.
    void ConfereTransacao(const fb::Transaction* transacao) const;
    // Where a navigation takes a flag from: true, `Vazia`, or the cursor's mark.
    enum class Marca { Sim, Vazia, Cursor };
    /// Loads the cursor's row through `carga` and sets the flags; an empty
    /// cursor leaves the object as it was.
    void Carrega(const std::function<void(fb::Query&)>& carga, Marca bof, Marca eof);
    void marcaPosicao(Marca bof, Marca eof);

    qint32 m_quantidade = -1;
    fb::Connection* m_bancoDeclaracao = nullptr; // shared, not owned
    fb::Connection* m_bancoCatalogo = nullptr;   // shared, not owned
    TUnidadeTrabalho* m_unidade = nullptr;       // own unit of work, not owned
    std::unique_ptr<TUnidadeTrabalho> m_unidadeCatalogo;
    std::array<std::unique_ptr<fb::Query>, 4> m_consultasFilhas; // created by descendants
    std::unique_ptr<fb::Query> m_consultaQuantidade;             // one row, field "Total"
    std::unique_ptr<fb::Query> m_consultaTrabalho;               // no result set
    fb::Query* m_cursor = nullptr;
    std::unique_ptr<fb::StoredProc> m_procedure;
    qint32 m_chaveAtual = -1;
    bool m_interativo = false;
    bool m_bof = false;
    bool m_eof = false;
    bool m_bufferImportacao = false;
    int m_versaoBanco = 0;
    QString m_geracao;
    std::unique_ptr<fb::Query> m_consulta; // main query, rows kept in the client

private:
    enum class Tipo { Catalogo, Declaracao };
    bool Obsoleta(const fb::Transaction* transacao) const;
    void VerificaVersao(Tipo tipo);
    bool AtualizaVersao(fb::Connection& banco);

    quint64 m_geracaoDeclaracao = 0;
    bool m_colecaoCatalogo = false;
    int m_excecoesNaCriacao = 0;
    std::unique_ptr<TUnidadeTrabalho> m_unidadeDona;
};

} // namespace zorv

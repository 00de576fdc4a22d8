#pragma once

#include <array>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include <QString>

#include "model/TErro.h"
#include "persistence/InstrucaoSql.h"
#include "persistence/TPortaArquivos.h"
#include "persistence/TServicoBancos.h"

namespace zorv::fb {
class Connection;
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
/// current row into a model object. The connections, the failure flags and
/// the fatal ending are those of the database service in use when the
/// collection was made (`TServicoBancos`).
///
/// A database failure interrupts the operation (`TServicoBancos::FalhaOperacao`,
/// `OperacaoInterrompida`) after its message; the tolerant path
/// `TentaAbrirConsulta` returns false.
///
/// The own work runs in a `TUnidadeTrabalho`; each operation is one step of
/// it (`Etapa`, `EmTransacao`), committed retaining when it succeeds. A
/// collection destroyed normally commits retaining, one destroyed while an
/// exception unwinds rolls back instead.
///
/// A collection must not outlive its service, nor be used after the shared
/// declaration connection was closed or reconnected to another file: its
/// transaction operations then throw `fb::FbError`.
class TColecao {
public:
    /// On the service in use.
    TColecao();
    explicit TColecao(TServicoBancos& bancos);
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
    /// file is reported and sets the declaration-failure flag. A file not
    /// attached already is attached only once it passed the door
    /// (`TPortaArquivos`): the one `Conferido` gave, or this one's own check,
    /// whose refusal is shown once, sets the flag and interrupts.
    virtual void AbreBanco(const QString& nomeArquivo, bool recria);

    // ---- Connections and failure flags, of the collection's service --------

    void AbreBancoCatalogo();
    TServicoBancos& Bancos() const { return m_bancos; }
    bool FalhaCatalogo() const { return m_bancos.FalhaCatalogo(); }
    void SetFalhaCatalogo(bool valor) { m_bancos.SetFalhaCatalogo(valor); }
    bool FalhaDeclaracao() const { return m_bancos.FalhaDeclaracao(); }
    void SetFalhaDeclaracao(bool valor) { m_bancos.SetFalhaDeclaracao(valor); }

    // ---- Counting and position ----------------------------------------------

    int Quantidade();
    int Reconta();
    bool Vazia();
    bool NoInicio();
    bool NoFim();
    void Atualiza();
    void NaoFazNada() {}

    // ---- Statement helpers --------------------------------------------------

    bool ExecutaProcedure(fb::StoredProc& proc) { return m_bancos.ExecutaProcedure(proc); }
    bool ExecutaInsercao(TInsercaoDireta& insercao, TUnidadeTrabalho& unidade, qint64& chave) {
        return m_bancos.ExecutaInsercao(insercao, unidade, chave);
    }
    bool ExecutaComo(const QString& nome, const std::function<void()>& trabalho) {
        return m_bancos.ExecutaComo(nome, trabalho);
    }
    bool ExecutaInsercao(TInsercaoFilho& insercao, TUnidadeTrabalho& unidade, qint64 item) {
        return m_bancos.ExecutaInsercao(insercao, unidade, item);
    }
    bool ExecutaConsulta(fb::Query& consulta);
    /// The strict path: a failure interrupts the operation.
    bool AbreConsulta(fb::Query& dataSet);
    /// The tolerant path: a failure is shown and answers false.
    bool TentaAbrirConsulta(fb::Query& dataSet) { return m_bancos.TentaAbrirConsulta(dataSet); }

    // ---- Schema version -----------------------------------------------------

    void VerificaVersaoCatalogo();
    void VerificaVersaoDeclaracao();
    void AtualizaVersaoCatalogo();
    void AtualizaVersaoDeclaracao();
    /// Runs the retention-code statements of the version-120 upgrade in the
    /// unit, stopping at the first failure; true when all ran.
    static bool AtualizaTabelaCodRet(TUnidadeTrabalho& unidade);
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
    // The tests bind a collection to a fixture file past the door.
    friend struct test::ConexoesDeTeste;

    /// A declaration file this collection just made from the template
    /// (`TServicoBancos::CriaArquivoDoModelo`) or renamed once the door had
    /// passed it, for `AbreBanco`.
    static TArquivoConferido FeitoPeloPrograma(const QString& caminho) {
        return TPortaArquivos::FeitoPeloPrograma(caminho);
    }
    /// The shared declaration connection of the collection's service.
    fb::Connection* BancoDeclaracao() const { return m_bancos.BancoDeclaracao(); }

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
    /// failure interrupts the operation, as the own unit's commit.
    void ConfirmaUnidade(TUnidadeTrabalho& unidade);

    /// Chooses the own unit of work and binds the main, count and work queries
    /// and the stored procedure to it.
    void DefineUnidade(TUnidadeTrabalho* unidade);
    /// The same with a unit the collection creates for itself: the base keeps
    /// it until the destructor has ended the work in it.
    void DefineUnidade(std::unique_ptr<TUnidadeTrabalho> unidade);
    /// Binds to the declaration's shared items unit, made here when it has
    /// none yet, and opens the declaration's own file.
    void AbreBancoDeclaracao(TZorv& zorv);
    /// Marks the catalogue collection: its statement failures set the
    /// catalogue-failure flag.
    void SetColecaoCatalogo(bool valor) { m_colecaoCatalogo = valor; }
    /// Throws fb::FbError when the unit (or the statement's unit) runs on a
    /// declaration connection reconnected since this collection was bound to it.
    void ConfereTransacao(const TUnidadeTrabalho* unidade) const;
    void ConfereTransacao(const fb::Query& consulta) const;
    // Where a navigation takes a flag from: true, `Vazia`, or the cursor's mark.
    enum class Marca { Sim, Vazia, Cursor };
    /// Loads the cursor's row through `carga` and sets the flags; an empty
    /// cursor leaves the object as it was.
    void Carrega(const std::function<void(fb::Query&)>& carga, Marca bof, Marca eof);
    void marcaPosicao(Marca bof, Marca eof);
    /// The database a statement of this collection runs on.
    TServicoBancos::Banco BancoDaConsulta(const fb::Query& consulta) const;

    /// The file a door passed for the next `AbreBanco` (not owned; set only
    /// around it).
    const TArquivoConferido* m_conferido = nullptr;
    TServicoBancos& m_bancos;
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
    bool Obsoleta(const fb::Connection* banco) const;
    void VerificaVersao(Tipo tipo);
    bool AtualizaVersao(fb::Connection& banco);

    quint64 m_geracaoDeclaracao = 0;
    bool m_colecaoCatalogo = false;
    int m_excecoesNaCriacao = 0;
    std::unique_ptr<TUnidadeTrabalho> m_unidadeDona;
};

} // namespace zorv

#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <QHash>
#include <QString>

#include "persistence/FalhaBanco.h"
#include "persistence/TCatalogoPendente.h"
#include "persistence/TUnidadeTrabalho.h"

namespace zorv::fb {
class Connection;
class StoredProc;
class Transaction;
class Query;
} // namespace zorv::fb

namespace zorv {

class TColecao;
class TInsercaoDireta;
class TInsercaoFilho;

/// Exit code of the process ended by a database failure.
inline constexpr int CodigoSaidaFalhaBanco = 3;

/// Helper of the data access: the databases of a run. Holds the shared
/// catalogue and declaration connections, the two failure flags, the ending
/// of a fatal failure, and names and makes the files of the data folder. The
/// program's services own one and put it in use (`TUsoBancos`); a test
/// fixture may own its own.
///
/// A database failure is fatal: the message goes through the gate and the
/// process ends with `CodigoSaidaFalhaBanco` (tests replace the ending with
/// `SetFimDoProcesso`).
///
/// The shared connections outlive every collection (closing them keeps the
/// same objects): the catalogue one attaches again on its next use; the
/// declaration one forgets its file when closed, and collections bound to
/// it are then out of date. Nobody outside the data access holds a
/// connection: the catalogue is reached through a unit of work
/// (`UnidadeCatalogo`).
class TServicoBancos {
public:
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
        explicit FalhaContida(TServicoBancos& bancos);
        /// On the service in use.
        FalhaContida();
        ~FalhaContida();
        FalhaContida(const FalhaContida&) = delete;
        FalhaContida& operator=(const FalhaContida&) = delete;
        /// The message of the last failure kept that raised nothing (a
        /// failure that only sets a flag); empty when none.
        QString Mensagem() const { return m_bancos.m_mensagemContida; }

    private:
        TServicoBancos& m_bancos;
        bool m_falhaCatalogo;
        bool m_falhaDeclaracao;
    };

    TServicoBancos();
    /// Detaches every connection: no collection may outlive the service.
    ~TServicoBancos();
    TServicoBancos(const TServicoBancos&) = delete;
    TServicoBancos& operator=(const TServicoBancos&) = delete;

    /// The service in use; throws std::logic_error when there is none.
    static TServicoBancos& EmUso();

    // ---- Connections --------------------------------------------------------

    /// A unit of work on the shared catalogue connection, attached to the
    /// catalogue first when it is not (a failure to attach is fatal).
    std::unique_ptr<TUnidadeTrabalho>
    UnidadeCatalogo(const fb::TransactionOptions& opcoes = TUnidadeTrabalho::LeituraConfirmada());
    /// Writes a declaration's catalogue row (`TCatalogoPendente::Aplica`) in
    /// a unit of its own that waits on locks; raises fb::FbError when the
    /// engine refuses.
    void AplicaNoCatalogo(const TCatalogoPendente::Parametros& linha,
                          int situacao = TCatalogoPendente::SemSituacao);
    /// Whether the shared declaration connection exists and is attached.
    bool BancoDeclaracaoConectado() const;
    /// The file the shared declaration connection is attached to; empty when none.
    QString ArquivoDeclaracao() const;
    /// A new connection to the template becomes the shared declaration one.
    void AbreBancoModelo();
    /// A new connection to the template, connected; the caller owns it.
    std::unique_ptr<fb::Connection> CriaBancoModelo();
    /// Disconnects every shared connection (before the process ends or the
    /// files are replaced): the catalogue connects again on its next use, the
    /// declaration one forgets its file like `FechaBancoDeclaracao`.
    void FechaBancos();
    /// Disconnects the shared declaration connection and forgets its file
    /// (a declaration was closed); collections bound to it go out of date.
    void FechaBancoDeclaracao();
    /// Disconnects the shared catalogue connection; the next use reconnects.
    void FechaBancoCatalogo();
    /// Disconnects every shared connection attached to that file (before the
    /// file is replaced: the engine serves an attached file to every new
    /// attachment by its name); the declaration one forgets it.
    void FechaBancosDoArquivo(const QString& caminho);

    // ---- Failure flags and the fatal ending ---------------------------------

    bool FalhaCatalogo() const { return m_falhaCatalogo; }
    void SetFalhaCatalogo(bool valor) { m_falhaCatalogo = valor; }
    bool FalhaDeclaracao() const { return m_falhaDeclaracao; }
    void SetFalhaDeclaracao(bool valor) { m_falhaDeclaracao = valor; }
    /// Installs the ending of a fatal failure; returns the previous one. An
    /// empty function restores the default (provider shutdown, then exit).
    FimDoProcesso SetFimDoProcesso(FimDoProcesso fim);
    /// Shows a failure's message, unless a `FalhaContida` keeps it.
    void Mostra(const QString& texto);
    /// Ends the process after a fatal failure (or raises `FalhaDeBanco`
    /// while a `FalhaContida` lives, `ProcessoEncerrado` when the installed
    /// ending returns).
    [[noreturn]] void Encerra();

    // ---- Statement helpers --------------------------------------------------

    bool ExecutaProcedure(fb::StoredProc& proc);
    /// A new item stored in its procedure's stead, its key in `chave`; a
    /// failure is reported as the procedure's.
    bool ExecutaInsercao(TInsercaoDireta& insercao, fb::Transaction& transacao, qint64& chave);
    /// A statement run in the procedure `nome`'s stead; a failure is reported
    /// as that procedure's.
    bool ExecutaComo(const QString& nome, const std::function<void()>& trabalho);
    /// The judicial or exempt row of item `item` in its procedure's stead.
    bool ExecutaInsercao(TInsercaoFilho& insercao, fb::Transaction& transacao, qint64 item);
    /// The tolerant path: a failure is shown and answers false.
    bool TentaAbrirConsulta(fb::Query& dataSet);
    /// The message of any failure as the user reads it; one the user can act
    /// on leads with what happened and what to do.
    static QString MensagemDe(const std::exception& e);
    /// The catalogue at `caminho` could not be opened: what happened and
    /// what to do about the catalogue, then the engine's words after "Causa:".
    static QString MensagemFalhaCatalogo(const QString& caminho, const std::exception& e);
    static QString MensagemFalhaCatalogo(const QString& caminho, TFalhaBanco falha, const QString& causa);

    // ---- Database files -----------------------------------------------------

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

    /// The shared declaration connection, for the data access; null before
    /// the first declaration.
    fb::Connection* BancoDeclaracao() const { return m_declaracao; }

private:
    friend class TColecao;
    friend class TUsoBancos;

    // What the collections share with the files' making.
    static constexpr int kAnoVersao = 2013;
    static constexpr int kVersaoMinima = 100;
    struct Versao {
        qint64 ano = 0;
        qint64 versao = 0;
        QString geracao;
    };
    /// First row of VERSAO; an empty table reads as zeros. Throws on any failure.
    static Versao LeVersao(fb::Connection& banco, bool comGeracao);
    static QString TextoVersao();
    static void Conecta(fb::Connection& banco, const QString& caminho);
    static bool NomeSimples(const QString& nome);
    static bool SemMemoria(const std::exception& e);

    fb::Connection* NovaConexao();
    /// The shared catalogue connection, attached on demand (fatal on failure).
    fb::Connection* ConexaoCatalogo();
    /// The shared catalogue connection, made unattached when missing.
    fb::Connection* ObjetoCatalogo();
    void SetDeclaracao(fb::Connection* banco) { m_declaracao = banco; }
    quint64 Geracao(const fb::Connection* banco) const { return m_geracoes.value(banco); }
    void Envelhece(const fb::Connection* banco) { ++m_geracoes[banco]; }

    std::vector<std::unique_ptr<fb::Connection>> m_conexoes;
    fb::Connection* m_catalogo = nullptr;
    fb::Connection* m_declaracao = nullptr;
    QHash<const fb::Connection*, quint64> m_geracoes;
    bool m_falhaCatalogo = false;
    bool m_falhaDeclaracao = false;
    FimDoProcesso m_fim;
    // FalhaContida: how many live, and the message of the failure being raised.
    int m_contidas = 0;
    QString m_mensagemContida;
};

/// Puts a service in use while it lives and gives the earlier one back at
/// its end.
class TUsoBancos {
public:
    explicit TUsoBancos(TServicoBancos& bancos);
    ~TUsoBancos();
    TUsoBancos(const TUsoBancos&) = delete;
    TUsoBancos& operator=(const TUsoBancos&) = delete;

private:
    TServicoBancos* m_anterior;
};

} // namespace zorv

#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <QHash>
#include <QString>

#include "persistence/FalhaBanco.h"
#include "persistence/InstrucaoSql.h"
#include "persistence/TCatalogoPendente.h"
#include "persistence/TUnidadeTrabalho.h"

namespace zorv::fb {
class Connection;
class StoredProc;
class Query;
} // namespace zorv::fb

namespace zorv {

namespace test {
struct ConexoesDeTeste;
} // namespace test

class TColecao;
class TInsercaoDireta;
class TInsercaoFilho;

/// Exit code of a start that cannot go on: the catalogue of declarations
/// could not be opened, and nothing runs without it.
inline constexpr int CodigoSaidaFalhaBanco = 3;

/// Helper of the data access: the databases of a run. Holds the shared
/// catalogue and declaration connections, the two failure flags, the
/// interruption of an operation by a failure, and names and makes the files
/// of the data folder. The program's services own one and put it in use
/// (`TUsoBancos`); a test fixture may own its own.
///
/// No database failure ends the program: the message goes through the gate
/// (what happened, what to do, the engine's words after "Causa:") and the
/// operation under way is interrupted (`OperacaoInterrompida`), its unit of
/// work rolled back. A failure after which the database cannot go on (a
/// damaged page, a lost file, a failed commit) sets its failure flag: the
/// main form then closes the declaration, or keeps the commands away from
/// the catalogue. A value the engine refuses leaves the flags alone: the
/// declaration stays open with what was typed.
///
/// The shared connections outlive every collection (closing them keeps the
/// same objects): the catalogue one attaches again on its next use; the
/// declaration one forgets its file when closed, and collections bound to
/// it are then out of date. Nobody outside the data access holds a
/// connection: the catalogue is reached through a unit of work
/// (`UnidadeCatalogo`).
class TServicoBancos {
public:
    /// Thrown when a database failure stopped the operation under way, after
    /// its message was shown. Whoever runs a piece of work (the event loop at
    /// the last) catches it and goes on.
    class OperacaoInterrompida : public std::exception {
    public:
        explicit OperacaoInterrompida(TFalhaBanco falha) : m_falha(falha) {}
        const char* what() const noexcept override {
            return "operação interrompida por falha do banco de dados (mensagem já exibida)";
        }
        TFalhaBanco Falha() const { return m_falha; }

    private:
        TFalhaBanco m_falha;
    };

    /// Told of every interruption before it is thrown (tests record them).
    using AoInterromper = std::function<void(TFalhaBanco falha)>;

    /// Which database a failure was met on.
    enum class Banco { Catalogo, Declaracao };

    /// Thrown in place of the interruption while a `FalhaContida` lives:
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
    /// as the import's working copy), a failure that would interrupt the
    /// operation shows nothing and raises `FalhaDeBanco` with its message;
    /// the failure flags are put back as they were when it ends.
    class FalhaContida {
    public:
        explicit FalhaContida(TServicoBancos& bancos);
        /// On the service in use.
        FalhaContida();
        ~FalhaContida();
        FalhaContida(const FalhaContida&) = delete;
        FalhaContida& operator=(const FalhaContida&) = delete;
        /// The message of the last failure kept that raised nothing (a
        /// failure that only set a flag); empty when none.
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
    /// Its statements (the version read), on the catalogue and a declaration.
    static InstrucoesSql Instrucoes();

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
    /// The file is vouched for as it is left (`TSelosBanco`) after a session
    /// without a failure, unless `selar` is false (an opening that refused it).
    void FechaBancoDeclaracao(bool selar = true);
    /// Disconnects the shared catalogue connection; the next use reconnects.
    void FechaBancoCatalogo();
    /// Disconnects every shared connection attached to that file (before the
    /// file is replaced: the engine serves an attached file to every new
    /// attachment by its name); the declaration one forgets it.
    void FechaBancosDoArquivo(const QString& caminho);

    // ---- Failure flags and the interruption ---------------------------------

    bool FalhaCatalogo() const { return m_falhaCatalogo; }
    void SetFalhaCatalogo(bool valor) { m_falhaCatalogo = valor; }
    bool FalhaDeclaracao() const { return m_falhaDeclaracao; }
    void SetFalhaDeclaracao(bool valor) { m_falhaDeclaracao = valor; }
    void SetFalha(Banco banco) {
        if (banco == Banco::Catalogo)
            m_falhaCatalogo = true;
        else
            m_falhaDeclaracao = true;
    }
    /// Installs who is told of each interruption; returns the previous one.
    AoInterromper SetAoInterromper(AoInterromper aoInterromper);
    /// Shows a failure's message, unless a `FalhaContida` keeps it.
    void Mostra(const QString& texto);
    /// Interrupts the operation under way after a failure whose message was
    /// shown: raises `OperacaoInterrompida` (`FalhaDeBanco` while a
    /// `FalhaContida` lives).
    [[noreturn]] void Interrompe(TFalhaBanco falha = TFalhaBanco::Outra);
    /// A failure `e` met while doing what `inicio` says ("Não foi possível
    /// salvar as alterações."): the flag of `banco` is set when that
    /// database cannot go on (or always, with `sempreMarca`), the message
    /// says what to do and whether the declaration is closed, and the
    /// operation is interrupted.
    [[noreturn]] void FalhaOperacao(const QString& inicio, const std::exception& e, Banco banco,
                                    bool sempreMarca = false);
    /// The same with the message built from the explanation by `mensagem`
    /// (a message of the table that takes the database's words).
    [[noreturn]] void FalhaOperacao(const std::function<QString(const QString& explicacao)>& mensagem,
                                    const std::exception& e, Banco banco, bool sempreMarca = false);
    /// That message: `inicio`, then "Mensagem retornada:" and the explanation.
    static QString MensagemOperacao(const QString& inicio, const std::exception& e, bool fecha, Banco banco);
    /// What happened and what to do (a refusal: check what was typed), what
    /// becomes of the database when `fecha`, and the engine's words after
    /// "Causa:".
    static QString ExplicacaoOperacao(const std::exception& e, bool fecha, Banco banco);
    /// An engine failure raised past the helpers (a statement run straight):
    /// said as they say theirs, with the declaration's flag set when it
    /// cannot go on. False, nothing shown, for any other exception.
    static bool MostraFalhaEscapada(const std::exception& e);
    /// The database of a connection (a unit's or a statement's).
    Banco BancoDe(const fb::Connection* banco) const;
    /// The database a unit runs on.
    Banco BancoDaUnidade(const TUnidadeTrabalho* unidade) const {
        return BancoDe(unidade ? unidade->Banco() : nullptr);
    }

    // ---- Statement helpers --------------------------------------------------

    bool ExecutaProcedure(fb::StoredProc& proc);
    /// A new item stored in its procedure's stead, its key in `chave`; a
    /// failure is reported as the procedure's.
    bool ExecutaInsercao(TInsercaoDireta& insercao, TUnidadeTrabalho& unidade, qint64& chave);
    /// A statement run in the procedure `nome`'s stead; a failure is reported
    /// as that procedure's.
    bool ExecutaComo(const QString& nome, const std::function<void()>& trabalho);
    /// The judicial or exempt row of item `item` in its procedure's stead.
    bool ExecutaInsercao(TInsercaoFilho& insercao, TUnidadeTrabalho& unidade, qint64 item);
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

    /// "A versão do banco de dados é incompatível com esta versão do programa."
    static QString TextoVersao();

    /// Whether the shared declaration connection was ever made (a
    /// declaration was opened or made in this run).
    bool TemBancoDeclaracao() const { return m_declaracao != nullptr; }
    /// A unit of work on the shared declaration connection; null before the
    /// first declaration.
    std::unique_ptr<TUnidadeTrabalho>
    UnidadeDeclaracao(const fb::TransactionOptions& opcoes = TUnidadeTrabalho::LeituraConfirmada()) const;

private:
    friend class TColecao;
    friend class TUsoBancos;
    friend class TBancoConferido;
    friend struct test::ConexoesDeTeste;

    /// Attaches `banco` to the file at `caminho` with the program's
    /// credentials: a file the door passed (`TArquivoConferido`), the
    /// catalogue the start checked, or a file the program just made.
    static void Conecta(fb::Connection& banco, const QString& caminho);

    /// The shared declaration connection; null before the first declaration.
    fb::Connection* BancoDeclaracao() const { return m_declaracao; }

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
    static bool NomeSimples(const QString& nome);
    static bool SemMemoria(const std::exception& e);

    fb::Connection* NovaConexao();
    /// Disconnects `banco`; the shared ones vouch for their file as they
    /// leave it, or forget it after a failure.
    void Desliga(fb::Connection& banco, bool selar = true);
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
    AoInterromper m_aoInterromper;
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

#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <vector>

#include <QString>
#include <QStringList>

#include "persistence/InstrucaoSql.h"
#include "persistence/TIdentidadeBanco.h"

namespace zorv {

class TUnidadeTrabalho;

/// What one table of a database file held.
struct ContagemTabela {
    /// Rows read one by one; -1 when they could not be read.
    qint64 linhas = -1;
    /// Keys of each active unique index, walked without reading the rows;
    /// -1 for an index that could not be walked.
    std::map<QString, qint64> chaves;
};
using Contagem = std::map<QString, ContagemTabela>;

/// What the engine's validation of a file reported, table by table: which
/// tables it went through, and whether their data pages or indexes had errors.
class TDanosValidacao {
public:
    /// Reads the report as the service gives it (lines may hold line breaks).
    static TDanosValidacao Le(const QStringList& linhas);

    /// The validation went through the whole table.
    bool Vista(const QString& tabela) const;
    /// Went through the table, and its data pages had no error.
    bool DadosIntegros(const QString& tabela) const;
    /// Went through the table, and this index of it had no error.
    bool IndiceIntegro(const QString& tabela, const QString& indice) const;
    /// Errors the report gave, of every table or of none.
    int Erros() const { return m_erros; }
    /// The tables the validation went through whose indexes had no error.
    QStringList IndicesIntegros() const;

private:
    struct Tabela {
        bool fim = false;          // its closing line was reached
        bool dados = false;        // an error on its data pages
        bool semLugar = false;     // errors counted that no line placed
        bool todosIndices = false; // an index error of an unknown index
        int errosAchados = 0;
        std::set<QString> indices; // indexes with errors
    };
    std::map<QString, Tabela> m_tabelas;
    int m_erros = 0;
};

enum class CertezaPerda { Exata, PeloMenos };

/// What a table of a declaration holds, for the user ("Nomes dos
/// beneficiários"); an unknown table by its name.
QString DescricaoTabela(const QString& tabela);

/// One table whose rows were, or may have been, lost in a repair.
struct PerdaTabela {
    QString tabela;
    /// Rows of the damaged file: exactly this many (at most, when the count
    /// came from an index that may hold keys of deleted rows), or at least.
    qint64 antes = 0;
    qint64 depois = 0; // rows of the rebuilt file
    CertezaPerda certeza = CertezaPerda::Exata;

    QString Texto() const;
};

/// The losses of a repair, table by table. `antes` holds the counts of the
/// damaged file, `danos` its validation; `depois` the rows of the rebuilt
/// file. The rows before are never taken as fewer than a sound count shows:
/// a table whose pages the validation found sound counts its rows; one with
/// damaged pages counts the keys of a sound unique index (every row the file
/// held has its key there); without either, the loss is told as "at least".
std::vector<PerdaTabela> CalculaPerdas(const Contagem& antes, const TDanosValidacao& danos,
                                       const std::map<QString, qint64>& depois);

/// A link between the rows of two tables of a declaration: the child's
/// columns name its parent's row (a quoted value stands for a fixed one).
/// `condicao` limits the children that need one (a lawyer given, a name
/// kept with the parent); a row of `outraMae`, when given, serves as the
/// parent as well.
struct VinculoTabelas {
    const char* filha;
    const char* colunasFilha;
    const char* mae;
    const char* colunasMae;
    const char* condicao;
    const char* outraMae = nullptr;
    const char* colunasOutraMae = nullptr;

    /// The parent is a names row, which holds nothing but the number the
    /// child keeps too: a lost one is made again (with an empty name)
    /// instead of the child going.
    bool NomeRefeito() const;
};

/// Every link of a declaration's rows: the beneficiary each item, RRA entry
/// and health-plan person names, the item each child row of values belongs
/// to, the annex of an item, the holder of a dependant and the operator of a
/// holder, the payment abroad of its values, and the person's statement
/// (an item or an RRA entry) the complementary information and the other
/// additions to the statements belong to.
const std::vector<VinculoTabelas>& Vinculos();

/// What following the links of a rebuilt file did.
struct TVinculosRefeitos {
    /// Rows removed per table: their parent row was lost and cannot be made again.
    std::map<QString, qint64> retirados;
    /// Names rows made again with the number and an empty name.
    qint64 nomesRefeitos = 0;
};

/// Receives each line of a service's output; returns false to stop it.
using LinhasServico = std::function<bool(const QString& linha)>;

/// Whether a rebuilt file is one the program can use as it is: open to every
/// attachment, every index active (so every foreign key holds), and every
/// object of the template there.
struct EstadoBanco {
    bool online = true;
    QStringList inativos; // indexes
    QStringList faltam;   // objects of the template, as "procedure NOME"
    bool Integro() const { return online && inativos.isEmpty() && faltam.isEmpty(); }
    /// What is wrong, in Portuguese; empty when whole.
    QString Descricao() const;
};

/// A step that did not end as the engine's own failure (its process died):
/// even the mend and the validation, whose errors the run goes past, end the
/// repair with it.
struct FalhaGraveReparo : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The file and service steps of a repair; each throws on failure. Tests put
/// a failing step in place of any of them.
class IPassosReparo {
public:
    virtual ~IPassosReparo() = default;
    virtual void Copia(const QString& de, const QString& para) = 0;
    virtual void Conserta(const QString& banco, const LinhasServico& linhas) = 0;
    virtual void Valida(const QString& banco, const LinhasServico& linhas) = 0;
    virtual void Backup(const QString& banco, const QString& copia, const LinhasServico& linhas) = 0;
    /// May leave a partly restored file at `banco` when it fails.
    virtual void Restaura(const QString& copia, const QString& banco, const LinhasServico& linhas) = 0;
    /// The restored file opens and is a database of this year.
    virtual void Verifica(const QString& banco) = 0;
    /// Puts the finished file `de` in the place of `para` in one rename.
    virtual void Renomeia(const QString& de, const QString& para) = 0;
    /// Rows of each table, and the keys of the unique indexes of the tables
    /// `chavesDe` names (walking a damaged index can bring the engine
    /// down); nothing when not even its tables could be listed.
    virtual std::optional<Contagem> Conta(const QString& banco, const QStringList& chavesDe);
    /// Follows every link of a declaration (`Vinculos`, declared as keys or
    /// not): the rows whose parent row is gone and cannot be made again are
    /// removed, until none is left (the totals are then marked to be computed
    /// again); then every lost names row still named is made again with the
    /// number and an empty name, so the item, RRA entry or health-plan person
    /// stays whole and the verification asks for the name.
    virtual TVinculosRefeitos RefazVinculos(const QString& banco);
    /// The state of a rebuilt file, against the template `modelo`.
    virtual EstadoBanco Confere(const QString& banco, const QString& modelo);
    /// Copies every row `origem` still gives into `destino` (a copy of the
    /// template), table by table, parents first; rows `destino` refuses (a
    /// parent row lost, a repeated key) stay out. The refused rows per table.
    virtual std::map<QString, qint64> Transfere(const QString& origem, const QString& destino,
                                                const LinhasServico& linhas);
    /// What the file is by its own rows (it is attached to: a copy); none
    /// when it cannot be told. Throws when the engine cannot read them.
    virtual std::optional<TIdentidadeBanco> Identifica(const QString& banco);
    /// The check the opening runs, on a file no one is attached to: the
    /// engine's whole validation and what the file is by its own rows; none
    /// when it cannot be told. Throws with the engine's words on damage.
    virtual std::optional<TIdentidadeBanco> ConfereComoAbertura(const QString& banco);
    /// Writes the header row of the declaration `esperado` into `banco`, a
    /// rebuilt file that lost it, from the catalogue's row of that
    /// declaration, read in `catalogo`; false when the catalogue has none.
    virtual bool RefazCabecalho(const QString& banco, const TEsperadoBanco& esperado,
                                TUnidadeTrabalho& catalogo);
    /// The program's template file (built when missing).
    virtual QString Modelo();
    /// Why the file is cut short, as the look without the engine tells it;
    /// empty when it is not (or cannot be told).
    virtual QString Corte(const QString& arquivo);
    /// Bytes the file takes on disk, and bytes free in a folder (-1: unknown).
    virtual qint64 TamanhoAlocado(const QString& arquivo);
    virtual qint64 EspacoLivre(const QString& pasta);
};

/// The steps on the embedded engine's services and the file system.
class TPassosReparoFirebird : public IPassosReparo {
public:
    void Copia(const QString& de, const QString& para) override;
    void Conserta(const QString& banco, const LinhasServico& linhas) override;
    void Valida(const QString& banco, const LinhasServico& linhas) override;
    void Backup(const QString& banco, const QString& copia, const LinhasServico& linhas) override;
    void Restaura(const QString& copia, const QString& banco, const LinhasServico& linhas) override;
    void Verifica(const QString& banco) override;
    void Renomeia(const QString& de, const QString& para) override;
    std::optional<Contagem> Conta(const QString& banco, const QStringList& chavesDe) override;
    std::optional<TIdentidadeBanco> ConfereComoAbertura(const QString& banco) override;
    bool RefazCabecalho(const QString& banco, const TEsperadoBanco& esperado,
                        TUnidadeTrabalho& catalogo) override;
    TVinculosRefeitos RefazVinculos(const QString& banco) override;
    QString Corte(const QString& arquivo) override;
    EstadoBanco Confere(const QString& banco, const QString& modelo) override;
    std::map<QString, qint64> Transfere(const QString& origem, const QString& destino,
                                        const LinhasServico& linhas) override;
    std::optional<TIdentidadeBanco> Identifica(const QString& banco) override;
    /// The engine's whole validation of a file no one else holds (a copy),
    /// then what it is. Throws when the validation finds an error.
    virtual TIdentidadeBanco Examina(const QString& banco);
    /// The statements it runs, as it prepares them.
    static InstrucoesSql Instrucoes();
};

} // namespace zorv

#pragma once

#include <functional>
#include <memory>

#include <QString>

#include "persistence/InstrucaoSql.h"
#include "persistence/TCatalogoPendente.h"

namespace zorv::fb {
class Connection;
} // namespace zorv::fb

namespace zorv {

/// The working copy an import writes into: made beside the declaration file
/// under "<file name>.<pid>.importacao", attached with forced writes off (it
/// is the only attachment), and at the end made durable and renamed over the
/// declaration in one step. A crash leaves either the declaration as it was
/// or the whole result; the copy left behind is a leftover the next start
/// removes. Destroyed without Substitui, the copy is removed and the
/// declaration is untouched.
class TCopiaTrabalho {
public:
    /// The moments of the replacement a test may stop at.
    enum class Etapa { CopiaFechada, Renomeada, CatalogoGravado };
    using AoAvancar = std::function<void(Etapa)>;

    /// For the declaration file `nomeArquivo` of the data folder (its
    /// existing spelling when one exists). Nothing is made yet.
    explicit TCopiaTrabalho(const QString& nomeArquivo);
    ~TCopiaTrabalho();
    TCopiaTrabalho(const TCopiaTrabalho&) = delete;
    TCopiaTrabalho& operator=(const TCopiaTrabalho&) = delete;

    /// The suffix of every working copy's name.
    static QString Sufixo();

    QString CaminhoDeclaracao() const { return m_declaracao; }
    QString Caminho() const { return m_copia; }
    /// The declaration's file exists (else the copy starts from the template).
    bool DeclaracaoExiste() const { return m_existe; }

    /// Bytes the copy needs: the size of the declaration, or of the template
    /// for a new one.
    qint64 EspacoNecessario() const;
    /// The folder has room for the copy.
    bool CabeNaPasta() const;
    /// The last failed step of Cria or Substitui met a full disk (the system
    /// said so), or the folder is full now (less than a megabyte free): what
    /// a failed write of the engine into the copy most likely met.
    bool SemEspaco() const;

    /// Copies the declaration (the template for a new one) and attaches to
    /// the copy with forced writes off. False with the reason, nothing left.
    bool Cria(QString* motivo = nullptr);
    /// The copy's attachment; valid between Cria and Substitui.
    fb::Connection& Banco() const { return *m_banco; }
    /// The copy held no item when it was made.
    bool SemItens() const { return m_semItens; }
    /// The copy held no judicial row when it was made.
    bool SemJudiciais() const { return m_semJudiciais; }
    /// The statements it runs.
    static InstrucoesSql Instrucoes();

    /// The declaration's catalogue row, written by Substitui once the file
    /// is replaced (none when empty).
    void SetCatalogo(const TCatalogoPendente::Parametros& linha) { m_catalogo = linha; }

    /// Detaches, switches forced writes on, writes the copy to disk, puts
    /// the catalogue row on disk beside it (TCatalogoPendente) and renames
    /// the copy over the declaration, then writes the folder and the row
    /// into the catalogue. False with the reason when any step up to the
    /// rename failed: the copy is then removed and declaration and catalogue
    /// are as they were. A row the catalogue refuses after the rename is
    /// told in `aviso` and stays on disk for the next start.
    bool Substitui(QString* motivo = nullptr, QString* aviso = nullptr);
    /// Detaches and removes the copy and its pending row (nothing when it
    /// was already replaced).
    void Descarta();

    /// Tests: the free bytes of a folder in place of the file system's
    /// answer; empty restores it.
    static void SetEspacoLivre(std::function<qint64(const QString& pasta)> espaco);
    /// Tests: told at each moment of the replacement.
    static void SetAoAvancar(AoAvancar aoAvancar);

private:
    QString m_declaracao;
    QString m_copia;
    QString m_origem;
    QString m_pendente;
    TCatalogoPendente::Parametros m_catalogo;
    bool m_existe = false;
    bool m_substituida = false;
    bool m_semItens = false;
    bool m_semJudiciais = false;
    int m_erroSistema = 0; // errno of the last failed step
    std::unique_ptr<fb::Connection> m_banco;
};

} // namespace zorv

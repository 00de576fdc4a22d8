#pragma once

#include <memory>
#include <stdexcept>

#include <QDate>
#include <QString>

#include "persistence/InstrucaoSql.h"
#include "persistence/TCatalogoPendente.h"
#include "persistence/TColecaoDe.h"

namespace zorv {

class TErros;
class TZorv;

/// A declaration that could not be created; its reason has been shown, and
/// neither its file nor its catalogue row was left behind.
class EInclusaoNaoConcluida : public std::runtime_error {
public:
    explicit EInclusaoNaoConcluida(const QString& texto) : std::runtime_error(texto.toStdString()) {}
};

/// The catalogue of declarations (table ZORVS of the catalogue, joined with
/// RESPONSAVEIS): lists and locates declarations, creates, opens, renames and
/// deletes their database files and writes the header into both databases.
///
/// Catalogue statements run in the catalogue transaction; the header of the
/// declaration database in the collection's own transaction. Unlike the other
/// collections, a failed commit, rollback or start only shows the database's
/// message and sets the failure flag: the process goes on.
class TColecaoZorv : public TColecaoDe<TZorv> {
public:
    TColecaoZorv();
    explicit TColecaoZorv(TServicoBancos& bancos);
    ~TColecaoZorv() override;

    bool AbreCursor(fb::Query& dataSet, int direcao) override;
    /// Loads the current catalogue row into a TZorv, through the recording
    /// setters, with its totals; the work declaration receives a copy.
    void CarregaObjeto(TZorv* zorv, fb::Query& dataSet) override;
    /// Binds to the declaration file and prepares its "INCLUI_ATU_ZORV".
    void AbreBanco(const QString& nomeArquivo, bool recria) override;
    /// The same with "ATU_ZORV" (the header after a change of number or year).
    void AbreBancoAtualizacao(const QString& nomeArquivo, bool recria);

    void Salva() override;
    void SalvaRetendo() override;
    void Desfaz() override;
    void DesfazRetendo() override;
    void IniciaTransacao() override;

    /// Is the declaration in the catalogue (by key, else by NI and year). An
    /// empty declarant name is filled from the row of that NI.
    bool Existe(TZorv& zorv);
    /// Loads the declaration and opens its database file.
    bool Localiza(TZorv& zorv, const TArquivoConferido* conferido = nullptr);
    /// Undoes the work in the declaration database, then Localiza.
    bool Relocaliza(TZorv& zorv);
    /// Creates the declaration: catalogue row, database file (a checked copy
    /// of the template) and a zeroed declarant summary. Raises EColecaoError
    /// 46/47 when the catalogue already has it. A database failure is shown,
    /// undone (no file, no row) and raised as EInclusaoNaoConcluida; it does
    /// not end the process.
    void Inclui(TZorv& zorv);
    /// Deletes the catalogue row and the database file. Raises EColecaoError
    /// 98, keeping the row, when the file cannot be removed.
    void Exclui(TZorv& zorv);
    void Grava(TZorv& zorv) { GravaDeclaracao(zorv); }
    /// Writes the header into the catalogue and the declaration database. A
    /// changed number or year renames the declaration file first.
    void GravaDeclaracao(TZorv& zorv);
    /// Writes the header into the catalogue only (an existing file registered).
    void GravaNoCatalogo(TZorv& zorv);
    /// The row GravaNoCatalogo writes, for a file not yet in place
    /// (TCatalogoPendente); reads the catalogue, writes nothing.
    TCatalogoPendente::Parametros LinhaDoCatalogo(TZorv& zorv);
    void AtualizaStatus(TZorv& zorv, quint8 status);
    /// The declaration was written for delivery at `zorv.GetDataGera()`: the
    /// status and that date reach the declaration's own file and then the
    /// catalogue, each committed at once. A failure is said and interrupts
    /// (`TServicoBancos::OperacaoInterrompida`).
    void RegistraGravacao(TZorv& zorv, quint8 status);
    /// Reconciles the four indicators between the catalogue and the declaration
    /// database; errors reach the caller.
    void SincronizaIndicadores(TZorv& zorv);
    /// The declarant's own CNPJ is one of its fund annexes.
    bool DeclaranteEhFundo(TZorv& zorv);
    bool OutroEstabelecimentoNaturezaZero(TZorv& zorv);
    void NiOutroEstabelecimento(TZorv& zorv, QString& ni);
    bool CopiaDadosOutroEstabelecimento(TZorv& zorv);
    bool NaturezaDivergenteEstabelecimento(TZorv& zorv);
    bool ExisteEstabelecimentoOutraNatureza(const QString& ni, const QString& ano);
    /// Records the closing date in the declaration database.
    void AtualizaEncerramento(TZorv& zorv, const QDate& dataEncerramento);

    /// The declarant's number and name, the responsible establishment and the
    /// CNPJ's responsible CPF of a ZORVS row, through the recording setters.
    static void CarregaDeclarante(const fb::Query& dataSet, TZorv& zorv);
    /// The person responsible of a row with RESP_PF, NM_RESP and the contact
    /// columns, through the recording setters (cleared when RESP_PF is empty).
    static void CarregaResponsavel(const fb::Query& dataSet, TZorv& zorv);
    /// The declaration file name of a declaration: "ZORV2013" + NI + year + ".FDB".
    static QString NomeArquivo(const TZorv& zorv);
    /// The statements this collection runs, by use.
    static InstrucoesSql Instrucoes();
    /// The procedures it runs, with the inputs it sets and the outputs it reads.
    static ProcedimentosSql Procedimentos();
    /// A copy of the last declaration loaded.
    TZorv& DeclaracaoTrabalho() { return *m_zorvTrabalho; }
    /// The catalogue rows (null when the catalogue failed).
    fb::Query* Cursor() { return m_cursor; }

private:
    enum class Banco { Catalogo, Declaracao };
    void AbreBancoCom(const QString& nomeArquivo, bool recria, const QString& procedure);
    bool AbreCursorSeFechado();
    /// The cursor read again: the catalogue as committed now.
    bool ReabreCursor();
    // Both transactions; `retendo` keeps their context, a hard end closes the cursor.
    void Termina(bool commit, bool retendo);
    void IniciaParadas();
    bool RenomeiaArquivo(const QString& anterior, const QString& novo);
    bool LocalizaPrefixo(TZorv& zorv);
    bool LocalizaExato(TZorv& zorv);
    /// The person responsible as the bound declaration file keeps it, when it
    /// keeps one; false leaves the catalogue's.
    bool CarregaResponsavelDoArquivo(TZorv& zorv);
    /// The date of the last write for delivery as the bound file keeps it,
    /// when later than the catalogue's; false leaves the catalogue's.
    bool CarregaDataGeracaoDoArquivo(TZorv& zorv);
    void CopiaParaTrabalho(TZorv& zorv);

    std::unique_ptr<TErros> m_errosTrabalho;
    std::unique_ptr<TZorv> m_zorvTrabalho;
    std::unique_ptr<fb::StoredProc> m_procCatalogo;   // INCLUI_ATU_ZORV of the catalogue
    std::unique_ptr<fb::StoredProc> m_procDeclaracao; // INCLUI_ATU_ZORV or ATU_ZORV of the file
    bool m_procAtualizacao = false;
    int m_excecoesNaCriacao = 0;
};

} // namespace zorv

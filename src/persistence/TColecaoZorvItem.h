#pragma once

#include <functional>
#include <memory>

#include <QDate>
#include <QString>

#include "model/TRegrasGravacaoItem.h"
#include "persistence/InstrucaoSql.h"
#include "persistence/TColecaoDe.h"
#include "persistence/TUnidadeTrabalho.h"

namespace zorv {

class TColecaoCodigoRetencao;
class TZorv;
class TZorvAnexo;
class TZorvItem;

/// The items of one annex of a declaration (the declarant's own, annex key 1,
/// or a fund or process annex), in table ZORV_ITENS of the declaration's file
/// with their JUDICIAIS and ISENTOS rows.
///
/// Two modes: the read-only listing (one forward-only query over the whole
/// annex, in the order chosen with SetOrdem) and editing (windows of rows
/// around the current key, so an annex is never fetched whole). Callers
/// choose one with SetSomenteLeitura before navigating. Batch mode
/// (SetInterativo(false)) stores without lookups and commits periodically.
///
/// Works in the declaration's items transaction, which it creates and hands
/// to the declaration when there is none yet. Declaration and annex are not
/// owned and outlive the collection. The model object of the navigation
/// operations is a TZorvItem.
class TColecaoZorvItem : public TColecaoDe<TZorvItem> {
public:
    /// Orders of the read-only listing.
    enum Ordem : quint8 { OrdemNatural = 0, OrdemChave = 1, OrdemBeneficiario = 2, OrdemVerificacao = 3 };
    /// Stores, and moves of the listing, between two intermediate commits.
    static constexpr qint32 PeriodoCommit = 50000;

    /// The collection for editing and batch storing.
    TColecaoZorvItem(TZorv& zorv, TZorvAnexo& anexo);
    /// The collection for reading only: no store procedures, no deletion.
    static std::unique_ptr<TColecaoZorvItem> CreateConsulta(TZorv& zorv, TZorvAnexo& anexo);
    ~TColecaoZorvItem() override;
    /// The statements the collection runs, as it prepares them.
    static InstrucoesSql Instrucoes();
    /// The store procedures it runs, with the inputs and outputs it names.
    static ProcedimentosSql Procedimentos();

    // ---- Overrides of the base ------------------------------------------------

    bool AbreCursor(fb::Query& dataSet, int direcao) override;
    /// Batch mode (false) stores the annex totals and, unless the import
    /// buffer is on, turns the duplicate control on.
    void SetInterativo(bool valor) override;
    /// Switching the buffer off in batch mode moves the buffered rows into
    /// place and reactivates the buffer's index.
    void SetBufferImportacao(bool valor) override;
    void CursorPrimeiro() override;
    void CursorAnterior() override;
    void CursorProximo() override;
    void CursorUltimo() override;
    void Primeiro(TZorvItem* item) override;
    void Anterior(TZorvItem* item) override;
    void Proximo(TZorvItem* item) override;
    void Ultimo(TZorvItem* item) override;
    void Atual(TZorvItem* item) override;
    /// Loads the current row of an item query into a TZorvItem.
    void CarregaObjeto(TZorvItem* item, fb::Query& dataSet) override;

    // ---- Modes ------------------------------------------------------------------

    /// The order of the read-only listing, taken at the next SetSomenteLeitura(true).
    void SetOrdem(quint8 ordem);
    quint8 GetOrdem() const { return m_ordem; }
    /// True: the read-only listing; false: editing through windows.
    void SetSomenteLeitura(bool valor);
    bool GetSomenteLeitura() const { return m_somenteLeitura; }
    /// Editing: reopens the current key when the cursor is empty.
    void ReabreNoAtual();

    // ---- Lookup by natural key ----------------------------------------------------

    /// True when the annex holds the item's natural key (annex, code,
    /// beneficiary, process, court, municipality).
    bool Existe(TZorvItem& item);
    /// Existe, loading the row found into the item.
    bool Localiza(TZorvItem& item);
    /// Interactive only: an item with the code and beneficiary and no
    /// process, court or municipality exists in the annex.
    bool ExisteMesmaChave(TZorvItem& item);

    // ---- Counts ---------------------------------------------------------------------

    int QuantidadeTotal();
    /// Applies the change of one item, from `anterior` to `atual`, to its
    /// annex's totals and to its declaration's whole totals.
    void AplicaResumo(TZorvItem& anterior, TZorvItem& atual);
    int QuantidadeBeneficiarios(int idFonte);
    /// The 1-based position of an item among its annex's items in key order.
    int PosicaoItem(int idFonte, int idItem);

    // ---- Loading ----------------------------------------------------------------------

    /// A row of ZORV_ITENS_DO_BENEF; the current key is not changed.
    void CarregaItemDoBeneficiario(TZorvItem& item, fb::Query& consulta);
    /// A row of the process-items view for a judicial-process annex.
    void CarregaItemProcesso(TZorvItem& item, fb::Query& consulta);
    void CarregaSubJudice(TZorvItem& item);
    void CarregaSubJudiceDaLinha(TZorvItem& item, fb::Query& dataSet);
    void LimpaSubJudice(TZorvItem& item);
    void CarregaIsentos(TZorvItem& item);
    void CarregaIsentosDaLinha(TZorvItem& item, fb::Query& dataSet);
    void LimpaIsentos(TZorvItem& item);

    // ---- Storing and deletion -------------------------------------------------------

    /// Stores the item after its value rules; NadaGravado when a key part is
    /// missing, else what the store answered. Raises EColecaoError (48) on a
    /// duplicate natural key in interactive mode, before writing.
    TResultadoGravacao Grava(TZorvItem& item);
    void GravaSubJudice(TZorvItem& item, bool excluir);
    void GravaIsentos(TZorvItem& item, bool excluir);
    void Exclui(TZorvItem& item);
    /// Appends an empty row to the cursor and clears BOF and EOF.
    void Adiciona();
    void BeneficiarioAlterado(TZorvItem&) {}

    /// The value sent as CONTROLA_DUPLICATAS.
    quint8 GetControlaDuplicatas() const { return m_controlaDuplicatas; }
    /// Stores since the last intermediate commit (moves, in the listing).
    qint32 GetContadorGravacoes() const { return m_periodo.Pendentes(); }

private:
    // The four windows of editing, in the base's child-query slots.
    enum Janelas : int { JanelaInicio = 0, JanelaAnteriores = 1, JanelaPosteriores = 2, JanelaFim = 3 };

    TColecaoZorvItem(TZorv& zorv, TZorvAnexo& anexo, bool soConsulta);

    TColecaoCodigoRetencao* Codigos();
    fb::Query* Janela(int i) const;
    bool AbreJanela(int i, bool comChave);
    bool CursorVazio() const;
    // Loads the cursor's row; false when there was none to load.
    bool CarregaDoCursor(TZorvItem* item);
    void ParametrosBusca(fb::Query& q, TZorvItem& item, bool comChave);
    fb::Query* ConsultaBusca();
    // The key of an item with the code and beneficiary and no process, court
    // or municipality; 0 when there is none.
    qint64 ChaveMesmaChave(TZorvItem& item);
    int Contagem(const QString& sql, const std::function<void(fb::Query&)>& parametros);
    void LeSeries(TZorvItem& item, const fb::Query& q, bool molestia);
    void LeCodigo(TZorvItem& item, const QString& codigo, const QString& anexo);
    void LeTextos(TZorvItem& item, const fb::Query& q);
    void LeBeneficiario(TZorvItem& item, const fb::Query& q);
    QString AnexoDoCodigo() const;
    void LeSubJudice(TZorvItem& item, const fb::Query& q, int deslocamento, bool rendimentoSoPermitido);
    void LeIsentos(TZorvItem& item, const fb::Query& q, int deslocamento);
    void FechaJanelasDeBorda();
    bool ResumoAtual() const;
    // The annex holds an item (or that cannot be read).
    bool AnexoTemItens();
    struct LinhaItem;
    bool ChaveCompleta(TZorvItem& item) const;
    // Interactive: an item other than the one being edited already has its
    // natural key; raises EColecaoError (48).
    void RecusaDuplicata(TZorvItem& item);
    // Fills the store's key inputs; true when the item is to be inserted.
    bool IdentificaItem(TZorvItem& item);
    bool InsereDireto(TZorvItem& item, const LinhaItem& linha, qint64& chaveNova);
    bool GravaPeloProcedimento(TZorvItem& item, const LinhaItem& linha, qint64& chaveNova,
                               TResultadoGravacao& resultado);
    // The editing cursor, the count and the last stored item follow a store.
    void AcompanhaGravacao(TZorvItem& item, const LinhaItem& linha, bool insercao, qint64 chaveNova);
    void AtualizaResumo(TZorvItem& item, TResultadoGravacao resultado);
    void ConfirmaNoPeriodo();
    void EspelhaNoCursor(qint64 chave, TZorvItem& item, const QString& tipo, const QString& nrBase,
                         const QDate& data);
    // The beneficiary's name just stored into every fetched row of its items.
    void EspelhaNomeNasJanelas(const QString& tipo, const QString& nrBase, const QString& nome);
    void GravaFilhos(TZorvItem& item);
    // Marks the child row in the editing cursor; false when a deletion finds none.
    bool MarcaFilhoNoCursor(const char* coluna, bool excluir);

    struct Impl;
    std::unique_ptr<Impl> m_impl;

    TUnidadeTrabalho::Periodo m_periodo{PeriodoCommit};
    TZorv* m_zorv = nullptr;
    TZorvAnexo* m_anexo = nullptr;
    bool m_somenteLeitura = false;
    QString m_codigoAnexo;
    TColecaoCodigoRetencao* m_codigos = nullptr;
    quint8 m_ordem = 0;
    quint8 m_controlaDuplicatas = 0;
    bool m_soConsulta = false;
};

} // namespace zorv

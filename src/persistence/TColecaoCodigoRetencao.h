#pragma once

#include <memory>

#include <QList>
#include <QStringList>

#include "model/TCodigoRetencao.h"
#include "persistence/InstrucaoSql.h"
#include "persistence/TColecaoDe.h"

namespace zorv {

class TZorv;
class TZorvAnexo;

/// Reads the retention codes of the catalogue's CODRET table into
/// TCodigoRetencao, decoding the rule columns into the code's flags, and keeps
/// the last code found. The owner (a declaration or one of its fund or process
/// annexes) outlives the collection.
class TColecaoCodigoRetencao : public TColecaoDe<TCodigoRetencao> {
public:
    /// Where the last code was found.
    enum Origem : quint8 { Nenhuma = 0, Principal = 1, PorCodigo = 2, QualquerAno = 3 };

    /// The declaration's own codes, decoded with its nature.
    explicit TColecaoCodigoRetencao(TZorv& dono);
    /// The codes of a fund or process annex, decoded with the nature of the
    /// annex's declaration.
    TColecaoCodigoRetencao(TZorvAnexo& dono, quint8 natureza);
    ~TColecaoCodigoRetencao() override;

    /// Fills the code looked up by its own year, annex and code; true when
    /// found. The same lookup again is answered from the cache.
    bool BuscaCodigo(TCodigoRetencao& codigo);
    /// Positions one of the three queries on the code: the year's list, the
    /// code in any annex of the year, or the code in any year.
    bool LocalizaCodigo(TCodigoRetencao& codigo);
    /// Decodes the current row into the code and into the cache.
    void CarregaCodigo(TCodigoRetencao& codigo, fb::Query& dataSet);
    void CarregaObjeto(TCodigoRetencao* codigo, fb::Query& dataSet) override;
    /// The rule columns of the current CODRET row, by name; each query that
    /// decodes a code reads its row through here.
    static TCodigoRetencao::Linha LeLinha(const fb::Query& dataSet);
    bool AbreCursor(fb::Query& dataSet, int direcao) override;

    Origem GetOrigem() const { return m_origem; }

    // Lookup lists of the forms: the query is closed, given its statement and
    // parameters and opened directly; a database error reaches the caller.
    static void FiltraCodigos(const TZorv& zorv, fb::Query& consulta, const QString& anexo,
                              quint16 tipoAnexo);
    static void FiltraCodigosPorTipo(const TZorv& zorv, fb::Query& consulta, const QString& anexo,
                                     quint16 tipoAnexo, const QString& pfPj);
    static void FiltraCodigosFaixa(const TZorv& zorv, fb::Query& consulta, const QString& anexo,
                                   quint16 tipoAnexo, const QString& menor, const QString& maior);
    static void ListaCodigosDistintos(const TZorv& zorv, fb::Query& consulta, bool soPessoaFisica);
    /// The code and summary of each row of `FiltraCodigos` (`FiltraCodigosPorTipo`
    /// when `pfPj` is given), read in a unit of work of its own on the catalogue;
    /// false with the engine's message in `falha` when it could not be read.
    static bool LeCodigos(const TZorv& zorv, const QString& anexo, const QString& pfPj,
                          QList<QStringList>& linhas, QString& falha);

    /// The statements this collection runs, by use.
    static InstrucoesSql Instrucoes();

private:
    void Prepara(TZorvAnexo& dono, quint8 natureza, bool donoEhAnexo);
    void FechaConsultas();

    TZorvAnexo* m_dono = nullptr;
    bool m_donoEhAnexo = false;
    std::unique_ptr<fb::Query> m_consultaCodigo;
    std::unique_ptr<fb::Query> m_consultaQualquerAno;
    Origem m_origem = Nenhuma;
    std::unique_ptr<TCodigoRetencao> m_cache;
    bool m_cacheCarregado = false;
    quint8 m_natureza = 0;
};

} // namespace zorv

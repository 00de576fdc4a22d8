#pragma once

#include <QJsonObject>
#include <QString>

#include "persistence/InstrucaoSql.h"

namespace zorv {

namespace fb {
class Connection;
} // namespace fb

/// What a database file must be in the place it stands: the catalogue, the
/// declaration template, or the declaration of one declarant and year (as
/// its catalogue row names it).
struct TEsperadoBanco {
    enum class Papel { Catalogo, Declaracao, Modelo };
    Papel papel = Papel::Declaracao;
    QString inPfPj;    ///< "1" CPF, "2" CNPJ
    QString nrPfPj;    ///< the number's base (9 or 12 digits), as the rows keep it
    QString anRetenca; ///< calendar year

    static TEsperadoBanco Catalogo() { return {Papel::Catalogo, {}, {}, {}}; }
    /// The template new declarations are copied from: a declaration's
    /// database holding no declaration.
    static TEsperadoBanco Modelo() { return {Papel::Modelo, {}, {}, {}}; }
    static TEsperadoBanco Declaracao(const QString& inPfPj, const QString& nrPfPj, const QString& ano) {
        return {Papel::Declaracao, inPfPj, nrPfPj, ano};
    }
    /// From a declaration file's name ("ZORV2013" + NI + year + ".FDB");
    /// nothing expected (a catalogue) when the name is not one.
    static TEsperadoBanco DoNomeArquivo(const QString& nome);
};

/// What a database file is, as its own rows say: the kind of database (by
/// the tables it holds), its version row, the revision of its definitions
/// and, for a declaration, its header row. Read on a connection of its own
/// before the program writes to the file, and kept with the file's digest
/// once it passed its check (`TSelosBanco`).
struct TIdentidadeBanco {
    enum class Tipo { Outro, Catalogo, Declaracao };
    Tipo tipo = Tipo::Outro;
    bool temVersao = false; ///< the version table is there
    qint64 ano = 0;
    qint64 versao = 0;
    int revisao = 0;                         ///< of the definitions (`TAtualizacaoDefinicoes`)
    int cabecalhos = 0;                      ///< rows of a declaration's header table
    QString inPfPj, nrPfPj, anRetenca, nome; ///< the first header row

    /// Reads it on a connected file; throws on an engine failure.
    static TIdentidadeBanco Le(fb::Connection& banco);

    /// Why the file cannot stand where `esperado` says, in Portuguese
    /// ("o arquivo é o catálogo de declarações, não uma declaração"); empty
    /// when it can.
    QString Desvio(const TEsperadoBanco& esperado) const;
    /// Its version row reads this program's year and a version it reads.
    bool VersaoAceita() const;
    /// The file was written by a later version of the program (its
    /// definitions are newer than the program reads).
    bool Posterior() const;

    QJsonObject ParaJson() const;
    static TIdentidadeBanco DeJson(const QJsonObject& o);
    bool operator==(const TIdentidadeBanco&) const = default;

    static InstrucoesSql Instrucoes();
};

} // namespace zorv

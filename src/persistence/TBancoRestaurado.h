#pragma once

#include <memory>

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "persistence/InstrucaoSql.h"

namespace zorv {

class TZorv;
class TUnidadeTrabalho;

namespace fb {
class Connection;
class Query;
} // namespace fb

/// Helper of TRestauracaoCopia: a database file a restore brought back, on one attachment of its own with
/// one read-committed unit of work, so a bad file is an answer and never the
/// collections' fatal path. Every failure is thrown as std::exception.
class TBancoRestaurado {
public:
    /// The declaration's header row, read by column name.
    class Cabecalho {
    public:
        explicit Cabecalho(std::unique_ptr<fb::Query> consulta);
        ~Cabecalho();
        bool Vazio() const;
        QString Texto(const char* campo) const;
        bool Nulo(const char* campo) const;
        /// Null reads as 0.
        qint64 InteiroOuZero(const char* campo) const;
        qint64 Inteiro(const char* campo) const;
        QDate Data(const char* campo) const;
        QDateTime DataHora(const char* campo) const;
        /// The declarant's columns into the declaration (as the catalogue loads them).
        void CarregaDeclarante(TZorv& zorv) const;

    private:
        std::unique_ptr<fb::Query> m_consulta;
    };

    explicit TBancoRestaurado(const QString& caminho);
    ~TBancoRestaurado();
    TBancoRestaurado(const TBancoRestaurado&) = delete;
    TBancoRestaurado& operator=(const TBancoRestaurado&) = delete;

    /// The year the file was made for; -1 when its version is older than ours.
    int Ano();
    /// The declarations a catalogue lists; -1 when the count gives no row.
    int Quantidade();
    /// The declaration files a catalogue names.
    QStringList Arquivos();
    /// The header row of a declaration file.
    std::unique_ptr<Cabecalho> LeCabecalho();

    /// The statements it runs, as it runs them.
    static InstrucoesSql Instrucoes();

private:
    std::unique_ptr<fb::Query> Consulta(const QString& sql);

    std::unique_ptr<fb::Connection> m_conexao;
    std::unique_ptr<TUnidadeTrabalho> m_trabalho;
};

} // namespace zorv

#pragma once

#include <memory>

#include <QString>
#include <QStringView>

namespace zorv::fb {
class DirectInput;
class Query;
} // namespace zorv::fb

namespace zorv {

class TUnidadeTrabalho;

/// A statement run once per stored line in a procedure's stead: prepared
/// once, its inputs written straight into the engine's message by the
/// caller (`Campos`), a failure reported under the procedure's name as the
/// procedure's own would be. The inputs keep their values between runs and
/// start NULL.
class TInsercaoPlana {
public:
    /// Prepares `sql` on `unidade`, which must outlive this object.
    TInsercaoPlana(TUnidadeTrabalho& unidade, const QString& sql, const QString& procedimento);
    ~TInsercaoPlana();
    TInsercaoPlana(const TInsercaoPlana&) = delete;
    TInsercaoPlana& operator=(const TInsercaoPlana&) = delete;

    fb::DirectInput& Campos() { return *m_campos; }
    /// Runs the statement; false when it failed (reported, the run ended).
    bool Executa();
    /// The first value of the row its RETURNING gave.
    qint64 Retorno() const;

private:
    QString m_procedimento;
    std::unique_ptr<fb::Query> m_consulta;
    std::unique_ptr<fb::DirectInput> m_campos;
};

} // namespace zorv

#pragma once

#include <vector>

#include <QString>
#include <QStringList>

#include "import/validador/TRegras.h"

namespace zorv {

class TRegraNegocio;

/// A validated object of the analysis (line, file, field, record,
/// declaration): an ordered list of rule names, run in order, each failure
/// written to the analysis log and counted as a warning or an error.
class TPrimitivo : public TRegras {
public:
    TPrimitivo();
    ~TPrimitivo() override;

    /// Appends a rule; a name without a catalogue message is a programming
    /// fault (std::logic_error "Validador <nome> sem descrição").
    void AdicionaValidador(const QString& nome);
    const QStringList& Validadores() const { return m_validadores; }

    /// Runs the list until the first failure that counts as an error;
    /// warnings before it are logged and counted. Sets Valido.
    bool ExecutaTodos();
    /// As ExecutaTodos when the caller has already run the first `aprovadas`
    /// rules of the list itself and each of them passed.
    bool ExecutaTodosApos(qsizetype aprovadas);
    /// Runs one rule, listed or not; a failure clears Valido (also a
    /// warning), is logged and counted.
    bool ExecutaPorNome(const QString& nome);
    /// Writes the log line of a failure of `regra`.
    void RegistraLog(const QString& nome, const TRegraNegocio& regra);

    /// 0 catalogue category, 1 warning, 2 error; may be set once
    /// (std::logic_error "Já setada a categoria para o validador").
    void SetCategoria(quint8 categoria);
    quint8 Categoria() const { return m_categoria; }

    bool Valido() const { return m_valido; }
    void MarcaValido() { m_valido = true; }
    void Invalida() { m_valido = false; }

    const QString& ValorLog() const {
        if (m_valorLogPendente)
            materializaValorLog();
        return m_valorLog;
    }
    void SetValorLog(const QString& valor) {
        m_valorLog = valor;
        m_valorLogPendente = false;
    }
    /// As SetValorLog, in the buffer already held.
    void CopiaValorLog(QStringView valor);
    /// As SetValorLog with a view into text the caller keeps alive and
    /// unchanged until the next value; copied only when a failure logs it.
    void SetValorLogVista(QStringView valor) {
        m_valorLogVista = valor;
        m_valorLogPendente = true;
    }
    bool ValorLogEhVista() const { return m_valorLogPendente; }
    /// Empties a log value still held as a view, so that the text it points
    /// into may go.
    void DescartaValorLogVista() {
        if (!m_valorLogPendente)
            return;
        m_valorLog.clear();
        m_valorLogPendente = false;
    }
    const QString& ArgumentosLog() const { return m_argumentosLog; }
    void SetArgumentosLog(const QString& argumentos) { m_argumentosLog = argumentos; }
    const QString& TextoRegistro() const { return m_textoRegistro; }
    void SetTextoRegistro(const QString& texto) {
        if (!m_textoRegistro.isSharedWith(texto))
            m_textoRegistro = texto;
    }
    const QString& TextoCampo() const { return m_textoCampo; }
    void SetTextoCampo(const QString& texto) {
        if (!m_textoCampo.isSharedWith(texto))
            m_textoCampo = texto;
    }

    QString NomeClasse() const override { return QStringLiteral("TPrimitivo"); }

    /// A listed rule that passes for this object whatever the line and the
    /// run state, and changes nothing: the list skips it. Asked once per rule
    /// when the list's lookups are made.
    virtual bool RegraDispensada(QStringView nome) const {
        Q_UNUSED(nome);
        return false;
    }

protected:
    /// Drops the list's lookups, so that RegraDispensada is asked again: for
    /// a change of what it depends on.
    void ReexaminaRegras() { m_passos.clear(); }

private:
    /// Counts a failure; true when it counts as a warning.
    bool conta(const TRegraNegocio& regra);

    void materializaValorLog() const;

    mutable QString m_valorLog;
    QStringView m_valorLogVista;
    mutable bool m_valorLogPendente = false;
    QString m_argumentosLog;
    QString m_textoRegistro;
    QString m_textoCampo;
    quint8 m_categoria = 0;
    QStringList m_validadores;
    // The method and catalogue entry of each rule of the list, looked up on
    // the first run: the class of an object does not change.
    struct TPasso {
        TTabelaMetodos::TMetodo metodo = nullptr;
        const TRegraNegocio* regra = nullptr;
        bool dispensada = false;
    };
    std::vector<TPasso> m_passos;
    void montaPassos();
    // The last rule run by name and its lookups.
    struct {
        QString nome;
        TTabelaMetodos::TMetodo metodo = nullptr;
        const TRegraNegocio* regra = nullptr;
    } m_porNome;
    bool m_valido = false;
};

} // namespace zorv

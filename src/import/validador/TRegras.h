#pragma once

#include <optional>
#include <stdexcept>

#include <QString>

#include "import/validador/TTabelaMetodos.h"

namespace zorv {

class IConsultasAnalise;
class TArquivoDados;

/// Base of every validator of the import: holds the value under test and
/// runs rules by name (letter case ignored) from the method tables of the
/// object's class and its ancestors. Publishes the generic rules the field
/// tables use most.
class TRegras {
public:
    TRegras();
    virtual ~TRegras();

    TRegras(const TRegras&) = delete;
    TRegras& operator=(const TRegras&) = delete;

    /// Runs a rule by name. A name the class does not publish shows
    /// "Erro. Validador não implementado nesta classe ..." and clears the ok
    /// flag. A rule that throws fails.
    bool ExecutaRegra(const QString& nome);
    /// The class publishes a rule of that name.
    bool ImplementaRegra(QStringView nome) const;
    /// False once a rule name had no method.
    bool Ok() const { return m_ok; }

    const QString& Valor() const {
        if (m_vistaPendente)
            materializa();
        return m_valor;
    }
    void SetValor(const QString& valor) {
        m_valor = valor;
        m_vistaPendente = false;
    }
    /// The value as a view into text the caller keeps unchanged and alive
    /// until the next value is given: copied only when a rule asks for
    /// Valor().
    void SetValorVista(QStringView valor) {
        m_vista = valor;
        m_vistaPendente = true;
    }
    /// The value, without a copy.
    QStringView ValorVista() const { return m_vistaPendente ? m_vista : QStringView(m_valor); }
    /// The value is still the view SetValorVista gave.
    bool ValorEhVista() const { return m_vistaPendente; }
    /// Copies a value into the buffer the validator already holds (a..z
    /// upper-cased when `maiusculas`).
    void CopiaValor(QStringView valor, bool maiusculas = false);
    /// The name of the rule running (valid while it runs).
    QStringView RegraAtual() const { return m_regraAtual; }

    /// The text of the last failure when the rule worded it itself; it goes
    /// with that one failure only.
    const std::optional<QString>& MensagemFalha() const { return m_mensagemFalha; }

    /// The run state the rules read; the one in use unless one was given.
    TArquivoDados& Estado() const;
    void SetEstado(TArquivoDados* estado) { m_estado = estado; }

    virtual QString NomeClasse() const { return QStringLiteral("TRegras"); }

    // Generic rules.
    bool ER_Data_Valida();
    bool ER_Data_Nascimento_Valida();
    bool ER_Data_Nascimento_Valida_Intervalo();
    bool RN_Data_de_Evento_Valida();
    bool RN_Data_do_Laudo_Valida();
    bool ER_Data_Inferior_do_Laudo_Valida();
    bool RN_Data_Pagamento_valida();
    bool RN_CPF_valido();
    bool RN_CPF_valido_ou_branco();
    bool RN_CNPJ_valido();
    bool RN_Nome_valido();
    bool RN_Nome_Empresarial_Valido();
    bool RN_Correio_eletronico_valido();
    bool RN_Declaracao_situacao_especial_valida();
    bool RN_Declaracao_situacao_normal_valida();
    bool RN_Numero_do_Recibo_Valido();
    bool RN_Numero_do_Processo_Valido();
    bool RN_Numero_do_Processo_Valido_RRA();
    bool RN_Codigo_de_pais_valido();
    bool RN_Nome_remessa_valido();
    bool RN_Codigo_Receita_Valido();
    bool RN_Registro_ANS_valido();
    bool RN_Valor_pago_Titular_valido();
    bool RN_Relacao_dependencia_valida();
    bool Max_Erros_Avisos();
    bool RN_Tipo_Advogado();
    bool ER_ExisteBeneficiarioInf();
    bool ER_ExisteRemessa();
    bool ER_Registro_Inf_Branco();
    bool ER_Natureza_RRA_Valida();
    bool RN_NIF_caracter_valido();
    bool RN_Telefone_valido();

    /// A text of eight characters, year month day, that is a calendar date.
    static bool DataAAAAMMDD(const QString& texto);
    static bool DataAAAAMMDD(QStringView texto);

protected:
    virtual const TTabelaMetodos& Metodos() const;
    static const TTabelaMetodos& MetodosTRegras();

    /// Runs a rule already looked up in Metodos() (as ExecutaRegra, without
    /// the lookup).
    bool ExecutaMetodo(const QString& nome, TTabelaMetodos::TMetodo metodo);
    /// As ExecutaMetodo for a method known to exist: the path of every listed
    /// rule of every analysed line, kept inline.
    bool ExecutaMetodoExistente(const QString& nome, TTabelaMetodos::TMetodo metodo) {
        m_regraAtual = nome;
        if (m_mensagemFalha)
            m_mensagemFalha.reset();
        try {
            return metodo(*this);
        } catch (const std::exception& e) {
            return falhaPorExcecao(nome, e.what());
        } catch (...) {
            return false;
        }
    }

    /// Words this failure of the running rule.
    void SetMensagemFalha(const QString& texto) { m_mensagemFalha = texto; }
    void LimpaMensagemFalha() { m_mensagemFalha.reset(); }
    /// The lookups of the run; throws when the analysis was given none, so
    /// that the rule fails.
    IConsultasAnalise& Consultas() const;

private:
    bool m_ok = true;
    void materializa() const;
    /// Logs a rule that threw; the rule fails.
    static bool falhaPorExcecao(const QString& nome, const char* motivo);

    mutable QString m_valor;
    QStringView m_vista;
    mutable bool m_vistaPendente = false;
    QStringView m_regraAtual;
    std::optional<QString> m_mensagemFalha;
    TArquivoDados* m_estado = nullptr;
};

} // namespace zorv

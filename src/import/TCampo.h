#pragma once

#include <cstring>

#include <QString>
#include <QStringList>

#include "leiaute/TDefinicaoCampo.h"
#include "import/validador/TPrimitivo.h"

namespace zorv {

/// One field of a record prototype: its attributes and the validator of the
/// field's value in every analysed line. Its rule list holds the five
/// structural checks, then the field rules of the layout table.
class TCampo : public TPrimitivo {
public:
    TCampo(const QString& nome, TFormatoCampo formato, bool tamanhoVariavel, quint8 tamanhoMaximo,
           const QString& permitidos, bool podeVazio, quint8 categoria, const QStringList& regras);
    explicit TCampo(const TDefinicaoCampo& definicao);

    const QString& Nome() const { return m_nome; }
    TFormatoCampo Formato() const { return m_formato; }
    bool TamanhoVariavel() const { return m_tamanhoVariavel; }
    quint8 TamanhoMaximo() const { return m_tamanhoMaximo; }
    const QString& Permitidos() const { return m_permitidos; }
    bool PodeVazio() const { return m_podeVazio; }
    quint8 CategoriaCampo() const { return m_categoriaCampo; }
    /// A failure only warns; the line stays and the field is stored empty.
    bool SomenteAviso() const { return m_categoriaCampo == TDefinicaoCampo::kCategoriaAviso; }

    /// Decimal position of the field (the tag is "1"), set by the record.
    const QString& NumeroCampo() const { return m_numeroCampo; }
    void SetNumeroCampo(const QString& numero) {
        m_numeroCampo = numero;
        m_textoCampo = QStringLiteral(" Campo: ") + numero + u' ';
    }
    /// Checks the value the record stored; the result is Valido().
    bool Valida();
    /// The field has no rule besides the structural checks and its value
    /// passes them: Valida would pass without a trace (it is left unrun).
    bool AprovadoSoPelaEstrutura() const {
        return Validadores().size() == kQtdEstruturais && estruturaisAprovadas();
    }

    QString NomeClasse() const override { return QStringLiteral("TCampo"); }

    // Structural checks.
    bool ER_TamanhoMaximo() const;
    bool ER_Obrigatorio() const;
    bool ER_ConteudoObrigatorio() const;
    /// A digits field that fails is emptied.
    bool ER_Formato();
    bool ER_Preenchimento() const;

    // Field rules.
    bool ER_OrdemBenefDec();
    bool RN_Nome_AdvogadoValido();
    bool RN_CPF_AdvogadoValido();
    bool RN_CNPJ_AdvogadoValido();
    bool ER_CPF_CNPJ_Advogado_TamanhoValido();
    bool RN_Tamanho_Nome_advogado();
    bool ER_NI_Nome_Obrigatorio();
    bool ER_Data_do_Laudo_indevido();
    bool ER_Tipo_BRPDE();
    bool RN_CPF_CNPJ_remessa_valido();
    bool RN_Fonte_pagadora_PJ_Beneficiario_PJ_Valida();
    bool RN_Declarante_PJ_Beneficiario_PJ_Valida();
    bool RN_Fonte_Pagadora_valida();
    bool RN_Tipo_de_Rendimento_valido();
    bool RN_Dependente_Igual_Titular_Plano();

    // Rules whose answer depends on the layout version; the version classes
    // publish them.
    bool RN_ANO_CALENDARIOVALIDO();
    bool RN_IDREC_RRA();
    bool RN_TIPO2_PF();
    bool RN_TIPO2_SEMJUSTICA();
    bool RN_Valida_RRA_Beneficiario_Declarante();

protected:
    const TTabelaMetodos& Metodos() const override;
    static const TTabelaMetodos& MetodosTCampo();
    /// The table of the version classes: TCampo's plus the version rules.
    static const TTabelaMetodos& MetodosVersao();
    /// The two calendar years a version accepts; empty in the base class.
    virtual QStringList AnosCalendario() const { return {}; }

private:
    static constexpr qsizetype kQtdEstruturais = 5;
    /// The five structural checks pass; the value is left as it is. Inline:
    /// every field of every line passes here.
    bool estruturaisAprovadas() const {
        if (!m_estruturaisPrimeiro)
            return false;
        const QStringView valor = ValorVista();
        const qsizetype n = valor.size();
        if (n >= 32768 || n > m_tamanhoMaximo)
            return false;
        if (n == 0)
            return m_podeVazio;
        if (!m_permitidos.isEmpty() && !ER_ConteudoObrigatorio())
            return false;
        const char16_t* c = valor.utf16();
        if (m_formato == TFormatoCampo::Digitos) {
            if (!soDigitos(c, c + n))
                return false;
        } else if (m_formato == TFormatoCampo::Texto) {
            for (const char16_t* const fim = c + n; c != fim; ++c) {
                if (*c == u'|')
                    return false;
            }
        }
        return m_tamanhoVariavel || n >= m_tamanhoMaximo;
    }
    /// Every character is 0 to 9; four at a time where there are four.
    static bool soDigitos(const char16_t* c, const char16_t* fim) {
        for (; fim - c >= 4; c += 4) {
            quint64 x;
            std::memcpy(&x, c, sizeof x);
            // Each 16-bit lane is 0x30..0x3F, and adding 6 leaves it below 0x40.
            if ((x & 0xFFF0FFF0FFF0FFF0ull) != 0x0030003000300030ull ||
                ((x + 0x0006000600060006ull) & 0x0040004000400040ull) != 0)
                return false;
        }
        for (; c != fim; ++c) {
            if (char16_t(*c - u'0') > 9)
                return false;
        }
        return true;
    }
    /// ER_Formato's answer without emptying the value.
    bool formatoAprovado() const;

    /// The list starts with the structural checks Valida calls directly.
    bool m_estruturaisPrimeiro = false;
    QString m_nome;
    TFormatoCampo m_formato;
    bool m_tamanhoVariavel;
    quint8 m_tamanhoMaximo;
    QString m_permitidos;
    bool m_podeVazio;
    quint8 m_categoriaCampo;
    QString m_numeroCampo;
    /// The last value ER_ConteudoObrigatorio found in m_permitidos.
    mutable QString m_ultimoPermitido;
    /// " Campo: N " of the log, made once.
    QString m_textoCampo = QStringLiteral(" Campo:  ");
};

} // namespace zorv

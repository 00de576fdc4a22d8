#pragma once

#include <QString>
#include <QStringList>

#include "import/TDefinicaoCampo.h"

namespace zorv {

/// One field of a record prototype: its attributes, the names of the checks
/// it runs in order (the five structural checks, then its field rules), and
/// the value under test of the line being analysed. The structural checks
/// depend on the attributes only and live here; the field rules are run by
/// name by the validator framework.
class TCampo {
public:
    TCampo(const QString& nome, TFormatoCampo formato, bool tamanhoVariavel, quint8 tamanhoMaximo,
           const QString& permitidos, bool podeVazio, quint8 categoria, const QStringList& regras);
    explicit TCampo(const TDefinicaoCampo& definicao);
    virtual ~TCampo() = default;

    TCampo(const TCampo&) = delete;
    TCampo& operator=(const TCampo&) = delete;

    const QString& Nome() const { return m_nome; }
    TFormatoCampo Formato() const { return m_formato; }
    bool TamanhoVariavel() const { return m_tamanhoVariavel; }
    quint8 TamanhoMaximo() const { return m_tamanhoMaximo; }
    const QString& Permitidos() const { return m_permitidos; }
    bool PodeVazio() const { return m_podeVazio; }
    quint8 Categoria() const { return m_categoria; }
    /// A failure only warns; the line stays and the field is stored empty.
    bool SomenteAviso() const { return m_categoria == TDefinicaoCampo::kCategoriaAviso; }

    /// Names of the checks in run order: ER_TamanhoMaximo, ER_Obrigatorio,
    /// ER_ConteudoObrigatorio, ER_Formato, ER_Preenchimento, then the field
    /// rules of the layout table.
    const QStringList& Validadores() const { return m_validadores; }

    const QString& Valor() const { return m_valor; }
    void SetValor(const QString& valor) { m_valor = valor; }

    // Structural checks on the value under test; true when it passes.
    bool ER_TamanhoMaximo() const;
    bool ER_Obrigatorio() const;
    bool ER_ConteudoObrigatorio() const;
    /// A digits field that fails is emptied.
    bool ER_Formato();
    bool ER_Preenchimento() const;

private:
    QString m_nome;
    TFormatoCampo m_formato;
    bool m_tamanhoVariavel;
    quint8 m_tamanhoMaximo;
    QString m_permitidos;
    bool m_podeVazio;
    quint8 m_categoria;
    QStringList m_validadores;
    QString m_valor;
};

} // namespace zorv

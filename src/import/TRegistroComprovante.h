#pragma once

#include <memory>

#include <QString>

namespace zorv {

class TMonetario;

/// One line of an income-statement data file: fixed-width fields, the CPF
/// of an individual beneficiary, the exempt amounts in cents, the
/// description of the other exempt income and the complementary text.
class TRegistroComprovante {
public:
    TRegistroComprovante();
    ~TRegistroComprovante();
    TRegistroComprovante(const TRegistroComprovante&) = delete;
    TRegistroComprovante& operator=(const TRegistroComprovante&) = delete;

    /// Keeps the text right-trimmed.
    void SetLinha(const QString& texto);
    const QString& Linha() const { return m_linha; }
    /// Longer than 220 characters: a line with data.
    bool LinhaDetalhe() const { return m_linha.size() > 220; }
    bool LinhaVazia() const { return m_linha.isEmpty(); }

    /// The raw text of field 1 or 5 to 13; empty for the others (2 to 4 are
    /// not read).
    QString Campo(int numero) const;
    /// As Campo, the amounts (5 to 10 and 12) in their text form when they
    /// are amounts.
    QString CampoFormatado(int numero) const;
    /// The 15 characters at `inicio` (from 1), in the amount's text form
    /// when they are one.
    QString Valor(int inicio) const;

    /// The first column and the width of a field; {0, 0} when it is not read.
    struct TPosicao {
        int Inicio;
        int Tamanho;
    };
    static TPosicao Posicao(int numero);
    static bool CampoValor(int numero);

private:
    QString m_linha;
    mutable std::unique_ptr<TMonetario> m_valor;
};

} // namespace zorv

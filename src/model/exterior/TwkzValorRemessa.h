#pragma once

#include <memory>
#include <vector>

#include <QString>

#include "model/TwkzErro.h"

namespace zorv {

class TwkzRemessa;

/// One payment to a beneficiary abroad, its fields as texts (amounts as
/// decimal texts with a comma). Checks never raise.
class TwkzValorRemessa {
public:
    TwkzValorRemessa();
    ~TwkzValorRemessa();
    TwkzValorRemessa(const TwkzValorRemessa&) = delete;
    TwkzValorRemessa& operator=(const TwkzValorRemessa&) = delete;

    void SetId(qint32 valor) { Id = valor; }
    void SetIdRemessa(qint32 valor) { IdRemessa = valor; }
    void SetData(const QString& valor) { Data = valor; }
    void SetVlRendimentoPago(const QString& valor) { VlRendimentoPago = valor; }
    void SetCdRetencao(const QString& valor) { CdRetencao = valor; }
    void SetCdFormaTributacao(const QString& valor) { CdFormaTributacao = valor; }
    void SetVlIRRF(const QString& valor) { VlIRRF = valor; }
    void SetCdTipoRendimento(const QString& valor) { CdTipoRendimento = valor; }

    /// Runs the check of one field index (0 to 8) into Erro. Index 7 asks
    /// the declaration database.
    void ValidaCampo(int campo);
    /// Date, retention code, income type (cached), amount, IRRF and taxation
    /// form into Erros; Erro becomes null.
    void Valida();
    const TwkzErro* GetErro() const;
    bool SemErro() const;
    const std::vector<std::unique_ptr<TwkzErro>>& GetErros() const { return m_erros; }

    std::unique_ptr<TwkzErro> ValidaData() const;
    std::unique_ptr<TwkzErro> ValidaRendimentoPago() const;
    std::unique_ptr<TwkzErro> ValidaCdRetencao() const;
    std::unique_ptr<TwkzErro> ValidaFormaTributacao() const;
    std::unique_ptr<TwkzErro> ValidaIRRF() const;
    std::unique_ptr<TwkzErro> ValidaTipoRendimentoBanco() const;
    std::unique_ptr<TwkzErro> ValidaTipoRendimento() const;

    qint32 IdRemessa = 0;
    qint32 Id = 0;
    QString Data;
    QString VlRendimentoPago;
    QString CdRetencao;
    QString CdFormaTributacao;
    QString VlIRRF;
    QString CdTipoRendimento;
    /// Not owned; set before the retention-code and income-type checks.
    TwkzRemessa* Remessa = nullptr;

private:
    std::unique_ptr<TwkzErro> m_erro;
    std::vector<std::unique_ptr<TwkzErro>> m_erros;
};

} // namespace zorv

#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include <QString>

#include "model/TCodigoRetencao.h"
#include "model/TConsultasZorvItem.h"
#include "model/TErro.h"
#include "model/TErros.h"
#include "model/TNaturezas.h"
#include "model/TServicosModelo.h"
#include "model/TZorv.h"
#include "model/TZorvItem.h"

namespace zorv::test {

/// Retention codes held in memory instead of the code table: a code is found
/// in whatever year and annex it was registered with, as the table lookup does.
class ConsultasFalsas : public TConsultasZorvItem {
public:
    bool BuscaCodigo(TZorvAnexo&, TCodigoRetencao& codigo) override {
        ++buscas;
        const auto achado = codigos.find(codigo.GetCodigo());
        if (achado == codigos.end())
            return false;
        achado->second.CopiaPara(codigo);
        return true;
    }
    QString VerificaRaizFundo(TZorv&, const QString& cnpj) override {
        raizesPedidas.push_back(cnpj);
        return fundoComRaiz;
    }

    std::map<QString, TCodigoRetencao> codigos;
    int buscas = 0;
    std::vector<QString> raizesPedidas;
    QString fundoComRaiz = SemErro();
};

/// The check digits appended to a CPF (9 digits) or CNPJ (12 digits) base.
inline QString ComDigitos(const QString& base) {
    return base + TNiContribuinte::CalculaDigitosNi(base);
}

inline const QString kCnpjDeclarante = QStringLiteral("11.222.333/0001-81");
inline const QString kCpfBeneficiario = QStringLiteral("111.444.777-35");

/// A stored declaration of 2012 of a company of nature 0, with the fake code
/// table installed, and helpers to make codes and items.
class ItemFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_usoServicos.emplace(TServicosModelo{.ConsultasItem = &consultas});
        zorv.SetZorvDk(QStringLiteral("7"));
        zorv.GetContribuinte().AtribuiNi(kCnpjDeclarante);
        zorv.AtualizaNaturezas();
        Natureza(0);
    }
    void TearDown() override { m_usoServicos.reset(); }

    void Natureza(quint8 codigo) {
        zorv.SetNaturezaRegistrandoErro(zorv.GetNaturezas().BuscaPorCodigo(codigo));
    }

    /// Registers a code of the fake table; the flags are set on the answer.
    TCodigoRetencao& Codigo(const QString& numero, const QString& anexo = QStringLiteral("0"),
                            const QString& pfPj = QStringLiteral("A"),
                            const QString& ano = QStringLiteral("2012")) {
        TCodigoRetencao& codigo = consultas.codigos[numero];
        codigo.SetCodigo(numero);
        codigo.SetAnexo(anexo);
        codigo.SetPfPjAmbos(pfPj);
        codigo.Ano = ano;
        codigo.NatDeclarante = QStringLiteral("0;1;2;3;4;8");
        codigo.TipoDepositoJudicial = TCodigoRetencao::TipoDepositoDe(ano, numero);
        return codigo;
    }

    /// An item of the annex (the declaration itself by default) under the
    /// code number, for the beneficiary number, with a name that suits it.
    std::unique_ptr<TZorvItem> Item(const QString& numero, const QString& ni = kCpfBeneficiario,
                                    TZorvAnexo* anexo = nullptr) {
        auto item = std::make_unique<TZorvItem>(&zorv, anexo ? anexo : &zorv);
        item->SetChave(QStringLiteral("42"));
        item->GetCodigoRetencao().SetCodigo(numero);
        item->GetCodigoRetencao().Ano = zorv.GetAnoCalendario();
        item->GetCodigoRetencao().SetAnexo(item->IndicadorAnexo);
        item->GetBeneficiario().AtribuiNiRegistrandoErro(ni);
        item->GetBeneficiario().Nome.SetTextoRegistrandoErro(item->GetBeneficiario().GetTipo() == 2
                                                                 ? QStringLiteral("EMPRESA BENEFICIARIA LTDA")
                                                                 : QStringLiteral("MARIA DA SILVA"));
        return item;
    }

    /// Every finding of the list as "number/object/severity", in order.
    static std::vector<QString> Achados(const TErros& erros) {
        std::vector<QString> achados;
        for (const auto& erro : erros)
            achados.push_back(QStringLiteral("%1/%2/%3")
                                  .arg(erro->Codigo())
                                  .arg(NumeroObjeto(erro->Objeto()))
                                  .arg(erro->Tipo()));
        return achados;
    }

    ConsultasFalsas consultas;
    TZorv zorv;

private:
    std::optional<TUsoServicos> m_usoServicos;
};

} // namespace zorv::test

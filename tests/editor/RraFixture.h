#pragma once

// The declaration of the RRA pages and the income-statement tab: a CNPJ
// declarant of nature 0 with items of three persons, two companies (one
// under the IN4 code 3746) and RRA items of both kinds (lawyers of 9 and 12
// digits and none; one beneficiary with RRA items only), and a CPF declarant.

#include <memory>

#include <QApplication>

#include "TBeneficiariosFixture.h"
#include "editor/ui/TFrComprovante.h"
#include "model/TNiContribuinte.h"
#include "model/rra/TRraTipoFactory.h"
#include "persistence/rra/TwkzRraDAO.h"

namespace zorv::test {

/// A full CPF or CNPJ from its stored base.
inline QString niCompleto(const QString& base) {
    return base + TNiContribuinte::CalculaDigitosNi(base);
}

class RraFixture : public BeneficiariosFixture {
protected:
    /// Beneficiaries of the RRA items.
    static inline const QString kSoRra = QStringLiteral("200000001");    // RRA items only
    static inline const QString kAna = QStringLiteral("100000001");      // items and an RRA item
    static inline const QString kAdvPf = QStringLiteral("300000001");    // lawyer, CPF
    static inline const QString kAdvPj = QStringLiteral("334445550001"); // law firm, CNPJ

    TZorv& DeclaracaoComRra() {
        TZorv& z = DeclaracaoCnpj();
        TColecaoZorvItem* itens = z.GetItens();
        TZorvItem i(&z, &z);
        i.IndicadorAnexo = QStringLiteral("0");
        i.GetCodigoRetencao().SetCodigo(QStringLiteral("3746"));
        i.GetCodigoRetencao().Ano = QStringLiteral("2012");
        i.GetCodigoRetencao().SetAnexo(QStringLiteral("0"));
        i.GetBeneficiario().AtribuiBase(QStringLiteral("445556660001"));
        i.GetBeneficiario().Nome.SetTexto(QStringLiteral("AUTOPECAS D'ÁVILA LTDA"));
        i.GetTributaveis().GetRendimento(2).SetValor(2000 * R);
        i.SetModificado(true);
        itens->Grava(i);

        Rra(1, kSoRra, QStringLiteral("DANIEL SO RRA"), QStringLiteral("SALARIOS ATRASADOS"), QString(),
            kAdvPf, QStringLiteral("JOSE SILVA ADVOGADO"));
        Rra(1, kAna, QStringLiteral("ANA PESSOA"), QStringLiteral("APOSENTADORIA"), QString(), QString(),
            QString());
        Rra(2, kSoRra, QStringLiteral("DANIEL SO RRA"), QStringLiteral("RECLAMACAO TRABALHISTA"),
            QStringLiteral("0001234"), kAdvPj, QStringLiteral("SILVA E SOUZA ADVOGADOS"));
        return z;
    }

    qint32 Rra(quint8 tipo, const QString& base, const QString& nome, const QString& natureza,
               const QString& processo, const QString& advogado, const QString& nomeAdvogado) {
        auto rra = TRraTipoFactory::CriaRraSemDeclaracao(tipo);
        rra->Beneficiario.AtribuiNi(niCompleto(base));
        rra->Beneficiario.Nome.SetTexto(nome);
        rra->Natureza.SetTexto(natureza);
        if (!processo.isEmpty())
            rra->Processo.SetTexto(processo);
        if (!advogado.isEmpty()) {
            rra->Advogado.AtribuiNi(niCompleto(advogado));
            rra->Advogado.Nome.SetTexto(nomeAdvogado);
        }
        rra->Valores.GetRendimento(3).SetValor(300 * R);
        rra->Valores.GetQtdeMeses(3).SetValor(2 * R);
        TwkzRraDAO dao;
        dao.IncluiAtualiza(*rra);
        return rra->GetId();
    }
};

} // namespace zorv::test

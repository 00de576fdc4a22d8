/*
 * Answers the analysis's table lookups from memory, so a test decides which codes exist by filling
 * the collections before the run. The sets list accepted values, except `outroAno` and
 * `rrasExistentes`, whose members are the ones reported. The id maps turn a key into the row's id.
 */
#pragma once

#include "import/validador/IConsultasAnalise.h"
#include "model/TCodigoRetencao.h"
#include "support/ImpressaoTextos.h"

#include <QMap>
#include <QSet>

#include <ostream>

namespace zorv::test {

/// Table lookups from maps filled by the test.
class ConsultasFake final : public IConsultasAnalise {
public:
    // Only the code is looked up; the other criteria are ignored. On a miss `destino` keeps what
    // it held.
    bool CarregaCodigoRetencao(const QString& codigo, const QString&, const QString&, quint8,
                               TCodigoRetencao& destino) override {
        if (!codigos.contains(codigo))
            return false;
        destino = codigos.value(codigo);
        return true;
    }
    Msg ValidaCodigoRetencao(const TContextoCodigo& c) override {
        // Kept before the check, so a refused code's context can be read too; each call overwrites
        // the last.
        ultimoContexto = c;
        return codigos.contains(c.codigo) ? Msg::SemErro : Msg::CodigoReceitaInvalidoNaoInformado;
    }
    // Independent of `codigos`: a code found in neither collection passes here and is refused by
    // ValidaCodigoRetencao.
    Msg ValidaAnoCodigo(const QString& codigo, const QString&) override {
        return outroAno.contains(codigo) ? Msg::CodigoReceitaNaoValidoAno : Msg::SemErro;
    }
    bool PaisValido(const QString& codigo) override { return paises.contains(codigo); }
    bool ExisteRelacaoFonteBeneficiario(const QString& codigo) override { return relacoes.contains(codigo); }
    // An empty text means accepted, here and in the two checks below.
    QString ErroCodigoReceitaExterior(const QString& codigo, const QString&) override {
        return codigosExterior.contains(codigo) ? QString() : QStringLiteral("Código de receita inexistente");
    }
    QString ErroTipoRendimento(const QString& codigo) override {
        return tiposRendimento.contains(codigo) ? QString() : QStringLiteral("Tipo inexistente");
    }
    QString ErroFormaTributacao(const QString& forma, const QString&) override {
        return formas.contains(forma) ? QString()
                                      : QStringLiteral("Forma de tributação incompatível com o IRRF");
    }
    // An empty record number passes without being in `ans`, as an empty nature does below.
    Msg ValidaRegistroAns(const QString& registro) override {
        return registro.isEmpty() || ans.contains(registro) ? Msg::SemErro : Msg::RegistroAnsInvalido;
    }
    Msg ValidaNaturezaRra(const QString& natureza) override {
        return natureza.isEmpty() || naturezasRra.contains(natureza)
                   ? Msg::SemErro
                   : Msg::NaturezaRendimentosRecebidosAcumuladamenteInvalida;
    }
    // Matches on the CPF alone, and does not consult `rraNaBase`: a test wanting both answers sets
    // both.
    bool RraJaExiste(const TRraAnalise& rra) override { return rrasExistentes.contains(rra.cpf); }
    bool ExistemItensRra() override { return rraNaBase; }
    // A key that is not in the map gives 0, as in the two lookups below.
    qint64 IdOperadora(const QString& cnpjBase) override { return operadoras.value(cnpjBase); }
    qint64 IdTitular(qint64 idOperadora, const QString& cpfBase) override {
        // Holders are keyed under their operator: id 7 with base "000000001" looks up
        // "7/000000001", so the same person may have another id under another operator.
        return titulares.value(QString::number(idOperadora) + u'/' + cpfBase);
    }
    qint64 IdRemessa(const QString& tipoPessoa, const QString& nif, int pais) override {
        return remessas.value(tipoPessoa + u'/' + nif + u'/' + QString::number(pais));
    }

    QMap<QString, TCodigoRetencao> codigos;
    QSet<QString> outroAno, paises, relacoes, codigosExterior, tiposRendimento, formas, ans, naturezasRra,
        rrasExistentes;
    TContextoCodigo ultimoContexto;
    bool rraNaBase = false;
    /// Keyed "cnpjBase", "idOperadora/cpfBase", "tipo/nif/pais".
    QMap<QString, qint64> operadoras, titulares, remessas;
};

} // namespace zorv::test

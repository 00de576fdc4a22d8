/*
 * Answers whether a CNPJ root is already used by a law firm in the open declaration. Verifica runs
 * one bound query in a unit of work from TServicoBancos and reduces the rows to Usada, Livre or
 * Falhou; callers must treat Falhou apart from Livre, since nothing was established.
 */
#include "persistence/TConsultaRaizAdvogado.h"

#include "persistence/TServicoBancos.h"
#include "persistence/TUnidadeTrabalho.h"
#include "platform/fb/FbError.h"
#include "platform/fb/Query.h"
#include "platform/hooks/UiHooks.h"

namespace zorv {

namespace {
const QString kSqlAdvogados = QStringLiteral("select NR_ADVOGADO from FONTES\n"
                                             "where  SUBSTRING(NR_ADVOGADO FROM 1 FOR 8) = :NR_ADVOGADO\n"
                                             "and IN_PF_PJ_ADVOGADO = '2'");
} // namespace

TConsultaRaizAdvogado::Resultado TConsultaRaizAdvogado::Verifica(const QString& raiz) {
    const auto unidade = TServicoBancos::EmUso().UnidadeDeclaracao();
    // Without a unit of work the answer is Falhou, and no message is shown here.
    if (!unidade)
        return Resultado::Falhou;
    try {
        TUnidadeTrabalho& trabalho = *unidade;
        auto consulta = trabalho.Consulta(kSqlAdvogados);
        consulta->param(QStringLiteral("NR_ADVOGADO")).setString(raiz.left(8));
        consulta->open();
        bool usada = false;
        // Stops at the first number that begins with the root, as one is enough.
        for (; !consulta->eof() && !usada; consulta->next())
            usada = consulta->field(QStringLiteral("NR_ADVOGADO")).asTrimmed().startsWith(raiz.left(8));
        consulta->close();
        // Ends the transaction before answering; an FbError here also gives Falhou.
        trabalho.Confirma();
        return usada ? Resultado::Usada : Resultado::Livre;
    } catch (const fb::FbError& e) {
        uiHooks().showMessage(QStringLiteral("Não foi possível consultar os advogados da declaração: %1\n"
                                             "Feche e abra a declaração e tente novamente.")
                                  .arg(e.message()),
                              QStringLiteral("Erro"), UiHooks::IconError);
        return Resultado::Falhou;
    }
}

InstrucoesSql TConsultaRaizAdvogado::Instrucoes() {
    return {
        {QStringLiteral("TFrBeneficiarios.IBQryAdvogados"), InstrucaoSql::Banco::Declaracao, kSqlAdvogados}};
}

} // namespace zorv

/*
 * Decides what an import assistant accepts and shows: whether a file name will do, which layout a
 * first line announces, which calendar years to offer, which indicators apply and how the result
 * is summed up. The functions keep nothing between calls, but some change their arguments: Resumo
 * can clear counters in the result, and AtribuiIndicadores writes the declarant's flags. The flag
 * arrays share one order, which the positions used in AtribuiIndicadores have to match. The last
 * functions hand declaration lookups to the collection.
 */
#include "import/TRegrasAssistImportacao.h"

#include <QFileInfo>

#include "import/TDeclaranteImportacao.h"
#include "import/TResultadoImportacao.h"
#include "model/TErro.h"
#include "model/TNatureza.h"
#include "persistence/TColecaoZorv.h"
#include "persistence/TServicoBancos.h"

namespace zorv {

TRegrasAssistImportacao::TAvaliacaoNome TRegrasAssistImportacao::AvaliaNome(const QString& nome) {
    // An empty name or one with "*" gets the default-built result; no message is picked here.
    if (nome.isEmpty() || nome.contains(u'*'))
        return {};
    // Only the part after the last dot counts, in either case: "dados.txt.DBK" gives "dbk" and is
    // refused as a copy.
    const QString extensao = QFileInfo(nome).suffix().toLower();
    if (extensao == u"cmp")
        return {false, Msg::ArquivoEhCopiaSeguranca};
    if (extensao == u"dbk")
        return {false, Msg::ExtensaoDbkEhCopia};
    return {true, Msg::SemErro};
}

quint8 TRegrasAssistImportacao::VersaoLeiaute(const QString& primeiraLinha) {
    // Both marks must be in the line, in upper or lower case. "1A4MA1R" together with "ZORV|2013|"
    // matches neither pair and gives 0, the answer for a line not recognised.
    const QString linha = primeiraLinha.toUpper();
    if (linha.contains(u"7C2DE7J") && linha.contains(u"ZORV|2013|"))
        return 3;
    if (linha.contains(u"1A4MA1R") && linha.contains(u"ZORV|2012|"))
        return 2;
    return 0;
}

TRegrasAssistImportacao::TListaAnos TRegrasAssistImportacao::AnosCalendario(const QString& ano,
                                                                            bool especial) {
    bool ok = false;
    const int y = ano.toInt(&ok);
    // Text that is not a number is offered back unchanged as the only choice.
    if (!ok)
        return {{ano}, 0};
    // The second value is the position of the given year in the list: "2012" gives 2011 and 2012
    // with position 1 when special, otherwise 2012 and 2013 with position 0.
    if (especial)
        return {{QString::number(y - 1), QString::number(y)}, 1};
    return {{QString::number(y), QString::number(y + 1)}, 0};
}

QString TRegrasAssistImportacao::Cabecalho(bool declaracaoExistente) {
    return declaracaoExistente
               ? QStringLiteral(
                     "Já existe Zorv para o declarante no ano-calendário. As informações constantes "
                     "do registro (informações do declarante) serão desconsideradas.")
               : QStringLiteral("Dados da declaração para importação:");
}

std::array<bool, TRegrasAssistImportacao::Indicadores>
TRegrasAssistImportacao::PaineisVisiveis(const TNatureza* n) {
    // Without a nature the empty braces make every flag false, so no panel is shown.
    if (!n)
        return {};
    return {n->PermiteServicoNotarial,
            n->PermitePlanoSaude,
            n->PermiteAdministradoraFundos,
            n->PermiteDepositarioJudicial,
            n->PermiteRemessa,
            n->PermiteSocioOstensivo,
            n->PermiteCopa};
}

bool TRegrasAssistImportacao::PlanoSaudeHabilitado(quint8 tipoDeclarante, bool notarial,
                                                   bool caixasHabilitadas) {
    if (!caixasHabilitadas)
        return false;
    // A declarant of type 1 needs the notarial flag; the other types need only the boxes to be
    // enabled.
    return tipoDeclarante != 1 || notarial;
}

std::array<bool, TRegrasAssistImportacao::Indicadores>
TRegrasAssistImportacao::IndicadoresDe(const TDeclaranteImportacao& e) {
    // Keep this order in step with PaineisVisiveis, since a flag is known only by its position.
    return {e.IndicadorNotarial, e.IndicadorPlanoSaude,     e.IndicadorFundo, e.IndicadorProcesso,
            e.IndicadorExterior, e.IndicadorSocioOstensivo, e.IndicadorCopa};
}

void TRegrasAssistImportacao::AtribuiIndicadores(TDeclaranteImportacao& e, std::array<bool, Indicadores> c) {
    // Applies the same condition as PlanoSaudeHabilitado, so TipoDeclarante must be set before
    // this call. The array is a copy, and clearing the flag here leaves the caller's array as it
    // was.
    if (e.TipoDeclarante == 1 && !c[Notarial])
        c[PlanoSaude] = false;
    e.IndicadorNotarial = c[Notarial];
    e.IndicadorPlanoSaude = c[PlanoSaude];
    e.IndicadorFundo = c[Fundo];
    e.IndicadorProcesso = c[Depositario];
    e.IndicadorExterior = c[Exterior];
    e.IndicadorSocioOstensivo = c[SocioOstensivo];
    e.IndicadorCopa = c[Copa];
}

std::vector<TRegrasAssistImportacao::TLinhaResumo> TRegrasAssistImportacao::Resumo(TResultadoImportacao& e) {
    // A stopped import reports zero for its counters, while errors and warnings keep their counts.
    // The zeros are written into the result itself, so the order of calls matters: with 4 rejected
    // records and 3 warnings, Quantidade gives 7 before this call and 3 after it.
    if (e.Parado) {
        e.Operadoras = e.TitularesAdicionados = e.DependentesAdicionados = 0;
        e.TitularesRejeitados = e.DependentesRejeitados = 0;
        e.BeneficiariosAdicionados = e.BeneficiariosSubstituidos = e.BeneficiariosConsolidados = 0;
        e.BeneficiariosMantidos = 0;
        e.BeneficiariosRejeitados = e.RegistrosRejeitados = 0;
        e.Fundos = e.ProcessosTrabalho = e.ProcessosFederal = e.ProcessosEstadual = 0;
        e.RraDeclarante = e.RraProcesso = e.Remessas = 0;
    }
    // Holders and dependents share a row: 3 holders and 2 dependents added show as 5.
    return {
        {Contagem::Operadoras, QStringLiteral("Operadoras de Plano de Saúde Empresarial:"), e.Operadoras},
        {Contagem::TitularesDependentesAdicionados, QStringLiteral("Titulares/dependentes adicionados:"),
         e.TitularesAdicionados + e.DependentesAdicionados},
        {Contagem::TitularesDependentesRejeitados, QStringLiteral("Titulares/dependentes rejeitados:"),
         e.TitularesRejeitados + e.DependentesRejeitados},
        {Contagem::BeneficiariosAdicionados, QStringLiteral("Beneficiários adicionados:"),
         e.BeneficiariosAdicionados},
        {Contagem::BeneficiariosSubstituidos, QStringLiteral("Beneficiários substituídos:"),
         e.BeneficiariosSubstituidos},
        {Contagem::BeneficiariosConsolidados, QStringLiteral("Beneficiários consolidados:"),
         e.BeneficiariosConsolidados},
        {Contagem::BeneficiariosMantidos, QStringLiteral("Beneficiários mantidos:"), e.BeneficiariosMantidos},
        {Contagem::BeneficiariosRejeitados, QStringLiteral("Beneficiários rejeitados:"),
         e.BeneficiariosRejeitados},
        {Contagem::RegistrosRejeitados, QStringLiteral("Registros rejeitados:"), e.RegistrosRejeitados},
        {Contagem::Fundos, QStringLiteral("Fundos ou clubes de investimento:"), e.Fundos},
        {Contagem::ProcessosTrabalho, QStringLiteral("Processos da justiça do trabalho:"),
         e.ProcessosTrabalho},
        {Contagem::ProcessosFederal, QStringLiteral("Processos da justiça federal:"), e.ProcessosFederal},
        {Contagem::ProcessosEstadual, QStringLiteral("Processos da justiça estadual e do Distrito Federal:"),
         e.ProcessosEstadual},
        {Contagem::RraDeclarante, QStringLiteral("Rendimentos recebidos acumuladamente declarante:"),
         e.RraDeclarante},
        {Contagem::RraProcesso, QStringLiteral("Rendimentos recebidos acumuladamente processo:"),
         e.RraProcesso},
        {Contagem::Remessas, QStringLiteral("Rendimentos pagos a residentes ou domiciliados no exterior:"),
         e.Remessas},
        {Contagem::Erros, QStringLiteral("Erros:"), e.QtdErros},
        {Contagem::Avisos, QStringLiteral("Avisos:"), e.QtdAvisos},
    };
}

bool TRegrasAssistImportacao::MostraErros(const TResultadoImportacao& e) {
    // A stopped import is shown even when both counts are zero; a cancelled one is not shown for
    // that alone.
    return e.QtdErros != 0 || e.QtdAvisos != 0 || e.Parado;
}

QString TRegrasAssistImportacao::MensagemErros(const TResultadoImportacao& e) {
    // Errors take precedence over warnings. The last text is also what a clean, finished result
    // would get, so ask MostraErros first.
    if (e.QtdErros != 0)
        return QStringLiteral(
            "Foram encontrado(s) erro(s) conforme resumo apresentado, verifique o relatório "
            "de erro(s) e faça as correções necessárias.");
    if (e.QtdAvisos != 0)
        return QStringLiteral("Foram encontrado(s) aviso(s) conforme resumo apresentado, verifique o "
                              "relatório de erro(s)/aviso(s).");
    return QStringLiteral("A importação não foi concluída, verifique o relatório de erro(s)/aviso(s).");
}

int TRegrasAssistImportacao::Quantidade(const TResultadoImportacao& e) {
    return e.RegistrosRejeitados + e.QtdAvisos;
}

bool TRegrasAssistImportacao::Resultado(const TResultadoImportacao& e) {
    // Errors and warnings do not count against success; only stopping or cancelling does.
    return !e.Parado && !e.Cancelado;
}

bool TRegrasAssistImportacao::LocalizaDeclaracao(TColecaoZorv& colecao, TZorv& zorv) {
    // Nothing is caught here, unlike in RelocalizaDeclaracao: an exception from the collection
    // reaches the caller.
    return colecao.Localiza(zorv);
}

bool TRegrasAssistImportacao::RelocalizaDeclaracao(TColecaoZorv& colecao, TZorv& zorv, bool* recusada) {
    // A file the check refuses (or the engine fails on) is said once, here,
    // and the import goes nowhere near it.
    try {
        // The named object lives until the try block is left, so it is in place for the whole
        // Relocaliza call.
        const TServicoBancos::FalhaContida contida;
        return colecao.Relocaliza(zorv);
    } catch (const TServicoBancos::FalhaDeBanco& e) {
        TErro::ExibeMensagem(e.Mensagem(), TErro::Erro, TErro::BotaoOk, 0);
        // Written only on this path, so the caller must start it at false. Without it, a false
        // return does not tell a refused file from a plain false answer by Relocaliza.
        if (recusada)
            *recusada = true;
        return false;
    }
}

bool TRegrasAssistImportacao::NaturezaDivergenteEstabelecimento(TColecaoZorv& colecao, TZorv& zorv) {
    return colecao.NaturezaDivergenteEstabelecimento(zorv);
}

} // namespace zorv

#pragma once

#include <array>
#include <vector>

#include <QString>
#include <QStringList>

#include "model/CodigoMensagem.h"

namespace zorv {

class TColecaoZorv;
class TDeclaranteImportacao;
class TNatureza;
class TResultadoImportacao;
class TZorv;

/// The decisions of the import wizard's pages, without widgets: what the
/// file name allows, the layout version of the first line, the year list,
/// which indicator boxes show and which are enabled, the summary counts,
/// what the entry hands back, and what the wizards ask of the catalogue.
class TRegrasAssistImportacao {
public:
    /// What a file name typed or chosen allows.
    struct TAvaliacaoNome {
        /// The name becomes the chosen file.
        bool Aceito = false;
        Msg Mensagem = Msg::SemErro;
    };
    /// A name holding "*" or empty: refused silently; ".cmp" (a backup
    /// archive) and ".dbk" (a backup database), in any letter case: refused
    /// with the message.
    static TAvaliacaoNome AvaliaNome(const QString& nome);

    /// Loads the declaration (year and number set) from the catalogue and
    /// opens its file; true when it exists.
    static bool LocalizaDeclaracao(TColecaoZorv& colecao, TZorv& zorv);
    /// The same after undoing the work pending in the declaration's file. A
    /// file the check refuses is said once (nothing written to it): false,
    /// with `recusada` set.
    static bool RelocalizaDeclaracao(TColecaoZorv& colecao, TZorv& zorv, bool* recusada = nullptr);
    /// Another establishment of the declarant was declared under another
    /// legal nature for the year.
    static bool NaturezaDivergenteEstabelecimento(TColecaoZorv& colecao, TZorv& zorv);

    /// The layout version a first line names: 3, 2, or 0 for none.
    static quint8 VersaoLeiaute(const QString& primeiraLinha);
    static QString AvisoLeiauteInvalido() {
        return QStringLiteral("O arquivo não obedece o leiaute definido pela QXA.");
    }

    /// The two years offered for year `ano`: with the special situation the
    /// year before and `ano` (the second selected), otherwise `ano` and the
    /// year after (the first selected).
    struct TListaAnos {
        QStringList Itens;
        int Selecionado = 0;
    };
    static TListaAnos AnosCalendario(const QString& ano, bool especial);
    /// The declarant page's heading.
    static QString Cabecalho(bool declaracaoExistente);

    /// The seven indicators in the order of their panels: notarial, health
    /// plan, fund, depositary, abroad, ostensible partner, sports events.
    enum Indicador { Notarial, PlanoSaude, Fundo, Depositario, Exterior, SocioOstensivo, Copa, Indicadores };
    /// The panels the nature's options show (none without a nature).
    static std::array<bool, Indicadores> PaineisVisiveis(const TNatureza* natureza);
    /// A person's health-plan box only while notarial services is ticked.
    static bool PlanoSaudeHabilitado(quint8 tipoDeclarante, bool notarial, bool caixasHabilitadas);
    static std::array<bool, Indicadores> IndicadoresDe(const TDeclaranteImportacao& declarante);
    /// Stores the boxes in the declarant; a person without notarial
    /// services has no health plan.
    static void AtribuiIndicadores(TDeclaranteImportacao& declarante, std::array<bool, Indicadores> caixas);

    /// The counts of the summary page, in its order.
    enum class Contagem {
        Operadoras,
        TitularesDependentesAdicionados,
        TitularesDependentesRejeitados,
        BeneficiariosAdicionados,
        BeneficiariosSubstituidos,
        BeneficiariosConsolidados,
        BeneficiariosMantidos,
        BeneficiariosRejeitados,
        RegistrosRejeitados,
        Fundos,
        ProcessosTrabalho,
        ProcessosFederal,
        ProcessosEstadual,
        RraDeclarante,
        RraProcesso,
        Remessas,
        Erros,
        Avisos,
    };
    /// One line of the summary page.
    struct TLinhaResumo {
        Contagem Qual; // the window names its label
        QString Legenda;
        qint32 Valor;
    };
    /// The eighteen counts. A stopped run first has every one of them but
    /// errors and warnings set to 0 in its result.
    static std::vector<TLinhaResumo> Resumo(TResultadoImportacao& resultado);
    /// The error notice and the report box show (ticked).
    static bool MostraErros(const TResultadoImportacao& resultado);
    /// The notice above the report box: errors when there are any, else
    /// the warnings, else a run that did not end.
    static QString MensagemErros(const TResultadoImportacao& resultado);
    /// What the entry hands back.
    static int Quantidade(const TResultadoImportacao& resultado);
    static bool Resultado(const TResultadoImportacao& resultado);
};

} // namespace zorv

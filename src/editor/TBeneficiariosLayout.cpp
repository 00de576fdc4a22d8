/*
 * Works out what the beneficiary form shows from the retention code, the declarant and the state
 * of the screen, and returns it as a plain value without touching a widget. Calcula starts from a
 * default layout and switches parts on, so whatever a condition skips keeps its default. The two
 * free functions settle the wording of the withheld tax column.
 */
#include "editor/TBeneficiariosLayout.h"

#include "editor/Secao.h"
#include "model/TCodigoRetencao.h"
#include "model/TZorv.h"

namespace zorv {

namespace {

constexpr quint8 kPessoaLayout = 1;
constexpr quint8 kEmpresaLayout = 2;

bool secaoMolestia(int secao) {
    const Secao s = Secao(secao);
    return s == Secao::MolestiaDeclarante || s == Secao::MolestiaFundo || s == Secao::MolestiaJustica;
}

} // namespace

TBeneficiariosLayout TBeneficiariosLayout::Calcula(const TCodigoRetencao& codigo, const TZorv& zorv,
                                                   const Entrada& e) {
    TBeneficiariosLayout l;
    const bool pessoa = e.TipoBeneficiario == kPessoaLayout;
    const QString cod = codigo.GetCodigo();

    // With a blank code the name length and the illness panel stay at their defaults; the later
    // blocks still run.
    if (!e.TextoCodigo.trimmed().isEmpty()) {
        l.TamanhoNome = pessoa ? 60 : 150;
        const bool declaranteEmpresa = zorv.GetContribuinte().GetTipo() == kEmpresaLayout;
        if (declaranteEmpresa && pessoa && codigo.GetIsentoMolestiaGrave()) {
            // The date alone needs both the tick and an illness section; otherwise the box is
            // shown. The taller height applies to both.
            l.PainelMolestia =
                e.MolestiaMarcada && secaoMolestia(e.SecaoAtual) ? Molestia::SoData : Molestia::Caixa;
            l.AlturaBeneficiario = AlturaComMolestia;
        }
    }

    const QString pfPj = codigo.GetPfPjAmbos();
    // An "A" code loses its deductions only for a company beneficiary, a "J" code for either kind.
    const bool semDeducoes =
        (pfPj == QStringLiteral("A") && e.TipoBeneficiario == kEmpresaLayout) || pfPj == QStringLiteral("J");
    if (!semDeducoes) {
        l.Deducao = codigo.GetPermiteDeducao();
        l.DeducaoPO = codigo.GetDeducaoPrevidenciaOficial();
        l.DeducaoPP = codigo.GetDeducaoPrevidenciaPrivada();
        l.DeducaoDP = codigo.GetDeducaoDependentes();
        l.DeducaoPA = codigo.GetDeducaoPensaoAlimenticia();
        // GetPermiteDeducao does not count here: one of the four specific deductions must be
        // allowed.
        l.MultiLinha = l.DeducaoPO || l.DeducaoPP || l.DeducaoDP || l.DeducaoPA;
    }

    if (pessoa) {
        l.EventoCompensacao = codigo.SubJudice;
        l.EventoIsentos = codigo.PossuiIsentos;
    }

    const std::array<bool, 6> linhas{
        codigo.GetIsentoParcela65Anos(),    codigo.GetIsentoBolsaMedicoResidente(),
        codigo.GetIsentoDiariaAjudaCusto(), codigo.GetIsentoIndenizacaoRescisao(),
        codigo.GetIsentoAbonoPecuniario(),  codigo.GetIsentoVoluntarioCopa()};
    l.Isentos = linhas;
    // Row 5 needs both a nonzero GetCopa and code 0588, on top of the code's own flag.
    if (!(zorv.GetCopa() != 0 && cod == QStringLiteral("0588")))
        l.Isentos[5] = false;
    const quint8 natureza = zorv.GetCodigoNatureza();
    // Accepts natures 0, 1, 2 and 8.
    const bool naturezaPublica = natureza < 3 || natureza == 8;
    if (!(l.Isentos[1] && naturezaPublica &&
          (cod == QStringLiteral("0561") || cod == QStringLiteral("0588"))))
        l.Isentos[1] = false;

    bool nenhuma = true;
    // Reads the unfiltered flags, so a row switched off above still prevents the collapse.
    for (bool b : linhas)
        nenhuma = nenhuma && !b;
    l.Colapsa = nenhuma && e.PaginaIsentosAtiva;
    l.AlturaPaginas = l.Colapsa ? 0 : AlturaPaginasNormal;

    l.DecimoTerceiro = codigo.GetDecimoTerceiro() && pessoa;
    return l;
}

bool CodigoValorRetido(const QString& codigo) {
    static const char* const codigos[] = {"3746", "3770", "5952", "5960", "5979", "5987", "4085", "4397",
                                          "4407", "4409", "6147", "6175", "6188", "6190", "8739", "8767",
                                          "8850", "8663", "9060", "6243", "6228", "6256", "6230"};
    // The match is exact, so the code must come without padding.
    for (const char* c : codigos)
        if (codigo == QLatin1String(c))
            return true;
    return false;
}

QString TituloImpostoRetido(const QString& codigo, int colunasGrid) {
    const QString primeira = CodigoValorRetido(codigo) ? QStringLiteral("Valor") : QStringLiteral("Imposto");
    // Code 3746 with four columns gives "Valor Retido" on one line; from five columns on, a
    // carriage return splits the words.
    return primeira + (colunasGrid < 5 ? QStringLiteral(" ") : QStringLiteral("\r")) +
           QStringLiteral("Retido");
}

} // namespace zorv

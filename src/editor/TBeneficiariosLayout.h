#pragma once

#include <array>

#include <QString>

namespace zorv {

class TCodigoRetencao;
class TZorv;

/// How the item part of a beneficiaries frame looks for one item: which
/// deduction columns the taxable and sub-judice grids show, the illness
/// panel, the exempt columns and whether the value pages collapse, the
/// thirteenth-salary row. One function of the code, the beneficiary's kind
/// and the declaration, so the rules run without a widget.
struct TBeneficiariosLayout {
    /// What the layout depends on besides code and declaration.
    struct Entrada {
        /// Text of the code combo (empty: no code chosen).
        QString TextoCodigo;
        /// 1 person, 2 company, 0 not known yet.
        quint8 TipoBeneficiario = 0;
        /// The illness box is ticked.
        bool MolestiaMarcada = false;
        /// The last tree section shown.
        int SecaoAtual = 0;
        /// The exempt-income page is the active value page.
        bool PaginaIsentosAtiva = false;
    };
    enum class Molestia {
        Oculto,
        /// The box shows, the report date does not.
        Caixa,
        /// Only the report date shows (the illness section).
        SoData
    };

    // Taxable and sub-judice grids.
    bool Deducao = false;
    bool DeducaoPO = false;
    bool DeducaoPP = false;
    bool DeducaoDP = false;
    bool DeducaoPA = false;
    bool MultiLinha = false;

    Molestia PainelMolestia = Molestia::Oculto;
    /// Height of the beneficiary block (83, or 110 with the illness panel).
    int AlturaBeneficiario = 83;
    /// The name's maximum length (0: leave it as it is).
    int TamanhoNome = 0;

    /// Exempt grid columns 1 to 6 (index 0 is column 1).
    std::array<bool, 6> Isentos{};
    /// The code has no exempt line while the exempt page is active: the
    /// value pages get no height and the focus goes to the annual block.
    bool Colapsa = false;
    int AlturaPaginas = 268;

    /// The thirteenth row shows; when not, the item's thirteenth values are zeroed.
    bool DecimoTerceiro = false;

    /// Arguments of the frame's layout event (compensation/sub judice, exempt).
    bool EventoCompensacao = false;
    bool EventoIsentos = false;

    static constexpr int AlturaSemMolestia = 83;
    static constexpr int AlturaComMolestia = 110;
    static constexpr int AlturaPaginasNormal = 268;

    static TBeneficiariosLayout Calcula(const TCodigoRetencao& codigo, const TZorv& zorv, const Entrada& e);
};

/// The codes whose withheld-tax column reads "Valor Retido".
bool CodigoValorRetido(const QString& codigo);
/// Title of the taxable grid's withheld-tax column for the code: one line
/// with fewer than 5 grid columns, else split at the space ("\r", as the
/// grids break titles).
QString TituloImpostoRetido(const QString& codigo, int colunasGrid);

} // namespace zorv

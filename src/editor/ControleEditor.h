#pragma once

#include <array>
#include <optional>

#include <QString>

namespace zorv {

/// The pages, frames, controls and tabs of the declaration editor that the
/// main form's rules and the locate act on, each named by its design name
/// (its objectName). `NomeControle` gives the name; the table beside it also
/// says where each one lives, and the suite finds every one in the editor.
// clang-format off
enum class Ctl : quint8 {
    // Pages of PgDeclaracao
    TsInformacoes,
    tsResponsavel,
    TsBeneficiariosZorv,
    TsFundos,
    TsAdvogado,
    TsResumo,
    TsComprovante,
    tsRemessa,
    tsPlanoSaude,
    tsRraDeclarante,
    tsRraJustica,
    // Frames
    FrInformacoesZorv,
    FrBeneficiariosZorv,
    FrBeneficiariosAnexo,
    FrBeneficiariosAdv,
    FrComprovante,
    FrResumo,
    // Information frame
    DeNome,
    DeCpfCnpj,
    DeDDD,
    DeTelefone,
    DeRamal,
    DeFax,
    DeEmail,
    DeNomeResp,
    DblcResponsavel,
    // Beneficiary frames: the annex block
    PnIdentificacaoFundo,
    DeCnpjFundo,
    DeNomeFundo,
    DeNrProcesso,
    DeCpfCnpjAdvogado,
    DeNomeAdvogado,
    // Beneficiary frames: the item
    DblcCodRet,
    DeCpfCnpjBenef,
    DeNomeBenef,
    DgrRendimentosDeducoes,
    DgcCompensacao,
    DgsSubJudiceDeducoes,
    DgsRendimentosIsentos,
    edtAnualOutros,
    edtAnualEspecificarOutros,
    // Beneficiary frames: the item's tabs
    TSRendimentosTrib,
    TSCompensacao,
    TSSubJudice,
    TsRendimentosIsentos,
    // Beneficiary frames: buttons
    BbDesfazer,
    BbPrior,
    BbNext,
    BbLast,
    BbFirst,
    BbAdd,
    BbDelete,
    BbDesfazerFundo,
    BbAddFundo,
    BbDeleteFundo,
    // Income-statement frame
    Panel2,
    NaturezaPJ,
    edtPrevOficial,
    grdNatRendPJ,
    edtNomeBenef,
    BbCancel,
    // Summary frame (last)
    PgResumo,
};
// clang-format on

/// Where a name is looked up: a page of PgDeclaracao, a frame of the
/// editor, or a control inside the frame named beside it.
enum class LugarControle : quint8 { Pagina, Quadro, Controle };

struct TControleEditor {
    Ctl controle;
    LugarControle lugar;
    /// The frame that holds a control (unused for pages and frames).
    Ctl quadro;
    const char* nome;
};

/// PgResumo is the last value: a new one goes before it.
inline constexpr std::size_t kQuantidadeControles = std::size_t(Ctl::PgResumo) + 1;

/// Every entry, in the order of Ctl.
const std::array<TControleEditor, kQuantidadeControles>& ControlesEditor();

/// The design name of an entry.
QString NomeControle(Ctl controle);

/// The entry of a page's design name; none for a page the table does not hold.
std::optional<Ctl> PaginaDoNome(const QString& nome);

} // namespace zorv

/*
 * Decodes a CODRET row into the texts and flags that say what an item of the code may hold.
 * CarregaLinha overwrites every field, so one object can take row after row without a Limpa in
 * between. It uses the two static helpers for the yes/no texts and the deposit kind, and
 * AceitaCamposDe later compares the decoded flags of two codes.
 */
#include "model/TCodigoRetencao.h"

namespace zorv {

void TCodigoRetencao::CopiaPara(TCodigoRetencao& destino) const {
    if (&destino != this)
        destino = *this;
}

// The annex and the deposit kind survive this call, so a cleared object may still carry those of
// its last row until CarregaLinha sets them again.
void TCodigoRetencao::Limpa() {
    m_codigo.clear();
    Ano.clear();
    m_pfPjAmbos.clear();
    m_resumo.clear();
    m_regime.clear();
    m_comprovante.clear();
    m_permiteDeducao = false;
    m_deducaoPrevidenciaOficial = false;
    m_deducaoPrevidenciaPrivada = false;
    m_deducaoDependentes = false;
    m_deducaoPensaoAlimenticia = false;
    m_isentoParcela65Anos = false;
    m_isentoDiariaAjudaCusto = false;
    m_isentoBolsaMedicoResidente = false;
    m_isentoIndenizacaoRescisao = false;
    m_isentoAbonoPecuniario = false;
    m_isentoVoluntarioCopa = false;
    m_isentoOutros = false;
    m_isentoMolestiaGrave = false;
    m_isentoLucrosTitularSocio = false;
    m_decimoTerceiro = false;
    m_in4 = false;
    SubJudice = false;
    PossuiIsentos = false;
    NatDeclarante.clear();
}

// Each pair holds the other code's flag first and this one's second; the order matters to the test
// in the loop.
bool TCodigoRetencao::AceitaCamposDe(const TCodigoRetencao& outro) const {
    // The plain deduction and the profits flags have no series of their own to lose.
    const bool pares[][2] = {
        {outro.m_deducaoPrevidenciaOficial, m_deducaoPrevidenciaOficial},
        {outro.m_deducaoPrevidenciaPrivada, m_deducaoPrevidenciaPrivada},
        {outro.m_deducaoPensaoAlimenticia, m_deducaoPensaoAlimenticia},
        {outro.m_deducaoDependentes, m_deducaoDependentes},
        {outro.m_isentoBolsaMedicoResidente, m_isentoBolsaMedicoResidente},
        {outro.m_isentoParcela65Anos, m_isentoParcela65Anos},
        {outro.m_isentoDiariaAjudaCusto, m_isentoDiariaAjudaCusto},
        {outro.m_isentoIndenizacaoRescisao, m_isentoIndenizacaoRescisao},
        {outro.m_isentoAbonoPecuniario, m_isentoAbonoPecuniario},
        {outro.m_isentoOutros, m_isentoOutros},
        {outro.m_isentoMolestiaGrave, m_isentoMolestiaGrave},
        {outro.m_isentoVoluntarioCopa, m_isentoVoluntarioCopa},
    };
    for (const auto& par : pares) {
        // Only a flag set there and clear here refuses the move. A code with dependants and
        // pension accepts one with dependants alone, but not the reverse.
        if (par[0] && !par[1])
            return false;
    }
    return true;
}

bool TCodigoRetencao::TextoVerdadeiro(const QString& texto) {
    // front() needs a non-empty text, so the empty one is answered first and counts as false.
    if (texto.isEmpty())
        return false;
    const QChar c = texto.front();
    return c == u'T' || c == u't' || c == u'Y' || c == u'y';
}

qint16 TCodigoRetencao::TipoDepositoDe(const QString& ano, const QString& codigo) {
    // The years are compared as text, which matches numeric order for four-digit years. "2004"
    // stops here, "2005" goes on, and an empty year sorts first and gives SemDeposito.
    if (ano < QStringLiteral("2005"))
        return SemDeposito;
    if (codigo == QStringLiteral("5928"))
        return JusticaFederal;
    if (codigo == QStringLiteral("5936"))
        return JusticaTrabalho;
    if (codigo == QStringLiteral("1895"))
        return JusticaEstadual;
    return SemDeposito;
}

void TCodigoRetencao::CarregaLinha(const Linha& linha, bool deducaoEspecializada, quint8 natureza) {
    Ano = linha.Ano;
    SetCodigo(linha.CodRetencao);
    SetPfPjAmbos(linha.PfPjAmbos);
    SetResumo(linha.Resumo);
    SetRegime(linha.Regime);
    SetComprovante(linha.Comprovante);
    SetAnexo(linha.Anexo);

    const QString& deducao = linha.Deducao;
    // All five flags are cleared first because each branch below writes only its own: the itemised
    // one leaves the plain flag false, the other leaves the four itemised flags false.
    m_permiteDeducao = false;
    m_deducaoPrevidenciaOficial = false;
    m_deducaoPrevidenciaPrivada = false;
    m_deducaoDependentes = false;
    m_deducaoPensaoAlimenticia = false;
    if (deducaoEspecializada) {
        // The digits may come in any order: "31" sets official pension and dependants and nothing
        // else.
        m_deducaoPrevidenciaOficial = deducao.contains(u'1');
        m_deducaoPrevidenciaPrivada = deducao.contains(u'2');
        m_deducaoDependentes = deducao.contains(u'3');
        m_deducaoPensaoAlimenticia = deducao.contains(u'4');
    } else {
        m_permiteDeducao = deducao.contains(u'T');
    }

    const QString& isentos = linha.RendimentosIsentos;
    m_isentoParcela65Anos = isentos.contains(u'1');
    m_isentoDiariaAjudaCusto = isentos.contains(u'2');
    m_isentoIndenizacaoRescisao = isentos.contains(u'3');
    m_isentoAbonoPecuniario = isentos.contains(u'4');
    m_isentoOutros = isentos.contains(u'5');
    m_isentoMolestiaGrave = isentos.contains(u'6');
    // Digit 7 or 8 is not enough by itself: "7" with natureza 3 sets the flag, with natureza 1 it
    // stays false.
    m_isentoLucrosTitularSocio = (isentos.contains(u'7') || isentos.contains(u'8')) &&
                                 (natureza == 0 || natureza == 3 || natureza == 4 || natureza == 8);
    m_isentoBolsaMedicoResidente =
        isentos.contains(u'A') && (natureza == 0 || natureza == 1 || natureza == 2 || natureza == 8);
    m_isentoVoluntarioCopa = isentos.contains(u'B') && (natureza == 0 || natureza == 8);

    // Computed after the nature filters, so a refused exemption does not count: "B" with natureza
    // 3 leaves it false, and so does "6" alone.
    PossuiIsentos = m_isentoParcela65Anos || m_isentoBolsaMedicoResidente || m_isentoDiariaAjudaCusto ||
                    m_isentoIndenizacaoRescisao || m_isentoAbonoPecuniario || m_isentoVoluntarioCopa ||
                    m_isentoOutros || m_isentoLucrosTitularSocio;

    SetIn4(TextoVerdadeiro(linha.In4));
    SubJudice = TextoVerdadeiro(linha.SubJudice);
    NatDeclarante = linha.NatDeclarante;
    // Reads Ano and m_codigo, so both must already hold this row's values.
    TipoDepositoJudicial = TipoDepositoDe(Ano, m_codigo);
    // Takes exactly "T", while the two TextoVerdadeiro flags above look at the first letter only
    // and in either case.
    SetDecimoTerceiro(linha.DecimoTerceiro == QStringLiteral("T"));
}

} // namespace zorv

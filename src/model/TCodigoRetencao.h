#pragma once

#include <QString>

namespace zorv {

/// One row of the retention-code table CODRET: the four-digit revenue code
/// and the rules that decide what an item of that code may hold. A plain
/// value: the setters neither validate nor notify.
class TCodigoRetencao {
public:
    /// The CODRET columns the rules are decoded from, as read from the row.
    struct Linha {
        QString Ano;
        QString Anexo;
        QString CodRetencao;
        QString PfPjAmbos;
        QString Resumo;
        QString Regime;
        QString Comprovante;
        QString Deducao;
        QString In4;
        QString SubJudice;
        QString RendimentosIsentos;
        QString NatDeclarante;
        QString DecimoTerceiro;
    };

    /// Judicial-deposit kinds.
    enum TipoDeposito : qint16 {
        SemDeposito = 0,
        JusticaFederal = 1,
        JusticaTrabalho = 2,
        JusticaEstadual = 3
    };

    TCodigoRetencao() = default;

    QString GetCodigo() const { return m_codigo; }
    void SetCodigo(const QString& valor) { m_codigo = valor; }
    /// "F" persons only, "J" companies only, "A" both.
    QString GetPfPjAmbos() const { return m_pfPjAmbos; }
    void SetPfPjAmbos(const QString& valor) { m_pfPjAmbos = valor; }
    QString GetResumo() const { return m_resumo; }
    void SetResumo(const QString& valor) { m_resumo = valor; }
    /// "C", "E", "P", "F" or "N": how the code's items reach the statements.
    QString GetRegime() const { return m_regime; }
    void SetRegime(const QString& valor) { m_regime = valor; }
    QString GetComprovante() const { return m_comprovante; }
    void SetComprovante(const QString& valor) { m_comprovante = valor; }
    /// "0" the declarant's own values, "1" funds and clubs, "2" judicial processes.
    QString GetAnexo() const { return m_anexo; }
    void SetAnexo(const QString& valor) { m_anexo = valor; }

    bool GetPermiteDeducao() const { return m_permiteDeducao; }
    void SetPermiteDeducao(bool valor) { m_permiteDeducao = valor; }
    bool GetDeducaoPrevidenciaOficial() const { return m_deducaoPrevidenciaOficial; }
    void SetDeducaoPrevidenciaOficial(bool valor) { m_deducaoPrevidenciaOficial = valor; }
    bool GetDeducaoPrevidenciaPrivada() const { return m_deducaoPrevidenciaPrivada; }
    void SetDeducaoPrevidenciaPrivada(bool valor) { m_deducaoPrevidenciaPrivada = valor; }
    bool GetDeducaoDependentes() const { return m_deducaoDependentes; }
    void SetDeducaoDependentes(bool valor) { m_deducaoDependentes = valor; }
    bool GetDeducaoPensaoAlimenticia() const { return m_deducaoPensaoAlimenticia; }
    void SetDeducaoPensaoAlimenticia(bool valor) { m_deducaoPensaoAlimenticia = valor; }

    bool GetIsentoParcela65Anos() const { return m_isentoParcela65Anos; }
    void SetIsentoParcela65Anos(bool valor) { m_isentoParcela65Anos = valor; }
    bool GetIsentoDiariaAjudaCusto() const { return m_isentoDiariaAjudaCusto; }
    void SetIsentoDiariaAjudaCusto(bool valor) { m_isentoDiariaAjudaCusto = valor; }
    bool GetIsentoBolsaMedicoResidente() const { return m_isentoBolsaMedicoResidente; }
    void SetIsentoBolsaMedicoResidente(bool valor) { m_isentoBolsaMedicoResidente = valor; }
    bool GetIsentoIndenizacaoRescisao() const { return m_isentoIndenizacaoRescisao; }
    void SetIsentoIndenizacaoRescisao(bool valor) { m_isentoIndenizacaoRescisao = valor; }
    bool GetIsentoAbonoPecuniario() const { return m_isentoAbonoPecuniario; }
    void SetIsentoAbonoPecuniario(bool valor) { m_isentoAbonoPecuniario = valor; }
    bool GetIsentoVoluntarioCopa() const { return m_isentoVoluntarioCopa; }
    void SetIsentoVoluntarioCopa(bool valor) { m_isentoVoluntarioCopa = valor; }
    bool GetIsentoOutros() const { return m_isentoOutros; }
    void SetIsentoOutros(bool valor) { m_isentoOutros = valor; }
    bool GetIsentoMolestiaGrave() const { return m_isentoMolestiaGrave; }
    void SetIsentoMolestiaGrave(bool valor) { m_isentoMolestiaGrave = valor; }
    bool GetIsentoLucrosTitularSocio() const { return m_isentoLucrosTitularSocio; }
    void SetIsentoLucrosTitularSocio(bool valor) { m_isentoLucrosTitularSocio = valor; }

    bool GetIn4() const { return m_in4; }
    void SetIn4(bool valor) { m_in4 = valor; }
    bool GetDecimoTerceiro() const { return m_decimoTerceiro; }
    void SetDecimoTerceiro(bool valor) { m_decimoTerceiro = valor; }

    /// Copies every field into the destination.
    void CopiaPara(TCodigoRetencao& destino) const;
    /// Empties the texts and clears the flags and the allowed natures; the
    /// annex and the judicial-deposit kind keep their values.
    void Limpa();
    /// True when each itemised deduction and exempt flag set in `outro` is
    /// also set here: an item's values can move from that code to this one
    /// without losing a series.
    bool AceitaCamposDe(const TCodigoRetencao& outro) const;

    /// Fills the code from a CODRET row: the texts, then the deduction flags
    /// from DEDUCAO (itemised digits when `deducaoEspecializada`, else a "T"
    /// for the plain flag), the exempt flags from RENDIMENTOS_ISENTOS (some
    /// only for the given declarant nature), the exempt-lines flag, IN4,
    /// SUBJUDICE, the allowed natures, the judicial-deposit kind and the
    /// thirteenth-salary flag.
    void CarregaLinha(const Linha& linha, bool deducaoEspecializada, quint8 natureza);

    /// True when the text's first character is "T", "t", "Y" or "y".
    static bool TextoVerdadeiro(const QString& texto);
    /// 0 for a year before "2005"; else by code: "5928" federal, "5936"
    /// labour, "1895" state court; 0 for any other code.
    static qint16 TipoDepositoDe(const QString& ano, const QString& codigo);

    /// Calendar year of the row (ANO).
    QString Ano;
    /// The code admits suspended enforceability and judicial compensation (SUBJUDICE).
    bool SubJudice = false;
    /// Set by the loader when any exempt flag other than serious illness is set.
    bool PossuiIsentos = false;
    /// The decimal digit of each declarant nature that may use the code (NAT_DECLARANTE).
    QString NatDeclarante;
    /// TipoDeposito of the code.
    qint16 TipoDepositoJudicial = SemDeposito;

private:
    QString m_codigo;
    QString m_pfPjAmbos;
    QString m_resumo;
    QString m_regime;
    QString m_comprovante;
    QString m_anexo;
    bool m_permiteDeducao = false;
    bool m_deducaoPrevidenciaOficial = false;
    bool m_deducaoPrevidenciaPrivada = false;
    bool m_deducaoDependentes = false;
    bool m_deducaoPensaoAlimenticia = false;
    bool m_isentoParcela65Anos = false;
    bool m_isentoDiariaAjudaCusto = false;
    bool m_isentoBolsaMedicoResidente = false;
    bool m_isentoIndenizacaoRescisao = false;
    bool m_isentoAbonoPecuniario = false;
    bool m_isentoVoluntarioCopa = false;
    bool m_isentoOutros = false;
    bool m_isentoMolestiaGrave = false;
    bool m_isentoLucrosTitularSocio = false;
    bool m_in4 = false;
    bool m_decimoTerceiro = false;
};

} // namespace zorv

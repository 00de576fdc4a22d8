#pragma once

#include <array>
#include <bitset>

#include <QString>

#include "leiaute/TTipoRegistro.h"

namespace zorv {

class TCodigoRetencao;

/// Record types, their tags, levels and persistence groups, and the nesting
/// state of the analysis: the block in progress, the types accepted in it,
/// where the records that may occur once were first seen, and the INF
/// beneficiaries. The import's run state (`TArquivoDados`) holds the one
/// its analysis uses.
class TRegrasAnalisador {
public:
    TRegrasAnalisador();
    TRegrasAnalisador(const TRegrasAnalisador&) = delete;
    TRegrasAnalisador& operator=(const TRegrasAnalisador&) = delete;

    /// The analysis log, "dec.log" in the temporary data folder of the
    /// current program folder.
    QString CaminhoLog() const;

    static QChar Delimitador() { return u'|'; }
    /// "ZORV" for RZORV, otherwise the enumeration name.
    static QString NomeDoTipo(TTipoRegistro tipo);
    /// The type of a tag as written at the start of a line, or -1. Only the
    /// header must be written "ZORV" or "Zorv"; other tags ignore case.
    static int TipoDoIdentificador(QStringView tag);
    /// As TipoDoIdentificador, but any spelling of "RZORV" also names the
    /// header; throws EConversaoRegistro for a tag that names no type.
    static TTipoRegistro TipoDoNome(QStringView tag);
    /// Persistence group of the import router.
    static quint8 GrupoDoTipo(TTipoRegistro tipo);
    /// Level (1 to 3) an accepted record of the type takes; 0 for none.
    static quint8 NivelDoTipo(TTipoRegistro tipo);
    /// RZORV, FCI, PROC, RRA, PSE, OPSE and RPDE open a block.
    static bool EhCabecaDeBloco(TTipoRegistro tipo);
    /// BPFDEC .. BPFRRA, the seven beneficiary types.
    static bool EhBeneficiario(TTipoRegistro tipo);
    /// The order key of a beneficiary abroad: person type, the country code
    /// left-padded with "0" to three digits (as the writer orders them), and
    /// the NIF.
    static QString ChaveRemessa(const QString& tipo, const QString& pais, const QString& nif);
    /// Whether a value record of the type may stand under the retention code
    /// for a person or a company beneficiary (outside the RRA block): the
    /// deduction, suspended-enforceability and exempt flags the type needs;
    /// true for the types no flag governs.
    static bool CodigoPermiteValores(TTipoRegistro tipo, const TCodigoRetencao& codigo, bool beneficiarioPJ);

    TTipoRegistro Bloco() const { return m_bloco; }
    void SetBloco(TTipoRegistro tipo) { m_bloco = tipo; }

    bool TipoNoBloco(TTipoRegistro tipo) const { return m_tiposNoBloco.test(indice(tipo)); }
    void MarcaTipoNoBloco(TTipoRegistro tipo) { m_tiposNoBloco.set(indice(tipo)); }

    qint64 LinhaUnico(TTipoRegistro tipo) const { return m_linhaUnico[indice(tipo)]; }
    void SetLinhaUnico(TTipoRegistro tipo, qint64 linha) { m_linhaUnico[indice(tipo)] = linha; }
    qint64 LinhaUnicoPorPai(TTipoRegistro tipo) const { return m_linhaUnicoPorPai[indice(tipo)]; }
    void SetLinhaUnicoPorPai(TTipoRegistro tipo, qint64 linha) { m_linhaUnicoPorPai[indice(tipo)] = linha; }
    /// A new parent record was accepted: its value records start afresh.
    void LimpaUnicosPorPai() { m_linhaUnicoPorPai.fill(0); }

    bool InfValido() const { return m_infValido; }
    void SetInfValido(bool valido) { m_infValido = valido; }

    // INF beneficiaries. The INF rules admit a CPF only when it is not below
    // the last one admitted, so the admitted CPFs ascend and a repeated CPF
    // can only equal the last; keeping the last (not every CPF of a large
    // file) answers both rules.
    /// Number of INF CPFs admitted.
    int QtdBeneficiariosInf() const { return m_qtdInf; }
    /// The last admitted INF CPF; empty when none.
    QString UltimoBeneficiarioInf() const { return m_ultimoInf; }
    /// Line of an admitted INF CPF; 0 when it was not admitted.
    qint64 LinhaBeneficiarioInf(const QString& cpf) const;
    void AdicionaBeneficiarioInf(const QString& cpf, qint64 linha);

    /// Start of an analysis pass.
    void Reinicia();
    /// A new level-1 head.
    void IniciaBloco();
    void LimpaCabecas();
    void LimpaBeneficiarios();
    void LimpaCodigo();
    void LimpaTitular();
    void LimpaUnicos() { m_linhaUnico.fill(0); }

private:
    void limpa(std::initializer_list<TTipoRegistro> tipos);
    void limpaFaixa(TTipoRegistro de, TTipoRegistro ate);

    TTipoRegistro m_bloco = TTipoRegistro::RZORV;
    std::bitset<kQtdTiposRegistro> m_tiposNoBloco;
    std::array<qint64, kQtdTiposRegistro> m_linhaUnico{};
    std::array<qint64, kQtdTiposRegistro> m_linhaUnicoPorPai{};
    bool m_infValido = false;
    int m_qtdInf = 0;
    QString m_ultimoInf;
    qint64 m_linhaUltimoInf = 0;
};

} // namespace zorv

#pragma once

#include <array>

#include <QString>
#include <QtGlobal>

#include "model/TCodigoRetencao.h"

namespace zorv {

/// The block of the file being read: the declarant's own records, then the
/// blocks their head record starts.
enum class TFaseAnalise : quint8 { Declarante, Processos, FundosClubes, RemessasExterior, PlanosSaude, Rra };

/// Where the analyser stands in the file: the block being read, the last
/// record of each level, the order keys, the lookups of the rules and the
/// records being analysed. Emptied at the start of every analysis pass.
class TEstadoAnalisador {
public:
    TFaseAnalise Fase = TFaseAnalise::Declarante;
    bool DeclaranteLido = false;
    enum IndiceFase { FaseProc, FaseRra, FaseFci, FaseRpde, FasePse };
    std::array<bool, 5> FaseIniciada{};
    /// Type (TTipoRegistro value) of the last accepted record of each level; -1 none.
    int Nivel1 = -1;
    int Nivel2 = -1;
    int Nivel3 = -1;
    bool BlocoProc = false, BlocoFci = false, BlocoRpde = false, BlocoPse = false;
    /// Line whose refusal refuses the records that depend on it.
    qint64 LinhaBloco = 0;
    /// An INF record was accepted.
    bool InfEncontrado = false;
    /// The last beneficiary record was of a legal entity.
    bool BeneficiarioPJ = false;

    // Order keys and last records.
    QString ChaveBenefDec, CnpjFci, ChaveBenefFci, ChaveProc, ChaveRra, ChaveBenefProc, ChaveBenefRra;
    QString ChaveRemessa, ChaveRemessaPais, CodigoReceita, CnpjOperadora, CpfTitular, ChaveDependente;
    QString CnpjFundo, ChaveValorRemessa, UltimoRegistro;

    // Lookup results and rule flags.
    bool TitularExiste = false;
    bool BeneficiarioInfExiste = false;
    bool RemessaExiste = false;
    /// 0 none, 1 CPF, 2 CNPJ.
    quint8 TipoAdvogado = 0;
    QString NiAdvogado;

    // The current item: its retention code as the last revenue-code record set it.
    TCodigoRetencao CodigoItem;
    bool ItemTemCodigo = false;
    bool ItemProcesso = false;

    // The beneficiary abroad being analysed.
    struct TRemessa {
        quint8 TipoPessoa = 0; // 1 CPF, 2 CNPJ, 0 other
        QString Ni;
        QString InTipoBeneficiario; // "F" or "J"
        QString CdPais;
        QString CdRelFonteBeneficiario;
    } Remessa;
    // The payment abroad being analysed.
    struct TValorRemessa {
        QString CdRetencao;
        QString CdTipoRendimento;
        QString CdFormaTributacao;
        QString VlIRRF;
    } ValorRemessa;
    // The RRA being analysed.
    struct TRra {
        quint8 Tipo = 0;
        QString Processo;
        QString Cpf;
        QString Natureza;
    } Rra;
};

} // namespace zorv

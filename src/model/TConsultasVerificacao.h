#pragma once

#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

#include "model/CodigoMensagem.h"

namespace zorv {

class TAnexoFC;
class TErros;
class TZorv;

/// What the pending-issue checks of a declaration read from the sections
/// kept outside the declaration's own tables: the annexes to walk, the
/// payments abroad, the health plans and the accumulated-income (RRA) items,
/// plus the writer's check-only run. The program's services own the
/// database one and put it in use (`TUsoServicos`); tests may put in their own.
class TConsultasVerificacao {
public:
    /// A finding of a section's own check: message, its complement and the
    /// field it concerns.
    struct TFalha {
        quint16 codigo = 0;
        QString complemento;
        qint32 campo = 0;
    };
    /// A beneficiary abroad, already checked.
    struct TRemessa {
        qint32 id = 0;
        QString nome;
        std::vector<TFalha> falhas;
    };
    /// One payment to a beneficiary abroad, already checked.
    struct TPagamento {
        QString data;
        std::vector<TFalha> falhas;
    };
    /// A health-plan operator as stored: the number without check digits.
    struct TOperadora {
        qint32 id = 0;
        QString niBase;
        QString registroAns;
        QString nome;
    };
    /// A health-plan holder as stored; the amount in ten-thousandths.
    struct TTitular {
        qint32 id = 0;
        QString niBase;
        QString nome;
        qint64 valorPago = 0;
    };
    /// A dependant as stored; the null columns told apart from empty ones.
    struct TDependente {
        qint32 id = 0;
        bool tipoNulo = true;
        bool niNulo = true;
        bool dataNula = true;
        QString niBase;
        /// YYYYMMDD.
        QString dataNascimento;
        /// The dependant's own name (no CPF) or the beneficiary list's one.
        QString nome;
        qint64 valorPago = 0;
    };

    /// The fund or club annexes, loaded one by one into a work annex.
    class TFundos {
    public:
        virtual ~TFundos() = default;
        /// Loads the next annex (the first on the first call); false at the end.
        virtual bool Proximo(TAnexoFC& anexo) = 0;
    };

    /// The RRA items of one kind, each built and checked in turn.
    class TItensRra {
    public:
        virtual ~TItensRra() = default;
        /// Moves to the next item (the first on the first call); false at the end.
        virtual bool Proximo() = 0;
        /// The item's checks into the list. A stored number or name the
        /// checks refuse is loaded as it is and listed by them.
        virtual void Verifica(TErros& erros) = 0;
        /// Masked number, " - ", name.
        virtual QString Identificacao() const = 0;
    };

    virtual ~TConsultasVerificacao() = default;

    /// Annexes of kind 0 (funds and clubs) or 1 (judicial processes).
    virtual int QuantidadeAnexos(TZorv& zorv, qint16 tipo) = 0;
    virtual std::unique_ptr<TFundos> Fundos(TZorv& zorv) = 0;

    /// RRA items of kind 1 (declarant) or 2 (courts).
    virtual int QuantidadeRra(TZorv& zorv, quint8 tipo) = 0;
    /// `verificacaoAtiva` is handed to every item built (the month checks read it).
    virtual std::unique_ptr<TItensRra> ItensRra(TZorv& zorv, quint8 tipo, bool verificacaoAtiva) = 0;

    virtual int QuantidadeOperadoras(TZorv& zorv) = 0;
    virtual std::vector<TOperadora> Operadoras(TZorv& zorv) = 0;
    virtual std::vector<TTitular> Titulares(TZorv& zorv, qint32 idOperadora) = 0;
    virtual std::vector<TDependente> Dependentes(TZorv& zorv, qint32 idTitular) = 0;
    /// The registration check of the health-plan regulator.
    virtual Msg ValidaRegistroAns(const QString& registro) = 0;
    /// A dependant's birth date (DDMMYYYY) against the year and event.
    virtual Msg ValidaDataNascimento(const QString& data, const QString& ano, const QString& dataEvento,
                                     bool comEvento) = 0;

    virtual int QuantidadeRemessas(TZorv& zorv) = 0;
    virtual std::vector<TRemessa> Remessas(TZorv& zorv) = 0;
    virtual std::vector<TPagamento> Pagamentos(TZorv& zorv, qint32 idRemessa) = 0;

    /// What the declaration file writer would refuse for the stored
    /// declaration, in its words; empty when it would write it.
    virtual QStringList RecusasGravacao(TZorv& zorv) = 0;

    /// The queries in use; throws std::logic_error when there are none.
    static TConsultasVerificacao& Atual();
};

} // namespace zorv

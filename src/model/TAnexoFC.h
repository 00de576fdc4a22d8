#pragma once

#include <memory>

#include <QString>

#include "model/TAdvogadoAnexo.h"
#include "model/TZorvAnexo.h"

namespace zorv {

class IVerificacao;
class TDeclaranteAnexo;
class TErros;
class TZorv;

/// An annex of a declaration: an investment fund or club the declarant
/// administers (kind 0) or a judicial process in which the declarant, as
/// judicial depositary, paid beneficiaries (kind 1). It has its own items,
/// codes, totals and key; TipoAnexo holds the court of a process.
class TAnexoFC : public TZorvAnexo {
public:
    /// The court of a process annex (TipoAnexo); AnexoDeclaracao for none.
    enum TipoProcesso : quint8 {
        ProcessoFederal = 0,
        ProcessoTrabalho = 1,
        ProcessoEstadual = 2,
    };
    /// The annex kinds.
    enum : qint16 { FundoClube = 0, ProcessoJudicial = 1 };

    /// A fund or club annex.
    explicit TAnexoFC(TZorv* zorv);
    /// An annex of the kind given (FundoClube or ProcessoJudicial).
    TAnexoFC(TZorv* zorv, qint16 tipo);
    ~TAnexoFC() override;

    /// The annex's items, made on first request.
    TColecaoZorvItem* GetItens() override;
    /// Keeps the list as the annex's; the identification gets the
    /// declaration's own list.
    void SetErros(TErros* erros) override;
    /// The inherited copy, then the court and the lawyer (into a TAnexoFC).
    void CopiaPara(TZorvAnexo& destino) override;
    /// The inherited clear, the lawyer, the attached list; no court.
    void Limpa() override;

    /// The identification checks of a fund or club annex (objects 28 and 29).
    void Valida(TErros& erros);
    /// The checks of a process's own data: the lawyer (174, 235, 134, 137)
    /// and the characters of the process number (175, 176). advogadoEhFundo
    /// tells that the lawyer's CNPJ root is used by a fund of the declaration.
    void VerificaIdentificacaoProcesso(TErros& erros, bool advogadoEhFundo);
    /// The pending-issue checks of this fund or club annex and of its items,
    /// listed in the verification; contador counts the items verified. The
    /// run's list `erros` is the verification's.
    void Verifica(TErros& erros, IVerificacao& verificacao, int& contador);
    /// The pending-issue checks of every judicial-process annex of the
    /// declaration and of their items; this annex is the work object each
    /// process is loaded into.
    void VerificaProcessos(TErros& erros, IVerificacao& verificacao, int& contador);

    TDeclaranteAnexo& GetDeclaranteAnexo() const;
    TAdvogadoAnexo& GetAdvogado() { return m_advogado; }
    TZorv* GetZorv() const { return m_zorv; }
    /// The court text of a process annex; empty for none.
    QString TextoJustica() const;

    /// FundoClube or ProcessoJudicial.
    qint16 Tipo = FundoClube;
    /// A process's 0-based place among the processes, as the lookup by
    /// number and court finds it.
    qint32 Posicao = 0;

private:
    TZorv* m_zorv;
    TAdvogadoAnexo m_advogado;
};

} // namespace zorv

#pragma once

#include <memory>

#include <QImage>
#include <QString>
#include <QStringList>

#include "reports/TGeradorRelatorio.h"

namespace zorv {

class TArquivoTexto;
class TBanda;
class TBeneficiarioZorv;
class TColecaoBeneficiario;
class TColecaoComprovante;
class TComprovante;
class TComprovantePF;
class TComprovantePJ;
class TZorv;

/// The annual income statements of a declaration's beneficiaries: one
/// statement per beneficiary (a person's or a company's), a company with
/// contribution-retention codes getting a second one of that kind. Each
/// statement is one record: it starts on a new page and numbers its own
/// pages, so a page set ends at a statement boundary. Beneficiaries whose
/// statement has nothing to show are written to the not-printed list once.
class TGeradorComprovantes : public TGeradorRelatorio {
public:
    /// `ni` empty: every beneficiary; else that one only. `naoImpressos`
    /// (not owned, may be null) receives the beneficiaries left out.
    TGeradorComprovantes(TZorv& zorv, const QString& ni, TArquivoTexto* naoImpressos);
    ~TGeradorComprovantes() override;

    TConfiguracaoPagina Configuracao() const override;
    void Prepara(TConstrutorRelatorio& construtor) override;
    bool ProduzRegistro(TConstrutorRelatorio& construtor) override;
    int Progresso() const override;
    /// Sets of pages, previewed or printed.
    bool ConjuntosDePaginas(bool) const override { return true; }

    /// Lines written to the not-printed list.
    int NaoImpressos() const { return m_naoImpressos; }
    /// At least one statement was produced.
    bool Imprimiu() const { return m_imprimiu; }

    /// The approval line of a statement.
    static QString LinhaAprovacao(bool pessoa, bool in4, quint8 natureza);
    /// What box 7 of a person's statement holds: the complementary text,
    /// then the lines of the four composers, one per line.
    static QString InformacoesComplementares(const TComprovantePF& comprovante);
    /// Each word of the normalised name with a capital initial, each
    /// followed by a blank.
    static QString NomeResponsavel(const QString& nome);

private:
    struct Cabecalho;
    bool proximoComprovante();
    void carregaComprovanteAtual();
    bool temValores(TComprovantePF& comprovante) const;
    void registraNaoImpresso();

    void produzPessoa(TConstrutorRelatorio& c, TComprovantePF& comp);
    void produzEmpresa(TConstrutorRelatorio& c, TComprovantePJ& comp);
    TBanda bandaCabecalho(const Cabecalho& cab, bool continuacao) const;
    TBanda bandaQuadro1(bool niEsquerda, const QString& titulo, const QString& rotuloNome) const;
    void adicionaTexto(TConstrutorRelatorio& c, const QString& titulo, const QString& texto);
    void adicionaResponsavel(TConstrutorRelatorio& c, const QString& titulo, const QString& aprovacao);

    TZorv& m_zorv;
    TArquivoTexto* m_arquivo;
    std::unique_ptr<TBeneficiarioZorv> m_beneficiario;
    TColecaoBeneficiario* m_beneficiarios;
    TColecaoComprovante* m_comprovantes;
    std::unique_ptr<TComprovantePF> m_pf;
    std::unique_ptr<TComprovantePJ> m_pj;
    TComprovante* m_atual = nullptr;
    std::unique_ptr<Cabecalho> m_cabecalho;

    bool m_primeiro = true;
    bool m_umSo = false;
    bool m_in4 = false;
    bool m_imprimiu = false;
    bool m_linhasEmCurso = false;
    int m_inicioComprovante = 1;
    int m_naoImpressos = 0;
    qint64 m_processados = 0;
    qint64 m_total = 0;
    qreal m_largura = 0;
    QImage m_logo;
};

/// The entry of the statement printing (the print menu and the statement tab).
class TFoImprComprovante {
public:
    /// Previews or prints the statements of every beneficiary (`ni` empty)
    /// or of one (`ni` masked or not); then the not-printed report, or the
    /// warning that no statement came out.
    static void ImprimeComprovantes(TZorv& zorv, const QString& ni, bool visualizar);
    static QString NomeInstancia() { return QStringLiteral("FoImprComprovante"); }
    static QString MensagemSemComprovante() {
        return QStringLiteral("Não há emissão de comprovante para o código de receita informado.");
    }
};

} // namespace zorv

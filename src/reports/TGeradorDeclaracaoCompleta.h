#pragma once

#include <map>
#include <memory>
#include <vector>

#include <QImage>
#include <QString>
#include <QStringList>

#include "persistence/TConsultasDeclaracaoCompleta.h"
#include "reports/TGeradorRelatorio.h"

namespace zorv {

class TBanda;
struct TContextoPagina;
class TColecaoZorv;
class TCopiaDeclaracao;
class TZorv;
class TZorvItem;
class TwkzDependentePlanoSaude;
struct TwkzPais;
class TwkzPlanoSaude;
class TwkzRemessa;
class TwkzTitularPlanoSaude;
class TwkzTitularPlanoSaudeDAO;
class TwkzDependentePlanoSaudeDAO;

/// "Declaração completa": the declarant and the persons responsible on the
/// first page, then every item with its monthly grids (the declarant's own,
/// then fund by fund and process by process), then the RRA items, the
/// beneficiaries abroad with their payments and the health-plan operators
/// with their holders and dependants. A4 landscape. One record per call,
/// every position kept in the generator, so a page set resumes where the
/// previous one stopped.
class TGeradorDeclaracaoCompleta : public TGeradorRelatorio {
public:
    explicit TGeradorDeclaracaoCompleta(TCopiaDeclaracao& copia);
    ~TGeradorDeclaracaoCompleta() override;

    TConfiguracaoPagina Configuracao() const override;
    bool Vazio() override;
    void Prepara(TConstrutorRelatorio& construtor) override;
    bool ProduzRegistro(TConstrutorRelatorio& construtor) override;
    int Progresso() const override;
    /// Sets of pages in the preview only.
    bool ConjuntosDePaginas(bool visualizar) const override { return visualizar; }

    /// Month column width of a band `largura` wide: (W - 99) div 13.
    static int LarguraMes(qreal largura);
    /// "#,##0.00" of an amount in ten-thousandths.
    static QString Valor(qint64 decimosMilesimos);
    /// The payer/beneficiary relation of a legal person abroad: the text of
    /// the code read as a number, 900's when it is not one, empty for an
    /// unknown number.
    static QString TextoRelacao(const std::map<int, QString>& relacoes, const QString& codigo);
    /// Why a beneficiary abroad has no NIF; the country's dispensation wins.
    static QString MotivoSemNif(const QString& benefDispensa, const QString& paisDispensa);
    /// A lawyer's number as the RRA process line shows it: (title, masked number, name title).
    static QStringList AdvogadoRra(const QString& numero);

private:
    enum class Etapa { ItensProprios, Anexos, Rra, Remessas, PlanosSaude, Fim };

    void inicia();
    void secao(const QStringList& dados);
    TBanda cabecalho(const TContextoPagina& contexto, qreal largura) const;

    bool itemProprio(TConstrutorRelatorio& c);
    bool anexo(TConstrutorRelatorio& c);
    bool rra(TConstrutorRelatorio& c);
    bool remessa(TConstrutorRelatorio& c);
    bool planoSaude(TConstrutorRelatorio& c);

    void imprimeItem(TConstrutorRelatorio& c, TZorvItem& item);
    QStringList secaoAnexo();
    QString nomePais(const QString& codigo) const;

    TCopiaDeclaracao& m_copia;
    TConstrutorRelatorio* m_construtor = nullptr;
    bool m_iniciado = false;
    Etapa m_etapa = Etapa::ItensProprios;
    bool m_anexoAberto = false;
    int m_registros = 0;
    int m_total = 0;
    QStringList m_secao; // the section heading the pages opened from now on
    QString m_declarante;
    QImage m_logo;

    TConsultasDeclaracaoCompleta m_consultas;
    std::vector<TLinhaRraCompleta> m_rra;
    std::size_t m_indiceRra = 0;
    QString m_beneficiarioRra;

    std::vector<std::unique_ptr<TwkzRemessa>> m_remessas;
    std::size_t m_indiceRemessa = 0;
    std::vector<std::unique_ptr<TwkzPais>> m_paises;
    std::map<int, QString> m_relacoes;

    std::unique_ptr<TwkzTitularPlanoSaudeDAO> m_titularesDao;
    std::unique_ptr<TwkzDependentePlanoSaudeDAO> m_dependentesDao;
    std::vector<std::unique_ptr<TwkzPlanoSaude>> m_operadoras;
    std::size_t m_indiceOperadora = 0;
    std::vector<std::unique_ptr<TwkzTitularPlanoSaude>> m_titulares;
    std::size_t m_indiceTitular = 0;
    bool m_operadoraAberta = false;
    std::map<QString, QString> m_relacoesDependencia;
};

/// Previews (or prints) the complete declaration of the declaration given.
void ImprimeDeclaracaoCompleta(TZorv* zorv, TColecaoZorv* colecao, bool visualizar);

} // namespace zorv

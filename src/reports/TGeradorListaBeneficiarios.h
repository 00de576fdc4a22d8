#pragma once

#include <memory>
#include <vector>

#include <QImage>
#include <QString>

#include "persistence/relatorios/TLeituraListaBeneficiarios.h"
#include "reports/DeclaranteRelatorio.h"
#include "reports/TGeradorRelatorio.h"

namespace zorv {

class TBanda;
class TColecaoZorv;
class TZorv;

/// The beneficiary list: one block per item (own items, then each fund or
/// process on pages of its own), the RRA rows by kind, the beneficiaries
/// abroad, and the count of blocks printed. Landscape A4.
class TGeradorListaBeneficiarios : public TGeradorRelatorio {
public:
    TGeradorListaBeneficiarios(TDeclaranteRelatorio declarante,
                               std::unique_ptr<IFonteListaBeneficiarios> fonte, int totalBeneficiarios);

    TConfiguracaoPagina Configuracao() const override;
    void Prepara(TConstrutorRelatorio& construtor) override;
    bool ProduzRegistro(TConstrutorRelatorio& construtor) override;
    void Conclui(TConstrutorRelatorio& construtor) override;
    int Progresso() const override;

    /// Which line groups of an item's block print.
    struct Linhas {
        bool deducoes = true, ir = true, compensacao = true, suspensa = true, suspensaDeducoes = true,
             isentos = true, lucroTitular = true, bolsa = true, copa = true, molestia = true;
        bool operator==(const Linhas&) const = default;
    };
    /// The lines of an item's block by the kinds of its annex, source and
    /// beneficiary (the last matching rule decides).
    static Linhas AjustaLinhas(const TLinhaItemLista& item, bool declarantePessoa, bool copa);

    static QString NomeInstancia() { return QStringLiteral("FoRelatoListBenef2010"); }

private:
    enum class Fase { Itens, Rra, Remessas, Fim };
    struct Cabecalho {
        enum class Parte { Nenhuma, Anexo, Rra, Remessa } parte = Parte::Nenhuma;
        TLinhaItemLista anexo;
        QString tituloRra;
    };

    void trocaCabecalho(TConstrutorRelatorio& c, Cabecalho cabecalho);
    TBanda bandaCabecalho(const Cabecalho& cabecalho) const;
    TBanda bandaItem(const TLinhaItemLista& item) const;
    void produzItem(TConstrutorRelatorio& c, const TLinhaItemLista& item);
    void produzRra(TConstrutorRelatorio& c, const TLinhaRraLista& rra);
    void produzRemessa(TConstrutorRelatorio& c, const TLinhaRemessaLista& remessa);

    TDeclaranteRelatorio m_declarante;
    std::unique_ptr<IFonteListaBeneficiarios> m_fonte;
    int m_total;
    QImage m_logo;
    qreal m_largura = 0;

    Fase m_fase = Fase::Itens;
    bool m_iniciado = false;
    int m_contador = 0;
    int m_ultimaOrdenacao = -1;
    bool m_fundoAtivo = false;
    QString m_ultimoFundo;
    bool m_rraIniciado = false;
    QString m_rraTipo, m_rraProcesso, m_rraAdvogado;
    std::vector<Cabecalho> m_cabecalhos;
};

/// The beneficiary list of the declaration (preview or print at once).
void ImprimeListaBeneficiarios(TZorv& zorv, TColecaoZorv& colecao, bool visualizar);

} // namespace zorv

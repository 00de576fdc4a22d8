#pragma once

#include <memory>
#include <optional>
#include <set>
#include <vector>

#include <QImage>

#include "persistence/relatorios/TLeituraTotaisPorCodigo.h"
#include "reports/DeclaranteRelatorio.h"
#include "reports/TBanda.h"
#include "reports/TGeradorRelatorio.h"

namespace zorv {

class TColecaoZorv;
class TZorv;

/// The totals by code: groups of one code (the declarant's items, each
/// annex's, the RRA by kind, the payments abroad by code), each beneficiary
/// in the analytic variant, the code's totals at the group's end. Landscape A4.
class TGeradorTotaisPorCodigo : public TGeradorRelatorio {
public:
    TGeradorTotaisPorCodigo(TDeclaranteRelatorio declarante, std::unique_ptr<IFonteTotaisPorCodigo> fonte,
                            bool analitico, int totalBeneficiarios);

    bool Vazio() override;
    TConfiguracaoPagina Configuracao() const override;
    void Prepara(TConstrutorRelatorio& construtor) override;
    bool ProduzRegistro(TConstrutorRelatorio& construtor) override;
    void Conclui(TConstrutorRelatorio& construtor) override;
    int Progresso() const override;

    /// The 25 annual amounts of an item: the year's months plus the 13th,
    /// rounded to the cent at precision 15 (amounts 1-7) or 18.
    static ValoresTotais Anuais(const TItemTotais& item);
    static QString NomeInstancia() { return QStringLiteral("FoRelatoBenefPorCodigo2010"); }

private:
    enum class Fase { Itens, Rra, Exterior, Fim };
    struct Secao {
        enum class Tipo { Declarante, Anexo, Rra, Exterior } tipo = Tipo::Declarante;
        TItemTotais anexo;
        QString titulo;
    };
    struct Grupo {
        bool aberto = false;
        QString codigo, descricao, pfPjAmbos;
        ValoresTotais totais{};
        ValoresTotais decimoTerceiro{}; // the 13th's share of the totals
        qint64 quantidade = 0;
        // The header waits for the first bands of its group, so it never ends a page alone.
        bool cabecalhoPendente = false;
    };

    void novaSecao(TConstrutorRelatorio& c, Secao secao);
    TBanda cabecalho(const Secao& secao) const;
    TBanda cabecalhoGrupo(const QString& codigo, const QString& descricao) const;
    void abreGrupo(const QString& codigo, const QString& descricao, const QString& pfPjAmbos);
    void fechaGrupo(TConstrutorRelatorio& c);
    void mantemNoGrupo(TConstrutorRelatorio& c, std::vector<TBanda> bandas, bool comDecimoTerceiro = false);
    TBanda valores(const ValoresTotais& v, const ValoresTotais& decimoTerceiro, const QString& codigo,
                   bool ocultaDeducoes, bool total, const QString& descricaoOutros,
                   bool& comDecimoTerceiro) const;
    void fechaRra(TConstrutorRelatorio& c);
    bool produzItens(TConstrutorRelatorio& c);
    bool produzRra(TConstrutorRelatorio& c);
    bool produzExterior(TConstrutorRelatorio& c);

    TDeclaranteRelatorio m_declarante;
    std::unique_ptr<IFonteTotaisPorCodigo> m_fonte;
    bool m_analitico;
    int m_total;
    QImage m_logo;
    qreal m_largura = 0;
    std::set<QString> m_codigosExterior;
    bool m_codigosLidos = false;

    Fase m_fase = Fase::Itens;
    bool m_iniciado = false;
    int m_passos = 0;
    int m_fonteAtual = 1;
    Grupo m_grupo;
    int m_paginaNota = 0; // the last page whose amounts include a 13th salary
    std::vector<Secao> m_secoes;
    // RRA
    bool m_rraIniciado = false;
    QString m_rraTipo;
    qint64 m_rraQuantidade = 0;
    std::array<qint64, 7> m_rraTotais{};
    // Payments abroad
    bool m_exteriorIniciado = false;
};

/// The totals by code of the declaration, analytic or synthetic.
void ImprimeTotaisPorCodigo(TZorv& zorv, TColecaoZorv& colecao, bool visualizar, bool analitico);

} // namespace zorv

#pragma once

#include <memory>

#include <QImage>
#include <QString>
#include <QStringList>

#include "reports/TGeradorRelatorio.h"

namespace zorv {

class TColecaoZorv;
class TErros;
class TZorv;
struct TDadosGerencial;

/// "Relatório gerencial": one block per declaration of the catalogue (its
/// declarant and situation, the counts of each part, its totals and revenue
/// codes), each declaration's file read on a connection of its own. A file
/// that cannot be opened gets a block saying so and the walk goes on.
class TGeradorRelatorioGerencial : public TGeradorRelatorio {
public:
    explicit TGeradorRelatorioGerencial(TColecaoZorv& catalogo);
    ~TGeradorRelatorioGerencial() override;

    TConfiguracaoPagina Configuracao() const override;
    void Prepara(TConstrutorRelatorio& construtor) override;
    bool ProduzRegistro(TConstrutorRelatorio& construtor) override;
    int Progresso() const override;

    /// The codes in their order, "1889" in its ascending place when the
    /// declaration has RRA rows, each followed by a blank.
    static QString TextoCodigos(const QStringList& codigos, bool temRra);
    /// The special-situation caption of a declarant.
    static QString TituloSituacao(bool cpf, bool especial, int tipoEvento);
    static QString NomeInstancia() { return QStringLiteral("FoRelatoGerencial"); }

private:
    void produzDeclaracao(TConstrutorRelatorio& c, const TDadosGerencial* dados, const QString& erro);
    /// Loads the first or the next catalogue row into the work declaration.
    void carrega(bool primeiro);

    TColecaoZorv& m_catalogo;
    std::unique_ptr<TErros> m_erros;
    std::unique_ptr<TZorv> m_zorv;
    int m_total = 0;
    int m_produzidas = 0;
    bool m_fim = false;
    qreal m_largura = 0;
    QImage m_logo;
};

/// Previews or prints the management report over the whole catalogue.
void ImprimeRelatorioGerencial(TColecaoZorv& colecao, bool visualizar);

} // namespace zorv

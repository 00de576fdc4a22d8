#pragma once

#include <utility>

// A synthetic report and a fake printer service for the report tests.

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>

#include <QList>
#include <QStringList>

#include "reports/IImpressoras.h"
#include "reports/TConstrutorRelatorio.h"
#include "reports/TExecutorRelatorio.h"
#include "reports/TGeradorRelatorio.h"
#include "reports/TSaidaPaginada.h"
#include "reports/TServicosRelatorio.h"

namespace zorv::test {

inline const QString kDeclarante = QStringLiteral("Declarante: 11.222.333/0001-81");

/// `registros` records, each of `bandas` bands of `fracao` of a page body,
/// with the common footer; counts the records it was asked for.
class GeradorSintetico : public TGeradorRelatorio {
public:
    explicit GeradorSintetico(int registros, double fracao = 0.1, int bandas = 1)
        : m_registros(registros), m_fracao(fracao), m_bandas(bandas) {}

    TConfiguracaoPagina Configuracao() const override { return configuracao; }
    bool Vazio() override { return m_registros == 0; }
    void Prepara(TConstrutorRelatorio& c) override {
        c.SetRodape([largura = c.Largura()](const TContextoPagina& ctx) {
            return TExecutorRelatorio::Rodape(kDeclarante, ctx, largura);
        });
        // A hair under the fraction, so that 1 / fracao bands fill a body.
        m_altura = std::floor(c.EspacoRestante() * m_fracao * 100) / 100 - 0.01;
    }
    bool ProduzRegistro(TConstrutorRelatorio& c) override {
        ++chamadas;
        if (lancaNoRegistro > 0 && m_proximo == lancaNoRegistro)
            throw std::runtime_error("falha do relatorio");
        if (m_proximo > m_registros)
            return false;
        for (int b = 0; b < m_bandas; ++b) {
            TBanda banda(m_altura);
            banda.Texto(QRectF(0, 0, 300, std::min<qreal>(m_altura, 14)),
                        b == 0 ? QStringLiteral("Registro %1").arg(m_proximo) : QStringLiteral("parte"),
                        QFont(QStringLiteral("Arial"), 8));
            c.Adiciona(banda);
        }
        ++m_proximo;
        return true;
    }
    int Progresso() const override { return m_registros ? (m_proximo - 1) * 100 / m_registros : 100; }
    bool ConjuntosDePaginas(bool) const override { return conjuntos; }

    TConfiguracaoPagina configuracao;
    bool conjuntos = true; // comes in sets of 500 pages
    int chamadas = 0;
    int lancaNoRegistro = 0; // throws when asked for this record

private:
    int m_registros;
    double m_fracao;
    int m_bandas;
    qreal m_altura = 10;
    int m_proximo = 1;
};

/// The record numbers on a set of pages, in order.
inline QList<int> registrosDasPaginas(const std::vector<PaginaPtr>& paginas) {
    QList<int> out;
    for (const PaginaPtr& p : paginas)
        for (const QString& t : p->Textos())
            if (t.startsWith(QStringLiteral("Registro ")))
                out.append(t.mid(9).toInt());
    return out;
}

/// Records the jobs sent to it; answers the print dialog from its fields.
class ImpressorasFalsas final : public IImpressoras {
public:
    struct Trabalho {
        QString destino;
        QList<int> paginas; // printed numbers
        bool terminado = false;
        QList<QStringList> textos; // each printed page's texts
        QString titulo;            // the report's title, from its first page
        QString documento{};       // the name and folder its PDF would be offered
        QString pasta{};
    };

    QStringList Destinos() override { return destinos; }
    QString Padrao() override { return destinos.value(0); }
    QString Atual() override { return atual.isEmpty() ? Padrao() : atual; }
    void SetAtual(const QString& d) override { atual = d; }
    bool Indisponivel() override { return indisponivel; }
    int Papel() override { return papel; }
    bool DialogoImpressao(TPedidoImpressao& pedido, int paginaAtual, int paginas) override {
        ++dialogos;
        pedidoRecebido = pedido;
        dialogoPaginaAtual = paginaAtual;
        dialogoPaginas = paginas;
        if (!confirma)
            return false;
        pedido = resposta;
        if (pedido.impressora.isEmpty())
            pedido.impressora = Atual();
        return true;
    }
    std::unique_ptr<ITrabalhoImpressao> AbreTrabalho(const QString& destino, QString& erro) override;
    void ProximoDocumento(const QString& d, const QString& p) override {
        documento = d;
        pasta = p;
    }

    QStringList destinos{QStringLiteral("Impressora Teste"), QStringLiteral("Arquivo PDF")};
    QString atual;
    bool indisponivel = false;
    int papel = 9;
    bool confirma = true;
    TPedidoImpressao resposta;
    TPedidoImpressao pedidoRecebido; // what the last dialog was given
    int dialogos = 0;
    int dialogoPaginaAtual = 0;
    int dialogoPaginas = 0;
    QString falha;            // a job fails on its first page with this reason
    bool cancela = false;     // the user cancels the file a job would go to
    QString documento, pasta; // the last ProximoDocumento
    QList<Trabalho> trabalhos;
};

class TrabalhoFalso final : public ITrabalhoImpressao {
public:
    TrabalhoFalso(ImpressorasFalsas& dono, int indice) : m_dono(dono), m_indice(indice) {}
    bool Imprime(const TPagina& pagina) override {
        if (!m_dono.falha.isEmpty())
            return false;
        if (m_dono.trabalhos[m_indice].paginas.isEmpty())
            m_dono.trabalhos[m_indice].titulo = pagina.Configuracao().titulo;
        m_dono.trabalhos[m_indice].paginas.append(pagina.NumeroImpresso());
        m_dono.trabalhos[m_indice].textos.append(pagina.Textos());
        return true;
    }
    bool Termina() override {
        m_dono.trabalhos[m_indice].terminado = true;
        return m_dono.falha.isEmpty();
    }
    QString Erro() const override { return m_dono.falha; }

private:
    ImpressorasFalsas& m_dono;
    int m_indice;
};

inline std::unique_ptr<ITrabalhoImpressao> ImpressorasFalsas::AbreTrabalho(const QString& destino,
                                                                           QString& erro) {
    erro.clear();
    if (destinos.isEmpty()) {
        erro = QStringLiteral("sem destino");
        return nullptr;
    }
    if (cancela)
        return nullptr;
    trabalhos.append({destino, {}, false, {}, {}, std::exchange(documento, {}), std::exchange(pasta, {})});
    return std::make_unique<TrabalhoFalso>(*this, int(trabalhos.size() - 1));
}

/// Installs the fake for the lifetime of the object.
struct ImpressorasInstaladas {
    ImpressorasFalsas falsas;
    const TUsoRelatorios uso{TServicosRelatorio{.Impressoras = &falsas}};
};

} // namespace zorv::test

#pragma once

#include <QHash>

class QPrintDialog;

#include "reports/IImpressoras.h"
#include "shell/TPontosEntrada.h"

namespace zorv {

/// The system's printers through Qt (CUPS), plus a PDF destination that is
/// always there and asks for the file name: a machine without printers
/// still previews and prints to a file.
class TServicoImpressoraQt final : public IImpressoras, public IServicoImpressora {
public:
    /// The name of the PDF destination.
    static QString DestinoPdf() { return QStringLiteral("Arquivo PDF"); }

    QStringList Destinos() override;
    QString Padrao() override;
    QString Atual() override;
    void SetAtual(const QString& destino) override { m_atual = destino; }
    bool Indisponivel() override;
    int Papel() override;
    bool DialogoImpressao(TPedidoImpressao& pedido, int paginaAtual, int paginas) override;
    std::unique_ptr<ITrabalhoImpressao> AbreTrabalho(const QString& destino, QString& erro) override;
    void ProximoDocumento(const QString& documento, const QString& pasta) override;

    bool ExisteImpressora() override { return !Destinos().isEmpty(); }
    bool ImpressoraIndisponivel() override { return Indisponivel(); }
    /// Lets the user pick the printer reports go to and its paper.
    void ConfiguraImpressora(QWidget* parent) override;

    /// The PDF file a report is offered: its name, in its declaration's
    /// folder when there is one, else in the folder last used, else home.
    static QString ArquivoPdf(const QString& documento, const QString& pastaDeclaracao,
                              const QString& ultimaPasta);

    /// The print dialog's output file box, wide enough for `arquivo`.
    static void AlargaArquivoSaida(QPrintDialog& dialogo, const QString& arquivo);

private:
    /// The sheets the destination offers that a report keeps.
    static QList<QPageSize::PageSizeId> PapeisDe(const QString& destino);

    QString m_atual;
    QHash<QString, QPageSize::PageSizeId> m_papeis; // chosen in the set-up dialog, by destination
    QString m_arquivoPdf; // the file the last print dialog named for the PDF destination
    QString m_documento;  // the next job's report and its declaration's folder
    QString m_pastaDocumento;
};

} // namespace zorv

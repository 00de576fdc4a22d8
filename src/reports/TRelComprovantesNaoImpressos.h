#pragma once

#include <QImage>
#include <QString>

#include "model/TArquivoTexto.h"
#include "reports/TGeradorRelatorio.h"

namespace zorv {

/// "Comprovantes de rendimentos não impressos": the beneficiaries the
/// statement run left out, read from its list file (masked NI, ";", name),
/// one line each. Lines without ";" are skipped; a file without a usable
/// line gives no page.
class TGeradorComprovantesNaoImpressos : public TGeradorRelatorio {
public:
    /// Reads `arquivo` (open for reading, not owned); `total` is the number
    /// of lines announced, for the progress figure.
    TGeradorComprovantesNaoImpressos(TArquivoTexto& arquivo, const QString& niDeclarante, int total);

    TConfiguracaoPagina Configuracao() const override;
    void Prepara(TConstrutorRelatorio& construtor) override;
    bool ProduzRegistro(TConstrutorRelatorio& construtor) override;
    int Progresso() const override;

    /// The next line holding ";": the number before the first ";", the name
    /// after it. False at the end of the file.
    bool LeProximaLinha(QString& ni, QString& nome);

    static QString NomeInstancia() { return QStringLiteral("FoRelComprRendNaoImp"); }
    /// The list file: ImprComp.err in the error folder.
    static QString NomeArquivo();

private:
    TArquivoTexto& m_arquivo;
    QString m_declarante;
    int m_total;
    int m_impressas = 0;
    bool m_fim = false;
    qreal m_largura = 0;
    QImage m_logo;
};

/// Previews or prints the list of the statements not printed; `total` lines
/// were written to it.
void ImprimeComprovantesNaoImpressos(const QString& niDeclarante, bool visualizar, int total);

} // namespace zorv

/*
 * Stands between the reports and the printer service in use: impressoras() picks that service, or
 * a fixed one without printers, and the free functions that need a printer go through it. Printing
 * opens a job, sends the pages in order and ends the job, whether the caller names a destination
 * or uses the current printer. The rest maps numeric paper codes to Qt sheet sizes and back,
 * falling back to Letter, code 1.
 */
#include "reports/IImpressoras.h"

#include <stdexcept>

#include <QFileInfo>

#include "model/TErro.h"
#include "platform/hooks/UiHooks.h"
#include "reports/TServicosRelatorio.h"

namespace zorv {

namespace {

// Null object for when no service is set: it reports itself unavailable, and opening a job fails
// with the no-printer message, so callers need no null check on the service.
class SemImpressoras final : public IImpressoras {
public:
    QStringList Destinos() override { return {}; }
    QString Padrao() override { return {}; }
    QString Atual() override { return {}; }
    void SetAtual(const QString&) override {}
    bool Indisponivel() override { return true; }
    int Papel() override { return 1; }
    bool DialogoImpressao(TPedidoImpressao&, int, int) override { return false; }
    std::unique_ptr<ITrabalhoImpressao> AbreTrabalho(const QString&, QString& erro) override {
        erro = TErro::FormataMensagem(Msg::SemImpressoraInstalada, {});
        return nullptr;
    }
};

} // namespace

IImpressoras& impressoras() {
    // Holds nothing: the same answers for every caller.
    static SemImpressoras nenhuma;
    // Looked up on each call, so a service set or replaced later is picked up.
    IImpressoras* emUso = TServicosRelatorio::EmUso().Impressoras;
    return emUso ? *emUso : nenhuma;
}

namespace {

// Every page, then the job's end: false with the first failure's words.
bool imprimeTudo(ITrabalhoImpressao& trabalho, const std::vector<PaginaPtr>& paginas, QString& erro) {
    for (const PaginaPtr& pagina : paginas) {
        if (!trabalho.Imprime(*pagina)) {
            // The words are taken before the job is ended, so that ending it cannot replace the
            // first failure's message.
            erro = trabalho.Erro();
            trabalho.Termina();
            return false;
        }
    }
    // A job may still fail at its end after accepting each page, so success is not reported before
    // this.
    if (!trabalho.Termina()) {
        erro = trabalho.Erro();
        return false;
    }
    return true;
}

} // namespace

bool IImpressoras::ImprimePaginas(const std::vector<PaginaPtr>& paginas, const QString& destino,
                                  QString& erro, QString* recusado) {
    erro.clear();
    if (recusado)
        recusado->clear();
    std::unique_ptr<ITrabalhoImpressao> trabalho = AbreTrabalho(destino, erro);
    if (!trabalho)
        return false;
    if (imprimeTudo(*trabalho, paginas, erro))
        return true;
    // Read while the job still exists. When no job could be opened, recusado stays empty.
    if (recusado)
        *recusado = trabalho->ArquivoRecusado();
    return false;
}

QString ImpressoraPadrao() {
    return impressoras().Padrao();
}

bool ImpressoraIndisponivel() {
    return impressoras().Indisponivel();
}

std::unique_ptr<ITrabalhoImpressao> AbreImpressoraAtual(const QString& documento, const QString& pasta) {
    QString erro;
    impressoras().ProximoDocumento(documento, pasta);
    auto trabalho = impressoras().AbreTrabalho(impressoras().Atual(), erro);
    // Null with a message is an error and throws; null without one is returned, and the caller
    // stops quietly.
    if (!trabalho && !erro.isEmpty())
        throw std::runtime_error(erro.toStdString());
    return trabalho;
}

bool ImprimeNaImpressoraAtual(const std::vector<PaginaPtr>& paginas, const QString& documento,
                              const QString& pasta) {
    QString nome = documento;
    QString onde = pasta;
    // Each round opens a new job and starts again from the first page. The loop ends when the
    // pages are printed, no job is opened or an error is thrown.
    for (;;) {
        std::unique_ptr<ITrabalhoImpressao> trabalho = AbreImpressoraAtual(nome, onde);
        if (!trabalho)
            return false;
        QString erro;
        if (imprimeTudo(*trabalho, paginas, erro))
            return true;
        const QFileInfo recusado(trabalho->ArquivoRecusado());
        // With no refused file there is nothing to ask again about, so the failure is thrown.
        // Otherwise the next round starts from that file's name and folder: /tmp/a.b.pdf gives
        // "a.b" and /tmp.
        if (recusado.filePath().isEmpty())
            throw std::runtime_error(erro.toStdString());
        uiHooks().showMessage(erro, QStringLiteral("Erro"), UiHooks::IconError);
        nome = recusado.completeBaseName();
        onde = recusado.absolutePath();
    }
}

TInformacaoImpressora LeInformacaoImpressora() {
    IImpressoras& servico = impressoras();
    TInformacaoImpressora info;
    info.nome = servico.Atual();
    info.disponivel = !info.nome.isEmpty() && !servico.Indisponivel();
    info.papel = servico.Papel();
    return info;
}

int AjustaTamanhoPapel(int codigoPapel) {
    // A4, code 9, stays as it is; 15 or 0 becomes 1, Letter.
    const bool mantido = (codigoPapel >= 2 && codigoPapel <= 14) || (codigoPapel >= 24 && codigoPapel <= 26);
    return mantido ? codigoPapel : 1;
}

void AjustaTamanhoPapel(TConfiguracaoPagina& pagina) {
    pagina.tamanho = TamanhoPapel(AjustaTamanhoPapel(impressoras().Papel()));
}

namespace {
// The paper codes a report keeps, by their sheet sizes.
struct Papel {
    int codigo;
    QPageSize::PageSizeId tamanho;
};
// Searched in both directions with the first match winning, so a code or size entered twice would
// make its later row unreachable in that direction. Codes kept by AjustaTamanhoPapel belong here.
constexpr Papel kPapeis[] = {
    {1, QPageSize::Letter},    {2, QPageSize::LetterSmall},
    {3, QPageSize::Tabloid},   {4, QPageSize::Ledger},
    {5, QPageSize::Legal},     {6, QPageSize::Statement},
    {7, QPageSize::Executive}, {8, QPageSize::A3},
    {9, QPageSize::A4},        {10, QPageSize::A4Small},
    {11, QPageSize::A5},       {12, QPageSize::JisB4},
    {13, QPageSize::JisB5},    {14, QPageSize::FanFoldGermanLegal}, // folio, 8.5 x 13 in
    {24, QPageSize::AnsiC},    {25, QPageSize::AnsiD},
    {26, QPageSize::AnsiE},
};
} // namespace

QPageSize::PageSizeId TamanhoPapel(int codigoPapel) {
    for (const Papel& p : kPapeis)
        if (p.codigo == codigoPapel)
            return p.tamanho;
    // Codes outside the table are looked up as Windows paper ids; Custom means Qt knows no such
    // id.
    const QPageSize::PageSizeId id = QPageSize::id(codigoPapel);
    return id == QPageSize::Custom ? QPageSize::Letter : id;
}

QList<QPageSize::PageSizeId> PapeisMantidos() {
    QList<QPageSize::PageSizeId> lista;
    for (const Papel& p : kPapeis)
        if (AjustaTamanhoPapel(p.codigo) == p.codigo)
            lista.append(p.tamanho);
    return lista;
}

int CodigoPapel(QPageSize::PageSizeId tamanho) {
    for (const Papel& p : kPapeis)
        if (p.tamanho == tamanho)
            return p.codigo;
    // Qt gives 0 for sizes without a Windows id, and those become Letter's code.
    const int codigo = QPageSize::windowsId(tamanho);
    return codigo > 0 ? codigo : 1;
}

} // namespace zorv

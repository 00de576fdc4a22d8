#pragma once

#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

#include "reports/TPagina.h"

namespace zorv {

/// What the print dialog answers.
struct TPedidoImpressao {
    enum class Faixa { Tudo, Selecao, Paginas };
    Faixa faixa = Faixa::Tudo;
    int de = 1;
    int ate = 1;
    QString impressora;  // the destination chosen
    QString documento{}; // the report's name, the file's name when it goes to a PDF
    QString pasta{};     // the declaration's folder, where its PDF goes first
    QString arquivo{};   // the PDF file: offered when set (one that failed), the one chosen
};

/// A print job on one destination, fed one page at a time.
class ITrabalhoImpressao {
public:
    virtual ~ITrabalhoImpressao() = default;
    /// False when the destination failed; Erro says why.
    virtual bool Imprime(const TPagina& pagina) = 0;
    /// Ends the job; false when the destination failed.
    virtual bool Termina() = 0;
    virtual QString Erro() const = 0;
    /// The file a PDF job failed to write (a full disk, say; the file stays
    /// as it was), for the user to choose another; empty for any other end.
    virtual QString ArquivoRecusado() const { return {}; }
};

/// The printers as the reports see them. The program's services put the
/// system's in use (`TUsoRelatorios`); tests put in a fake. Every service offers at least the PDF
/// destination, so a machine without printers still prints to a file.
class IImpressoras {
public:
    virtual ~IImpressoras() = default;

    /// The destinations, printers first; empty when there is none at all.
    virtual QStringList Destinos() = 0;
    /// The system's default destination; the PDF one when the system names none.
    virtual QString Padrao() = 0;
    /// The destination reports print on, until the user picks another.
    virtual QString Atual() = 0;
    virtual void SetAtual(const QString& destino) = 0;
    /// The current destination reports itself stopped, offline or in error.
    virtual bool Indisponivel() = 0;
    /// The current destination's paper, as a DMPAPER code.
    virtual int Papel() = 0;
    /// The print dialog: range (all, the page on screen, from-to within
    /// 1..paginas) and destination; false when cancelled.
    virtual bool DialogoImpressao(TPedidoImpressao& pedido, int paginaAtual, int paginas) = 0;
    /// Opens a job on a destination (a PDF one asks for the file name);
    /// null with `erro` set when it cannot, or empty `erro` when the user cancelled.
    virtual std::unique_ptr<ITrabalhoImpressao> AbreTrabalho(const QString& destino, QString& erro) = 0;
    /// The report the next job prints and its declaration's folder (empty:
    /// none): a PDF destination offers a file of that name there.
    virtual void ProximoDocumento(const QString& documento, const QString& pasta) {
        static_cast<void>(documento);
        static_cast<void>(pasta);
    }

    /// Prints the pages on the destination; false with `erro` on failure
    /// (an empty `erro` means the user cancelled), and `recusado` the file a
    /// PDF failed to write.
    bool ImprimePaginas(const std::vector<PaginaPtr>& paginas, const QString& destino, QString& erro,
                        QString* recusado = nullptr);
};

/// The printers in use (never null: a service with no destination while
/// none is in use).
IImpressoras& impressoras();

/// The default printer's name; empty when there is no destination at all.
QString ImpressoraPadrao();
/// The current printer reports itself not available.
bool ImpressoraIndisponivel();
/// Opens a job on the current printer for the report `documento` of the
/// declaration in `pasta`; null when the user cancelled the file it goes to,
/// std::runtime_error with the reason when it cannot.
std::unique_ptr<ITrabalhoImpressao> AbreImpressoraAtual(const QString& documento = {},
                                                        const QString& pasta = {});
/// Prints `paginas` on the current printer as `AbreImpressoraAtual` opens
/// it. A PDF that fails while being written is said and the save box opens
/// again, offered it, until the pages are written or the box is cancelled.
/// False when the user cancelled; std::runtime_error with the reason of any
/// other failure.
bool ImprimeNaImpressoraAtual(const std::vector<PaginaPtr>& paginas, const QString& documento = {},
                              const QString& pasta = {});

/// What the current printer tells of itself.
struct TInformacaoImpressora {
    QString nome;
    bool disponivel = false;
    int papel = 1; // DMPAPER code
};
TInformacaoImpressora LeInformacaoImpressora();

/// The paper code a report keeps: 2 to 14 and 24 to 26 unchanged, any other
/// becomes 1 (letter).
int AjustaTamanhoPapel(int codigoPapel);
/// The report's page takes the current printer's paper, adjusted.
void AjustaTamanhoPapel(TConfiguracaoPagina& pagina);
/// The page size of a DMPAPER code (Letter for codes it does not know).
QPageSize::PageSizeId TamanhoPapel(int codigoPapel);
/// The DMPAPER code of a page size (1, letter, when it has none).
int CodigoPapel(QPageSize::PageSizeId tamanho);
/// The sheets a report keeps unchanged, in code order.
QList<QPageSize::PageSizeId> PapeisMantidos();

} // namespace zorv

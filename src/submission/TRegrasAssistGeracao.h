#pragma once

#include <functional>

#include <QString>

namespace zorv {

class TColecaoZorv;
class TZorv;

/// The generation wizard's rules without its widgets: what the state box
/// accepts, the check of the destination folder, where each page leads, and
/// what the wizard reads and records of the declaration.
class TRegrasAssistGeracao {
public:
    /// The wizard's pages. The design's receipt-number page is never reached
    /// and has no number here; its certificate notice comes ninth.
    enum Pagina {
        PgUF = 1,
        PgVerificacao = 2,
        PgLocal = 3,
        PgGravacao = 4,
        PgResumo = 5,
        PgErro = 6,
        PgTransmissao = 7,
        PgPergunta = 8,
        PgCertificado = 9,
    };

    /// A letter that may be typed into the state box (either case).
    static bool LetraUFAceita(QChar c);
    /// One of the 27 state codes (upper-cased before the test).
    static bool UFValida(const QString& texto);

    /// What the filesystem of a folder says (its nearest existing ancestor's).
    struct Midia {
        bool pronta = true;
        bool somenteLeitura = false;
    };
    using FnMidia = std::function<Midia(const QString& pasta)>;
    static Midia MidiaDe(const QString& pasta);

    static QString TextoSemNome();
    static QString TextoUnidade();
    static QString TextoCaminhoInvalido();
    static QString TextoCd();
    static QString TextoMidia(const QString& pasta);

    /// Checks the folder box and creates the folder with its parents. Empty
    /// when the folder can take the file; otherwise the error to show.
    static QString VerificaCaminho(const QString& caixa, const FnMidia& midia = MidiaDe);

    /// Leaving the verification: its texts and the page it leads to.
    static QString TextoComErros();
    static QString TextoVerificacaoCancelada();
    static int DestinoVerificacao(int erros, bool semPendencias, QString& texto);

    /// After the write: the page it leads to and, for page 6, the text of
    /// the error label (and whether the receipt text leads it).
    struct Destino {
        int pagina = PgErro;
        QString texto;
        bool primeiraParte = false;
    };
    static QString TextoReciboExiste();
    /// Not enough room for the file in `pasta` (message 99), and what to do.
    static QString TextoSemEspaco(const QString& pasta);
    /// The file could not be made in `pasta`, and what to do (the writer's
    /// own text, with the system's cause, when it gave one).
    static QString TextoNaoCriado(const QString& pasta);
    static Destino DestinoGravacao(bool erroGravacao, const QString& textoErro, int codigo,
                                   const QString& pastaArquivo);

    /// The declaration's database file, which the writer reads.
    static QString ArquivoBanco(const TZorv& zorv);
    /// Records that the declaration's file was written, and when, in the
    /// declaration's own file and in the catalogue, so the lists show it
    /// whether or not it is transmitted now; a failure is said and the
    /// wizard goes on.
    static void MarcaGravada(TColecaoZorv& colecao, TZorv& zorv);

    /// The summary of the written declaration, one item per line.
    static QString Resumo(const QString& ano, const QString& niMascarado, const QString& nome,
                          const QString& pasta);
};

} // namespace zorv

#pragma once

#include <QString>

namespace zorv {

/// The transmission wizard's rules without its widgets: the folder check on
/// leaving the first page, the folder update and the routing of its pages.
class TRegrasAssistTransmissao {
public:
    enum Pagina { PgInicio = 1, PgPesquisa = 2, PgTransmissao = 3, PgCertificado = 4 };

    /// The folder searched by default, with a final separator.
    static QString PastaPadrao();
    /// Leaving the first page: an empty folder asks 304 (yes takes the
    /// standard folder), the standard folder is created when missing, and
    /// any other missing folder shows 281. True when the wizard may go on;
    /// `pasta` may change.
    static bool ValidaPasta(QString& pasta);
    /// The folder box names no existing folder: asks whether to take the
    /// standard folder; true (and `pasta` changed) on yes.
    static bool TrocaPorPadrao(QString& pasta);
    /// The search must run again: the box differs from the searched folder.
    static bool PastaMudou(const QString& caixa, const QString& pesquisada);
    /// The page after the first: the certificate page when it is ticked.
    static int ProximaDoInicio(bool certificado) { return certificado ? PgCertificado : PgPesquisa; }
};

} // namespace zorv

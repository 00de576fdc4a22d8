#pragma once

#include <QString>
#include <QStringList>

namespace zorv {

class TColecaoZorv;
class TZorv;

/// The rules of the change of head office of a company's declaration: the
/// declaration chosen is loaded, the user types a new order number and check
/// digits, and the declaration is stored under the new CNPJ through the
/// catalogue (which renames its file and rewrites its header).
class TAlteracaoCnpj {
public:
    /// What leaving the check-digit edit did.
    enum class Validacao {
        NaoValidado, ///< the check digits were not changed: nothing checked
        Recusado,    ///< refused (any message shown)
        Aceito       ///< the new number is the declarant's: Next may be used
    };

    TAlteracaoCnpj(TColecaoZorv& colecao, TZorv& zorv);

    /// Before the list is shown: the declaration object is emptied.
    void PreparaLista();
    /// Loads the declaration of a catalogue row (number without check digits,
    /// calendar year) and opens its file as the opening does
    /// (`TAberturaDeclaracao::Carrega`). A refused number or file is shown;
    /// false then, with nothing loaded.
    bool CarregaDeclaracao(const QString& nrPfPj, const QString& ano);

    /// Leaving the order-number edit, with the five parts as typed.
    void SaiOrdem(const QStringList& partes);
    /// Leaving the check-digit edit, with the five parts as typed.
    Validacao SaiDigitos(const QStringList& partes);

    /// Stores the declaration under its new number; answers the text of the
    /// result page.
    QString Altera();

    /// A 14-digit number cut as the five edits show it (2, 3, 3, 4, 2).
    static QStringList Partes(const QString& ni);
    /// A number masked 99.999.999/9999-99 (other lengths unchanged).
    static QString Mascara(const QString& ni);

    TZorv& Declaracao() { return m_zorv; }

    QString NiOriginal;
    QString NiNovo;
    bool OrdemAlterada = false;
    bool DigitosAlterados = false;

private:
    TColecaoZorv& m_colecao;
    TZorv& m_zorv;
};

} // namespace zorv

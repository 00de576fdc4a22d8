#pragma once

#include <QString>
#include <QStringList>

#include "reports/CodigoRelatorio.h"

namespace zorv {

class TArquivoIni;

/// Helper of the report wizard: what a print request becomes without any
/// window. The kind (1 to 10, the print menu's entries) and whether a
/// declaration is open decide whether the wizard is shown, at which page it
/// starts and which result code it answers; the options travel between the
/// data folder's Zorv.ini and the wizard.
class TRegrasAssistRelatorios {
public:
    /// The options the settings file keeps.
    struct Opcoes {
        bool Visualizar = true;                           // [Relatorio] Impressao
        QString Ordenacao = QStringLiteral("Alfabetica"); // [Beneficiarios] Ordenacao
    };

    TRegrasAssistRelatorios(int tipo, bool declaracaoAberta);

    int Tipo() const { return m_tipo; }
    bool DeclaracaoAberta() const { return m_aberta; }

    /// The report a kind leads to, by its preview code; Nenhum outside 1 to 10.
    static Rel Relatorio(int tipo);
    /// The title the main form passes for the kind ("" for kind 4).
    static QString Titulo(int tipo);
    /// "Impressão", or "Impressão - " and the title.
    static QString Legenda(const QString& titulo);
    /// The help context of the kind; 0 keeps the form's own.
    int ContextoAjuda() const;
    /// The state the wizard starts in: 2 declaration grid, 3 saved files,
    /// 4 beneficiary search, 6 location of the saved files, 1 otherwise.
    int EstadoInicial() const;
    /// The wizard is shown (modally) for this request.
    bool Exibe() const;
    /// The answer: Nenhum after Cancel, else the kind's preview code, or its
    /// print code with "Imprimir" in the settings; kind 2 answers Recibo only
    /// with a saved file chosen.
    Rel Resultado(bool cancelado, int arquivosEscolhidos) const;

    /// Zorv.ini of the data folder.
    static QString CaminhoIni();
    /// Reads the options; a missing key or an unknown value keeps the default.
    void BuscaInformacaoIni(const TArquivoIni& ini);
    /// Writes the order and the presentation, and the kind's own key.
    void GravaDadosIni(TArquivoIni& ini) const;

    Opcoes Opcao;

private:
    int m_tipo;
    bool m_aberta;
};

} // namespace zorv

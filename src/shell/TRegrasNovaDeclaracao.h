#pragma once

#include <array>

#include <QString>

namespace zorv {

class TColecaoZorv;
class TZorv;

/// The rules of the new-declaration dialog, without widgets: what the
/// controls show by nature and kind, the checks of the number, the year and
/// the other establishments against the catalogue, and the creation. The
/// dialog copies its controls into `Escolhas` and applies what comes back.
class TRegrasNovaDeclaracao {
public:
    /// The indicator boxes, top to bottom.
    enum Indicador { PlanoSaude, FundoClube, Depositario, Remessa, Ostensivo, Copa, ServicoNotarial };
    static constexpr int QuantidadeIndicadores = 7;
    using Marcas = std::array<bool, QuantidadeIndicadores>;

    /// Where the focus goes after a refusal.
    enum class Campo { Nenhum, Ni, Nome, Natureza };

    /// What the controls hold.
    struct Escolhas {
        QString ni; ///< digits as typed
        QString nome;
        QString ano = QStringLiteral("2012");
        bool sim = false;
        int tipoEvento = 0;
        QString dataEvento; ///< "dd/MM/yyyy" or empty
        int natureza = -1;  ///< nature code, -1 none chosen
        Marcas marcas{};
    };

    /// The other-establishment rule's outcome.
    enum class Estabelecimento {
        Nenhum,   ///< no other establishment of the company this year
        Recusado, ///< one exists and this nature may not share it (243 shown)
        Travado   ///< nature 1 or 2: its nature and indicators were copied
    };

    TRegrasNovaDeclaracao(TZorv& zorv, TColecaoZorv& colecao);

    /// Person (kind 1, nature 9) or company (kind 2).
    void SetPessoaFisica(bool pf);
    bool PessoaFisica() const { return m_pf; }

    /// The boxes shown for a company's nature (none for -1); a person's set.
    static Marcas IndicadoresVisiveis(bool pf, int natureza);
    /// A person's health-plan box only while the notarial box is ticked.
    static bool PlanoSaudeHabilitado(bool pf, bool servicoNotarial);
    static bool OkHabilitado(bool pf, const QString& ni, const QString& nome, int natureza);
    /// A typed "d/mm/yyyy" of another year becomes "dd/mm/2013" ("0" as day: "01").
    static QString CompletaData(const QString& texto);
    /// The number padded to 11 or 14 digits.
    QString NiCompleto(const QString& digitos) const;

    /// Nature 8 warns (141); the code becomes the declaration's nature.
    void MudaNatureza(int natureza);
    /// Stores the year; 2013 tells that it must be a special situation
    /// (142 or 29). Answers whether "Sim" is forced.
    bool MudaAno(const QString& ano);
    /// The catalogue checks after the year changed (the number must be stored).
    Estabelecimento VerificaAno();
    /// Leaving the number: empty or invalid is refused (message shown, false).
    bool SaiNi(const QString& digitos, Estabelecimento& estabelecimento);
    /// The other-establishment rule on the stored number and year.
    Estabelecimento RegraOutroEstabelecimento();
    /// The declaration's current indicators, as the boxes show them.
    Marcas MarcasDaDeclaracao() const;

    /// OK: every check, the question and the creation. True when created;
    /// otherwise `foco` says where the dialog puts the focus.
    bool Confirma(const Escolhas& e, Campo& foco);

private:
    void AplicaMarcas(const Marcas& m);
    QString TextoNatureza() const;

    TZorv& m_zorv;
    TColecaoZorv& m_colecao;
    bool m_pf = false;
};

} // namespace zorv

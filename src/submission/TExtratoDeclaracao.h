#pragma once

#include <array>

#include <QList>
#include <QString>
#include <QStringList>

#include "model/TErro.h"

namespace zorv {

/// A field of a delivered file that must be a number and is not.
class ECampoNaoNumerico : public TErro {
public:
    ECampoNaoNumerico() : TErro(Msg::ReciboCorrompido) {}
};

/// What the delivery receipt summarises of a written declaration file,
/// read from the file itself: the header, declarant and responsible person,
/// the 34 extract lines, the list of funds and the control value.
/// Amounts are whole cents, added exactly.
class TExtratoDeclaracao {
public:
    static constexpr int Linhas = 34;
    static constexpr int FundosPorLinha = 5;

    /// Reads the file from its first line; raises EContribuinteInvalido for
    /// a number that is not a valid CPF or CNPJ and ECampoNaoNumerico for an
    /// amount that is not a number. False when the file cannot be opened.
    bool LeDeclaracao(const QString& nomeArquivo);

    /// The MD5 of the data part in Base64, or "Erro no Calculo!".
    static QString CalculaHashDeclaracao(const QString& nomeArquivo);
    /// The hash the envelope carries, or "Erro de leitura!".
    static QString LeHashEnvelope(const QString& nomeArquivo);
    static bool ComparaHash(const QString& calculado, const QString& gravado) { return calculado == gravado; }

    /// Extract line n (1 to 34) as printed.
    QString TextoLinha(int n) const;
    /// Count or cents of extract line n.
    qint64 Valor(int n) const { return n >= 1 && n <= Linhas ? m_linhas[std::size_t(n)] : 0; }
    /// The funds block prints for a person never, for a company of nature
    /// "0", "3", "4" or "8" only.
    bool ImprimeFundos() const;

    // Header.
    QString anoReferencia, anoCalendario, retificadora, exercicio;
    /// "Tipo: Retificadora" or "Tipo: Original".
    QString TextoTipo() const;
    bool Ordinaria() const { return anoReferencia != anoCalendario; }

    // Declarant.
    QChar tipoPessoa = u'F'; // 'F' person, 'J' company
    QString ni;              // as in the file
    QString niFormatado;
    QString nome, nome1, nome2; // whole, first 70, the rest
    QString natureza;           // first character of the legal nature
    QString situacaoEspecial;   // "Extinção", ... ; empty for an ordinary declaration
    QString textoDataEvento;    // "Data do evento: dd/mm/yyyy"; empty when ordinary
    QString dataEvento;         // dd/mm/yyyy
    QString tipoEvento;

    // Responsible person.
    QString respCpf, respNome, respDdd, respFone, respRamal, respFax, respEmail;

    /// Rows of up to five masked CNPJs, in order of first appearance.
    QList<QStringList> fundos;

    /// The ten digits of controle_qxa and the masked receipt number.
    QString controle, recibo;

private:
    void leCabecalho(const QStringList& campos);
    void leResponsavel(const QStringList& campos);
    void leDeclarante(const QStringList& campos);
    void incluiFundo(const QString& linha);
    void somaValoresMensais(const QStringList& campos, int destino);

    std::array<qint64, Linhas + 1> m_linhas{};
};

/// "yyyymmdd" as "dd/mm/yyyy".
QString DataDoArquivo(const QString& aaaammdd);
/// Whole cents as "#,##0.00" in the program's format.
QString FormataCentavos(qint64 centavos);

} // namespace zorv

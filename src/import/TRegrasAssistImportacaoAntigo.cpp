/*
 * Turns lines of the older fixed-width layout into header fields, preview cells and record types,
 * and settles what the wizard's pages accept. Nothing is kept between calls: every result comes
 * from the arguments alone. Positions count from 1, and the two local helpers convert them to
 * string indexes. The record type at position 9 decides how a line is read, and a value record
 * also needs the format year passed in, because its columns can shift.
 */
#include "import/TRegrasAssistImportacaoAntigo.h"

#include <QFileInfo>

#include "model/Util.h"

namespace zorv {

namespace {

// The piece at position `inicio` (from 1) of `tamanho` characters.
QString pos(const QString& linha, int inicio, int tamanho) {
    // A line that ends early gives a shorter or empty piece, so short records yield blank cells
    // and do not fail.
    return linha.mid(inicio - 1, tamanho);
}

// Unlike `pos`, this indexes directly, so the length test must come first; a blank stands for any
// position past the end. `posicao` must be at least 1.
QChar em(const QString& linha, int posicao) {
    return posicao <= linha.size() ? linha.at(posicao - 1) : QChar(u' ');
}

} // namespace

TRegrasAssistImportacao::TAvaliacaoNome TRegrasAssistImportacaoAntigo::AvaliaNome(const QString& nome) {
    TRegrasAssistImportacao::TAvaliacaoNome a = TRegrasAssistImportacao::AvaliaNome(nome);
    // Only the backup archive is refused here; a backup database is a name like any other.
    if (a.Mensagem == Msg::ExtensaoDbkEhCopia)
        a = {true, Msg::SemErro};
    return a;
}

TRegrasAssistImportacaoAntigo::TTipoArquivo TRegrasAssistImportacaoAntigo::TipoArquivo(const QString& nome) {
    // Only the part after the last dot counts, so "a.b.dec" becomes ".DEC". A name without an
    // extension becomes ".", matches neither list and is read as plain text.
    const QString ext = QStringLiteral(".") + QFileInfo(nome).suffix().toUpper();
    static const QStringList marcador2 = {".RFO", ".RFR", ".D90", ".D91", ".D00", ".D01"};
    static const QStringList marcador0 = {".D10", ".D11", ".DEC"};
    if (marcador2.contains(ext))
        return {true, 2};
    if (marcador0.contains(ext))
        return {true, 0};
    return {};
}

QString TRegrasAssistImportacaoAntigo::TextoDescompressao(int resultado) {
    // Every value other than 2 gets the failure text, so call this only for an expansion that did
    // not finish.
    if (resultado == 2)
        return QStringLiteral("A importação da declaração foi cancelada.");
    return QStringLiteral("A declaração não pôde ser importada, pois apresentou problemas na descompactação "
                          "do arquivo gerado.");
}

QChar TRegrasAssistImportacaoAntigo::TipoRegistro(const QString& linha) {
    return em(linha, 9);
}

bool TRegrasAssistImportacaoAntigo::RegistroValor(const QString& linha) {
    const QChar t = TipoRegistro(linha);
    return t == u'2' || t == u'5' || t == u'8';
}

bool TRegrasAssistImportacaoAntigo::LinhaProcurada(const QString& linha) {
    const QChar t = TipoRegistro(linha);
    return t == u'1' || t == u'2' || t == u'4' || t == u'5';
}

QString TRegrasAssistImportacaoAntigo::AnoFormato(const QString& linha) {
    return pos(linha, 37, 4);
}

TRegrasAssistImportacaoAntigo::TCabecalho TRegrasAssistImportacaoAntigo::LeCabecalho(const QString& linha) {
    TCabecalho c;
    const QChar situacao = em(linha, 33);
    const QChar tipo = em(linha, 34);
    // All four marks must match, with "ZORV" at 24-27 in any letter case. Otherwise the caller
    // gets the defaults, with an empty year and kind 0.
    c.Valido = TipoRegistro(linha) == u'1' && pos(linha, 24, 4).toUpper() == u"ZORV" &&
               (situacao == u'1' || situacao == u'2') && (tipo == u'1' || tipo == u'2');
    if (!c.Valido)
        return c;
    c.Ano = pos(linha, 28, 4);
    c.Tipo = tipo == u'1' ? 1 : 2;
    c.NiCompleto = pos(linha, 10, 14);
    // A person's 11 digits sit at the right of the 14-character field, so positions 10-12 are
    // dropped: "00012345678901" gives "12345678901".
    c.Ni = c.Tipo == 1 ? pos(linha, 13, 11) : c.NiCompleto;
    c.Normal = situacao == u'1';
    c.Natureza = em(linha, 35);
    c.Depositario = em(linha, 41) == u'1';
    c.Nome = pos(linha, 43, 60).trimmed();
    return c;
}

QStringList TRegrasAssistImportacaoAntigo::CelulasRegistro(const QString& linha, const QString& anoFormato) {
    // From the 2007 format on, a type-"8" record holds a wider declarant number.
    const int d = TipoRegistro(linha) == u'8' && anoFormato >= QStringLiteral("2007") ? 3 : 0;
    QStringList c;
    c << pos(linha, 1, 8) << pos(linha, 9, 1) << pos(linha, 10, 14 + d) << pos(linha, 24 + d, 4);
    const QString tipo = pos(linha, 28 + d, 1);
    // Both widths end at the same column, 42 + d: 32 + 11 and 29 + 14 each lead to the name at 43
    // + d.
    c << tipo << (tipo == u"1" ? pos(linha, 32 + d, 11) : pos(linha, 29 + d, 14)) << pos(linha, 43 + d, 60);
    // With d = 0 the 39 amounts start at 103 and the last covers 673-687, so the two flags follow
    // at 688 and 689. Seven cells before, 39 amounts and two flags make 48.
    for (int i = 0; i < 39; ++i)
        c << ExtraiValor(linha, 103 + d + 15 * i, 15);
    c << pos(linha, 688 + d, 1) << pos(linha, 689 + d, 1);
    return c;
}

bool TRegrasAssistImportacaoAntigo::AnoForaDoIntervalo(const QString& ano) {
    // Compared as text, which orders four-digit years correctly; an empty year sorts before "2003"
    // and so counts as outside.
    return ano < QStringLiteral("2003") || ano > QStringLiteral("2010");
}

QStringList TRegrasAssistImportacaoAntigo::AnosCalendario(const QString& anoPrograma) {
    // For "2010" the list is "2009", "2008", the most recent first.
    const int ano = anoPrograma.toInt();
    return {QString::number(ano - 1), QString::number(ano - 2)};
}

Msg TRegrasAssistImportacaoAntigo::ValidaDeclarante(const QString& nome, const QString& ano,
                                                    bool naturezaEscolhida, bool painelNatureza,
                                                    const QString& textoNatureza) {
    if (nome.trimmed().isEmpty())
        return Msg::NomeInvalido;
    if (ano.trimmed().size() != 4)
        return Msg::AnoCalendarioInvalido;
    // The text matters only while the nature panel is in play. Checks run in page order and the
    // first failure is the one reported.
    if (!naturezaEscolhida || (painelNatureza && textoNatureza.isEmpty()))
        return Msg::IndicadorNaturezaDeclaranteInvalido;
    return Msg::SemErro;
}

} // namespace zorv

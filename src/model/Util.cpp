/*
 * Shared helpers for message boxes, program folders, text clean-up, amounts, month names, text
 * files and the header of a declaration file. User interaction goes through uiHooks(), so the
 * functions here name no window themselves. Amounts in the rounding and tax functions are integers
 * in ten-thousandths, which avoids floating-point error. The functions that open files for the
 * user share one retry loop, while the creating one has its own because it must also make the
 * folder. The header reader differs from them: it shows no box and hands its outcome back as text.
 */
#include "model/Util.h"

#include <limits>
#include <stdexcept>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "model/MensagensZorv.h"
#include "model/TArquivoTexto.h"
#include "model/TNumeroRecibo.h"
#include "model/TTexto.h"
#include "platform/files/ArquivoRegular.h"
#include "platform/files/Folders.h"
#include "platform/hooks/UiHooks.h"
#include "platform/text/Formats.h"

namespace zorv {

// ---- Message box ------------------------------------------------------------

RespostaCaixa CaixaMensagem(const QString& msg, quint8 tipo, quint16 flags, qint32 contexto) {
    Q_UNUSED(flags);
    Q_UNUSED(contexto);
    QString titulo;
    // The information icon is the starting value; kinds 0 and 2 keep it and differ in the title
    // alone.
    int estilo = UiHooks::IconInformation;
    switch (tipo) {
    case 0:
        titulo = QStringLiteral("Aviso");
        break;
    case 1:
        titulo = QStringLiteral("Erro");
        estilo = UiHooks::IconError;
        break;
    case 2:
        titulo = QStringLiteral("Informação");
        break;
    default:
        // Any kind other than 0, 1 and 2 becomes a question, and this is the one branch that asks
        // for Yes and No buttons.
        titulo = QStringLiteral("Confirmação");
        estilo = UiHooks::IconQuestion | UiHooks::ButtonsYesNo;
        break;
    }
    // The answer is converted directly, with no mapping in between, so RespostaCaixa has to number
    // its answers as showMessage does.
    return RespostaCaixa(uiHooks().showMessage(msg, titulo, estilo));
}

void AvisoZorvInexistente(quint8 tipo) {
    QString msg = MensagemZorv(Msg::NaoConstaDeclaracao).toString();
    const QString alvo = tipo == 0   ? QStringLiteral("CPF/CNPJ.")
                         : tipo == 1 ? QStringLiteral("nome/nome empresarial.")
                                     : QStringLiteral("ano-calendário.");
    // The message is a template whose "%s" takes the search key that found nothing. A kind other
    // than 0 or 1 is reported as the calendar year.
    msg.replace(QStringLiteral("%s"), alvo);
    uiHooks().showMessage(msg, QStringLiteral("Aviso"), UiHooks::IconInformation);
}

// ---- Program folders and title ----------------------------------------------

QString DiretorioPrograma() {
    return RemoveBarraFinal(folders::programFolder());
}

QString DiretorioDados() {
    return RemoveBarraFinal(folders::dataFolder());
}

QString DiretorioTemporario() {
    return RemoveBarraFinal(folders::tempFolder());
}

// Strips trailing separators of both styles but stops at one character, so "/dados//" gives
// "/dados" and the root "/" survives. A lone backslash is the exception and becomes empty.
QString RemoveBarraFinal(const QString& caminho) {
    QString r = caminho;
    while (r.size() > 1 && (r.endsWith(u'\\') || r.endsWith(u'/')))
        r.chop(1);
    if (r == QStringLiteral("\\"))
        r.clear();
    return r;
}

QString TextoPastaNaoCriada(const QString& pasta, const QString& causa) {
    // The arg call binds to the literal alone, so a percent mark in the message before it is left
    // untouched. Both values are filled in by one call, so a "%2" inside a folder name is not
    // taken for the cause.
    return MensagemZorv(Msg::DiretorioNaoCriado).toString() +
           QStringLiteral(" (pasta %1). Escolha outra pasta, ou resolva o problema indicado na causa, "
                          "e tente novamente. Causa: %2.")
               .arg(QDir::toNativeSeparators(pasta), causa);
}

QString TextoPastaProgramaNaoCriada(const QString& pasta, const QString& causa) {
    return QStringLiteral(
               "Não foi possível criar a pasta %1, onde o programa guarda as declarações e os seus "
               "arquivos de trabalho. Dê permissão de gravação a essa pasta (ou à pasta acima "
               "dela), ou resolva o problema indicado na causa, e abra o programa novamente. "
               "Causa: %2.")
        .arg(QDir::toNativeSeparators(pasta), causa);
}

bool CriaPastaUsuario(const QString& pasta, QString& mensagem) {
    // Cleared before the attempt, so an empty message after the call means that the folder is
    // there. CriaArquivoTexto relies on this to choose its question.
    mensagem.clear();
    QString causa;
    if (folders::makeFolder(pasta, &causa))
        return true;
    mensagem = TextoPastaNaoCriada(pasta, causa);
    return false;
}

void AtualizaTitulo(const QString& nome) {
    const QString titulo = nome.isEmpty()
                               ? QStringLiteral("Zorv 2013 - Versão 1.3")
                               : QStringLiteral("Zorv 2013 - ") + nome + QStringLiteral(" - Versão 1.3");
    uiHooks().setTitle(titulo);
}

// ---- Words and characters ---------------------------------------------------

namespace {

QStringList palavras(const QString& texto) {
    // Runs of spaces count as one separator and blanks at the ends yield no word; tabs do not
    // separate.
    return texto.split(u' ', Qt::SkipEmptyParts);
}

// Accepts ASCII digits alone, unlike QChar::isDigit, which also takes the decimal digits of other
// scripts.
bool ehDigito(QChar c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

int ContaPalavras(const QString& texto) {
    return int(palavras(texto).size());
}

// Words are numbered from 1, and a number outside the text gives an empty string instead of an
// error.
QString ObtemPalavra(const QString& texto, int n) {
    const QStringList lista = palavras(texto);
    if (n < 1 || n > lista.size())
        return {};
    return lista.at(n - 1).trimmed();
}

QString PalavraCapitalizada(const QString& texto, int n) {
    QString palavra = ObtemPalavra(texto, n).toLower();
    // Two-letter words stay in lower case, so "DE" gives "de" while "MARIA" gives "Maria" and "E"
    // stays "E". The length alone decides, not a list of prepositions. The empty test protects the
    // access to the first character when the word does not exist.
    if (palavra.size() != 2 && !palavra.isEmpty())
        palavra[0] = palavra.at(0).toUpper();
    return palavra;
}

// Splits at punctuation as well as spaces and replaces the previous content of the list. With
// prepositions omitted, "MARIA DA SILVA" gives MARIA and SILVA. The comparison ignores case, but
// kept words retain their own.
void SeparaPalavras(const QString& texto, QStringList& lista, bool omitePreposicoes) {
    static const QString separadores = QStringLiteral(" ',-./:;");
    static const QStringList preposicoes = {QStringLiteral("DE"),  QStringLiteral("DA"),
                                            QStringLiteral("DO"),  QStringLiteral("DAS"),
                                            QStringLiteral("DOS"), QStringLiteral("EM")};
    lista.clear();
    auto guarda = [&](const QString& palavra, bool ultima) {
        // Empty pieces between separators are dropped, except the last one when prepositions are
        // kept: "A-" then gives "A" and an empty word, and an empty text gives one empty word.
        if (palavra.isEmpty() && !(ultima && !omitePreposicoes))
            return;
        if (omitePreposicoes && preposicoes.contains(palavra.toUpper()))
            return;
        lista.append(palavra);
    };
    QString palavra;
    for (QChar c : texto) {
        if (separadores.contains(c)) {
            guarda(palavra, false);
            palavra.clear();
        } else {
            palavra += c;
        }
    }
    // The last word has no separator after it, so it has to be stored once the loop is over.
    guarda(palavra, true);
}

bool ContemDigito(const QString& texto, bool vazioVale) {
    // The caller decides how an empty text counts, since it has no digit to find.
    if (texto.isEmpty())
        return vazioVale;
    return std::any_of(texto.begin(), texto.end(), ehDigito);
}

// An empty text passes, because no character fails the test. Callers that need at least one digit
// must check the length themselves, as ExtraiValor and LeCabecalhoDeclaracao do.
bool SoDigitos(QStringView texto) {
    return std::all_of(texto.begin(), texto.end(), ehDigito);
}

// Keeps the decimal digits of any script, so the result may hold characters that SoDigitos
// refuses; ExtraiDigitosAscii keeps 0 to 9 alone.
QString ExtraiDigitos(const QString& texto) {
    QString digitos;
    for (const QChar c : texto)
        if (c.isDigit())
            digitos += c;
    return digitos;
}

QString ExtraiDigitosAscii(const QString& texto) {
    QString digitos;
    for (const QChar c : texto)
        if (ehDigito(c))
            digitos += c;
    return digitos;
}

// Checks the characters but not their places: "--/" passes, and so does an empty text.
bool SoDigitosSeparadores(const QString& texto) {
    return std::all_of(texto.begin(), texto.end(),
                       [](QChar c) { return ehDigito(c) || c == u'-' || c == u'.' || c == u'/'; });
}

// True for an empty text too, so a blank field counts as zero here.
bool SoZeros(const QString& texto) {
    return std::all_of(texto.begin(), texto.end(), [](QChar c) { return c == u'0'; });
}

// The delimiter stays in the result: "a/b/c" cut at "/" gives "a/b/". Without a delimiter the
// whole text comes back.
QString CortaAposUltimo(const QString& texto, QChar delimitador) {
    const qsizetype p = texto.lastIndexOf(delimitador);
    return p < 0 ? texto : texto.left(p + 1);
}

QString TextoAposUltimo(const QString& texto, QChar delimitador) {
    const qsizetype p = texto.lastIndexOf(delimitador);
    // The limit of 100 characters applies only when the delimiter is absent; text after a
    // delimiter is returned at full length.
    return p < 0 ? texto.left(100) : texto.mid(p + 1);
}

QString TextoAposDados(const QString& caminho) {
    // Position of "DADOS" (from 1; 0 when absent) plus 6, as a 1-based start.
    const qsizetype p = caminho.indexOf(QStringLiteral("DADOS")) + 1;
    // In "C:\DADOS\X" the position is 4, so the copy starts at the tenth character and gives "X",
    // having skipped the separator too. When "DADOS" is absent, the copy starts at the sixth
    // character. The search is case-sensitive, and the result has at most 30 characters.
    return caminho.mid(p + 6 - 1, 30);
}

// ---- Filling ----------------------------------------------------------------

QString InteiroComZeros(qint64 numero, int largura) {
    // The width is a minimum: 7 in width 3 gives "007", while 1234 in width 3 stays whole.
    QString texto = QString::number(numero);
    if (texto.size() < largura)
        texto.prepend(QString(largura - texto.size(), u'0'));
    return texto;
}

QString CompletaZerosEsquerda(const QString& texto, int largura) {
    QString t = texto.trimmed();
    // Trimming counts towards the width, but the trimmed text is used only when zeros are added. "
    // 12 " in width 4 gives "0012"; in width 2 it comes back with its blanks.
    if (t.size() >= largura)
        return texto;
    return QString(largura - t.size(), u'0') + t;
}

QString ZerosEsquerda(const QString& texto, int largura) {
    const QString t = texto.trimmed();
    // Follows the same rule as CompletaZerosEsquerda: a text that already fills the width is
    // returned untrimmed.
    if (largura - t.size() <= 0)
        return texto;
    return QString(largura - t.size(), u'0') + t;
}

QString PreencheCaracter(const QString& texto, int largura, QChar caracter, bool aEsquerda) {
    QString t = texto;
    if (t.size() < largura) {
        const QString enchimento(largura - t.size(), caracter);
        t = aEsquerda ? enchimento + t : t + enchimento;
    }
    // The result has exactly the asked width. A longer text loses its right end whichever side is
    // filled, and a negative width is taken as zero.
    return t.left(std::max(largura, 0));
}

// ---- Normalisation ----------------------------------------------------------

namespace {

// One folding rule: every character in letras is replaced by alvo, an unaccented capital.
struct Dobra {
    QStringView letras;
    char16_t alvo;
};

// The letters names are written without accents.
constexpr Dobra kDobraNome[] = {{u"ÀÁÂÃàáâã", u'A'}, {u"Çç", u'C'},     {u"ÉÊéê", u'E'},
                                {u"Íí", u'I'},       {u"ÓÔÕóôõ", u'O'}, {u"ÚÜúü", u'U'}};
// The wider folding of the searches.
constexpr Dobra kDobraBusca[] = {{u"ÀÁÂÃÄÅàáâãäå", u'A'}, {u"Çç", u'C'},  {u"ÈÉÊËèéêë", u'E'},
                                 {u"ÌÍÎÏìíîï", u'I'},     {u"Ññ", u'N'},  {u"ÒÓÔÕÖòóôõö", u'O'},
                                 {u"ÙÚÛÜùúûü", u'U'},     {u"ŸÝýÿ", u'Y'}};

// Returns the target of the first group that holds the character, or senao when none does. That
// last argument is where the two callers differ: names keep an unknown character, searches turn it
// into a space.
template <std::size_t N> char16_t dobra(char16_t c, const Dobra (&tabela)[N], char16_t senao) {
    for (const Dobra& d : tabela) {
        if (d.letras.contains(QChar(c)))
            return d.alvo;
    }
    return senao;
}

} // namespace

// Converts to capitals, folds accents and collapses repeated spaces in a single pass. Characters
// outside the name table, such as "È", are kept as they are.
QString NormalizaNome(const QString& texto, bool trataApostrofo) {
    QString s = TTexto::Apara(texto);
    qsizetype i = 0;
    while (i < s.size()) {
        const char16_t c = s.at(i).unicode();
        char16_t r = c;
        if (c >= u'a' && c <= u'z')
            r = char16_t(c - u'a' + u'A');
        else if (c == u'\'')
            r = trataApostrofo ? u' ' : c;
        else if (c >= 0x80) // the table holds accented letters only
            r = dobra(c, kDobraNome, c);
        // The new character is written before the space test, so a space made from an apostrophe
        // also merges with the one before it: "D ' AVILA" gives "D AVILA" when apostrophes are
        // treated.
        s[i] = QChar(r);
        if (r == u' ' && i > 0 && s.at(i - 1) == u' ')
            s.remove(i, 1);
        else
            ++i;
    }
    return s;
}

// Works in place, one character for one, so the length and the positions do not change. A
// character beyond ASCII that the search table lacks becomes a space.
void MaiusculasSemAcento(QString& texto) {
    for (QChar& ch : texto) {
        const char16_t c = ch.unicode();
        if (c >= u'a' && c <= u'z')
            ch = QChar(char16_t(c - u'a' + u'A'));
        else if (c >= 128)
            ch = QChar(dobra(c, kDobraBusca, u' '));
    }
}

// ---- Numbers ----------------------------------------------------------------

QString ExtraiValor(const QString& linha, int inicio, int tamanho) {
    // The start is counted from 1, and values below that are raised to 1. The cut at 15 characters
    // also keeps the number well within qint64.
    const QString texto = linha.mid(std::max(inicio, 1) - 1, std::max(tamanho, 0)).left(15);
    // A field with anything but digits is returned as read, so the caller may get text that is not
    // an amount.
    if (texto.isEmpty() || !SoDigitos(texto))
        return texto;
    bool ok = false;
    const qint64 centavos = texto.toLongLong(&ok);
    if (!ok)
        return {};
    return formats::formatScaled(centavos, 2, 2, false);
}

// Adds two amounts and rounds the sum to the decimals that the precision allows. Rounding works on
// the unsigned magnitude and puts the sign back at the end, so halves move away from zero and even
// the lowest qint64 has a magnitude.
qint64 SomaArredondada(quint8 precisao, quint8 decimais, qint64 a, qint64 b) {
    const auto falha = [] { return std::runtime_error("Erro na totalização dos valores."); };
    qint64 soma = 0;
    // Signed overflow is undefined in C++, so the sum is checked as it is made instead of
    // afterwards.
    if (__builtin_add_overflow(a, b, &soma))
        throw falha();
    // Digits left of the decimal point decide how many decimals the precision
    // leaves; amounts hold four decimals, so at most four can be kept.
    const quint64 absoluto = soma < 0 ? 0 - quint64(soma) : quint64(soma);
    int inteiros = 0;
    for (quint64 r = absoluto / 10000; r > 0; r /= 10)
        ++inteiros;
    // With precision 4 and 2 decimals, 1234567 (123.4567) has three integer digits, which leaves
    // one decimal. The step is then 1000, the remainder 567 reaches 500, and the result is 1235000
    // (123.5). The count turns negative when the integer digits exceed the precision, and rounding
    // then reaches tens, hundreds and beyond.
    const int casas = std::min<int>(std::min<int>(decimais, 4), int(precisao) - inteiros);
    if (casas >= 4)
        return soma;
    quint64 passo = 1;
    for (int k = casas; k < 4; ++k) {
        // Checked before multiplying, because an unsigned product would wrap silently and give a
        // wrong step.
        if (passo > std::numeric_limits<quint64>::max() / 10)
            throw falha();
        passo *= 10;
    }
    quint64 arredondado = (absoluto / passo) * passo;
    if (absoluto % passo >= (passo + 1) / 2)
        arredondado += passo;
    // Rounding up can pass the qint64 limit even when the sum itself fitted, so the test comes
    // before the conversion back.
    if (arredondado > quint64(std::numeric_limits<qint64>::max()))
        throw falha();
    return soma < 0 ? -qint64(arredondado) : qint64(arredondado);
}

// Takes a monthly base in ten-thousandths and returns the tax in the same unit. A year other than
// 2012 or 2013 gives zero, which cannot be told apart from an exempt base.
qint64 CalculaImpostoMensal(const QString& ano, qint64 base) {
    struct Faixa {
        qint64 acimaDe; // ten-thousandths
        qint64 permil;  // rate in tenths of a percent
        qint64 deducao; // cents
    };
    // Bands run from the highest limit down, because the loop stops at the first one that the base
    // exceeds. A new table must keep this order and have four rows, the number the loop goes
    // through.
    static constexpr Faixa k2013[] = {
        {42715900, 275, 79058}, {34185900, 225, 57700}, {25639100, 150, 32060}, {17101800, 75, 12831}};
    static constexpr Faixa k2012[] = {
        {40876500, 275, 75653}, {32713800, 225, 55215}, {24535000, 150, 30680}, {16371100, 75, 12278}};
    const Faixa* faixas = nullptr;
    if (ano == QStringLiteral("2013"))
        faixas = k2013;
    else if (ano == QStringLiteral("2012"))
        faixas = k2012;
    else
        return 0;
    for (int k = 0; k < 4; ++k) {
        const Faixa& f = faixas[k];
        // The limit itself belongs to the band below: a 2013 base of exactly 17101800 pays
        // nothing.
        if (base <= f.acimaDe)
            continue;
        // base x rate, cut to whole cents: base/10^4 * permil/10^3 * 10^2.
        // Amounts are capped far below the point where this would overflow.
        const qint64 centavos = base / 100000 * f.permil + (base % 100000) * f.permil / 100000;
        // For 2013 and a base of 30000000 (3000.00), the rate of 150 gives 45000 cents; less 32060
        // that leaves 12940, returned as 1294000 (129.40).
        const qint64 imposto = centavos - f.deducao;
        // Just above the lowest limit the cut to whole cents can leave less than the deduction:
        // 17101801 gives 12826 - 12831 = -5, which becomes zero. The factor 100 turns cents back
        // into ten-thousandths.
        return imposto > 0 ? imposto * 100 : 0;
    }
    return 0;
}

// Only a null value is replaced; a zero is a value and stays.
QVariant VarSeNulo(const QVariant& valor, const QVariant& padrao) {
    return valor.isNull() ? padrao : valor;
}

// Indexed by month number: entry 0 stays empty and 13 is the thirteenth salary. It is filled while
// the program starts, so static initialisers in other source files must not depend on it.
const std::array<QString, 14> NomesMeses = [] {
    std::array<QString, 14> nomes;
    for (std::size_t i = 0; i < kMesesPorExtenso.size(); ++i)
        nomes[i + 1] = QString::fromUtf8(kMesesPorExtenso[i]);
    nomes[13] = QStringLiteral("13º");
    return nomes;
}();

QString MesAbreviado(int mes) {
    // Month 13 has no abbreviation here and gives an empty text, like any number out of range.
    return mes >= 1 && mes <= 12 ? QString::fromLatin1(kMesesAbreviados[std::size_t(mes - 1)]) : QString();
}

QStringList MesesColunas(bool comDecimoTerceiro) {
    QStringList meses;
    for (const char* mes : kMesesColunas)
        meses << QString::fromLatin1(mes);
    if (comDecimoTerceiro)
        meses << QStringLiteral("13");
    return meses;
}

QString ColunaMes(const QString& serie, int mes) {
    // The range is the caller's duty: the assertion disappears in release builds, and another
    // number would index outside the table.
    Q_ASSERT(mes >= 1 && mes <= 13);
    // Uses the same month names as MesesColunas, so "X" with month 13 gives "X_13". The two must
    // stay in step.
    return serie + u'_' + QLatin1StringView(mes == 13 ? "13" : kMesesColunas[std::size_t(mes - 1)]);
}

// ---- Text files -------------------------------------------------------------

namespace {

const QString kTituloAbrir = QStringLiteral("Abrir Arquivo");

QString perguntaSimples(const QString& nome) {
    return QStringLiteral("Não foi possível abrir o arquivo ") + nome + QStringLiteral(". Tentar Novamente?");
}

QString perguntaTresLinhas(const QString& nome) {
    return QStringLiteral("Não foi possível abrir o arquivo.\r") + nome +
           QStringLiteral("\rTentar novamente?");
}

template <typename Abre> bool abreComRepeticao(Abre abre, const QString& pergunta) {
    bool aberto = abre();
    while (!aberto && uiHooks().askRetry(pergunta, kTituloAbrir))
        aberto = abre();
    uiHooks().pumpEvents();
    return aberto;
}

// A folder, a pipe or a device under the name stays what it is: the user is
// told what to choose instead of being asked to try again.
template <typename Abre> bool abreRegular(Abre abre, const QString& nome, const QString& pergunta) {
    // Passed by reference to each attempt, which sets it anew. A name that turns out to be refused
    // during a retry therefore ends the loop as well.
    regular::Tipo tipo = regular::Tipo::Regular;
    bool aberto = abre(tipo);
    while (!aberto && !regular::Recusado(tipo) && uiHooks().askRetry(pergunta, kTituloAbrir))
        aberto = abre(tipo);
    // Reached with a refused type, the user has not been asked about that last attempt, so the
    // reason is shown here. After a plain failure the user has already declined to retry, and no
    // second box appears.
    if (!aberto && regular::Recusado(tipo))
        uiHooks().showMessage(regular::Recusa(nome, tipo), kTituloAbrir, UiHooks::IconError);
    uiHooks().pumpEvents();
    return aberto;
}

bool abreTexto(TArquivoTexto& arquivo, const QString& nome, regular::Tipo& tipo) {
    const bool aberto = arquivo.AbreLeitura(nome);
    // Read after the attempt to open, so that it describes this name and not an earlier one.
    tipo = arquivo.TipoArquivo();
    return aberto;
}

} // namespace

bool CriaArquivoTexto(TArquivoTexto& arquivo, const QString& nome) {
    // A folder that cannot be made is said as such: the file's own question
    // would not tell what stands in the way.
    QString pasta;
    // The folder comes first, and the file is not attempted if that fails. Each attempt refreshes
    // the folder message, so the question asked next fits the latest failure: the folder's text if
    // there is one, otherwise the file's.
    const auto cria = [&] {
        return CriaPastaUsuario(QFileInfo(nome).absolutePath(), pasta) && arquivo.CriaEscrita(nome);
    };
    bool aberto = cria();
    while (!aberto && uiHooks().askRetry(pasta.isEmpty() ? perguntaSimples(nome)
                                                         : pasta + QStringLiteral(" Tentar novamente?"),
                                         kTituloAbrir))
        aberto = cria();
    uiHooks().pumpEvents();
    return aberto;
}

bool AbreArquivoTexto(TArquivoTexto& arquivo, const QString& nome) {
    return abreRegular([&](regular::Tipo& tipo) { return abreTexto(arquivo, nome, tipo); }, nome,
                       perguntaSimples(nome));
}

bool AbreArquivoLeitura(TArquivoTexto& arquivo, const QString& nome) {
    return abreRegular([&](regular::Tipo& tipo) { return abreTexto(arquivo, nome, tipo); }, nome,
                       perguntaTresLinhas(nome));
}

bool AbreArquivoTipado(QFile& arquivo, const QString& nome, quint16 tamanhoRegistro, int modo) {
    Q_UNUSED(tamanhoRegistro);
    // The two low bits of the mode choose the access: 1 writes, 2 reads and writes, 0 and 3 read.
    // QFile empties an existing file when it is opened for writing alone, whereas mode 2 keeps the
    // content.
    QIODevice::OpenMode modoAbertura = QIODevice::ReadOnly;
    if ((modo & 3) == 1)
        modoAbertura = QIODevice::WriteOnly;
    else if ((modo & 3) == 2)
        modoAbertura = QIODevice::ReadWrite;
    return abreRegular(
        [&](regular::Tipo& tipo) {
            // A QFile that is still open can be neither renamed nor opened again, so it is closed
            // before each attempt.
            if (arquivo.isOpen())
                arquivo.close();
            QString caminho = nome;
            // The path is worked out anew on every attempt, so a file put in place while the
            // question is on screen can be found.
            if (!QFileInfo::exists(caminho)) {
                const QFileInfo info(nome);
                caminho = folders::resolve(info.path(), info.fileName());
            }
            if (modoAbertura == QIODevice::ReadOnly)
                return regular::AbreLeitura(arquivo, caminho, tipo);
            // Written: whatever is under the name must be a file too.
            tipo = regular::TipoDe(caminho);
            // Tested before opening, since opening for writing could already act on whatever has
            // that name.
            if (regular::Recusado(tipo))
                return false;
            arquivo.setFileName(caminho);
            return arquivo.open(modoAbertura);
        },
        nome, perguntaSimples(nome));
}

bool GravaLinha(TArquivoTexto& arquivo, const QString& linha) {
    // The result is kept until pending events have been handled, which happens after a failed
    // write too.
    const bool ok = arquivo.GravaLinha(linha);
    uiHooks().pumpEvents();
    return ok;
}

bool LeLinha(TArquivoTexto& arquivo, QString& linha) {
    const bool ok = arquivo.LeLinha(linha);
    uiHooks().pumpEvents();
    return ok;
}

bool FimArquivo(TArquivoTexto& arquivo, bool& erro) {
    bool falhou = false;
    const bool fim = arquivo.Fim(falhou);
    if (falhou) {
        // The flag is raised here but not lowered, so the caller must set it to false beforehand.
        // It can then be tested once after several calls.
        erro = true;
        uiHooks().showMessage(QStringLiteral("Erro de acesso ao arquivo"), QStringLiteral("Fim de arquivo"),
                              UiHooks::IconError);
    }
    uiHooks().pumpEvents();
    return fim;
}

// ---- Declaration file header ------------------------------------------------

namespace {

// Drops the text up to and including the first "|".
void retiraCampo(QString& linha) {
    const qsizetype p = linha.indexOf(u'|');
    // Without a separator nothing remains, so dropping more fields than the line has leaves it
    // empty.
    linha = p < 0 ? QString() : linha.mid(p + 1);
}

QString campo(const QString& linha) {
    const qsizetype p = linha.indexOf(u'|');
    // The last field has no separator after it, so the whole remainder is the field.
    return p < 0 ? linha : linha.left(p);
}

} // namespace

// Reads the header from the first three lines, then searches the rest for the envelope line. The
// text result is "OK" or the reason for failure. A late failure leaves the fields already read in
// place, so the caller must check the return value before using them.
bool LeCabecalhoDeclaracao(TCabecalhoDeclaracao& cabecalho, const QString& arquivo, QString& resultado) {
    cabecalho = TCabecalhoDeclaracao();
    TArquivoTexto f;
    if (!f.AbreLeitura(arquivo)) {
        resultado = f.TextoErro();
        return false;
    }
    QString linhas[3];
    for (QString& l : linhas) {
        bool erro = false;
        // The end is tested before reading, so that a file with fewer than three lines is reported
        // as incomplete while an access error keeps its own text.
        if (f.Fim(erro) || !f.LeLinha(l)) {
            resultado = erro || f.Falhou() ? f.TextoErro() : QStringLiteral("Arquivo incompleto");
            return false;
        }
    }
    // The year is taken by position, characters 11 to 14 of the first line; text that is not a
    // number gives 0.
    cabecalho.AnoCalendario = linhas[0].mid(10, 4).toInt();
    QString header = linhas[0];
    for (int k = 0; k < 3; ++k)
        retiraCampo(header);
    // Decided by the fourth field: one starting with "N" gives "O", and anything else, even a
    // missing field, gives "R".
    cabecalho.TipoDeclaracao = header.startsWith(u'N') ? QStringLiteral("O") : QStringLiteral("R");

    QString declarante = linhas[2];
    // The third line's record name tells the kind of person: "DECPJ" gives 2, any other name 1.
    // The second and third fields then hold the number and the name, so the order of the removals
    // matters.
    cabecalho.TipoPessoa = declarante.startsWith(QStringLiteral("DECPJ")) ? 2 : 1;
    retiraCampo(declarante);
    cabecalho.NiDeclarante = campo(declarante);
    retiraCampo(declarante);
    cabecalho.NomeDeclarante = campo(declarante);

    QString linha;
    bool achou = false;
    for (;;) {
        bool erro = false;
        // Reaching the end normally leaves the loop with the envelope not found, whereas an access
        // error returns its own text at once.
        if (f.Fim(erro)) {
            if (erro) {
                resultado = f.TextoErro();
                return false;
            }
            break;
        }
        if (!f.LeLinha(linha)) {
            resultado = f.TextoErro();
            return false;
        }
        if (linha.contains(QStringLiteral("controle_qxa"))) {
            achou = true;
            break;
        }
    }
    if (!achou) {
        // Without its envelope the file is not a complete declaration.
        resultado = QStringLiteral("Arquivo sem controle_qxa");
        return false;
    }
    const qsizetype aspas = linha.indexOf(u'"');
    QString valor = aspas < 0 ? QString() : linha.mid(aspas + 1);
    // Drops the closing characters after the value: in controle_qxa="1234567890"/> what follows
    // the first quote loses its last three, which leaves 1234567890.
    valor.chop(3);
    // The receipt is optional: unless there are exactly ten digits, the field keeps its initial
    // value and the reading still succeeds. With two check digits added it has twelve.
    if (valor.size() == 10 && SoDigitos(valor)) {
        const QString digitos = TNumeroRecibo::CalculaDigitosRecibo(valor);
        if (digitos.size() == 2)
            cabecalho.Recibo = valor + digitos;
    }
    f.Fecha();
    resultado = QStringLiteral("OK");
    return true;
}

} // namespace zorv

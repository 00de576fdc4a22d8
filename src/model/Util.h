#pragma once

#include <array>

#include <QString>
#include <QStringList>
#include <QVariant>

#include "model/RespostaCaixa.h"

class QFile;

namespace zorv {

class TArquivoTexto;

// ---- Message box ------------------------------------------------------------

/// Shows a message in the program's message box with the caption and style
/// of its severity (0 "Aviso", 1 "Erro", 2 "Informação", 3 "Confirmação").
/// Flags and help context travel with the error and are not used here.
/// Answers Ok, Sim or Nao.
RespostaCaixa CaixaMensagem(const QString& msg, quint8 tipo, quint16 flags, qint32 contexto);

/// Tells that no declaration exists for the searched CPF/CNPJ (0), name (1)
/// or calendar year (other); shown outside the gate.
void AvisoZorvInexistente(quint8 tipo);

// ---- Program folders and title ----------------------------------------------

/// The program folder (the user's data root), without a final separator.
QString DiretorioPrograma();
/// The program folder + "DADOS".
QString DiretorioDados();
/// The data folder + "TEMP".
QString DiretorioTemporario();
/// The path without its trailing separators ("\" or "/"); a lone root stays.
QString RemoveBarraFinal(const QString& caminho);
/// Message 307 with the folder, what to do and the cause: how every folder
/// the program makes for the user is said when it cannot be made.
QString TextoPastaNaoCriada(const QString& pasta, const QString& causa);
/// A folder the program makes for itself (the data folder and its
/// subfolders) that could not be made: the folder, what to do, the cause.
QString TextoPastaProgramaNaoCriada(const QString& pasta, const QString& causa);
/// Makes a folder the user chose or works in, with its parents; false when
/// it cannot be had, with TextoPastaNaoCriada in `mensagem`.
bool CriaPastaUsuario(const QString& pasta, QString& mensagem);
/// "Zorv 2013 - Versão 1.3", or "Zorv 2013 - " + nome + " - Versão 1.3",
/// as the main window's caption and the application's title.
void AtualizaTitulo(const QString& nome);

// ---- Words and characters ---------------------------------------------------

/// Number of blank-separated words.
int ContaPalavras(const QString& texto);
/// The n-th blank-separated word (from 1), or "".
QString ObtemPalavra(const QString& texto, int n);
/// The n-th word in lower case with a capital initial; two-letter words stay
/// lower case.
QString PalavraCapitalizada(const QString& texto, int n);
/// The words of a name; blanks and ' , - . / : ; separate them. With
/// omitePreposicoes DE, DA, DO, DAS, DOS and EM are left out; without it a
/// text ending in a separator gives an empty last word.
void SeparaPalavras(const QString& texto, QStringList& lista, bool omitePreposicoes);
bool ContemDigito(const QString& texto, bool vazioVale);
/// Every character 0-9 (true for "").
bool SoDigitos(QStringView texto);
/// The digits of the text in their order, every other character left out. A
/// digit is any script's decimal digit (QChar::isDigit), as a field typed or
/// pasted may hold.
QString ExtraiDigitos(const QString& texto);
/// The same keeping 0-9 only.
QString ExtraiDigitosAscii(const QString& texto);
/// Every character a digit, "-", "." or "/" (true for "").
bool SoDigitosSeparadores(const QString& texto);
/// Every character "0" (true for "").
bool SoZeros(const QString& texto);
/// The text up to and including the last delimiter (the folder of a path);
/// the whole text when the delimiter is absent.
QString CortaAposUltimo(const QString& texto, QChar delimitador);
/// The text after the last delimiter (the file name of a path); the first
/// 100 characters when the delimiter is absent.
QString TextoAposUltimo(const QString& texto, QChar delimitador);
/// The 30 characters after "DADOS" and its separator.
QString TextoAposDados(const QString& caminho);

// ---- Filling ----------------------------------------------------------------

/// The number with zeros on the left up to largura; a longer one is not cut.
QString InteiroComZeros(qint64 numero, int largura);
/// The trimmed text with zeros on the left up to largura; a text already long
/// enough comes back unchanged.
QString CompletaZerosEsquerda(const QString& texto, int largura);
/// Zeros followed by the trimmed text, up to largura; unchanged (not trimmed)
/// when no zero is needed.
QString ZerosEsquerda(const QString& texto, int largura);
/// Padded with the character on the left or right up to largura, then cut to
/// largura characters.
QString PreencheCaracter(const QString& texto, int largura, QChar caracter, bool aEsquerda);

// ---- Normalisation ----------------------------------------------------------

/// Trimmed, a-z in capitals, the accented letters of names folded, runs of
/// blanks shrunk to one; with trataApostrofo every apostrophe becomes a blank.
/// The declaration file always passes true for persons; reports that keep
/// apostrophes pass false.
QString NormalizaNome(const QString& texto, bool trataApostrofo);
/// Capitals without accents, in place: a-z to A-Z, accented letters folded,
/// any other character of codes 128-255 (and beyond) to a blank.
void MaiusculasSemAcento(QString& texto);

// ---- Numbers ----------------------------------------------------------------

/// The piece of `tamanho` characters at `inicio` (from 1), cut to 15; when it
/// is all digits it is read as cents and given as "123,45"; else unchanged.
QString ExtraiValor(const QString& linha, int inicio, int tamanho);
/// a + b (amounts in ten-thousandths) rounded half away from zero to
/// `decimais` decimals and to `precisao` significant digits. Throws
/// std::runtime_error "Erro na totalização dos valores." when out of range.
qint64 SomaArredondada(quint8 precisao, quint8 decimais, qint64 a, qint64 b);
/// The monthly progressive income tax of a monthly taxable base of the year
/// ("2013" or "2012"; any other year gives 0), in ten-thousandths of a real
/// (always whole cents, never negative). Computed in integers.
qint64 CalculaImpostoMensal(const QString& ano, qint64 base);
/// valor, or padrao when valor is null.
QVariant VarSeNulo(const QVariant& valor, const QVariant& padrao);

// ---- Months -----------------------------------------------------------------

/// The months' names, January at 0: "Janeiro" .. "Dezembro" (UTF-8).
inline constexpr std::array<const char*, 12> kMesesPorExtenso = {
    "Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
    "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
/// Abbreviated, January at 0: "Jan" .. "Dez".
inline constexpr std::array<const char*, 12> kMesesAbreviados = {"Jan", "Fev", "Mar", "Abr", "Mai", "Jun",
                                                                 "Jul", "Ago", "Set", "Out", "Nov", "Dez"};
/// The end of the database's monthly column names, January at 0: "JAN" .. "DEZ".
inline constexpr std::array<const char*, 12> kMesesColunas = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN",
                                                              "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};

/// "Janeiro" .. "Dezembro", "13º" at indices 1 to 13 (index 0 is empty).
extern const std::array<QString, 14> NomesMeses;
/// "Jan" .. "Dez" for the months 1 to 12; "" for any other number.
QString MesAbreviado(int mes);
/// The month suffixes of a monthly series' columns, "JAN" .. "DEZ", then "13"
/// (the year-end bonus) when asked.
QStringList MesesColunas(bool comDecimoTerceiro);
/// A monthly series' column of month 1 to 13: ("VL_RENDIME", 1) is
/// "VL_RENDIME_JAN", ("VL_RENDIME", 13) "VL_RENDIME_13".
QString ColunaMes(const QString& serie, int mes);

// ---- Text files -------------------------------------------------------------

// The open routines ask "try again?" on failure (shown even while the
// pending-issues window is open) and answer whether the file is open at the
// end; every routine lets the event loop run once.

/// Creates the missing folders of `nome`, then creates or truncates it.
bool CriaArquivoTexto(TArquivoTexto& arquivo, const QString& nome);
/// Opens a text file for reading; a folder, a pipe or a device under the
/// name is refused with a message, without asking to try again.
bool AbreArquivoTexto(TArquivoTexto& arquivo, const QString& nome);
/// The same, with the question in three lines.
bool AbreArquivoLeitura(TArquivoTexto& arquivo, const QString& nome);
/// Opens a file of fixed-size records: modo 0 read, 1 write, 2 read and
/// write. The caller reads the records of `tamanhoRegistro` bytes.
bool AbreArquivoTipado(QFile& arquivo, const QString& nome, quint16 tamanhoRegistro, int modo);
/// Writes the line and a line break; false when it could not be written.
bool GravaLinha(TArquivoTexto& arquivo, const QString& linha);
/// Reads one line; false (and an empty line) when nothing could be read.
bool LeLinha(TArquivoTexto& arquivo, QString& linha);
/// True at the end of the file. A read failure is not an end: it sets erro,
/// shows "Erro de acesso ao arquivo" and answers true so that loops stop;
/// callers must look at erro before taking the file as complete.
bool FimArquivo(TArquivoTexto& arquivo, bool& erro);

/// The identity of a written declaration file.
struct TCabecalhoDeclaracao {
    qint32 TipoPessoa = 0; // 1 natural person, 2 legal entity
    QString NiDeclarante;
    qint32 AnoCalendario = 0;
    QString NomeDeclarante;
    QString Recibo;         // 12 digits, or empty
    QString TipoDeclaracao; // "O" or "R"
};

/// Reads the identity of a written declaration file. resultado is "OK" when
/// the file was read and holds its declarant record and its envelope's
/// control value; otherwise it tells what went wrong and false is returned.
bool LeCabecalhoDeclaracao(TCabecalhoDeclaracao& cabecalho, const QString& arquivo, QString& resultado);

} // namespace zorv

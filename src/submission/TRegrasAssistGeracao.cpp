/*
 * Holds the decisions and user texts of the wizard that writes a declaration file. The target
 * folder is vetted first; the outcome of the pending-items check and later that of the writing are
 * each turned into the next page and its text. After a successful writing, the summary is composed
 * and the declaration is marked as written in its collection. Nothing is remembered between calls:
 * each rule works from its arguments, and an empty text from the folder check means that the
 * folder is accepted.
 */
#include "submission/TRegrasAssistGeracao.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <QStringList>

#include "model/TErro.h"
#include "model/Util.h"
#include "persistence/TColecaoZorv.h"
#include "persistence/TServicoBancos.h"
#include "platform/files/Folders.h"
#include "submission/TArquivoZorv.h"

namespace zorv {

// Accepts the letters that occur in the codes of UFValida, in either case; a new code there may
// need a new letter here. It judges one character at a time, so "AA" passes letter by letter and
// only UFValida refuses it.
bool TRegrasAssistGeracao::LetraUFAceita(QChar c) {
    static const QString letras = QStringLiteral("ABCDEFGIJLMNOPRST");
    return c.isLetter() && letras.contains(c.toUpper());
}

bool TRegrasAssistGeracao::UFValida(const QString& texto) {
    static const QStringList ufs = {
        QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AM"), QStringLiteral("AP"),
        QStringLiteral("BA"), QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"),
        QStringLiteral("GO"), QStringLiteral("MA"), QStringLiteral("MG"), QStringLiteral("MS"),
        QStringLiteral("MT"), QStringLiteral("PA"), QStringLiteral("PB"), QStringLiteral("PE"),
        QStringLiteral("PI"), QStringLiteral("PR"), QStringLiteral("RJ"), QStringLiteral("RN"),
        QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("RS"), QStringLiteral("SC"),
        QStringLiteral("SE"), QStringLiteral("SP"), QStringLiteral("TO")};
    // Blanks around the code and lower case are tolerated, so " sp " is valid; an empty text is
    // not.
    return ufs.contains(texto.trimmed().toUpper());
}

TRegrasAssistGeracao::Midia TRegrasAssistGeracao::MidiaDe(const QString& pasta) {
    QFileInfo info(pasta);
    // The folder may not exist yet, and QStorageInfo needs an existing path, so the loop climbs to
    // the nearest existing ancestor: for "/a/b/c" with only "/a" present, the volume of "/a" is
    // examined. The last condition ends the climb when a path is its own parent.
    while (!info.exists() && !info.isRoot() && info.absolutePath() != info.absoluteFilePath())
        info = QFileInfo(info.absolutePath());
    const QStorageInfo armazenamento(info.absoluteFilePath());
    return {armazenamento.isValid() && armazenamento.isReady(), armazenamento.isReadOnly()};
}

QString TRegrasAssistGeracao::TextoSemNome() {
    return QStringLiteral("O nome completo do arquivo deverá ser especificado.");
}
QString TRegrasAssistGeracao::TextoUnidade() {
    return QStringLiteral("Unidade selecionada não existe.");
}
QString TRegrasAssistGeracao::TextoCaminhoInvalido() {
    return QStringLiteral("O caminho selecionado não é válido");
}
QString TRegrasAssistGeracao::TextoCd() {
    return QStringLiteral(
        "A declaração não pode ser gravada diretamente em CD, deverá ser gravada primeiramente "
        "no disco rígido.");
}
QString TRegrasAssistGeracao::TextoMidia(const QString& pasta) {
    return QStringLiteral("Mídia não está pronta para gravação. Verifique a unidade ") + pasta;
}

// Returns the first objection, or an empty text when the folder can be used. The tests on the text
// come before the medium is queried, and the folder is created last, so a refused path or medium
// leads to no attempt to create it.
QString TRegrasAssistGeracao::VerificaCaminho(const QString& caixa, const FnMidia& midia) {
    if (caixa.trimmed().isEmpty())
        return TextoSemNome();
    QString pasta = caixa.trimmed();
    if (QDir::isRelativePath(pasta))
        return TextoUnidade();
    // Final slashes are dropped before the test for doubled ones, so "/a/b//" is accepted as
    // "/a/b" while "/a//b" is refused. The size condition keeps the root "/" from becoming empty.
    while (pasta.size() > 1 && pasta.endsWith(u'/'))
        pasta.chop(1);
    if (pasta.contains(QStringLiteral("//")))
        return TextoCaminhoInvalido();
    const Midia m = midia ? midia(pasta) : Midia{};
    // Tested before the read-only state, so a medium that is both gets the text about not being
    // ready.
    if (!m.pronta)
        return TextoMidia(pasta);
    if (m.somenteLeitura)
        return TextoCd();
    QString mensagem;
    if (!CriaPastaUsuario(pasta, mensagem))
        return mensagem;
    return {};
}

QString TRegrasAssistGeracao::TextoComErros() {
    return QStringLiteral("A declaração apresentou erros e não pode ser gravada.");
}
QString TRegrasAssistGeracao::TextoVerificacaoCancelada() {
    return QStringLiteral("Verificação de pendências cancelada. A declaração não pode ser gravada.");
}

int TRegrasAssistGeracao::DestinoVerificacao(int erros, bool semPendencias, QString& texto) {
    texto.clear();
    // Errors outweigh the other flag: 3 errors with semPendencias true still lead to PgErro. With
    // no errors, a false flag is reported as a cancelled check, and texto stays empty only on the
    // way to PgLocal.
    if (erros > 0) {
        texto = TextoComErros();
        return PgErro;
    }
    if (semPendencias)
        return PgLocal;
    texto = TextoVerificacaoCancelada();
    return PgErro;
}

QString TRegrasAssistGeracao::TextoReciboExiste() {
    return QStringLiteral(
        "Esta declaração já foi entregue: o seu recibo de entrega está na pasta padrão do "
        "sistema. Guarde em local seguro o arquivo da declaração e o arquivo do recibo, que "
        "devem ser mantidos juntos na mesma pasta.");
}

TRegrasAssistGeracao::Destino TRegrasAssistGeracao::DestinoGravacao(bool erroGravacao,
                                                                    const QString& textoErro, int codigo,
                                                                    const QString& pastaArquivo) {
    // A raised error wins over the code, so its text is shown even if codigo says Gravado. Below,
    // only an existing receipt sets the third value to true.
    if (erroGravacao)
        return {PgErro, textoErro, false};
    if (codigo == TArquivoZorv::Gravado)
        return {PgPergunta, {}, false};
    if (codigo == TArquivoZorv::ReciboExiste)
        return {PgErro, TextoReciboExiste() + QStringLiteral("\n\n") + pastaArquivo, true};
    // The table's texts say neither the folder chosen nor what to do.
    if (codigo == TArquivoZorv::SemEspaco)
        return {PgErro, TextoSemEspaco(pastaArquivo), false};
    // A text that came with the failure is preferred; the general advice fills in only when there
    // is none.
    if (codigo == TArquivoZorv::NaoCriado)
        return {PgErro, textoErro.isEmpty() ? TextoNaoCriado(pastaArquivo) : textoErro, false};
    // The remaining codes have no text of their own here and take the one from the message table.
    return {PgErro, TErro::FormataMensagem(codigo, QString()), false};
}

QString TRegrasAssistGeracao::TextoSemEspaco(const QString& pasta) {
    // The call to arg applies to the second literal alone, so a percent sign in the table's
    // message is not taken for a placeholder.
    return TErro::FormataMensagem(Msg::NaoHaEspacoDiscoSuficiente, QString()) +
           QStringLiteral(" (pasta %1). Libere espaço nesse disco, ou escolha uma pasta em outro "
                          "disco, e grave a declaração novamente.")
               .arg(QDir::toNativeSeparators(pasta));
}

QString TRegrasAssistGeracao::TextoNaoCriado(const QString& pasta) {
    return QStringLiteral(
               "Não foi possível criar o arquivo de gravação da declaração na pasta %1. Verifique se "
               "o arquivo não está aberto por outro programa e se há permissão de gravação nessa "
               "pasta, ou escolha outra pasta, e grave a declaração novamente.")
        .arg(QDir::toNativeSeparators(pasta));
}

QString TRegrasAssistGeracao::Resumo(const QString& ano, const QString& niMascarado, const QString& nome,
                                     const QString& pasta) {
    QString p = pasta;
    // The final slash is added only when missing: "/a/b" and "/a/b/" both end the summary as
    // "/a/b/".
    if (!p.endsWith(u'/'))
        p += u'/';
    return QStringList{QStringLiteral("Declaração gravada com sucesso."),
                       QStringLiteral("      Zorv 2013   Ano-calendário: ") + ano,
                       QStringLiteral("      ") + niMascarado,
                       QStringLiteral("      ") + nome,
                       QStringLiteral("    "),
                       QStringLiteral("A declaração foi gravada em: ") + p}
        .join(QStringLiteral("\r\n"));
}

QString TRegrasAssistGeracao::ArquivoBanco(const TZorv& zorv) {
    return QDir(folders::dataFolder()).filePath(TColecaoZorv::NomeArquivo(zorv));
}

void TRegrasAssistGeracao::MarcaGravada(TColecaoZorv& colecao, TZorv& zorv) {
    // The status and date of a declaration whose file was written, at once
    // in both databases.
    constexpr quint8 kGravada = 1;
    // Only the interrupted operation is absorbed; an exception of another type reaches the caller.
    try {
        colecao.RegistraGravacao(zorv, kGravada);
    } catch (const TServicoBancos::OperacaoInterrompida&) {
        // Said: the file is written all the same, and the wizard goes on.
    }
}

} // namespace zorv

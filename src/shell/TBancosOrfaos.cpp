/*
 * Offers the declaration database files found in the data folder to the user and either registers
 * them in the catalogue or moves them to a quarantine folder. Verifica drives it: Candidatos picks
 * files by name, registra reads each one into a shared work declaration and saves it to the
 * catalogue, and quarentena moves away what the user gives up. The three result members describe
 * the latest Verifica only. Dialogs are shown along the way, so the outcome depends on the answers
 * as well as on the files.
 */
#include "shell/TBancosOrfaos.h"

#include <exception>
#include <memory>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "model/TContribuinte.h"
#include "model/TErro.h"
#include "model/TErros.h"
#include "model/TNatureza.h"
#include "model/TZorv.h"
#include "model/Util.h"
#include "persistence/TServicoBancos.h"
#include "persistence/TColecaoZorv.h"
#include "persistence/TLeituraBancoEncontrado.h"
#include "platform/hooks/UiHooks.h"
#include "platform/text/Formats.h"

namespace zorv {

namespace {

bool pergunta(const QString& texto) {
    return TErro::ExibeMensagem(texto, TErro::Confirmacao, TErro::BotaoSim | TErro::BotaoNao, 0) ==
           RespostaCaixa::Sim;
}

void informa(const QString& texto) {
    TErro::ExibeMensagem(texto, TErro::Informacao, TErro::BotaoOk, 0);
}

} // namespace

TBancosOrfaos::TBancosOrfaos(TColecaoZorv& colecao, const QString& pastaDados)
    : m_colecao(colecao), m_pasta(pastaDados.isEmpty() ? DiretorioDados() : pastaDados) {}

bool TBancosOrfaos::EhCandidato(const QString& nome) {
    // The prefix has 8 characters, the middle at least 15 and the extension 4, so a name shorter
    // than 27 characters never matches.
    static const QRegularExpression kNome(QStringLiteral("^ZORV2013.{15,}\\.FDB$"),
                                          QRegularExpression::CaseInsensitiveOption);
    // The pattern ignores case, so the two excluded names must be compared without case as well.
    const QString maiusculo = nome.toUpper();
    return kNome.match(nome).hasMatch() && maiusculo != TServicoBancos::NomeCatalogo().toUpper() &&
           maiusculo != TServicoBancos::NomeModelo().toUpper();
}

// The name alone decides; no file is opened here.
QStringList TBancosOrfaos::Candidatos() const {
    QStringList nomes;
    const QStringList todos = QDir(m_pasta).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& nome : todos)
        if (EhCandidato(nome))
            nomes.append(nome);
    return nomes;
}

void TBancosOrfaos::Verifica() {
    // Cleared before the early returns, so that a run without candidates does not show the results
    // of an earlier one.
    m_registrados.clear();
    m_incompativeis.clear();
    m_quarentena.clear();
    const QStringList candidatos = Candidatos();
    if (candidatos.isEmpty())
        return;
    const bool um = candidatos.size() == 1;
    const QString oferta =
        um ? QStringLiteral(
                 "Existe 1 arquivo de banco de dados de declaração no diretório de trabalho. Deseja que "
                 "essa declaração fique disponível para trabalho?")
           : QStringLiteral("Existem ") + QString::number(candidatos.size()) +
                 QStringLiteral(
                     " arquivos de banco de dados de declaração no diretório de trabalho. Deseja que "
                     "essas declarações fiquem disponíveis para trabalho?");
    // Answering no to both questions leaves the files where they are.
    if (!pergunta(oferta)) {
        if (pergunta(um ? QStringLiteral("Deseja que este arquivo seja excluído?")
                        : QStringLiteral("Deseja que estes arquivos sejam excluídos?")))
            quarentena(candidatos);
        return;
    }

    // Declared before trabalho, so it is destroyed after it: the pointer set below stays valid
    // even when an interruption thrown by registra leaves this method early.
    TErros erros(false);
    TZorv trabalho;
    trabalho.SetErros(&erros);
    QStringList afastar;
    bool concordou = false;
    for (const QString& nome : candidatos) {
        const Leitura leitura = registra(nome, trabalho);
        if (leitura == Leitura::Registrado)
            m_registrados.append(nome);
        // A file that ends as Falhou goes past here into neither list and is never moved.
        if (leitura != Leitura::Incompativel)
            continue;
        m_incompativeis.append(nome);
        // The question is repeated until the first yes. With three incompatible files and the
        // answers no and yes, it is asked twice and only the second and third files are moved.
        if (!concordou)
            concordou =
                pergunta(QStringLiteral("Deseja que os arquivos com versão do banco de dados incompatível "
                                        "com esta versão do programa sejam excluídos?"));
        if (concordou)
            afastar.append(nome);
    }
    trabalho.SetErros(nullptr);

    if (m_incompativeis.size() == 1)
        TErro(Msg::ArquivoNaoIncorporado, QString(), TErro::Informacao, TErro::BotaoOk, 0).Exibe();
    else if (m_incompativeis.size() > 1)
        TErro(Msg::ArquivosNaoIncorporados, QString::number(m_incompativeis.size()), TErro::Informacao,
              TErro::BotaoOk, 0)
            .Exibe();
    if (!afastar.isEmpty())
        quarentena(afastar);
}

// Reads the file into trabalho, checks that its content belongs to its name, then saves it to the
// catalogue. The order matters: NomeArquivo needs the declaration just read, and a mismatch must
// be caught before anything is written.
TBancosOrfaos::Leitura TBancosOrfaos::registra(const QString& nome, TZorv& trabalho) {
    {
        const BusyGuard ampulheta;
        switch (TLeituraBancoEncontrado::Le(QDir(m_pasta).filePath(nome), nome, trabalho)) {
        case TLeituraBancoEncontrado::Resultado::Lida:
            break;
        case TLeituraBancoEncontrado::Resultado::Incompativel:
            return Leitura::Incompativel;
        case TLeituraBancoEncontrado::Resultado::Falhou:
            return Leitura::Falhou;
        }
    }

    // The program finds a declaration's file by its number and year.
    if (TColecaoZorv::NomeArquivo(trabalho).compare(nome, Qt::CaseInsensitive) != 0)
        return Leitura::Incompativel;
    try {
        const BusyGuard ampulheta;
        m_colecao.GravaNoCatalogo(trabalho);
    } catch (const TServicoBancos::OperacaoInterrompida&) {
        // An interruption goes on to the caller of Verifica, ending the whole run; it must not be
        // taken for the failure of a single file, which the next handler reports.
        throw;
    } catch (const std::exception&) {
        return Leitura::Falhou;
    }
    // A save that raises nothing but leaves the declaration without a key still counts as failed.
    return trabalho.GetZorvDk().isEmpty() ? Leitura::Falhou : Leitura::Registrado;
}

// The folder name carries the time to the second, so separate runs normally get separate folders.
void TBancosOrfaos::quarentena(const QStringList& nomes) {
    const QString pasta =
        QDir(m_pasta).filePath(QStringLiteral("Quarentena/") +
                               QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss")));
    // Without the folder nothing is moved or announced, and m_quarentena stays empty.
    if (!QDir().mkpath(pasta))
        return;
    int movidos = 0;
    for (const QString& nome : nomes) {
        // Never over a file already there: a failed move leaves the file in place.
        if (QFile::rename(QDir(m_pasta).filePath(nome), QDir(pasta).filePath(nome)))
            ++movidos;
    }
    // m_quarentena is set only after at least one move succeeded, even though the folder already
    // exists by now.
    if (movidos == 0)
        return;
    m_quarentena = pasta;
    informa(movidos == 1 ? QStringLiteral("O arquivo foi movido para a pasta ") + pasta + u'.'
                         : QStringLiteral("Os arquivos foram movidos para a pasta ") + pasta + u'.');
}

} // namespace zorv

/*
 * Writes a pair of text files while an import runs and reads them back for the report. Writing
 * goes through Inicia, Registra and Finaliza; reading through AbreLeitura, LeProximo and then
 * Fecha or Apaga. Both directions use the same two file members, so an object does one or the
 * other at a time. A message and its raw line are matched by position alone, so the two files must
 * be written and read in step.
 */
#include "import/TLogErros.h"

#include <QFile>

#include "model/Util.h"

namespace zorv {

namespace {

const QString kMensagens = QStringLiteral("Erros.txt");
const QString kLinhas = QStringLiteral("LinhaErro.txt");

} // namespace

TLogErros::TLogErros() = default;
TLogErros::~TLogErros() = default;

QString TLogErros::Pasta() {
    return DiretorioDados() + QStringLiteral("/ErroImp");
}

QString TLogErros::GetArquivoMensagens() const {
    return Pasta() + u'/' + m_nome + QStringLiteral(".dsc");
}

QString TLogErros::GetArquivoLinhas() const {
    return Pasta() + u'/' + m_nome + QStringLiteral(".txt");
}

bool TLogErros::Inicia(const QString& nome) {
    m_nome = nome;
    // The working names do not depend on nome, which is kept for the names given by Finaliza.
    return CriaArquivoTexto(m_mensagens, Pasta() + u'/' + kMensagens) &&
           CriaArquivoTexto(m_linhas, Pasta() + u'/' + kLinhas);
}

void TLogErros::Registra(qint64 linha, const QString& mensagem, const QString& textoLinha) {
    m_mensagens.GravaLinha(QStringLiteral("Linha: ") + QString::number(linha) + QStringLiteral(" - ") +
                           mensagem);
    m_linhas.GravaLinha(textoLinha);
}

void TLogErros::Finaliza() {
    m_mensagens.Fecha();
    m_linhas.Fecha();
    // QFile::rename does not overwrite, so a file already under the final name has to go first.
    const auto renomeia = [](const QString& de, const QString& para) {
        if (QFile::exists(para))
            QFile::remove(para);
        QFile::rename(de, para);
    };
    renomeia(Pasta() + u'/' + kMensagens, GetArquivoMensagens());
    renomeia(Pasta() + u'/' + kLinhas, GetArquivoLinhas());
}

bool TLogErros::AbreLeitura(const QString& nome) {
    m_nome = nome;
    return AbreArquivoTexto(m_mensagens, GetArquivoMensagens()) &&
           AbreArquivoTexto(m_linhas, GetArquivoLinhas());
}

bool TLogErros::Fim() {
    bool erro = false;
    return m_mensagens.Fim(erro) || m_linhas.Fim(erro);
}

bool TLogErros::LeProximo() {
    if (Fim())
        return false;
    return m_mensagens.LeLinha(m_mensagem) && m_linhas.LeLinha(m_textoLinha);
}

void TLogErros::Reinicia() {
    Fecha();
    AbreLeitura(m_nome);
}

void TLogErros::Fecha() {
    m_mensagens.Fecha();
    m_linhas.Fecha();
}

void TLogErros::Apaga() {
    Fecha();
    QFile::remove(GetArquivoMensagens());
    QFile::remove(GetArquivoLinhas());
}

} // namespace zorv

#include "shell/TCopiaAutomatica.h"

#include <QDir>

#include "persistence/TColecao.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Query.h"
#include "platform/fb/Transaction.h"
#include "platform/files/Folders.h"
#include "platform/files/TConfiguracaoUsuario.h"

namespace zorv {

QString TCopiaAutomatica::Pasta() {
    return folders::backupFolder();
}

QString TCopiaAutomatica::Arquivo() {
    return QDir(Pasta()).filePath(QStringLiteral("copsegauto.cmp"));
}

namespace {

// The declarations of the catalogue in its order, listed by Instrucoes().
const QString kSqlArquivos =
    QStringLiteral("SELECT ARQUIVO FROM ZORVS ORDER BY IN_PF_PJ, NR_PF_PJ, AN_RETENCA");

} // namespace

bool TCopiaAutomatica::ArquivosDaBase(QStringList& arquivos, QString& causa) {
    arquivos.clear();
    const QString dados = folders::dataFolder();
    const QString catalogo = folders::findCaseInsensitive(dados, TColecao::NomeCatalogo());
    if (catalogo.isEmpty()) {
        causa = QStringLiteral("O arquivo %1 não foi encontrado.").arg(TColecao::NomeCatalogo());
        return false;
    }
    arquivos << catalogo;
    // Our own attachment with its errors caught: a damaged catalogue must not
    // end the program while it closes.
    fb::Connection banco;
    banco.setDatabaseName(catalogo);
    try {
        banco.connect();
        fb::Transaction transacao(&banco, {QStringLiteral("read"), QStringLiteral("read_committed"),
                                           QStringLiteral("rec_version"), QStringLiteral("nowait")});
        transacao.start();
        fb::Query consulta(&transacao);
        consulta.setSql(kSqlArquivos);
        consulta.open();
        for (; !consulta.eof(); consulta.next()) {
            const fb::Field campo = consulta.field(QStringLiteral("ARQUIVO"));
            const QString nome = campo.isNull() ? QString() : campo.asTrimmed();
            const QString achado = compressao::TCompressao::NomeMembroAceito(nome) &&
                                           nome.compare(TColecao::NomeCatalogo(), Qt::CaseInsensitive) != 0
                                       ? folders::findCaseInsensitive(dados, nome)
                                       : QString();
            if (achado.isEmpty()) {
                causa = QStringLiteral("O arquivo %1 não foi encontrado.").arg(nome);
                return false;
            }
            arquivos << achado;
        }
        consulta.close();
        transacao.commit();
        banco.disconnect();
    } catch (const std::exception& e) {
        causa = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

TCopiaAutomatica::Resultado TCopiaAutomatica::Executa(const compressao::Progresso& progresso) {
    m_causa.clear();
    TColecao::FechaBancos();
    QStringList arquivos;
    if (!ArquivosDaBase(arquivos, m_causa))
        return Resultado::Falhou;
    if (arquivos.size() == 1)
        return Resultado::Vazia;
    for (const QString& arquivo : std::as_const(arquivos))
        if (!m_compressao.AdicionaArquivo(arquivo)) {
            m_causa = m_compressao.Causa();
            return Resultado::Falhou;
        }
    switch (m_compressao.Comprimir(Arquivo(), progresso)) {
    case compressao::Concluido:
        TConfiguracaoUsuario().SetDirCsDefault(QDir::toNativeSeparators(Pasta()));
        return Resultado::Gravada;
    case compressao::Cancelado:
        return Resultado::Cancelada;
    case compressao::Falhou:
        break;
    }
    m_causa = m_compressao.Causa();
    return Resultado::Falhou;
}

InstrucoesSql TCopiaAutomatica::Instrucoes() {
    return {{QStringLiteral("TCopiaAutomatica.ArquivosDaBase"), InstrucaoSql::Banco::Catalogo, kSqlArquivos}};
}

} // namespace zorv

#include "persistence/TwkzDAO.h"

#include <stdexcept>

#include <QFileInfo>

#include "platform/fb/Connection.h"
#include "platform/fb/Query.h"
#include "platform/fb/Transaction.h"

namespace zorv {

TwkzDAO::TwkzDAO() {
    fb::Connection* banco = BancoDeclaracao();
    if (!banco)
        throw std::logic_error("nenhuma declaração aberta");
    DefineTransacao(std::make_unique<fb::Transaction>(nullptr, QStringList{QStringLiteral("read_committed"),
                                                                           QStringLiteral("rec_version"),
                                                                           QStringLiteral("nowait")}));
    // Declaration files live at the root of the data folder: the file name
    // names the open one, wherever the data folder is.
    AbreBanco(QFileInfo(banco->databaseName()).fileName(), false);
}

TwkzDAO::~TwkzDAO() = default;

std::unique_ptr<fb::StoredProc> TwkzDAO::CriaProcedimento(const QString& nome) {
    Salva();
    auto procedimento = std::make_unique<fb::StoredProc>(m_transacao, nome);
    procedimento->prepare();
    return procedimento;
}

void TwkzDAO::Executa(fb::StoredProc& procedimento) {
    ExecutaProcedure(procedimento);
}

std::unique_ptr<fb::Query> TwkzDAO::NovaConsulta(const QString& sql) {
    auto consulta = std::make_unique<fb::Query>(m_transacao);
    consulta->setMode(fb::Query::Mode::Unidirectional);
    consulta->setSql(sql);
    return consulta;
}

void TwkzDAO::Encerra(fb::Query& consulta) {
    consulta.close();
    Salva();
}

void TwkzDAO::LeDoModelo(const QString& sql, const std::function<void(const fb::Query&)>& linha) {
    std::unique_ptr<fb::Connection> modelo = CriaBancoModelo();
    {
        fb::Transaction transacao(modelo.get(), {QStringLiteral("read_committed"),
                                                 QStringLiteral("rec_version"), QStringLiteral("nowait")});
        fb::Query consulta(&transacao);
        consulta.setMode(fb::Query::Mode::Unidirectional);
        consulta.setSql(sql);
        // A plain collection gives the strict opening without a declaration.
        TColecao base;
        if (base.AbreConsulta(consulta)) {
            while (!consulta.eof()) {
                linha(consulta);
                consulta.next();
            }
            consulta.close();
        }
        transacao.commit();
    }
    modelo->disconnect();
}

} // namespace zorv

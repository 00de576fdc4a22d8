/*
 * Keeps reads, procedure calls and template reads in separate units of work. A read passes through
 * NovaConsulta, the parameter setter and AbreConsulta, and the caller gives the query to Encerra
 * when done. A write goes from CriaProcedimento through its parameters and Executa to Confirma, in
 * that order.
 */
#include "persistence/TwkzDAO.h"

#include <stdexcept>

#include <QFileInfo>

#include "persistence/TBancoConferido.h"
#include "persistence/TServicoBancos.h"
#include "persistence/TUnidadeTrabalho.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Query.h"

namespace zorv {

TwkzDAO::TwkzDAO() {
    fb::Connection* banco = BancoDeclaracao();
    if (!banco)
        throw std::logic_error("nenhuma declaração aberta");
    // Made without a connection, so it has to be bound before the first read.
    DefineUnidade(std::make_unique<TUnidadeTrabalho>(nullptr, TUnidadeTrabalho::LeituraConfirmada()));
    // Declaration files live at the root of the data folder: the file name
    // names the open one, wherever the data folder is.
    AbreBanco(QFileInfo(banco->databaseName()).fileName(), false);
}

TwkzDAO::~TwkzDAO() = default;

TwkzDAO::Chamada TwkzDAO::CriaProcedimento(const QString& nome) {
    Salva();
    Chamada chamada;
    // A second transaction on the same shared connection: rolling this call back leaves the
    // object's own unit alone.
    chamada.m_unidade =
        std::make_unique<TUnidadeTrabalho>(m_bancoDeclaracao, TUnidadeTrabalho::LeituraConfirmada());
    chamada.m_procedimento = chamada.m_unidade->Procedimento(nome);
    chamada.m_procedimento->prepare();
    return chamada;
}

void TwkzDAO::Confirma(Chamada& chamada) {
    ConfirmaUnidade(*chamada.m_unidade);
}

void TwkzDAO::Executa(fb::StoredProc& procedimento) {
    ExecutaProcedure(procedimento);
}

std::unique_ptr<fb::Query> TwkzDAO::NovaConsulta(const QString& sql) {
    // ConsultaEm gives a buffered query, hence the switch to forward-only before the SQL is set.
    auto consulta = TUnidadeTrabalho::ConsultaEm(m_unidade);
    consulta->setMode(fb::Query::Mode::Unidirectional);
    consulta->setSql(sql);
    return consulta;
}

std::unique_ptr<fb::Query> TwkzDAO::AbreLista(const QString& sql) {
    return AbreLista(sql, [](fb::Query&) {});
}

void TwkzDAO::Encerra(fb::Query& consulta) {
    // The cursor is closed before its transaction ends.
    consulta.close();
    Salva();
}

void TwkzDAO::LeDoModelo(const QString& sql, const std::function<void(const fb::Query&)>& linha) {
    TServicoBancos& bancos = TServicoBancos::EmUso();
    std::unique_ptr<TBancoConferido> modelo;
    try {
        modelo = std::make_unique<TBancoConferido>(bancos.ModeloConferido());
    } catch (const std::exception& e) {
        // The pointer is still null here and is dereferenced below, so this path counts on
        // FalhaModelo not returning.
        bancos.FalhaModelo(e);
    }
    {
        // The inner block destroys the query before its unit, and both before Fecha closes the
        // connection.
        const std::unique_ptr<TUnidadeTrabalho> unidade = modelo->Unidade();
        std::unique_ptr<fb::Query> consulta = unidade->Consulta(sql);
        // A plain collection gives the strict opening without a declaration.
        TColecao base;
        if (base.AbreConsulta(*consulta)) {
            while (!consulta->eof()) {
                linha(*consulta);
                consulta->next();
            }
            consulta->close();
        }
        unidade->Confirma();
    }
    modelo->Fecha();
}

} // namespace zorv

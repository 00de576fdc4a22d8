#include "editor/TFichaResponsaveis.h"

#include "model/TCpf.h"
#include "model/TNi.h"
#include "model/TResponsavel.h"
#include "persistence/TColecao.h"
#include "platform/fb/Query.h"
#include "platform/fb/Transaction.h"

namespace zorv {

QString TFichaResponsaveis::Linha::Cpf() const {
    QString cpf = nrPf + TCpf::CalculaDigitosCpf(nrPf);
    if (cpf.size() == 11)
        TCpf::FormataCpf(cpf);
    return cpf;
}

TFichaResponsaveis::TFichaResponsaveis() = default;
TFichaResponsaveis::~TFichaResponsaveis() = default;

void TFichaResponsaveis::Carrega() {
    m_linhas.clear();
    if (m_transacao && m_transacao->inTransaction())
        m_transacao->commit();
    fb::Connection* catalogo = TColecao::BancoCatalogo();
    if (!catalogo)
        return;
    if (!m_transacao)
        m_transacao = std::make_unique<fb::Transaction>(
            catalogo, QStringList{QStringLiteral("read_committed"), QStringLiteral("rec_version"),
                                  QStringLiteral("nowait")});
    fb::Query q(m_transacao.get());
    q.setSql(QStringLiteral("select * from RESPONSAVEIS\norder by nr_pf"));
    if (!TColecao::TentaAbrirConsulta(q))
        return;
    for (bool ok = q.first(); ok && !q.eof(); ok = q.next()) {
        auto texto = [&q](const char* campo) { return q.field(QString::fromLatin1(campo)).asTrimmed(); };
        m_linhas.append({texto("NR_PF"), texto("NM_RESP"), texto("ED_DDD"), texto("ED_TELEFONE"),
                         texto("ED_RAMAL"), texto("ED_FAX"), texto("ED_EMAIL")});
    }
    q.close();
    m_transacao->commit();
}

int TFichaResponsaveis::Busca(const QString& texto) const {
    QString numero = texto;
    TNi::RetiraMascara(numero);
    const QString base = numero.left(9);
    if (base.isEmpty())
        return -1;
    for (int i = 0; i < m_linhas.size(); ++i)
        if (m_linhas.at(i).nrPf == base)
            return i;
    return -1;
}

void TFichaResponsaveis::Limpa(TResponsavel& r) {
    r.LimpaDados();
    for (TDadoBasico* d :
         {static_cast<TDadoBasico*>(&r.Nome), static_cast<TDadoBasico*>(&r.Telefone.DDD),
          static_cast<TDadoBasico*>(&r.Telefone.Numero), static_cast<TDadoBasico*>(&r.Telefone.Ramal),
          static_cast<TDadoBasico*>(&r.Fax.DDD), static_cast<TDadoBasico*>(&r.Fax.Numero),
          static_cast<TDadoBasico*>(&r.Email)})
        d->SetTexto(QString());
}

void TFichaResponsaveis::Aplica(TResponsavel& r, const QString& cpf, const Linha* linha) {
    r.AtribuiNi(cpf);
    const Linha vazia;
    const Linha& l = linha ? *linha : vazia;
    r.Nome.SetTexto(l.nome);
    r.Telefone.DDD.SetTexto(l.ddd);
    r.Telefone.Numero.SetTexto(l.telefone);
    r.Telefone.Ramal.SetTexto(l.ramal);
    r.Fax.DDD.SetTexto(l.ddd);
    r.Fax.Numero.SetTexto(l.fax);
    r.Email.SetTexto(l.email);
}

} // namespace zorv

#include "editor/TFichaResponsaveis.h"

#include <exception>
#include <initializer_list>
#include <utility>

#include "model/TCpf.h"
#include "model/TErro.h"
#include "model/TNi.h"
#include "model/TResponsavel.h"
#include "persistence/TConsultaResponsaveis.h"
#include "model/CodecNi.h"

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
    QList<TConsultaResponsaveis::Linha> lidas;
    if (!TConsultaResponsaveis::Le(lidas))
        return;
    for (const auto& l : lidas)
        m_linhas.append({l.nrPf, l.nome, l.ddd, l.telefone, l.ramal, l.fax, l.email});
}

int TFichaResponsaveis::Busca(const QString& texto) const {
    QString numero = texto;
    TNi::RetiraMascara(numero);
    const QString base = codecni::BaseCpf(numero);
    if (base.isEmpty())
        return -1;
    for (int i = 0; i < m_linhas.size(); ++i)
        if (m_linhas.at(i).nrPf == base)
            return i;
    return -1;
}

namespace {

// The phone, fax and e-mail values clear without telling anybody: their
// edits and the modified flags learn it here.
void limpaContato(TResponsavel& r) {
    r.Telefone.Limpa();
    r.Fax.Limpa();
    r.Email.Limpa();
    for (TDadoBasico* d : std::initializer_list<TDadoBasico*>{
             &r.Telefone.DDD, &r.Telefone.Numero, &r.Telefone.Ramal, &r.Fax.DDD, &r.Fax.Numero, &r.Email})
        d->NotificaAlteracao();
}

} // namespace

void TFichaResponsaveis::Limpa(TResponsavel& r) {
    // Clearing goes around the values' checks: an empty area code or phone is refused when typed.
    r.LimpaDados();
    limpaContato(r);
}

void TFichaResponsaveis::Aplica(TResponsavel& r, const QString& cpf, const Linha* linha) {
    r.AtribuiNi(cpf);
    r.Nome.Limpa();
    limpaContato(r);
    if (!linha)
        return;
    // A stored value the field refuses stays empty; the first refusal is reported
    // once every other value is in.
    std::exception_ptr recusa;
    const std::pair<TDadoBasico*, QString> valores[] = {{&r.Nome, linha->nome},
                                                        {&r.Telefone.DDD, linha->ddd},
                                                        {&r.Telefone.Numero, linha->telefone},
                                                        {&r.Telefone.Ramal, linha->ramal},
                                                        {&r.Fax.DDD, linha->ddd},
                                                        {&r.Fax.Numero, linha->fax},
                                                        {&r.Email, linha->email}};
    for (const auto& [dado, texto] : valores) {
        if (texto.isEmpty())
            continue;
        try {
            dado->SetTexto(texto);
        } catch (const TErro&) {
            if (!recusa)
                recusa = std::current_exception();
        }
    }
    if (recusa)
        std::rethrow_exception(recusa);
}

} // namespace zorv

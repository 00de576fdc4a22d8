/*
 * Keeps a taxpayer's number and name in step. The overridden setters let the base class handle the
 * number first and then pass the resulting kind, error list or modified mark on to Nome. Checks
 * either return the first refusal or append refusals to a list, both using the number's kind and
 * the Opcional setting for the name.
 */
#include "model/TContribuinte.h"

#include "model/TErro.h"
#include "model/TErros.h"

namespace zorv {

TContribuinte::TContribuinte(Criacao criacao) : TNiContribuinte(criacao) {
    Nome.SetTipo(Tipo);
}

TContribuinte::~TContribuinte() = default;

void TContribuinte::AtribuiNi(const QString& texto) {
    TNiContribuinte::AtribuiNi(texto);
    // GetTipo is read after the base call, so Nome gets the kind that holds once the text was
    // processed.
    Nome.SetTipo(GetTipo());
}

void TContribuinte::AtribuiNiRegistrandoErro(const QString& texto) {
    TNiContribuinte::AtribuiNiRegistrandoErro(texto);
    Nome.SetTipo(GetTipo());
}

void TContribuinte::SetTipo(quint8 tipo) {
    TNiContribuinte::SetTipo(tipo);
    Nome.SetTipo(tipo);
}

void TContribuinte::SetErros(TErros* erros) {
    TNiContribuinte::SetErros(erros);
    Nome.SetErros(erros);
}

Msg TContribuinte::ValidaNumero() const {
    return ValidaNi(NiSemMascara, GetTipo(), ExigeMatriz, Opcional);
}

Msg TContribuinte::ValidaContribuinte() const {
    // A refused number ends the check, so a fault in the name stays unreported until the number
    // passes.
    if (const Msg codigo = ValidaNumero(); codigo != Msg::SemErro)
        return codigo;
    QString nome = Nome.GetTexto();
    return TNomeContribuinte::ValidaNome(nome, GetTipo(), Opcional);
}

void TContribuinte::ValidaNumeroRegistrandoErro(TErros& erros, const QString& pertence, const QString& quemEh,
                                                Obj objeto) const {
    if (const Msg codigo = ValidaNumero(); codigo != Msg::SemErro)
        erros.Adiciona(EContribuinteInvalido(codigo, NiSemMascara, TErro::Erro, TErro::BotaoOk, 0, pertence,
                                             quemEh, objeto));
}

void TContribuinte::ValidaNomeRegistrandoErro(TErros& erros, const QString& pertence, const QString& quemEh,
                                              Obj objeto) const {
    QString nome = Nome.GetTexto();
    // Does not depend on the number's check, so calling both recording methods can list two errors
    // for one taxpayer.
    if (const Msg codigo = TNomeContribuinte::ValidaNome(nome, GetTipo(), Opcional); codigo != Msg::SemErro)
        erros.Adiciona(EContribuinteInvalido(codigo, Nome.GetTexto() + u' ' + NiFormatado, TErro::Erro,
                                             TErro::BotaoOk, 0, pertence, quemEh, objeto));
}

void TContribuinte::CopiaPara(TContribuinte& destino) const {
    // The number goes first because its setter also sets the kind of destino.Nome, under which the
    // name is then assigned.
    if (!NiFormatado.isEmpty())
        destino.AtribuiNiRegistrandoErro(NiFormatado);
    else
        destino.Limpa();
    if (!Nome.GetTexto().isEmpty())
        destino.Nome.SetTextoRegistrandoErro(Nome.GetTexto());
    else
        destino.Nome.Limpa();
}

void TContribuinte::LimpaDados() {
    Limpa();
    Nome.Limpa();
}

void TContribuinte::SetModificado(bool valor) {
    TNiContribuinte::SetModificado(valor);
    Nome.SetModificado(valor);
}

bool TContribuinte::GetModificado() const {
    return TNiContribuinte::GetModificado() || Nome.GetModificado();
}

} // namespace zorv

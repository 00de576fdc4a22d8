/*
 * Tracks where the run stands in the imported file: each structural record updates the keys, the
 * current annex or the declaration held in TArquivoDados. Trata picks the handler by record type,
 * and records without one leave this context untouched. Handlers rely on parents arriving before
 * their children, so a record that opens a group generally clears what belonged to the previous
 * one. FCI and PROC also make their own annex current.
 */
#include "import/TTratadorRegistro.h"

#include <exception>

#include "import/TArquivoDados.h"
#include "import/TLinha.h"
#include "import/TRegistro.h"
#include "leiaute/TextoAscii.h"
#include "model/CodecNi.h"
#include "model/TAnexoFC.h"
#include "model/TContribuinte.h"
#include "model/TNaturezas.h"
#include "model/TZorv.h"

namespace zorv {

using T = TTipoRegistro;

namespace {

constexpr int kNenhum = -1;

// Field numbers here start at 1, while `Campo` takes one less. A record without a line reads as
// empty fields, so handlers need no null check.
QString campo(const TRegistro& r, int numero) {
    return r.GetLinha() ? r.GetLinha()->Campo(numero - 1) : QString();
}

bool sim(const TRegistro& r, int numero) {
    return ascii::maiusculas(campo(r, numero)) == u"S";
}

// Gives FCI and PROC an empty annex to fill, which they then make current with
// TrocaItemAtual(true, ...). An existing annex is cleared and reused, so a pointer kept from the
// previous group would now show the new one.
TAnexoFC& anexoLimpo(TArquivoDados& e) {
    e.TrocaItemAtual(false);
    TAnexoFC* anexo = e.AnexoAtual();
    if (!anexo)
        return e.NovoAnexoAtual();
    anexo->Limpa();
    return *anexo;
}

} // namespace

void TTratadorRegistro::Trata(TRegistro& r, TArquivoDados& e) {
    switch (r.GetTipo()) {
    case T::DECPF:
        TrataDeclarante(r, e, 1);
        break;
    case T::DECPJ:
        TrataDeclarante(r, e, 2);
        break;
    case T::IDREC:
        TrataIdrec(r, e);
        break;
    case T::BPFDEC:
    case T::BPJDEC:
        TrataBeneficiarioDeclarante(r, e, r.GetTipo() == T::BPJDEC);
        break;
    case T::FCI:
        TrataFci(r, e);
        break;
    case T::BPFFCI:
    case T::BPJFCI:
        TrataBeneficiarioFci(r, e, r.GetTipo() == T::BPJFCI);
        break;
    case T::PROC:
        TrataProc(r, e);
        break;
    case T::BPFPROC:
    case T::BPJPROC:
        TrataBeneficiarioProc(r, e, r.GetTipo() == T::BPJPROC);
        break;
    case T::RRA:
        TrataRra(r, e);
        break;
    case T::BPFRRA:
        TrataBeneficiarioRra(r, e);
        break;
    case T::OPSE:
        TrataOpse(r, e);
        break;
    case T::TPSE:
        TrataTpse(r, e);
        break;
    case T::DTPSE:
        TrataDtpse(r, e);
        break;
    case T::BRPDE:
        TrataBrpde(r, e);
        break;
    case T::VRPDE:
        TrataVrpde(r, e);
        break;
    case T::INF:
        TrataInf(e);
        break;
    default: // RZORV, RESPO, the value records, PSE, RPDE, FIMZORV
        break;
    }
}

// The number and nature come from `e`, not from the record, so they must be set there before this
// runs.
void TTratadorRegistro::TrataDeclarante(TRegistro& r, TArquivoDados& e, quint8 tipoDeclarante) {
    e.DeclaranteLido = true;
    TZorv& zorv = e.NovoZorvImportado();
    zorv.Limpa();
    TContribuinte& declarante = zorv.GetContribuinte();
    declarante.SetTipo(tipoDeclarante);
    try {
        declarante.AtribuiNi(e.NiDeclarante);
    } catch (const std::exception&) {
        // The record's own checks refused a wrong number already; keep it recorded.
        declarante.AtribuiNiRegistrandoErro(e.NiDeclarante);
    }
    zorv.SetEstagioImportacao(2);
    declarante.Nome.Opcional = true;
    // The range check protects the cast: without it 256 would wrap to 0 and -1 to 255, and each
    // would look up a different nature.
    if (e.NaturezaDeclarante >= 0 && e.NaturezaDeclarante <= 255)
        zorv.SetNaturezaRegistrandoErro(zorv.GetNaturezas().BuscaPorCodigo(quint8(e.NaturezaDeclarante)));
    if (tipoDeclarante == 2) {
        if (sim(r, 8))
            zorv.SetAdministradoraFundos(1);
        // Field 11 is read as this indicator only in layout version 3, and only for a company.
        if (e.Versao == 3 && sim(r, 11))
            zorv.SetCopa(1);
    }
    e.NovoAnexoAtual();
    e.TrocaItemAtual(true);
    e.Nivel2 = e.Nivel3 = kNenhum;
}

// Clears the beneficiary key of all four groups, whichever one is open. CnpjFci, ChaveProc and
// ChaveRra stay, so the beneficiaries that follow still belong to the same group.
void TTratadorRegistro::TrataIdrec(TRegistro&, TArquivoDados& e) {
    e.ChaveBenefDec.clear();
    e.ChaveBenefProc.clear();
    e.ChaveBenefFci.clear();
    e.ChaveBenefRra.clear();
    e.Nivel3 = kNenhum;
}

void TTratadorRegistro::TrataBeneficiarioDeclarante(TRegistro& r, TArquivoDados& e, bool pj) {
    // "F000" + CPF or "J" + CNPJ: persons sort before companies.
    e.ChaveBenefDec =
        TRegistro::ChaveBeneficiarioDeclarante(r.GetLinha() ? r.GetLinha()->Itens().Item(1) : QStringView());
    e.BeneficiarioPJ = pj;
}

void TTratadorRegistro::TrataFci(TRegistro& r, TArquivoDados& e) {
    const QString cnpj = campo(r, 2);
    e.CnpjFci = cnpj;
    e.ChaveBenefFci.clear();
    e.CodigoReceita.clear();
    e.Nivel2 = e.Nivel3 = kNenhum;
    TAnexoFC& anexo = anexoLimpo(e);
    // The annex takes what BaseCnpj makes of the number, while CnpjFci keeps the field as read.
    anexo.GetContribuinte().AtribuiNiRegistrandoErro(codecni::BaseCnpj(cnpj));
    e.TrocaItemAtual(true, &anexo);
}

void TTratadorRegistro::TrataBeneficiarioFci(TRegistro& r, TArquivoDados& e, bool pj) {
    e.ChaveBenefFci = campo(r, 1) + campo(r, 2);
    e.BeneficiarioPJ = pj;
}

void TTratadorRegistro::TrataProc(TRegistro& r, TArquivoDados& e) {
    const QString justica = campo(r, 2);
    // The leading field 2 keeps equal process numbers apart: number 123 gives "1123" under "1" and
    // "2123" under "2".
    e.ChaveProc = justica + campo(r, 3);
    e.ChaveBenefProc.clear();
    e.CodigoReceita.clear();
    e.Nivel2 = e.Nivel3 = kNenhum;
    TAnexoFC& anexo = anexoLimpo(e);
    // Any other value leaves TipoAnexo as it was after the annex was prepared.
    if (justica == u"1")
        anexo.TipoAnexo = TAnexoFC::ProcessoFederal;
    else if (justica == u"2")
        anexo.TipoAnexo = TAnexoFC::ProcessoTrabalho;
    else if (justica == u"3")
        anexo.TipoAnexo = TAnexoFC::ProcessoEstadual;
    anexo.GetContribuinte().SetTipo(3);
    anexo.GetContribuinte().AtribuiNiRegistrandoErro(campo(r, 3));
    e.TrocaItemAtual(true, &anexo);
}

void TTratadorRegistro::TrataBeneficiarioProc(TRegistro& r, TArquivoDados& e, bool pj) {
    e.ChaveBenefProc = campo(r, 1) + campo(r, 2);
    e.BeneficiarioPJ = pj;
}

void TTratadorRegistro::TrataRra(TRegistro& r, TArquivoDados& e) {
    e.ChaveRra = campo(r, 2) + campo(r, 3);
    // Everything except "1", an empty field included, becomes kind 2.
    e.Rra.Tipo = campo(r, 2) == u"1" ? 1 : 2;
    e.Rra.Processo = campo(r, 3);
    e.Nivel2 = e.Nivel3 = kNenhum;
}

void TTratadorRegistro::TrataBeneficiarioRra(TRegistro& r, TArquivoDados& e) {
    // Field 4 is part of the key, so records equal in fields 1 and 2 but not in field 4 are told
    // apart.
    e.ChaveBenefRra = campo(r, 1) + campo(r, 2) + campo(r, 4);
}

// A new operator drops the current holder and dependant, so neither can be taken for one of its
// own.
void TTratadorRegistro::TrataOpse(TRegistro& r, TArquivoDados& e) {
    e.CnpjOperadora = campo(r, 2);
    e.CpfTitular.clear();
    e.ChaveDependente.clear();
}

void TTratadorRegistro::TrataTpse(TRegistro& r, TArquivoDados& e) {
    e.CpfTitular = campo(r, 2);
    e.ChaveDependente.clear();
    // Counted as soon as the record is handled, without checking whether the holder was seen
    // before.
    ++e.TitularesAdicionados;
}

void TTratadorRegistro::TrataDtpse(TRegistro& r, TArquivoDados& e) {
    const QString cpf = campo(r, 2);
    // Eleven zeros replace a missing CPF so field 3 still begins at the twelfth character: an
    // empty CPF with "20010203" gives "0000000000020010203".
    e.ChaveDependente = (cpf.isEmpty() ? QStringLiteral("00000000000") : cpf) + campo(r, 3);
}

void TTratadorRegistro::TrataBrpde(TRegistro& r, TArquivoDados& e) {
    e.ChaveValorRemessa.clear();
    // Every country code padded to three digits, as the writer orders them.
    e.ChaveRemessa = TRegistro::ChaveRemessa(campo(r, 2), campo(r, 3), campo(r, 4));
    // The same key without field 4, so remittances differing only in that field share it.
    e.ChaveRemessaPais = TRegistro::ChaveRemessa(campo(r, 2), campo(r, 3), {});
}

void TTratadorRegistro::TrataVrpde(TRegistro& r, TArquivoDados& e) {
    // Holds only fields 2 and 3 of the value record; TrataBrpde empties it when another remittance
    // starts.
    e.ChaveValorRemessa = campo(r, 2) + campo(r, 3);
}

void TTratadorRegistro::TrataInf(TArquivoDados& e) {
    e.InfEncontrado = true;
}

} // namespace zorv

/*
 * Validates one field of a record: first its size, presence, content and format, then the rules
 * its definition names. The constructor builds the list of rule names, the method tables tie those
 * names to member functions, and Valida runs them, with a short cut for the structural checks that
 * head the list. Rules also leave results in the run's TArquivoDados for later ones, such as the
 * lawyer's type and NI or the person type of a remittance. The order in which fields and rules are
 * checked is therefore part of the result.
 */
#include "import/TCampo.h"

#include "import/TArquivoDados.h"
#include "import/TRegistro.h"
#include "leiaute/TTabelaCampos.h"
#include "leiaute/TextoAscii.h"
#include "import/validador/IConsultasAnalise.h"
#include "model/TCnpj.h"
#include "model/TCpf.h"
#include "model/TErro.h"
#include "model/TNomeContribuinte.h"

namespace zorv {

namespace {

// The structural checks Valida calls directly, in the order it calls them.
const QStringList& kEstruturais() {
    // Must name the same checks, in the same order, as the short cut in Valida; the constructor
    // compares this list with the one from TTabelaCampos.
    static const QStringList nomes = {QStringLiteral("ER_TamanhoMaximo"), QStringLiteral("ER_Obrigatorio"),
                                      QStringLiteral("ER_ConteudoObrigatorio"), QStringLiteral("ER_Formato"),
                                      QStringLiteral("ER_Preenchimento")};
    return nomes;
}

} // namespace

TCampo::TCampo(const QString& nome, TFormatoCampo formato, bool tamanhoVariavel, quint8 tamanhoMaximo,
               const QString& permitidos, bool podeVazio, quint8 categoria, const QStringList& regras)
    : m_nome(nome), m_formato(formato), m_tamanhoVariavel(tamanhoVariavel), m_tamanhoMaximo(tamanhoMaximo),
      m_permitidos(permitidos), m_podeVazio(podeVazio), m_categoriaCampo(categoria) {
    const QStringList estruturais = TTabelaCampos::ChecagensEstruturais();
    for (const QString& r : estruturais)
        AdicionaValidador(r);
    // The comparison is exact, order included. The short cut skips the first kQtdEstruturais
    // entries of the list, which is right only when those entries are these very checks.
    m_estruturaisPrimeiro = estruturais == kEstruturais();
    // A warning-only field ends its checks at the first failure, as a warning.
    if (SomenteAviso())
        SetCategoria(1);
    // Added last, so the field's own rules run behind the structural checks and Valida can start
    // the list right after them.
    for (const QString& r : regras)
        AdicionaValidador(r);
}

TCampo::TCampo(const TDefinicaoCampo& d)
    : TCampo(QString::fromUtf8(d.nome), d.formato, d.tamanhoVariavel, d.tamanhoMaximo,
             QString::fromLatin1(d.permitidos), d.podeVazio, d.categoria, TTabelaCampos::Regras(d)) {}

// Rules are named by text in the field definitions, so a new rule method needs an entry here, or
// in MetodosVersao, to be found. The table is built once and shared by the fields.
const TTabelaMetodos& TCampo::MetodosTCampo() {
    static const TTabelaMetodos tabela(&TRegras::MetodosTRegras(),
                                       {
                                           ZORV_REGRA(TCampo, ER_TamanhoMaximo),
                                           ZORV_REGRA(TCampo, ER_Obrigatorio),
                                           ZORV_REGRA(TCampo, ER_ConteudoObrigatorio),
                                           ZORV_REGRA(TCampo, ER_Formato),
                                           ZORV_REGRA(TCampo, ER_Preenchimento),
                                           ZORV_REGRA(TCampo, ER_OrdemBenefDec),
                                           ZORV_REGRA(TCampo, RN_Nome_AdvogadoValido),
                                           ZORV_REGRA(TCampo, RN_CPF_AdvogadoValido),
                                           ZORV_REGRA(TCampo, RN_CNPJ_AdvogadoValido),
                                           ZORV_REGRA(TCampo, ER_CPF_CNPJ_Advogado_TamanhoValido),
                                           ZORV_REGRA(TCampo, RN_Tamanho_Nome_advogado),
                                           ZORV_REGRA(TCampo, ER_NI_Nome_Obrigatorio),
                                           ZORV_REGRA(TCampo, ER_Data_do_Laudo_indevido),
                                           ZORV_REGRA(TCampo, ER_Tipo_BRPDE),
                                           ZORV_REGRA(TCampo, RN_CPF_CNPJ_remessa_valido),
                                           ZORV_REGRA(TCampo, RN_Fonte_pagadora_PJ_Beneficiario_PJ_Valida),
                                           ZORV_REGRA(TCampo, RN_Declarante_PJ_Beneficiario_PJ_Valida),
                                           ZORV_REGRA(TCampo, RN_Fonte_Pagadora_valida),
                                           ZORV_REGRA(TCampo, RN_Tipo_de_Rendimento_valido),
                                           ZORV_REGRA(TCampo, RN_Dependente_Igual_Titular_Plano),
                                       });
    return tabela;
}

// Has MetodosTCampo as its parent, so a lookup that starts here covers the general rules as well
// as the version ones.
const TTabelaMetodos& TCampo::MetodosVersao() {
    static const TTabelaMetodos tabela(&MetodosTCampo(),
                                       {
                                           ZORV_REGRA(TCampo, RN_ANO_CALENDARIOVALIDO),
                                           ZORV_REGRA(TCampo, RN_IDREC_RRA),
                                           ZORV_REGRA(TCampo, RN_TIPO2_PF),
                                           ZORV_REGRA(TCampo, RN_TIPO2_SEMJUSTICA),
                                           ZORV_REGRA(TCampo, RN_Valida_RRA_Beneficiario_Declarante),
                                       });
    return tabela;
}

// The version rules are not in the table answered here.
const TTabelaMetodos& TCampo::Metodos() const {
    return MetodosTCampo();
}

bool TCampo::Valida() {
    // The value for the log is taken, cut to 15 characters, before a check runs: ER_Formato can
    // empty the value, and the log still shows what was read. A rule may replace it with
    // SetValorLog.
    SetTextoCampo(m_textoCampo);
    // A view into the record's line is only copied when a failure logs it.
    if (ValorEhVista())
        SetValorLogVista(ValorVista().left(15));
    else
        CopiaValorLog(QStringView(Valor()).left(15));
    // The structural checks head the list and pass on almost every field of
    // every line: called directly. When one fails the list runs from its
    // start, so that the failure is logged and counted as always.
    if (estruturaisAprovadas()) {
        // Most fields have no rule besides: the list is done.
        if (Validadores().size() == kQtdEstruturais) {
            // The list is not run on this path, so its outcome is set by hand; otherwise the
            // message of an earlier failure could remain on the field.
            LimpaMensagemFalha();
            MarcaValido();
            return true;
        }
        return ExecutaTodosApos(kQtdEstruturais);
    }
    return ExecutaTodos();
}

// ---- structural checks ----

bool TCampo::ER_TamanhoMaximo() const {
    // Lengths are held in 16 bits: from 32,768 on a length counts as too long.
    const qsizetype n = ValorVista().size();
    return n < 32768 && n <= m_tamanhoMaximo;
}

bool TCampo::ER_Obrigatorio() const {
    return m_podeVazio || !ValorVista().isEmpty();
}

bool TCampo::ER_ConteudoObrigatorio() const {
    if (m_permitidos.isEmpty())
        return true;
    // Decided before the remembered value is compared: that one is empty until a first match and
    // would let an empty value through.
    if (ValorVista().isEmpty())
        return m_podeVazio;
    // Lines of one type repeat the tag the record's long list admits: the
    // last value admitted is remembered.
    if (m_ultimoPermitido.size() == ValorVista().size() && m_ultimoPermitido == ValorVista())
        return true;
    // The allowed text is searched, not split: "SN" admits "S" and "N".
    if (!ascii::contemMaiusculas(m_permitidos, ValorVista()))
        return false;
    // Only accepted values are remembered, so a refused one is searched for again each time.
    ascii::copiaEm(m_ultimoPermitido, ValorVista());
    return true;
}

// Has no side effects, unlike ER_Formato, which builds on it. An empty value passes in each
// format, since presence is judged by ER_Obrigatorio. For digits only 0 to 9 count: a sign, a
// comma or a space fails.
bool TCampo::formatoAprovado() const {
    switch (m_formato) {
    case TFormatoCampo::Texto:
        for (const QChar c : ValorVista()) {
            if (c == u'|')
                return false;
        }
        return true;
    case TFormatoCampo::Digitos:
        for (const QChar c : ValorVista()) {
            if (c < u'0' || c > u'9')
                return false;
        }
        return true;
    case TFormatoCampo::Data:
        break; // the field's date rules check it
    }
    return true;
}

bool TCampo::ER_Formato() {
    if (formatoAprovado())
        return true;
    // Rules that still run after this failure see an empty value and not stray letters.
    if (m_formato == TFormatoCampo::Digitos)
        SetValor(QString());
    return false;
}

// A fixed-size field is either empty or full: with a size of 8, "2013" fails. Longer values pass
// here and are caught by ER_TamanhoMaximo.
bool TCampo::ER_Preenchimento() const {
    return m_tamanhoVariavel || ValorVista().isEmpty() || ValorVista().size() >= m_tamanhoMaximo;
}

// ---- field rules ----

bool TCampo::ER_OrdemBenefDec() {
    TArquivoDados& e = Estado();
    // Keys must rise strictly: a positive answer means this key comes after the one in
    // ChaveBenefDec, and 0 means a duplicate. The stored key is not updated here, so repeating the
    // check gives the same answer.
    const int ordem = TRegistro::ComparaChaveBeneficiarioDeclarante(ValorVista(), e.ChaveBenefDec);
    if (ordem > 0)
        return true;
    SetMensagemFalha(ordem == 0 ? QStringLiteral("Registro duplicado para o beneficiário do declarante")
                                : QStringLiteral("Registro fora de ordem para beneficiário do declarante"));
    return false;
}

bool TCampo::RN_Nome_AdvogadoValido() {
    const quint8 tipo = Estado().TipoAdvogado;
    Msg codigo = Msg::SemErro;
    // The type may have been read from the file or deduced from the length of the NI by the two
    // rules below. With neither type known, only an empty name passes.
    if (tipo == 1 || tipo == 2) {
        codigo = TNomeContribuinte::CodigoNome(ValorVista(), tipo, true);
    } else if (!Valor().isEmpty()) {
        codigo = Msg::AdvogadoSemTipo;
    }
    if (codigo != Msg::SemErro)
        SetMensagemFalha(TErro::TextoMensagem(codigo));
    return codigo == Msg::SemErro;
}

bool TCampo::RN_CPF_AdvogadoValido() {
    TArquivoDados& e = Estado();
    // Kept even when empty or invalid, because ER_NI_Nome_Obrigatorio later compares its presence
    // with that of the name.
    e.NiAdvogado = Valor();
    if (Valor().isEmpty())
        return true;
    if (e.TipoAdvogado == 1)
        return TCpf::ValidaCpf(Valor(), false) == Msg::SemErro;
    // With no type given, 11 characters are taken as a CPF, and the type set here then governs the
    // later lawyer rules.
    if (Valor().size() == 11 && e.TipoAdvogado == 0) {
        e.TipoAdvogado = 1;
        return TCpf::ValidaCpf(Valor(), false) == Msg::SemErro;
    }
    // Only the length is judged here: a value of 14 characters is left to RN_CNPJ_AdvogadoValido,
    // whose last line in turn accepts 11.
    return Valor().size() == 11 || Valor().size() == 14;
}

bool TCampo::RN_CNPJ_AdvogadoValido() {
    TArquivoDados& e = Estado();
    if (Valor().isEmpty())
        return true;
    if (e.TipoAdvogado == 2)
        return TCnpj::ValidaCnpj(Valor(), false, false) == Msg::SemErro;
    // The counterpart for 14 characters. If the CPF rule has already set type 1, this branch is
    // skipped and the length alone decides.
    if (Valor().size() == 14 && e.TipoAdvogado == 0) {
        e.TipoAdvogado = 2;
        return TCnpj::ValidaCnpj(Valor(), false, false) == Msg::SemErro;
    }
    return Valor().size() == 11 || Valor().size() == 14;
}

bool TCampo::ER_CPF_CNPJ_Advogado_TamanhoValido() {
    const qsizetype n = Valor().size();
    return n == 0 || n == 11 || n == 14;
}

bool TCampo::RN_Tamanho_Nome_advogado() {
    return Estado().TipoAdvogado != 1 || Valor().size() <= 60;
}

bool TCampo::ER_NI_Nome_Obrigatorio() {
    const bool temNi = !Estado().NiAdvogado.isEmpty();
    const bool temNome = !Valor().isEmpty();
    // Both present or both missing is fine. The NI must come from the same record, so
    // RN_CPF_AdvogadoValido has to run before this rule.
    if (temNi == temNome)
        return true;
    if (temNome) {
        SetMensagemFalha(QStringLiteral("CPF/CNPJ obrigatório quando o nome do advogado for informado"));
        // What is missing is the NI, so the log shows an empty value and not the name held by this
        // field.
        SetValorLog(QString());
    } else {
        SetMensagemFalha(QStringLiteral("Nome obrigatório quando CPF/CNPJ do advogado for informado"));
    }
    return false;
}

bool TCampo::ER_Data_do_Laudo_indevido() {
    TArquivoDados& e = Estado();
    // Replaces the shortened log value with the whole one, and adds the item's code as an argument
    // for the message.
    SetValorLog(Valor());
    SetArgumentosLog(e.CodigoItem.GetCodigo());
    if (Valor().isEmpty() || !e.ItemTemCodigo)
        return true;
    // A date is refused outright for a declarant of type 1. For others it needs a code flagged by
    // GetIsentoMolestiaGrave or an RRA phase already begun.
    return e.TipoDeclarante != 1 &&
           (e.CodigoItem.GetIsentoMolestiaGrave() || e.FaseIniciada[TArquivoDados::FaseRra]);
}

// Passes whatever the value; its purpose is to store the person type that the remittance rules
// below read. Values other than "1" and "2" become 0.
bool TCampo::ER_Tipo_BRPDE() {
    Estado().Remessa.TipoPessoa = Valor() == u"1" ? 1 : Valor() == u"2" ? 2 : 0;
    return true;
}

bool TCampo::RN_CPF_CNPJ_remessa_valido() {
    TArquivoDados::TRemessa& r = Estado().Remessa;
    // An empty NI passes for any person type. A filled one under type 0 enters neither branch and
    // fails.
    bool ok = Valor().isEmpty();
    if (!ok && r.TipoPessoa == 1)
        ok = TCpf::ValidaCpf(Valor(), false) == Msg::SemErro;
    else if (!ok && r.TipoPessoa == 2)
        ok = TCnpj::ValidaCnpj(Valor(), false, false) == Msg::SemErro;
    if (ok) {
        if (!Valor().isEmpty())
            r.Ni = Valor();
        // Type 0 with an empty NI also gets "J", since only type 1 is told apart.
        r.InTipoBeneficiario = r.TipoPessoa == 1 ? QStringLiteral("F") : QStringLiteral("J");
    }
    return ok;
}

bool TCampo::RN_Fonte_pagadora_PJ_Beneficiario_PJ_Valida() {
    // For person type 1 the field has to be empty; the next rule asks the same of a declarant of
    // type 1.
    return Estado().Remessa.TipoPessoa != 1 || Valor().isEmpty();
}

bool TCampo::RN_Declarante_PJ_Beneficiario_PJ_Valida() {
    return Estado().TipoDeclarante != 1 || Valor().isEmpty();
}

bool TCampo::RN_Fonte_Pagadora_valida() {
    // The lookup is made only for a filled value under person type 2; other cases pass without a
    // query.
    if (Estado().Remessa.TipoPessoa != 2 || Valor().isEmpty())
        return true;
    return Consultas().ExisteRelacaoFonteBeneficiario(Valor());
}

bool TCampo::RN_Tipo_de_Rendimento_valido() {
    // Stored before the check, so the code is kept in the state even when the lookup refuses it.
    Estado().ValorRemessa.CdTipoRendimento = Valor();
    const QString erro = Consultas().ErroTipoRendimento(Valor());
    return erro.isEmpty();
}

bool TCampo::RN_Dependente_Igual_Titular_Plano() {
    // The empty case comes first because an empty value would equal a CpfTitular that is still
    // empty.
    return Valor().isEmpty() || Valor() != Estado().CpfTitular;
}

// ---- version rules ----

bool TCampo::RN_ANO_CALENDARIOVALIDO() {
    return AnosCalendario().contains(Valor());
}

bool TCampo::RN_IDREC_RRA() {
    // Outside the RRA phase any code passes this rule; within it only this one does.
    if (Estado().Fase != TFaseAnalise::Rra || Valor() == u"1889")
        return true;
    SetValorLog(Valor());
    return false;
}

bool TCampo::RN_TIPO2_PF() {
    // The value "2" is refused for a declarant of type 1, and by the next rule when
    // IndicadorProcesso is not set. Other values pass both.
    return Estado().TipoDeclarante != 1 || Valor() != u"2";
}

bool TCampo::RN_TIPO2_SEMJUSTICA() {
    return Estado().IndicadorProcesso || Valor() != u"2";
}

bool TCampo::RN_Valida_RRA_Beneficiario_Declarante() {
    // Only a declarant of type 1 is barred from appearing as its own beneficiary here.
    return Estado().TipoDeclarante != 1 || Valor() != Estado().NiDeclarante;
}

} // namespace zorv

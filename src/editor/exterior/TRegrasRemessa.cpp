/*
 * Drives the screen where beneficiaries abroad and their payments are typed, checked and stored.
 * Control follows a cursor, m_atual over m_linhas, and a state, Estado::Navega, Edita or Insere,
 * which decides whether Grava does nothing, updates or inserts. Fields come in through LeTela,
 * pass through ObtemDaTela into a TwkzRemessa and the DAO, and go back out through CamposDe and
 * MostraTela, while m_valores holds the payments of the row shown. An empty Resultado lets the
 * caller go on; a Recusa names the field, and for payments the column, to return to. SetZorv has
 * to receive a declaration before the code lists are filled, and moving to another row settles the
 * open payment first and the beneficiary second.
 */
#include "editor/exterior/TRegrasRemessa.h"

#include "editor/exterior/TModeloValoresRemessa.h"
#include "model/CodecNi.h"
#include "model/TCnpj.h"
#include "model/TCodigoRetencao.h"
#include "model/TCpf.h"
#include "model/TErro.h"
#include "model/TErros.h"
#include "model/TZorv.h"
#include "model/TwkzErro.h"
#include "model/exterior/TwkzFormaTributacao.h"
#include "model/exterior/TwkzRemessa.h"
#include "model/exterior/TwkzTipoRendimento.h"
#include "persistence/TServicoBancos.h"
#include "persistence/exterior/TwkzCdRetencaoRemessaDAO.h"
#include "persistence/exterior/TwkzFormaTributacaoDAO.h"
#include "persistence/exterior/TwkzPaisDAO.h"
#include "persistence/exterior/TwkzRemessaDAO.h"
#include "persistence/exterior/TwkzTipoRendimentoDAO.h"
#include "persistence/saude/TwkzPlanoSaudeDAO.h"
#include "platform/hooks/UiHooks.h"

namespace zorv {

namespace {

using M = TModeloValoresRemessa;

// The pending-issue list being open keeps its own messages on screen alone.
void mostra(const QString& mensagem, const QString& titulo, int icone = UiHooks::IconError) {
    // Just the box is held back: callers still return their refusal, so a check can fail without a
    // word while the list is open.
    if (TErros::PendenciasAbertas())
        return;
    uiHooks().showMessage(mensagem, titulo, icone);
}

// Not silenced by the pending list, because callers need an answer. Closing the box any other way
// than with Yes counts as no.
bool pergunta(const QString& mensagem, const QString& titulo) {
    return uiHooks().showMessage(mensagem, titulo, UiHooks::IconQuestion | UiHooks::ButtonsYesNo) ==
           UiHooks::ResultYes;
}

// Compares plain ASCII ranges because QChar's own letter test would also let accented letters such
// as "é" through.
bool letraOuDigitoAscii(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

// Pads with zeros to three digits: "7" gives "007". Longer numbers are not cut, and text that is
// no number gives "000", since toInt then returns 0.
QString tresDigitos(const QString& codigo) {
    return QStringLiteral("%1").arg(codigo.toInt(), 3, 10, QLatin1Char('0'));
}

} // namespace

// Spaces alone count as empty, but a ticked NIF exemption counts as typed. NovaIntocada relies on
// this to drop a new row without checks.
bool TCamposRemessa::Vazia() const {
    for (const QString* t :
         {&InTipoBeneficiario, &CdPais, &Nif, &CdRelFonteBeneficiario, &Ni, &Nome, &Logradouro, &Numero,
          &Complemento, &Bairro, &CxPostal, &Cidade, &Telefone, &Estado})
        if (!t->trimmed().isEmpty())
            return false;
    return !BenefDispensaNif && !PaisDispensaNif;
}

// The description callback captures this and reads the lists when called, so it can be set here,
// before CarregaListas has filled them.
TRegrasRemessa::TRegrasRemessa()
    : m_dao(std::make_unique<TwkzRemessaDAO>()), m_valores(std::make_unique<TModeloValoresRemessa>()),
      m_trabalho(std::make_unique<TwkzRemessa>()) {
    m_valores->SetDescreve([this](int coluna, const QString& codigo) {
        if (coluna == M::ColCdRetencao) {
            for (const Codigo& c : m_codigos)
                if (c.CdRetencao == codigo)
                    return c.Descricao;
            return QString();
        }
        // Each column compares in the form its list uses. Income types are padded first, while tax
        // forms also match by number, because AplicaCelula stores "1" and the list holds "01".
        const QString chave = coluna == M::ColTipoRendimento ? tresDigitos(codigo) : codigo;
        for (const ItemLista& i : coluna == M::ColTipoRendimento ? m_tipos : m_formas)
            if (i.Codigo == chave || (coluna == M::ColFormaTributacao && i.Codigo.toInt() == codigo.toInt()))
                return i.Descricao;
        return QString();
    });
}

// Defaulted here, where the types held by the unique_ptr members are complete, as their
// destruction requires.
TRegrasRemessa::~TRegrasRemessa() = default;

void TRegrasRemessa::SetZorv(TZorv* zorv) {
    // Has to be worked out before m_zorv is overwritten. The lists load at the first non-null
    // declaration alone, since CarregaListas appends and a second run would double the entries.
    const bool primeira = !m_zorv && zorv;
    m_zorv = zorv;
    m_trabalho->Zorv = zorv;
    if (!primeira)
        return;
    CarregaListas();
}

// Reads m_zorv without a null test, so it may run only after SetZorv has stored a declaration.
void TRegrasRemessa::CarregaListas() {
    for (const auto& pais : TwkzPaisDAO().ListaPaises())
        m_paises.push_back(*pais);
    // The codes the declarant's nature allows; fund codes only for a fund administrator.
    const quint8 natureza = m_zorv->GetCodigoNatureza();
    // A declaration with no nature leaves m_codigos empty, and AplicaCelula then refuses any
    // revenue code typed.
    if (natureza != TZorv::SemNatureza) {
        // NatDeclarante is searched as text: nature 1 keeps a code whose text is "13" and skips
        // one whose text is "2".
        const QString digito = QString::number(natureza);
        for (const auto& c : TwkzCdRetencaoRemessaDAO().ListaCodigos()) {
            if (!c->NatDeclarante.contains(digito))
                continue;
            if (!m_zorv->GetAdministradoraFundos() && c->GetAnexo() == u"S")
                continue;
            m_codigos.push_back({c->GetCodigo(), c->GetResumo(), c->GetPfPjAmbos()});
        }
    }
    for (const auto& t : TwkzTipoRendimentoDAO().ListaTipos())
        m_tipos.push_back({tresDigitos(QString::number(t->Codigo)), t->Descricao});
    for (const auto& f : TwkzFormaTributacaoDAO().ListaFormas())
        m_formas.push_back({QStringLiteral("%1").arg(f->Codigo, 2, 10, QLatin1Char('0')), f->Descricao});
}

// Leaves the user on a blank row where possible. The last stored row is shown first because Inclui
// reads the screen: if that row lacks its type, country or name, it stays up to be completed.
void TRegrasRemessa::Inicia() {
    m_linhas = m_dao->ListaRemessas();
    if (m_linhas.empty()) {
        NovaLinha();
        return;
    }
    MostraLinha(int(m_linhas.size()) - 1);
    Inclui();
}

// ---- the screen -------------------------------------------------------------

TCamposRemessa TRegrasRemessa::Tela() const {
    // With no LeTela set the screen reads as empty, so the checks see blank fields instead of
    // calling an empty function.
    return LeTela ? LeTela() : TCamposRemessa{};
}

TCamposRemessa TRegrasRemessa::CamposDe(const TwkzRemessa& r) const {
    TCamposRemessa c;
    // The stored row may hold the letters F and J, while the screen and the checks here work with
    // "1" and "2". Any other value passes through as it is.
    c.InTipoBeneficiario = r.InTipoBeneficiario == u"F"   ? QStringLiteral("1")
                           : r.InTipoBeneficiario == u"J" ? QStringLiteral("2")
                                                          : r.InTipoBeneficiario;
    c.CdPais = r.CdPais;
    c.Nif = r.Nif;
    c.BenefDispensaNif = r.InBenefDispensaNif == u"S";
    c.PaisDispensaNif = r.InPaisDispensaNif == u"S";
    c.CdRelFonteBeneficiario = r.CdRelFonteBeneficiario;
    c.Ni = r.GetNi();
    c.Nome = r.Nome.GetTexto();
    c.Logradouro = r.Logradouro;
    c.Numero = r.Numero;
    c.Complemento = r.Complemento;
    c.Bairro = r.Bairro;
    c.CxPostal = r.CxPostal;
    c.Cidade = r.Cidade;
    c.Telefone = r.Telefone;
    c.Estado = r.Estado;
    return c;
}

void TRegrasRemessa::ObtemDaTela(TwkzRemessa& r, const TCamposRemessa& c) const {
    // A new row gets id 0 here, and Grava replaces it with the id the DAO returns. The result
    // therefore depends on m_estado, which must not change before this call.
    r.SetId(IdAtual());
    r.SetNif(c.Nif.trimmed());
    r.SetInBenefDispensaNif(c.BenefDispensaNif ? QStringLiteral("S") : QStringLiteral("N"));
    r.SetInPaisDispensaNif(c.PaisDispensaNif ? QStringLiteral("S") : QStringLiteral("N"));
    r.SetCdPais(c.CdPais);
    r.SetInTipoBeneficiario(c.InTipoBeneficiario);
    r.AtribuiNiRegistrandoErro(c.Ni);
    r.Nome.SetTextoRegistrandoErro(c.Nome.trimmed());
    r.SetCdRelFonteBeneficiario(c.CdRelFonteBeneficiario.trimmed());
    r.SetLogradouro(c.Logradouro.trimmed());
    r.SetNumero(c.Numero.trimmed());
    r.SetComplemento(c.Complemento.trimmed());
    r.SetBairro(c.Bairro.trimmed());
    r.SetCxPostal(c.CxPostal.trimmed());
    r.SetCidade(c.Cidade.trimmed());
    r.SetTelefone(c.Telefone.trimmed());
    r.SetEstado(c.Estado.trimmed());
    r.Zorv = m_zorv;
}

// Whatever was typed and not stored is lost, so callers either save first, as Posiciona does, or
// mean to discard, as Desfaz does. An index out of range changes nothing.
void TRegrasRemessa::MostraLinha(int indice) {
    if (indice < 0 || indice >= int(m_linhas.size()))
        return;
    m_atual = indice;
    m_estado = Estado::Navega;
    const TwkzRemessa& r = *m_linhas[size_t(indice)];
    // The stored NIF is what TrataDuplicidade puts back after a refused edit. Marking the stored
    // number as seen keeps MostraNomeGuardado from looking it up until it is changed.
    m_nifLembrado = r.Nif;
    m_niVisto = r.GetNi();
    m_valores->Carrega(r.Id, r.PessoaJuridica());
    if (MostraTela)
        MostraTela(CamposDe(r));
}

// m_atual keeps its old value, so code that uses it has to test for Estado::Insere first, as
// IdAtual and Contador do. Loading the payments with id 0 detaches them from the row shown before.
void TRegrasRemessa::NovaLinha() {
    m_estado = Estado::Insere;
    m_nifLembrado.clear();
    m_niVisto.clear();
    m_valores->Carrega(0, false);
    if (MostraTela)
        MostraTela(TCamposRemessa{});
}

void TRegrasRemessa::CarregaValores() {
    // Takes the type from the screen, which may differ from the stored one while the row is being
    // edited.
    m_valores->Carrega(IdAtual(), Tela().InTipoBeneficiario == u"2");
}

// 0 stands for a row that is not stored yet. Totais returns empty totals for it, and
// TrataDuplicidade can compare with it without special care.
qint32 TRegrasRemessa::IdAtual() const {
    if (m_estado == Estado::Insere || m_atual < 0 || m_atual >= int(m_linhas.size()))
        return 0;
    return m_linhas[size_t(m_atual)]->Id;
}

int TRegrasRemessa::Indice(qint32 id) const {
    for (int i = 0; i < int(m_linhas.size()); ++i)
        if (m_linhas[size_t(i)]->Id == id)
            return i;
    return -1;
}

QString TRegrasRemessa::Contador() const {
    const int n = int(m_linhas.size());
    // A new row counts as one past the stored ones: with three stored it shows "4/4", while the
    // second stored row shows "2/3".
    if (m_estado == Estado::Insere || m_atual < 0)
        return QStringLiteral("%1/%1").arg(n + 1);
    return QStringLiteral("%1/%2").arg(m_atual + 1).arg(n);
}

TRegrasRemessa::Botoes TRegrasRemessa::EstadoBotoes() const {
    Botoes b;
    const int n = int(m_linhas.size());
    const bool nova = m_estado == Estado::Insere;
    // A single stored row can be left only when a new row is on screen, and then only backwards.
    // With three rows, index 0 offers forward moves, index 2 or a new row offers backward moves,
    // and index 1 offers both.
    if (n == 1 && nova) {
        b.Primeira = b.Anterior = true;
    } else if (n >= 2) {
        if (nova || m_atual == n - 1)
            b.Primeira = b.Anterior = true;
        else if (m_atual == 0)
            b.Proxima = b.Ultima = true;
        else
            b.Primeira = b.Anterior = b.Proxima = b.Ultima = true;
    }
    b.Pesquisa = n > 0;
    // Judged by the name on screen, so a row typed but not stored can be deleted as well.
    const bool comNome = !Tela().Nome.trimmed().isEmpty();
    b.Exclui = b.IncluiValor = b.DesfazValor = comNome;
    b.ExcluiValor = m_valores->rowCount() > 0;
    return b;
}

// Besides enabling the field, this decides whether Grava and EntraGrade demand it. Without a
// declaration it is not demanded.
bool TRegrasRemessa::RelacaoHabilitada(const QString& tipo) const {
    return tipo == u"2" && m_zorv && m_zorv->GetContribuinte().GetTipo() == 2;
}

int TRegrasRemessa::AnoCalendario() const {
    return m_zorv ? m_zorv->GetAnoCalendario().toInt() : QDate::currentDate().year();
}

QDate TRegrasRemessa::DataMaxima() const {
    // In a special situation the event date closes the period, so no payment may be later. A date
    // that does not parse, or 30/12/1899, the zero of the common serial date format, counts as not
    // filled and falls back to 31 December.
    if (m_zorv && m_zorv->GetSituacaoEspecial() != 0) {
        const QString evento = m_zorv->GetDataEvento().trimmed();
        const QDate data = QDate::fromString(evento, QStringLiteral("dd/MM/yyyy"));
        if (data.isValid() && evento != u"30/12/1899")
            return data;
    }
    return QDate(AnoCalendario(), 12, 31);
}

TTotaisRemessa TRegrasRemessa::Totais() const {
    const qint32 id = IdAtual();
    // A row not stored yet, or no declaration database open, gives empty totals without running a
    // query.
    if (id <= 0 || !TServicoBancos::EmUso().TemBancoDeclaracao())
        return {};
    return TConsultasRemessa().TotaisValores(id);
}

std::vector<TRegrasRemessa::ItemLista> TRegrasRemessa::Lista(int coluna) const {
    std::vector<ItemLista> r;
    if (coluna == M::ColCdRetencao) {
        const QString tipo = Tela().InTipoBeneficiario;
        // Codes marked "A" suit both kinds of beneficiary. While no type is chosen, letra is empty
        // and the whole list is offered.
        const QString letra = tipo == u"1"   ? QStringLiteral("F")
                              : tipo == u"2" ? QStringLiteral("J")
                                             : QString();
        for (const Codigo& c : m_codigos)
            if (letra.isEmpty() || c.TipoBeneficiario == u"A" || c.TipoBeneficiario == letra)
                r.push_back({c.CdRetencao, c.Descricao});
    } else if (coluna == M::ColTipoRendimento) {
        // Types 240 and 250 are offered only when GetCopa is true. SaiColuna still refuses them
        // for a beneficiary of type "2".
        const bool copa = m_zorv && m_zorv->GetCopa();
        for (const ItemLista& t : m_tipos)
            if (copa || (t.Codigo != u"240" && t.Codigo != u"250"))
                r.push_back(t);
    } else if (coluna == M::ColFormaTributacao) {
        r = m_formas;
    }
    return r;
}

// ---- field checks -----------------------------------------------------------

void TRegrasRemessa::Marca() {
    // A new row must stay in Estado::Insere, or Grava would try to update a row that was never
    // inserted.
    if (m_estado == Estado::Navega)
        m_estado = Estado::Edita;
}

void TRegrasRemessa::MostraErro(const TwkzErro& erro) const {
    // The indicator changes just the title and icon: ValidaCampo reports failure for a warning as
    // well.
    const bool aviso = erro.Indicador != 0;
    mostra(erro.Mensagem, aviso ? QStringLiteral("Aviso") : QStringLiteral("Erro"),
           aviso ? UiHooks::IconWarning : UiHooks::IconError);
}

bool TRegrasRemessa::ValidaCampo(CampoRemessa campo) {
    // Checks a scratch object filled from the whole screen, so the row in m_linhas stays untouched
    // until Grava succeeds.
    ObtemDaTela(*m_trabalho, Tela());
    m_trabalho->ValidaCampo(int(campo));
    if (m_trabalho->SemErro() || !m_trabalho->GetErro())
        return true;
    TwkzErro erro = *m_trabalho->GetErro();
    // Works on a copy of the error and tests the field the error names. The message follows the
    // type: "1" speaks of CPF, "2" of CNPJ, and with no type chosen both are named along with the
    // number.
    if (erro.Campo == int(CampoRemessa::Ni)) {
        const QString tipo = m_trabalho->InTipoBeneficiario;
        if (tipo == u"1")
            erro.SetMensagem(QStringLiteral("CPF inválido"));
        else if (tipo == u"2")
            erro.SetMensagem(QStringLiteral("CNPJ inválido"));
        else
            erro.SetMensagem(TErro::FormataMensagem(Msg::CpfCnpjInvalido, m_trabalho->GetNiFormatado()));
    }
    MostraErro(erro);
    return false;
}

// Type, country and number hold the user in the field when refused. The other fields show their
// message and let the user go on, since Grava checks the essential ones again.
TRegrasRemessa::Resultado TRegrasRemessa::SaiCampo(CampoRemessa campo) {
    const TCamposRemessa c = Tela();
    const Resultado fica = Recusa{campo, -1};
    switch (campo) {
    case CampoRemessa::Tipo:
    case CampoRemessa::Pais:
        // Duplicates come first because handling one may have put another row on screen, and the
        // field the user left would no longer be the one checked.
        if (TrataDuplicidade())
            return std::nullopt;
        return ValidaCampo(campo) ? std::nullopt : fica;
    case CampoRemessa::Nif:
        // An empty NIF is not refused here, since a reason for its absence may still be ticked.
        // ValidaNif settles that when the row is stored.
        if (c.Nif.trimmed().isEmpty())
            return std::nullopt;
        ValidaCampo(campo);
        TrataDuplicidade();
        return std::nullopt;
    case CampoRemessa::Ni:
        if (c.Ni.isEmpty())
            return std::nullopt;
        if (!ValidaCampo(campo))
            return fica;
        return MostraNomeGuardado(c);
    case CampoRemessa::Nome:
        // m_incluindo is true while Inclui clears the screen, so a name field losing focus at that
        // moment raises no message.
        if (c.Nome.trimmed().isEmpty() || m_incluindo)
            return std::nullopt;
        ValidaCampo(campo);
        return std::nullopt;
    default:
        ValidaCampo(campo);
        return std::nullopt;
    }
}

TRegrasRemessa::Resultado TRegrasRemessa::MostraNomeGuardado(const TCamposRemessa& c) {
    // Looked up once per number typed: a name typed over the one shown stays.
    if (c.Ni == m_niVisto)
        return std::nullopt;
    // Recorded before the search, so a number with no name on file is not searched again each time
    // the field is left.
    m_niVisto = c.Ni;
    // The name another beneficiary abroad has for the number, else the one
    // the declaration keeps for it elsewhere.
    const int tipo = c.InTipoBeneficiario == u"1" || c.Ni.size() == 11 ? 1 : 2;
    QString nome = TConsultasRemessa().NomePorNi(codecni::Base(c.Ni, tipo));
    if (nome.isEmpty())
        TwkzPlanoSaudeDAO().BuscaNome(c.Ni, quint8(tipo), nome);
    // With no name found, or the same one already typed, there is nothing to change and the row is
    // not stored.
    if (nome.isEmpty() || nome == c.Nome.trimmed())
        return std::nullopt;
    TCamposRemessa outro = c;
    outro.Nome = nome;
    // Grava returns at once in Estado::Navega, so the row has to be marked as edited before it can
    // be stored.
    Marca();
    if (MostraTela)
        MostraTela(outro);
    // The row is stored with the name at once; a refusal names its field.
    return Grava();
}

bool TRegrasRemessa::MotivoUnico(bool benefDispensa, bool paisDispensa) const {
    // Refuses both reasons ticked together. Having neither is accepted here, because a typed NIF
    // may take their place.
    if (!(benefDispensa && paisDispensa))
        return true;
    mostra(QStringLiteral("Selecione apenas um dos motivos do não preenchimento do NIF"),
           QStringLiteral("Motivo do não preenchimento do NIF"));
    return false;
}

// ---- storing the beneficiary ------------------------------------------------

TRegrasRemessa::Resultado TRegrasRemessa::Recusado(const QString& mensagem, CampoRemessa campo) const {
    mostra(mensagem, QStringLiteral("Erro"));
    return Recusa{campo, -1};
}

// Exactly one of the two must be present, a NIF or a reason for not having it. Both together and
// neither are refused, each with its own message, and the field named is the NIF in both cases.
TRegrasRemessa::Resultado TRegrasRemessa::ValidaNif(const TCamposRemessa& c) {
    const bool motivo = c.BenefDispensaNif || c.PaisDispensaNif;
    const bool nif = !c.Nif.trimmed().isEmpty();
    if (motivo && nif)
        return Recusado(QStringLiteral("Informe somente o NIF ou o motivo do não preenchimento."),
                        CampoRemessa::Nif);
    if (!motivo && !nif)
        return Recusado(QStringLiteral("Informe o NIF ou selecione o motivo do não preenchimento."),
                        CampoRemessa::Nif);
    return std::nullopt;
}

// True means a duplicate was found and the user was told, so the caller must not go on storing.
// moveu says whether the stored row replaced the one typed.
bool TRegrasRemessa::TrataDuplicidade(bool* moveu) {
    if (moveu)
        *moveu = false;
    // A row not being edited is not compared. The comparison also needs the NIF, type and country
    // together, so a half-filled row passes.
    if (m_estado == Estado::Navega)
        return false;
    TCamposRemessa c = Tela();
    if (c.Nif.trimmed().isEmpty() || c.InTipoBeneficiario.isEmpty() || c.CdPais.isEmpty())
        return false;
    const qint32 id = TConsultasRemessa().IdPorNifPaisTipo(c.Nif.trimmed(), c.CdPais, c.InTipoBeneficiario);
    // Finding the row's own id is no duplicate: an edited row that keeps its three values matches
    // itself.
    if (id == 0 || id == IdAtual())
        return false;
    if (m_estado == Estado::Insere) {
        // The new row is not stored: said before the stored one is shown.
        mostra(QStringLiteral("Já existe remessa para esse tipo de pessoa, país e NIF"),
               QStringLiteral("Informação"), UiHooks::IconInformation);
        const int indice = Indice(id);
        // If the stored row is not in m_linhas the typed one stays on screen and moveu stays
        // false, so Grava points to the NIF instead of the type.
        if (indice >= 0) {
            MostraLinha(indice);
            if (moveu)
                *moveu = true;
        }
        return true;
    }
    // An edited row gets its last stored NIF back, while the type, country and other fields stay
    // as typed.
    c.Nif = m_nifLembrado;
    if (MostraTela)
        MostraTela(c);
    mostra(QStringLiteral("Já existe remessa para esse tipo de pessoa, país e NIF"), QStringLiteral("Erro"));
    return true;
}

TRegrasRemessa::Resultado TRegrasRemessa::Grava() {
    // Nothing pending counts as success, so callers may call this freely. It also means that a row
    // already stored is not checked again here.
    if (m_estado == Estado::Navega)
        return std::nullopt;
    bool moveu = false;
    if (TrataDuplicidade(&moveu))
        return Recusa{moveu ? CampoRemessa::Tipo : CampoRemessa::Nif, -1};
    const TCamposRemessa c = Tela();
    if (auto r = ValidaNif(c))
        return r;
    if (!ValidaCampo(CampoRemessa::Tipo))
        return Recusa{CampoRemessa::Tipo, -1};
    if (c.CdPais.isEmpty())
        return Recusado(QStringLiteral("Informe o país de residência"), CampoRemessa::Pais);
    const QString tipo = c.InTipoBeneficiario;
    // For type "1" an empty number is accepted without asking ValidaCpf. For type "2" the number
    // goes to ValidaCnpj even when empty.
    if (tipo == u"2") {
        if (TCnpj::ValidaCnpj(c.Ni, false, true) != Msg::SemErro)
            return Recusado(QStringLiteral("CNPJ inválido"), CampoRemessa::Ni);
        if (c.CdRelFonteBeneficiario.trimmed().isEmpty() && RelacaoHabilitada(tipo))
            return Recusado(QStringLiteral("Informe a relação fonte pagadora/beneficiário"),
                            CampoRemessa::Relacao);
    } else if (tipo == u"1" && !c.Ni.isEmpty() && TCpf::ValidaCpf(c.Ni, false) != Msg::SemErro) {
        return Recusado(QStringLiteral("CPF inválido"), CampoRemessa::Ni);
    }
    if (c.Nome.trimmed().isEmpty())
        return Recusado(tipo == u"2" ? QStringLiteral("Informe o nome empresarial")
                                     : QStringLiteral("Informe o nome"),
                        CampoRemessa::Nome);
    if (!ValidaCampo(CampoRemessa::Nome))
        return Recusa{CampoRemessa::Nome, -1};

    // Filled as a separate object, so the list keeps its old row if the DAO call throws.
    auto linha = std::make_unique<TwkzRemessa>();
    ObtemDaTela(*linha, c);
    // A new row has an id only after the insert, so the payments, loaded until now with id 0, are
    // reloaded for it. An update keeps the payments loaded and just passes on the type, which may
    // have changed.
    if (m_estado == Estado::Insere) {
        linha->SetId(m_dao->Inclui(*linha));
        m_linhas.push_back(std::move(linha));
        m_atual = int(m_linhas.size()) - 1;
        m_valores->Carrega(m_linhas.back()->Id, tipo == u"2");
    } else {
        m_dao->Atualiza(*linha);
        m_linhas[size_t(m_atual)] = std::move(linha);
        m_valores->SetPessoaJuridica(tipo == u"2");
    }
    // Changed only after storing, because IdAtual and the choice between insert and update both
    // read the state.
    m_estado = Estado::Navega;
    m_nifLembrado = c.Nif.trimmed();
    // The stored texts, as the model normalised them.
    if (MostraTela)
        MostraTela(CamposDe(*m_linhas[size_t(m_atual)]));
    return std::nullopt;
}

// A row passes only with type, country and name filled. Inclui asks this before it replaces the
// row on screen with a blank one.
bool TRegrasRemessa::LinhaIncompleta(const TCamposRemessa& c) const {
    return c.InTipoBeneficiario.isEmpty() || c.CdPais.isEmpty() || c.Nome.trimmed().isEmpty();
}

bool TRegrasRemessa::NovaIntocada(const TCamposRemessa& c) const {
    return m_estado == Estado::Insere && c.Vazia();
}

// ---- moving, adding, deleting -----------------------------------------------

TRegrasRemessa::Resultado TRegrasRemessa::Navega(Direcao direcao) {
    // The payment being typed belongs to the row on screen, so it is settled before the cursor
    // moves. A refusal keeps both where they are.
    if (auto r = SalvaValor())
        return r;
    const int n = int(m_linhas.size());
    // An untouched new row is dropped without checks. First goes to index 0, and the other
    // directions go to the last stored row, the one just before the blank.
    if (NovaIntocada(Tela())) {
        if (n > 0)
            MostraLinha(direcao == Direcao::Primeira ? 0 : n - 1);
        return std::nullopt;
    }
    // Read before Grava, which leaves the state at Estado::Navega.
    const bool eraNova = m_estado == Estado::Insere;
    if (auto r = Grava())
        return r;
    int destino = m_atual;
    switch (direcao) {
    case Direcao::Primeira:
        destino = 0;
        break;
    case Direcao::Anterior:
        // Grava has put the new row at the end: after three stored rows it is index 3 of 4, so the
        // one before it is 4 - 2 = 2.
        destino = eraNova ? int(m_linhas.size()) - 2 : m_atual - 1;
        break;
    case Direcao::Proxima:
        destino = m_atual + 1;
        break;
    case Direcao::Ultima:
        destino = int(m_linhas.size()) - 1;
        break;
    }
    // A step past either end leaves the cursor where it is, with no message.
    if (destino >= 0 && destino < int(m_linhas.size()) && destino != m_atual)
        MostraLinha(destino);
    return std::nullopt;
}

TRegrasRemessa::Resultado TRegrasRemessa::Inclui() {
    if (auto r = SalvaValor())
        return r;
    const TCamposRemessa c = Tela();
    if (m_estado != Estado::Navega) {
        // Only a row with its type and country is stored here; without them
        // it stays on screen as typed and no row is added.
        if (c.InTipoBeneficiario.isEmpty() || c.CdPais.isEmpty())
            return std::nullopt;
        if (auto r = Grava())
            return r;
    }
    // A row that was already stored reaches this point without passing through Grava, so its
    // completeness is tested here. If it lacks something it stays on screen.
    if (LinhaIncompleta(Tela()))
        return std::nullopt;
    // Held just while the fields are cleared, for SaiCampo to skip the name check.
    m_incluindo = true;
    NovaLinha();
    m_incluindo = false;
    return std::nullopt;
}

bool TRegrasRemessa::Exclui() {
    // With no row stored and a blank one on screen there is nothing to delete, so no question is
    // asked.
    if (m_linhas.empty() && m_estado == Estado::Insere)
        return false;
    if (!pergunta(QStringLiteral("Confirma a exclusão do beneficiário residente ou domiciliado no exterior?"),
                  QStringLiteral("Excluir beneficiário")))
        return false;
    // The pending payment is dropped before its beneficiary goes, so that it cannot be stored for
    // a row that no longer exists.
    m_valores->Cancela();
    // A new row has nothing in the database, so it is simply replaced on screen by the last stored
    // row.
    if (m_estado != Estado::Insere && m_atual >= 0) {
        // The beneficiary and its payments go in one transaction.
        m_dao->Exclui(*m_linhas[size_t(m_atual)]);
        m_linhas.erase(m_linhas.begin() + m_atual);
    }
    // The removal leaves m_atual stale. MostraLinha sets it again, and NovaLinha enters the state
    // in which it is not used.
    if (m_linhas.empty())
        NovaLinha();
    else
        MostraLinha(int(m_linhas.size()) - 1);
    return true;
}

// The beneficiary comes back from m_linhas, which holds the last stored values. A new row is
// blanked and stays new.
void TRegrasRemessa::Desfaz() {
    m_valores->Cancela();
    if (m_estado == Estado::Insere)
        NovaLinha();
    else if (m_atual >= 0)
        MostraLinha(m_atual);
}

TRegrasRemessa::Resultado TRegrasRemessa::Posiciona(qint32 id) {
    if (Indice(id) < 0)
        return std::nullopt;
    if (m_estado != Estado::Insere && Indice(id) == m_atual)
        return std::nullopt; // already there: what is typed stays
    if (auto r = SalvaAlteracoes())
        return r;
    MostraLinha(Indice(id));
    return std::nullopt;
}

// Turns a field code written as text into the field to focus. Text that is no number, or 0, gives
// the address, and a number outside the cases, such as 2 or 7, gives the type.
CampoRemessa TRegrasRemessa::CampoDoCodigo(const QString& codigo) {
    bool ok = false;
    const int n = codigo.trimmed().toInt(&ok);
    if (!ok || n == 0)
        return CampoRemessa::Logradouro;
    switch (n) {
    case 1:
    case 3:
    case 4:
    case 5:
    case 6:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
    case 18:
        return CampoRemessa(n);
    default:
        return CampoRemessa::Tipo;
    }
}

// Stores the row so that the search, which does not look at the screen, can find it. A row without
// type or country is left as typed and does not hold up the search.
TRegrasRemessa::Resultado TRegrasRemessa::PreparaPesquisa() {
    if (auto r = SalvaValor())
        return r;
    const TCamposRemessa c = Tela();
    if (m_estado != Estado::Navega && !c.InTipoBeneficiario.isEmpty() && !c.CdPais.isEmpty())
        return Grava();
    return std::nullopt;
}

// ---- payments ---------------------------------------------------------------

TRegrasRemessa::Resultado TRegrasRemessa::EntraGrade() {
    const TCamposRemessa c = Tela();
    const QString tipo = c.InTipoBeneficiario;
    if (c.CdPais.isEmpty())
        return Recusado(QStringLiteral("Informe o país de residência"), CampoRemessa::Pais);
    if (c.CdRelFonteBeneficiario.trimmed().isEmpty() && RelacaoHabilitada(tipo))
        return Recusado(QStringLiteral("Informe a relação fonte pagadora/beneficiário"),
                        CampoRemessa::Relacao);
    if (c.Nome.trimmed().isEmpty())
        return Recusado(tipo == u"2" ? QStringLiteral("Informe o nome empresarial")
                                     : QStringLiteral("Informe o nome"),
                        CampoRemessa::Nome);
    if (tipo.isEmpty())
        return Recusado(QStringLiteral("Tipo de beneficiário inválido."), CampoRemessa::Tipo);
    if (auto r = Grava())
        return r;
    // The payments are reloaded only if they belong to another beneficiary, which keeps a payment
    // being typed in the current list.
    if (m_valores->IdRemessa() != IdAtual())
        CarregaValores();
    // An empty list takes the typing at once, as a new payment.
    if (m_valores->rowCount() == 0)
        m_valores->Insere();
    return std::nullopt;
}

TRegrasRemessa::Resultado TRegrasRemessa::SalvaValor() {
    if (m_valores->GetEstado() == M::Estado::Navega)
        return std::nullopt;
    const int linha = m_valores->LinhaEditada();
    // A new payment left blank is dropped without a message. An existing payment that was cleared
    // still goes through Grava and its checks.
    if (m_valores->GetEstado() == M::Estado::Insere && m_valores->Linha(linha).Vazia()) {
        m_valores->Cancela();
        return std::nullopt;
    }
    // The type on screen may not be stored yet, so it is handed over before the payment is stored.
    m_valores->SetPessoaJuridica(Tela().InTipoBeneficiario == u"2");
    if (const auto recusa = m_valores->Grava()) {
        mostra(recusa->Mensagem, recusa->Titulo);
        return Recusa{CampoRemessa::Pagamentos, recusa->Coluna};
    }
    return std::nullopt;
}

TRegrasRemessa::Resultado TRegrasRemessa::IncluiValor() {
    if (auto r = SalvaValor())
        return r;
    if (auto r = EntraGrade())
        return r;
    // EntraGrade already opens a new payment when the list is empty, so a second Insere must not
    // follow.
    if (m_valores->GetEstado() != M::Estado::Insere)
        m_valores->Insere();
    return std::nullopt;
}

bool TRegrasRemessa::ExcluiValor(int linha) {
    // A payment without an id was never stored: DesfazValor removes it, not this method.
    if (linha < 0 || linha >= m_valores->rowCount() || m_valores->Linha(linha).Id <= 0)
        return false;
    // An edit open on another line is stored first, and its refusal stops the deletion. An edit on
    // the line being deleted is simply dropped below.
    if (m_valores->GetEstado() != M::Estado::Navega && m_valores->LinhaEditada() != linha && SalvaValor())
        return false;
    if (!pergunta(QStringLiteral("Confirma a exclusão das informações da remessa?"),
                  QStringLiteral("Excluir informaçoes da remessa")))
        return false;
    m_valores->Cancela();
    m_valores->Exclui(linha);
    return true;
}

void TRegrasRemessa::DesfazValor() {
    m_valores->Cancela();
}

bool TRegrasRemessa::AplicaCelula(const QModelIndex& indice, const QString& digitado) {
    const int coluna = indice.column();
    QString texto = digitado.trimmed();
    // Unchanged text is accepted unchecked, so passing through a cell never refuses a stored value
    // that has since left the list.
    if (texto == indice.data(Qt::EditRole).toString())
        return true;
    if (coluna == M::ColData) {
        // A stored payment's date cleared is taken as typed: the payment's own
        // check then refuses it on every way out, never put back unsaid.
        if (texto.isEmpty())
            return indice.data(Qt::EditRole).toString().isEmpty() || m_valores->setData(indice, QString());
        const QDate data = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
        // Both limits apply: with an event on 15/06 of the calendar year, 16/06 is refused
        // although the year is right. DataMaxima gives 31 December in other cases.
        if (!data.isValid() || data.year() != AnoCalendario() || data > DataMaxima()) {
            mostra(QStringLiteral("Data da remessa deve ser do ano-calendário."), QStringLiteral("Ano"));
            return false;
        }
        return m_valores->setData(indice, data.toString(QStringLiteral("dd/MM/yyyy")));
    }
    if (coluna == M::ColRendimentoPago || coluna == M::ColIRRF) {
        if (texto.isEmpty())
            texto = QStringLiteral("0");
        // Extra decimals are cut, not rounded: in "1234,567" the comma is at 4, three digits
        // follow, and left(7) leaves "1234,56". Without a comma the text is limited to 11
        // characters.
        const int virgula = int(texto.indexOf(QLatin1Char(',')));
        if (virgula >= 0 && texto.size() - virgula - 1 > 2)
            texto = texto.left(virgula + 3);
        else if (virgula < 0 && texto.size() > 11)
            texto = texto.left(11);
        return m_valores->setData(indice, texto);
    }
    // The revenue code and the tax form may be cleared without a message.
    if (texto.isEmpty()) {
        // An income type taken away is answered: the payment cannot do without one.
        if (coluna == M::ColTipoRendimento && !indice.data(Qt::EditRole).toString().isEmpty()) {
            m_valores->setData(indice, QString());
            mostra(QStringLiteral("Tipo de rendimento inválido"), QStringLiteral("Erro"));
            return false;
        }
        return m_valores->setData(indice, QString());
    }
    // The numeric comparison is limited to digits because toInt gives 0 for letters, which could
    // match a code of zero. It lets "7" find "007", while revenue codes must match as text.
    const bool soDigitos = !texto.isEmpty() && FiltraTexto(FiltroCampoRemessa::Digitos, texto) == texto;
    bool achou = false;
    for (const ItemLista& item : Lista(coluna))
        achou = achou || item.Codigo == texto ||
                (coluna != M::ColCdRetencao && soDigitos && item.Codigo.toInt() == texto.toInt());
    if (!achou) {
        const char* msg = coluna == M::ColCdRetencao       ? "Código de receita inválido"
                          : coluna == M::ColTipoRendimento ? "Tipo de rendimento inválido"
                                                           : "Forma de tributação inválida";
        mostra(QString::fromUtf8(msg), QStringLiteral("Erro"));
        return false;
    }
    // Stored in one shape per column, however typed: income type "7" becomes "007" and tax form
    // "07" becomes "7". The descriptions are looked up on that basis.
    if (coluna == M::ColTipoRendimento)
        texto = tresDigitos(texto);
    else if (coluna == M::ColFormaTributacao)
        texto = QString::number(texto.toInt());
    return m_valores->setData(indice, texto);
}

// Refuses income types 240 and 250 when the beneficiary is of type "2". The value stays in the
// cell, and the refusal sends the focus to the tax form column.
TRegrasRemessa::Resultado TRegrasRemessa::SaiColuna(int linha, int coluna) {
    if (coluna != M::ColTipoRendimento || linha < 0 || linha >= m_valores->rowCount() ||
        Tela().InTipoBeneficiario != u"2")
        return std::nullopt;
    const int tipo = m_valores->Linha(linha).CdTipoRendimento.toInt();
    if (tipo != 240 && tipo != 250)
        return std::nullopt;
    mostra(QStringLiteral("Esse tipo de rendimento só pode ser utilizado para Beneficiário Pessoa Física"),
           QStringLiteral("Erro"));
    return Recusa{CampoRemessa::Pagamentos, M::ColFormaTributacao};
}

// ---- the way out ------------------------------------------------------------

TRegrasRemessa::Resultado TRegrasRemessa::SalvaAlteracoes() {
    if (auto r = SalvaValor())
        return r;
    if (m_estado == Estado::Navega || NovaIntocada(Tela()))
        return std::nullopt;
    return Grava();
}

// ---- keys -------------------------------------------------------------------

FiltroCampoRemessa TRegrasRemessa::Filtro(CampoRemessa campo) {
    switch (campo) {
    case CampoRemessa::Ni:
    case CampoRemessa::CxPostal:
    case CampoRemessa::Telefone:
        return FiltroCampoRemessa::Digitos;
    case CampoRemessa::Nif:
    case CampoRemessa::Numero:
        return FiltroCampoRemessa::LetrasEDigitos;
    default:
        return FiltroCampoRemessa::Livre;
    }
}

// Tests one character at a time, so it serves both typing and FiltraTexto. The free filter accepts
// everything.
bool TRegrasRemessa::AceitaCaractere(FiltroCampoRemessa filtro, QChar c) {
    switch (filtro) {
    case FiltroCampoRemessa::Digitos:
        return c.unicode() >= u'0' && c.unicode() <= u'9';
    case FiltroCampoRemessa::LetrasEDigitos:
        return letraOuDigitoAscii(c);
    case FiltroCampoRemessa::Livre:
        break;
    }
    return true;
}

// Drops refused characters and keeps the rest in order: "12.345-6" under the digits filter gives
// "123456". AplicaCelula compares the result with its input to learn whether a text is all digits.
QString TRegrasRemessa::FiltraTexto(FiltroCampoRemessa filtro, const QString& texto) {
    QString r;
    for (QChar c : texto)
        if (AceitaCaractere(filtro, c))
            r += c;
    return r;
}

std::vector<TLinhaPesquisaRemessa> TRegrasRemessa::Pesquisa(const TCriteriosPesquisaRemessa& criterios) {
    return TConsultasRemessa().Pesquisa(criterios);
}

} // namespace zorv

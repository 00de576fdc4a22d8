#include "persistence/exterior/TwkzRemessaDAO.h"

#include "persistence/ColunasRemessa.h"
#include "platform/fb/Query.h"

namespace zorv {

namespace {

const QString kSqlLista = QStringLiteral("SELECT * FROM CONSULT_TODAS_REMESSA");
const QString kSqlTotal = QStringLiteral("SELECT COUNT(*) AS TOTAL FROM TB_REMESSA");
const QString kProcInclui = QStringLiteral("INCLUI_REMESSA");
const QString kProcAtualiza = QStringLiteral("ATUALIZAR_REMESSA");
const QString kProcExclui = QStringLiteral("EXCLUI_REMESSA");
const QString kProcJaExiste = QStringLiteral("CONSULT_TREM_JA_EXISTE");

// The country column is a small integer; a text that is not a number is no country.
void defineCodigoPais(fb::Param param, const QString& texto) {
    bool ok = false;
    const int codigo = texto.trimmed().toInt(&ok);
    if (ok)
        param.setInt(codigo);
    else
        param.clear();
}

void defineColunas(fb::StoredProc& proc, const TwkzRemessa& r) {
    auto texto = [&proc](const char* nome, const QString& valor) {
        proc.param(QString::fromLatin1(nome)).setString(valor);
    };
    texto("TREM_NIF", r.Nif);
    defineCodigoPais(proc.param(QStringLiteral("TREM_CD_PAIS")), r.CdPais);
    texto("TREM_IN_TIPO_BENEFICIARIO", r.InTipoBeneficiario);
    texto("TREM_IN_BENEF_DISPENSA_NIF", r.InBenefDispensaNif);
    texto("TREM_IN_PAIS_DISPENSA_NIF", r.InPaisDispensaNif);
    texto("TREM_IN_PF_PJ", r.InPfPj());
    texto("TREM_NI", r.GetNiBase());
    texto("TREM_NOME", r.Nome.GetTexto().trimmed());
    texto("TREM_CD_REL_FONTE_BENEFICIARIO", r.CdRelFonteBeneficiario);
    texto("TREM_LOGRADOURO", r.Logradouro);
    texto("TREM_NUMERO", r.Numero);
    texto("TREM_COMPLEMENTO", r.Complemento);
    texto("TREM_BAIRRO", r.Bairro);
    texto("TREM_CX_POSTAL", r.CxPostal);
    texto("TREM_CIDADE", r.Cidade);
    texto("TREM_TELEFONE", r.Telefone);
    texto("TREM_ESTADO", r.Estado);
}

} // namespace

std::vector<std::unique_ptr<TwkzRemessa>> TwkzRemessaDAO::ListaRemessas() {
    std::vector<std::unique_ptr<TwkzRemessa>> lista;
    auto q = AbreLista(kSqlLista);
    auto texto = [&q](const char* coluna) { return q->field(QString::fromLatin1(coluna)).asTrimmed(); };
    while (!q->eof()) {
        auto r = std::make_unique<TwkzRemessa>();
        r->SetId(qint32(q->field(QStringLiteral("TREM_ID")).asInt()));
        r->SetNif(texto("TREM_NIF"));
        r->SetCdPais(texto("TREM_CD_PAIS"));
        r->SetInTipoBeneficiario(texto("TREM_IN_TIPO_BENEFICIARIO"));
        r->SetInBenefDispensaNif(texto("TREM_IN_BENEF_DISPENSA_NIF"));
        r->SetInPaisDispensaNif(texto("TREM_IN_PAIS_DISPENSA_NIF"));
        r->AtribuiBaseRegistrandoErro(texto("TREM_NI"));
        r->Nome.SetTextoRegistrandoErro(texto("TREM_NOME").trimmed());
        r->SetCdRelFonteBeneficiario(texto("TREM_CD_REL_FONTE_BENEFICIARIO"));
        r->SetLogradouro(texto("TREM_LOGRADOURO"));
        r->SetNumero(texto("TREM_NUMERO"));
        r->SetComplemento(texto("TREM_COMPLEMENTO"));
        r->SetBairro(texto("TREM_BAIRRO"));
        r->SetCxPostal(texto("TREM_CX_POSTAL"));
        r->SetCidade(texto("TREM_CIDADE"));
        r->SetTelefone(texto("TREM_TELEFONE"));
        r->SetEstado(texto("TREM_ESTADO"));
        lista.push_back(std::move(r));
        q->next();
    }
    Encerra(*q);
    return lista;
}

qint32 TwkzRemessaDAO::Inclui(const TwkzRemessa& r) {
    auto proc = CriaProcedimento(kProcInclui);
    defineColunas(*proc, r);
    Executa(*proc);
    const qint32 id = qint32(proc->output(QStringLiteral("TREM_ID_O")).asInt());
    Confirma(proc);
    return id;
}

void TwkzRemessaDAO::Atualiza(const TwkzRemessa& r) {
    auto proc = CriaProcedimento(kProcAtualiza);
    proc->param(QStringLiteral("TREM_ID")).setInt(r.Id);
    defineColunas(*proc, r);
    Executa(*proc);
    Confirma(proc);
}

void TwkzRemessaDAO::Exclui(const TwkzRemessa& r) {
    auto proc = CriaProcedimento(kProcExclui);
    proc->param(QStringLiteral("TREM_ID")).setInt(r.Id);
    Executa(*proc);
    Confirma(proc);
}

bool TwkzRemessaDAO::JaExiste(const TwkzRemessa& r) {
    auto proc = CriaProcedimento(kProcJaExiste);
    proc->param(QStringLiteral("TREM_NIF")).setString(r.Nif);
    defineCodigoPais(proc->param(QStringLiteral("TREM_CD_PAIS")), r.CdPais);
    proc->param(QStringLiteral("TREM_IN_TIPO_BENEFICIARIO")).setString(r.InTipoBeneficiario);
    Executa(*proc);
    const bool existe = proc->output(QStringLiteral("COUNT_O")).asInt() > 0;
    Confirma(proc);
    return existe;
}

int TwkzRemessaDAO::Total() {
    auto q = AbreLista(kSqlTotal);
    const int total = q->eof() ? 0 : int(q->field(QStringLiteral("TOTAL")).asInt());
    Encerra(*q);
    return total;
}

InstrucoesSql TwkzRemessaDAO::Instrucoes() {
    const auto D = InstrucaoSql::Banco::Declaracao;
    return {{QStringLiteral("TwkzRemessaDAO.ListaRemessas"), D, kSqlLista},
            {QStringLiteral("TwkzRemessaDAO.Total"), D, kSqlTotal}};
}

ProcedimentosSql TwkzRemessaDAO::Procedimentos() {
    const auto D = InstrucaoSql::Banco::Declaracao;
    const QString c = QStringLiteral("TwkzRemessaDAO.");
    return {{c + QStringLiteral("Inclui"), D, kProcInclui, ColunasRemessa(), {QStringLiteral("TREM_ID_O")}},
            {c + QStringLiteral("Atualiza"),
             D,
             kProcAtualiza,
             QStringList{QStringLiteral("TREM_ID")} + ColunasRemessa(),
             {}},
            {c + QStringLiteral("Exclui"), D, kProcExclui, {QStringLiteral("TREM_ID")}, {}},
            {c + QStringLiteral("JaExiste"),
             D,
             kProcJaExiste,
             {QStringLiteral("TREM_NIF"), QStringLiteral("TREM_CD_PAIS"),
              QStringLiteral("TREM_IN_TIPO_BENEFICIARIO")},
             {QStringLiteral("COUNT_O")}},
            {c + QStringLiteral("ListaRemessas"),
             D,
             QStringLiteral("CONSULT_TODAS_REMESSA"),
             {},
             QStringList{QStringLiteral("TREM_ID")} + ColunasRemessa()}};
}

} // namespace zorv

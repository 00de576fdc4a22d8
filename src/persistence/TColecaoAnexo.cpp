/*
 * Moves the annex rows of one declaration between the FONTES table and TAnexoFC objects.
 * AbreDeclaracao must succeed before anything else works: it alone sets m_zorv, which the methods
 * test before they touch the database. A list method then chooses the statement behind m_cursor,
 * Existe and Localiza place that cursor on a row, and CarregaObjeto copies the row into the
 * object. Saving goes through a stored procedure and closes the cursor after a new row, so the
 * next search reads it. One-off questions run through ConsultaUmaLinha on a query of their own and
 * leave the cursor where it was.
 */
#include "persistence/TColecaoAnexo.h"

#include <memory>

#include "model/CodecNi.h"
#include "model/TAnexoFC.h"
#include "model/TDeclaranteAnexo.h"
#include "model/TResumo.h"
#include "model/TZorv.h"
#include "model/TZorvAnexo.h"
#include "model/Util.h"
#include "persistence/TColecaoResumo.h"
#include "persistence/TUnidadeTrabalho.h"
#include "platform/fb/Query.h"
#include "platform/hooks/UiHooks.h"

namespace zorv {

namespace {

// The collection's statements, listed by Instrucoes().
const QString kSqlExclui = QStringLiteral("EXECUTE PROCEDURE EXCLUI_FONTE(:FONTE_DK)");
// Its procedures run by name, listed by Procedimentos().
const QString kProcGrava = QStringLiteral("INCLUI_ATU_FONTE");
const QString kProcExisteOperadora = QStringLiteral("CONSULT_PS_OPERADORA_JA_EXISTE");
const QString kSqlItensProcesso = QStringLiteral("SELECT * FROM ZORV_ITENS_PROC_VP");
const QString kSqlListaTodos =
    QStringLiteral("Select * from FONTES\nwhere FONTE_DK > 1\norder by IN_TIPO, NR_PF_PJ");
// The filter must stay the same as in the list above, or the total no longer fits the rows the
// cursor walks. The pair for one type below is tied in the same way.
const QString kSqlQuantidadeTodos =
    QStringLiteral("Select count(*) As Total from FONTES\nwhere FONTE_DK > 1");
const QString kSqlListaPorTipo = QStringLiteral(
    "Select * from FONTES\nwhere FONTE_DK > 1\nand IN_TIPO = :IN_TIPO\norder by IN_PF_PJ, NR_PF_PJ");
const QString kSqlQuantidadePorTipo =
    QStringLiteral("Select count(*) As Total from FONTES\nwhere FONTE_DK > 1\nand IN_TIPO = :IN_TIPO");
const QString kSqlListaParaImpressao = QStringLiteral("Select * from FONTES_IMPRESSAO");
const QString kSqlQuantidadeRemessas = QStringLiteral("Select count(*) As Total from TB_REMESSA");
const QString kSqlQuantidadeProcessos =
    QStringLiteral("SELECT COUNT(*) As Total FROM FONTES\nWHERE (IN_TIPO = 1)");
const QString kSqlTipoDaFonte = QStringLiteral("Select IN_TIPO from FONTES\nwhere FONTE_DK = :FONTE_DK");
const QString kSqlBuscaProcesso =
    QStringLiteral("SELECT * FROM BUSCA_PROCESSO(:NR_PF_PJ_I, :TIPO_PROCESSO_I)");
const QString kSqlNavegaProcesso = QStringLiteral("SELECT * FROM NAVEGA_PROCESSO(:P_FONTE_DK, :P_DIRECAO)");
const QString kSqlPosicaoFundo = QStringLiteral("SELECT COUNT(*) AS POSICAO FROM FONTES\nWHERE (IN_TIPO = 0) "
                                                "AND ((FONTE_DK > 1) AND (FONTE_DK < :P_FONTE_DK))");
const QString kSqlNavegaFundo = QStringLiteral("SELECT * FROM NAVEGA_FUNDO(:P_FONTE_DK, :P_DIRECAO)");
// Grouped by name, so a root stored under two names gives two rows; VerificaRaizFundo reads the
// first one.
const QString kSqlVerificaRaizFundo =
    QStringLiteral("SELECT COUNT(ft.nr_pf_pj) REGS, ft.nm_nm_empr NOME FROM fontes ft\nWHERE ft.fonte_dk <> "
                   "1\nAND ft.in_tipo = 0\nAND ft.nr_pf_pj STARTING WITH :RAIZ\ngroup by ft.nm_nm_empr");
// "order by 2" sorts on the second output column, TIPO, and not on the count. Adding or moving a
// column in the select list would change which group VerificaRaizCnpj reads first.
const QString kSqlVerificaRaizCnpj =
    QStringLiteral("SELECT COUNT(ft.nr_pf_pj) REGS, ft.in_tipo TIPO FROM fontes ft\nWHERE ft.fonte_dk <> "
                   "1\nAND ft.nr_pf_pj STARTING WITH :RAIZ\ngroup by ft.in_tipo\norder by 2 desc");
const QString kSqlNomeBeneficiario = QStringLiteral(
    "SELECT B.NM_NM_EMPR FROM BENEFICIARIOS B WHERE B.IN_PF_PJ = :IN_PF_PJ_E AND B.NR_PF_PJ = :NR_PF_PJ_E");
const QString kSqlNomeAdvogado =
    QStringLiteral("SELECT F.NM_ADVOGADO FROM FONTES F WHERE F.IN_PF_PJ_ADVOGADO = :IN_PF_PJ_ADVOGADO AND "
                   "F.NR_ADVOGADO = :NR_ADVOGADO");

// The answer of both root checks when there is no conflict. VerificaRaizFundo otherwise gives a
// fund's name in the same string, so callers have to compare with this word.
const QString kSemErro = QStringLiteral("SemErro");

// The fund and process searches are the collection's own statements, so a
// declaration made before the template's search procedures matched as their
// options say gets the same answer. Only these fragments reach the text: every
// typed value is bound, and STARTING WITH, CONTAINING and = take "%", "_" and
// quotes as plain characters. Names compare without case and accents through
// the WIN_PTBR collation.
const QString kSqlPesquisaFundo = QStringLiteral("SELECT F.FONTE_DK, F.NR_PF_PJ, F.NM_NM_EMPR FROM FONTES F\n"
                                                 "WHERE F.FONTE_DK > 1 AND F.IN_TIPO = 0");
// Kept apart from the base text because conditions are appended with AND: the base has to end
// inside its WHERE clause and the order has to come last.
const QString kOrdemFundo = QStringLiteral("\nORDER BY F.NR_PF_PJ");
const QString kSqlPesquisaProcesso =
    QStringLiteral("SELECT F.FONTE_DK, F.NR_PF_PJ AS NR_PROCESSO, F.TIPO_PROCESSO, F.IN_PF_PJ_ADVOGADO, "
                   "F.NR_ADVOGADO, F.NM_ADVOGADO FROM FONTES F\n"
                   "WHERE F.FONTE_DK > 1 AND F.IN_TIPO = 1");
const QString kOrdemProcesso = QStringLiteral("\nORDER BY F.TIPO_PROCESSO, F.NR_PF_PJ");

// A search statement under construction: its text and bound texts.
struct Pesquisa {
    QString sql;
    // Parameter name and text of each condition added. The search methods bind them by name once
    // the statement is prepared.
    std::vector<std::pair<QString, QString>> valores;

    // Relies on sql already holding a WHERE clause, as both base statements do. The placeholder
    // written in texto must carry the name given in parametro, since binding goes by that name.
    void condicao(const QString& texto, const QString& parametro, const QString& valor) {
        sql += QStringLiteral("\n  AND ") + texto;
        valores.emplace_back(parametro, valor);
    }
    // A number column: option 0 equal, 1 starting with the text.
    void numero(int opcao, const QString& coluna, const QString& parametro, const QString& texto) {
        // The cast gives the parameter its own type and length instead of leaving them to be
        // inferred from the comparison. Option 1 with column F.NR_PF_PJ, parameter CNPJ and text "
        // 123 " adds "F.NR_PF_PJ STARTING WITH CAST(:CNPJ AS VARCHAR(20))" and binds "123".
        // Options other than 0 and 1 add nothing.
        const QString valor = QStringLiteral("CAST(:%1 AS VARCHAR(20))").arg(parametro);
        if (opcao == 0)
            condicao(coluna + QStringLiteral(" = ") + valor, parametro, texto.trimmed());
        else if (opcao == 1)
            condicao(coluna + QStringLiteral(" STARTING WITH ") + valor, parametro, texto.trimmed());
    }
    // A name column: 0 equal, 1 starting with, 2 every word anywhere.
    void nome(int opcao, const QString& coluna, const QString& texto) {
        // Works on a copy, because the folding changes its argument and the caller's text is
        // const.
        QString dobrado = texto;
        MaiusculasSemAcento(dobrado);
        // Blanks are squeezed before the cut, so they use up none of the 150 characters that the
        // VARCHAR(150) parameter can hold: "  A   B " becomes "A B".
        dobrado = dobrado.simplified().left(150);
        const QString col = coluna + QStringLiteral(" COLLATE WIN_PTBR");
        auto valor = [](const QString& parametro) {
            return QStringLiteral("CAST(:%1 AS VARCHAR(150))").arg(parametro);
        };
        if (opcao == 0) {
            condicao(col + QStringLiteral(" = ") + valor(QStringLiteral("NOME")), QStringLiteral("NOME"),
                     dobrado);
        } else if (opcao == 1) {
            condicao(col + QStringLiteral(" STARTING WITH ") + valor(QStringLiteral("NOME")),
                     QStringLiteral("NOME"), dobrado);
        } else if (opcao == 2) {
            // One condition and one parameter for each word: "A B" binds PALAVRA1 to "A" and
            // PALAVRA2 to "B". The conditions are joined by AND, so the order of the words does
            // not matter, and a blank text adds no condition at all.
            const QStringList palavras = dobrado.split(u' ', Qt::SkipEmptyParts);
            for (int i = 0; i < palavras.size(); ++i) {
                const QString parametro = QStringLiteral("PALAVRA%1").arg(i + 1);
                condicao(col + QStringLiteral(" CONTAINING ") + valor(parametro), parametro, palavras[i]);
            }
        }
    }
};

// An option outside the known ones drops its criterion. Options -1 and 2 with the name "A B" give
// the base text, two CONTAINING conditions and the order; -1 and -1 give the whole list of funds.
Pesquisa pesquisaFundos(int opcaoCnpj, int opcaoNome, const QString& cnpj, const QString& nome) {
    Pesquisa p{kSqlPesquisaFundo, {}};
    p.numero(opcaoCnpj, QStringLiteral("F.NR_PF_PJ"), QStringLiteral("CNPJ"), cnpj);
    p.nome(opcaoNome, QStringLiteral("F.NM_NM_EMPR"), nome);
    p.sql += kOrdemFundo;
    return p;
}

// Builds the text in a fixed sequence: number, court, lawyer's number, lawyer's name, then the
// order. The parameter names differ between the criteria, so they can all be used in one search.
Pesquisa pesquisaProcessos(int opcaoNProcesso, int opcaoCpfCnpjAdv, int opcaoNomeAdv,
                           const QString& nProcesso, int tipoProcesso, const QString& cpfCnpjAdv,
                           const QString& nomeAdv) {
    Pesquisa p{kSqlPesquisaProcesso, {}};
    p.numero(opcaoNProcesso, QStringLiteral("F.NR_PF_PJ"), QStringLiteral("NR_PROCESSO"), nProcesso);
    // Zero or less stands for any court; 2 binds the text "2", the form in which justicaDe writes
    // a court.
    if (tipoProcesso > 0)
        p.condicao(QStringLiteral("F.TIPO_PROCESSO = CAST(:TIPO_PROCESSO AS CHAR(1))"),
                   QStringLiteral("TIPO_PROCESSO"), QString::number(tipoProcesso));
    // Lawyer: 0 the whole number, 1 a person's and 2 a company's leading
    // digits, 3 persons and 4 companies whatever the number.
    const QString tipo = QStringLiteral("F.IN_PF_PJ_ADVOGADO = CAST(:IN_PF_PJ_ADVOGADO AS CHAR(1))");
    switch (opcaoCpfCnpjAdv) {
    case 0:
        p.numero(0, QStringLiteral("F.NR_ADVOGADO"), QStringLiteral("NR_ADVOGADO"), cpfCnpjAdv);
        break;
    case 1:
    case 2:
        // For these two options the option number is itself the digit stored in IN_PF_PJ_ADVOGADO,
        // so it is bound unchanged.
        p.condicao(tipo, QStringLiteral("IN_PF_PJ_ADVOGADO"), QString::number(opcaoCpfCnpjAdv));
        p.numero(1, QStringLiteral("F.NR_ADVOGADO"), QStringLiteral("NR_ADVOGADO"), cpfCnpjAdv);
        break;
    case 3:
    case 4:
        // Brings 3 to "1" and 4 to "2", the stored digits. The text in cpfCnpjAdv is ignored here.
        p.condicao(tipo, QStringLiteral("IN_PF_PJ_ADVOGADO"), QString::number(opcaoCpfCnpjAdv - 2));
        break;
    default:
        break;
    }
    p.nome(opcaoNomeAdv, QStringLiteral("F.NM_ADVOGADO"), nomeAdv);
    p.sql += kOrdemProcesso;
    return p;
}

// Any type but 1 gives "2", and that includes 0. Existe draws its line elsewhere and counts 0 as
// "1", so the two are not interchangeable.
QString digitoTipo(quint8 tipo) {
    return tipo == 1 ? QStringLiteral("1") : QStringLiteral("2");
}

// The stored court as the annex's process type; any other text is none.
quint8 tipoProcessoDe(const QString& justica) {
    // The inverse of justicaDe: a court added to one must be added to the other, or a saved
    // process comes back without its court.
    if (justica == u"1")
        return TAnexoFC::ProcessoFederal;
    if (justica == u"2")
        return TAnexoFC::ProcessoTrabalho;
    if (justica == u"3")
        return TAnexoFC::ProcessoEstadual;
    // AnexoDeclaracao serves as the mark for "no court"; NavegaProcesso tests for it before
    // replacing an annex's court.
    return TZorvAnexo::AnexoDeclaracao;
}

// The court as stored; empty for none.
QString justicaDe(quint8 tipo) {
    // The empty answer is turned into something else by the callers that write or search:
    // GravaFonte stores "0", which tipoProcessoDe reads back as none, and BuscaProcesso binds
    // null.
    switch (tipo) {
    case TAnexoFC::ProcessoFederal:
        return QStringLiteral("1");
    case TAnexoFC::ProcessoTrabalho:
        return QStringLiteral("2");
    case TAnexoFC::ProcessoEstadual:
        return QStringLiteral("3");
    default:
        return QString();
    }
}

// A stored name is checked by the interactive rules (a blank one accepted)
// but recorded, so that a bad row never stops a load halfway.
void atribuiNome(TNomeContribuinte& nome, const QString& texto) {
    nome.Opcional = true;
    nome.SetTextoRegistrandoErro(texto);
}

// The lawyer of a row: an empty number clears it rather than recording a
// missing number, which the verification reports in its own words.
void atribuiAdvogado(TAdvogadoAnexo& advogado, const QString& numero, const QString& nome) {
    if (numero.isEmpty())
        advogado.Limpa();
    else
        advogado.AtribuiBaseRegistrandoErro(numero);
    // Set after either branch, so a row that has a lawyer's name but no number still brings its
    // name.
    atribuiNome(advogado.Nome, nome);
}

// Trimmed because Firebird pads CHAR columns with blanks, which would defeat comparisons such as
// the one with "1" in CarregaDeclarante.
QString texto(const fb::Query& q, const char* nome) {
    return q.field(QString::fromLatin1(nome)).asTrimmed();
}

} // namespace

// Binds the collection to the unit before opening the file, and passes false so that a missing
// declaration file is reported and not created. On a false return m_zorv stays null, which turns
// the methods that test it into no-ops.
bool TColecaoAnexo::AbreDeclaracao(TZorv& zorv) {
    // The unit is made once and kept by the declaration, so another collection opened on the same
    // TZorv joins the same transaction.
    if (!zorv.GetUnidadeAnexos())
        zorv.SetUnidadeAnexos(
            std::make_shared<TUnidadeTrabalho>(nullptr, TUnidadeTrabalho::LeituraConfirmada()));
    DefineUnidade(zorv.GetUnidadeAnexos());
    AbreBanco(TServicoBancos::NomeArquivoDeclaracao(zorv.GetContribuinte().GetNi(), zorv.GetAnoCalendario()),
              false);
    if (FalhaDeclaracao() || FalhaCatalogo())
        return false;
    // Set last, once both failure flags are known to be clear; setting it earlier would let the
    // other methods run on a declaration that did not open.
    m_zorv = &zorv;
    return true;
}

// When the declaration does not open, construction still ends normally and leaves an object whose
// guarded operations do nothing; callers can ask FalhaDeclaracao. ListaTodos prepares the list
// without reading it: the rows are fetched by the first search.
TColecaoAnexo::TColecaoAnexo(TZorv& zorv) {
    if (!AbreDeclaracao(zorv))
        return;
    m_procedure = TUnidadeTrabalho::ProcedimentoEm(m_unidade, kProcGrava);
    m_procedure->prepare();
    ListaTodos();
    // The work query holds the delete statement for the life of the collection. Exclui just binds
    // the key and runs it, so giving this query another text would break Exclui.
    m_consultaTrabalho->setSql(kSqlExclui);
    m_consultaTrabalho->prepare();
}

// Sets up the process-items query alone: neither the save procedure nor a list is prepared, so
// this form is for reading those items and not for searching or saving annexes.
TColecaoAnexo::TColecaoAnexo(TZorv& zorv, SomenteItensProcesso) {
    if (!AbreDeclaracao(zorv))
        return;
    m_itensProcesso = TUnidadeTrabalho::ConsultaEm(m_unidade);
    // Chosen before the statement is prepared. Reading the items a second time takes a new
    // AbreItensProcesso, which closes and reopens the query.
    m_itensProcesso->setMode(fb::Query::Mode::Unidirectional);
    m_itensProcesso->setSql(kSqlItensProcesso);
    m_itensProcesso->prepare();
}

// The empty tag picks the constructor above. The pointer returned is not null even when
// AbreDeclaracao answered false; AbreItensProcesso then answers false.
std::unique_ptr<TColecaoAnexo> TColecaoAnexo::CreateItensProcesso(TZorv& zorv) {
    return std::unique_ptr<TColecaoAnexo>(new TColecaoAnexo(zorv, SomenteItensProcesso{}));
}

bool TColecaoAnexo::AbreItensProcesso() {
    // m_itensProcesso is null in a collection made by the ordinary constructor, so the call is
    // harmless there and answers false.
    if (!m_itensProcesso || !m_zorv || FalhaDeclaracao())
        return false;
    m_itensProcesso->close();
    return AbreConsulta(*m_itensProcesso);
}

TColecaoAnexo::TColecaoAnexo(TZorv& zorv, quint16) : TColecaoAnexo(zorv) {}

TColecaoAnexo::~TColecaoAnexo() {
    m_zorv = nullptr;
    // Before the base ends the transaction it runs on.
    m_itensProcesso.reset();
}

// The direction is ignored, since reopening is the same for both. Closing first matters: an open
// query would go on showing the rows it read before. A failed open interrupts through
// AbreConsulta, and the guard is released on that path as well.
bool TColecaoAnexo::AbreCursor(fb::Query& dataSet, int) {
    BusyGuard ampulheta;
    dataSet.close();
    return AbreConsulta(dataSet);
}

bool TColecaoAnexo::CarregaDeclarante(TAnexoFC& anexo, fb::Query& dataSet, bool& cpf) {
    // Being at both ends at once means there is no row. The question is put to the collection and
    // not to dataSet, so dataSet should be the query the collection stands on. The annex is
    // cleared and cpf keeps the caller's value.
    if (NoFim() && NoInicio()) {
        anexo.Limpa();
        return false;
    }
    m_chaveAtual = qint32(dataSet.field(QStringLiteral("FONTE_DK")).asInt());
    anexo.SetFonteDk(QString::number(m_chaveAtual));
    TDeclaranteAnexo& identificacao = anexo.GetDeclaranteAnexo();
    // Tells the callers which kind of row this is: CarregaObjeto and CarregaObjetoAlternativo read
    // the lawyer when it is false.
    cpf = texto(dataSet, "IN_PF_PJ") == u"1";
    const QString numero = texto(dataSet, "NR_PF_PJ");
    // A person's number passes through the codec; any other is cut at 20 characters. Errors are
    // recorded in the object, so a bad number does not stop the load.
    identificacao.AtribuiBaseRegistrandoErro(cpf ? codecni::BaseCpf(numero) : numero.left(20));
    identificacao.Nome.SetTextoRegistrandoErro(texto(dataSet, "NM_NM_EMPR"));
    // Marca keeps the row's IN_TIPO, 0 for a fund and 1 for a process; ExisteComOutroTipo searches
    // for the opposite value.
    identificacao.Marca = quint16(dataSet.field(QStringLiteral("IN_TIPO")).asInt());
    return true;
}

// Loads the row together with its summary. The two CarregaResumo calls exclude each other through
// cpf, so the summary is read once. An empty cursor ends the work after CarregaDeclarante has
// cleared the object.
void TColecaoAnexo::CarregaObjeto(TAnexoFC* objeto, fb::Query& dataSet) {
    auto& anexo = *objeto;
    bool cpf = false;
    if (!CarregaDeclarante(anexo, dataSet, cpf))
        return;
    if (!cpf) {
        if (m_zorv)
            m_zorv->GetResumos()->CarregaResumo(*anexo.GetResumo());
        const QString advogado = texto(dataSet, "NR_ADVOGADO").left(20);
        // A row without a lawyer's number leaves the annex's lawyer as it is, whereas
        // CarregaObjetoAlternativo clears it.
        if (!advogado.isEmpty())
            atribuiAdvogado(anexo.GetAdvogado(), advogado, texto(dataSet, "NM_ADVOGADO"));
    }
    // The column is looked for first, so a result set without TIPO_PROCESSO can be loaded too; the
    // annex then keeps the court it had.
    if (dataSet.fieldIndex(QStringLiteral("TIPO_PROCESSO")) >= 0)
        anexo.TipoAnexo = tipoProcessoDe(texto(dataSet, "TIPO_PROCESSO"));
    if (cpf && m_zorv)
        m_zorv->GetResumos()->CarregaResumo(*anexo.GetResumo());
}

// Unlike CarregaObjeto, this reads no summary, takes the lawyer's type from the row and needs the
// TIPO_PROCESSO column in the result set.
void TColecaoAnexo::CarregaObjetoAlternativo(TAnexoFC* objeto, fb::Query& dataSet) {
    auto& anexo = *objeto;
    bool cpf = false;
    if (!CarregaDeclarante(anexo, dataSet, cpf))
        return;
    if (!cpf) {
        TAdvogadoAnexo& advogado = anexo.GetAdvogado();
        const QString numero = texto(dataSet, "NR_ADVOGADO").left(20);
        if (numero.isEmpty())
            advogado.Limpa();
        else
            advogado.AtribuiBaseRegistrandoErro(numero);
        // Comes after the number, so the stored type has the last word. toInt answers 0 for an
        // empty or non-numeric text.
        advogado.SetTipo(quint8(texto(dataSet, "IN_PF_PJ_ADVOGADO").toInt()));
        atribuiNome(advogado.Nome, texto(dataSet, "NM_ADVOGADO"));
    }
    anexo.TipoAnexo = tipoProcessoDe(texto(dataSet, "TIPO_PROCESSO"));
}

// Takes the key from E_FONTE_DK and not from FONTE_DK as the loaders above do, so it needs a row
// with that column. It sets neither the declarant's name nor m_chaveAtual and loads no summary.
void TColecaoAnexo::CarregaProcessoDaLinha(TAnexoFC& anexo, fb::Query& consulta) {
    anexo.SetFonteDk(QString::number(consulta.field(QStringLiteral("E_FONTE_DK")).asInt()));
    TDeclaranteAnexo& identificacao = anexo.GetDeclaranteAnexo();
    // Type 3 marks a process number; Existe adds the court to its search for this type.
    identificacao.SetTipo(3);
    identificacao.AtribuiBaseRegistrandoErro(texto(consulta, "NR_PF_PJ").left(20));
    identificacao.Marca = quint16(consulta.field(QStringLiteral("IN_TIPO")).asInt());
    atribuiAdvogado(anexo.GetAdvogado(), texto(consulta, "NR_ADVOGADO").left(20),
                    texto(consulta, "NM_ADVOGADO"));
    anexo.TipoAnexo = tipoProcessoDe(texto(consulta, "TIPO_PROCESSO"));
}

// Closes and prepares both queries but opens neither, so choosing the list reads no rows yet.
// Going back to -1, the field's starting value, drops the total of the list used before.
void TColecaoAnexo::ListaTodos() {
    m_consulta->close();
    m_consulta->setSql(kSqlListaTodos);
    m_consulta->prepare();
    m_consultaQuantidade->close();
    m_consultaQuantidade->setSql(kSqlQuantidadeTodos);
    m_consultaQuantidade->prepare();
    m_cursor = m_consulta.get();
    m_quantidade = -1;
}

void TColecaoAnexo::ListaPorTipo(qint16 tipo) {
    m_consulta->close();
    m_consulta->setSql(kSqlListaPorTipo);
    m_consulta->prepare();
    // Bound after prepare, and with the same value as in the count query below; with different
    // values the total would belong to another list.
    m_consulta->param(QStringLiteral("IN_TIPO")).setInt(tipo);
    m_consultaQuantidade->close();
    m_consultaQuantidade->setSql(kSqlQuantidadePorTipo);
    m_consultaQuantidade->prepare();
    m_consultaQuantidade->param(QStringLiteral("IN_TIPO")).setInt(tipo);
    m_cursor = m_consulta.get();
    m_quantidade = -1;
}

// Switches the cursor alone. The count query and m_quantidade stay those of the list chosen
// before.
void TColecaoAnexo::ListaParaImpressao() {
    m_consulta->close();
    m_consulta->setSql(kSqlListaParaImpressao);
    m_consulta->prepare();
    m_cursor = m_consulta.get();
}

// Prepares, lets preenche bind the parameters, opens, and hands the first row to le; further rows
// are ignored. The answer is false, and le is not called, when the declaration is not open or
// there is no row, so callers give their result a default value beforehand.
template <typename Preenche, typename Le>
bool TColecaoAnexo::ConsultaUmaLinha(const QString& sql, Preenche&& preenche, Le&& le) {
    if (!m_zorv || FalhaDeclaracao())
        return false;
    fb::Query q = TUnidadeTrabalho::ConsultaLocalEm(m_unidade);
    q.setSql(sql);
    q.prepare();
    preenche(q);
    if (!AbreConsulta(q) || q.isEmpty())
        return false;
    le(q);
    q.close();
    return true;
}

// Types 0 and 1 are counted in FONTES; any other value counts TB_REMESSA instead, where no type is
// bound. Without an open declaration the answer is 0.
int TColecaoAnexo::QuantidadePorTipo(qint16 tipo) {
    int total = 0;
    auto le = [&](fb::Query& q) { total = int(q.field(QStringLiteral("Total")).asInt()); };
    if (tipo == 0 || tipo == 1)
        ConsultaUmaLinha(
            kSqlQuantidadePorTipo, [&](fb::Query& q) { q.param(QStringLiteral("IN_TIPO")).setInt(tipo); },
            le);
    else
        ConsultaUmaLinha(
            kSqlQuantidadeRemessas, [](fb::Query&) {}, le);
    return total;
}

int TColecaoAnexo::QuantidadeProcessos() {
    int total = 0;
    ConsultaUmaLinha(
        kSqlQuantidadeProcessos, [](fb::Query&) {},
        [&](fb::Query& q) { total = int(q.field(QStringLiteral("Total")).asInt()); });
    return total;
}

// A key that is not found answers 0, the same as a row of type 0, so the result alone does not
// prove that the row exists.
int TColecaoAnexo::TipoDaFonte(int fonteDk) {
    int tipo = 0;
    ConsultaUmaLinha(
        kSqlTipoDaFonte, [&](fb::Query& q) { q.param(QStringLiteral("FONTE_DK")).setInt(fonteDk); },
        [&](fb::Query& q) { tipo = int(q.field(QStringLiteral("IN_TIPO")).asInt()); });
    return tipo;
}

// Opens the cursor on first use and otherwise searches the rows already read, which is why
// GravaFonte closes it after a new row. A hit leaves the cursor on the row found, and Existe,
// Localiza and Grava read from there.
bool TColecaoAnexo::LocalizaNoCursor(const QString& campos, const QVariantList& valores, int opcoes) {
    if (!m_zorv || FalhaDeclaracao() || !m_cursor || m_cursor->sql().isEmpty())
        return false;
    if (!m_cursor->active() && !AbreCursor(*m_cursor, 1))
        return false;
    return m_cursor->locate(campos, valores, opcoes);
}

// Searches by the strongest identity at hand: the key if there is one, then number and court for a
// process, then number alone. It is more than a question: it moves the cursor and may fill in the
// name.
bool TColecaoAnexo::Existe(TAnexoFC& anexo) {
    const TDeclaranteAnexo& identificacao = anexo.GetDeclaranteAnexo();
    const quint8 tipoNi = identificacao.GetTipo();
    const QString tipo = tipoNi <= 1 ? QStringLiteral("1") : QStringLiteral("2");
    if (!anexo.GetFonteDk().isEmpty())
        return LocalizaNoCursor(QStringLiteral("FONTE_DK"), {anexo.GetFonteDk().toInt()}, 0);
    // The court is part of the identity, because two courts may use the same number. Type 3,
    // number "123" and ProcessoTrabalho search for "2", "123" and "2".
    if (tipoNi == 3)
        return LocalizaNoCursor(QStringLiteral("IN_PF_PJ; NR_PF_PJ;TIPO_PROCESSO"),
                                {tipo, identificacao.GetNiBase(), justicaDe(anexo.TipoAnexo)}, 0);
    if (!LocalizaNoCursor(QStringLiteral("IN_PF_PJ; NR_PF_PJ"), {tipo, identificacao.GetNiBase()}, 0))
        return false;
    // Fills an empty name from the row and leaves a name already entered alone. The searches by
    // key and by process return earlier and do not reach this.
    if (anexo.GetDeclaranteAnexo().Nome.GetTexto().isEmpty())
        anexo.GetDeclaranteAnexo().Nome.SetTextoRegistrandoErro(texto(*m_cursor, "NM_NM_EMPR"));
    return true;
}

// Existe has left m_cursor on the row, so nothing may move it before CarregaObjeto. The annex's
// items are released only after a hit; a miss leaves them in place.
bool TColecaoAnexo::Localiza(TAnexoFC& anexo) {
    if (!Existe(anexo))
        return false;
    anexo.LiberaItens();
    CarregaObjeto(&anexo, *m_cursor);
    return true;
}

// Updates the row Existe finds, otherwise adds one. The steps for a new annex depend on their
// order: the total is taken before the row is stored, and the summary needs the key that
// GravaFonte puts in the annex.
void TColecaoAnexo::Grava(TAnexoFC& anexo) {
    if (Existe(anexo)) {
        // Found by its number: the stored row is the one to update.
        if (anexo.GetFonteDk().isEmpty())
            anexo.SetFonteDk(QString::number(m_cursor->field(QStringLiteral("FONTE_DK")).asInt()));
        GravaFonte(anexo);
        return;
    }
    IncluiNaContagem();
    GravaFonte(anexo);
    GravaResumoNovo(anexo);
}

// An empty key means GravaFonte stored nothing, so there is no row for a summary to belong to. A
// new annex starts from a zeroed summary with ValorOk 1, and figures already in the object are
// discarded.
void TColecaoAnexo::GravaResumoNovo(TAnexoFC& anexo) {
    if (anexo.GetFonteDk().isEmpty())
        return;
    TResumo& resumo = *anexo.GetResumo();
    resumo.Zera();
    resumo.ValorOk = 1;
    m_zorv->GetResumos()->GravaResumo(resumo);
}

// Sends the annex to one procedure for both cases: a null FONTE_DK asks for a new row, a key names
// the row to update. Nothing is written when the declaration itself has no key yet.
void TColecaoAnexo::GravaFonte(TAnexoFC& anexo) {
    if (!m_zorv || !m_procedure || FalhaDeclaracao() || m_zorv->GetFonteDk().isEmpty())
        return;
    fb::StoredProc& proc = *m_procedure;
    // Remembered here because SetFonteDk below fills in the key, after which a new annex can no
    // longer be told from an old one.
    const bool nova = anexo.GetFonteDk().isEmpty();
    if (nova)
        proc.param(QStringLiteral("FONTE_DK")).clear();
    else
        proc.param(QStringLiteral("FONTE_DK")).setInt(anexo.GetFonteDk().toInt());
    const TDeclaranteAnexo& identificacao = anexo.GetDeclaranteAnexo();
    proc.param(QStringLiteral("NR_PF_PJ")).setString(identificacao.GetNiBase());
    proc.param(QStringLiteral("NM_NM_EMPR")).setString(identificacao.Nome.GetTexto());
    proc.param(QStringLiteral("IN_TIPO")).setInt(anexo.Tipo);
    if (identificacao.GetTipo() == 1) {
        // A person has no lawyer, so the three columns are sent empty. They must still be sent:
        // the prepared procedure is reused and would otherwise keep the values of the annex saved
        // before.
        proc.param(QStringLiteral("IN_PF_PJ")).setString(QStringLiteral("1"));
        proc.param(QStringLiteral("IN_PF_PJ_ADVOGADO")).setString(QString());
        proc.param(QStringLiteral("NR_ADVOGADO")).setString(QString());
        proc.param(QStringLiteral("NM_ADVOGADO")).setString(QString());
    } else {
        TAdvogadoAnexo& advogado = anexo.GetAdvogado();
        proc.param(QStringLiteral("IN_PF_PJ"))
            .setString(QString::number(m_zorv->GetContribuinte().GetTipo()));
        proc.param(QStringLiteral("IN_PF_PJ_ADVOGADO")).setString(QString::number(advogado.GetTipo()));
        proc.param(QStringLiteral("NR_ADVOGADO")).setString(advogado.GetNiBase());
        proc.param(QStringLiteral("NM_ADVOGADO")).setString(advogado.Nome.GetTexto());
    }
    const QString justica = justicaDe(anexo.TipoAnexo);
    // No court is stored as "0" and not as an empty text.
    proc.param(QStringLiteral("TIPO_PROCESSO")).setString(justica.isEmpty() ? QStringLiteral("0") : justica);
    bool rodou = false;
    // IniciaTransacao starts the transaction if need be, or commits what was pending, so a
    // rollback of this step takes back the procedure's work alone. An exception passes on to the
    // caller and leaves the annex's key as it was.
    EmTransacao([&] {
        IniciaTransacao();
        rodou = ExecutaProcedure(proc);
    });
    if (!rodou)
        return;
    // Read after a successful run only. For a new annex this is where it gets its key, and
    // GravaResumoNovo counts on it.
    m_chaveAtual = qint32(proc.output(QStringLiteral("FONTE_DK_OUT")).asInt());
    anexo.SetFonteDk(QString::number(m_chaveAtual));
    // The rows read before lack the new annex: the next search reads again.
    if (nova)
        m_cursor->close();
}

// Must run before the row is stored. With 4 rows it gives 5; called afterwards, a fresh count
// could already include the new row and the total would be one too high. The collection is then at
// neither end.
void TColecaoAnexo::IncluiNaContagem() {
    m_quantidade = Quantidade() + 1;
    m_bof = m_eof = false;
}

// Asks the database and not the cursor, so rows not yet read are found too. A hit overwrites the
// annex's key, position, lawyer and summary, which is why GravaProcesso passes a copy.
bool TColecaoAnexo::BuscaProcesso(TAnexoFC& anexo) {
    return ConsultaUmaLinha(
        kSqlBuscaProcesso,
        [&](fb::Query& q) {
            q.param(QStringLiteral("NR_PF_PJ_I")).setString(anexo.GetDeclaranteAnexo().GetNiBase());
            // A process without a court matches none.
            const QString justica = justicaDe(anexo.TipoAnexo);
            if (justica.isEmpty())
                q.param(QStringLiteral("TIPO_PROCESSO_I")).clear();
            else
                q.param(QStringLiteral("TIPO_PROCESSO_I")).setString(justica);
        },
        [&](fb::Query& q) {
            anexo.SetFonteDk(QString::number(q.field(QStringLiteral("FONTE_DK")).asInt()));
            anexo.Posicao = qint32(q.field(QStringLiteral("POSICAO")).asInt());
            atribuiAdvogado(anexo.GetAdvogado(), texto(q, "NR_ADVOGADO"), texto(q, "NM_ADVOGADO"));
            m_zorv->GetResumos()->CarregaResumo(*anexo.GetResumo());
        });
}

// Searches with a working copy, so that the lawyer entered in anexo survives a hit and is the one
// GravaFonte stores. For a new process the copy is saved and then copied back, so that the caller
// gets the saved state.
void TColecaoAnexo::GravaProcesso(TAnexoFC& anexo) {
    if (!m_zorv)
        return;
    TAnexoFC trabalho(m_zorv, TAnexoFC::ProcessoJudicial);
    anexo.Tipo = TAnexoFC::ProcessoJudicial;
    anexo.GetDeclaranteAnexo().SetTipo(3);
    anexo.CopiaPara(trabalho);
    // Set again after the copy, so the working annex is a process whatever CopiaPara carried over.
    trabalho.Tipo = TAnexoFC::ProcessoJudicial;
    trabalho.GetDeclaranteAnexo().SetTipo(3);
    if (BuscaProcesso(trabalho)) {
        // The stored row of this number and court is the one to update.
        if (anexo.GetFonteDk().isEmpty())
            anexo.SetFonteDk(trabalho.GetFonteDk());
        GravaFonte(anexo);
        return;
    }
    IncluiNaContagem();
    GravaFonte(trabalho);
    GravaResumoNovo(trabalho);
    trabalho.CopiaPara(anexo);
}

void TColecaoAnexo::NavegaProcesso(TAnexoFC& anexo, const QString& direcao) {
    // "PRI" and "ULT" need no starting point, so P_FONTE_DK stays unbound for them; other
    // directions start from the annex's key.
    const bool extremo = direcao == u"PRI" || direcao == u"ULT";
    ConsultaUmaLinha(
        kSqlNavegaProcesso,
        [&](fb::Query& q) {
            if (!extremo)
                q.param(QStringLiteral("P_FONTE_DK")).setInt(anexo.GetFonteDk().toInt());
            q.param(QStringLiteral("P_DIRECAO")).setString(direcao);
        },
        [&](fb::Query& q) {
            anexo.GetDeclaranteAnexo().AtribuiNiRegistrandoErro(texto(q, "NR_PF_PJ"));
            const quint8 tipo = tipoProcessoDe(texto(q, "TIPO_PROCESSO"));
            // A row without a court leaves the annex's court unchanged. When no row comes back at
            // all, nothing in the annex changes.
            if (tipo != TZorvAnexo::AnexoDeclaracao)
                anexo.TipoAnexo = tipo;
            anexo.SetFonteDk(QString::number(q.field(QStringLiteral("FONTE_DK")).asInt()));
            atribuiAdvogado(anexo.GetAdvogado(), texto(q, "NR_ADVOGADO"), texto(q, "NM_ADVOGADO"));
            m_zorv->GetResumos()->CarregaResumo(*anexo.GetResumo());
        });
}

// Options select and shape the criteria as in pesquisaProcessos. retorno is called row by row, by
// court and then number, while the query is still open; with no match it is not called. A court
// that is not a number arrives as 0.
void TColecaoAnexo::PesquisaProcessos(int opcaoNProcesso, int opcaoCpfCnpjAdv, int opcaoNomeAdv,
                                      const QString& nProcesso, int tipoProcesso, const QString& cpfCnpjAdv,
                                      const QString& nomeAdv, const RetornoProcesso& retorno) {
    if (!m_zorv || FalhaDeclaracao())
        return;
    const Pesquisa p = pesquisaProcessos(opcaoNProcesso, opcaoCpfCnpjAdv, opcaoNomeAdv, nProcesso,
                                         tipoProcesso, cpfCnpjAdv, nomeAdv);
    fb::Query q = TUnidadeTrabalho::ConsultaLocalEm(m_unidade);
    q.setSql(p.sql);
    q.prepare();
    for (const auto& [parametro, valor] : p.valores)
        q.param(parametro).setString(valor);
    if (!AbreConsulta(q))
        return;
    for (q.first(); !q.eof(); q.next())
        retorno(int(q.field(QStringLiteral("FONTE_DK")).asInt()), texto(q, "NR_PROCESSO"),
                texto(q, "TIPO_PROCESSO").toInt(), texto(q, "IN_PF_PJ_ADVOGADO"), texto(q, "NR_ADVOGADO"),
                texto(q, "NM_ADVOGADO"));
    q.close();
}

// Looks for the same root under the opposite type. The partial key lets a root such as 12345678
// match a longer stored number such as 12345678000100. Like the other cursor searches, it moves
// the cursor.
bool TColecaoAnexo::ExisteComOutroTipo(TAnexoFC& anexo) {
    const TDeclaranteAnexo& identificacao = anexo.GetDeclaranteAnexo();
    const int outroTipo = identificacao.Marca == 0 ? 1 : 0;
    return LocalizaNoCursor(QStringLiteral("IN_PF_PJ; NR_PF_PJ;IN_TIPO"),
                            {QString::number(identificacao.GetTipo()), identificacao.GetRaiz(), outroTipo},
                            fb::Query::LocatePartialKey);
}

bool TColecaoAnexo::AdvogadoEhFundo(TAnexoFC& anexo) {
    TAdvogadoAnexo& advogado = anexo.GetAdvogado();
    // Any type but 2 is refused before the search, so the cursor stays where it is in that case.
    if (advogado.GetTipo() != 2)
        return false;
    return LocalizaNoCursor(QStringLiteral("IN_PF_PJ; NR_PF_PJ;IN_TIPO"),
                            {QStringLiteral("2"), advogado.GetRaiz(), 0}, fb::Query::LocatePartialKey);
}

// The type sent is fixed at "2", so just the number varies. A TPO_ID_R of 0 means not found; a
// call that did not run gives the same false.
bool TColecaoAnexo::ExisteOperadoraPlanoSaude(const QString& cnpj) {
    if (!m_zorv || FalhaDeclaracao())
        return false;
    fb::StoredProc proc = TUnidadeTrabalho::ProcedimentoLocalEm(m_unidade, kProcExisteOperadora);
    proc.prepare();
    proc.param(QStringLiteral("TPO_NR_PF_PJ")).setString(cnpj);
    proc.param(QStringLiteral("TPO_IN_PF_PJ")).setString(QStringLiteral("2"));
    if (!ExecutaProcedure(proc))
        return false;
    return proc.output(QStringLiteral("TPO_ID_R")).asInt() != 0;
}

void TColecaoAnexo::Exclui(TZorvAnexo& anexo) {
    if (!m_zorv || FalhaDeclaracao())
        return;
    BusyGuard ampulheta;
    // Commits earlier pending work first, so a failed deletion rolls back nothing but itself.
    SalvaRetendo();
    m_consultaTrabalho->param(QStringLiteral("FONTE_DK")).setInt(anexo.GetFonteDk().toInt());
    bool rodou = false;
    EmTransacao([&] { rodou = ExecutaConsulta(*m_consultaTrabalho); });
    if (!rodou)
        return;
    // Held in a local because ListaTodos sets m_quantidade back to -1. ListaTodos is needed to
    // close the rows that still hold the deleted annex, and it also returns a list by type to the
    // full list.
    const int restantes = Quantidade() - 1;
    ListaTodos();
    m_quantidade = restantes;
}

// Counts the funds with a smaller key and adds one. With fund keys 5, 9 and 12, key 9 has one
// before it and is at position 2. This is key order, not the number order of ListaTodos. The
// answer is 0 when the query gives no row.
int TColecaoAnexo::PosicaoFundo(TZorvAnexo& anexo) {
    int posicao = 0;
    ConsultaUmaLinha(
        kSqlPosicaoFundo,
        [&](fb::Query& q) { q.param(QStringLiteral("P_FONTE_DK")).setInt(anexo.GetFonteDk().toInt()); },
        [&](fb::Query& q) { posicao = int(q.field(QStringLiteral("POSICAO")).asInt()) + 1; });
    return posicao;
}

// Works as NavegaProcesso does, but also loads the name, since a fund has one. Without a row the
// annex stays on the fund it showed, and in either case m_cursor does not move.
void TColecaoAnexo::NavegaFundo(TAnexoFC& anexo, const QString& direcao) {
    const bool extremo = direcao == QStringLiteral("PRI") || direcao == QStringLiteral("ULT");
    ConsultaUmaLinha(
        kSqlNavegaFundo,
        [&](fb::Query& q) {
            if (!extremo)
                q.param(QStringLiteral("P_FONTE_DK")).setInt(anexo.GetFonteDk().toInt());
            q.param(QStringLiteral("P_DIRECAO")).setString(direcao);
        },
        [&](fb::Query& q) {
            anexo.SetFonteDk(q.field(QStringLiteral("FONTE_DK")).asTrimmed());
            TDeclaranteAnexo& identificacao = anexo.GetDeclaranteAnexo();
            identificacao.AtribuiBaseRegistrandoErro(q.field(QStringLiteral("NR_PF_PJ")).asTrimmed());
            atribuiNome(identificacao.Nome, q.field(QStringLiteral("NM_NM_EMPR")).asTrimmed());
            m_zorv->GetResumos()->CarregaResumo(*anexo.GetResumo());
        });
}

// Hands the matching funds to retorno in number order, with the query open during the calls. No
// criterion at all gives every fund, and no match gives no call.
void TColecaoAnexo::PesquisaFundos(int opcaoCnpj, int opcaoNome, const QString& cnpj, const QString& nome,
                                   const RetornoFundo& retorno) {
    if (!m_zorv || FalhaDeclaracao())
        return;
    const Pesquisa p = pesquisaFundos(opcaoCnpj, opcaoNome, cnpj, nome);
    fb::Query q = TUnidadeTrabalho::ConsultaLocalEm(m_unidade);
    q.setSql(p.sql);
    q.prepare();
    for (const auto& [parametro, valor] : p.valores)
        q.param(parametro).setString(valor);
    if (!AbreConsulta(q))
        return;
    for (q.first(); !q.eof(); q.next())
        retorno(int(q.field(QStringLiteral("FONTE_DK")).asInt()),
                q.field(QStringLiteral("NR_PF_PJ")).asTrimmed(),
                q.field(QStringLiteral("NM_NM_EMPR")).asTrimmed());
    q.close();
}

void TColecaoAnexo::VerificaRaizFundo(const QString& cnpj, QString& resultado) {
    // No row (no fund with the root) and a query that could not run both
    // mean there is no conflict.
    resultado = kSemErro;
    ConsultaUmaLinha(
        kSqlVerificaRaizFundo,
        [&](fb::Query& q) { q.param(QStringLiteral("RAIZ")).setString(codecni::Raiz(cnpj)); },
        [&](fb::Query& q) {
            if (q.field(QStringLiteral("REGS")).asInt() >= 1)
                resultado = q.field(QStringLiteral("NOME")).asTrimmed();
        });
}

// Says which kind of annex already uses the root. With two funds and one process under it, the
// groups are TIPO 1 and TIPO 0 in that order, the first is read, and the answer is
// "JaTemProcesso".
void TColecaoAnexo::VerificaRaizCnpj(const QString& cnpj, QString& resultado) {
    resultado = kSemErro;
    // A process under the root wins over a fund: its group comes first.
    ConsultaUmaLinha(
        kSqlVerificaRaizCnpj,
        [&](fb::Query& q) { q.param(QStringLiteral("RAIZ")).setString(codecni::Raiz(cnpj)); },
        [&](fb::Query& q) {
            if (q.field(QStringLiteral("REGS")).asInt() < 1)
                return;
            resultado = q.field(QStringLiteral("TIPO")).asInt() != 0 ? QStringLiteral("JaTemProcesso")
                                                                     : QStringLiteral("JaTemFundo");
        });
}

// Cleared first, so an empty name means that no beneficiary was found. The number is compared
// whole and as given, so it must come in the form in which it is stored.
void TColecaoAnexo::NomeBeneficiario(quint8 tipo, const QString& ni, QString& nome) {
    nome.clear();
    ConsultaUmaLinha(
        kSqlNomeBeneficiario,
        [&](fb::Query& q) {
            q.param(QStringLiteral("NR_PF_PJ_E")).setString(ni);
            q.param(QStringLiteral("IN_PF_PJ_E")).setString(digitoTipo(tipo));
        },
        [&](fb::Query& q) { nome = q.field(QStringLiteral("NM_NM_EMPR")).asTrimmed(); });
}

// Takes the name from the annexes already saved, as the lawyer has no table of its own here. A
// lawyer on several rows gives the name of the first row returned, and the statement sets no
// order.
void TColecaoAnexo::NomeAdvogado(quint8 tipo, const QString& ni, QString& nome) {
    nome.clear();
    ConsultaUmaLinha(
        kSqlNomeAdvogado,
        [&](fb::Query& q) {
            q.param(QStringLiteral("NR_ADVOGADO")).setString(ni);
            q.param(QStringLiteral("IN_PF_PJ_ADVOGADO")).setString(digitoTipo(tipo));
        },
        [&](fb::Query& q) { nome = q.field(QStringLiteral("NM_ADVOGADO")).asTrimmed(); });
}

// Lists the same constants the methods run, so the texts cannot drift apart. A new statement needs
// an entry here, and a new form of search needs a call to one of the two lambdas below.
InstrucoesSql TColecaoAnexo::Instrucoes() {
    const auto D = InstrucaoSql::Banco::Declaracao;
    InstrucoesSql r{{QStringLiteral("TColecaoAnexo.Exclui"), D, kSqlExclui},
                    {QStringLiteral("TColecaoAnexo.ItensProcesso"), D, kSqlItensProcesso},
                    {QStringLiteral("TColecaoAnexo.ListaTodos"), D, kSqlListaTodos},
                    {QStringLiteral("TColecaoAnexo.ListaTodos(quantidade)"), D, kSqlQuantidadeTodos},
                    {QStringLiteral("TColecaoAnexo.ListaPorTipo"), D, kSqlListaPorTipo},
                    {QStringLiteral("TColecaoAnexo.QuantidadePorTipo"), D, kSqlQuantidadePorTipo},
                    {QStringLiteral("TColecaoAnexo.ListaParaImpressao"), D, kSqlListaParaImpressao},
                    {QStringLiteral("TColecaoAnexo.QuantidadePorTipo(remessas)"), D, kSqlQuantidadeRemessas},
                    {QStringLiteral("TColecaoAnexo.QuantidadeProcessos"), D, kSqlQuantidadeProcessos},
                    {QStringLiteral("TColecaoAnexo.TipoDaFonte"), D, kSqlTipoDaFonte},
                    {QStringLiteral("TColecaoAnexo.BuscaProcesso"), D, kSqlBuscaProcesso},
                    {QStringLiteral("TColecaoAnexo.NavegaProcesso"), D, kSqlNavegaProcesso},
                    {QStringLiteral("TColecaoAnexo.PosicaoFundo"), D, kSqlPosicaoFundo},
                    {QStringLiteral("TColecaoAnexo.NavegaFundo"), D, kSqlNavegaFundo},
                    {QStringLiteral("TColecaoAnexo.VerificaRaizFundo"), D, kSqlVerificaRaizFundo},
                    {QStringLiteral("TColecaoAnexo.VerificaRaizCnpj"), D, kSqlVerificaRaizCnpj},
                    {QStringLiteral("TColecaoAnexo.NomeBeneficiario"), D, kSqlNomeBeneficiario},
                    {QStringLiteral("TColecaoAnexo.NomeAdvogado"), D, kSqlNomeAdvogado}};
    // The searches' shapes: each fragment at least once.
    const auto fundo = [&](int opcaoCnpj, int opcaoNome, const char* nome) {
        // Keeps the text and drops the bound values; the "1" is there just to fill the argument.
        r.push_back({QStringLiteral("TColecaoAnexo.PesquisaFundos(cnpj %1, nome %2 '%3')")
                         .arg(opcaoCnpj)
                         .arg(opcaoNome)
                         .arg(QLatin1String(nome)),
                     D, pesquisaFundos(opcaoCnpj, opcaoNome, QStringLiteral("1"), QLatin1String(nome)).sql});
    };
    fundo(-1, -1, "");
    fundo(0, 0, "A");
    fundo(1, 1, "A");
    // Two words, so that the text with both PALAVRA1 and PALAVRA2 is listed.
    fundo(-1, 2, "A B");
    // The arguments follow the label's order; pesquisaProcessos takes the court fifth, after the
    // number, so take care when changing either list.
    const auto processo = [&](int opcaoNumero, int tipo, int opcaoAdvogado, int opcaoNome, const char* nome) {
        r.push_back({QStringLiteral(
                         "TColecaoAnexo.PesquisaProcessos(numero %1, justica %2, advogado %3, nome %4 '%5')")
                         .arg(opcaoNumero)
                         .arg(tipo)
                         .arg(opcaoAdvogado)
                         .arg(opcaoNome)
                         .arg(QLatin1String(nome)),
                     D,
                     pesquisaProcessos(opcaoNumero, opcaoAdvogado, opcaoNome, QStringLiteral("1"), tipo,
                                       QStringLiteral("1"), QLatin1String(nome))
                         .sql});
    };
    processo(-1, 0, -1, -1, "");
    processo(0, 1, 0, 0, "A");
    processo(1, 2, 1, 1, "A");
    // Option 4 shows the lawyer's type without a number condition, a form the calls above do not
    // produce.
    processo(-1, 3, 4, 2, "A B");
    return r;
}

// Each entry gives label, database, procedure, input names and output names. The names must match
// those the methods bind and read, so a parameter added to GravaFonte, for example, has to be
// added here too.
ProcedimentosSql TColecaoAnexo::Procedimentos() {
    const auto D = InstrucaoSql::Banco::Declaracao;
    const QString c = QStringLiteral("TColecaoAnexo.");
    return {
        {c + QStringLiteral("Grava"),
         D,
         kProcGrava,
         {QStringLiteral("FONTE_DK"), QStringLiteral("IN_PF_PJ"), QStringLiteral("NR_PF_PJ"),
          QStringLiteral("NM_NM_EMPR"), QStringLiteral("IN_TIPO"), QStringLiteral("IN_PF_PJ_ADVOGADO"),
          QStringLiteral("NR_ADVOGADO"), QStringLiteral("NM_ADVOGADO"), QStringLiteral("TIPO_PROCESSO")},
         {QStringLiteral("FONTE_DK_OUT")}},
        {c + QStringLiteral("ExisteOperadoraPlanoSaude"),
         D,
         kProcExisteOperadora,
         {QStringLiteral("TPO_NR_PF_PJ"), QStringLiteral("TPO_IN_PF_PJ")},
         {QStringLiteral("TPO_ID_R")}},
        // Run through the statements above; listed for the columns read by name.
        {c + QStringLiteral("Exclui"), D, QStringLiteral("EXCLUI_FONTE"), {QStringLiteral("FONTE_DK")}, {}},
        {c + QStringLiteral("BuscaProcesso"),
         D,
         QStringLiteral("BUSCA_PROCESSO"),
         {QStringLiteral("NR_PF_PJ_I"), QStringLiteral("TIPO_PROCESSO_I")},
         {QStringLiteral("FONTE_DK"), QStringLiteral("POSICAO"), QStringLiteral("NR_ADVOGADO"),
          QStringLiteral("NM_ADVOGADO")}},
        {c + QStringLiteral("NavegaProcesso"),
         D,
         QStringLiteral("NAVEGA_PROCESSO"),
         {QStringLiteral("P_FONTE_DK"), QStringLiteral("P_DIRECAO")},
         {QStringLiteral("NR_PF_PJ"), QStringLiteral("TIPO_PROCESSO"), QStringLiteral("FONTE_DK"),
          QStringLiteral("NR_ADVOGADO"), QStringLiteral("NM_ADVOGADO")}},
        {c + QStringLiteral("NavegaFundo"),
         D,
         QStringLiteral("NAVEGA_FUNDO"),
         {QStringLiteral("P_FONTE_DK"), QStringLiteral("P_DIRECAO")},
         {QStringLiteral("FONTE_DK"), QStringLiteral("NR_PF_PJ"), QStringLiteral("NM_NM_EMPR")}}};
}

} // namespace zorv

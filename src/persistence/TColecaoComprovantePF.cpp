/*
 * Loads and stores what the user adds to a person's statement, and fills its health-plan and RRA
 * boxes from their own tables. The constructor prepares the statements on one unit of work. Existe
 * then opens the main query on a person, and Carrega either reads that row through CarregaObjeto
 * or clears the amounts and loads only the boxes. GravaComprovante sends the statement to a stored
 * procedure, and the interactive flag decides whether each store is committed at once or counted
 * towards a periodic commit.
 */
#include "persistence/TColecaoComprovantePF.h"

#include <QStringList>

#include "model/TBeneficiarioZorv.h"
#include "model/TComprovantePF.h"
#include "model/TZorv.h"
#include "model/Util.h"
#include "platform/fb/Query.h"

namespace zorv {

namespace {

// The twelve monthly columns of an RRA prefix added in month order, with the
// alias; some sums are split over two lines after July.
QString somaDosMeses(const QString& prefixo, const QString& apelido, bool quebra, bool virgula) {
    // Builds one select term, such as twelve ri.vl_custas_ columns added together and followed by
    // the alias DAJ. The month suffixes come from kMesesColunas, which must hold at least twelve
    // entries in month order.
    QString texto;
    for (int i = 0; i < 12; ++i) {
        texto +=
            QStringLiteral("ri.") + prefixo + QString::fromLatin1(kMesesColunas[std::size_t(i)]).toLower();
        // Indexes 0 to 10 get a plus and index 11 gets none, so twelve terms are joined by eleven
        // pluses. With quebra, the plus after index 6 also ends the line, leaving seven terms
        // above and five below.
        if (i < 11)
            texto += (quebra && i == 6) ? QStringLiteral(" + \n") : QStringLiteral(" + ");
    }
    return texto + u' ' + apelido + (virgula ? QStringLiteral(",") : QString());
}

// The aliases are the contract with CarregaRra, which reads the columns by these names. Only the
// last sum goes without a comma, because the from clause follows it; a column added after MESES
// would need that flag changed. Nothing is grouped, so each rra_item row of the person gives one
// result row.
QString sqlRra() {
    QStringList linhas;
    linhas << QStringLiteral("select ri.rra_processo PROCESSO, ri.natureza NATUREZA,")
           << somaDosMeses(QStringLiteral("vl_rendime_"), QStringLiteral("TOTAL_RENDIMENTO"), false, true)
           << somaDosMeses(QStringLiteral("vl_custas_"), QStringLiteral("DAJ"), false, true)
           << somaDosMeses(QStringLiteral("vl_deducao_po_"), QStringLiteral("CPO"), true, true)
           << somaDosMeses(QStringLiteral("vl_deducao_pa_"), QStringLiteral("PA"), true, true)
           << somaDosMeses(QStringLiteral("vl_retido_"), QStringLiteral("IRR"), false, true)
           << somaDosMeses(QStringLiteral("vl_molestia_"), QStringLiteral("MOLESTIA"), true, true)
           << somaDosMeses(QStringLiteral("qtde_meses_"), QStringLiteral("MESES"), false, false)
           << QStringLiteral("from rra_item ri where ri.nr_pf_pj = :ni")
           << QStringLiteral("order by ri.rra_processo nulls first, ri.natureza nulls first");
    return linhas.join(u'\n');
}

// An amount column; NULL reads as 0.
qint64 dinheiro(const fb::Query& q, const QString& coluna) {
    const fb::Field campo = q.field(coluna);
    return campo.isNull() ? 0 : campo.asMoney();
}

void defineDinheiro(fb::StoredProc& proc, const QString& nome, const TMonetario& valor) {
    // GetValor reads a negative amount as 0.
    proc.param(nome).setMoney(valor.GetValor());
}

// The collection's statements, listed by Instrucoes().
const QString kSqlCursorPF = QStringLiteral("Select * from BUSCA_COMPROV_PF(:NR_PF)");
const QString kSqlExclui = QStringLiteral("EXECUTE PROCEDURE EXCLUI_COMPROV_PF(:NR_PF)");
const QString kSqlLimpaBuffer = QStringLiteral("DELETE FROM IMPCOMPS");
// Its procedures, listed by Procedimentos().
const QString kProcGravaPF = QStringLiteral("INCLUI_ATU_COMPROV_PF");
// Every operator is also a beneficiary (its name lives there).
const QString kSqlTitulares = QStringLiteral(
    "select op.tpo_nr_pf_pj, be.NM_NM_EMPR, ti.tpt_vl_pago, ti.tpt_id from tb_ps_titular ti\n"
    "inner join tb_ps_operadora op on ti.tpt_tpo_id = op.tpo_id\n"
    "inner join beneficiarios be on be.IN_PF_PJ = op.tpo_in_pf_pj and be.NR_PF_PJ = op.tpo_nr_pf_pj\n"
    "where ti.tpt_nr_pf_pj = :CPF_TITULAR\n"
    "order by ti.tpt_id");
// The left join keeps dependants that have no row in BENEFICIARIOS; for them NM_NM_EMPR is NULL.
// ID_TITULAR takes the tpt_id that kSqlTitulares selects, which ties each list to its holder row.
const QString kSqlDependentes = QStringLiteral(
    "SELECT TPD.TPD_NR_PF_PJ, TPD.TPD_NOME, TPD.TPD_VL_PAGO, BEN.NM_NM_EMPR FROM TB_PS_DEPENDENTE TPD "
    "LEFT "
    "JOIN BENEFICIARIOS BEN ON TPD.TPD_IN_PF_PJ = BEN.IN_PF_PJ AND TPD.TPD_NR_PF_PJ = BEN.NR_PF_PJ WHERE "
    "TPD_TPT_ID = :ID_TITULAR ORDER BY TPD.TPD_ID DESC");
const QString kSqlRra = sqlRra();

} // namespace

TColecaoComprovantePF::TColecaoComprovantePF(TZorv& zorv) {
    TColecao::SetInterativo(true);
    AbreBancoDeclaracao(zorv);
    // After a failed opening the procedure and the three annex queries stay null, so the methods
    // test m_zorv or FalhaDeclaracao before they reach them.
    if (FalhaDeclaracao())
        return;
    m_procedure = TUnidadeTrabalho::ProcedimentoEm(m_unidade, kProcGravaPF);
    m_procedure->prepare();
    m_consulta->setSql(kSqlCursorPF);
    m_consulta->prepare();
    m_consultaTrabalho->setSql(kSqlExclui);
    m_consultaTrabalho->prepare();
    // Holders and dependants need separate queries because CarregaPlanoSaude opens the second
    // while it is still walking the first.
    m_titulares = TUnidadeTrabalho::ConsultaEm(m_unidade);
    m_titulares->setSql(kSqlTitulares);
    m_titulares->prepare();
    m_dependentes = TUnidadeTrabalho::ConsultaEm(m_unidade);
    m_dependentes->setSql(kSqlDependentes);
    m_dependentes->prepare();
    m_rra = TUnidadeTrabalho::ConsultaEm(m_unidade);
    m_rra->setSql(kSqlRra);
    m_rra->prepare();
    // Set only when every statement is prepared, so a non-null m_zorv means the collection is
    // ready for use.
    m_zorv = &zorv;
}

TColecaoComprovantePF::~TColecaoComprovantePF() {
    m_zorv = nullptr;
    // The base commits what is pending; the annex queries go before it.
    m_rra.reset();
    m_dependentes.reset();
    m_titulares.reset();
}

// The base flag is set in every case; the rest runs only for batch use on an open declaration.
// Each call with false empties the buffer table again, so it belongs at the start of a batch,
// before the first GravaComprovante.
void TColecaoComprovantePF::SetInterativo(bool valor) {
    TColecao::SetInterativo(valor);
    if (valor || !m_zorv || FalhaDeclaracao())
        return;
    m_controlaDuplicatas = 1;
    // The work query held kSqlExclui since the constructor; from here on it holds the buffer
    // statement. The deletion is committed only when it ran without failure.
    m_consultaTrabalho->setSql(kSqlLimpaBuffer);
    if (ExecutaConsulta(*m_consultaTrabalho))
        Salva();
}

// Leaves the main query open on the person's row, and Carrega passes it straight on to
// CarregaObjeto. False covers a missing beneficiary and a failed opening as well as a person
// without a row.
bool TColecaoComprovantePF::Existe(TComprovantePF& comprovante) {
    if (!m_zorv || FalhaDeclaracao() || !comprovante.GetBeneficiario())
        return false;
    m_consulta->close();
    m_consulta->param(QStringLiteral("NR_PF")).setString(comprovante.GetBeneficiario()->GetNiBase());
    return AbreConsulta(*m_consulta) && !m_consulta->isEmpty();
}

bool TColecaoComprovantePF::Carrega(TComprovantePF& comprovante) {
    const bool existe = Existe(comprovante);
    if (existe) {
        // Also loads the health plans and the RRA boxes, which is why only the other branch calls
        // them itself.
        CarregaObjeto(&comprovante, *m_consulta);
    } else {
        LimpaComprovante(comprovante);
        // A statement never edited still shows the health plans and the RRA boxes.
        const QString base =
            comprovante.GetBeneficiario() ? comprovante.GetBeneficiario()->GetNiBase() : QString();
        // The base number is empty when the statement has no beneficiary, and the annex queries
        // exist only if the declaration opened, so both are checked before the boxes are read.
        if (!base.isEmpty() && m_zorv && !FalhaDeclaracao()) {
            CarregaPlanoSaude(comprovante, base);
            CarregaRra(comprovante, base);
        }
    }
    return existe;
}

void TColecaoComprovantePF::CarregaObjeto(TComprovantePF* objeto, fb::Query& dataSet) {
    auto& comprovante = *objeto;
    // Here the stored amounts are cleared and the annex boxes are left unread; Carrega calls this
    // method only with a row present.
    if (!dataSet.active() || dataSet.isEmpty()) {
        LimpaComprovante(comprovante);
        return;
    }
    const QString natureza = dataSet.field(QStringLiteral("Q2NT")).asTrimmed();
    // A blank column leaves the nature the statement already has. It is the counterpart of
    // GravaComprovante, which sends an empty text when the nature is the default one.
    if (!natureza.isEmpty())
        comprovante.Natureza.SetTexto(natureza);
    TQuadroRendTributaveis& q3 = comprovante.Quadro3();
    // With specialised deductions the three amounts come from the accumulated values of the box,
    // so the stored ones must not overwrite them; GravaComprovante makes the same choice.
    if (!q3.GetDeducaoEspecializada()) {
        q3.GetPrevOficial()->SetValor(dinheiro(dataSet, QStringLiteral("Q3L2")));
        q3.GetPrevPrivada()->SetValor(dinheiro(dataSet, QStringLiteral("Q3L3")));
        q3.GetPensaoAlim()->SetValor(dinheiro(dataSet, QStringLiteral("Q3L4")));
    }
    comprovante.InfoCompl.SetTexto(dataSet.field(QStringLiteral("INFO_COMPL")).asString());

    const QString base =
        comprovante.GetBeneficiario() ? comprovante.GetBeneficiario()->GetNiBase() : QString();
    CarregaPlanoSaude(comprovante, base);
    CarregaRra(comprovante, base);
}

// Adds to PlanoSaude a flat run of four texts per entry: marker, number, name and amount. A holder
// row with two dependants gives 4 + 2 x 4 = 12 texts, the operator first. Nothing is cleared here,
// so the statement must be emptied before a load, as TColecaoComprovante::Carrega does, or the
// plans would appear twice.
void TColecaoComprovantePF::CarregaPlanoSaude(TComprovantePF& comprovante, const QString& base) {
    // Opened directly: a failure here reaches the caller.
    m_titulares->close();
    m_titulares->param(QStringLiteral("CPF_TITULAR")).setString(base);
    m_titulares->open();
    for (bool ha = m_titulares->first(); ha && !m_titulares->eof(); ha = m_titulares->next()) {
        comprovante.PlanoSaude << TComprovante::MarcaOperadora
                               << m_titulares->field(QStringLiteral("TPO_NR_PF_PJ")).asTrimmed()
                               << m_titulares->field(QStringLiteral("NM_NM_EMPR")).asTrimmed()
                               << TMonetario::FormataValor(
                                      dinheiro(*m_titulares, QStringLiteral("TPT_VL_PAGO")), 2, false);
        // The query is reused for each holder row, so it is closed before the new identifier is
        // bound.
        m_dependentes->close();
        m_dependentes->param(QStringLiteral("ID_TITULAR"))
            .setInt(m_titulares->field(QStringLiteral("TPT_ID")).asInt());
        m_dependentes->open();
        for (bool dep = m_dependentes->first(); dep && !m_dependentes->eof(); dep = m_dependentes->next()) {
            // Only a NULL name falls back to the beneficiary's name; a name that is blank but not
            // NULL is kept and shows as empty.
            const fb::Field nome = m_dependentes->field(QStringLiteral("TPD_NOME"));
            comprovante.PlanoSaude << TComprovante::MarcaDependente
                                   << m_dependentes->field(QStringLiteral("TPD_NR_PF_PJ")).asTrimmed()
                                   << (nome.isNull()
                                           ? m_dependentes->field(QStringLiteral("NM_NM_EMPR")).asTrimmed()
                                           : nome.asTrimmed())
                                   << TMonetario::FormataValor(
                                          dinheiro(*m_dependentes, QStringLiteral("TPD_VL_PAGO")), 2, false);
        }
        m_dependentes->close();
    }
    m_titulares->close();
}

// Makes one box per row, in the order of the statement: by process, then nature, with missing
// values first. Like the health plans, the boxes are added to those already there, and a database
// error goes to the caller because the query is opened directly.
void TColecaoComprovantePF::CarregaRra(TComprovantePF& comprovante, const QString& base) {
    m_rra->close();
    m_rra->param(QStringLiteral("NI")).setString(base);
    m_rra->open();
    for (bool ha = m_rra->first(); ha && !m_rra->eof(); ha = m_rra->next()) {
        auto quadro = std::make_unique<TQuadroRRA>();
        const QString processo = m_rra->field(QStringLiteral("PROCESSO")).asTrimmed();
        const QString natureza = m_rra->field(QStringLiteral("NATUREZA")).asTrimmed();
        quadro->Processo.SetTexto(processo);
        quadro->Natureza.SetTexto(natureza);
        // The title is trimmed at each step: " - " and " Processo Nº: " meet as one blank.
        if (!natureza.isEmpty()) {
            quadro->Titulo.SetTexto(natureza);
            if (!processo.isEmpty())
                quadro->Titulo.SetTexto(quadro->Titulo.GetTexto() + QStringLiteral(" - "));
        }
        // With nature A and process 12 the title grows from "A" to "A -" and then to "A - Processo
        // Nº: 12". Without a nature the leading blank is trimmed away and "Processo Nº: 12"
        // remains; with neither, no title is set.
        if (!processo.isEmpty())
            quadro->Titulo.SetTexto(quadro->Titulo.GetTexto() + QStringLiteral(" Processo Nº: ") + processo);
        quadro->TotalRendimento.SetValor(dinheiro(*m_rra, QStringLiteral("TOTAL_RENDIMENTO")));
        quadro->Custas.SetValor(dinheiro(*m_rra, QStringLiteral("DAJ")));
        quadro->PrevidenciaOficial.SetValor(dinheiro(*m_rra, QStringLiteral("CPO")));
        quadro->PensaoAlimenticia.SetValor(dinheiro(*m_rra, QStringLiteral("PA")));
        quadro->ImpostoRetido.SetValor(dinheiro(*m_rra, QStringLiteral("IRR")));
        quadro->IsentoMolestia.SetValor(dinheiro(*m_rra, QStringLiteral("MOLESTIA")));
        quadro->Meses.SetValor(dinheiro(*m_rra, QStringLiteral("MESES")));
        // Ownership moves to the statement, so quadro must not be used after this line.
        comprovante.Rra.Adiciona(std::move(quadro));
    }
    m_rra->close();
}

void TColecaoComprovantePF::LimpaComprovante(TComprovantePF& comprovante) {
    // Only what the row would have given: the sums of the items already
    // added stay, or a statement never edited would print without them.
    TQuadroRendTributaveis& q3 = comprovante.Quadro3();
    // Same test as in CarregaObjeto: with specialised deductions these amounts did not come from
    // the stored row, so they are left alone.
    if (!q3.GetDeducaoEspecializada()) {
        q3.GetPrevOficial()->SetValor(0);
        q3.GetPrevPrivada()->SetValor(0);
        q3.GetPensaoAlim()->SetValor(0);
    }
    TQuadroRendIsentos& q4 = comprovante.Quadro4();
    q4.Linha08.SetValor(0);
    q4.DescricaoLinha08.Limpa();
    comprovante.InfoCompl.Limpa();
}

// Returns 0 when a key is missing or the procedure fails, otherwise the procedure's own answer.
// The parameters belong to one prepared procedure that is reused for every person, so each must be
// set again on every call or the previous person's value would remain.
quint8 TColecaoComprovantePF::GravaComprovante(TComprovantePF& comprovante) {
    TBeneficiarioZorv* beneficiario = comprovante.GetBeneficiario();
    const TZorv* zorv = beneficiario ? beneficiario->GetZorv() : nullptr;
    // The order of the tests matters: a non-null zorv implies a non-null beneficiario, so its
    // number is read only after that check.
    if (!m_zorv || !zorv || zorv->GetZorvDk().isEmpty() || beneficiario->GetNiFormatado().isEmpty() ||
        FalhaDeclaracao())
        return 0;
    fb::StoredProc& proc = *m_procedure;
    // 0 unless SetInterativo(false) has switched the duplicate control to 1.
    proc.param(QStringLiteral("CONTROLA_DUPLICATAS")).setInt(m_controlaDuplicatas);
    // The column holds 100 characters; a longer text would end the program.
    proc.param(QStringLiteral("Q2NT"))
        .setString(comprovante.NaturezaPadrao() ? QString() : comprovante.Natureza.GetTexto().left(100));
    proc.param(QStringLiteral("NR_PF")).setString(beneficiario->GetNiBase());
    TQuadroRendTributaveis& q3 = comprovante.Quadro3();
    const bool especializada = q3.GetDeducaoEspecializada();
    // With specialised deductions the accumulated amounts are sent in place of the typed ones, for
    // all three lines. A negative amount goes in as 0 through defineDinheiro.
    defineDinheiro(proc, QStringLiteral("Q3L2"),
                   especializada ? *q3.GetAcumuladoPrevOficial() : *q3.GetPrevOficial());
    defineDinheiro(proc, QStringLiteral("Q3L3"),
                   especializada ? *q3.GetAcumuladoPrevPrivada() : *q3.GetPrevPrivada());
    defineDinheiro(proc, QStringLiteral("Q3L4"),
                   especializada ? *q3.GetAcumuladoPensaoAlim() : *q3.GetPensaoAlim());
    TQuadroRendIsentos& q4 = comprovante.Quadro4();
    // The numbering goes from Q4L5 to Q4L7: the procedure's parameter list, repeated in
    // Procedimentos, has no Q4L6.
    defineDinheiro(proc, QStringLiteral("Q4L1"), q4.Linha01);
    defineDinheiro(proc, QStringLiteral("Q4L2"), q4.Linha02);
    defineDinheiro(proc, QStringLiteral("Q4L3"), q4.Linha03);
    defineDinheiro(proc, QStringLiteral("Q4L4"), q4.Linha04);
    defineDinheiro(proc, QStringLiteral("Q4L5"), q4.Linha05);
    defineDinheiro(proc, QStringLiteral("Q4L7"), q4.Linha07);
    defineDinheiro(proc, QStringLiteral("Q4L8"), q4.Linha08);
    // The cut comes before the trim, so the result never exceeds 60 characters but may be shorter:
    // a long text whose 60th character is a blank is sent with 59 at most.
    proc.param(QStringLiteral("Q4L8DESCR")).setString(q4.DescricaoLinha08.GetTexto().left(60).trimmed());
    // An empty text clears the parameter instead of binding an empty string. One of the two
    // branches must run, or the text of the person stored before would be sent again.
    const QString info = comprovante.InfoCompl.GetTexto();
    if (info.isEmpty())
        proc.param(QStringLiteral("INFO_COMPL")).clear();
    else
        proc.param(QStringLiteral("INFO_COMPL")).setString(info);
    if (!ExecutaProcedure(proc))
        return 0;
    const quint8 resultado = quint8(proc.output(QStringLiteral("RESULTADO")).asInt());
    // Counts every successful run of the procedure, whatever RESULTADO says, so a person refused
    // as a duplicate also moves the batch towards its commit.
    ++m_contador;
    // Interactive use commits every time. In batch use the comparison is strict: at 50000 nothing
    // happens yet, and the next store brings the counter to 50001, commits and sets it back to 0.
    // Stores after the last such commit stay pending until the base class commits them on
    // destruction.
    if (Interativo() || m_contador > PeriodoCommit) {
        m_contador = 0;
        SalvaRetendo();
    }
    return resultado;
}

// Lists the same constants that the constructor and SetInterativo hand to the queries, so a
// changed statement shows up here without further editing.
InstrucoesSql TColecaoComprovantePF::Instrucoes() {
    const auto D = InstrucaoSql::Banco::Declaracao;
    const QString c = QStringLiteral("TColecaoComprovantePF.");
    return {{c + QStringLiteral("Cursor"), D, kSqlCursorPF},
            {c + QStringLiteral("Exclui"), D, kSqlExclui},
            {c + QStringLiteral("SetInterativo"), D, kSqlLimpaBuffer},
            {c + QStringLiteral("Titulares"), D, kSqlTitulares},
            {c + QStringLiteral("Dependentes"), D, kSqlDependentes},
            {c + QStringLiteral("Rra"), D, kSqlRra}};
}

// The names are written out by hand and must follow the code: inputs as GravaComprovante and
// Existe bind them, outputs as CarregaObjeto and GravaComprovante read them. A column or parameter
// added there has to be added here too.
ProcedimentosSql TColecaoComprovantePF::Procedimentos() {
    const auto D = InstrucaoSql::Banco::Declaracao;
    const QString c = QStringLiteral("TColecaoComprovantePF.");
    // The first entry can use its constant because that holds the bare procedure name. The two
    // below are run through SQL statements, so their names are repeated as literals and must match
    // those in kSqlCursorPF and kSqlExclui.
    return {{c + QStringLiteral("GravaComprovante"),
             D,
             kProcGravaPF,
             {QStringLiteral("CONTROLA_DUPLICATAS"), QStringLiteral("Q2NT"), QStringLiteral("NR_PF"),
              QStringLiteral("Q3L2"), QStringLiteral("Q3L3"), QStringLiteral("Q3L4"), QStringLiteral("Q4L1"),
              QStringLiteral("Q4L2"), QStringLiteral("Q4L3"), QStringLiteral("Q4L4"), QStringLiteral("Q4L5"),
              QStringLiteral("Q4L7"), QStringLiteral("Q4L8"), QStringLiteral("Q4L8DESCR"),
              QStringLiteral("INFO_COMPL")},
             {QStringLiteral("RESULTADO")}},
            {c + QStringLiteral("Cursor"),
             D,
             QStringLiteral("BUSCA_COMPROV_PF"),
             {QStringLiteral("NR_PF")},
             {QStringLiteral("Q2NT"), QStringLiteral("Q3L2"), QStringLiteral("Q3L3"), QStringLiteral("Q3L4"),
              QStringLiteral("INFO_COMPL")}},
            {c + QStringLiteral("Exclui"),
             D,
             QStringLiteral("EXCLUI_COMPROV_PF"),
             {QStringLiteral("NR_PF")},
             {}}};
}

} // namespace zorv

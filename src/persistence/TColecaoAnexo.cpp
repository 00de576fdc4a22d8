#include "persistence/TColecaoAnexo.h"

#include <memory>

#include "model/TAnexoFC.h"
#include "model/TDeclaranteAnexo.h"
#include "model/TResumo.h"
#include "model/TZorv.h"
#include "model/TZorvAnexo.h"
#include "persistence/TColecaoResumo.h"
#include "platform/fb/Query.h"
#include "platform/fb/Transaction.h"
#include "platform/hooks/UiHooks.h"

namespace zorv {

namespace {

const QString kSemErro = QStringLiteral("SemErro");

// The first eight characters of a CNPJ: the company's root.
QString raizDe(const QString& cnpj) {
    return cnpj.left(8);
}

QString digitoTipo(quint8 tipo) {
    return tipo == 1 ? QStringLiteral("1") : QStringLiteral("2");
}

} // namespace

TColecaoAnexo::TColecaoAnexo(TZorv& zorv) {
    if (!zorv.GetTransacaoAnexos())
        zorv.SetTransacaoAnexos(std::make_unique<fb::Transaction>(
            nullptr, QStringList{QStringLiteral("read_committed"), QStringLiteral("rec_version"),
                                 QStringLiteral("nowait")}));
    DefineTransacao(zorv.GetTransacaoAnexos());
    AbreBanco(NomeArquivoDeclaracao(zorv.GetContribuinte().GetNi(), zorv.GetAnoCalendario()), false);
    if (FalhaDeclaracao() || FalhaCatalogo())
        return;
    m_zorv = &zorv;
    m_procedure = std::make_unique<fb::StoredProc>(m_transacao, QStringLiteral("INCLUI_ATU_FONTE"));
    m_procedure->prepare();
    ListaTodos();
    m_consultaTrabalho->setSql(QStringLiteral("EXECUTE PROCEDURE EXCLUI_FONTE(:FONTE_DK)"));
    m_consultaTrabalho->prepare();
}

TColecaoAnexo::TColecaoAnexo(TZorv& zorv, quint16) : TColecaoAnexo(zorv) {}

TColecaoAnexo::~TColecaoAnexo() {
    m_zorv = nullptr;
}

bool TColecaoAnexo::AbreCursor(fb::Query& dataSet, int) {
    BusyGuard ampulheta;
    dataSet.close();
    return AbreConsulta(dataSet);
}

void TColecaoAnexo::CarregaObjeto(void* objeto, fb::Query& dataSet) {
    auto& anexo = *static_cast<TAnexoFC*>(objeto);
    if (NoFim() && NoInicio()) {
        anexo.Limpa();
        return;
    }
    auto texto = [&](const char* nome) { return dataSet.field(QString::fromLatin1(nome)).asTrimmed(); };
    m_chaveAtual = qint32(dataSet.field(QStringLiteral("FONTE_DK")).asInt());
    anexo.SetFonteDk(QString::number(m_chaveAtual));
    TDeclaranteAnexo& identificacao = anexo.GetDeclaranteAnexo();
    const bool cpf = texto("IN_PF_PJ") == QStringLiteral("1");
    identificacao.AtribuiBaseRegistrandoErro(texto("NR_PF_PJ").left(cpf ? 9 : 20));
    identificacao.Nome.SetTextoRegistrandoErro(texto("NM_NM_EMPR"));
    identificacao.Marca = quint16(dataSet.field(QStringLiteral("IN_TIPO")).asInt());
    if (!cpf) {
        if (m_zorv)
            m_zorv->GetResumos()->CarregaResumo(*anexo.GetResumo());
        const QString advogado = texto("NR_ADVOGADO").left(20);
        if (!advogado.isEmpty()) {
            anexo.GetAdvogado().AtribuiBaseRegistrandoErro(advogado);
            anexo.GetAdvogado().Nome.SetTexto(texto("NM_ADVOGADO"));
        }
    }
    if (dataSet.fieldIndex(QStringLiteral("TIPO_PROCESSO")) >= 0) {
        const QString justica = texto("TIPO_PROCESSO");
        quint8 tipo = TZorvAnexo::AnexoDeclaracao;
        if (justica == QStringLiteral("1"))
            tipo = TAnexoFC::ProcessoFederal;
        else if (justica == QStringLiteral("2"))
            tipo = TAnexoFC::ProcessoTrabalho;
        else if (justica == QStringLiteral("3"))
            tipo = TAnexoFC::ProcessoEstadual;
        anexo.TipoAnexo = tipo;
    }
    if (cpf && m_zorv)
        m_zorv->GetResumos()->CarregaResumo(*anexo.GetResumo());
}

void TColecaoAnexo::ListaTodos() {
    m_consulta->close();
    m_consulta->setSql(QStringLiteral("Select * from FONTES\nwhere FONTE_DK > 1\norder by IN_TIPO, NR_PF_PJ"));
    m_consulta->prepare();
    m_consultaQuantidade->close();
    m_consultaQuantidade->setSql(QStringLiteral("Select count(*) As Total from FONTES\nwhere FONTE_DK > 1"));
    m_consultaQuantidade->prepare();
    m_cursor = m_consulta.get();
    m_quantidade = -1;
}

void TColecaoAnexo::ListaPorTipo(qint16 tipo) {
    m_consulta->close();
    m_consulta->setSql(QStringLiteral("Select * from FONTES\nwhere FONTE_DK > 1\nand IN_TIPO = :IN_TIPO\n"
                                      "order by IN_PF_PJ, NR_PF_PJ"));
    m_consulta->prepare();
    m_consulta->param(QStringLiteral("IN_TIPO")).setInt(tipo);
    m_consultaQuantidade->close();
    m_consultaQuantidade->setSql(
        QStringLiteral("Select count(*) As Total from FONTES\nwhere FONTE_DK > 1\nand IN_TIPO = :IN_TIPO"));
    m_consultaQuantidade->prepare();
    m_consultaQuantidade->param(QStringLiteral("IN_TIPO")).setInt(tipo);
    m_cursor = m_consulta.get();
    m_quantidade = -1;
}

template <typename Preenche, typename Le>
bool TColecaoAnexo::ConsultaUmaLinha(const QString& sql, Preenche&& preenche, Le&& le) {
    if (!m_zorv || FalhaDeclaracao())
        return false;
    fb::Query q(m_transacao);
    q.setSql(sql);
    q.prepare();
    preenche(q);
    if (!AbreConsulta(q) || q.isEmpty())
        return false;
    le(q);
    q.close();
    return true;
}

int TColecaoAnexo::QuantidadePorTipo(qint16 tipo) {
    int total = 0;
    auto le = [&](fb::Query& q) { total = int(q.field(QStringLiteral("Total")).asInt()); };
    if (tipo == 0 || tipo == 1)
        ConsultaUmaLinha(
            QStringLiteral("Select count(*) As Total from FONTES\nwhere FONTE_DK > 1\nand IN_TIPO = :IN_TIPO"),
            [&](fb::Query& q) { q.param(QStringLiteral("IN_TIPO")).setInt(tipo); }, le);
    else
        ConsultaUmaLinha(QStringLiteral("Select count(*) As Total from TB_REMESSA"), [](fb::Query&) {}, le);
    return total;
}

int TColecaoAnexo::QuantidadeProcessos() {
    int total = 0;
    ConsultaUmaLinha(
        QStringLiteral("SELECT COUNT(*) As Total FROM FONTES\nWHERE (IN_TIPO = 1)"), [](fb::Query&) {},
        [&](fb::Query& q) { total = int(q.field(QStringLiteral("Total")).asInt()); });
    return total;
}

int TColecaoAnexo::TipoDaFonte(int fonteDk) {
    int tipo = 0;
    ConsultaUmaLinha(
        QStringLiteral("Select IN_TIPO from FONTES\nwhere FONTE_DK = :FONTE_DK"),
        [&](fb::Query& q) { q.param(QStringLiteral("FONTE_DK")).setInt(fonteDk); },
        [&](fb::Query& q) { tipo = int(q.field(QStringLiteral("IN_TIPO")).asInt()); });
    return tipo;
}

void TColecaoAnexo::Exclui(TZorvAnexo& anexo) {
    if (!m_zorv || FalhaDeclaracao())
        return;
    BusyGuard ampulheta;
    SalvaRetendo();
    m_consultaTrabalho->param(QStringLiteral("FONTE_DK")).setInt(anexo.GetFonteDk().toInt());
    bool rodou = false;
    EmTransacao([&] { rodou = ExecutaConsulta(*m_consultaTrabalho); });
    if (!rodou)
        return;
    const int restantes = Quantidade() - 1;
    ListaTodos();
    m_quantidade = restantes;
}

int TColecaoAnexo::PosicaoFundo(TZorvAnexo& anexo) {
    int posicao = 0;
    ConsultaUmaLinha(
        QStringLiteral("SELECT COUNT(*) AS POSICAO FROM FONTES\n"
                       "WHERE (IN_TIPO = 0) AND ((FONTE_DK > 1) AND (FONTE_DK < :P_FONTE_DK))"),
        [&](fb::Query& q) { q.param(QStringLiteral("P_FONTE_DK")).setInt(anexo.GetFonteDk().toInt()); },
        [&](fb::Query& q) { posicao = int(q.field(QStringLiteral("POSICAO")).asInt()) + 1; });
    return posicao;
}

void TColecaoAnexo::NavegaFundo(TAnexoFC& anexo, const QString& direcao) {
    const bool extremo = direcao == QStringLiteral("PRI") || direcao == QStringLiteral("ULT");
    ConsultaUmaLinha(
        QStringLiteral("SELECT * FROM NAVEGA_FUNDO(:P_FONTE_DK, :P_DIRECAO)"),
        [&](fb::Query& q) {
            if (!extremo)
                q.param(QStringLiteral("P_FONTE_DK")).setInt(anexo.GetFonteDk().toInt());
            q.param(QStringLiteral("P_DIRECAO")).setString(direcao);
        },
        [&](fb::Query& q) {
            anexo.SetFonteDk(q.field(QStringLiteral("FONTE_DK")).asTrimmed());
            TDeclaranteAnexo& identificacao = anexo.GetDeclaranteAnexo();
            identificacao.AtribuiBaseRegistrandoErro(q.field(QStringLiteral("NR_PF_PJ")).asTrimmed());
            identificacao.Nome.SetTexto(q.field(QStringLiteral("NM_NM_EMPR")).asTrimmed());
            m_zorv->GetResumos()->CarregaResumo(*anexo.GetResumo());
        });
}

void TColecaoAnexo::PesquisaFundos(int opcaoCnpj, int opcaoNome, const QString& cnpj, const QString& nome,
                                   const RetornoFundo& retorno) {
    if (!m_zorv || FalhaDeclaracao())
        return;
    fb::Query q(m_transacao);
    q.setSql(QStringLiteral("SELECT * FROM PESQUISAR_FC(:OPCAO_FILTRO_CNPJ_I, :OPCAO_FILTRO_NOME_I, "
                            ":FILTRO_CNPJ_I, :FILTRO_NOME_I)"));
    q.prepare();
    q.param(QStringLiteral("OPCAO_FILTRO_CNPJ_I")).setInt(opcaoCnpj);
    q.param(QStringLiteral("OPCAO_FILTRO_NOME_I")).setInt(opcaoNome);
    q.param(QStringLiteral("FILTRO_CNPJ_I")).setString(cnpj);
    q.param(QStringLiteral("FILTRO_NOME_I")).setString(nome);
    if (!AbreConsulta(q))
        return;
    for (q.first(); !q.eof(); q.next())
        retorno(int(q.field(QStringLiteral("FONTE_DK")).asInt()), q.field(QStringLiteral("NR_PF_PJ")).asTrimmed(),
                q.field(QStringLiteral("NM_NM_EMPR")).asTrimmed());
    q.close();
}

void TColecaoAnexo::VerificaRaizFundo(const QString& cnpj, QString& resultado) {
    // No row (no fund with the root) and a query that could not run both
    // mean there is no conflict.
    resultado = kSemErro;
    ConsultaUmaLinha(
        QStringLiteral("SELECT COUNT(ft.nr_pf_pj) REGS, ft.nm_nm_empr NOME FROM fontes ft\n"
                       "WHERE ft.fonte_dk <> 1\nAND ft.in_tipo = 0\nAND ft.nr_pf_pj STARTING WITH :RAIZ\n"
                       "group by ft.nm_nm_empr"),
        [&](fb::Query& q) { q.param(QStringLiteral("RAIZ")).setString(raizDe(cnpj)); },
        [&](fb::Query& q) {
            if (q.field(QStringLiteral("REGS")).asInt() >= 1)
                resultado = q.field(QStringLiteral("NOME")).asTrimmed();
        });
}

void TColecaoAnexo::VerificaRaizCnpj(const QString& cnpj, QString& resultado) {
    resultado = kSemErro;
    // A process under the root wins over a fund: its group comes first.
    ConsultaUmaLinha(
        QStringLiteral("SELECT COUNT(ft.nr_pf_pj) REGS, ft.in_tipo TIPO FROM fontes ft\n"
                       "WHERE ft.fonte_dk <> 1\nAND ft.nr_pf_pj STARTING WITH :RAIZ\n"
                       "group by ft.in_tipo\norder by 2 desc"),
        [&](fb::Query& q) { q.param(QStringLiteral("RAIZ")).setString(raizDe(cnpj)); },
        [&](fb::Query& q) {
            if (q.field(QStringLiteral("REGS")).asInt() < 1)
                return;
            resultado = q.field(QStringLiteral("TIPO")).asInt() != 0 ? QStringLiteral("JaTemProcesso")
                                                                     : QStringLiteral("JaTemFundo");
        });
}

void TColecaoAnexo::NomeBeneficiario(quint8 tipo, const QString& ni, QString& nome) {
    nome.clear();
    ConsultaUmaLinha(
        QStringLiteral("SELECT B.NM_NM_EMPR FROM BENEFICIARIOS B WHERE B.IN_PF_PJ = :IN_PF_PJ_E AND "
                       "B.NR_PF_PJ = :NR_PF_PJ_E"),
        [&](fb::Query& q) {
            q.param(QStringLiteral("NR_PF_PJ_E")).setString(ni);
            q.param(QStringLiteral("IN_PF_PJ_E")).setString(digitoTipo(tipo));
        },
        [&](fb::Query& q) { nome = q.field(QStringLiteral("NM_NM_EMPR")).asTrimmed(); });
}

void TColecaoAnexo::NomeAdvogado(quint8 tipo, const QString& ni, QString& nome) {
    nome.clear();
    ConsultaUmaLinha(
        QStringLiteral("SELECT F.NM_ADVOGADO FROM FONTES F WHERE F.IN_PF_PJ_ADVOGADO = :IN_PF_PJ_ADVOGADO "
                       "AND F.NR_ADVOGADO = :NR_ADVOGADO"),
        [&](fb::Query& q) {
            q.param(QStringLiteral("NR_ADVOGADO")).setString(ni);
            q.param(QStringLiteral("IN_PF_PJ_ADVOGADO")).setString(digitoTipo(tipo));
        },
        [&](fb::Query& q) { nome = q.field(QStringLiteral("NM_ADVOGADO")).asTrimmed(); });
}

} // namespace zorv

/*
 * Holds what one analysis or import run shares: the lookups, the progress gauge, the stop flags,
 * the declaration being built and the log. ContaLinha drives both the line number and the gauge,
 * which IniciaGauge has to size beforehand. Annex and item are built on the current declaration,
 * so replacing an outer object drops the inner ones first. Log lines are written only between
 * AbreLog and FechaLog and are otherwise skipped. A pass starts from LimpaEstadoAnalise, which
 * leaves counters and log to ReiniciaLog.
 */
#include "import/TArquivoDados.h"

#include <cmath>

#include <QDir>
#include <QFileInfo>

#include "leiaute/TRegrasAnalisador.h"
#include "import/validador/IConsultasAnalise.h"
#include "model/TAnexoFC.h"
#include "model/TErros.h"
#include "model/TZorv.h"
#include "model/TZorvItem.h"
#include "persistence/TServicoBancos.h"
#include "platform/files/Folders.h"
#include "platform/hooks/IProgresso.h"
#include "platform/hooks/UiHooks.h"
#include "platform/text/Cp1252.h"

namespace zorv {

// This first declaration has no error list attached; NovoZorvImportado attaches one. It exists so
// that DefineDataEvento has an object to write to from the start.
TArquivoDados::TArquivoDados() {
    m_zorvImportado = std::make_unique<TZorv>();
    m_regras.Reinicia();
    m_regras.LimpaUnicos();
}

TArquivoDados::~TArquivoDados() {
    FechaLog();
    FechaBancoImportacao();
}

void TArquivoDados::abreAcessoDados(const QString& nome) {
    // Lookups given from outside stay.
    if (!m_fabricaAcessoDados || (m_consultas && !m_acessoDados))
        return;
    // The old lookups are destroyed before the factory runs, so the run never holds two of its own
    // at once.
    FechaBancoImportacao();
    m_acessoDados = m_fabricaAcessoDados(nome);
    m_consultas = m_acessoDados.get();
}

void TArquivoDados::AbreBancoModelo() {
    abreAcessoDados({});
}

void TArquivoDados::AbreBancoImportacao() {
    if (BancoImportacaoAberto || DeclaracaoExistente) {
        NomeBanco = TServicoBancos::NomeArquivoChave(ChaveBanco);
        abreAcessoDados(NomeBanco);
    } else {
        abreAcessoDados({});
    }
    BancoImportacaoAberto = true;
    // Ids found through earlier lookups need not exist in the ones now in use, so they are
    // forgotten.
    IdOperadora = IdTitular = 0;
}

// BancoImportacaoAberto stays true here, so the next AbreBancoImportacao goes to the file named by
// ChaveBanco and not to the template.
void TArquivoDados::FechaBancoImportacao() {
    if (!m_acessoDados)
        return;
    // Lookups given from outside are a different pointer and stay in use.
    if (m_consultas == m_acessoDados.get())
        m_consultas = nullptr;
    m_acessoDados.reset();
}

void TArquivoDados::IniciaGauge(qint64 tamanho) {
    m_tamanhoArquivo = tamanho;
    // The + 1 keeps the step above zero for an empty file; 9,900 bytes give a step of 101.
    m_passo = qMax<qint64>(tamanho, 0) / 99 + 1;
    m_acumulado = 0;
    m_posicaoGauge = 0;
    if (m_progresso)
        m_progresso->Progresso(0, qMax<qint64>(tamanho, 0));
}

void TArquivoDados::ContaLinha(qint64 bytes) {
    m_flags.ContaLinha();
    AvancaGauge(bytes);
}

void TArquivoDados::AvancaGauge(qint64 bytes) {
    // Tested before the new bytes are added, so the gauge trails the reading. With a step of 101
    // and lines of 60 bytes, the third call reports 120 and starts again with 60. Conclui closes
    // the remaining gap.
    if (m_acumulado > m_passo) {
        m_posicaoGauge += m_acumulado;
        m_acumulado = 0;
        if (m_progresso)
            m_progresso->Progresso(qMin(m_posicaoGauge, qMax<qint64>(m_tamanhoArquivo, 0)),
                                   qMax<qint64>(m_tamanhoArquivo, 0));
    }
    m_acumulado += bytes;
}

void TArquivoDados::DefineGauge(IProgresso* progresso) {
    m_progresso = progresso;
    m_flags.Reinicia();
}

void TArquivoDados::PreparaAnalise(qint64 tamanhoArquivo) {
    // Rounded to the nearest, halves to even.
    const double bits = std::nearbyint(double(qMax<qint64>(tamanhoArquivo, 0)) / 30.0);
    // 3,000 bytes give 100 + 15 = 115; 75 bytes give 2.5, rounded to 2, hence 17.
    m_flags.SetTamanho(qint64(bits) + 15);
    Parado = false;
    Cancelado = false;
}

void TArquivoDados::Para() {
    Parado = true;
    Concluido = false;
}

void TArquivoDados::Interrompe() {
    Cancelado = true;
    Concluido = false;
    // A run already stopped by Para keeps the end reason it has.
    if (!Parado)
        DefineMotivoFim(TMotivoFim::Cancelado);
}

bool TArquivoDados::AtendeCancelamento() {
    if (!Cancelado && m_progresso && m_progresso->CancelamentoPedido())
        Interrompe();
    return Cancelado;
}

void TArquivoDados::Conclui() {
    Concluido = true;
    m_posicaoGauge = qMax<qint64>(m_tamanhoArquivo, 0);
    m_acumulado = 0;
    if (m_progresso)
        m_progresso->Progresso(m_posicaoGauge, m_posicaoGauge);
    uiHooks().pumpEvents();
}

void TArquivoDados::DefineDataEvento(const QDate& data) {
    DataEvento = data;
    // Without a valid date only the run's month changes; the declaration keeps the date it had.
    if (!data.isValid()) {
        MesEvento = TZorv::SemMesEvento;
        return;
    }
    m_zorvImportado->SetDataEvento(data.toString(QStringLiteral("dd/MM/yyyy")));
    MesEvento = m_zorvImportado->MesEvento;
}

TZorv& TArquivoDados::NovoZorvImportado() {
    TrocaItemAtual(false);
    m_anexoAtual.reset();
    // The declaration goes before its error list is replaced, because it was given a plain pointer
    // to that list.
    m_zorvImportado.reset();
    m_errosImportado = std::make_unique<TErros>(false);
    m_zorvImportado = std::make_unique<TZorv>();
    m_zorvImportado->SetErros(m_errosImportado.get());
    return *m_zorvImportado;
}

// Only notes the owner of the next item. The owner must stay alive until ItemAtual builds the item
// from it.
void TArquivoDados::TrocaItemAtual(bool cria, TAnexoFC* anexo) {
    m_itemAtual.reset();
    m_donoItem = nullptr;
    if (cria)
        m_donoItem = anexo ? static_cast<TZorvAnexo*>(anexo) : m_zorvImportado.get();
}

TZorvItem* TArquivoDados::ItemAtual() {
    if (!m_itemAtual && m_donoItem) {
        m_itemAtual = std::make_unique<TZorvItem>(m_zorvImportado.get(), m_donoItem);
        // Cleared so that the owner serves for one item; with no owner due, ItemAtual answers
        // null.
        m_donoItem = nullptr;
    }
    return m_itemAtual.get();
}

TAnexoFC& TArquivoDados::NovoAnexoAtual() {
    TrocaItemAtual(false);
    m_anexoAtual = std::make_unique<TAnexoFC>(m_zorvImportado.get());
    return *m_anexoAtual;
}

bool TArquivoDados::AbreLog(const QString& caminho) {
    FechaLog();
    m_caminhoLog = caminho;
    m_log.setFileName(caminho);
    return m_log.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

bool TArquivoDados::AbreLog() {
    QDir().mkpath(folders::tempFolder());
    return AbreLog(m_regras.CaminhoLog());
}

void TArquivoDados::ReiniciaLog() {
    QtdErros = QtdAvisos = Fundos = ProcessosTrabalho = 0;
    BeneficiariosAdicionados = BeneficiariosSubstituidos = BeneficiariosConsolidados = 0;
    BeneficiariosMantidos = 0;
    BeneficiariosRejeitados = RegistrosRejeitados = 0;
    DeclaranteLido = false;
    if (!m_caminhoLog.isEmpty())
        AbreLog(m_caminhoLog);
}

void TArquivoDados::FechaLog() {
    if (m_log.isOpen())
        m_log.close();
}

void TArquivoDados::FechaLogFinal() {
    // Closing first writes out what is buffered, so the size read below is final.
    FechaLog();
    if (m_caminhoLog.isEmpty() || MotivoFim != TMotivoFim::Nenhum || (RraNaBase && BlocoRra))
        return;
    const QFileInfo info(m_caminhoLog);
    if (info.exists() && info.size() == 0)
        QFile::remove(m_caminhoLog);
}

void TArquivoDados::GravaLinhaLog(QStringView linha) {
    if (!m_log.isOpen())
        return;
    cp1252::encodeInto(linha, m_bytesLog);
    // A lost line must not stop the analysis.
    if (m_log.write(m_bytesLog) != m_bytesLog.size() || m_log.write("\r\n", 2) != 2)
        qWarning("dec.log: linha perdida: %s", qPrintable(m_log.errorString()));
}

void TArquivoDados::LimpaEstadoAnalise() {
    InfEncontrado = false;
    BeneficiarioPJ = false;
    ChaveBenefDec.clear();
    CnpjFci.clear();
    ChaveBenefFci.clear();
    ChaveProc.clear();
    ChaveRra.clear();
    ChaveBenefProc.clear();
    ChaveBenefRra.clear();
    ChaveRemessa.clear();
    ChaveRemessaPais.clear();
    CodigoReceita.clear();
    CnpjOperadora.clear();
    CpfTitular.clear();
    ChaveDependente.clear();
    CnpjFundo.clear();
    ChaveValorRemessa.clear();
    UltimoRegistro.clear();
    Fase = TFaseAnalise::Declarante;
    DeclaranteLido = false;
    FaseIniciada.fill(false);
    Nivel1 = Nivel2 = Nivel3 = -1;
    BlocoProc = BlocoRra = BlocoFci = BlocoRpde = BlocoPse = false;
    TitularExiste = BeneficiarioInfExiste = RemessaExiste = false;
    TipoAdvogado = 0;
    NiAdvogado.clear();
    CodigoItem = TCodigoRetencao();
    ItemTemCodigo = false;
    ItemProcesso = false;
    Remessa = TRemessa();
    ValorRemessa = TValorRemessa();
    Rra = TRra();
    LinhaBloco = 0;
    // Cancelado is not reset here: a cancel asked for in one pass still holds in the next, until
    // PreparaAnalise.
    Parado = false;
}

} // namespace zorv

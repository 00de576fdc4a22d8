#include "import/TArquivoDados.h"

#include "platform/text/Cp1252.h"

namespace zorv {

namespace {
std::unique_ptr<TArquivoDados>& instancia() {
    static std::unique_ptr<TArquivoDados> i;
    return i;
}
} // namespace

TArquivoDados& TArquivoDados::Instancia() {
    auto& i = instancia();
    if (!i)
        i = std::make_unique<TArquivoDados>();
    return *i;
}

void TArquivoDados::Libera() {
    instancia().reset();
}

TArquivoDados::TArquivoDados() = default;

TArquivoDados::~TArquivoDados() {
    FechaLog();
}

void TArquivoDados::ContaLinha(qint64 bytes) {
    Q_UNUSED(bytes);
    m_flags.ContaLinha();
}

bool TArquivoDados::AbreLog(const QString& caminho) {
    FechaLog();
    m_caminhoLog = caminho;
    m_log.setFileName(caminho);
    return m_log.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

void TArquivoDados::FechaLog() {
    if (m_log.isOpen())
        m_log.close();
}

void TArquivoDados::GravaLinhaLog(const QString& linha) {
    if (!m_log.isOpen())
        return;
    QByteArray bytes = cp1252::encode(linha);
    bytes.append("\r\n");
    // A lost line must not stop the analysis.
    if (m_log.write(bytes) != bytes.size())
        qWarning("dec.log: linha perdida: %s", qPrintable(m_log.errorString()));
}

void TArquivoDados::SetMotivoFim(quint8 motivo) {
    if (MotivoFim == 0)
        MotivoFim = motivo;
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
    Fase = 0;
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
    Parado = false;
}

} // namespace zorv

/*
 * Maps a report kind, a number from 1 to 10, to its title, help context, first step, report code
 * and saved settings. An instance keeps its kind and whether a declaration is open; Opcao carries
 * the chosen options between BuscaInformacaoIni, Resultado and GravaDadosIni. Both tables are
 * indexed by kind minus one, so their rows must stay in kind order.
 */
#include "reports/TRegrasAssistRelatorios.h"

#include "model/TArquivoIni.h"
#include "platform/files/Folders.h"

#include <iterator>

namespace zorv {

namespace {

constexpr QStringView kRelatorio = u"Relatorio";
constexpr QStringView kBeneficiarios = u"Beneficiarios";
constexpr QStringView kComprovante = u"Comprovante";

// Preview and print codes of kinds 1 to 10 (kind 2 has only its print code).
struct Codigos {
    Rel visualizar;
    Rel imprimir;
};
constexpr Codigos kCodigos[] = {
    {Rel::DeclaracaoCompletaVisualiza, Rel::DeclaracaoCompletaImprime},
    {Rel::Recibo, Rel::Recibo},
    {Rel::ComprovantesVisualiza, Rel::ComprovantesImprime},
    {Rel::ComprovanteUmVisualiza, Rel::ComprovanteUmImprime},
    {Rel::ListaBeneficiariosVisualiza, Rel::ListaBeneficiariosImprime},
    {Rel::TotaisAnaliticoVisualiza, Rel::TotaisAnaliticoImprime},
    {Rel::TotaisSinteticoVisualiza, Rel::TotaisSinteticoImprime},
    {Rel::TotalMensalCodigoVisualiza, Rel::TotalMensalCodigoImprime},
    {Rel::GerencialVisualiza, Rel::GerencialImprime},
    {Rel::ResumoDeclaracaoVisualiza, Rel::ResumoDeclaracaoImprime},
};

constexpr bool codigosEmPar() {
    // Runs at compile time: both codes of a row must reduce to the row's preview code, so a row
    // that mixes two reports or swaps its codes stops the build.
    for (const Codigos& c : kCodigos)
        if (PrimeiroDoPar(c.visualizar) != c.visualizar || PrimeiroDoPar(c.imprimir) != c.visualizar)
            return false;
    return true;
}
static_assert(codigosEmPar(), "each kind answers the preview and print codes of one report");

// The one key each kind of report keeps in the settings (kind 10 keeps none).
struct ChaveDoTipo {
    QStringView secao;
    QStringView chave;
    QStringView valor;
};
// Kinds that share a key replace each other's value: kind 6 writes Analitico and kind 7 Sintetico
// under Detalhamento, so the last one saved stands.
constexpr ChaveDoTipo kChaveDoTipo[] = {
    {kRelatorio, u"Base", u"Declaracao"},        {kRelatorio, u"Base", u"Recibo"},
    {kComprovante, u"Beneficiarios", u"Todos"},  {kComprovante, u"Beneficiarios", u"Um"},
    {kRelatorio, u"Tipo", u"ListaBeneficiario"}, {kRelatorio, u"Detalhamento", u"Analitico"},
    {kRelatorio, u"Detalhamento", u"Sintetico"}, {kRelatorio, u"Tipo", u"TotalMensalCodigo"},
    {kRelatorio, u"Tipo", u"Gerencial"},         {},
};

// For these kinds the first step depends on whether a declaration is open; EstadoInicial and Exibe
// both use this list.
bool escolheDeclaracao(int tipo) {
    switch (tipo) {
    case 1:
    case 5:
    case 6:
    case 7:
    case 8:
    case 10:
        return true;
    default:
        return false;
    }
}

} // namespace

TRegrasAssistRelatorios::TRegrasAssistRelatorios(int tipo, bool declaracaoAberta)
    : m_tipo(tipo), m_aberta(declaracaoAberta) {}

QString TRegrasAssistRelatorios::Titulo(int tipo) {
    switch (tipo) {
    case 1:
        return QStringLiteral("Declaração completa");
    case 2:
        return QStringLiteral("Recibo de entrega");
    case 3:
        return QStringLiteral("Comprovante de rendimento");
    case 5:
        return QStringLiteral("Lista de beneficiários");
    case 6:
        return QStringLiteral("Totais por código - Analítico");
    case 7:
        return QStringLiteral("Totais por código - Sintético");
    case 8:
        return QStringLiteral("Total mensal por código");
    case 9:
        return QStringLiteral("Gerencial");
    case 10:
        return QStringLiteral("Resumo da declaração");
    // Kind 4 has no title and falls here; Legenda turns the empty title into the plain caption.
    default:
        return QString();
    }
}

QString TRegrasAssistRelatorios::Legenda(const QString& titulo) {
    return titulo.isEmpty() ? QStringLiteral("Impressão") : QStringLiteral("Impressão - ") + titulo;
}

int TRegrasAssistRelatorios::ContextoAjuda() const {
    switch (m_tipo) {
    case 1:
        return 12600;
    case 2:
        return 105;
    case 5:
        return 12650;
    case 6:
        return 12655;
    case 7:
        return 12660;
    case 8:
        return 12665;
    case 10:
        return 12670;
    default:
        return 0;
    }
}

// Kinds 2 and 4 have a fixed first step, whatever the declaration's state. Kind 6, for example,
// starts at 2 with none open and at 1 otherwise, while kinds 3 and 9 start at 1 either way.
int TRegrasAssistRelatorios::EstadoInicial() const {
    if (m_tipo == 2)
        return 6;
    if (m_tipo == 4)
        return 4;
    if (escolheDeclaracao(m_tipo) && !m_aberta)
        return 2;
    return 1;
}

// True exactly when EstadoInicial answers something other than 1, so the two must change together.
bool TRegrasAssistRelatorios::Exibe() const {
    return m_tipo == 2 || m_tipo == 4 || (escolheDeclaracao(m_tipo) && !m_aberta);
}

Rel TRegrasAssistRelatorios::Relatorio(int tipo) {
    // Answers the preview code whatever Opcao holds; the range check guards the table index.
    return tipo >= 1 && tipo <= int(std::size(kCodigos)) ? kCodigos[tipo - 1].visualizar : Rel::Nenhum;
}

Rel TRegrasAssistRelatorios::Resultado(bool cancelado, int arquivosEscolhidos) const {
    if (cancelado || m_tipo < 1 || m_tipo > 10)
        return Rel::Nenhum;
    // For kind 2 the number of chosen files decides, and the preview option is not looked at.
    if (m_tipo == 2)
        return arquivosEscolhidos > 0 ? Rel::Recibo : Rel::Nenhum;
    const Codigos& c = kCodigos[m_tipo - 1];
    return Opcao.Visualizar ? c.visualizar : c.imprimir;
}

QString TRegrasAssistRelatorios::CaminhoIni() {
    return folders::resolve(folders::dataFolder(), QStringLiteral("Zorv.ini"));
}

void TRegrasAssistRelatorios::BuscaInformacaoIni(const TArquivoIni& ini) {
    const QString impressao = ini.LeTexto(kRelatorio, u"Impressao", QString());
    // Only the two known words change the option; with any other value the current one stays in
    // force, as with the ordering below.
    if (impressao == QStringLiteral("Visualizar") || impressao == QStringLiteral("Imprimir"))
        Opcao.Visualizar = impressao == QStringLiteral("Visualizar");
    const QString ordem = ini.LeTexto(kBeneficiarios, u"Ordenacao", QString());
    if (ordem == QStringLiteral("Alfabetica") || ordem == QStringLiteral("CPF"))
        Opcao.Ordenacao = ordem;
}

void TRegrasAssistRelatorios::GravaDadosIni(TArquivoIni& ini) const {
    ini.GravaTexto(kBeneficiarios, u"Ordenacao", Opcao.Ordenacao);
    ini.GravaTexto(kRelatorio, u"Impressao",
                   Opcao.Visualizar ? QStringLiteral("Visualizar") : QStringLiteral("Imprimir"));
    // The ordering and output choices above are saved for any kind; an unknown kind stops here,
    // before it could index the table.
    if (m_tipo < 1 || m_tipo > int(std::size(kChaveDoTipo)))
        return;
    const ChaveDoTipo& c = kChaveDoTipo[m_tipo - 1];
    if (!c.chave.isEmpty())
        ini.GravaTexto(c.secao, c.chave, c.valor.toString());
}

} // namespace zorv

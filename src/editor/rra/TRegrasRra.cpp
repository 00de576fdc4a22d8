/*
 * Applies the rules of an RRA page without touching its widgets. Reads and writes go through one
 * data access object made on first use, while the static methods decide the counter, the buttons,
 * what a save does and which field an issue points to. A save is decided by AcaoSalva from the
 * emptiness and the modified marks of the item, and LimpaModificacoes resets those same marks.
 */
#include "editor/rra/TRegrasRra.h"

#include "model/rra/TwkzRra.h"
#include "persistence/rra/TwkzRraDAO.h"

namespace zorv {

// Both are defined here, where TwkzRraDAO is a complete type, because the unique_ptr needs it to
// destroy the object.
TRegrasRra::TRegrasRra() = default;
TRegrasRra::~TRegrasRra() = default;

TwkzRraDAO& TRegrasRra::Dao() {
    // Made on first use: the page exists before a declaration is open.
    if (!m_dao)
        m_dao = std::make_unique<TwkzRraDAO>();
    return *m_dao;
}

bool TRegrasRra::Busca(TwkzRra& item) {
    return Dao().Busca(item);
}

bool TRegrasRra::JaExiste(const TwkzRra& item) {
    return Dao().JaExiste(item);
}

void TRegrasRra::IncluiAtualiza(TwkzRra& item) {
    Dao().IncluiAtualiza(item);
}

void TRegrasRra::Exclui(const TwkzRra& item) {
    Dao().Exclui(item);
}

bool TRegrasRra::Primeiro(TwkzRra& item) {
    return Dao().Primeiro(item);
}

bool TRegrasRra::Anterior(TwkzRra& item) {
    return Dao().Anterior(item);
}

bool TRegrasRra::Proximo(TwkzRra& item) {
    return Dao().Proximo(item);
}

bool TRegrasRra::Ultimo(TwkzRra& item) {
    return Dao().Ultimo(item);
}

int TRegrasRra::Posicao(const TwkzRra& item) {
    return Dao().Posicao(item);
}

int TRegrasRra::Total(quint8 tipo) {
    return Dao().Total(tipo);
}

QString TRegrasRra::NomeBeneficiario(const QString& base, quint8 tipo) {
    QString nome;
    Dao().BuscaNomeBeneficiario(base, tipo, nome);
    return nome;
}

// With 3 items stored, the second one gives 2/3 and a new item gives 4/4. With none stored the
// text is 1/1, but total and posicao stay 0, which Botoes reads as an empty list.
TRegrasRra::Contador TRegrasRra::Conta(int armazenados, int posicao, qint32 id) {
    Contador c;
    if (armazenados <= 0) {
        c.texto = QStringLiteral("1/1");
        return c;
    }
    if (id != 0) {
        c.total = armazenados;
        c.posicao = posicao;
    } else {
        c.total = armazenados + 1;
        c.posicao = c.total;
    }
    c.texto = QStringLiteral("%1/%2").arg(c.posicao).arg(c.total);
    return c;
}

// The parameter b is a copy of the current state. The position is judged first and the identifier
// last, so the identifier has the final word on excluir and, for a stored item, on pesquisar.
TBotoesRra TRegrasRra::Botoes(int total, int posicao, qint32 id, bool temAdvogado, TBotoesRra b) {
    auto navegacao = [&](bool primeiro, bool anterior, bool proximo, bool ultimo) {
        b.primeiro = primeiro;
        b.anterior = anterior;
        b.proximo = proximo;
        b.ultimo = ultimo;
    };
    if (total <= 0) {
        b.excluir = b.pesquisar = false;
        navegacao(false, false, false, false);
    } else if (total == 1) {
        b.excluir = true;
        if (id == 0)
            navegacao(true, true, false, false);
        else
            navegacao(false, false, false, false);
    } else if (posicao == 1) {
        b.excluir = b.pesquisar = true;
        navegacao(false, false, true, true);
    } else if (posicao > 1 && posicao < total) {
        b.excluir = true;
        navegacao(true, true, true, true);
    } else {
        // Reached at the last position, which is also where Conta puts a new item: it can go back
        // but not forward.
        b.excluir = true;
        navegacao(true, true, false, false);
    }
    b.excluiAdvogado = b.desfazAdvogado = temAdvogado;
    // A new item has nothing stored to delete, whatever the position chose above.
    if (id == 0)
        b.excluir = false;
    else if (id > 0)
        b.pesquisar = b.excluir = true;
    return b;
}

namespace {

bool vazio(const QString& t) {
    return t.trimmed().isEmpty();
}

} // namespace

bool TRegrasRra::IdentificacaoVazia(const TwkzRra& r) {
    const QString molestia = r.InMolestia.GetTexto();
    const QString data = r.DataLaudo.GetTexto();
    // The date 30/12/1899 counts as not filled in, just as N does for the illness field below.
    const bool dataVazia = vazio(data) || data == QStringLiteral("30/12/1899");
    return r.GetId() == 0 && vazio(r.Beneficiario.GetNi()) && vazio(r.Beneficiario.Nome.GetTexto()) &&
           vazio(r.Natureza.GetTexto()) && vazio(r.Processo.GetTexto()) && vazio(r.Advogado.GetNi()) &&
           vazio(r.Advogado.Nome.GetTexto()) && (vazio(molestia) || molestia == QStringLiteral("N")) &&
           dataVazia;
}

// Emptiness is tested before the marks: a new item typed into and then cleared could still be
// marked as modified and would otherwise go on to Grava.
TAcaoSalvaRra TRegrasRra::AcaoSalva(const TwkzRra& r) {
    if (IdentificacaoVazia(r) && r.Valores.EstaVazio())
        return TAcaoSalvaRra::Descarta;
    if (!IdentificacaoModificada(r) && !r.Valores.GetModificado())
        return TAcaoSalvaRra::Nada;
    return TAcaoSalvaRra::Grava;
}

// The beneficiary and the lawyer carry a mark of their own besides the one of their name, so both
// are read. A field added here must also be reset in LimpaModificacoes, or the item would go on
// asking to be stored.
bool TRegrasRra::IdentificacaoModificada(const TwkzRra& r) {
    return r.Beneficiario.GetModificado() || r.Beneficiario.Nome.GetModificado() ||
           r.Natureza.GetModificado() || r.Processo.GetModificado() || r.Advogado.GetModificado() ||
           r.Advogado.Nome.GetModificado() || r.InMolestia.GetModificado() || r.DataLaudo.GetModificado();
}

void TRegrasRra::LimpaModificacoes(TwkzRra& r) {
    r.Beneficiario.SetModificado(false);
    r.Beneficiario.Nome.SetModificado(false);
    r.Natureza.SetModificado(false);
    r.Processo.SetModificado(false);
    r.Advogado.SetModificado(false);
    r.Advogado.Nome.SetModificado(false);
    r.InMolestia.SetModificado(false);
    r.DataLaudo.SetModificado(false);
    r.Valores.SetModificado(false);
}

// The names are compared exactly, upper and lower case being different, and the first match in the
// table wins.
std::optional<TRegrasRra::Campo> TRegrasRra::CampoDaPendencia(const QString& campo) {
    struct Par {
        const char* campo;
        Campo valor;
    };
    static const Par pares[] = {{"cpfBeneficiario", Campo::CpfBeneficiario},
                                {"nomeBeneficiario", Campo::NomeBeneficiario},
                                {"natureza", Campo::Natureza},
                                {"processo", Campo::Processo},
                                {"niAdvogado", Campo::NiAdvogado},
                                {"nomeAdvogado", Campo::NomeAdvogado},
                                {"data", Campo::DataLaudo},
                                {"valores", Campo::Valores},
                                {"-1", Campo::CpfBeneficiario},
                                {"", Campo::CpfBeneficiario}};
    for (const Par& p : pares)
        if (campo == QLatin1String(p.campo))
            return p.valor;
    return std::nullopt;
}

TConsultaRraMontada TRegrasRra::MontaPesquisa(const TCriteriosPesquisaRra& criterios) {
    return TConsultaPesquisaRra::Monta(criterios);
}

bool TRegrasRra::ExecutaPesquisa(const TConsultaRraMontada& consulta,
                                 std::vector<TLinhaPesquisaRra>& linhas) {
    return TConsultaPesquisaRra::Executa(consulta, linhas);
}

} // namespace zorv

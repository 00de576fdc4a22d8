#include "import/stores/TRegistroTransferObject.h"

#include <cstdint>
#include <limits>
#include <span>
#include <unordered_map>
#include <stdexcept>
#include <vector>

#include "import/TArquivoDados.h"
#include "import/TLinhaI.h"
#include "leiaute/TTabelaCampos.h"
#include "import/stores/TDataAccess.h"
#include "model/TErro.h"
#include "platform/fb/Query.h"

namespace zorv {

namespace {

using T = TTipoRegistro;

QString normalizado(const QString& nome) {
    QString n = nome.toLower();
    n.replace(u'_', u' ');
    return n;
}

} // namespace

struct TRegistroTransferObject::Slot {
    std::unique_ptr<fb::StoredProc> procedure;
    std::vector<fb::Query::ParamKind> tipos; // by input position
    bool preparada = false;
    bool avisado = false;
};

TRegistroTransferObject::TRegistroTransferObject(TDataAccess& dataAccess, const TTiposRegistro& tipos)
    : m_dataAccess(dataAccess), m_tiposPermitidos(tipos) {}

TRegistroTransferObject::~TRegistroTransferObject() = default;

fb::StoredProc* TRegistroTransferObject::Procedure(int numero) {
    if (numero < 1 || numero > 3 || !m_procedures[numero - 1])
        return nullptr;
    Slot& slot = *m_procedures[numero - 1];
    if (!slot.preparada) {
        Prepara(slot);
        try {
            ReiniciaProcedure(slot);
            ProcedurePreparada(numero);
        } catch (...) {
            // Not half ready: the next use tries again.
            slot.preparada = false;
            throw;
        }
    }
    return slot.procedure.get();
}

bool TRegistroTransferObject::Preparada(int numero) const {
    return numero >= 1 && numero <= 3 && m_procedures[numero - 1] && m_procedures[numero - 1]->preparada;
}

void TRegistroTransferObject::DeclaraProcedure(int numero, const QString& nome) {
    if (numero < 1 || numero > 3)
        throw std::out_of_range("procedimento de 1 a 3");
    auto slot = std::make_unique<Slot>();
    slot->procedure = m_dataAccess.Unidade().Procedimento(nome);
    m_procedures[numero - 1] = std::move(slot);
}

fb::StoredProc& TRegistroTransferObject::CriaProcedure(int numero, const QString& nome) {
    DeclaraProcedure(numero, nome);
    Slot& slot = *m_procedures[numero - 1];
    Prepara(slot);
    return *slot.procedure;
}

void TRegistroTransferObject::Prepara(Slot& slot) {
    // Those on the import transaction share the data-access object's
    // reading of their inputs.
    fb::StoredProc& proc = *slot.procedure;
    if (m_dataAccess.Unidade().Possui(proc.query()))
        proc.prepare(m_dataAccess.EntradasProcedimentos());
    else
        proc.prepare();
    // The declared type of each input, in the procedure's order (the order of
    // the prepared statement's parameters).
    fb::Query& comando = slot.procedure->query();
    slot.tipos.clear();
    for (int i = 0; i < comando.paramCount(); ++i)
        slot.tipos.push_back(comando.paramKind(i));
    // Marked only once prepared: a failure leaves it to be tried again.
    slot.preparada = true;
}

void TRegistroTransferObject::ProcedurePreparada(int) {}

void TRegistroTransferObject::LiberaProcedures() {
    for (auto& slot : m_procedures)
        slot.reset();
}

bool TRegistroTransferObject::Grava() {
    fb::StoredProc* p1 = Procedure(1);
    if (!p1)
        return true;
    bool ok = DataAccess().Bancos().ExecutaProcedure(*p1);
    if (!ok)
        return false;
    // A pending procedure was fed, so it is prepared already.
    if (fb::StoredProc* p2 = ExecutarSegundo ? Procedure(2) : nullptr) {
        ok = DataAccess().Bancos().ExecutaProcedure(*p2);
        if (ok)
            ExecutarSegundo = false;
    }
    if (fb::StoredProc* p3 = ExecutarTerceiro ? Procedure(3) : nullptr) {
        ok = DataAccess().Bancos().ExecutaProcedure(*p3);
        if (ok)
            ExecutarTerceiro = false;
    }
    return ok;
}

void TRegistroTransferObject::SetTiposPermitidos(const TTiposRegistro& tipos) {
    m_tiposPermitidos = tipos;
}

void TRegistroTransferObject::ReiniciaParametros() {
    // One not prepared yet is reset when it is.
    for (auto& slot : m_procedures)
        if (slot && slot->preparada)
            ReiniciaProcedure(*slot);
}

namespace {

// False for an input of a type the reset does not know.
bool reinicia(fb::Param p, fb::Query::ParamKind tipo) {
    switch (tipo) {
    case fb::Query::ParamKind::Text:
        p.setString(QString());
        return true;
    case fb::Query::ParamKind::Number:
        p.setInt(0);
        return true;
    case fb::Query::ParamKind::Date:
        p.setDate(TRegistroTransferObject::DataVazia());
        return true;
    case fb::Query::ParamKind::Other:
        break;
    }
    return false;
}

} // namespace

void TRegistroTransferObject::ReiniciaProcedure(Slot& slot) {
    fb::StoredProc& proc = *slot.procedure;
    const int quantidade = proc.inputCount();
    int reiniciados = 0;
    for (int i = 0; i < quantidade && i < int(slot.tipos.size()); ++i)
        if (reinicia(proc.param(i), slot.tipos[size_t(i)]))
            ++reiniciados;
    if (reiniciados != quantidade && !slot.avisado) {
        slot.avisado = true;
        TErro::ExibeMensagem(QStringLiteral("Erro na reinicializacao de parâmetros na SP"), TErro::Erro,
                             TErro::BotaoOk, 0);
    }
}

void TRegistroTransferObject::ReiniciaEntrada(int numero, int posicao) {
    Slot& slot = *m_procedures[size_t(numero - 1)];
    if (slot.preparada && posicao >= 0 && posicao < int(slot.tipos.size()))
        reinicia(slot.procedure->param(posicao), slot.tipos[size_t(posicao)]);
}

void TRegistroTransferObject::LimpaVistos() {
    m_vistos.fill(false);
}

bool TRegistroTransferObject::Visto(TTipoRegistro tipo) const {
    const int i = indice(tipo);
    return i >= 0 && i < kQtdTiposRegistro && m_vistos[size_t(i)];
}

bool TRegistroTransferObject::EhNovoRegistro(TTipoRegistro tipo) {
    const int i = indice(tipo);
    if (i >= kQtdTiposRegistro)
        return false;
    if (m_vistos[size_t(i)]) {
        LimpaVistos();
        return true;
    }
    auto oposto = [](T t) -> int {
        switch (t) {
        case T::BPFDEC:
            return indice(T::BPJDEC);
        case T::BPJDEC:
            return indice(T::BPFDEC);
        case T::BPFFCI:
            return indice(T::BPJFCI);
        case T::BPJFCI:
            return indice(T::BPFFCI);
        case T::BPFPROC:
            return indice(T::BPJPROC);
        case T::BPJPROC:
            return indice(T::BPFPROC);
        default:
            return -1;
        }
    };
    const int o = oposto(tipo);
    if (o >= 0 && m_vistos[size_t(o)]) {
        LimpaVistos();
        return true;
    }
    m_vistos[size_t(i)] = true;
    return false;
}

bool TRegistroTransferObject::TipoPermitido(TTipoRegistro tipo) const {
    const int i = indice(tipo);
    return i <= 55 && m_tiposPermitidos.test(size_t(i));
}

qint64 TRegistroTransferObject::ValorDoCampo(QStringView campo) {
    // Read in place, once per amount of every line: no trimmed copy, and
    // no trim at all for a field that starts and ends with a digit.
    const auto digito = [](QChar c) { return c >= u'0' && c <= u'9'; };
    const QStringView texto =
        campo.isEmpty() || (digito(campo.front()) && digito(campo.back())) ? campo : campo.trimmed();
    qint64 centavos = 0;
    // Up to 18 digits cannot pass the integers' range.
    if (texto.size() <= 18) {
        for (QChar c : texto) {
            const unsigned d = c.unicode() - u'0';
            if (d > 9)
                return 0;
            centavos = centavos * 10 + d;
        }
        return centavos * 100;
    }
    for (QChar c : texto) {
        const char16_t d = c.unicode();
        if (d < u'0' || d > u'9')
            return 0;
        if (centavos > (std::numeric_limits<qint64>::max() - (d - u'0')) / 10)
            return 0; // beyond the integers: not a number either
        centavos = centavos * 10 + (d - u'0');
    }
    return centavos * 100;
}

QString TRegistroTransferObject::CampoPorNome(const TLinhaI& linha, QStringView nome) {
    const qsizetype posicao = PosicaoPorNome(linha.Tipo(), nome);
    return posicao < 0 ? QString() : linha.Campo(posicao);
}

qsizetype TRegistroTransferObject::PosicaoPorNome(TTipoRegistro tipoRegistro, QStringView nome) {
    const int versao = TArquivoDados::HaEmUso() ? TArquivoDados::EmUso().Versao : 0;
    const int v = versao >= 1 && versao <= 3 ? versao : 3;
    // Per version, type and name: the names are literals, so the text's
    // address finds the entry; the text itself is compared to be sure.
    struct Entrada {
        int versao;
        int tipo;
        QString nome;
        qsizetype posicao;
    };
    // Process-wide: the layout never changes, so a position found holds for
    // every run.
    static std::unordered_map<std::uint64_t, std::vector<Entrada>> cache;
    const int tipo = indice(tipoRegistro);
    const auto chave = std::uint64_t(reinterpret_cast<std::uintptr_t>(nome.data())) * 31u +
                       std::uint64_t(v) * 1024u + std::uint64_t(tipo);
    std::vector<Entrada>& entradas = cache[chave];
    for (const Entrada& e : entradas)
        if (e.versao == v && e.tipo == tipo && QStringView(e.nome) == nome)
            return e.posicao;
    const std::span<const TDefinicaoCampo> campos = TTabelaCampos::Campos(v, tipoRegistro);
    const QString procurado = normalizado(nome.toString());
    Entrada nova{v, tipo, nome.toString(), -1};
    for (size_t i = 0; i < campos.size(); ++i) {
        if (normalizado(QString::fromUtf8(campos[i].nome)) == procurado) {
            nova.posicao = qsizetype(i);
            break;
        }
    }
    entradas.push_back(nova);
    return nova.posicao;
}

QDate TRegistroTransferObject::DataDoCampo(const QString& campo) {
    const QString texto = campo.trimmed();
    if (texto.size() != 8)
        return {};
    return QDate::fromString(texto, QStringLiteral("yyyyMMdd"));
}

} // namespace zorv

#include "import/stores/TRegistroTransferObject.h"

#include <span>
#include <stdexcept>
#include <vector>

#include <QHash>

#include "import/TArquivoDados.h"
#include "import/TLinhaI.h"
#include "import/TTabelaCampos.h"
#include "import/stores/TDataAccess.h"
#include "model/TErro.h"
#include "platform/fb/Query.h"
#include "platform/fb/Transaction.h"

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
    bool avisado = false;
};

TRegistroTransferObject::TRegistroTransferObject(TDataAccess& dataAccess, const TTiposRegistro& tipos)
    : m_dataAccess(dataAccess), m_tiposPermitidos(tipos) {}

TRegistroTransferObject::~TRegistroTransferObject() = default;

fb::StoredProc* TRegistroTransferObject::Procedure(int numero) const {
    if (numero < 1 || numero > 3 || !m_procedures[numero - 1])
        return nullptr;
    return m_procedures[numero - 1]->procedure.get();
}

fb::StoredProc& TRegistroTransferObject::CriaProcedure(int numero, const QString& nome,
                                                       fb::Transaction* transacao) {
    if (numero < 1 || numero > 3)
        throw std::out_of_range("procedimento de 1 a 3");
    fb::Transaction* t = transacao ? transacao : &m_dataAccess.Transacao();
    auto slot = std::make_unique<Slot>();
    slot->procedure = std::make_unique<fb::StoredProc>(t, nome);
    slot->procedure->prepare();

    // The declared type of each input, in the procedure's order (the order of
    // the prepared statement's parameters).
    fb::Query& comando = slot->procedure->query();
    for (int i = 0; i < comando.paramCount(); ++i)
        slot->tipos.push_back(comando.paramKind(i));
    m_procedures[numero - 1] = std::move(slot);
    return *m_procedures[numero - 1]->procedure;
}

void TRegistroTransferObject::LiberaProcedures() {
    for (auto& slot : m_procedures)
        slot.reset();
}

bool TRegistroTransferObject::Grava() {
    fb::StoredProc* p1 = Procedure(1);
    if (!p1)
        return true;
    bool ok = TColecao::ExecutaProcedure(*p1);
    if (!ok)
        return false;
    if (fb::StoredProc* p2 = Procedure(2); p2 && ExecutarSegundo) {
        ok = TColecao::ExecutaProcedure(*p2);
        if (ok)
            ExecutarSegundo = false;
    }
    if (fb::StoredProc* p3 = Procedure(3); p3 && ExecutarTerceiro) {
        ok = TColecao::ExecutaProcedure(*p3);
        if (ok)
            ExecutarTerceiro = false;
    }
    return ok;
}

void TRegistroTransferObject::SetTiposPermitidos(const TTiposRegistro& tipos) {
    m_tiposPermitidos = tipos;
}

void TRegistroTransferObject::ReiniciaParametros() {
    for (auto& slot : m_procedures)
        if (slot)
            ReiniciaProcedure(*slot);
}

void TRegistroTransferObject::ReiniciaProcedure(Slot& slot) {
    fb::StoredProc& proc = *slot.procedure;
    const int quantidade = proc.inputCount();
    int reiniciados = 0;
    for (int i = 0; i < quantidade && i < int(slot.tipos.size()); ++i) {
        fb::Param p = proc.param(i);
        switch (slot.tipos[size_t(i)]) {
        case fb::Query::ParamKind::Text:
            p.setString(QString());
            break;
        case fb::Query::ParamKind::Number:
            p.setInt(0);
            break;
        case fb::Query::ParamKind::Date:
            p.setDate(DataVazia());
            break;
        case fb::Query::ParamKind::Other:
            continue;
        }
        ++reiniciados;
    }
    if (reiniciados != quantidade && !slot.avisado) {
        slot.avisado = true;
        TErro::ExibeMensagem(QStringLiteral("Erro na reinicializacao de parâmetros na SP"), TErro::Erro,
                             TErro::BotaoOk, 0);
    }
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

qint64 TRegistroTransferObject::ValorDoCampo(const QString& campo) {
    // "0" in front: an empty field is 0 cents.
    const QString texto = u'0' + campo.trimmed();
    for (QChar c : texto)
        if (!c.isDigit() || c.unicode() > 127)
            return 0;
    bool ok = false;
    const qint64 centavos = texto.toLongLong(&ok);
    return ok ? centavos * 100 : 0;
}

QString TRegistroTransferObject::CampoPorNome(const TLinhaI& linha, QStringView nome) {
    const int versao = TArquivoDados::Existe() ? TArquivoDados::Instancia().Versao : 0;
    const int v = versao >= 1 && versao <= 3 ? versao : 3;
    const std::span<const TDefinicaoCampo> campos = TTabelaCampos::Campos(v, linha.Tipo());
    const QString procurado = normalizado(nome.toString());
    // Per version and type: names are few and looked up once per line.
    static QHash<QString, qsizetype> cache;
    const QString chave =
        QString::number(v) + u'/' + QString::number(indice(linha.Tipo())) + u'/' + procurado;
    auto achado = cache.constFind(chave);
    if (achado == cache.cend()) {
        qsizetype posicao = -1;
        for (size_t i = 0; i < campos.size(); ++i) {
            if (normalizado(QString::fromUtf8(campos[i].nome)) == procurado) {
                posicao = qsizetype(i);
                break;
            }
        }
        achado = cache.insert(chave, posicao);
    }
    return *achado < 0 ? QString() : linha.Campo(*achado);
}

QDate TRegistroTransferObject::DataDoCampo(const QString& campo) {
    const QString texto = campo.trimmed();
    if (texto.size() != 8)
        return {};
    return QDate::fromString(texto, QStringLiteral("yyyyMMdd"));
}

} // namespace zorv

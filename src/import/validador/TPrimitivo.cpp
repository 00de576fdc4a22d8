#include "import/validador/TPrimitivo.h"

#include <stdexcept>

#include "import/TArquivoDados.h"
#include "leiaute/TextoAscii.h"
#include "import/validador/TLinhaLog.h"
#include "leiaute/TListaValidadores.h"

namespace zorv {

TPrimitivo::TPrimitivo() = default;
TPrimitivo::~TPrimitivo() = default;

void TPrimitivo::AdicionaValidador(const QString& nome) {
    const TRegraNegocio* regra = TListaValidadores::Catalogo().Procura(nome);
    if (!regra || regra->Mensagem().isEmpty())
        throw std::logic_error(QStringLiteral("Validador %1 sem descrição").arg(nome).toStdString());
    m_validadores.append(nome);
    m_passos.clear();
}

void TPrimitivo::CopiaValorLog(QStringView valor) {
    ascii::copiaEm(m_valorLog, valor);
    m_valorLogPendente = false;
}

void TPrimitivo::materializaValorLog() const {
    ascii::copiaEm(m_valorLog, m_valorLogVista);
    m_valorLogPendente = false;
}

void TPrimitivo::SetCategoria(quint8 categoria) {
    if (m_categoria != 0)
        throw std::logic_error("Já setada a categoria para o validador");
    m_categoria = categoria;
}

bool TPrimitivo::conta(const TRegraNegocio& regra) {
    const bool aviso = m_categoria == 1 || (m_categoria == 0 && regra.EhAviso());
    if (aviso)
        Estado().IncrementaAvisos();
    else
        Estado().IncrementaErros();
    return aviso;
}

bool TPrimitivo::ExecutaTodos() {
    return ExecutaTodosApos(0);
}

void TPrimitivo::montaPassos() {
    if (m_validadores.constLast().isEmpty())
        throw std::logic_error("Problema no tamanho de lista validadores");
    const TListaValidadores& catalogo = TListaValidadores::Catalogo();
    const TTabelaMetodos& metodos = Metodos();
    m_passos.clear();
    m_passos.reserve(std::size_t(m_validadores.size()));
    for (const QString& nome : std::as_const(m_validadores)) {
        TPasso p;
        p.metodo = metodos.Procura(nome);
        p.regra = catalogo.Procura(nome);
        p.dispensada = p.metodo && RegraDispensada(nome);
        m_passos.push_back(p);
    }
}

bool TPrimitivo::ExecutaTodosApos(qsizetype aprovadas) {
    if (m_validadores.isEmpty())
        throw std::logic_error(
            QString(QStringLiteral("Falta Registrar Validador: ") + NomeClasse()).toStdString());
    // The list only changes through AdicionaValidador, which drops the
    // lookups: it is checked when they are made again.
    if (m_passos.size() != std::size_t(m_validadores.size()))
        montaPassos();
    // Rules that passed leave no trace but the failure text they cleared.
    if (aprovadas > 0)
        LimpaMensagemFalha();
    bool resultado = true;
    const QString* nomes = m_validadores.constData();
    const qsizetype n = m_validadores.size();
    for (qsizetype i = qBound<qsizetype>(0, aprovadas, n); i < n; ++i) {
        const TPasso& passo = m_passos[std::size_t(i)];
        if (passo.dispensada) {
            // As the rule would have: its pass clears the failure text.
            LimpaMensagemFalha();
            continue;
        }
        const QString& nome = nomes[i];
        if (passo.metodo ? ExecutaMetodoExistente(nome, passo.metodo) : ExecutaMetodo(nome, nullptr))
            continue;
        // After a name without a method this object's failures go unrecorded.
        if (!Ok())
            continue;
        const TRegraNegocio& regra = *passo.regra;
        RegistraLog(nome, regra);
        const bool aviso = conta(regra);
        // An override makes any failure final, even a warning.
        if (m_categoria != 0 || !aviso) {
            resultado = false;
            break;
        }
    }
    m_valido = resultado;
    return resultado;
}

bool TPrimitivo::ExecutaPorNome(const QString& nome) {
    // The analysis runs one rule by name before every line: its lookups are kept.
    if (m_porNome.nome != nome) {
        m_porNome.nome = nome;
        m_porNome.metodo = Metodos().Procura(nome);
        m_porNome.regra = TListaValidadores::Catalogo().Procura(nome);
    }
    if (ExecutaMetodo(nome, m_porNome.metodo))
        return true;
    m_valido = false;
    if (!Ok())
        return false;
    const TRegraNegocio* regra = m_porNome.regra;
    if (!regra)
        throw std::logic_error(QStringLiteral("Validador %1 sem descrição").arg(nome).toStdString());
    RegistraLog(nome, *regra);
    conta(*regra);
    return false;
}

void TPrimitivo::RegistraLog(const QString& nome, const TRegraNegocio& regra) {
    Q_UNUSED(nome);
    try {
        const QString& mensagem = MensagemFalha() ? *MensagemFalha() : regra.Mensagem();
        const bool aviso = m_categoria == 1 || (m_categoria == 0 && regra.EhAviso());
        // A log line per failed rule: built in one kept buffer, the value
        // read where it lies.
        const QStringView valor = m_valorLogPendente ? m_valorLogVista : QStringView(m_valorLog);
        TArquivoDados& estado = Estado();
        QString& linha = estado.TextoLinhaLog();
        TLinhaLog::MontaEm(linha, estado.LinhaAtual(), m_textoRegistro, m_textoCampo, valor, aviso, mensagem,
                           TLinhaLog::SemDoisPontos(m_argumentosLog));
        estado.GravaLinhaLog(linha);
    } catch (const std::exception& e) {
        qWarning("dec.log: linha perdida: %s", e.what());
    }
    m_valorLog.clear();
    m_valorLogPendente = false;
}

} // namespace zorv

#include "import/TLinha.h"

#include <algorithm>

#include "leiaute/TRegrasAnalisador.h"
#include "leiaute/TextoAscii.h"

namespace zorv {

namespace {

// The UTF-8 byte-order mark as the cp1252 reading shows it.
const QString kMarcaUtf8 = QStringLiteral("\u00EF\u00BB\u00BF");

} // namespace

TLinha::TLinha() {
    for (const QString& nome : Validadores())
        AdicionaValidador(nome);
}

const TTabelaMetodos& TLinha::Metodos() const {
    static const TTabelaMetodos tabela(&TRegras::MetodosTRegras(),
                                       {
                                           ZORV_REGRA(TLinha, ER_RegistroDesconhecido),
                                           ZORV_REGRA(TLinha, ER_NumeroDeDelimitadores),
                                       });
    return tabela;
}

bool TLinha::Valida() {
    // The texts only show in the log of a failure: made then.
    m_textosPendentes = true;
    // Nearly every line passes both checks: they are run here, and the list
    // runs only from the first that failed, which logs it.
    qsizetype aprovadas = 0;
    if (registroConhecido())
        aprovadas = delimitadoresCertos() ? 2 : 1;
    const bool valido = ExecutaTodosApos(aprovadas);
    m_textosPendentes = false;
    ConcluiTextos(valido);
    return valido;
}

void TLinha::SetTexto(const QString& texto) {
    SetTextoLido(texto, texto.size());
}

void TLinha::SetTextoLido(const QString& texto, qint64 tamanho) {
    m_itens.Divide(texto);
    dividida(tamanho);
}

void TLinha::SetBytesLidos(QByteArrayView bytes, qint64 tamanho) {
    m_itens.DivideBytes(bytes);
    dividida(tamanho);
}

void TLinha::dividida(qint64 tamanho) {
    const QString& texto = m_itens.Texto();
    m_tamanho = qMax<qint64>(tamanho, texto.size());
    m_qtdCampos = int(m_itens.Count()) - 2;
    m_emBranco = std::all_of(texto.cbegin(), texto.cend(), [](QChar c) { return c.isSpace(); });
    m_tipo = -1;
}

QString TLinha::Campo(qsizetype indice) const {
    const QStringView item = m_itens.Item(indice);
    return indice == 0 ? ascii::maiusculas(item) : item.toString();
}

QStringList TLinha::Validadores() {
    return {QStringLiteral("ER_RegistroDesconhecido"), QStringLiteral("ER_NumeroDeDelimitadores")};
}

bool TLinha::ER_RegistroDesconhecido() {
    const bool ok = registroConhecido();
    // A failure wrote texts of its own.
    if (!ok)
        m_textosPendentes = false;
    return ok;
}

bool TLinha::registroConhecido() {
    if (m_qtdCampos < 0) {
        SetTextoRegistro(kRegistroDesconhecido);
        SetTextoCampo(kCampoDesconhecido);
        return false;
    }
    const QStringView tag = m_itens.Item(0);
    const int tipo = TRegrasAnalisador::TipoDoIdentificador(tag);
    if (tipo < 0 && m_primeira && GetTexto().startsWith(kMarcaUtf8)) {
        SetMensagemFalha(QStringLiteral(
            "Arquivo gravado em UTF-8 com marca de ordem de bytes (BOM); grave o arquivo como texto ANSI"));
        SetTextoRegistro(kRegistroDesconhecido);
        SetTextoCampo(kCampoDesconhecido);
        return false;
    }
    if (tipo < 0) {
        SetTextoRegistro(QStringLiteral(" Registro: ") + tag.toString());
        SetTextoCampo(kCampoDesconhecido);
        return false;
    }
    m_tipo = tipo;
    return true;
}

bool TLinha::ER_NumeroDeDelimitadores() {
    const bool ok = delimitadoresCertos();
    if (!ok && m_textosPendentes) {
        IniciaTextos();
        m_textosPendentes = false;
    }
    return ok;
}

bool TLinha::delimitadoresCertos() {
    // A file with CR alone between lines reads as one line.
    if (m_primeira && GetTexto().contains(u'\r')) {
        SetMensagemFalha(QStringLiteral(
            "Linhas do arquivo terminadas somente por CR; as linhas devem terminar com CR LF"));
        return false;
    }
    // A line cut short by the reader cannot be known to end with it.
    if (Truncada()) {
        SetMensagemFalha(QStringLiteral("Linha excede o tamanho máximo de 65.536 caracteres"));
        return false;
    }
    return m_itens.QtdItens() - 1 == m_qtdCampos;
}

void TLinha::IniciaTextos() {
    SetTextoRegistro(m_qtdCampos < 0 ? QStringLiteral(" Registro:    ")
                                     : QStringLiteral(" Registro: ") + Campo(0));
    SetTextoCampo(kCampoDesconhecido);
}

void TLinha::ConcluiTextos(bool valido) {
    if (valido) {
        SetTextoRegistro({});
        SetTextoCampo(kCampoDesconhecido);
        return;
    }
    SetTextoRegistro(kRegistroDesconhecido);
    SetTextoCampo(kCampoDesconhecido);
}

} // namespace zorv

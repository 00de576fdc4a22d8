#include "import/TCampo.h"

#include "import/TTabelaCampos.h"
#include "import/TextoAscii.h"

namespace zorv {

TCampo::TCampo(const QString& nome, TFormatoCampo formato, bool tamanhoVariavel, quint8 tamanhoMaximo,
               const QString& permitidos, bool podeVazio, quint8 categoria, const QStringList& regras)
    : m_nome(nome), m_formato(formato), m_tamanhoVariavel(tamanhoVariavel), m_tamanhoMaximo(tamanhoMaximo),
      m_permitidos(permitidos), m_podeVazio(podeVazio), m_categoria(categoria),
      m_validadores(TTabelaCampos::ChecagensEstruturais() + regras) {}

TCampo::TCampo(const TDefinicaoCampo& d)
    : TCampo(QString::fromUtf8(d.nome), d.formato, d.tamanhoVariavel, d.tamanhoMaximo,
             QString::fromLatin1(d.permitidos), d.podeVazio, d.categoria, TTabelaCampos::Regras(d)) {}

bool TCampo::ER_TamanhoMaximo() const {
    return m_valor.size() <= m_tamanhoMaximo;
}

bool TCampo::ER_Obrigatorio() const {
    return m_podeVazio || !m_valor.isEmpty();
}

bool TCampo::ER_ConteudoObrigatorio() const {
    if (m_permitidos.isEmpty())
        return true;
    if (m_valor.isEmpty())
        return m_podeVazio;
    // The allowed text is searched, not split: "SN" admits "S" and "N".
    return m_permitidos.contains(ascii::maiusculas(m_valor));
}

bool TCampo::ER_Formato() {
    switch (m_formato) {
    case TFormatoCampo::Texto:
        return !m_valor.contains(u'|');
    case TFormatoCampo::Digitos:
        for (const QChar c : std::as_const(m_valor)) {
            if (c < u'0' || c > u'9') {
                m_valor.clear();
                return false;
            }
        }
        return true;
    case TFormatoCampo::Data:
        break; // the field's date rules check it
    }
    return true;
}

bool TCampo::ER_Preenchimento() const {
    return m_tamanhoVariavel || m_valor.isEmpty() || m_valor.size() >= m_tamanhoMaximo;
}

} // namespace zorv

/*
 * Matches the rows of the health-plan searches against typed prefixes, first bringing each typed
 * number to the form the rows hold. An empty box accepts the row.
 */
#include "editor/saude/FiltroPesquisaPlanoSaude.h"

#include "model/CodecNi.h"
#include "model/TCnpj.h"
#include "model/TCpf.h"
#include "model/Util.h"

namespace zorv {

// 123456 becomes 12345-6; a text of another length stays a plain prefix.
QString FiltroPesquisaPlanoSaude::PrefixoAns(const QString& digitado) {
    const QString t = digitado.trimmed();
    if (t.size() == 6)
        return t.left(5) + QLatin1Char('-') + t.mid(5);
    return t;
}

// Only a complete number with valid check digits is cut to its base. A text without digits is
// returned as typed, since an empty prefix would match every row.
QString FiltroPesquisaPlanoSaude::PrefixoNi(const QString& digitado) {
    const QString d = ExtraiDigitos(digitado);
    if (d.size() == 14 && TCnpj::ValidaCnpj(d, false, false) == Msg::SemErro)
        return codecni::BaseCnpj(d);
    if (d.size() == 11 && TCpf::ValidaCpf(d, false) == Msg::SemErro)
        return codecni::BaseCpf(d);
    return d.isEmpty() ? digitado.trimmed() : d;
}

QString FiltroPesquisaPlanoSaude::NiComDigitos(const QString& armazenado) {
    // Lengths 9 and 12 are bases that still need their check digits; other lengths are just
    // masked.
    const QString d = ExtraiDigitos(armazenado);
    return codecni::Mascara(d.size() == 9 || d.size() == 12 ? codecni::ComDigitos(d) : d);
}

bool FiltroPesquisaPlanoSaude::AtendeOperadora(const TLinhaOperadoraPlano& l, const QString& cnpj,
                                               const QString& ans, const QString& nome) {
    if (!cnpj.trimmed().isEmpty() && !l.Cnpj.startsWith(PrefixoNi(cnpj)))
        return false;
    if (!ans.trimmed().isEmpty() && !l.RegistroAns.startsWith(PrefixoAns(ans)))
        return false;
    // Unlike the numbers, the name is not trimmed, so typed blanks count.
    return nome.isEmpty() || l.Nome.startsWith(nome);
}

bool FiltroPesquisaPlanoSaude::AtendeTitular(const TLinhaTitularPlano& l, const QString& cpf,
                                             const QString& nome) {
    if (!cpf.trimmed().isEmpty() && !l.Cpf.startsWith(PrefixoNi(cpf)))
        return false;
    return nome.isEmpty() || l.Nome.startsWith(nome);
}

} // namespace zorv

/*
 * Checks names against person or company rules, squeezing blanks on the way. ValidaNome edits the
 * name it is given as it checks, and both setters store from that edited copy. CodigoNome must
 * reach the same code from a view without changing it, so a rule changed in one has to change in
 * the other. SetTexto throws before it stores, while SetTextoRegistrandoErro stores and notifies
 * before it records the error.
 */
#include "model/TNomeContribuinte.h"

#include <utility>

#include <QStringList>

#include "model/TErro.h"
#include "model/TErros.h"
#include "model/TTexto.h"

namespace zorv {

namespace {

// Both cases are listed because the search is case-sensitive. An accented letter absent here, such
// as "Ñ", is refused in person and company names alike.
constexpr QStringView kAcentuadas = u"ÀÁÂÃÇÉÊÍÓÔÕÚÜàáâãçéêíóôõúü";
constexpr QStringView kSinaisEmpresa = u"!&'()*+,-./:<>?_@`";

bool letra(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || kAcentuadas.contains(c);
}

bool digito(QChar c) {
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

bool quatroIguais(QStringView palavra) {
    int seguidos = 1;
    for (qsizetype i = 1; i < palavra.size(); ++i) {
        // The comparison is exact, so case matters: "Aaaa" counts three and passes, "aaaa" reaches
        // four.
        seguidos = palavra[i] == palavra[i - 1] ? seguidos + 1 : 1;
        if (seguidos >= 4)
            return true;
    }
    return false;
}

} // namespace

bool TNomeContribuinte::CaracterPessoa(QChar c) {
    return c == u' ' || letra(c);
}

bool TNomeContribuinte::CaracterEmpresa(QChar c) {
    return c == u' ' || letra(c) || digito(c) || kSinaisEmpresa.contains(c);
}

int TNomeContribuinte::ContaCaracteres(const QString& texto) {
    return int(texto.size() - texto.count(u' '));
}

Msg TNomeContribuinte::ValidaNome(QString& nome, quint8 tipo, bool permiteVazio) {
    if (permiteVazio && nome.isEmpty())
        return Msg::SemErro;
    // Kinds above 2 leave before the trimming, so their names stay exactly as given.
    if (tipo > 2)
        return Msg::SemErro;
    const bool pessoa = tipo == 1;
    // Trimmed only when there are blanks to drop: a fresh copy per name cost
    // as much as the checks.
    if (!nome.isEmpty() && (nome.front().unicode() <= u' ' || nome.back().unicode() <= u' '))
        nome = TTexto::Apara(nome);
    // Walk the name, shrinking runs of blanks; the first offending character
    // decides. Read through at(): the name is usually shared with the caller.
    for (qsizetype i = 0; i < nome.size();) {
        const QChar c = nome.at(i);
        if (pessoa && digito(c))
            return Msg::AlgarismosNoNome;
        // A return here leaves the rest unsqueezed: "A  B#  C" comes back as "A B#  C".
        if (!(pessoa ? CaracterPessoa(c) : CaracterEmpresa(c)))
            return Msg::CaracteresInvalidosNomeNomeEmpresarial;
        if (c == u' ' && i > 0 && nome.at(i - 1) == u' ') {
            // The next character slides into position i, so i stays put; a run of three blanks
            // loses two.
            nome.remove(i, 1);
            continue;
        }
        ++i;
    }
    if (!pessoa) {
        // Counted with the single blanks that remain: "A  B" shrinks to three characters and is
        // refused, "A BC" has four and goes on to the letter test.
        if (nome.size() < 4)
            return Msg::NomeEmpresarialIncompletoInvalido;
        // Trimmed above: its ends are no blanks.
        for (const QChar c : std::as_const(nome)) {
            if (letra(c))
                return Msg::SemErro;
        }
        return Msg::NomeEmpresarialIncompletoInvalido;
    }
    // One pass over the words (the runs between blanks): every beneficiary's
    // name passes here during an import. The checks answer in their order:
    // characters, word count, then the first word too long or repeating.
    qsizetype caracteres = 0;
    qsizetype qtdPalavras = 0;
    Msg codigoPalavra = Msg::SemErro;
    // The view points into nome, so nome must not be edited from here on.
    const QStringView texto(nome);
    for (qsizetype i = 0; i < texto.size();) {
        if (texto[i] == u' ') {
            ++i;
            continue;
        }
        qsizetype fim = i;
        while (fim < texto.size() && texto[fim] != u' ')
            ++fim;
        const QStringView palavra = texto.mid(i, fim - i);
        caracteres += palavra.size();
        ++qtdPalavras;
        // Only the first faulty word is kept, and its code waits until the totals are known:
        // sixteen words, one of them 21 characters long, give NomeTerMaximoQuinzePartes.
        if (codigoPalavra == Msg::SemErro) {
            if (palavra.size() > 20)
                codigoPalavra = Msg::CadaParteNomeTerMaximo;
            else if (quatroIguais(palavra))
                codigoPalavra = Msg::NaoHaverRepeticao4Mais;
        }
        i = fim;
    }
    if (caracteres < 2)
        return Msg::NomeTerMinimoDuasLetras;
    if (qtdPalavras > 15)
        return Msg::NomeTerMaximoQuinzePartes;
    return codigoPalavra;
}

Msg TNomeContribuinte::CodigoNome(QStringView nome, quint8 tipo, bool permiteVazio) {
    if (permiteVazio && nome.isEmpty())
        return Msg::SemErro;
    if (tipo > 2)
        return Msg::SemErro;
    const bool pessoa = tipo == 1;
    const char16_t* c = nome.utf16();
    const char16_t* fim = c + nome.size();
    // A name of blanks only is not empty at the test above; trimmed to nothing here, it is refused
    // even when permiteVazio is set.
    while (c != fim && *c <= u' ')
        ++c;
    while (fim != c && fim[-1] <= u' ')
        --fim;
    // The first offending character decides before any word count; the
    // words are measured on the way.
    qsizetype caracteres = 0;
    qsizetype qtdPalavras = 0;
    qsizetype blocosBrancos = 0;
    bool temLetra = false;
    Msg codigoPalavra = Msg::SemErro;
    qsizetype tamanhoPalavra = 0;
    int seguidos = 0;
    bool repete = false;
    char16_t anterior = 0;
    const auto fechaPalavra = [&] {
        if (tamanhoPalavra > 0 && codigoPalavra == Msg::SemErro)
            codigoPalavra = tamanhoPalavra > 20 ? Msg::CadaParteNomeTerMaximo
                            : repete            ? Msg::NaoHaverRepeticao4Mais
                                                : Msg::SemErro;
        tamanhoPalavra = 0;
        repete = false;
    };
    for (; c != fim; ++c) {
        const char16_t u = *c;
        if (u == u' ') {
            // Only the first blank of a run counts: "AB   C" has 3 characters and 1 run, the same
            // 4 that ValidaNome measures after squeezing.
            if (anterior != u' ')
                ++blocosBrancos;
            fechaPalavra();
            anterior = u;
            continue;
        }
        const bool asciiLetra = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
        const bool eDigito = u >= u'0' && u <= u'9';
        if (pessoa && eDigito)
            return Msg::AlgarismosNoNome;
        // The 0x80 test spares plain ASCII characters the search in the accented table.
        const bool eLetra = asciiLetra || (u >= 0x80 && kAcentuadas.contains(QChar(u)));
        if (!(eLetra || (!pessoa && (eDigito || kSinaisEmpresa.contains(QChar(u))))))
            return Msg::CaracteresInvalidosNomeNomeEmpresarial;
        temLetra = temLetra || eLetra;
        ++caracteres;
        // seguidos is the length of the run ending at u. repete keeps the verdict until the word
        // closes, because a length over 20 takes precedence.
        seguidos = tamanhoPalavra > 0 && u == anterior ? seguidos + 1 : 1;
        repete = repete || seguidos >= 4;
        ++tamanhoPalavra;
        if (tamanhoPalavra == 1)
            ++qtdPalavras;
        anterior = u;
    }
    // No blank follows the last word, so it has to be closed here.
    fechaPalavra();
    if (!pessoa) {
        // The name with its runs of blanks shrunk to one.
        if (caracteres + blocosBrancos < 4)
            return Msg::NomeEmpresarialIncompletoInvalido;
        return temLetra ? Msg::SemErro : Msg::NomeEmpresarialIncompletoInvalido;
    }
    if (caracteres < 2)
        return Msg::NomeTerMinimoDuasLetras;
    if (qtdPalavras > 15)
        return Msg::NomeTerMaximoQuinzePartes;
    return codigoPalavra;
}

QString TNomeContribuinte::CaracteresInvalidos(QString& nome) const {
    nome = TTexto::Apara(nome);
    // "A#B%" gives " # % ". A repeated character is listed each time, and for kind 1 digits are
    // listed too.
    QString lista(u' ');
    for (const QChar c : std::as_const(nome)) {
        if (!(Tipo == 1 ? CaracterPessoa(c) : CaracterEmpresa(c))) {
            lista += c;
            lista += u' ';
        }
    }
    return lista;
}

void TNomeContribuinte::SetTexto(const QString& texto) {
    // Stays set after this call, so a later SetTextoRegistrandoErro accepts an empty name as well.
    Opcional = true;
    QString nome = texto;
    const Msg codigo = ValidaNome(nome, Tipo, true);
    // ValidaNome has one code for both rule sets; Tipo splits it here into the person and company
    // messages.
    if (codigo == Msg::CaracteresInvalidosNomeNomeEmpresarial)
        throw EContribuinteInvalido(Tipo == 1 ? Msg::CaracteresInvalidosNome
                                              : Msg::CaracteresInvalidosNomeEmpresarial,
                                    CaracteresInvalidos(nome));
    if (codigo != Msg::SemErro)
        throw EContribuinteInvalido(codigo, nome);
    Texto = nome;
    NotificaAlteracao();
}

void TNomeContribuinte::SetTextoRegistrandoErro(const QString& texto) {
    QString nome = texto;
    const Msg codigo = ValidaNome(nome, Tipo, Opcional);
    Texto = nome;
    NotificaAlteracao();
    // Without an attached list the error is dropped, though the name is already stored.
    if (codigo != Msg::SemErro && Erros)
        Erros->Adiciona(EContribuinteInvalido(codigo, nome, 0));
}

QString TNomeContribuinte::GetTexto() const {
    return Texto;
}

void TNomeContribuinte::Limpa() {
    Texto.clear();
    NotificaAlteracao();
}

void TNomeContribuinte::SetErros(TErros* erros) {
    Erros = erros;
}

} // namespace zorv

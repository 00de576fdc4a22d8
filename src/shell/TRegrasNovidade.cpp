/*
 * Keeps the what's-new topics in one table, indexed by topic number, and remembers which text is
 * open, so that a click yields either the clicked topic or -1.
 */
#include "shell/TRegrasNovidade.h"

namespace zorv {

namespace {

// One table entry; its position in the table is the topic number. The text must be a
// zero-terminated UTF-16 literal, since fromUtf16 is given no length.
struct Topico {
    const char16_t* texto;
    int topo;
};

// Each text ends with empty lines so that it covers the space below it.
constexpr Topico kTopicos[TRegrasNovidade::QuantidadeTopicos] = {
    {u"Os rendimentos recebidos acumuladamente relativos a anos-calendário anteriores, "
     u"pagos pela previdência social pública (aposentadoria, pensão, transferência para a "
     u"reserva remunerada ou reforma) e os decorrentes do trabalho, inclusive os de "
     u"decisões judiciais, devem ser informados no código 1889. "
     u"Se foram pagos com outro código, informe-os no código 1889 desta declaração. "
     u"Consulte na ajuda os códigos 1889, 1895, 5928 e 5936.\n\n\n\n\n",
     40},
    {u"As pessoas jurídicas habilitadas aos benefícios fiscais relativos à Copa das "
     u"Confederações Fifa 2013 e à Copa do Mundo Fifa 2014 devem assinalar a opção "
     u"correspondente ao criar a declaração.\n\n\n\n\n\n",
     76},
    {u"A declaração passa a aceitar os benefícios indiretos e os reembolsos de despesas "
     u"recebidos pelos voluntários da Copa das Confederações e da Copa do Mundo.\n\n\n\n\n",
     116},
    {u"A declaração passa a aceitar as bolsas de estudo pagas aos médicos-residentes.\n\n\n\n", 156},
};

// Guards the table index: with a number outside 0 to 3, Texto gives an empty string and Topo gives
// 0.
bool valido(int topico) {
    return topico >= 0 && topico < TRegrasNovidade::QuantidadeTopicos;
}

} // namespace

QString TRegrasNovidade::Texto(int topico) {
    return valido(topico) ? QString::fromUtf16(kTopicos[topico].texto) : QString();
}

int TRegrasNovidade::Topo(int topico) {
    return valido(topico) ? kTopicos[topico].topo : 0;
}

// With topic 2 open, a click on topic 0 gives -1, and a second click on topic 0 opens it. An
// invalid number also closes whatever is open.
int TRegrasNovidade::Clica(int topico) {
    if (m_aberto >= 0 || !valido(topico))
        m_aberto = -1;
    else
        m_aberto = topico;
    return m_aberto;
}

} // namespace zorv

/*
 * Clears a box of amounts and texts as a unit and answers whether it was changed. The changed
 * answer is gathered on demand from the members' own marks and kept in m_modificado. Limpa does
 * not write that field; SetModificado(false) is what lowers it.
 */
#include "model/TQuadroRendIsentos.h"

namespace zorv {

void TQuadroRendIsentos::Limpa() {
    // Linha01 is a TMonetarioMais65, so it is cast to its base to give the braced list a single
    // element type.
    for (TMonetario* v : {static_cast<TMonetario*>(&Linha01), &Linha02, &Linha03, &Linha04, &Linha05,
                          &Linha06, &AcumuladoAbonoPecuniario, &AcumuladoBolsaMedicoResidente,
                          &AcumuladoVoluntarioCopa, &AcumuladoOutros, &Linha07, &Linha08})
        v->Limpa();
    Descricao.Limpa();
    DescricaoLinha08.Limpa();
    // These flags say which phrases Descricao already holds, so they fall together with the text;
    // one left true would claim a phrase the emptied text no longer has.
    FraseCopa = false;
    FraseBolsa = false;
    FraseAbono = false;
}

bool TQuadroRendIsentos::GetModificado() const {
    // A kept true ends the search at once. A kept false proves nothing, because the members are
    // public and can change without the box being told, so they are asked again.
    if (m_modificado)
        return true;
    for (const TDadoBasico* v :
         {static_cast<const TDadoBasico*>(&Linha01), static_cast<const TDadoBasico*>(&Linha02),
          static_cast<const TDadoBasico*>(&Linha03), static_cast<const TDadoBasico*>(&Linha04),
          static_cast<const TDadoBasico*>(&Linha05), static_cast<const TDadoBasico*>(&Linha06),
          static_cast<const TDadoBasico*>(&Linha07),
          static_cast<const TDadoBasico*>(&AcumuladoAbonoPecuniario),
          static_cast<const TDadoBasico*>(&AcumuladoBolsaMedicoResidente),
          static_cast<const TDadoBasico*>(&AcumuladoVoluntarioCopa),
          static_cast<const TDadoBasico*>(&AcumuladoOutros), static_cast<const TDadoBasico*>(&Descricao),
          static_cast<const TDadoBasico*>(&DescricaoLinha08)}) {
        if (v->GetModificado()) {
            m_modificado = true;
            break;
        }
    }
    return m_modificado;
}

void TQuadroRendIsentos::SetModificado(bool valor) {
    for (TDadoBasico* v :
         {static_cast<TDadoBasico*>(&Linha01), static_cast<TDadoBasico*>(&Linha02),
          static_cast<TDadoBasico*>(&Linha03), static_cast<TDadoBasico*>(&Linha04),
          static_cast<TDadoBasico*>(&Linha05), static_cast<TDadoBasico*>(&Linha06),
          static_cast<TDadoBasico*>(&AcumuladoAbonoPecuniario),
          static_cast<TDadoBasico*>(&AcumuladoBolsaMedicoResidente),
          static_cast<TDadoBasico*>(&AcumuladoVoluntarioCopa), static_cast<TDadoBasico*>(&AcumuladoOutros),
          static_cast<TDadoBasico*>(&Linha07), static_cast<TDadoBasico*>(&Linha08),
          static_cast<TDadoBasico*>(&Descricao), static_cast<TDadoBasico*>(&DescricaoLinha08)})
        v->SetModificado(valor);
    // The kept answer has to follow the members' marks: left true after a reset, it would make
    // GetModificado answer true without looking at them.
    m_modificado = valor;
}

} // namespace zorv

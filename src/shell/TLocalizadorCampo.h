#pragma once

#include <QString>

#include "model/CodigoObjeto.h"
#include "shell/IFrDeclaracao.h"

namespace zorv {

/// The main form's locate callback: brings the page, record and field that a
/// finding's target code names into view in the editor.
class TLocalizadorCampo {
public:
    explicit TLocalizadorCampo(IFrDeclaracao& editor) : m_editor(editor) {}

    void PosicionaCampo(const QString& pertence, const QString& quemEh, Obj objeto);

private:
    bool PaginaAtiva(Ctl pagina) const;
    /// Makes a shown page the active one; true when it is active afterwards.
    bool MostraPagina(Ctl pagina);
    /// The income-statement page is not active, or it stored its statement.
    bool DeixaComprovante();
    /// Focuses a control of a frame (on a tab of its item pages when named)
    /// once pending events ran, when its page is active and it can take the focus.
    void Foca(Ctl pagina, Ctl frame, Ctl controle, std::optional<Ctl> aba = std::nullopt);
    /// The same for the field of a beneficiary group's code (`primeiro` the group's first).
    void Foca(Ctl pagina, Ctl frame, Obj objeto, Obj primeiro);

    void Declarante(const QString& quemEh, Obj objeto);
    void FundoOuProcesso(const QString& pertence, const QString& quemEh, Obj objeto);
    void Justica(const QString& pertence, const QString& quemEh, Obj objeto);

    IFrDeclaracao& m_editor;
};

} // namespace zorv

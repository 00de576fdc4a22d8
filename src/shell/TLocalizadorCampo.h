#pragma once

#include <QString>

#include "shell/IFrDeclaracao.h"

namespace zorv {

/// The main form's locate callback: brings the page, record and field that a
/// finding's target code names into view in the editor.
class TLocalizadorCampo {
public:
    explicit TLocalizadorCampo(IFrDeclaracao& editor) : m_editor(editor) {}

    void PosicionaCampo(const QString& pertence, const QString& quemEh, int objeto);

private:
    bool PaginaAtiva(const QString& pagina) const;
    /// Makes a shown page the active one; true when it is active afterwards.
    bool MostraPagina(const QString& pagina);
    /// The income-statement page is not active, or it stored its statement.
    bool DeixaComprovante();
    /// Focuses a control of a frame (on a tab of its item pages when named)
    /// once pending events ran, when its page is active and it can take the focus.
    void Foca(const QString& pagina, const QString& frame, const QString& controle, const QString& aba = {});

    void Declarante(const QString& quemEh, int objeto);
    void FundoOuProcesso(const QString& pertence, const QString& quemEh, int objeto);
    void Justica(const QString& pertence, const QString& quemEh, int objeto);

    IFrDeclaracao& m_editor;
};

} // namespace zorv

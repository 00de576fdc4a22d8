#pragma once

#include <optional>

#include "editor/ControleEditor.h"
#include "shell/IFrDeclaracao.h"

namespace zorv {

/// The editor's pages and controls as the main form's rules and the locate
/// name them, by `Ctl`; the editor finds each by its design name.
class TEditorPorControle {
public:
    explicit TEditorPorControle(IFrDeclaracao& editor) : m_editor(editor) {}

    /// The active page; none when there is none.
    std::optional<Ctl> PaginaAtiva() const { return PaginaDoNome(m_editor.PaginaAtiva()); }
    bool PaginaVisivel(Ctl pagina) const { return m_editor.PaginaVisivel(NomeControle(pagina)); }
    bool MostraPagina(Ctl pagina) const { return m_editor.MostraPagina(NomeControle(pagina)); }
    bool ClicaBotao(Ctl frame, Ctl botao) const {
        return m_editor.ClicaBotao(NomeControle(frame), NomeControle(botao));
    }
    bool FocaControle(Ctl frame, Ctl controle, IFrDeclaracao::Foco foco) const {
        return m_editor.FocaControle(NomeControle(frame), NomeControle(controle), foco);
    }
    bool PodeFocar(Ctl frame, Ctl controle) const {
        return m_editor.PodeFocar(NomeControle(frame), NomeControle(controle));
    }
    void FocaDepois(Ctl frame, Ctl controle, std::optional<Ctl> aba = std::nullopt) const {
        m_editor.FocaDepois(NomeControle(frame), NomeControle(controle),
                            aba ? NomeControle(*aba) : QString());
    }
    bool FocoDentroDe(Ctl frame, Ctl controle) const {
        return m_editor.FocoDentroDe(NomeControle(frame), NomeControle(controle));
    }
    bool MostraAba(Ctl frame, Ctl aba) const {
        return m_editor.MostraAba(NomeControle(frame), NomeControle(aba));
    }
    /// The control holding the focus is that one (of whichever frame).
    bool ComFoco(Ctl controle) const { return m_editor.ControleComFoco() == NomeControle(controle); }

private:
    IFrDeclaracao& m_editor;
};

} // namespace zorv

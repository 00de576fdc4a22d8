#pragma once

#include <QColor>
#include <QFrame>
#include <QHash>

#include "shell/TArvoreDeclaracao.h"
#include "widgets/PaletaEditor.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace zorv {

/// The declaration tree at the left of the main form: a frame holding the
/// view `tArvore`, which mirrors the forest of its TArvoreDeclaracao.
class TTwkzTree : public QFrame {
    Q_OBJECT
public:
    /// The frame colour of the design; the main form sets its own (SetCor).
    static QColor CorProjeto() { return paleta::MolduraArvore; }

    explicit TTwkzTree(QWidget* parent = nullptr);
    ~TTwkzTree() override;

    TArvoreDeclaracao& Logica() { return m_logica; }
    const TArvoreDeclaracao& Logica() const { return m_logica; }
    QTreeWidget* Arvore() const { return m_arvore; }

    /// The selected node of the visible tree, or null.
    const TNoArvore* NoSelecionado() const { return m_logica.NoSelecionado(); }
    /// Selects the node and answers the process-wide description.
    void SelecionaNo(qint16 Codigo, QString& Descricao) { m_logica.SelecionaNo(Codigo, Descricao); }

    void SetCor(const QColor& cor);
    /// The width the frame needs to show every node now shown whole (its
    /// indentation, branch mark and text in its own font, and the scroll bar
    /// when it shows). Texts wider than the frame is given end in "..." and
    /// show whole as a tooltip.
    int LarguraNecessaria() const;
    /// The frame is never narrower than its nodes need, as far as the screen
    /// leaves room for the editor beside it: the splitter cannot squeeze
    /// their texts.
    void AjustaLarguraMinima();

Q_SIGNALS:
    /// A node was clicked; its code is remembered first.
    void onChangeCE(QObject* Sender);
    /// The focus came into the tree from outside it; by a mouse press, the
    /// click that follows chooses the node.
    void Entrou(bool peloMouse);

protected:
    bool eventFilter(QObject* obj, QEvent* event) override;

private:
    void espelha();
    void espelhaSelecao();
    QTreeWidgetItem* criaItem(const TNoArvore& no);

    TArvoreDeclaracao m_logica;
    QTreeWidget* m_arvore = nullptr;
    QHash<const QTreeWidgetItem*, const TNoArvore*> m_nos;
    bool m_espelhando = false;
};

} // namespace zorv

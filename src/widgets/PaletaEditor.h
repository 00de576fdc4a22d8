#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QWidget;

/// The look of the editor pages and searches, in one place.
namespace zorv::paleta {

inline const QColor Fundo{0xF2, 0xF2, 0xF2};
inline const QColor Painel{0xDF, 0xE8, 0xED};
inline const QColor Contorno{0xB9, 0xD0, 0xDE};
inline const QColor Texto{0x52, 0x52, 0x52};
inline const QColor SomenteLeitura{0xE1, 0xE1, 0xE1};
inline const QColor Barra{0x00, 0x2D, 0x52};
inline const QColor Secao{0x57, 0x87, 0x9F};
inline const QColor GradeTitulo{0x63, 0x8F, 0xC0};
inline const QColor GradeLinhaA{0xD1, 0xDC, 0xE2};
inline const QColor GradeLinhaB{0xDC, 0xE5, 0xEC};
inline const QColor GradeRodape{0x97, 0x9F, 0xA2};
/// A finished step: the transmitted declaration's mark.
inline const QColor Concluido{0x1E, 0x7B, 0x34};
/// Import wizard: a warning said on the page itself (a layout not recognised).
inline const QColor TextoErro{0xFF, 0x00, 0x00};
/// Print wizard: the text of the declarations grid's current row.
inline const QColor TextoLinhaAtual{0x00, 0x00, 0x00};
/// Preview: the desk around the sheet.
inline const QColor Mesa{0x80, 0x80, 0x80};
/// Preview: the sheet's shadow on the desk.
inline const QColor SombraFolha{0x40, 0x40, 0x40};
/// Preview: the sheet of paper.
inline const QColor Folha{0xFF, 0xFF, 0xFF};

// Delivery wizards, new declaration, calculator, CNPJ change, repair and restore.
/// A chosen row's text: ticked saved declarations, the selected catalogue row.
inline const QColor TextoEscolhido{0x00, 0x00, 0x00};
/// Nothing painted: a picture's ground, a caption over its panel.
inline const QColor FundoTransparente{0x00, 0x00, 0x00, 0x00};
/// The transmission status pictures: the disc of each status and the marks on it.
inline const QColor StatusEnviando{0x40, 0x70, 0xC0};
inline const QColor StatusEnviado{0x20, 0x90, 0x40};
inline const QColor StatusNaoEnviado{0xC0, 0x20, 0x20};
inline const QColor StatusAviso{0xE8, 0xB0, 0x00};
inline const QColor StatusMarca{0xFF, 0xFF, 0xFF};
inline const QColor StatusMarcaAviso{0x00, 0x00, 0x00};
/// The frame around the CNPJ change's closing message.
inline const QColor MolduraMensagem{0x09, 0x41, 0x81};
/// The calculator's tape and its display's digits (red for a negative result).
inline const QColor FitaCalculadora{0xFF, 0xFF, 0xFF};
inline const QColor VisorCalculadora{0x00, 0x00, 0x00};
inline const QColor VisorNegativo{0xFF, 0x00, 0x00};
/// The repair window's button captions (greyed while it runs) and its divider.
inline const QColor BotaoReparo{0x33, 0x6E, 0xB1};
inline const QColor BotaoReparoInativo{0xC6, 0xC6, 0xC6};
inline const QColor DivisorReparo{0x5C, 0xA0, 0xC7};
/// The restore wizard's gauges: their ground and their bar.
inline const QColor FundoMedidor{0xFF, 0xFF, 0xFF};
inline const QColor BarraMedidor{0xD1, 0xDC, 0xE2};

// The shell's windows.
/// Captions of enabled buttons, and the bullets of the news.
inline const QColor Acao{0x33, 0x6E, 0xB1};
/// Captions of disabled buttons.
inline const QColor Inativo{0xC6, 0xC6, 0xC6};
/// The current row's bold text, and a catalogue list's text while it is enabled.
inline const QColor TextoForte{0x00, 0x00, 0x00};
/// Captions on grid titles, and the empty part of a gauge.
inline const QColor Claro{0xFF, 0xFF, 0xFF};
/// The about box's flag: its field.
inline const QColor SobreVerde{0x00, 0x9B, 0x3A};
/// The about box's flag: its lozenge.
inline const QColor SobreAmarelo{0xFE, 0xDF, 0x00};
/// The about box's flag: its globe.
inline const QColor SobreAzul{0x00, 0x27, 0x76};
/// The about box's second picture: the ground around the letter.
inline const QColor SobreCinza{0x78, 0x8C, 0xAA};
/// The fill of the summary recomputation's gauge.
inline const QColor Progresso{0x00, 0x00, 0xFF};

// The main form, its tree and the wizards' frame.
/// The tree's section nodes and the main form's caption.
inline const QColor TextoTitulo{0x09, 0x41, 0x81};
/// The tree's other nodes.
inline const QColor TextoArvore{0x4E, 0x5C, 0x67};
/// The ground of the tree and of editable fields.
inline const QColor Branco{0xFF, 0xFF, 0xFF};
/// The tree's frame before the main form sets its own.
inline const QColor MolduraArvore{0xFF, 0xFF, 0xB3};
/// The main form's toolbar.
inline const QColor BarraFerramentas{0xBE, 0xD0, 0xDC};
/// The line between the main form's tree and its editor.
inline const QColor DivisorPrincipal{0x5C, 0xA0, 0xC7};
/// The ground behind the program's name on the empty main form.
inline const QColor FundoLogo{0x91, 0xAF, 0xD3};
/// The wizards' picture panel.
inline const QColor FundoImagemAssistente{0xED, 0xE8, 0xDF};
/// The exempt-income grid's titles, and a selected pending issue.
inline const QColor Marinho{0x00, 0x00, 0x80};
/// A pending issue's heading kinds.
inline const QColor Azul{0x00, 0x00, 0xFF};
inline const QColor VerdeAzulado{0x00, 0x80, 0x80};
/// Disabled captions across the program.
inline const QColor TextoDesabilitado{0xA0, 0xA0, 0xA0};

/// The about box's animation: its ground, the particles' two tints and the
/// mask of the letter's shadow.
inline const QColor SobreFundo{0xFF, 0xFF, 0xFF};
inline const QColor SobreVerdeClaro{0xC0, 0xFF, 0xC0};
inline const QColor SobreCiano{0xC0, 0xFF, 0xFF};
inline const QColor SobreMascara{0x00, 0x00, 0x00};

/// The main form's print menu: the item under the pointer, its frame, and a
/// disabled item's text.
inline const QColor MenuSelecao{0xC6, 0xD3, 0xEF};
inline const QColor MenuSelecaoContorno{0x31, 0x69, 0xC6};
inline const QColor MenuInativo{0x80, 0x80, 0x80};
/// A grid header painted by style sheet: title colour and white text.
QString EstiloTituloGrade();

/// The widget paints its own background in that colour.
void PintaFundo(QWidget* w, const QColor& cor);
/// Arial and the text colour on every label and edit under `raiz` (a label
/// whose text colour was set keeps it); read-only edits get the grey background.
void AplicaEstilo(QWidget* raiz);
/// Description and title bars: Arial 11.
QFont FonteBarra();
/// Labels and edits: Arial at the application's size.
QFont FonteTexto();
/// Designer forms give font sizes in points: every widget under `raiz`, itself
/// included, whose dynamic property "pixels" is set gets its font at that many pixels.
void AplicaPixels(QWidget* raiz);

} // namespace zorv::paleta

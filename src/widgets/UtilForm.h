#pragma once

#include <QtGlobal>

class QAbstractButton;
class QComboBox;

namespace zorv {

class TZorv;

/// Moves the focus from the focused control as Tab does (Shift+Tab, or
/// Key_Backtab: backwards) among the controls of its window that take focus
/// by Tab. Only these keys are known; no key stroke is sent. `estendida` is
/// kept for the callers' sake and changes nothing. True when the focus moved.
bool EnviaTecla(int tecla, Qt::KeyboardModifiers shift = Qt::NoModifier, bool estendida = false);

/// Gives the focus to the first of the buttons (null ones are skipped) that
/// can take it: visible, enabled, taking focus. Answers it, or nullptr when
/// none could.
QAbstractButton* FocaPrimeiroBotao(QAbstractButton* b1, QAbstractButton* b2, QAbstractButton* b3,
                                   QAbstractButton* b4);

/// Fills the nature combo with the description of every nature available to
/// the declaration, in code order, leaving out empty descriptions, and shows
/// its selected nature. A selected nature missing from the list clears the
/// combo's selection and changes nothing else; otherwise the combo is
/// enabled with the edit colour. With no nature available the combo is
/// emptied, disabled and greyed ($E1E1E1).
void PreencheComboNatureza(QComboBox* combo, TZorv& zorv);

} // namespace zorv

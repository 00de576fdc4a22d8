#pragma once

#include <QtGlobal>

namespace zorv {

/// The code of the last error an edit showed while committing (0 when none).
/// The editor frames read it after a commit to decide where the focus goes.
class TErroEdit {
public:
    static void SetErro(quint16 Codigo) { s_codigo = Codigo; }
    /// Returns the stored code and resets it to 0.
    static quint16 PegaErro() {
        const quint16 c = s_codigo;
        s_codigo = 0;
        return c;
    }

private:
    // Process-wide: the edit that sets it does not know the frame that reads it.
    static inline quint16 s_codigo = 0;
};

} // namespace zorv

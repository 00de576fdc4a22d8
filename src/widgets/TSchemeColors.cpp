/*
 * Keeps the colours a control paints with, one per index, and fills them from a named scheme.
 * SetSchemeColor asks CorDoEsquema for each index and stores the answers, which come from the
 * fixed table or, for the system scheme, from the application's palette. GetColor and SetColor
 * then work on the stored copy alone, so single colours can be changed without touching the
 * scheme's definition.
 */
#include "widgets/TSchemeColors.h"

#include <QGuiApplication>
#include <QPalette>

#include "widgets/CoresWindows.h"

namespace zorv {

namespace {

// Columns: blue, green, red, silver, yellow, the program's own.
constexpr quint32 kCores[TSchemeColors::Quantidade][6] = {
    {0xFFE0C1, 0x98EBB7, 0xC6C6FF, 0xE0E0E0, 0x8BE3F2, 0xEDE6DD}, // ColorFace
    {0xFFB66C, 0x5EDF8E, 0x9595FF, 0xBCBCBC, 0x20D8F9, 0xDDCDB7}, // ColorGrad
    {0xFFA953, 0x24B95C, 0x8282FF, 0xAEAEAE, 0x009CE8, 0xD7BBA0}, // ColorDark
    {0xFFECD9, 0xCBF5DB, 0xDDDDFF, 0xF7F7F7, 0xB9E7FF, 0xD2B091}, // ColorLight
    {0xB35900, 0x156F37, 0x00009D, 0x626262, 0x005680, 0xD2B091}, // ColorBorder
    {0xB35900, 0x156F37, 0x00009D, 0x000000, 0x005680, 0x000000}, // ColorText
    {0xFFCD9B, 0x68E196, 0xB0B0FF, 0xCFCFCF, 0x6FD0FF, 0xEDE6DD}, // OverColorFace
    {0xFFA346, 0x3DD877, 0x7777FF, 0xA6A6A6, 0x05BCDC, 0xDDCDB7}, // OverColorGrad
    {0xFFB164, 0x23B459, 0x6A6AFF, 0x797979, 0x008ED2, 0x99A8AC}, // OverColorDark
    {0xFFE4CA, 0xB5F0CB, 0xD7D7FF, 0xEEEEEE, 0x95DAFF, 0xFFFFFF}, // OverColorLight
    {0xB35900, 0x17793D, 0x00009D, 0x757575, 0x005680, 0xD2B091}, // OverColorBorder
    {0xB35900, 0x17793D, 0x00009D, 0x000000, 0x005680, 0x000000}, // OverColorText
    {0xFFC082, 0x4EDC83, 0x9F9FFF, 0xD3D3D3, 0x6FD0FF, 0xEDE6DD}, // DownColorFace
    {0xFFCE9D, 0x80E6A6, 0xB9B9FF, 0xDADADA, 0x66F0FB, 0xDDCDB7}, // DownColorGrad
    {0xFFD3A8, 0x89E7AC, 0x8888FF, 0xE9E9E9, 0x8AD9FF, 0xFFFFFF}, // DownColorDark
    {0xFF9122, 0x177D3E, 0x5E5EFF, 0x7C7C7C, 0x0077B7, 0x99A8AC}, // DownColorLight
    {0xB35900, 0x167439, 0x00009D, 0x4E4E4E, 0x0070A6, 0xD2B091}, // DownColorBorder
    {0xB35900, 0x167439, 0x00009D, 0x000000, 0x0070A6, 0x000000}, // DownColorText
    {0xFFF0E1, 0xCAF4DA, 0xD9DAF2, 0xE2E2E2, 0xB1DEE4, 0xEBEBEB}, // DisabledColorFace
    {0xFFE0C1, 0x98EBB7, 0xC6C6FF, 0xE0E0E0, 0xBEE8EF, 0xDADADA}, // DisabledColorGrad
    {0xE4D5B8, 0x98EBB7, 0xC5C6EB, 0xD8D8D8, 0x88C4E3, 0xCFCFCE}, // DisabledColorDark
    {0xFFE4CA, 0xCAE6D6, 0xDEDEF9, 0xEAEAEA, 0xC1E9F0, 0xBCBCBC}, // DisabledColorLight
    {0xC4C4C4, 0xC4C4C4, 0xC4C4C4, 0xC4C4C4, 0xC4C4C4, 0xC4C4C4}, // DisabledColorBorder
    {0xC4C4C4, 0xC4C4C4, 0xC4C4C4, 0xC4C4C4, 0xC4C4C4, 0x000000}, // DisabledColorText
    {0xDC9B14, 0x00A421, 0x5E5EFF, 0x8A8A8A, 0x4080FF, 0x000000}, // ColorFocus
};

// The system scheme: each colour named after a role of the palette.
QColor corDoSistema(int indice) {
    // Read at the time of the call: colours already stored by SetSchemeColor do not follow a later
    // palette change.
    const QPalette p = QGuiApplication::palette();
    // Must come before the remainder below: the focus colour is row 24, and 24 % 6 = 0 would make
    // it a button face.
    if (indice == TSchemeColors::ColorFocus)
        return QColor(0, 0, 0);
    // The rows come in blocks of six with the same roles in each: normal, over, down, disabled.
    // DownColorDark is row 14, so 14 % 6 = 2 picks the dark shadow's case, and being pressed turns
    // it into Midlight. A new colour inside a block would shift the roles after it.
    const int papel = indice % 6;
    const bool desabilitado = indice >= TSchemeColors::DisabledColorFace;
    const bool pressionado = indice >= TSchemeColors::DownColorFace && !desabilitado;
    switch (papel) {
    case 0:
    case 1:
        return p.color(QPalette::Button);
    case 2: // 3-D dark shadow; swapped with the light one when pressed
        return pressionado ? p.color(QPalette::Midlight) : p.color(QPalette::Shadow);
    case 3:
        return pressionado ? p.color(QPalette::Shadow) : p.color(QPalette::Midlight);
    default: // border and text: button text, or grey text when disabled
        return desabilitado ? p.color(QPalette::Disabled, QPalette::ButtonText)
                            : p.color(QPalette::ButtonText);
    }
}

} // namespace

TSchemeColors::TSchemeColors() {
    // Fills the stored colours, so GetColor has real ones to give before a scheme is chosen.
    SetSchemeColor(scBlue);
}

QColor TSchemeColors::CorDoEsquema(TSchemeColor scheme, int Indice) {
    if (Indice < 0 || Indice >= Quantidade)
        return QColor();
    // Answered before the table is reached, since the system scheme has no column there.
    if (scheme == scSystem)
        return corDoSistema(Indice);
    if (scheme < scBlue)
        return QColor();
    // The schemes from scBlue on must be numbered in the order of the table's columns, because the
    // difference is used directly as the column.
    return CorWindows(kCores[Indice][scheme - scBlue]);
}

void TSchemeColors::SetSchemeColor(TSchemeColor scheme) {
    m_scheme = scheme;
    // A custom scheme has no colours of its own to load: the present ones stay as the base that
    // SetColor alters.
    if (scheme == scCustom)
        return;
    for (int i = 0; i < Quantidade; ++i)
        m_cores[size_t(i)] = CorDoEsquema(scheme, i);
    // Only this scheme sets the focus style; choosing another one afterwards leaves the style as
    // it is.
    if (scheme == scZorv)
        m_styleFocus = npsClear;
}

QColor TSchemeColors::GetColor(int Indice) const {
    if (Indice < 0 || Indice >= Quantidade)
        return QColor();
    return m_cores[size_t(Indice)];
}

void TSchemeColors::SetColor(int Indice, const QColor& Cor) {
    if (Indice < 0 || Indice >= Quantidade)
        return;
    // The scheme's name is not changed here, and loading a scheme other than scCustom later
    // overwrites this colour.
    m_cores[size_t(Indice)] = Cor;
}

} // namespace zorv

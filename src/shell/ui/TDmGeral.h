#pragma once

#include <QIcon>

namespace zorv {

/// The pictures of the commands (the image list `IlCor2`), drawn by the
/// program itself: 24 x 20 pixels, one per image index.
class TDmGeral {
public:
    static constexpr int Quantidade = 36;
    /// The picture of an image index; a null icon outside 0..35.
    static QIcon IlCor2(int indice);
};

} // namespace zorv

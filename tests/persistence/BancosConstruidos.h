#pragma once

#include <QString>

namespace zorv::test {

/// The catalogue and the template, built once per test run into a folder of
/// their own by ConstrutorBancos; tests copy the template when they write.
struct BancosConstruidos {
    QString catalogo;
    QString modelo;
};
const BancosConstruidos& bancosConstruidos();

/// A fresh copy of the built template at `destino`.
void copiaModelo(const QString& destino);

} // namespace zorv::test

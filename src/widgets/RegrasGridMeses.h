#pragma once

#include <array>

#include <QString>

namespace zorv {

/// What storing a typed month value does under the calendar-year rules of
/// the codes that changed in 2002 and 2003.
struct ResultadoRegraAno {
    /// 0, or the message (117 to 120) to show with the code as argument.
    quint16 Mensagem = 0;
    /// The text handed to the value: the typed one, or "0,00" after a message.
    QString Texto;
};

/// ano: the declaration's calendar year; mesModelo: model row (1..14);
/// codigo: the item's retention code; beneficiarioCpf: the beneficiary's
/// number is a CPF. Texts are compared in character order, as typed.
ResultadoRegraAno RegraAnoCalendario(const QString& ano, int mesModelo, const QString& texto,
                                     const QString& codigo, bool beneficiarioCpf);

/// The text cut after the second character behind its first comma
/// (truncated, not rounded).
QString CortaDuasDecimais(const QString& texto);

/// Model row of a grid row of a month grid: rows 13 and 14 swap (model 13 is
/// the thirteenth salary, 14 the totals).
int LinhaModeloMeses(int linhaGrid);

/// The six column switches of the deduction month grids.
struct ColunasDeducoes {
    bool Molestia = false;
    bool Deducao = true;
    bool DeducaoPO = true;
    bool DeducaoPP = true;
    bool DeducaoDP = true;
    bool DeducaoPA = true;
    int Ocultas() const;
};

/// Grid column to model column of the deduction month grids.
int ColunaModeloDeducoes(int colunaGrid, const ColunasDeducoes& c);

/// Grid column to model column of the RRA grid (the illness column hidden
/// shifts the ones after it).
int ColunaModeloRra(int colunaGrid, bool molestiaVisivel);

/// Whether a month row (1..12) lies after the declaration's event month.
inline bool MesAposEvento(int linhaGrid, int mesEvento) {
    return linhaGrid >= 1 && linhaGrid <= 12 && linhaGrid > mesEvento;
}

} // namespace zorv

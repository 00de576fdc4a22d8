/*
 * Works out how a grid cell looks from its painter kind, text and row number, without touching a
 * grid. PintorBase picks the painter and alignment, EstiloDoPintor turns that painter into
 * colours, font and frame, and LinhasDoTexto cuts the text into the lines to write.
 */
#include "widgets/EstiloCelulaGrid.h"

#include <QStringList>

namespace zorv {

bool EhTextoTotais(const QString& texto) {
    return texto.compare(QLatin1String("TOTAIS"), Qt::CaseInsensitive) == 0;
}

namespace {

EstiloCelula Totais(int alinhamento) {
    EstiloCelula e;
    e.Pincel = cores_grid::Total;
    e.Caneta = cores_grid::Total;
    e.CorTexto = cores_grid::Branco;
    e.Negrito = true;
    e.Alinhamento = alinhamento;
    return e;
}

} // namespace

EstiloCelula EstiloDoPintor(PintorCelula pintor, const QString& texto, int alinhamento, int linha,
                            int linhaAtual) {
    using namespace cores_grid;
    EstiloCelula e;
    e.Alinhamento = alinhamento;
    switch (pintor) {
    case PintorCelula::Foco:
    case PintorCelula::FocoLinha:
        // A totals cell keeps the totals look even when focused.
        if (EhTextoTotais(texto))
            return Totais(alinhamento);
        e.Pincel = e.Caneta = Foco;
        e.CorTexto = Preto;
        e.Negrito = true;
        return e;
    case PintorCelula::Titulo:
        e.Pincel = e.Caneta = Foco;
        e.CorTexto = Branco;
        e.Negrito = true;
        e.Fonte = QStringLiteral("Arial");
        e.TamanhoFonte = 8;
        e.VariasLinhas = true;
        e.Moldura = true;
        e.CorMoldura = Moldura;
        return e;
    case PintorCelula::TituloLinha:
        if (EhTextoTotais(texto))
            e = Totais(alinhamento);
        else {
            // Rows are banded by parity: row 3 takes Impar, row 4 takes Par.
            e.Pincel = e.Caneta = (linha % 2 != 0) ? Impar : Par;
            e.CorTexto = TextoTitulo;
        }
        e.Moldura = true;
        e.CorMoldura = Moldura;
        return e;
    case PintorCelula::TituloTotal:
        e = Totais(alinhamento);
        e.VariasLinhas = true;
        return e;
    case PintorCelula::CelulaTotal:
        e = Totais(alinhamento);
        e.Moldura = true;
        e.CorMoldura = Moldura;
        return e;
    case PintorCelula::CelulaLinhaAtual:
        // The bands are swapped here and follow linhaAtual, not linha: current row 3 takes Par,
        // where Celula would give it Impar.
        e.Pincel = e.Caneta = (linhaAtual % 2 != 0) ? Par : Impar;
        e.CorTexto = Preto;
        return e;
    case PintorCelula::Celula:
        e.Pincel = e.Caneta = (linha % 2 != 0) ? Impar : Par;
        e.CorTexto = Preto;
        e.Moldura = true;
        e.CorMoldura = Moldura;
        return e;
    }
    return e;
}

EscolhaPintor PintorBase(bool focada, bool linhaFixa, bool colunaFixa) {
    // The order of the tests decides: focus wins over both fixed kinds, and a cell in a fixed row
    // and a fixed column is painted as Titulo.
    if (focada)
        return {PintorCelula::FocoLinha, AlinhaEsquerda};
    if (linhaFixa)
        return {PintorCelula::Titulo, AlinhaEsquerda};
    if (colunaFixa)
        return {PintorCelula::TituloLinha, AlinhaCentro};
    return {PintorCelula::Celula, AlinhaEsquerda};
}

QStringList LinhasDoTexto(const QString& texto, bool varias) {
    if (!varias)
        return {texto};
    // Only CR splits; trimming then removes the LF of a CR LF pair, so "A\r\nB" gives "A" and "B".
    QStringList linhas = texto.split(QLatin1Char('\r'));
    for (QString& l : linhas)
        l = l.trimmed();
    return linhas;
}

} // namespace zorv

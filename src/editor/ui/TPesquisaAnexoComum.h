/*
 * Gives a result grid its behaviour and colours, swaps the active and inactive position buttons,
 * and builds cells for a standard item model. The functions keep no state; they are inline so that
 * several sources can include them.
 */
#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QHeaderView>
#include <QPalette>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QWidget>
#include "widgets/PaletaEditor.h"

// The pieces the fund and process searches share: the grid's look and the
// two faces of "Posicionar".
namespace zorv::pesquisa_anexo {

inline void EstilizaGrade(QTableView* grade) {
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->verticalHeader()->hide();
    grade->setAlternatingRowColors(true);
    QPalette p = grade->palette();
    p.setColor(QPalette::Base, paleta::GradeLinhaA);
    p.setColor(QPalette::AlternateBase, paleta::GradeLinhaB);
    p.setColor(QPalette::Text, paleta::Texto);
    // The selected row has the same background as the alternate rows, so it stands out by its text
    // colour here and the bold font in the style sheet below.
    p.setColor(QPalette::Highlight, paleta::GradeLinhaB);
    p.setColor(QPalette::HighlightedText, paleta::TextoForte);
    grade->setPalette(p);
    grade->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: %1; color: %2; "
                       "font-family: Arial; border: 1px solid %3; }"
                       "QTableView { gridline-color: %3; font-family: Arial; }"
                       "QTableView::item:selected { font-weight: bold; }")
            .arg(paleta::GradeTitulo.name(), paleta::Claro.name(), paleta::GradeLinhaB.name()));
    grade->horizontalHeader()->setStretchLastSection(true);
}

/// "Posicionar" active, or its inactive look.
inline void AspectoPosicionar(QWidget* painel, QPushButton* ativo, QPushButton* inativo, bool temLinhas) {
    // Exactly one of the two buttons is shown. The inactive one is a picture of the disabled state
    // and is never enabled; the panel follows the active one.
    ativo->setVisible(temLinhas);
    ativo->setEnabled(temLinhas);
    inativo->setVisible(!temLinhas);
    inativo->setEnabled(false);
    painel->setEnabled(temLinhas);
}

// The new item belongs to the caller until it is added to a model, which then deletes it.
inline QStandardItem* Celula(const QString& texto, bool direita = false) {
    auto* c = new QStandardItem(texto);
    if (direita)
        c->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return c;
}

} // namespace zorv::pesquisa_anexo

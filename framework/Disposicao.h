#pragma once

#include "platform/ui/Controls.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QString>
#include <initializer_list>

// Helpers for screens whose controls sit in Qt layouts: the layout gives each
// control its place, so a caption takes the width its text needs and the
// form grows with its window.
namespace framework {

// Names the control (its object name is the design's name).
template <class Control> Control* nomeia(Control* control, const char* name) {
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

// A caption; its layout gives it its text's width.
inline ui::Label* rotulo(QWidget* parent, const char* name, const QString& caption) {
    return nomeia(new ui::Label(caption, parent), name);
}

// A control of a fixed width (codes, dates, amounts), which does not grow.
template <class Control> Control* largura(Control* control, int width) {
    control->setFixedWidth(width);
    return control;
}

// The "..." lookup button beside a code edit, as wide as its caption needs.
inline ui::SpeedButton* pesquisa(QWidget* parent, const char* name, const QString& hint) {
    return nomeia(new ui::SpeedButton(QStringLiteral("..."), hint, parent), name);
}

// Controls side by side; the last takes what is left of the row when
// `estica`, a gap does otherwise.
inline QHBoxLayout* fila(std::initializer_list<QWidget*> controls, bool estica = false) {
    auto* h = new QHBoxLayout;
    h->setContentsMargins(0, 0, 0, 0);
    int i = 0;
    for (QWidget* c : controls)
        h->addWidget(c, estica && ++i == static_cast<int>(controls.size()) ? 1 : 0);
    if (!estica)
        h->addStretch(1);
    return h;
}

// One row of a form grid: the caption in the first column, the controls in
// the second (and the `colunas` - 1 next ones).
inline void linha(QGridLayout* grid, int row, QWidget* caption, std::initializer_list<QWidget*> controls,
                  bool estica = false, int colunas = 1) {
    if (caption)
        grid->addWidget(caption, row, 0);
    grid->addLayout(fila(controls, estica), row, 1, 1, colunas);
}

} // namespace framework

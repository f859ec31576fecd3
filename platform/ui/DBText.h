#pragma once

#include "DataControls.h"

#include <QLabel>

namespace ui {

// A label that shows a field of the current row as the field displays it
// (through its display format); it never writes. A value wider than the
// label is drawn elided, whole in the tool tip (measured when the tip is
// asked for: a form reads its labels far more often than a user points at
// one).
class DBText : public QLabel, public DataControl {
    Q_OBJECT
    Q_CLASSINFO("vclClass", "TDBText")
    Q_CLASSINFO("vclAncestors", "TCustomLabel,TGraphicControl,TControl")
public:
    explicit DBText(QWidget* parent = nullptr);
    // Measured once for each text and font (LabelHints.h).
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void readField() override;
    void writeField(db::Field&) override {}
    bool controlReadOnly() const override { return true; }

private:
    QRect room() const;
    bool elided() const;
};

} // namespace ui

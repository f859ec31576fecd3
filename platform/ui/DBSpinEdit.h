#pragma once

#include "DataControls.h"

#include <QSpinBox>
#include <functional>

namespace ui {

// A whole-number spin edit bound to a field. The field may be empty: below
// the range the box shows nothing and writes null. A change of the user is
// written at once; onChange runs after every change of the value, the user's
// or the row's.
class DBSpinEdit : public FocusControl<QSpinBox>, public DataControl {
    Q_OBJECT
    Q_CLASSINFO("vclClass", "TDBAdvSpinEdit")
    Q_CLASSINFO("vclAncestors", "TAdvSpinEdit,TCustomMaskEdit,TCustomEdit,TWinControl,TControl")
public:
    explicit DBSpinEdit(QWidget* parent = nullptr);

    void setLimits(int minValue, int maxValue);
    // Empty: the field is null, or the user went below the range.
    bool isEmpty() const { return value() < minimum() + 1; }
    std::function<void()> onChange;

protected:
    void readField() override;
    void writeField(db::Field& field) override;
    bool controlReadOnly() const override { return isReadOnly(); }

private:
    void changed(int value);
    bool loading_ = false;
};

} // namespace ui

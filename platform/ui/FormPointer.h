#pragma once

#include <QObject>

namespace ui {

// A module-wide form variable (F_Parametro, F_Erro, ...): it holds the form
// while the form lives and is null once the form is destroyed, whoever
// deleted it (its owner, the caller, the library's unload). It has no
// destructor of its own, so the unload may still read it while the library's
// other statics are being destroyed, in whatever order.
template <class T> class FormPointer {
public:
    constexpr FormPointer() = default;
    FormPointer(const FormPointer&) = delete;
    FormPointer& operator=(const FormPointer&) = delete;

    FormPointer& operator=(T* form) {
        form_ = form;
        if (form)
            QObject::connect(form, &QObject::destroyed, [this, form] {
                if (form_ == form)
                    form_ = nullptr;
            });
        return *this;
    }

    T* data() const { return form_; }
    operator T*() const { return form_; } // NOLINT: used as the form itself
    T* operator->() const { return form_; }

private:
    T* form_ = nullptr;
};

} // namespace ui

#pragma once

#include <QString>
#include <vector>

class QWidget;

// Every form and dialog of a library, registered where its class is defined,
// so a check over all screens finds one added later without a list to keep.
namespace ui {

// Opens the form as its caller would on the session's data, its parents (and
// whatever else it needs) owned by the owner; the owner's deletion frees all.
using FormOpener = QWidget* (*)(QWidget* owner);

struct RegisteredForm {
    QString className;
    FormOpener open;
};

// Sorted by class name.
std::vector<RegisteredForm> registeredForms();

struct FormRegistration {
    FormRegistration(const char* className, FormOpener open);
};

} // namespace ui

// Registers the class's opener, whose body follows:
//   VORTA_FORM(TF_Banco) { return new TF_Banco(owner); }
#define VORTA_FORM(Class)                                                                                    \
    static QWidget* vortaOpen_##Class(QWidget* owner);                                                       \
    [[maybe_unused]] static const ui::FormRegistration vortaForm_##Class{#Class, &vortaOpen_##Class};        \
    static QWidget* vortaOpen_##Class(QWidget* owner)

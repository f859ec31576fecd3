/*
 * Static FormRegistration objects each append a class name and opener to one shared list during
 * static initialization. Since that order varies between source files, registeredForms sorts a
 * copy and leaves the list itself untouched.
 */
#include "FormRegistry.h"

#include <algorithm>

namespace ui {

namespace {

// Filled by static initializers, so built on first use.
std::vector<RegisteredForm>& registry() {
    static std::vector<RegisteredForm> forms;
    return forms;
}

} // namespace

FormRegistration::FormRegistration(const char* className, FormOpener open) {
    registry().push_back({QString::fromLatin1(className), open});
}

std::vector<RegisteredForm> registeredForms() {
    std::vector<RegisteredForm> forms = registry();
    std::sort(forms.begin(), forms.end(),
              [](const RegisteredForm& a, const RegisteredForm& b) { return a.className < b.className; });
    return forms;
}

} // namespace ui

#pragma once

namespace framework {

// The session user's denied rights on the screens.
struct Direitos {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};

// Reads them with one query on "Data_Base": a right is denied exactly when
// its function returns 1 (NULL counts as 0). A failure passes to the caller.
Direitos LeDireitos();

// Reads them into a form's NO_Insert, NO_Update and NO_Delete.
template <class Form> void LeDireitos(Form& form) {
    const Direitos direitos = LeDireitos();
    form.NO_Insert = direitos.NO_Insert;
    form.NO_Update = direitos.NO_Update;
    form.NO_Delete = direitos.NO_Delete;
}

} // namespace framework

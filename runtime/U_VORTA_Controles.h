#pragma once

class QWidget;

// The control-state routines of U_VORTA: they switch the controls of a window
// between editable, read-only and disabled, and lay out a tool bar. Controls
// are matched by the original toolkit's class names (platform/ui/ClassIdentity.h),
// some including subclasses, some by exact class, as each routine says.

// Every control on the container, recursively: plain and data-aware single-line
// edits become read-only (Habilita false) or editable; other edits, buttons,
// radio groups, check boxes, date edits, lookup combos and grids are disabled
// or enabled. Subclasses match. Containers are walked before being handled.
void HabilitaControles(QWidget* container, bool Habilita);

// The controls on the container, recursively through controls that hold more
// than one control: edits, memos, date, calculator and combo edits through
// DefineSomenteLeitura; buttons, radio groups and check boxes disabled or
// enabled; the data-aware cx radio group made read-only. Subclasses match.
void HabilitaEdicaoControles(QWidget* container, bool Habilita);

// Editable: enabled, not read-only, tab stop, white. Not editable: read-only,
// the menu colour, tab stop off (on for the plain memos, to scroll them); the
// enabled state stays. Only for the exact classes TEdit, TDBEdit, TMemo,
// TDBMemo, TDBLookupComboBox, TDBDateEdit, TDBComboBox, TcxDateEdit,
// TcxDBDateEdit, TcxDBCalcEdit, and TcxDBMemo (colour and read-only only); a
// subclass of any of them is left alone.
void DefineSomenteLeitura(QWidget* control, bool Habilita);
// The same with the flag as a small number: only its lowest seven bits count,
// zero meaning read-only.
void DefineSomenteLeitura(QWidget* control, int Habilita);

// Closes the gaps left by hidden controls: the controls tagged 0, 1, 2 ... that
// are visible go side by side from the left edge, in tag order; controls with
// other tags and hidden ones stay where they are.
void ReorganizaBarraFerramentas(QWidget* toolBar);

#!/usr/bin/env bash
# The guard check on small sources: each case must fail or pass as stated.
#   cases.sh CHECK_GUARDS
set -euo pipefail
check=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
status=0

expect() { # expect fail|pass NAME SOURCE
  printf '%s\n' "$3" >"$dir/$2.cpp"
  if "$check" "$dir/$2.cpp" 2>/dev/null; then got=pass; else got=fail; fi
  if [ "$got" != "$1" ]; then
    echo "$2: expected $1, got $got" >&2
    status=1
  fi
}

expect fail plain_connect 'void f() { connect(b, &QPushButton::clicked, this, [this] { B_NovoClick(); }); }'
expect fail qobject_connect 'void f() { QObject::connect(e, &QLineEdit::textEdited, e, [e] {}); }'
expect fail key_handler 'void TGrade::keyPressEvent(QKeyEvent* e) { if (onSearch) onSearch(); }'
expect fail focus_handler 'void TGrade::focusInEvent(QFocusEvent* e) { Base::focusInEvent(e); DBGrid1Enter(); }'
expect fail inline_override 'struct T : QWidget { void showEvent(QShowEvent*) override { FormShow(); } };'
expect fail filter_handler 'bool T::eventFilter(QObject* w, QEvent* e) { DBEdit1Click(); return false; }'
expect fail view_change 'void T::currentChanged(const QModelIndex& c, const QModelIndex& p) { onColExit(p.column()); }'
expect pass on_connect 'void f() { ui::on(b, &QPushButton::clicked, this, [this] { B_NovoClick(); }); }'
expect pass disconnect 'void f() { disconnect(b, nullptr, this, nullptr); }'
expect pass guarded_key 'void T::keyPressEvent(QKeyEvent* e) { ui::guard(this, [this] { onSearch(); }); }'
expect pass guarded_result 'void T::keyPressEvent(QKeyEvent* e) { if (!ui::guarded(this, [&] { OnKeyDown(this); })) return; }'
expect pass base_only 'void T::showEvent(QShowEvent* e) { QDialog::showEvent(e); setFocus(); }'
expect pass commented '// connect(b, &QPushButton::clicked, this, [this] { B_NovoClick(); });'
expect pass in_text 'const char* t = "connect(b, x)";'
exit $status

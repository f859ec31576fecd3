#!/usr/bin/env bash
# The guard check on small sources: each case must fail or pass as stated.
#   cases.sh CHECK_GUARDS
set -euo pipefail
. "$(dirname "$0")/expect.sh"

# Plain connections and the loop's virtuals.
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

# Handlers reached through a pointer, a helper, or named without the usual suffix.
expect fail pointer_handler 'void T::keyPressEvent(QKeyEvent* e) { form_->B_NovoClick(); }'
expect fail member_handler 'void T::hideEvent(QHideEvent* e) { dono.onSair(); }'
expect fail helper_handler 'void T::trata(int k) { if (k) B_NovoClick(); }
void T::keyPressEvent(QKeyEvent* e) { trata(e->key()); }'
expect fail helper_chain 'void T::a() { Grava(); }
void T::b() { a(); }
void T::closeEvent(QCloseEvent* e) { b(); }'
expect fail no_suffix 'void T::showEvent(QShowEvent*) { AtualizaTotais(); }'
expect pass guarded_helper 'void T::trata() { ui::guard(this, [this] { B_NovoClick(); }); }
void T::keyPressEvent(QKeyEvent* e) { trata(); }'
expect pass noexcept_getter 'double T::Valor() const noexcept { return v_; }
void T::focusInEvent(QFocusEvent* e) { setText(QString::number(Valor())); }'
expect pass constructed 'void T::mousePressEvent(QMouseEvent* e) { auto* p = new Popup(*this); p->show(); }'

# Timers and queued calls.
expect fail singleshot_lambda 'void f() { QTimer::singleShot(0, this, [this] { Grava(); }); }'
expect fail invoke_lambda 'void f() { QMetaObject::invokeMethod(this, [this] { if (onSearch) onSearch(); }, Qt::QueuedConnection); }'
expect fail singleshot_pointer 'void f() { QTimer::singleShot(0, this, &TF_Form::FormShow); }'
expect fail timeout_lambda 'void f() { timer->callOnTimeout(this, [this] { Timer1Timer(this); }); }'
expect fail invoke_helper 'void T::depois() { B_GravaClick(); }
void T::f() { QMetaObject::invokeMethod(this, &T::depois, Qt::QueuedConnection); }'
expect pass singleshot_guarded 'void f() { QTimer::singleShot(0, this, [this] { ui::guard(this, [this] { Grava(); }); }); }'
expect pass invoke_qt 'void f() { QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection); }'
expect pass singleshot_focus 'void f() { QTimer::singleShot(0, e, [e] { e->setFocus(); e->selectAll(); }); }'

# Validators, delegates and models: the views call them while painting or editing.
expect fail validator_override 'QValidator::State V::validate(QString& s, int& p) const { return Valida(s) ? Acceptable : Invalid; }'
expect fail validator_fixup 'void V::fixup(QString& s) const { if (onFixup) onFixup(s); }'
expect fail delegate_override 'void D::setModelData(QWidget* e, QAbstractItemModel* m, const QModelIndex& i) const { form_.DBGrid1ColExit(i); }'
expect fail delegate_paint 'void D::initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const { form_.DBGrid1DrawColumnCell(*o, i.row()); }'
expect fail model_override 'QVariant M::data(const QModelIndex& i, int role) const { return FieldText(i); }'
expect pass validator_plain 'QValidator::State V::validate(QString& s, int& p) const { s = s.toUpper(); return Acceptable; }'
expect pass model_guarded 'QVariant M::data(const QModelIndex& i, int role) const { QVariant r; ui::guard(nullptr, [&] { r = FieldText(i); }); return r; }'

# platform/ connects its own signals; what they reach is checked, and guard( is
# the guard inside namespace ui only.
expect pass platform_connect 'void P::open() { connect(port, &QSerialPort::readyRead, this, &P::readBytes); }' platform
expect fail platform_pointer 'void P::readBytes() { for (auto& p : split()) if (onPacket) onPacket(p); }
void P::open() { connect(port, &QSerialPort::readyRead, this, &P::readBytes); }' platform
expect fail platform_lambda 'void E::attach() { connect(action, &QAction::triggered, this, [this] { onClick(); }); }' platform
expect pass platform_ui_guard 'namespace ui { void E::keyPressEvent(QKeyEvent*) { guard(this, onSearch); } }' platform
expect pass platform_lambda_guarded 'namespace ui { void E::attach() { connect(a, &QAction::triggered, this, [this] { guard(this, onClick); }); } }' platform
expect fail unqualified_outside_ui 'void T::keyPressEvent(QKeyEvent* e) { guard(this, [this] { onSearch(); }); }'
expect pass serial_guard 'namespace serial { void P::readBytes() { if (onPacket) ui::guard(this, [&] { onPacket(p); }); }
void P::open() { connect(port, &QSerialPort::readyRead, this, &P::readBytes); } }' platform

# The folders: a missing one fails, named or listed.
mkdir -p "$dir/ok"
printf '%s\n' 'void f() {}' >"$dir/ok/f.cpp"
verdict pass existing_folder "$check" "$dir/ok"
verdict fail missing_folder "$check" "$dir/ok" "$dir/gone"
printf '# a list\nok\n' >"$dir/list.txt"
verdict pass listed_folders "$check" --folders "$dir/list.txt" --root "$dir"
printf 'ok\ngone business\n' >"$dir/list-missing.txt"
verdict fail listed_missing_folder "$check" --folders "$dir/list-missing.txt" --root "$dir"
printf '# nothing\n' >"$dir/list-empty.txt"
verdict fail empty_list "$check" --folders "$dir/list-empty.txt" --root "$dir"
exit $status

/*
 * Keeps edits, memos, check boxes, combos and button groups in step with one field of a query's
 * current row. A link on the data source calls refresh, which drops unwritten input and runs
 * readField. Input goes back by two roads: typed text starts an edit, is marked as changed and
 * waits for updateData to call writePending, while a click or pick is stored at once through
 * storeChoice. writing_ shuts out the echo of a control's write, and loading_ keeps values set by
 * code from being taken for input. The lookup combo adds a link to its list's query.
 */
#include "DataControls.h"

#include "Dialogs.h"
#include "ExceptionGuard.h"
#include "FieldFit.h"
#include "FieldText.h"
#include "platform/db/DataSource.h"
#include "platform/db/Error.h"
#include "platform/db/Format.h"
#include "platform/db/Query.h"

#include <QApplication>
#include <QLabel>
#include <QScopeGuard>
#include <QWheelEvent>
#include <algorithm>

namespace ui {

namespace {

bool isNumeric(db::DataType type) {
    return type == db::DataType::Integer || type == db::DataType::Decimal || type == db::DataType::Float;
}

// A field text against a value of a control: the same text, or the same
// number however written ("1" and "1,00").
bool sameText(const QString& a, const QString& b, Qt::CaseSensitivity cs) {
    if (a.compare(b, cs) == 0)
        return true;
    // Whether parseNumber throws or gives null, the texts count as different, so two unlike words
    // end here as false.
    try {
        const db::Value x = parseNumber(a), y = parseNumber(b);
        return !x.isNull() && !y.isNull() && x.asDecimal() == y.asDecimal();
    } catch (const std::exception&) {
        return false;
    }
}

// Two nulls are equal, and a null equals nothing else. Text on either side makes it a comparison
// of texts, then a date on either side one of dates; the rest compare as decimals, so an integer 1
// matches a float 1.0. A value that cannot be converted counts as different.
bool sameValue(const db::Value& a, const db::Value& b) {
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    try {
        if (a.type() == db::DataType::Text || b.type() == db::DataType::Text)
            return a.asText() == b.asText();
        if (a.type() == db::DataType::DateTime || b.type() == db::DataType::DateTime)
            return a.asDateTime() == b.asDateTime();
        return a.asDecimal() == b.asDecimal();
    } catch (const std::exception&) {
        return false;
    }
}

// One of the ";"-separated texts.
bool matchesOneOf(const QString& values, const QString& text) {
    // Each part is trimmed, so "1; S" accepts "1", "s" and, as a number, "1,00".
    for (const QString& v : values.split(u';'))
        if (sameText(v.trimmed(), text, Qt::CaseInsensitive))
            return true;
    return false;
}

QString firstOf(const QString& values) {
    return values.section(u';', 0, 0).trimmed();
}

// Raises the flag until the scope ends.
auto raised(bool& flag) {
    // The caller must keep the returned guard in a named variable, or the flag drops at once. It
    // does not count: a second guard on the same flag lowers it for the outer scope too, so
    // loadList and setItems end their scope before they call readField.
    flag = true;
    return qScopeGuard([&flag] { flag = false; });
}

} // namespace

// --- DataControl --------------------------------------------------------------

class DataControl::Link : public db::DataLink {
public:
    explicit Link(DataControl& control) : control_(control) {}
    void activeChanged(bool) override { control_.refresh(); }
    void dataSetChanged() override { control_.refresh(); }
    void fieldChanged(db::Field& f) override {
        // A notice that arrives while this control is writing is its own echo; refreshing then
        // would read the field back over the input in the middle of the write.
        if (!control_.writing_ && &f == control_.field())
            control_.refresh();
    }
    void updateData() override { control_.writePending(); }

private:
    DataControl& control_;
};

DataControl::DataControl() : link_(std::make_unique<Link>(*this)) {}

// Defined here, where Link is a complete type, because the unique_ptr needs that to delete it.
DataControl::~DataControl() = default;

void DataControl::setDataSource(db::DataSource* source) {
    if (source_ == source)
        return;
    // The old source must let go of the link before the new one takes it, or a query no longer
    // shown would still refresh this control.
    if (source_)
        source_->removeLink(link_.get());
    source_ = source;
    if (source_)
        source_->addLink(link_.get());
    refresh();
}

void DataControl::setDataField(const QString& name) {
    dataField_ = name;
    refresh();
}

db::Query* DataControl::dataSet() const {
    return source_ ? source_->dataSet() : nullptr;
}

// Looked up on each call and not kept, so it follows a query that is closed or replaced. Null
// means no source, a closed query, an empty name or a field the query lacks; callers must test for
// it.
db::Field* DataControl::field() const {
    db::Query* q = dataSet();
    if (!q || !q->isOpen() || dataField_.isEmpty())
        return nullptr;
    return q->findField(dataField_);
}

bool DataControl::canModify() const {
    const db::Field* f = field();
    if (!f || controlReadOnly() || f->isCalculated() || f->options().readOnly)
        return false;
    const db::Query& q = f->dataSet();
    // The query needs somewhere to put a change: cached updates, an update object or rows held in
    // memory. With none of these the control acts as read-only even when the field itself allows
    // writing.
    return q.cachedUpdates() || q.updateObject() || q.inMemory();
}

bool DataControl::beginEdit() {
    if (!canModify())
        return false;
    // The answer is read from the query after the call, since asking for an edit does not prove
    // that one began.
    field()->dataSet().edit();
    return editing();
}

bool DataControl::editing() const {
    const db::Query* q = dataSet();
    return q && q->isEditing();
}

void DataControl::resetField() {
    refresh();
}

void DataControl::refresh() {
    modified_ = false;
    readField();
}

// Does nothing unless the user changed something, so a display text that was only shown is not
// written back as data. If the field is gone, the mark is dropped without a write.
void DataControl::writePending() {
    if (!modified_)
        return;
    db::Field* f = field();
    if (f) {
        const auto writing = raised(writing_);
        try {
            writeField(*f);
        } catch (const db::ConversionError& e) {
            // Told as a refusal of the field named; what was typed stays to
            // be corrected.
            recusa(QString::fromStdString(e.naming(f->displayLabel().toStdString()).what()));
        }
    }
    modified_ = false;
}

// Starts the edit, then runs write on the field. The value counts as stored only once write has
// returned; after a refused edit or a missing field, readField puts the control back to what the
// field holds. Callers may therefore change their own look inside write.
bool DataControl::storeChoice(QObject* sender, const std::function<void(db::Field&)>& write) {
    bool stored = false;
    guard(sender, [&] {
        if (!beginEdit())
            return;
        if (db::Field* f = field()) {
            const auto writing = raised(writing_);
            write(*f);
            stored = true;
        }
    });
    modified_ = false;
    if (!stored)
        readField();
    return stored;
}

// --- DBLineEdit ---------------------------------------------------------------

DBLineEdit::DBLineEdit(Kind kind, QWidget* parent) : FocusControl<QLineEdit>(parent), kind_(kind) {
    connect(this, &QLineEdit::textEdited, this, [this] { userEdited(); });
    // Keys are filtered as they are typed; a paste or a drop is refused
    // whole, and told once the edit has finished with it.
    auto* digits = new NumberCharsValidator(this);
    // The check is off while readField loads a display text, which may hold more than number
    // characters.
    digits->active = [this] { return !loading_ && numericInput(); };
    digits->refused = [this](const QString& text) {
        // Further refusals before the queued message runs are dropped, so one paste brings one
        // dialog. The flag falls before the dialog opens, so a later refusal is told again.
        if (refusalPending_)
            return;
        refusalPending_ = true;
        QMetaObject::invokeMethod(
            this,
            [this, text] {
                refusalPending_ = false;
                const db::Field* f = field();
                guard(this, [&] {
                    messageDlg(onlyNumbersMessage(f ? f->displayLabel() : dataField(), text),
                               MsgType::Warning, Ok);
                });
            },
            Qt::QueuedConnection);
    };
    setValidator(digits);
    if (kind_ == Kind::Date)
        attachCalendar(*this, [this](const QDate& date) {
            if (!isReadOnly() && (editing() || beginEdit())) {
                setText(dateText(date));
                // setText does not emit textEdited, so a picked date has to be marked by hand or
                // it would not be written.
                markChanged();
            }
        });
}

bool DBLineEdit::claimsKey(const QKeyEvent& event) const {
    return onSearch && isSearchKey(event);
}

void DBLineEdit::followDateMask() {
    const bool masked = kind_ == Kind::Date && focused_ && canModify();
    // The mask is touched only when it has to go on or off, because setting one makes QLineEdit
    // rework its text.
    if (masked != !inputMask().isEmpty())
        setInputMask(masked ? dateMask() : QString());
}

void DBLineEdit::readField() {
    followDateMask();
    db::Field* f = field();
    QString text;
    if (f && !f->isNull()) {
        // The edit form is for a focused control whose field can be changed; otherwise the display
        // form is shown. A date without a display format looks the same in both.
        const bool asEdited = focused_ && canModify();
        switch (kind_) {
        case Kind::Text:
            text = asEdited ? fieldEditText(*f) : fieldDisplayText(*f);
            break;
        case Kind::Date: {
            const QString& picture = f->options().displayFormat;
            text = asEdited || picture.isEmpty() ? dateText(f->asDateTime().date())
                                                 : db::formatDateTime(picture, f->asDateTime());
            break;
        }
        case Kind::Number:
            text = asEdited ? plainNumber(f->asDecimal()) : fieldDisplayText(*f);
            break;
        }
    }
    // Setting an equal text would still move the cursor and clear the selection.
    if (text == this->text())
        return;
    // Entering by Tab selected everything; the edit text stays selected.
    const bool allSelected = hasSelectedText() && selectedText() == this->text();
    const auto loading = raised(loading_);
    setText(text);
    if (allSelected)
        selectAll();
}

void DBLineEdit::writeField(db::Field& f) {
    switch (kind_) {
    case Kind::Text:
        setFieldText(f, text());
        break;
    case Kind::Date: {
        // Under the mask an empty box still holds the separators, so that text goes to
        // parseMaskedDate; without a mask, blank text is an invalid date. An invalid date is
        // handed on as an invalid QDateTime, a valid one at midnight.
        const QDate date = inputMask().isEmpty() ? (text().trimmed().isEmpty() ? QDate() : parseDate(text()))
                                                 : parseMaskedDate(text());
        f.setDateTime(date.isValid() ? QDateTime(date, QTime(0, 0)) : QDateTime());
        break;
    }
    case Kind::Number: {
        const db::Value number = typedNumber(f, text());
        // The check comes before setValue, so a refusal leaves the field untouched.
        requireFits(f, number, text());
        f.setValue(number);
        break;
    }
    }
}

void DBLineEdit::entered() {
    // Set first, because readField and followDateMask choose the edit form and the mask by it.
    // When a change is pending, the typed text stays and only the mask follows; left works the
    // same way in reverse.
    focused_ = true;
    if (!hasChange())
        readField();
    else
        followDateMask();
}

void DBLineEdit::left() {
    focused_ = false;
    if (!hasChange())
        readField();
    else
        followDateMask();
}

void DBLineEdit::userEdited() {
    if (!editing()) {
        // Typing starts the edit; starting it may show the row again (an
        // insert into an empty query), so what was typed is put back.
        const QString typed = text();
        // Noted before the edit starts, because a refresh and the setText below both move the
        // cursor.
        const int cursor = cursorPosition();
        bool started = false;
        guard(this, [&] { started = beginEdit(); });
        if (!started) {
            resetField();
            QApplication::beep();
            return;
        }
        if (text() != typed) {
            setText(typed);
            setCursorPosition(cursor);
        }
    }
    markChanged();
}

// A text edit on a numeric field filters its keys just as a number edit does.
bool DBLineEdit::numericInput() const {
    if (kind_ == Kind::Number)
        return true;
    const db::Field* f = kind_ == Kind::Text ? field() : nullptr;
    return f && isNumeric(f->dataType());
}

bool DBLineEdit::refuses(const QKeyEvent& event) const {
    const QString t = event.text();
    // Backspace, Enter and the like give no single printable character and pass.
    if (t.size() != 1 || !t[0].isPrint())
        return false;
    const QChar c = t[0];
    if (numericInput()) {
        if (!isNumberChar(c))
            return true;
        // What the key would make of the text: a second sign, or one behind
        // the digits, is no number.
        QString typed = text();
        // The key is tried on a copy, replacing any selection. With "12" and the cursor at 2, "-"
        // would make "12-", which is refused; with the cursor at 0 it makes "-12".
        const int start = hasSelectedText() ? selectionStart() : cursorPosition();
        typed.replace(start, hasSelectedText() ? selectedText().size() : 0, c);
        return !canFormNumber(typed);
    }
    if (kind_ == Kind::Date)
        return !(c.isDigit() || c == u'/');
    return false;
}

void DBLineEdit::keyPressEvent(QKeyEvent* event) {
    if (handleKeyDown(*this, *event))
        return;
    if (onSearch && isSearchKey(*event)) {
        runSearchKey(*this, onSearch);
        return;
    }
    if (kind_ == Kind::Date && event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier)) {
        openCalendar(*this);
        return;
    }
    if (event->key() == Qt::Key_Escape && hasChange()) {
        // Escape takes back what was typed; the key goes on to the form.
        resetField();
        selectAll();
    }
    // A read-only edit gets no beep here; QLineEdit itself drops the typing.
    if (!isReadOnly() && refuses(*event)) {
        QApplication::beep();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// --- DBMemoBase ---------------------------------------------------------------

DBMemoBase::DBMemoBase(QWidget* parent) : FocusControl<QPlainTextEdit>(parent) {
    setTabChangesFocus(true);
    // Unlike textEdited, textChanged also fires for setPlainText, so without loading_ showing a
    // row would look like typing and start an edit.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!loading_)
            userEdited();
    });
}

void DBMemoBase::readField() {
    const auto loading = raised(loading_);
    db::Field* f = field();
    const QString text = f ? f->asText() : QString();
    // setPlainText resets the cursor and the undo history, so an equal text is left alone.
    if (text != toPlainText())
        setPlainText(text);
}

void DBMemoBase::writeField(db::Field& f) {
    const QString text = toPlainText();
    requireFits(f, db::Value(text), text);
    f.setText(text);
}

void DBMemoBase::userEdited() {
    if (!editing()) {
        const QString typed = toPlainText();
        const int cursor = textCursor().position();
        bool started = false;
        guard(this, [&] { started = beginEdit(); });
        if (!started) {
            resetField();
            return;
        }
        if (toPlainText() != typed) {
            // Putting the typed text back fires textChanged again; the flag stops that from
            // calling userEdited a second time.
            const auto loading = raised(loading_);
            setPlainText(typed);
            QTextCursor c = textCursor();
            c.setPosition(std::min(cursor, static_cast<int>(typed.size())));
            setTextCursor(c);
        }
    }
    markChanged();
}

// --- DBCheckBoxBase -----------------------------------------------------------

DBCheckBoxBase::DBCheckBoxBase(QWidget* parent) : FocusControl<QCheckBox>(parent) {
    setTristate(false);
    readField();
}

void DBCheckBoxBase::setValueChecked(const QString& values) {
    valueChecked_ = values;
    readField();
}

void DBCheckBoxBase::setValueUnchecked(const QString& values) {
    valueUnchecked_ = values;
    readField();
}

void DBCheckBoxBase::readField() {
    // A null or unknown value draws unticked: a half-ticked box reads as a
    // third answer users are never offered. The field keeps its value until
    // a click.
    Qt::CheckState state = Qt::Unchecked;
    if (db::Field* f = field(); f && !f->isNull()) {
        const QString text = fieldEditText(*f);
        if (matchesOneOf(valueChecked_, text))
            state = Qt::Checked;
    }
    setCheckState(state);
}

void DBCheckBoxBase::writeField(db::Field& f) {
    switch (checkState()) {
    case Qt::Checked:
        // Any listed value ticks the box, but only the first is written: with "1;S" a field
        // holding "S" shows ticked, and ticking the box anew stores "1".
        setFieldText(f, firstOf(valueChecked_));
        break;
    case Qt::Unchecked:
        setFieldText(f, firstOf(valueUnchecked_));
        break;
    case Qt::PartiallyChecked:
        f.clear();
        break;
    }
}

// Qt calls this for a click, in place of its own toggling. The new state is set inside the write
// because writeField reads checkState; if storing fails, storeChoice reads the field again and the
// tick goes back.
void DBCheckBoxBase::nextCheckState() {
    if (readOnly_)
        return;
    const Qt::CheckState next = checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked;
    const bool stored = storeChoice(this, [&](db::Field& f) {
        setCheckState(next);
        writeField(f);
    });
    if (stored && onClick)
        guard(this, onClick);
}

// --- DBComboBase --------------------------------------------------------------

DBComboBase::DBComboBase(QWidget* parent) : FocusControl<QComboBox>(parent) {
    // activated comes from a choice of the user and not from setCurrentIndex, so showing a row
    // does not count as a pick.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (!loading_)
            picked(index);
    });
}

void DBComboBase::setReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    // Only an editable combo has a line edit. One created later does not know the setting, so
    // DBComboBox::setEditable applies it again.
    if (QLineEdit* edit = lineEdit())
        edit->setReadOnly(readOnly);
}

void DBComboBase::showPopup() {
    if (readOnly_)
        return;
    popupShown_ = true;
    QComboBox::showPopup();
}

void DBComboBase::hidePopup() {
    QComboBox::hidePopup();
    // hidePopup can be called with no list open; the flag ties onCloseUp to a popup that was
    // really shown, once for each opening.
    if (popupShown_) {
        popupShown_ = false;
        if (onCloseUp)
            guard(this, onCloseUp);
    }
}

void DBComboBase::keyPressEvent(QKeyEvent* event) {
    if (handleKeyDown(*this, *event))
        return;
    if (readOnly_) {
        // Nothing changes the choice; the key goes on to the form.
        event->ignore();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void DBComboBase::wheelEvent(QWheelEvent* event) {
    if (readOnly_) {
        // An ignored wheel event goes on to the parent, so a form can still scroll with the
        // pointer over a read-only combo.
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

// --- DBComboBox ---------------------------------------------------------------

DBComboBox::DBComboBox(QWidget* parent) : DBComboBase(parent) {
    readField();
}

QStringList DBComboBox::items() const {
    QStringList out;
    for (int i = 0; i < count(); ++i)
        out.append(itemText(i));
    return out;
}

void DBComboBox::setItems(const QStringList& items) {
    {
        const auto loading = raised(loading_);
        // clear also drops the current choice; readField below finds it again from the field among
        // the new items.
        clear();
        addItems(items);
    }
    readField();
}

void DBComboBox::setEditable(bool editable) {
    QComboBox::setEditable(editable);
    if (QLineEdit* edit = lineEdit()) {
        edit->setReadOnly(isReadOnly());
        connect(edit, &QLineEdit::textEdited, this, [this, edit] {
            if (editing()) {
                markChanged();
                return;
            }
            // Starting the edit may refresh the combo from the field, so the typed text is kept
            // here and put back. The setText that does so emits no textEdited, so this handler
            // does not run again.
            const QString typed = edit->text();
            bool started = false;
            guard(this, [&] { started = beginEdit(); });
            if (!started) {
                resetField();
                return;
            }
            edit->setText(typed);
            markChanged();
        });
    }
    readField();
}

void DBComboBox::readField() {
    const auto loading = raised(loading_);
    db::Field* f = field();
    const QString text = f ? fieldEditText(*f) : QString();
    // An editable combo shows a text that is not in the list. A fixed one needs a matching item,
    // found without regard to case, and shows no choice for an empty or unlisted text.
    if (isEditable())
        setEditText(text);
    else
        setCurrentIndex(text.isEmpty() ? -1 : findText(text, Qt::MatchFixedString));
}

void DBComboBox::writeField(db::Field& f) {
    setFieldText(f, currentText());
}

void DBComboBox::picked(int index) {
    const QString text = itemText(index);
    const bool stored = storeChoice(this, [&](db::Field& f) { setFieldText(f, text); });
    if (stored) {
        // The refresh was held off during the write, so the field is read back here to show what
        // it now holds.
        readField();
        if (onChange)
            guard(this, onChange);
    }
}

// --- DBLookupComboBox ---------------------------------------------------------

class DBLookupComboBox::ListLink : public db::DataLink {
public:
    explicit ListLink(DBLookupComboBox& combo) : combo_(combo) {}
    void activeChanged(bool) override { combo_.loadList(); }
    void dataSetChanged() override {
        // A notice raised while locateList moves the list's row must not reload the list: loadList
        // ends in readField, which would locate again.
        if (!combo_.locating_)
            combo_.loadList();
    }

private:
    DBLookupComboBox& combo_;
};

DBLookupComboBox::DBLookupComboBox(QWidget* parent)
    : DBComboBase(parent), listLink_(std::make_unique<ListLink>(*this)) {}

DBLookupComboBox::~DBLookupComboBox() = default;

void DBLookupComboBox::setListSource(db::DataSource* source) {
    if (listSource_ == source)
        return;
    if (listSource_)
        listSource_->removeLink(listLink_.get());
    listSource_ = source;
    if (listSource_)
        listSource_->addLink(listLink_.get());
    loadList();
}

void DBLookupComboBox::setKeyField(const QString& name) {
    keyField_ = name;
    loadList();
}

void DBLookupComboBox::setListField(const QString& names) {
    listField_ = names;
    loadList();
}

db::Query* DBLookupComboBox::listQuery() const {
    db::Query* q = listSource_ ? listSource_->dataSet() : nullptr;
    return q && q->isOpen() ? q : nullptr;
}

// Fills the combo and keys_ side by side, so item 2 always belongs to keys_[2]; other code must
// not add or sort items alone. Rows are read by number with valueAt, which leaves the list query's
// current row to locateList. With a closed query, or a key or shown field that is missing, both
// stay empty.
void DBLookupComboBox::loadList() {
    {
        const auto loading = raised(loading_);
        clear();
        keys_.clear();
        db::Query* q = listQuery();
        db::Field* key = q ? q->findField(keyField_) : nullptr;
        // Of several names only the first is shown: "NAME;CODE" lists NAME.
        db::Field* shown = q ? q->findField(listField_.section(u';', 0, 0).trimmed()) : nullptr;
        if (key && shown) {
            const int keyColumn = key->index(), shownColumn = shown->index();
            for (int row = 0; row < q->recordCount(); ++row) {
                keys_.push_back(q->valueAt(row, keyColumn));
                addItem(valueText(q->valueAt(row, shownColumn)));
            }
        }
    }
    readField();
}

db::Value DBLookupComboBox::keyValue() const {
    const int i = currentIndex();
    // No choice gives a null key, which writeField then stores as null.
    return i >= 0 && static_cast<std::size_t>(i) < keys_.size() ? keys_[static_cast<std::size_t>(i)]
                                                                : db::Value();
}

// Shows the key and moves the list's row to it, but does not write the data field or run onChange.
void DBLookupComboBox::setKeyValue(const db::Value& key) {
    showKey(key);
    locateList(key);
}

void DBLookupComboBox::showKey(const db::Value& key) {
    const auto loading = raised(loading_);
    int index = -1;
    // The first match wins when keys repeat. A null key selects the first row whose key is null,
    // if there is one; a key not found leaves no choice.
    for (std::size_t i = 0; i < keys_.size() && index < 0; ++i)
        if (sameValue(keys_[i], key))
            index = static_cast<int>(i);
    setCurrentIndex(index);
}

void DBLookupComboBox::locateList(const db::Value& key) {
    db::Query* q = listQuery();
    // A list query that is being edited is left where it is, since moving to another row would
    // disturb that edit. A null key leaves the row alone too.
    if (!q || key.isNull() || q->isEditing() || !q->findField(keyField_))
        return;
    const auto locating = raised(locating_);
    guard(this, [&] { q->locate(keyField_, {key}); });
}

void DBLookupComboBox::readField() {
    // With a data field and a source, the field decides the choice and the list's row follows it.
    // This holds even while the data query is closed: the field is then null and the key with it.
    if (!dataField().isEmpty() && dataSource()) {
        db::Field* f = field();
        const db::Value key = f ? f->value() : db::Value();
        showKey(key);
        locateList(key);
        return;
    }
    // Without a data field the list's own current row is the choice.
    db::Query* q = listQuery();
    db::Field* key = q && !q->isEmpty() ? q->findField(keyField_) : nullptr;
    showKey(key ? key->value() : db::Value());
}

void DBLookupComboBox::writeField(db::Field& f) {
    f.setValue(keyValue());
}

void DBLookupComboBox::picked(int index) {
    // Copied by value before anything is stored, because a refresh of the list may rebuild keys_
    // during the edit.
    const db::Value key = index >= 0 && static_cast<std::size_t>(index) < keys_.size()
                              ? keys_[static_cast<std::size_t>(index)]
                              : db::Value();
    if (!dataField().isEmpty() && dataSource()) {
        if (!storeChoice(this, [&](db::Field& f) { f.setValue(key); }))
            return;
        readField();
    } else {
        // With no field to write, the pick itself moves the list's row, which is what readField
        // takes as the choice in this mode.
        showKey(key);
        locateList(key);
    }
    if (onChange)
        guard(this, onChange);
}

// --- DBButtonGroupBox ---------------------------------------------------------

void DBButtonGroupBox::setValues(const QStringList& values) {
    values_ = values;
    readField();
}

// An empty or absent value falls back to the button's caption. With values "A" and "" for items
// "Alpha" and "Beta", index 0 gives "A" and index 1 gives "Beta"; an index outside both lists
// gives an empty text.
QString DBButtonGroupBox::valueOf(int index) const {
    if (index >= 0 && index < values_.size() && !values_[index].isEmpty())
        return values_[index];
    return index >= 0 && index < items().size() ? items()[index] : QString();
}

// The first button that matches is shown, with case respected but numbers compared by amount, so a
// button of value "1" fits a field text of "1,00". A null or unmatched field leaves no button
// chosen.
void DBButtonGroupBox::readField() {
    int index = -1;
    if (db::Field* f = field(); f && !f->isNull()) {
        const QString text = fieldEditText(*f);
        for (int i = 0; i < items().size() && index < 0; ++i)
            if (sameText(valueOf(i), text, Qt::CaseSensitive))
                index = i;
    }
    showIndex(index);
}

void DBButtonGroupBox::writeField(db::Field& f) {
    if (itemIndex() < 0)
        f.clear();
    else
        setFieldText(f, valueOf(itemIndex()));
}

void DBButtonGroupBox::chosen(int index) {
    // Choosing the shown button again neither starts an edit nor runs onClick.
    if (index == itemIndex())
        return;
    const bool stored = storeChoice(this, [&](db::Field& f) {
        // The button must show as chosen before writeField runs, since that reads itemIndex. If
        // the write does not go through, storeChoice brings the old button back.
        showIndex(index);
        writeField(f);
    });
    if (stored && onClick)
        onClick();
}

namespace {

QString captionText(const QString& caption) {
    // "Name :" loses the colon and then the space before it, giving "Name".
    QString text = caption.trimmed();
    while (text.endsWith(u':'))
        text.chop(1);
    return text.trimmed();
}

} // namespace

// Gives fields without a display label the caption next to them on the form. With caption
// "Weight:" and the controls edit, label "%", edit, both fields become "Weight", because "%" has
// no letter and does not replace the text. Controls need their source, data set and field name set
// beforehand, or they are passed over.
void captionFields(const QString& caption, const QList<QWidget*>& controls) {
    // A label among the controls captions those after it.
    QString text = captionText(caption);
    for (QWidget* w : controls) {
        if (const auto* l = qobject_cast<const QLabel*>(w)) {
            // A unit ("%") names nothing.
            const QString own = captionText(l->text());
            if (std::any_of(own.begin(), own.end(), [](QChar ch) { return ch.isLetter(); }))
                text = own;
            continue;
        }
        const auto* d = dynamic_cast<const DataControl*>(w);
        if (text.isEmpty() || !d || !d->dataSet() || d->dataField().isEmpty())
            continue;
        // A reference into the query's options, so the assignment sticks. A label already there is
        // kept, so when two controls show the same field the first caption wins.
        QString& label = d->dataSet()->fieldOptions(d->dataField()).displayLabel;
        if (label.isEmpty())
            label = text;
    }
}

} // namespace ui

#pragma once

#include "Controls.h"
#include "platform/db/DataSource.h"
#include "platform/db/Value.h"

#include <QPointer>
#include <memory>
#include <vector>

namespace db {
class Field;
class Query;
} // namespace db

// Controls bound to a field of the current row of a query, through a data
// source. They show the row's value (through the field's display format
// while they do not have the focus), put the query into edit when the user
// changes something (or insert when it has no rows), and store the change:
// text controls when the focus leaves them and before the query posts;
// choice controls (check box, radio group, combo, lookup) at once.
namespace ui {

class DataControl {
public:
    DataControl();
    virtual ~DataControl();
    DataControl(const DataControl&) = delete;
    DataControl& operator=(const DataControl&) = delete;

    void setDataSource(db::DataSource* source);
    db::DataSource* dataSource() const { return source_; }
    void setDataField(const QString& name);
    const QString& dataField() const { return dataField_; }
    // The query of the data source, if any.
    db::Query* dataSet() const;
    // The field while the query is open and has it; null otherwise.
    db::Field* field() const;

protected:
    // Shows the field's value of the current row, or nothing without one.
    virtual void readField() = 0;
    // Stores the control's changed value.
    virtual void writeField(db::Field& field) = 0;
    virtual bool controlReadOnly() const = 0;

    // The field could take a change now (after putting the query into edit).
    bool canModify() const;
    // Puts the query into edit so that a change can be stored; false when the
    // control or the field cannot change. Throws what the query's events throw.
    bool beginEdit();
    bool editing() const;
    void markChanged() { modified_ = true; }
    bool hasChange() const { return modified_; }
    // Drops what was typed and shows the field again.
    void resetField();
    // Stores what was typed, if anything; throws when the field refuses it.
    void writePending();
    // A choice of the user, stored at once: edit, then write. Failures are
    // shown and the control shows the field again; true when stored.
    bool storeChoice(QObject* sender, const std::function<void(db::Field&)>& write);

private:
    class Link;
    void refresh();

    std::unique_ptr<Link> link_;
    QPointer<db::DataSource> source_;
    QString dataField_;
    bool modified_ = false;
    bool writing_ = false;
};

// The single-line data-aware edits.
class DBLineEdit : public FocusControl<QLineEdit>, public DataControl {
    Q_OBJECT
public:
    // F3 runs it: the search button of a code edit.
    std::function<void()> onSearch;
    void updateRecord() override { writePending(); }
    bool claimsKey(const QKeyEvent& event) const override;

protected:
    enum class Kind { Text, Date, Number };
    DBLineEdit(Kind kind, QWidget* parent);

    void readField() override;
    void writeField(db::Field& field) override;
    bool controlReadOnly() const override { return isReadOnly(); }
    void entered() override;
    void leaving() override { writePending(); }
    void left() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void userEdited();
    // The text typed here is a number: a numeric edit, or an edit box over
    // a numeric field.
    bool numericInput() const;
    bool refuses(const QKeyEvent& event) const;
    // A date is edited through its mask; shown, it follows the field's
    // display format.
    void followDateMask();

    Kind kind_;
    bool focused_ = false;
    bool loading_ = false;        // the field's value is being shown
    bool refusalPending_ = false; // a refused paste is still to be told
};

class DBEdit : public DBLineEdit {
    Q_OBJECT
    Q_CLASSINFO("vclClass", "TDBEdit")
    Q_CLASSINFO("vclAncestors", "TCustomMaskEdit,TCustomEdit,TWinControl,TControl")
public:
    explicit DBEdit(QWidget* parent = nullptr) : DBLineEdit(Kind::Text, parent) {}
};

class DBDateEdit : public DBLineEdit {
    Q_OBJECT
    Q_CLASSINFO("vclClass", "TDBDateEdit")
    Q_CLASSINFO("vclAncestors",
                "TCustomDateEdit,TCustomComboEdit,TCustomMaskEdit,TCustomEdit,TWinControl,TControl")
public:
    explicit DBDateEdit(QWidget* parent = nullptr) : DBLineEdit(Kind::Date, parent) {}
};

class CxDBDateEdit : public DBLineEdit {
    Q_OBJECT
    Q_CLASSINFO("vclClass", "TcxDBDateEdit")
    Q_CLASSINFO("vclAncestors",
                "TcxCustomDateEdit,TcxCustomPopupEdit,TcxCustomDropDownEdit,TcxCustomMaskEdit,"
                "TcxCustomTextEdit,TcxCustomEdit,TcxControl,TCustomControl,TWinControl,TControl")
public:
    explicit CxDBDateEdit(QWidget* parent = nullptr) : DBLineEdit(Kind::Date, parent) {}
};

// A numeric edit: only digits, sign and separators can be typed.
class CxDBCalcEdit : public DBLineEdit {
    Q_OBJECT
    Q_CLASSINFO("vclClass", "TcxDBCalcEdit")
    Q_CLASSINFO("vclAncestors",
                "TcxCustomCalcEdit,TcxCustomPopupEdit,TcxCustomDropDownEdit,TcxCustomMaskEdit,"
                "TcxCustomTextEdit,TcxCustomEdit,TcxControl,TCustomControl,TWinControl,TControl")
public:
    explicit CxDBCalcEdit(QWidget* parent = nullptr) : DBLineEdit(Kind::Number, parent) {}
};

// The data-aware memos; Tab leaves them, Enter stays in them.
class DBMemoBase : public FocusControl<QPlainTextEdit>, public DataControl {
    Q_OBJECT
public:
    QString text() const { return toPlainText(); }
    void updateRecord() override { writePending(); }

protected:
    explicit DBMemoBase(QWidget* parent);
    void readField() override;
    void writeField(db::Field& field) override;
    bool controlReadOnly() const override { return isReadOnly(); }
    void leaving() override { writePending(); }

private:
    void userEdited();
    bool loading_ = false;
};

class DBMemo : public DBMemoBase {
    Q_OBJECT
    Q_CLASSINFO("vclClass", "TDBMemo")
    Q_CLASSINFO("vclAncestors", "TCustomMemo,TCustomEdit,TWinControl,TControl")
public:
    explicit DBMemo(QWidget* parent = nullptr) : DBMemoBase(parent) {}
};

class CxDBMemo : public DBMemoBase {
    Q_OBJECT
    Q_CLASSINFO("vclClass", "TcxDBMemo")
    Q_CLASSINFO(
        "vclAncestors",
        "TcxCustomMemo,TcxCustomTextEdit,TcxCustomEdit,TcxControl,TCustomControl,TWinControl,TControl")
public:
    explicit CxDBMemo(QWidget* parent = nullptr) : DBMemoBase(parent) {}
};

// Ticked when the field holds one of valueChecked's texts, unticked for
// valueUnchecked's (either may list several, separated by ";", compared
// ignoring case; the first is written); grey for null or anything else. A
// click writes the field at once; onClick runs after the user's clicks only.
class DBCheckBoxBase : public FocusControl<QCheckBox>, public DataControl {
    Q_OBJECT
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)
public:
    QString valueChecked() const { return valueChecked_; }
    void setValueChecked(const QString& values);
    QString valueUnchecked() const { return valueUnchecked_; }
    void setValueUnchecked(const QString& values);
    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    std::function<void()> onClick;

protected:
    explicit DBCheckBoxBase(QWidget* parent);
    void readField() override;
    void writeField(db::Field& field) override;
    bool controlReadOnly() const override { return readOnly_; }
    void nextCheckState() override;

private:
    QString valueChecked_ = QStringLiteral("True");
    QString valueUnchecked_ = QStringLiteral("False");
    bool readOnly_ = false;
};

class DBCheckBox : public DBCheckBoxBase {
    Q_OBJECT
    Q_CLASSINFO("vclClass", "TDBCheckBox")
    Q_CLASSINFO("vclAncestors", "TCustomCheckBox,TButtonControl,TWinControl,TControl")
public:
    explicit DBCheckBox(QWidget* parent = nullptr) : DBCheckBoxBase(parent) {}
};

class CxDBCheckBox : public DBCheckBoxBase {
    Q_OBJECT
    Q_CLASSINFO("vclClass", "TcxDBCheckBox")
    Q_CLASSINFO("vclAncestors",
                "TcxCustomCheckBox,TcxCustomEdit,TcxControl,TCustomControl,TWinControl,TControl")
public:
    explicit CxDBCheckBox(QWidget* parent = nullptr) : DBCheckBoxBase(parent) {}
};

// The data-aware drop-down lists. Read-only: the list does not open and keys
// do not change the choice.
class DBComboBase : public FocusControl<QComboBox>, public DataControl {
    Q_OBJECT
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)
public:
    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly);
    void showPopup() override;
    void hidePopup() override;
    // After the user's choice was stored.
    std::function<void()> onChange;
    std::function<void()> onCloseUp;

protected:
    explicit DBComboBase(QWidget* parent);
    bool controlReadOnly() const override { return readOnly_; }
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    // The user picked the item.
    virtual void picked(int index) = 0;
    bool loading_ = false;

private:
    bool readOnly_ = false;
    bool popupShown_ = false;
};

// A list of fixed texts; writes the text chosen. Editable: the text typed is
// written like an edit's.
class DBComboBox : public DBComboBase {
    Q_OBJECT
    Q_CLASSINFO("vclClass", "TDBComboBox")
    Q_CLASSINFO("vclAncestors", "TCustomComboBox,TCustomCombo,TCustomListControl,TWinControl,TControl")
public:
    explicit DBComboBox(QWidget* parent = nullptr);
    QStringList items() const;
    void setItems(const QStringList& items);
    void setEditable(bool editable);
    void updateRecord() override { writePending(); }

protected:
    void readField() override;
    void writeField(db::Field& field) override;
    void picked(int index) override;
    void leaving() override { writePending(); }
};

// The rows of a list query, shown by the list field; the data field takes
// the chosen row's key field. Without a data field, choosing moves the list
// query to the row. The list query also follows the key shown, as in the
// original.
class DBLookupComboBox : public DBComboBase {
    Q_OBJECT
    Q_CLASSINFO("vclClass", "TDBLookupComboBox")
    Q_CLASSINFO("vclAncestors", "TDBLookupControl,TCustomControl,TWinControl,TControl")
public:
    explicit DBLookupComboBox(QWidget* parent = nullptr);
    ~DBLookupComboBox() override;

    void setListSource(db::DataSource* source);
    db::DataSource* listSource() const { return listSource_; }
    void setKeyField(const QString& name);
    const QString& keyField() const { return keyField_; }
    // "A;B" shows A.
    void setListField(const QString& names);
    const QString& listField() const { return listField_; }
    // The key shown; null when none.
    db::Value keyValue() const;
    // Shows the row with this key (and moves the list query there); writes nothing.
    void setKeyValue(const db::Value& key);

protected:
    void readField() override;
    void writeField(db::Field& field) override;
    void picked(int index) override;

private:
    class ListLink;
    void loadList();
    void showKey(const db::Value& key);
    void locateList(const db::Value& key);
    db::Query* listQuery() const;

    std::unique_ptr<ListLink> listLink_;
    QPointer<db::DataSource> listSource_;
    QString keyField_, listField_;
    std::vector<db::Value> keys_;
    bool locating_ = false;
};

// Radio groups whose items stand for values of the field (the item's text
// when it has no value of its own).
class DBButtonGroupBox : public ButtonGroupBox, public DataControl {
    Q_OBJECT
public:
    const QStringList& values() const { return values_; }
    void setValues(const QStringList& values);
    // The value of an item.
    QString valueOf(int index) const;

protected:
    explicit DBButtonGroupBox(QWidget* parent) : ButtonGroupBox(parent) {}
    void readField() override;
    void writeField(db::Field& field) override;
    bool controlReadOnly() const override { return isReadOnly(); }
    void chosen(int index) override;

private:
    QStringList values_;
};

class DBRadioGroup : public DBButtonGroupBox {
    Q_OBJECT
    Q_CLASSINFO("vclClass", "TDBRadioGroup")
    Q_CLASSINFO("vclAncestors", "TCustomRadioGroup,TCustomGroupBox,TCustomControl,TWinControl,TControl")
public:
    explicit DBRadioGroup(QWidget* parent = nullptr) : DBButtonGroupBox(parent) {}
};

class CxDBRadioGroup : public DBButtonGroupBox {
    Q_OBJECT
    Q_CLASSINFO("vclClass", "TcxDBRadioGroup")
    Q_CLASSINFO(
        "vclAncestors",
        "TcxCustomRadioGroup,TcxCustomButtonGroup,TcxCustomEdit,TcxControl,TCustomControl,TWinControl,"
        "TControl")
public:
    explicit CxDBRadioGroup(QWidget* parent = nullptr) : DBButtonGroupBox(parent) {}
};

// Gives the fields of the data controls laid under a caption (or after a
// label among them) that caption, where the screen named them in no other
// way: what a field refuses then names it as the user sees it.
void captionFields(const QString& caption, const QList<QWidget*>& controls);

} // namespace ui

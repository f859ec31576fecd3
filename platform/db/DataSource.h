#pragma once

#include <QObject>
#include <vector>

namespace db {

class Field;
class Query;

// Something that follows a query through a data source: a data-aware control,
// a grid, a detail query. Every call happens on the query's own operations,
// so an exception thrown here ends that operation, as in any event handler.
class DataLink {
public:
    virtual ~DataLink();
    DataLink() = default;
    DataLink(const DataLink&) = delete;
    DataLink& operator=(const DataLink&) = delete;

    // The query opened or closed.
    virtual void activeChanged(bool /*active*/) {}
    // The current row is another, or the rows changed (scroll, insert,
    // post, cancel, delete, open).
    virtual void dataSetChanged() {}
    // A field of the current row changed.
    virtual void fieldChanged(Field& /*field*/) {}
    // Browse, edit or insert.
    virtual void stateChanged() {}
    // Before a post: write what is typed but not yet in the field.
    virtual void updateData() {}

private:
    friend class DataSource;
    class DataSource* source_ = nullptr;
};

// Connects a query to the controls and detail queries that show it.
class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(QObject* parent = nullptr) : QObject(parent) {}
    explicit DataSource(Query* dataSet, QObject* parent = nullptr);
    ~DataSource() override;

    Query* dataSet() const { return dataSet_; }
    void setDataSet(Query* dataSet);

    void addLink(DataLink* link);
    void removeLink(DataLink* link);

private:
    friend class Query;
    template <class F> void notify(F&& f) {
        // A link may remove itself or others while being told.
        const std::vector<DataLink*> copy = links_;
        for (DataLink* l : copy)
            if (std::find(links_.begin(), links_.end(), l) != links_.end())
                f(*l);
    }

    Query* dataSet_ = nullptr;
    std::vector<DataLink*> links_;
};

} // namespace db

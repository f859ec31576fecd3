#pragma once

#include "platform/db/DataSource.h"

#include <QPointer>

namespace ui {

// Where a control's data link is: in one data source at a time, and in none
// once the control is gone.
class SourceLink {
public:
    explicit SourceLink(db::DataLink& link) : link_(link) {}
    ~SourceLink() {
        if (source_)
            source_->removeLink(&link_);
    }
    SourceLink(const SourceLink&) = delete;
    SourceLink& operator=(const SourceLink&) = delete;

    // Moves the link to the source; false when it was there already.
    bool set(db::DataSource* source) {
        if (source_ == source)
            return false;
        if (source_)
            source_->removeLink(&link_);
        source_ = source;
        if (source_)
            source_->addLink(&link_);
        return true;
    }
    db::DataSource* source() const { return source_; }
    // The query of the source, or null.
    db::Query* dataSet() const { return source_ ? source_->dataSet() : nullptr; }

private:
    db::DataLink& link_;
    QPointer<db::DataSource> source_;
};

} // namespace ui

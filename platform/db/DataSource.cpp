/*
 * Keeps the pointers between queries, sources and links matched on both sides, so a source or link
 * can be destroyed first without leaving the other dangling.
 */
#include "DataSource.h"

#include "Query.h"

#include <algorithm>

namespace db {

DataLink::~DataLink() {
    if (source_)
        source_->removeLink(this);
}

DataSource::DataSource(Query* dataSet, QObject* parent) : QObject(parent) {
    setDataSet(dataSet);
}

DataSource::~DataSource() {
    // If a query was set, links hear activeChanged(false) here, while still attached.
    setDataSet(nullptr);
    for (DataLink* l : links_)
        l->source_ = nullptr;
}

void DataSource::setDataSet(Query* dataSet) {
    if (dataSet_ == dataSet)
        return;
    if (dataSet_)
        std::erase(dataSet_->sources_, this);
    dataSet_ = dataSet;
    if (dataSet_)
        dataSet_->sources_.push_back(this);
    const bool active = dataSet_ && dataSet_->isOpen();
    notify([active](DataLink& l) { l.activeChanged(active); });
}

void DataSource::addLink(DataLink* link) {
    // Detaching first keeps a link on one source, and adding it twice leaves no duplicate.
    if (link->source_)
        link->source_->removeLink(link);
    link->source_ = this;
    links_.push_back(link);
}

void DataSource::removeLink(DataLink* link) {
    std::erase(links_, link);
    link->source_ = nullptr;
}

} // namespace db
